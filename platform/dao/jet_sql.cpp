// The filter and sort texts read by recursive descent into a tree, which
// jet_filter_writer.cpp writes out as SQLite SQL. The grammar, loosest
// binding first:
//
//   filter     := or-expr
//   or-expr    := and-expr { Or and-expr }
//   and-expr   := not-expr { And not-expr }
//   not-expr   := Not not-expr | comparison
//   comparison := operand [ op operand | [Not] Like operand | Is [Not] Null ]
//   operand    := ( or-expr ) | [Name] | Name | function ( operand { , operand } )
//               | 'text' | "text" | number | - number | #date# | True | False | Null
//   function   := Ucase | Len | Left | Right | StrComp | InStr
//
// Chains of one operator are read into one node whatever the parentheses
// around their parts, so "(a Or b) Or c" and "a Or (b Or c)" are the same
// chain. Reading recurses once per level of parentheses, Not and call;
// past kMaxFilterNesting levels the text is refused before the stack can
// run out.

#include "platform/dao/jet_sql.h"

#include "platform/dao/jet_filter_tree.h"
#include "platform/dao/jet_lexer.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/sqlite_util.h"

#include <QHash>

namespace jet {

namespace tree {

void ThrowSyntaxError(const char* what, qsizetype pos, const QString& text)
{
    throw CDaoException(DAO_ERR_FILTER_SYNTAX, QStringLiteral("Syntax error in %1 at %2: %3")
                                                   .arg(QLatin1String(what)).arg(pos + 1).arg(text));
}

} // namespace tree

namespace {

using tree::Kind;
using tree::Node;

bool IsWord(const Token& t, const char16_t* word)
{
    return t.kind == TokenKind::Word && t.text.compare(QStringView(word), Qt::CaseInsensitive) == 0;
}

// Words of the language that this translator does not take: named so that
// the error says "not supported" rather than "unknown field".
bool IsUnsupportedKeyword(const Token& t)
{
    static const char16_t* const words[] = {
        u"Between", u"In", u"Mod", u"Xor", u"Eqv", u"Imp", u"Exists", u"Select", u"Any",
        u"All", u"Some", u"Distinct", u"From", u"Where",
    };
    for (const char16_t* w : words) {
        if (IsWord(t, w))
            return true;
    }
    return false;
}

bool IsReservedWord(const Token& t)
{
    static const char16_t* const words[] = {
        u"And", u"Or", u"Not", u"Like", u"Is", u"Null", u"True", u"False",
    };
    for (const char16_t* w : words) {
        if (IsWord(t, w))
            return true;
    }
    return IsUnsupportedKeyword(t);
}

QString Describe(const QString& source, const Token& t)
{
    if (t.kind == TokenKind::End)
        return QStringLiteral("end of text");
    QString text = source.mid(t.pos, t.length);
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    return QStringLiteral("'%1'").arg(text);
}

// The functions of the language and the SQL functions behind them (see
// jet_functions.cpp). StrComp and InStr take a last, optional compare
// argument: 0 compares exactly (binary), 1 ignoring case; without it they
// ignore case, like every other comparison.
struct Function {
    const char16_t* name;
    int minArgs;
    int maxArgs;
    const char* arity;        // for the error text
    const char* sql;          // ignoring case, or the only form
    const char* binarySql;    // with compare 0; null when there is no compare argument
};

const Function kFunctions[] = {
    {u"Ucase", 1, 1, "one argument", "JETUCASE", nullptr},
    {u"Len", 1, 1, "one argument", "JETLEN", nullptr},
    {u"Left", 2, 2, "two arguments", "JETLEFT", nullptr},
    {u"Right", 2, 2, "two arguments", "JETRIGHT", nullptr},
    {u"StrComp", 2, 3, "two or three arguments", "JETSTRCOMP_TEXT", "JETSTRCOMP_BINARY"},
    {u"InStr", 2, 4, "two to four arguments", "JETINSTR_TEXT", "JETINSTR_BINARY"},
};

// The functions that read one level of the text call each other once per
// level of nesting; they keep their frames small by leaving the building
// of nodes and of error texts to the helpers below them.
class Reader {
public:
    Reader(const QString& source, const char* what, const ColumnResolver& columns)
        : m_source(source), m_what(what), m_columns(columns) {}

