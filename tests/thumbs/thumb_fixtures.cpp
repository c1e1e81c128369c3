/*
 * Builds test pictures in memory, puts them on disk and reads thumbnail blobs back, so that tests
 * can compare both ends. Files go through PathFor into one folder, created on first use, so a
 * repeated name means the same file. PendingRow opens a catalogue of its own, leaves a new row
 * unsaved for the code under test to fill, and can then store it and fetch the blob through a
 * second record set.
 */
#include "tests/thumbs/thumb_fixtures.h"

#include "platform/imaging/imaging.h"
#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace thumbfix {

namespace {

QString Folder()
{
    static const QString folder = testenv::MakeDir(QStringLiteral("thumb-pictures"));
    return folder;
}

} // namespace

QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The divisor is at least 1, so a picture one pixel wide or high doesn't divide by
            // zero. Blue wraps modulo 256: at x + y = 40 it is 280 - 256 = 24.
            row[3 * x] = uchar(255 * x / std::max(1, width - 1));
            row[3 * x + 1] = uchar(255 * y / std::max(1, height - 1));
            row[3 * x + 2] = uchar((x + y) * 7);
        }
    }
    return image;
}

QImage PhotoLike(int width, int height, unsigned seed)
{
    QImage image = Gradient(width, height);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int i = 0; i < 3 * width; ++i)
            row[i] = uchar(std::clamp(int(row[i]) + noise(random), 0, 255));
    }
    return image;
}

QString WritePicture(const QImage& picture, const QString& name, int jpegQualityFactor)
{
    imaging::ImgBitmap bitmap;
    EXPECT_EQ(imaging::ImgFromDeviceBitmap(&bitmap, picture), imaging::IMG_SUCCESS);
    const QString path = PathFor(name);
    // The factor alone picks the format; the name's extension is not consulted.
    const int format = jpegQualityFactor > 0 ? imaging::IMG_FMT_JFIF : imaging::IMG_FMT_PNG;
    EXPECT_EQ(imaging::ImgSaveFile(path, bitmap, format, 24, jpegQualityFactor), imaging::IMG_SUCCESS)
        << name.toStdString();
    imaging::ImgFree(&bitmap);
    return path;
}

QString PathFor(const QString& name)
{
    return QDir(Folder()).filePath(name);
}

QString WriteBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = PathFor(name);
    QFile file(path);
    // EXPECT is used because ASSERT can't return from a function with a result. The file closes
    // when it leaves scope, so the caller can read it at once.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

QString WriteGarbage(const QString& name)
{
    // The fixed seed gives the same bytes in every run.
    std::mt19937 random(77);
    QByteArray bytes(2048, '\0');
    for (char& byte : bytes)
        byte = char(random() & 0xFF);
    return WriteBytes(name, bytes);
}

BlobFormat FormatOf(const QByteArray& blob)
{
    if (blob.startsWith(QByteArray("\xFF\xD8\xFF", 3)))
        return BlobFormat::Jpeg;
    if (blob.startsWith("BM"))
        return BlobFormat::Bmp;
    return BlobFormat::Other;
}

QImage LoadedImage(const QByteArray& blob)
{
    imaging::ImgBitmap bitmap;
    if (imaging::ImgLoadMemory(blob, &bitmap, 24) != imaging::IMG_SUCCESS)
        return QImage();
    return bitmap.image;
}

QSize LoadedSize(const QByteArray& blob)
{
    const QImage image = LoadedImage(blob);
    // A failed load gives QSize(), which is -1 x -1 and so never equals a real picture's size.
    return image.isNull() ? QSize() : image.size();
}

PendingRow::PendingRow(long nType)
{
    static long s_nNext = 0;
    m_nID = ++s_nNext;
    m_db.Open(fixture::NewCatalog(QStringLiteral("row-catalog-%1").arg(m_nID)));
    m_set = std::make_unique<CMainSet>(&m_db);
    // IDs count up from 1, so this filter matches no row made here and the set opens empty.
    m_set->m_strFilter = QStringLiteral("[ID] = -1");
    m_set->Open();
    m_set->AddNew();
    m_set->m_ID = m_nID;
    m_set->m_Type = nType;
    m_set->m_OriginalName = QStringLiteral("row");
    m_set->m_Title = QStringLiteral("No Title");
}

PendingRow::~PendingRow()
{
    // The set uses m_db, so it is closed first; a row still being edited is dropped.
    if (m_set->IsOpen()) {
        if (m_set->GetEditMode() != 0)
            m_set->CancelUpdate();
        m_set->Close();
    }
    m_db.Close();
}

QByteArray PendingRow::UpdateAndReadBlob()
{
    m_set->Update();
    // A second set reads the stored value rather than the one still held in m_set.
    CMainSet reader(&m_db);
    reader.m_strFilter = QStringLiteral("[ID] = %1").arg(m_nID);
    reader.Open();
    EXPECT_FALSE(reader.IsEOF());
    EXPECT_FALSE(reader.IsFieldNull(&reader.m_Binary));
    const QByteArray blob = reader.m_Binary.m_data;
    reader.Close();
    return blob;
}

} // namespace thumbfix
