// The filter and sort texts read by recursive descent and written out as
// SQLite SQL. The grammar, loosest binding first:
//
//   filter     := or-expr
//   or-expr    := and-expr { Or and-expr }
//   and-expr   := not-expr { And not-expr }
//   not-expr   := Not not-expr | comparison
//   comparison := operand [ op operand | [Not] Like operand | Is [Not] Null ]
//   operand    := ( or-expr ) | [Name] | Name | Ucase( operand )
//               | 'text' | "text" | number | - number | #date# | True | False | Null
//
// Every node is written in its own parentheses, so SQLite groups exactly
// as read here. Comparisons carry the connection's case-insensitive text
// collation; Like and Ucase become the functions RegisterFunctions installs.

#include "platform/dao/jet_sql.h"

#include "platform/dao/jet_lexer.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/sqlite_util.h"

namespace jet {
namespace {

std::string Utf8(const QString& s)
{
    return s.toStdString();
}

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

// One translated piece of a filter.
struct Expr {
    std::string sql;
    qsizetype pos = 0;          // where it starts in the source
    bool constant = false;      // names no field
    int textParam = -1;         // a text literal: index of its parameter
    std::string ucaseArg;       // Ucase(x) of a field expression: x's SQL
};

Expr MakeExpr(std::string sql, qsizetype pos, bool constant = false, int textParam = -1)
{
    Expr e;
    e.sql = std::move(sql);
    e.pos = pos;
    e.constant = constant;
    e.textParam = textParam;
    return e;
}

class Translator {
public:
    Translator(const QString& source, const char* what, const ColumnResolver& columns)
        : m_source(source), m_what(what), m_columns(columns) {}

    TranslatedSql Filter()
    {
        Load();
        const Expr e = OrExpr();
        if (Peek().kind == TokenKind::RParen)
            Fail(Peek(), QStringLiteral("')' without '('"));
        if (Peek().kind != TokenKind::End)
            Fail(Peek(), Unexpected(Peek()));
        RequireCondition(e);
        return TranslatedSql{e.sql, std::move(m_params)};
    }

    std::vector<SortTerm> Sort()
    {
        Load();
        std::vector<SortTerm> terms;
        for (;;) {
            const Token& t = Peek();
            if (t.kind != TokenKind::Name && (t.kind != TokenKind::Word || IsReservedWord(t)))
                Fail(t, QStringLiteral("expected a field name, found %1").arg(Describe(m_source, t)));
            if (m_tokens[m_next + 1].kind == TokenKind::LParen)
                Fail(t, QStringLiteral("a sort takes field names only, found %1").arg(Describe(m_source, t)));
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
                Fail(Peek(), Unexpected(Peek()));
            Next();
        }
    }

private:
    void Load()
    {
        auto lexed = Tokenize(m_source);
        if (auto* error = std::get_if<LexError>(&lexed))
            FailAt(error->pos, error->message);
        m_tokens = std::move(std::get<std::vector<Token>>(lexed));
    }

    [[noreturn]] void FailAt(qsizetype pos, const QString& what) const
    {
        throw CDaoException(DAO_ERR_FILTER_SYNTAX,
                            QStringLiteral("Syntax error in %1 at %2: %3")
                                .arg(QLatin1String(m_what)).arg(pos + 1).arg(what));
    }
    [[noreturn]] void Fail(const Token& t, const QString& what) const { FailAt(t.pos, what); }

    QString Unexpected(const Token& t) const
    {
        if (IsUnsupportedKeyword(t))
            return QStringLiteral("'%1' is not supported").arg(t.text);
        return QStringLiteral("unexpected %1").arg(Describe(m_source, t));
    }

    const Token& Peek() const { return m_tokens[m_next]; }
    const Token& Next()
    {
        const Token& t = m_tokens[m_next];
        if (t.kind != TokenKind::End)
            ++m_next;
        return t;
    }