    TranslatedSql Filter()
    {
        Load();
        m_nodes.reserve(m_tokens.size());
        const std::size_t root = OrExpr();
        if (Peek().kind == TokenKind::RParen)
            Fail(Peek(), "')' without '('");
        if (Peek().kind != TokenKind::End)
            FailUnexpected(Peek());
        RequireCondition(root);
        m_tokens = {};
        return tree::WriteSql(tree::Tree{std::move(m_nodes), root}, m_what);
    }

    std::vector<SortTerm> Sort()
    {
        Load();
        std::vector<SortTerm> terms;
        for (;;) {
            const Token& t = Peek();
            if (t.kind != TokenKind::Name && (t.kind != TokenKind::Word || IsReservedWord(t)))
                FailFound(t, "expected a field name, found %1");
            if (m_tokens[m_next + 1].kind == TokenKind::LParen)
                FailFound(t, "a sort takes field names only, found %1");
            SortTerm term{Column(Next()), false};
            if (IsWord(Peek(), u"DESC")) {
                term.descending = true;
                Next();
            } else if (IsWord(Peek(), u"ASC")) {
                Next();
            }
            terms.push_back(std::move(term));
            if (Peek().kind == TokenKind::End)
                return terms;
            if (Peek().kind != TokenKind::Comma)
                FailUnexpected(Peek());
            Next();
        }
    }

private:
    // One level of parentheses, Not or call while it is being read.
    class Nesting {
    public:
        Nesting(Reader& reader, const Token& opener) : m_reader(reader)
        {
            if (++m_reader.m_depth > kMaxFilterNesting)
                m_reader.FailTooDeep(opener);
        }
        ~Nesting() { --m_reader.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Reader& m_reader;
    };

    void Load()
    {
        auto lexed = Tokenize(m_source);
        if (auto* error = std::get_if<LexError>(&lexed))
            FailAt(error->pos, error->message);
        m_tokens = std::move(std::get<std::vector<Token>>(lexed));
    }

    [[noreturn]] void FailAt(qsizetype pos, const QString& what) const { tree::ThrowSyntaxError(m_what, pos, what); }
    [[noreturn, gnu::noinline]] void Fail(const Token& t, const char* what) const
    {
        FailAt(t.pos, QString::fromUtf8(what));
    }
    // what with %1 replaced by the word or text of the token.
    [[noreturn, gnu::noinline]] void FailWord(const Token& t, const char* what) const
    {
        FailAt(t.pos, QString::fromUtf8(what).arg(t.text));
    }
    // what with %1 replaced by the token as written.
    [[noreturn, gnu::noinline]] void FailFound(const Token& t, const char* what) const
    {
        FailAt(t.pos, QString::fromUtf8(what).arg(Describe(m_source, t)));
    }
    [[noreturn, gnu::noinline]] void FailUnexpected(const Token& t) const
    {
        if (IsUnsupportedKeyword(t))
            FailWord(t, "'%1' is not supported");
        FailFound(t, "unexpected %1");
    }
    // At `at`, which should have been the ')' of the '(' at open.
    [[noreturn, gnu::noinline]] void FailUnclosed(const Token& at, const Token& open) const
    {
        if (at.kind != TokenKind::End)
            FailUnexpected(at);
        FailAt(at.pos, QStringLiteral("missing ')' for the '(' at %1").arg(open.pos + 1));
    }
    [[noreturn, gnu::noinline]] void FailTooDeep(const Token& opener) const
    {
        FailAt(opener.pos, QStringLiteral("parentheses, Not and calls nested more than %1 levels deep")
                               .arg(kMaxFilterNesting));
    }

