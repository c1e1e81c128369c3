#pragma once
// A picture prepared for painting at any zoom: 32 bits a pixel, with copies
// at a half, a quarter ... of its size (each averaged from the one before)
// while they stay at least 256 pixels on their longer side. A zoomed-out
// paint reads the smallest copy that still has a pixel for every pixel it
// draws, so it touches a fraction of the memory and shows less aliasing
// than one that picks pixels from the whole picture.

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;

class CPictureLevels {
public:
    CPictureLevels() = default;
    // The picture at its own size; with bReduced also the smaller copies
    // (which takes a while for a large picture: made on a worker).
    explicit CPictureLevels(const QImage& picture, bool bReduced);

    bool IsNull() const { return m_levels.empty(); }
    int LevelCount() const { return int(m_levels.size()); }
    QSize Size() const { return m_levels.empty() ? QSize() : m_levels.front().size(); }

    // Draws the part rcVisible of the picture stretched to sizeDest (both in
    // the painter's coordinates, the picture's corner at the origin).
    void Draw(QPainter* pDC, QSize sizeDest, const QRect& rcVisible) const;

private:
    std::vector<QImage> m_levels;
};
