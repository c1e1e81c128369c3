#pragma once
// The program's pictures by resource id. A bitmap with id n is the Qt
// resource ":/res/bitmap/n", an icon ":/res/icon/n"; each library that
// brings pictures registers them under those names (aliases in its
// resource list). An id with no picture gives a null pixmap, which draws
// nothing.

#include "platform/core/wintypes.h"

#include <QCursor>
#include <QPixmap>
#include <vector>

QPixmap LoadResBitmap(UINT nID);
// The images of a strip bitmap, cx pixels wide each, left to right (an
// image list); empty when the bitmap does not exist.
std::vector<QPixmap> LoadResImageList(UINT nID, int cx);
QPixmap LoadResIcon(UINT nID);
// The cursor of a cursor id (res/image_ids.h); the arrow for an id with none.
QCursor LoadResCursor(UINT nID);