    const Token& Peek() const { return m_tokens[m_next]; }
    Token& Next()
    {
        Token& t = m_tokens[m_next];
        if (t.kind != TokenKind::End)
            ++m_next;
        return t;
    }

    // The quoted column; each name is resolved once per text.
    std::string Column(const Token& t)
    {
        const QString name = t.kind == TokenKind::Name ? t.text.trimmed() : t.text;
        const auto known = m_resolved.constFind(name);
        if (known != m_resolved.constEnd())
            return *known;
        const QString real = m_columns ? m_columns(name) : QString();
        if (real.isEmpty())
            throw CDaoException(DAO_ERR_FIELD_UNKNOWN,
                                QStringLiteral("Unknown field '%1' in %2 at %3")
                                    .arg(name, QLatin1String(m_what)).arg(t.pos + 1));
        return *m_resolved.insert(name, dao_detail::QuoteIdentifier(real));
    }

    [[gnu::noinline]] std::size_t AddNode(Kind kind, qsizetype pos, std::vector<std::size_t> kids,
                                          std::string sql = {}, bool negated = false)
    {
        Node n;
        n.kind = kind;
        n.pos = pos;
        n.kids = std::move(kids);
        n.sql = std::move(sql);
        n.negated = negated;
        m_nodes.push_back(std::move(n));
        return m_nodes.size() - 1;
    }

    [[gnu::noinline]] std::size_t AddColumn(const Token& t) { return AddNode(Kind::Column, t.pos, {}, Column(t)); }

    [[gnu::noinline]] std::size_t AddLiteral(const Token& t, SqlValue value, TokenKind token)
    {
        Node n;
        n.kind = Kind::Literal;
        n.constant = true;
        n.token = token;
        n.pos = t.pos;
        n.value = std::move(value);
        m_nodes.push_back(std::move(n));
        return m_nodes.size() - 1;
    }

    // A value standing alone as a condition must name a field: "'1'" or
    // "True" alone, or a comparison of two constants, can only be text
    // that slipped out of its quotes.
    void RequireCondition(std::size_t index) const
    {
        if (m_nodes[index].constant)
            FailAt(m_nodes[index].pos, QStringLiteral("a condition must name a field"));
    }

    // A part of an Or or And chain: a part that is itself a chain of the
    // same operator (it was in parentheses) gives its parts instead.
    void AppendPart(std::vector<std::size_t>& kids, std::size_t index, Kind kind) const
    {
        const Node& part = m_nodes[index];
        if (part.kind == kind)
            kids.insert(kids.end(), part.kids.begin(), part.kids.end());
        else
            kids.push_back(index);
    }

    std::size_t Chain(Kind kind, const char16_t* word, std::size_t (Reader::*part)())
    {
        const std::size_t first = (this->*part)();
        if (!IsWord(Peek(), word))
            return first;
        std::vector<std::size_t> kids;
        AppendPart(kids, first, kind);
        while (IsWord(Peek(), word)) {
            Next();
            const std::size_t right = (this->*part)();
            RequireCondition(first);
            RequireCondition(right);
            AppendPart(kids, right, kind);
        }
        return AddNode(kind, m_nodes[first].pos, std::move(kids));
    }

    std::size_t OrExpr() { return Chain(Kind::Or, u"Or", &Reader::AndExpr); }
    std::size_t AndExpr() { return Chain(Kind::And, u"And", &Reader::NotExpr); }

    std::size_t NotExpr()
    {
        if (!IsWord(Peek(), u"Not"))
            return Comparison();
        const Token& word = Next();
        const Nesting level(*this, word);
        const std::size_t inner = NotExpr();
        RequireCondition(inner);
        return AddNode(Kind::Not, word.pos, {inner});
    }

