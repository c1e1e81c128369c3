#pragma once
// Making the thumbnail blob of a new catalogue row: from a picture file,
// from the working picture already in memory (a scanned page), or from an
// icon; and the preview of each thumbnail in the registration progress
// dialog.
//
// The catalogue window owns the working picture, knows the catalogue's
// thumbnail quality and the progress dialog's preview control; it hands
// them to a CThumbnailMaker for each call (a small value; the operations
// change the working picture, never the maker). On success the blob is both
// placed in *phThumb and put into the row's Binary member (changed, not
// null); the caller empties both after the row's Update.

#include "platform/core/wintypes.h"
#include "platform/imaging/imaging.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class CMainSet;
struct ThumbnailIcon;
class QLabel;

// The steps of a picture thumbnail without a catalogue row, as the
// thumbnail operations run them (and the thumbnail benchmark times them).
namespace thumbs {

// Loads a picture file into *pBitmap at 24 bits per pixel and reports the
// picture's own size in *pSourceSize. A JPEG is decoded at a reduced size
// (still at least the thumbnail's size); other pictures at full size. Only
// the imaging layer opens the file.
// IMG_SUCCESS or the imaging library's error; the bitmap is empty after a
// failure.
int LoadThumbnailSource(const QString& strPath, imaging::ImgBitmap* pBitmap, QSize* pSourceSize);

// Scales *pBitmap to the thumbnail size of `source` and saves it as the
// blob (JPEG at nQuality, or a bitmap, by the source size) at 24 bits.
// The bitmap stays allocated (scaled).
int EncodeThumbnail(imaging::ImgBitmap* pBitmap, const QSize& source, int nQuality, QByteArray* pBlob);

} // namespace thumbs

class CThumbnailMaker {
public:
    // pBitmap: the catalogue window's working picture. nQuality: the
    // catalogue's thumbnail quality factor. pPreview: the progress dialog's
    // preview control, or null when no dialog is shown.
    CThumbnailMaker(imaging::ImgBitmap* pBitmap, int nQuality, QLabel* pPreview = nullptr);

    // The thumbnail of a picture file. FALSE, with a beep, when the file
    // cannot be loaded (or, rarely, the blob cannot be written). A row of
    // the video type receives the picture's width and height.
    BOOL MakeThumbnail(const QString& strPath, CMainSet* pSet, QByteArray* phThumb) const;

    // The same from the picture already in the working bitmap (a scanned
    // page); FALSE only when there is none or the blob cannot be written.
    BOOL MakeThumbnailFromBitmap(CMainSet* pSet, QByteArray* phThumb) const;

    // A 32 x 32 bitmap of the icon for strIconFile (FindThumbnailIcon) on
    // white.
    BOOL MakeIconThumbnail(const QString& strIconFile, int nIconIndex, CMainSet* pSet, QByteArray* phThumb,
                           BOOL bProgram) const;

    // The icon thumbnail of a file by its type, as sounds, other files and
    // videos that cannot be opened get it: the type's default icon, or when
    // the type names none, the icon of the program associated with it.
    BOOL MakeFileTypeIconThumbnail(const QString& strPath, CMainSet* pSet, QByteArray* phThumb) const;

    // A thumbnail made ahead of time (thumbs::LoadThumbnailSource and
    // thumbs::EncodeThumbnail away from the interface thread) goes to the row
    // as one made here would: the preview shows `picture`, the picture it was
    // encoded from. FALSE, with a beep, for an empty blob.
    BOOL UseThumbnail(const QByteArray& blob, const imaging::ImgBitmap& picture, CMainSet* pSet,
                      QByteArray* phThumb) const;

    // Shows the picture in the preview control: the control's area white,
    // the picture stretched into ProgressPreviewRect. Nothing without a
    // control; only white when the bitmap holds no picture.
    void DrawProgressPreview(const imaging::ImgBitmap& bitmap) const;

private:
    // The icon on white as the row's thumbnail.
    BOOL StoreIconThumbnail(const ThumbnailIcon& icon, CMainSet* pSet, QByteArray* phThumb) const;
    // Scales, saves, previews and frees the working picture, then fills the
    // row; `source` is the picture's size before scaling.
    BOOL FinishThumbnail(const QSize& source, CMainSet* pSet, QByteArray* phThumb) const;
    // Puts the blob into *phThumb and the row's Binary member.
    static void PlaceThumbnail(const QByteArray& blob, CMainSet* pSet, QByteArray* phThumb);

    imaging::ImgBitmap* m_pBitmap;
    int m_nQuality;
    QLabel* m_pPreview;
};
