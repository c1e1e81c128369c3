// Writes a filter tree as one SQLite expression, in a single pass that
// appends to one string: the time is linear in the length of the filter.
//
// What SQLite can take decides the shape:
// - Parentheses appear only where SQLite's precedence needs them (OR below
//   AND below NOT below the comparisons), so a filter wrapped in many
//   redundant pairs of parentheses is written without them.
// - A chain of Or or And terms is written flat, in runs of kChainRun terms.
//   SQLite builds a flat chain into a tree as deep as the chain is long and
//   refuses trees deeper than 1000, so a longer chain is split into
//   parenthesised runs of runs (three levels hold 262 144 terms).
// - In an Or chain, consecutive equalities of one column (or of Ucase of
//   one column) with a literal, as a group filter writes them, become one
//   IN over a JSON array bound as a single parameter. That keeps the
//   count of bound values far below SQLite's limit however many groups a
//   group filter names, and lets SQLite look the values up instead of
//   testing them one by one. IN is defined as the Or of the equalities,
//   Null included, so the rows found are the same.
// - SQLite's parser has a fixed stack; every call, NOT and pair of
//   parentheses written inside another holds a few of its entries. The
//   nesting of what is written is counted and refused past
//   kMaxWrittenNesting, with the position of the part that goes too deep.