    std::size_t Comparison()
    {
        const std::size_t left = Operand();
        const Token& t = Peek();
        if (t.kind == TokenKind::Operator) {
            Next();
            const std::size_t right = Operand();
            if (m_nodes[left].constant && m_nodes[right].constant)
                Fail(t, "a comparison must name a field");
            return AddNode(Kind::Compare, m_nodes[left].pos, {left, right}, t.text.toStdString());
        }
        bool negated = false;
        if (IsWord(t, u"Not")) {
            Next();
            if (!IsWord(Peek(), u"Like"))
                FailFound(Peek(), "expected Like after Not, found %1");
            negated = true;
        }
        if (IsWord(Peek(), u"Like")) {
            const Token& like = Next();
            const std::size_t pattern = Operand();
            return AddLike(left, pattern, like, negated);
        }
        if (IsWord(t, u"Is")) {
            Next();
            const bool isNot = IsWord(Peek(), u"Not");
            if (isNot)
                Next();
            if (!IsWord(Peek(), u"Null"))
                FailFound(Peek(), "expected Null after Is, found %1");
            Next();
            if (m_nodes[left].constant)
                Fail(t, "a comparison must name a field");
            return AddNode(Kind::IsNull, m_nodes[left].pos, {left}, {}, isNot);
        }
        if (IsUnsupportedKeyword(t))
            FailWord(t, "'%1' is not supported");
        return left;
    }

    [[gnu::noinline]] std::size_t AddLike(std::size_t left, std::size_t pattern, const Token& like, bool negated)
    {
        const Node& value = m_nodes[left];
        if (value.constant && m_nodes[pattern].constant)
            Fail(like, "a comparison must name a field");
        // Ucase(x) Like p: the matcher upper-cases x itself, so plain
        // ASCII values need no upper-cased copy per row.
        if (value.kind == Kind::Call && value.sql == "JETUCASE" && !value.constant)
            return AddNode(Kind::Like, value.pos, {value.kids[0], pattern}, "JETULIKE", negated);
        return AddNode(Kind::Like, value.pos, {left, pattern}, "JETLIKE", negated);
    }

    std::size_t Operand()
    {
        Token& t = Next();
        switch (t.kind) {
        case TokenKind::LParen: {
            const Nesting level(*this, t);
            const std::size_t inner = OrExpr();
            if (Peek().kind != TokenKind::RParen)
                FailUnclosed(Peek(), t);
            Next();
            m_nodes[inner].pos = t.pos;
            return inner;
        }
        case TokenKind::Name:
            return AddColumn(t);
        case TokenKind::String:
            return AddLiteral(t, std::move(t.text), TokenKind::String);
        case TokenKind::Integer:
            return AddLiteral(t, t.integer, TokenKind::Integer);
        case TokenKind::Real:
            return AddLiteral(t, t.real, TokenKind::Real);
        case TokenKind::Date:
            return AddLiteral(t, std::move(t.text), TokenKind::Date);
        case TokenKind::Minus: {
            const Token& number = Next();
            if (number.kind == TokenKind::Integer)
                return AddLiteral(t, -number.integer, TokenKind::Minus);
            if (number.kind == TokenKind::Real)
                return AddLiteral(t, -number.real, TokenKind::Minus);
            Fail(t, "unexpected '-'");
        }
        case TokenKind::Word:
            break;
        default:
            FailUnexpected(t);
        }

        if (IsWord(t, u"True") || IsWord(t, u"False"))
            return AddLiteral(t, IsWord(t, u"True") ? 1LL : 0LL, TokenKind::Word);
        if (IsWord(t, u"Null"))
            return AddLiteral(t, std::monostate{}, TokenKind::Word);
        if (IsUnsupportedKeyword(t))
            FailWord(t, "'%1' is not supported");
        if (IsReservedWord(t))
            FailWord(t, "unexpected '%1'");
        if (Peek().kind == TokenKind::LParen)
            return Call(t);
        return AddColumn(t);
    }

    std::size_t Call(const Token& name)
    {
        const Function* f = FindFunction(name);
        const Nesting level(*this, name);
        const Token& open = Next();
        std::vector<std::size_t> args;
        for (;;) {
            args.push_back(Operand());
            if (Peek().kind != TokenKind::Comma)
                break;
            if (int(args.size()) == f->maxArgs)
                FailArity(Peek(), *f);
            Next();
        }
        if (Peek().kind != TokenKind::RParen)
            FailUnclosed(Peek(), open);
        if (int(args.size()) < f->minArgs)
            FailArity(Peek(), *f);
        Next();
        return AddCall(name, *f, std::move(args));
    }

