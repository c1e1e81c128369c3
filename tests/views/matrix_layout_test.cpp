// Where the parts of a thumbnail card lie for the three size modes, and the
// arithmetic of the play bar, the picture boxes, the video control's place
// and the card shading.

#include "views/matrix_layout.h"

#include <gtest/gtest.h>

namespace ml = matrixlayout;

namespace {

TEST(MatrixLayout, CellsOfTheThreeSizeModes)
{
    struct Case {
        int mode, lines;
        bool appLine;
        QSize cell;
        int cxClient, perLine;
    };
    // The template's edges: small 80, middle 140, large 220.
    const Case cases[] = {
        {1, 2, true, {162, 232}, 700, 4},  // two caption items and the application line
        {0, 2, true, {242, 312}, 1265, 5},
        {2, 2, true, {102, 172}, 1265, 12},
        {1, 0, false, {162, 180}, 161, 1}, // a window narrower than one cell holds one
        {0, 5, false, {242, 345}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const int nEdge = ml::EdgeForMode(c.mode, 80, 140, 220);
        EXPECT_EQ(ml::CellExtent(nEdge, c.lines, c.appLine), c.cell);
        EXPECT_EQ(ml::CellsPerLine(c.cxClient, c.cell.width()), c.perLine);
    }
    EXPECT_EQ(ml::EdgeForMode(7, 80, 140, 220), 140); // any other mode is the middle one
    EXPECT_EQ(ml::CellsPerLine(500, 0), 500);          // no cell width divides by nothing
}

TEST(MatrixLayout, PartsOfACard)
{
    const int e = 140;
    EXPECT_EQ(ml::CardFrame(e), QRect(QPoint(5, 5), QPoint(151, 166)));
    EXPECT_EQ(ml::ThumbnailBox(e, false), QRect(11, 26, 135, 135));
    EXPECT_EQ(ml::ThumbnailBox(e, true), QRect(18, 26, 120, 120));
    EXPECT_EQ(ml::PlayBar(e), QRect(QPoint(9, 148), QPoint(147, 162))); // x 9 to E + 8, y E + 8 to E + 23
    EXPECT_EQ(ml::CaptionLine(e, 0), QRect(5, 172, 147, 17));
    EXPECT_EQ(ml::CaptionLine(e, 1), QRect(5, 189, 147, 17));
    EXPECT_EQ(ml::AppLine(e, 2), QRect(5, 209, 147, 18));
    // The launch icon ends at the card's right.
    EXPECT_EQ(ml::LaunchIcon(e, 2), QRect(136, 210, 16, 16));
    // The application line ends inside its cell.
    EXPECT_LE(ml::AppLine(e, 2).bottom(), ml::CellExtent(e, 2, true).height());
}

TEST(MatrixLayout, PlayButtonsByQuarter)
{
    // E = 140: the bar is 139 wide, a quarter 34 + 1.
    struct Case {
        int dx, button;
    };
    const Case cases[] = {{-1, -1}, {0, 0}, {34, 0}, {35, 1}, {69, 1}, {70, 2}, {104, 2}, {105, 3}, {138, 3},
                          {500, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(ml::PlayButtonAt(140, c.dx), c.button) << c.dx;
    // The last quarter takes the rest of the bar.
    EXPECT_EQ(ml::PlayButtonRect(140, 3), QRect(9 + 105, 148, 34, 15));
}

TEST(MatrixLayout, PicturesFitTheirBox)
{
    const QRect box(11, 26, 135, 135);
    struct Case {
        QSize picture;
        QRect painted;
    };
    const Case cases[] = {
        {{100, 50}, {28, 68, 100, 50}},  // fits: natural size, centred
        {{256, 192}, {11, 43, 135, 101}}, // wider: its width fills the box
        {{192, 256}, {28, 26, 101, 135}}, // taller: its height fills the box
        {{1000, 1}, {11, 93, 135, 1}},    // never thinner than a pixel
        {{0, 10}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ml::FitPicture(box, c.picture), c.painted) << c.picture.width() << "x" << c.picture.height();
}

TEST(MatrixLayout, TheVideoStandsInTheCardsPictureSquare)
{
    // E = 140: a square of 120 at (18, 26).
    struct Case {
        QSize picture;
        QRect control;
    };
    const Case cases[] = {
        {{160, 120}, {18, 41, 120, 90}},  // wider than the square
        {{100, 60}, {28, 56, 100, 60}},   // fits: natural size, centred
        {{90, 240}, {55, 26, 45, 120}},   // taller than wide and than the square
        {{50, 80}, {53, 46, 50, 80}},     // taller, but fits
        {{}, {18, 26, 120, 120}},         // no picture: the whole square
    };
    for (const Case& c : cases)
        EXPECT_EQ(ml::VideoRect(140, c.picture), c.control) << c.picture.width() << "x" << c.picture.height();
}

TEST(MatrixLayout, TitleTabs)
{
    // At most the frame's width - 11 (E + 7 - 11).
    EXPECT_EQ(ml::TabWidth(140, 50, false), 58);
    EXPECT_EQ(ml::TabWidth(140, 50, true), 69);
    EXPECT_EQ(ml::TabWidth(140, 500, true), 136);
    EXPECT_EQ(ml::TabWidth(80, 500, false), 76);
}

TEST(MatrixLayout, SelectedCardsAreShadedFromTheHighlightInAFixedRange)
{
    struct Case {
        ml::Rgb highlight, base;
    };
    const Case cases[] = {
        {{48, 140, 198}, {43, 127, 180}},  // strongest above 180: scaled to 180
        {{10, 36, 106}, {20, 72, 212}},    // strongest 60 to 180: doubled
        {{100, 150, 170}, {150, 225, 255}}, // doubled as far as 255 allows
        {{0, 10, 30}, {0, 20, 60}},        // all below 60: scaled up to 60
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ml::Rgb base = ml::ShadeBase(c.highlight);
        EXPECT_EQ(base, c.base) << c.highlight.r << "," << c.highlight.g << "," << c.highlight.b << " -> " << base.r
                                << "," << base.g << "," << base.b;
    }
}

} // namespace