#include "platform/dao/jet_filter_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace jet::tree {
namespace {

constexpr std::size_t kChainRun = 64;

// An IN over its subquery holds about as many parser entries as three
// nested calls.
constexpr int kInListNesting = 3;

void AppendJsonString(std::string& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// A literal as a JSON value, as json_each gives it back: text, integer,
// real or null. Reals are finite (see RunKey).
void AppendJsonValue(std::string& out, const SqlValue& value)
{
    if (const auto* text = std::get_if<QString>(&value)) {
        AppendJsonString(out, *text);
    } else if (const auto* integer = std::get_if<long long>(&value)) {
        out += std::to_string(*integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
        const std::string_view written(buffer, std::size_t(result.ptr - buffer));
        out += written;
        // A whole number written without a point would come back as an
        // integer.
        if (written.find_first_of(".eE") == std::string_view::npos)
            out += ".0";
    } else {
        out += "null";
    }
}

class Writer {
public:
    Writer(const Tree& tree, const char* what) : m_nodes(tree.nodes), m_what(what) {}

    TranslatedSql Write(std::size_t root)
    {
        Expr(root, 0);
        return TranslatedSql{std::move(m_sql), std::move(m_params)};
    }

private:
    // A written item of a chain: one term, or a run of equalities
    // [first, last] of the chain's kids written as one IN.
    struct Item {
        std::size_t first;
        std::size_t last;
    };

    int Enter(qsizetype pos, int depth, int levels = 1) const
    {
        const int inner = depth + levels;
        if (inner > kMaxWrittenNesting)
            ThrowSyntaxError(m_what, pos,
                             QStringLiteral("calls, Not and parentheses nested more than %1 levels deep")
                                 .arg(kMaxWrittenNesting));
        return inner;
    }

    static bool IsPrimary(const Node& n)
    {
        return n.kind == Kind::Column || n.kind == Kind::Literal || n.kind == Kind::Call
            || (n.kind == Kind::Like && !n.negated);
    }

    void Expr(std::size_t index, int depth)
    {
        const Node& n = m_nodes[index];
        switch (n.kind) {
        case Kind::Column:
            m_sql += n.sql;
            return;
        case Kind::Literal:
            m_sql += '?';
            m_params.push_back(n.value);
            return;
        case Kind::Call:
            Call(n, depth);
            return;
        case Kind::Like:
            if (n.negated) {
                depth = Enter(n.pos, depth);
                m_sql += "NOT ";
            }
            Call(n, depth);
            return;
        case Kind::IsNull:
            Operand(n.kids[0], depth);
            m_sql += n.negated ? " IS NOT NULL" : " IS NULL";
            return;
        case Kind::Compare:
            Operand(n.kids[0], depth);
            m_sql += " COLLATE NOCASE ";
            m_sql += n.sql;
            m_sql += ' ';
            Operand(n.kids[1], depth);
            return;
        case Kind::Not: {
            const int inner = Enter(n.pos, depth);
            m_sql += "NOT ";
            const Kind k = m_nodes[n.kids[0]].kind;
            if (k == Kind::And || k == Kind::Or)
                Parenthesised(n.kids[0], inner);
            else
                Expr(n.kids[0], inner);
            return;
        }
        case Kind::Or:
        case Kind::And:
            Chain(n, depth);
            return;
        }
    }

    void Call(const Node& n, int depth)
    {
        const int inner = Enter(n.pos, depth);
        m_sql += n.sql;
        m_sql += '(';
        for (std::size_t i = 0; i < n.kids.size(); ++i) {
            if (i > 0)
                m_sql += ", ";
            Expr(n.kids[i], inner);
        }
        m_sql += ')';
    }

    void Operand(std::size_t index, int depth)
    {
        if (IsPrimary(m_nodes[index]))
            Expr(index, depth);
        else
            Parenthesised(index, depth);
    }

    void Parenthesised(std::size_t index, int depth)
    {
        const int inner = Enter(m_nodes[index].pos, depth);
        m_sql += '(';
        Expr(index, inner);
        m_sql += ')';
    }

    // The column side of "column = literal" when it can join an IN run:
    // a column, or Ucase of a column. Null otherwise.
    const Node* RunKey(std::size_t index) const
    {
        const Node& n = m_nodes[index];
        if (n.kind != Kind::Compare || n.sql != "=" || m_nodes[n.kids[1]].kind != Kind::Literal)
            return nullptr;
        // JSON has no infinities (the lexer never reads one; kept out all the same).
        if (const auto* real = std::get_if<double>(&m_nodes[n.kids[1]].value); real && !std::isfinite(*real))
            return nullptr;
        const Node& left = m_nodes[n.kids[0]];
        if (left.kind == Kind::Column)
            return &left;
        if (left.kind == Kind::Call && left.sql == "JETUCASE" && m_nodes[left.kids[0]].kind == Kind::Column)
            return &left;
        return nullptr;
    }

    bool SameKey(const Node& a, const Node& b) const
    {
        if (a.kind != b.kind)
            return false;
        if (a.kind == Kind::Column)
            return a.sql == b.sql;
        return m_nodes[a.kids[0]].sql == m_nodes[b.kids[0]].sql;
    }

    void Chain(const Node& n, int depth)
    {
        const std::vector<std::size_t>& kids = n.kids;
        std::vector<Item> items;
        items.reserve(kids.size());
        for (std::size_t i = 0; i < kids.size();) {
            std::size_t last = i;
            if (n.kind == Kind::Or) {
                if (const Node* key = RunKey(kids[i])) {
                    while (last + 1 < kids.size()) {
                        const Node* next = RunKey(kids[last + 1]);
                        if (!next || !SameKey(*key, *next))
                            break;
                        ++last;
                    }
                }
            }
            items.push_back({i, last});
            i = last + 1;
        }
        Items(n, items.data(), items.size(), depth);
    }

    void Items(const Node& chain, const Item* items, std::size_t count, int depth)
    {
        const char* op = chain.kind == Kind::Or ? " OR " : " AND ";
        if (count <= kChainRun) {
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0)
                    m_sql += op;
                WriteItem(chain, items[i], depth);
            }
            return;
        }
        std::size_t step = kChainRun;
        while (step * kChainRun < count)
            step *= kChainRun;
        for (std::size_t i = 0; i < count; i += step) {
            if (i > 0)
                m_sql += op;
            const std::size_t n = std::min(step, count - i);
            if (n == 1) {
                WriteItem(chain, items[i], depth);
                continue;
            }
            const int inner = Enter(m_nodes[chain.kids[items[i].first]].pos, depth);
            m_sql += '(';
            Items(chain, items + i, n, inner);
            m_sql += ')';
        }
    }

    void WriteItem(const Node& chain, const Item& item, int depth)
    {
        if (item.first != item.last) {
            InRun(chain, item, depth);
            return;
        }
        const std::size_t index = chain.kids[item.first];
        // AND binds tighter than OR: only an Or inside an And needs its
        // parentheses.
        if (chain.kind == Kind::And && m_nodes[index].kind == Kind::Or)
            Parenthesised(index, depth);
        else
            Expr(index, depth);
    }

    void InRun(const Node& chain, const Item& item, int depth)
    {
        std::string json = "[";
        for (std::size_t i = item.first; i <= item.last; ++i) {
            if (i > item.first)
                json += ',';
            AppendJsonValue(json, m_nodes[m_nodes[chain.kids[i]].kids[1]].value);
        }
        json += ']';
        const Node& first = m_nodes[chain.kids[item.first]];
        Enter(first.pos, depth, kInListNesting);
        Operand(first.kids[0], depth);
        m_sql += " COLLATE NOCASE IN (SELECT value FROM json_each(?))";
        m_params.emplace_back(QString::fromUtf8(json.data(), qsizetype(json.size())));
    }

    const std::vector<Node>& m_nodes;
    const char* m_what;
    std::string m_sql;
    std::vector<SqlValue> m_params;
};

} // namespace

TranslatedSql WriteSql(const Tree& tree, const char* what)
{
    return Writer(tree, what).Write(tree.root);
}

} // namespace jet::tree
