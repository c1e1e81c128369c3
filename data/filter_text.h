#pragma once
// Pieces of the record filters that several writers share.

#include <QString>

// A text value as it stands in a filter: between single quotes, each single
// quote inside doubled, so that any text stays one literal.
QString QuotedLiteral(const QString& strValue);