    std::string Column(const Token& t)
    {
        const QString name = t.kind == TokenKind::Name ? t.text.trimmed() : t.text;
        const QString real = m_columns ? m_columns(name) : QString();
        if (real.isEmpty())
            throw CDaoException(DAO_ERR_FIELD_UNKNOWN,
                                QStringLiteral("Unknown field '%1' in %2 at %3")
                                    .arg(name, QLatin1String(m_what)).arg(t.pos + 1));
        return dao_detail::QuoteIdentifier(real);
    }

    int Bind(SqlValue value)
    {
        m_params.push_back(std::move(value));
        return int(m_params.size()) - 1;
    }

    // A value standing alone as a condition must name a field: "'1'" or
    // "True" alone, or a comparison of two constants, can only be text
    // that slipped out of its quotes.
    void RequireCondition(const Expr& e) const
    {
        if (e.constant)
            FailAt(e.pos, QStringLiteral("a condition must name a field"));
    }

    Expr OrExpr()
    {
        Expr left = AndExpr();
        while (IsWord(Peek(), u"Or")) {
            Next();
            Expr right = AndExpr();
            RequireCondition(left);
            RequireCondition(right);
            left = MakeExpr("(" + left.sql + " OR " + right.sql + ")", left.pos);
        }
        return left;
    }

    Expr AndExpr()
    {
        Expr left = NotExpr();
        while (IsWord(Peek(), u"And")) {
            Next();
            Expr right = NotExpr();
            RequireCondition(left);
            RequireCondition(right);
            left = MakeExpr("(" + left.sql + " AND " + right.sql + ")", left.pos);
        }
        return left;
    }

    Expr NotExpr()
    {
        if (IsWord(Peek(), u"Not")) {
            const qsizetype pos = Next().pos;
            Expr inner = NotExpr();
            RequireCondition(inner);
            return MakeExpr("(NOT " + inner.sql + ")", pos);
        }
        return Comparison();
    }

    Expr Comparison()
    {
        Expr left = Operand();
        const Token& t = Peek();
        if (t.kind == TokenKind::Operator) {
            const std::string op = Utf8(Next().text);
            Expr right = Operand();
            if (left.constant && right.constant)
                Fail(t, QStringLiteral("a comparison must name a field"));
            return MakeExpr("(" + left.sql + " COLLATE NOCASE " + op + " " + right.sql + ")", left.pos);
        }
        bool negated = false;
        if (IsWord(t, u"Not")) {
            Next();
            if (!IsWord(Peek(), u"Like"))
                Fail(Peek(), QStringLiteral("expected Like after Not, found %1").arg(Describe(m_source, Peek())));
            negated = true;
        }
        if (IsWord(Peek(), u"Like")) {
            const Token& like = Next();
            Expr pattern = Operand();
            if (left.constant && pattern.constant)
                Fail(like, QStringLiteral("a comparison must name a field"));
            // Ucase(x) Like p: the matcher upper-cases x itself, so plain
            // ASCII values need no upper-cased copy per row.
            const std::string call = left.ucaseArg.empty()
                ? "JETLIKE(" + left.sql + ", " + pattern.sql + ")"
                : "JETULIKE(" + left.ucaseArg + ", " + pattern.sql + ")";
            return MakeExpr(negated ? "(NOT " + call + ")" : "(" + call + ")", left.pos);
        }
        if (IsWord(t, u"Is")) {
            Next();
            const bool isNot = IsWord(Peek(), u"Not");
            if (isNot)
                Next();
            if (!IsWord(Peek(), u"Null"))
                Fail(Peek(), QStringLiteral("expected Null after Is, found %1").arg(Describe(m_source, Peek())));
            Next();
            if (left.constant)
                Fail(t, QStringLiteral("a comparison must name a field"));
            return MakeExpr("(" + left.sql + (isNot ? " IS NOT NULL)" : " IS NULL)"), left.pos);
        }
        if (IsUnsupportedKeyword(t))
            Fail(t, QStringLiteral("'%1' is not supported").arg(t.text));
        return left;
    }

