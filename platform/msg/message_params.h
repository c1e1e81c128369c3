#pragma once
// Private window messages: the range they live in and how text travels in
// their parameters and answers. The messages themselves are the program's
// (each one a number above WM_USER, with its own meaning).

#include "platform/core/wintypes.h"

#include <QString>
#include <QStringList>

constexpr UINT WM_USER = 0x0400;

// Text in a message: the address of a QString, as a parameter or an answer.
inline LPARAM TextParam(const QString& text)
{
    return reinterpret_cast<LPARAM>(&text);
}
// The text behind a parameter or an answer; "" for a null value.
inline const QString& ParamText(LPARAM value)
{
    static const QString empty;
    return value ? *reinterpret_cast<const QString*>(value) : empty;
}

// A list of texts in a message (one element per item, never joined): the
// address of a QStringList, as a parameter or an answer.
inline LPARAM ListParam(const QStringList& list)
{
    return reinterpret_cast<LPARAM>(&list);
}
// The list behind a parameter or an answer; empty for a null value.
inline const QStringList& ParamList(LPARAM value)
{
    static const QStringList empty;
    return value ? *reinterpret_cast<const QStringList*>(value) : empty;
}
