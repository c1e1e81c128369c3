// Files that are not pictures (or only look like one) are refused by file
// information and by every load, and no helper program is ever started on
// the way: programs named like the library's delegates are put first on the
// PATH, and each would leave a marker file if it ran.

#include "picture_fixtures.h"

#include "platform/imaging/gm_session.h"
#include "platform/imaging/imaging.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <magick/api.h>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

// Programs GraphicsMagick's configuration hands work to.
const char* const kDelegates[] = {
    "gs", "gsx", "gsc", "html2ps", "rsvg", "rsvg-convert", "inkscape", "dcraw", "ralcgm", "fig2dev",
    "hp2xx", "dvips", "mpeg2decode", "ilbmtoppm", "gimp", "xdg-open", "autotrace", "wmf2eps", "pstoedit",
};

// Lives for the length of a test: the constructor writes one script per name in kDelegates and
// puts their folder first on PATH, and the destructor puts the old PATH back. PATH belongs to the
// whole process, so create the object before the first library call and read markers() after the
// last.
class FakeDelegates {
public:
    FakeDelegates()
    {
        // The random suffix keeps two instances from sharing folders, so markers() does not report
        // a script run under another instance.
        m_bin = testenv::MakeDir(QString("fake_delegates_%1").arg(QRandomGenerator::global()->generate()));
        m_markers = testenv::MakeDir(QString("markers_%1").arg(QRandomGenerator::global()->generate()));
        for (const char* name : kDelegates) {
            QFile script(m_bin + "/" + name);
            script.open(QIODevice::WriteOnly);
            // The two-argument arg() fills both places in one pass, so a percent sign in the
            // folder path is not taken for a place marker.
            script.write(QString("#!/bin/sh\ntouch '%1/%2'\nexit 0\n").arg(m_markers, name).toUtf8());
            script.close();
            // Without the execute bit a PATH search would pass over the script, and an empty
            // marker list would prove nothing.
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        m_oldPath = qgetenv("PATH");
        // The old PATH stays behind the new folder because the scripts have to find touch
        // themselves.
        qputenv("PATH", m_bin.toUtf8() + ":" + m_oldPath);
    }
    ~FakeDelegates() { qputenv("PATH", m_oldPath); }
    // Each marker carries the name of its program, so a failed comparison with the empty list
    // shows which helper ran.
    QStringList markers() const { return QDir(m_markers).entryList(QDir::Files); }

private:
    QString m_bin;
    QString m_markers;
    QByteArray m_oldPath;
};

// The same seed gives the same bytes, so a failure on one of the garbage files can be repeated.
QByteArray Random(int n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i) out[i] = char(gen.bounded(256));
    return out;
}

QByteArray CompleteJpeg()
{
    ImgBitmap bitmap;
    ImgFromDeviceBitmap(&bitmap, fixtures::Colour(200, 150));
    QByteArray jpeg;
    ImgSaveMemory(&jpeg, bitmap, IMG_FMT_JFIF, 24, 64);
    return jpeg;
}

