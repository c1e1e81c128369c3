/*
 * Turns zoom steps into factors through one table, finds the step of a factor by searching that
 * table from the top, and fits a size to an aspect ratio.
 */
#include "media/zoom_math.h"

#include <array>

namespace {

// Must stay in ascending order, because ZoomStepOfFactor takes the first factor it reaches on the
// way down.
constexpr std::array<float, kMaxZoomStep - kMinZoomStep + 1> kFactors = {
    0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, // -9 .. -1
    1.0f,                                                 // 0
    1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, // 1 .. 9
};

} // namespace

float ZoomFactorOfStep(int nStep)
{
    if (nStep < kMinZoomStep || nStep > kMaxZoomStep)
        return 0.0f;
    return kFactors[std::size_t(nStep - kMinZoomStep)];
}

int ZoomStepOfFactor(float fFactor)
{
    // The highest step whose factor the given one reaches; step -9 takes
    // everything below 0.2 as well.
    for (int nStep = kMaxZoomStep; nStep > kMinZoomStep; --nStep)
        if (fFactor >= ZoomFactorOfStep(nStep))
            return nStep;
    return kMinZoomStep;
}

QSize ShrinkToAspect(QSize size, QSize aspect)
{
    if (size.width() <= 0 || size.height() <= 0 || aspect.width() <= 0 || aspect.height() <= 0)
        return size;
    // With size 400 x 300 and aspect 200 x 100, a is 2 and s about 1.33, so the height becomes
    // 200.
    const double a = double(aspect.width()) / double(aspect.height());
    const double s = double(size.width()) / double(size.height());
    if (s < a)
        size.setHeight(int(double(size.width()) / a));
    else if (s > a)
        size.setWidth(int(a * double(size.height())));
    return size;
}
