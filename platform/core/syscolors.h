/*
 * Maps classic colour indexes to roles of the application palette and converts between QColor and
 * packed COLORREF values. GetSysColor goes through GetSysQColor, so both give the same colour for
 * an index. The palette is read on each call, so a colour kept by a caller does not follow a later
 * theme change.
 */
#pragma once
// The system colours of the classic look, taken from the application's
// palette, so that the program's hand-drawn parts follow the desktop theme.

#include "platform/core/wintypes.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
// These three share the values of the constants above, so GetSysQColor has no cases for them;
// adding one would repeat a case label and not compile.
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;

inline QColor QColorFromColorRef(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// Alpha is lost, and red goes into the low byte: QColor(255, 128, 0) becomes 0x0080FF.
inline COLORREF ColorRefFromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

// The colour as a QColor; black for an unknown index.
inline QColor GetSysQColor(int nIndex)
{
    const QPalette palette = QGuiApplication::palette();
    switch (nIndex) {
    case COLOR_WINDOW: return palette.color(QPalette::Active, QPalette::Base);
    case COLOR_WINDOWFRAME: return palette.color(QPalette::Active, QPalette::Shadow);
    case COLOR_WINDOWTEXT: return palette.color(QPalette::Active, QPalette::Text);
    case COLOR_HIGHLIGHT: return palette.color(QPalette::Active, QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_BTNFACE: return palette.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNSHADOW: return palette.color(QPalette::Active, QPalette::Dark);
    // The one role read from the Disabled group; the others name Active, whatever window has the
    // focus.
    case COLOR_GRAYTEXT: return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT: return palette.color(QPalette::Active, QPalette::ButtonText);
    case COLOR_BTNHIGHLIGHT: return palette.color(QPalette::Active, QPalette::Light);
    case COLOR_3DDKSHADOW: return palette.color(QPalette::Active, QPalette::Shadow);
    case COLOR_3DLIGHT: return palette.color(QPalette::Active, QPalette::Midlight);
    default: return QColor(0, 0, 0);
    }
}

inline COLORREF GetSysColor(int nIndex)
{
    return ColorRefFromQColor(GetSysQColor(nIndex));
}
