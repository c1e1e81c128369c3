#pragma once
// A filter as read, before it is written out as SQL: the reader builds it,
// the writer walks it once. Nodes live in one vector and name their
// children by index, so a filter of any length costs one allocation per
// node at most and is freed without recursion.

#include "platform/dao/jet_lexer.h"
#include "platform/dao/jet_sql.h"

#include <cstddef>
#include <string>
#include <vector>

namespace jet::tree {

enum class Kind : unsigned char {
    Or,       // kids: two or more terms, none of them an Or
    And,      // kids: two or more terms, none of them an And
    Not,      // kids: the negated term
    Compare,  // sql: the operator; kids: left, right
    Like,     // sql: the matcher function; negated: Not Like; kids: value, pattern
    IsNull,   // negated: Is Not Null; kids: the operand
    Column,   // sql: the quoted column name
    Literal,  // value; token: how it was written
    Call,     // sql: the SQL function; kids: the arguments
};

struct Node {
    Kind kind = Kind::Literal;
    bool negated = false;
    bool constant = false;            // names no field
    TokenKind token = TokenKind::End; // a Literal's token (Minus for a negative number)
    qsizetype pos = 0;                // where it starts in the source
    std::string sql;
    SqlValue value;
    std::vector<std::size_t> kids;
};

struct Tree {
    std::vector<Node> nodes;
    std::size_t root = 0;
};

// Throws the syntax error of the filter or sort text: "Syntax error in
// <what> at <pos + 1>: <text>".
[[noreturn]] void ThrowSyntaxError(const char* what, qsizetype pos, const QString& text);

// The tree written as one SQL expression with its parameters.
TranslatedSql WriteSql(const Tree& tree, const char* what);

} // namespace jet::tree