    Expr Operand()
    {
        const Token& t = Next();
        switch (t.kind) {
        case TokenKind::LParen: {
            Expr inner = OrExpr();
            if (Peek().kind != TokenKind::RParen)
                Fail(Peek(), Peek().kind == TokenKind::End
                                 ? QStringLiteral("missing ')' for the '(' at %1").arg(t.pos + 1)
                                 : Unexpected(Peek()));
            Next();
            inner.sql = "(" + inner.sql + ")";
            inner.pos = t.pos;
            inner.ucaseArg.clear();
            inner.textParam = -1;
            return inner;
        }
        case TokenKind::Name:
            return MakeExpr(Column(t), t.pos);
        case TokenKind::String: {
            const int index = Bind(t.text);
            return MakeExpr("?", t.pos, true, index);
        }
        case TokenKind::Integer:
            Bind(t.integer);
            return MakeExpr("?", t.pos, true);
        case TokenKind::Real:
            Bind(t.real);
            return MakeExpr("?", t.pos, true);
        case TokenKind::Date:
            Bind(t.text);
            return MakeExpr("?", t.pos, true);
        case TokenKind::Minus: {
            const Token& number = Next();
            if (number.kind == TokenKind::Integer)
                Bind(-number.integer);
            else if (number.kind == TokenKind::Real)
                Bind(-number.real);
            else
                Fail(t, QStringLiteral("unexpected '-'"));
            return MakeExpr("?", t.pos, true);
        }
        case TokenKind::Word:
            break;
        default:
            Fail(t, Unexpected(t));
        }

        if (IsWord(t, u"True") || IsWord(t, u"False")) {
            Bind(IsWord(t, u"True") ? 1LL : 0LL);
            return MakeExpr("?", t.pos, true);
        }
        if (IsWord(t, u"Null")) {
            Bind(std::monostate{});
            return MakeExpr("?", t.pos, true);
        }
        if (IsUnsupportedKeyword(t))
            Fail(t, QStringLiteral("'%1' is not supported").arg(t.text));
        if (IsReservedWord(t))
            Fail(t, QStringLiteral("unexpected '%1'").arg(t.text));
        if (Peek().kind == TokenKind::LParen)
            return Function(t);
        return MakeExpr(Column(t), t.pos);
    }

    Expr Function(const Token& name)
    {
        if (!IsWord(name, u"Ucase"))
            Fail(name, QStringLiteral("unknown function '%1'").arg(name.text));
        Next(); // '('
        Expr arg = Operand();
        if (Peek().kind == TokenKind::Comma)
            Fail(Peek(), QStringLiteral("Ucase takes one argument"));
        if (Peek().kind != TokenKind::RParen)
            Fail(Peek(), Peek().kind == TokenKind::End
                             ? QStringLiteral("missing ')' for the '(' of Ucase")
                             : Unexpected(Peek()));
        Next();
        if (arg.textParam >= 0) {
            // A text literal is upper-cased here, once.
            SqlValue& value = m_params[std::size_t(arg.textParam)];
            value = std::get<QString>(value).toUpper();
            arg.pos = name.pos;
            return arg;
        }
        Expr e = MakeExpr("JETUCASE(" + arg.sql + ")", name.pos, arg.constant);
        if (!arg.constant)
            e.ucaseArg = arg.sql;
        return e;
    }

    const QString& m_source;
    const char* m_what;
    const ColumnResolver& m_columns;
    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    std::vector<SqlValue> m_params;
};

} // namespace

TranslatedSql TranslateFilter(const QString& filter, const ColumnResolver& columns)
{
    if (filter.trimmed().isEmpty())
        return {};
    return Translator(filter, "filter", columns).Filter();
}

std::vector<SortTerm> ParseSort(const QString& sort, const ColumnResolver& columns)
{
    if (sort.trimmed().isEmpty())
        return {};
    return Translator(sort, "sort", columns).Sort();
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