// An EPS file with a binary header but no preview: PostScript only.
QByteArray DosEpsWithoutPreview()
{
    const QByteArray ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n0 0 moveto 10 10 lineto stroke\n";
    // The header is 30 bytes. Fields not set below stay zero, among them the offset and length of
    // a TIFF preview at bytes 20 and 24.
    QByteArray out(30, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    // put32 writes the low byte first, so this constant lands in the file as C5 D0 D3 C6.
    put32(0, 0xC6D3D0C5u);
    // The PostScript begins at offset 30, directly after the header.
    put32(4, 30);
    put32(8, quint32(ps.size()));
    // FFFF in the checksum field means that there is no checksum to verify.
    out[28] = out[29] = char(0xFF);
    return out + ps;
}

struct NotPicture {
    const char* name;
    QByteArray content;
};

std::vector<NotPicture> NotPictures()
{
    const QByteArray jpeg = CompleteJpeg();
    // Signatures that contain a NUL byte, such as the four bytes of the TIFF one, are given with
    // their length, because QByteArray would otherwise end at the NUL. The garbage entries put
    // noise behind a genuine signature, so a check of the first bytes alone cannot refuse them.
    return {
        {"text.txt", QByteArray("Lumarion keeps a catalogue of pictures.\n").repeated(40)},
        {"page.html", "<!DOCTYPE html>\n<html><head><title>x</title></head><body><img src=\"a.png\"></body></html>\n"},
        {"drawing.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                        "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>\n"},
        {"plain.ps", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\nnewpath 0 0 moveto 10 10 lineto stroke showpage\n"},
        {"plain.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n0 0 moveto 10 10 lineto stroke\n"},
        {"binary.eps", DosEpsWithoutPreview()},
        {"doc.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n"},
        {"draw.mvg", "push graphic-context\nviewbox 0 0 10 10\nfill red\nrectangle 0,0 10,10\npop graphic-context\n"},
        {"script.msl", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<image><read filename=\"x.png\"/></image>\n"},
        {"truncated.jpg", jpeg.left(jpeg.size() * 6 / 10)},
        {"empty.png", QByteArray()},
        {"garbage.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + Random(3000, 1)},
        {"garbage.bmp", QByteArray("BM") + Random(3000, 2)},
        {"garbage.gif", QByteArray("GIF89a") + Random(3000, 3)},
        {"garbage.tif", QByteArray("II*\0", 4) + Random(3000, 4)},
        {"garbage.jpg", QByteArray("\xFF\xD8\xFF", 3) + Random(3000, 5)},
        {"garbage.psd", QByteArray("8BPS\0\1", 6) + Random(3000, 6)},
        {"random.bin", Random(5000, 7)},
    };
}

TEST(NotAPicture, RefusedEverywhereAndNoProgramRuns)
{
    FakeDelegates delegates;
    const QString dir = testenv::MakeDir("not_pictures");
    for (const NotPicture& n : NotPictures()) {
        SCOPED_TRACE(n.name);
        const QString path = fixtures::WriteFile(dir, n.name, n.content);
        ImgFileInfo info;
        // Only the sign is checked: the entries fail for different reasons, and every error code
        // expected here is negative.
        EXPECT_LT(ImgGetFileInfo(path, &info), 0);
        ImgBitmap bitmap;
        EXPECT_LT(ImgLoadFile(path, &bitmap, 24), 0);
        EXPECT_FALSE(bitmap.allocated);
        EXPECT_LT(ImgLoadFileScaled(path, &bitmap, 256), 0);
        // A load from memory gets no file name, so the refusal has to come from the content and
        // not from the extension.
        EXPECT_LT(ImgLoadMemory(n.content, &bitmap, 0), 0);
        EXPECT_FALSE(bitmap.allocated);
    }
    // Checked once after all entries, so a marker names the program but not the picture that
    // started it.
    EXPECT_EQ(delegates.markers(), QStringList());
}

TEST(NotAPicture, TruncatedJpegIsCorruptWhileTheWholeFileReads)
{
    const QString dir = testenv::MakeDir("truncated");
    const QByteArray jpeg = CompleteJpeg();
    ImgFileInfo info;
    // The whole file must read first; otherwise the corrupt results below could come from a bad
    // encode and not from the cut.
    ASSERT_EQ(ImgGetFileInfo(fixtures::WriteFile(dir, "whole.jpg", jpeg), &info), IMG_SUCCESS);
    EXPECT_EQ(info.format, IMG_FMT_JFIF);
    // Cut anywhere inside the picture data: the end marker is gone.
    for (int keep : {70, 90, 99}) {
        // Even 70 percent of the file still has the header with size and depth, so file
        // information cannot stop there and must notice the missing end. With 20000 bytes, keeping
        // 99 percent drops the last 200.
        const QString path = fixtures::WriteFile(dir, QString("cut%1.jpg").arg(keep), jpeg.left(jpeg.size() * keep / 100));
        EXPECT_EQ(ImgGetFileInfo(path, &info), IMG_ERR_CORRUPT) << keep;
    }
    // Bytes after the end (some cameras append data) do not matter.
    ASSERT_EQ(ImgGetFileInfo(fixtures::WriteFile(dir, "trailer.jpg", jpeg + QByteArray(500, 'x')), &info), IMG_SUCCESS);
}

TEST(NotAPicture, FoldersAndMissingFiles)
{
    const QString dir = testenv::MakeDir("folders");
    ImgFileInfo info;
    ImgBitmap bitmap;
    // An existing folder gives the same code as a missing file.
    EXPECT_EQ(ImgGetFileInfo(dir, &info), IMG_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(ImgGetFileInfo(dir + "/missing.bmp", &info), IMG_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(ImgLoadFile(dir + "/missing.bmp", &bitmap, 24), IMG_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(ImgGetFileInfo(QString(), &info), IMG_ERR_FILE_NOT_FOUND);
    // The file does not exist either, so this also fixes the order: the null output is reported
    // before the path is looked at.
    EXPECT_EQ(ImgGetFileInfo(dir + "/x", nullptr), IMG_ERR_INVALID_PARAMETER);
}

// The second line of defence: even when the library itself is asked for a
// format that needs a helper program, nothing is started.
TEST(NotAPicture, LibraryRefusesToStartHelpersEvenWhenAskedDirectly)
{
    FakeDelegates delegates;
    // The calls further down go straight to the library and not through gm::Read, so the set-up
    // that forbids helpers has to be in place first.
    gm::EnsureInitialized();
    const QByteArray ps = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n";
    const QByteArray html = "<html><body>x</body></html>\n";

    // Our door refuses the names outright.
    gm::ImagePtr image;
    gm::ReadRequest request;
    request.magick = "PS";
    EXPECT_EQ(gm::Read(ps.constData(), ps.size(), request, &image), IMG_ERR_INVALID_PARAMETER);
    EXPECT_FALSE(gm::IsAllowedDecoder("SVG"));
    EXPECT_FALSE(gm::IsAllowedDecoder("MSL"));
    EXPECT_FALSE(gm::IsAllowedDecoder("TEXT"));

    // The library's own read of PostScript and HTML hands them to helper
    // programs; with our set-up it may not start them.
    for (const auto& [magick, data] : {std::pair<const char*, QByteArray>{"PS", ps}, {"EPS", ps}, {"HTML", html}}) {
        SCOPED_TRACE(magick);
        ImageInfo* info = CloneImageInfo(nullptr);
        // The format is named twice, as a file name prefix and in the magick field, so the library
        // is asked for this decoder and does not have to detect one.
        std::snprintf(info->filename, MaxTextExtent, "%s:", magick);
        std::snprintf(info->magick, MaxTextExtent, "%s", magick);
        ExceptionInfo ex;
        GetExceptionInfo(&ex);
        Image* read = BlobToImage(info, data.constData(), size_t(data.size()), &ex);
        // EXPECT and not ASSERT, so that the image, the exception and the image information are
        // still released when the check fails.
        EXPECT_EQ(read, nullptr);
        if (read) DestroyImageList(read);
        DestroyExceptionInfo(&ex);
        DestroyImageInfo(info);
    }
    EXPECT_EQ(delegates.markers(), QStringList());
}

} // namespace
