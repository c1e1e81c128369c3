#pragma once
// The font the program's windows draw their texts in: "ＭＳ Ｐゴシック"
// (its program-wide alias, font_aliases.h) at a height in pixels, normal
// weight.

#include <QFont>

inline QFont UiFont(int nPixels)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(nPixels);
    font.setWeight(QFont::Normal);
    return font;
}
