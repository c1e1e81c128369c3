// The zoom arithmetic: the step table, the step whose range holds a factor,
// and shrinking a size to an aspect ratio.

#include "media/zoom_math.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomMath, StepTableAndEveryFactorBackToItsStep)
{
    const float factors[19] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                               1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};
    for (int step = -9; step <= 9; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FLOAT_EQ(ZoomFactorOfStep(step), factors[step + 9]);
        EXPECT_EQ(ZoomStepOfFactor(ZoomFactorOfStep(step)), step);
    }
    EXPECT_EQ(ZoomFactorOfStep(-10), 0.0f);
    EXPECT_EQ(ZoomFactorOfStep(10), 0.0f);
}

TEST(ZoomMath, FactorsBetweenStepsFallInTheLowerStep)
{
    struct Case {
        float factor;
        int step;
    };
    const Case cases[] = {
        {100.0f, 9}, {8.0f, 9},    {7.99f, 8},  {6.5f, 7},   {2.99f, 3},  {2.5f, 3},  {2.49f, 2},
        {1.99f, 1},  {1.5f, 1},    {1.49f, 0},  {1.0f, 0},   {0.999f, -1}, {0.35f, -7}, {0.29f, -8},
        {0.2f, -8},  {0.19f, -9},  {0.05f, -9}, {0.0f, -9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomStepOfFactor(c.factor), c.step) << c.factor;
}

TEST(ZoomMath, ShrinkToAspect)
{
    struct Case {
        QSize size, aspect, expected;
    };
    const Case cases[] = {
        {{400, 300}, {1000, 500}, {400, 200}},  // wider picture: full width
        {{400, 300}, {500, 1000}, {150, 300}},  // higher picture: full height
        {{400, 300}, {800, 600}, {400, 300}},   // same shape
        {{350, 280}, {1000, 800}, {350, 280}},
        {{401, 300}, {3, 1}, {401, 133}},       // truncated
        {{0, 300}, {3, 1}, {0, 300}},           // nothing to shrink
        {{400, 300}, {0, 10}, {400, 300}},      // an aspect without area changes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShrinkToAspect(c.size, c.aspect), c.expected) << c.size.width() << "x" << c.size.height();
}

} // namespace