    [[gnu::noinline]] const Function* FindFunction(const Token& name) const
    {
        for (const Function& f : kFunctions) {
            if (IsWord(name, f.name))
                return &f;
        }
        FailWord(name, "unknown function '%1'");
    }

    [[noreturn, gnu::noinline]] void FailArity(const Token& at, const Function& f) const
    {
        FailAt(at.pos, QStringLiteral("%1 takes %2").arg(QString::fromUtf16(f.name), QLatin1String(f.arity)));
    }

    [[gnu::noinline]] std::size_t AddCall(const Token& name, const Function& f, std::vector<std::size_t> args)
    {
        std::string sql = f.sql;
        if (f.binarySql && int(args.size()) == f.maxArgs) {
            const Node& compare = m_nodes[args.back()];
            const long long* mode = std::get_if<long long>(&compare.value);
            if (compare.kind != Kind::Literal || compare.token != TokenKind::Integer || !mode
                || (*mode != 0 && *mode != 1))
                FailAt(compare.pos, QStringLiteral("the compare argument of %1 must be 0 or 1")
                                        .arg(QString::fromUtf16(f.name)));
            if (*mode == 0)
                sql = f.binarySql;
            args.pop_back();
        }
        if (f.binarySql && f.maxArgs == 4 && args.size() == 2) // InStr without its start
            args.insert(args.begin(), AddLiteral(name, 1LL, TokenKind::Integer));

        if (sql == "JETUCASE") {
            Node& arg = m_nodes[args[0]];
            if (arg.kind == Kind::Literal && arg.token == TokenKind::String) {
                // A text literal is upper-cased here, once.
                arg.value = std::get<QString>(arg.value).toUpper();
                arg.pos = name.pos;
                return args[0];
            }
        }
        bool constant = true;
        for (std::size_t arg : args)
            constant = constant && m_nodes[arg].constant;
        const std::size_t call = AddNode(Kind::Call, name.pos, std::move(args), std::move(sql));
        m_nodes[call].constant = constant;
        return call;
    }

    const QString& m_source;
    const char* m_what;
    const ColumnResolver& m_columns;
    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    int m_depth = 0;
    std::vector<Node> m_nodes;
    QHash<QString, std::string> m_resolved;
};

} // namespace

TranslatedSql TranslateFilter(const QString& filter, const ColumnResolver& columns)
{
    if (filter.trimmed().isEmpty())
        return {};
    return Reader(filter, "filter", columns).Filter();
}

std::vector<SortTerm> ParseSort(const QString& sort, const ColumnResolver& columns)
{
    if (sort.trimmed().isEmpty())
        return {};
    return Reader(sort, "sort", columns).Sort();
}

std::string TranslateSort(const QString& sort, const ColumnResolver& columns)
{
    std::string out;
    for (const SortTerm& term : ParseSort(sort, columns)) {
        if (!out.empty())
            out += ", ";
        out += term.column;
        if (term.descending)
            out += " DESC";
    }
    return out;
}

bool LikeMatch(const QString& text, const QString& pattern)
{
    const QByteArray t = text.toUtf8();
    const QByteArray p = pattern.toUtf8();
    const text::LikePattern compiled(reinterpret_cast<const unsigned char*>(p.constData()),
                                     std::size_t(p.size()));
    return compiled.Match(reinterpret_cast<const unsigned char*>(t.constData()),
                          std::size_t(t.size()));
}

int CompareText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return text::CompareUtf8(reinterpret_cast<const unsigned char*>(x.constData()), std::size_t(x.size()),
                             reinterpret_cast<const unsigned char*>(y.constData()), std::size_t(y.size()));
}

} // namespace jet
