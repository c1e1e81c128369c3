#pragma once
// The arithmetic of the zoom view: the step table, the step a factor falls
// in, and shrinking a size to an aspect ratio.
//
// Steps run from -9 to 9. Below 0 each step is a tenth (0.1 .. 0.9), 0 is
// actual size, and above it the factors are 1.5, 2.0, 2.5, 3.0, 4.0, 5.0,
// 6.0, 7.0, 8.0. A factor that fitting or a rectangle computed keeps its own
// value; its step only names the range it lies in, [factor of step s,
// factor of step s + 1), so the next step-wise zoom starts from there.
// Factors are compared as the float the view stores, so a factor read back
// from the table always lands on its own step.

#include <QSize>

constexpr int kMinZoomStep = -9;
constexpr int kMaxZoomStep = 9;
constexpr float kMinZoomFactor = 0.1f;
constexpr float kMaxZoomFactor = 8.0f;

// The factor of a step; 0 for a step outside -9..9.
float ZoomFactorOfStep(int nStep);
// The step whose range holds the factor: 9 from 8.0 up, -9 below 0.2.
int ZoomStepOfFactor(float fFactor);

// The largest size within `size` that has the aspect ratio of `aspect`:
// with a = aspect width / height and s = size width / height, s < a sets the
// height to truncate(width / a), s > a the width to truncate(a x height).
// A size or aspect without area is returned unchanged.
QSize ShrinkToAspect(QSize size, QSize aspect);
