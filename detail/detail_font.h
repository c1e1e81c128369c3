#pragma once
// The font of the detail window's panes: "ＭＳ Ｐゴシック" (its program-wide
// alias) at a height in pixels, normal weight.

#include <QFont>

inline QFont DetailFont(int nPixels)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(nPixels);
    font.setWeight(QFont::Normal);
    return font;
}
