#pragma once
// Saving a picture under a name and format the user picks: the picture
// Save-As dialog with its default name, file types and title, then the
// save with the format code, bits per pixel and quality the dialog gives.
// One place for every caller that saves a picture this way (the media
// view's picture and video frame, a scanned page).

#include "platform/imaging/imaging.h"

class QWidget;

// 0 when the user cancelled (nothing saved, nothing said). Otherwise the
// library's result: IMG_SUCCESS, or a failure that the user has heard of
// (a beep and the failure message with the code).
int SaveImageWithDialog(QWidget* pParent, const imaging::ImgBitmap& bitmap);
