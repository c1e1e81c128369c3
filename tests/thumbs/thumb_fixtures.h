#pragma once
// Pictures, rows and blob checks shared by the thumbnail tests.

#include "data/main_set.h"
#include "platform/dao/dao_database.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace thumbfix {

// A colourful gradient picture of that size (every pixel depends on its
// place, so scaling and compression show).
QImage Gradient(int width, int height);
// A photo-like picture: gradients plus pixel noise.
QImage PhotoLike(int width, int height, unsigned seed);

// Writes the picture as a PNG (or, with jpegQualityFactor > 0, as a JPEG of
// that quality factor) through the imaging library into the test folder.
QString WritePicture(const QImage& picture, const QString& name, int jpegQualityFactor = 0);

// A file of that name holding random bytes, or the bytes given.
QString WriteGarbage(const QString& name);
QString WriteBytes(const QString& name, const QByteArray& bytes);
// Where a file of that name is (or would be) in the test folder.
QString PathFor(const QString& name);

enum class BlobFormat { Jpeg, Bmp, Other };
BlobFormat FormatOf(const QByteArray& blob);
// The size of the blob's picture as the imaging library reads it back
// (an empty size when it cannot).
QSize LoadedSize(const QByteArray& blob);
// The blob's picture at 24 bits per pixel (null when it cannot be read).
QImage LoadedImage(const QByteArray& blob);

// A new catalogue with one pending new row in a CMainSet.
class PendingRow {
public:
    explicit PendingRow(long nType);
    ~PendingRow();
    CMainSet& Set() { return *m_set; }
    // Stores the row and reads its Binary column back from the file.
    QByteArray UpdateAndReadBlob();

private:
    CDaoDatabase m_db;
    std::unique_ptr<CMainSet> m_set;
    long m_nID = 0;
};

} // namespace thumbfix
