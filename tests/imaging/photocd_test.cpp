// PhotoCD image packs: which resolutions a file holds, and loading (and
// file information) at the chosen one, falling back when it is not held.

#include "external_readers.h"
#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"

#include <QFileInfo>
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

using namespace imaging;

namespace {

// A pack written by GraphicsMagick's tool from a 768 x 512 (or turned)
// picture: it holds the three stored sizes.
QString MakePack(const QString& dir, const QString& name, int w, int h)
{
    const QString source = dir + "/" + name + ".png";
    fixtures::Smooth(w, h).save(source, "PNG");
    const QString out = dir + "/" + name + ".pcd";
    external::Run(external::Tool("gm"), {"convert", source, "PCD:" + out});
    return out;
}

class PhotoCd : public testing::Test {
protected:
    void TearDown() override { ImgSetPhotoCDResolution(3); }
};

TEST_F(PhotoCd, ResolutionsHeldAndLoadedSizes)
{
    const QString dir = testenv::MakeDir("pcd");
    const QString pack = MakePack(dir, "landscape", 768, 512);
    ASSERT_TRUE(QFileInfo::exists(pack));

    std::array<bool, 6> held{};
    ASSERT_EQ(ImgGetPhotoCDResolutions(pack, &held), IMG_SUCCESS);
    EXPECT_EQ(held, (std::array<bool, 6>{true, true, true, true, false, false}));

    struct Row { int resolution; int w; int h; };
    // 4 and 5 are not in the file: the base size (3) is used.
    for (const Row& r : {Row{0, 96, 64}, Row{1, 192, 128}, Row{2, 384, 256}, Row{3, 768, 512}, Row{4, 768, 512},
                         Row{5, 768, 512}}) {
        SCOPED_TRACE(r.resolution);
        ASSERT_EQ(ImgSetPhotoCDResolution(r.resolution), IMG_SUCCESS);
        EXPECT_EQ(ImgGetPhotoCDResolution(), r.resolution);
        ImgFileInfo info;
        ASSERT_EQ(ImgGetFileInfo(pack, &info), IMG_SUCCESS);
        EXPECT_EQ(info.format, IMG_FMT_PCD);
        EXPECT_EQ(info.bitsPerPixel, 24);
        EXPECT_EQ(info.width, r.w);
        EXPECT_EQ(info.height, r.h);
        ImgBitmap bitmap;
        ASSERT_EQ(ImgLoadFile(pack, &bitmap, 24), IMG_SUCCESS);
        EXPECT_EQ(bitmap.width, r.w);
        EXPECT_EQ(bitmap.height, r.h);
    }
    // The picture survives (PhotoCD stores colour at reduced resolution).
    ImgSetPhotoCDResolution(3);
    ImgBitmap base;
    ASSERT_EQ(ImgLoadFile(pack, &base, 24), IMG_SUCCESS);
    EXPECT_LE(fixtures::MaxDifference(fixtures::Smooth(768, 512), base.image), 32);
}

TEST_F(PhotoCd, PortraitPacksAndLargerSizesNamedByTheDescriptor)
{
    const QString dir = testenv::MakeDir("pcd_portrait");
    const QString pack = MakePack(dir, "portrait", 512, 768);
    ASSERT_EQ(ImgSetPhotoCDResolution(2), IMG_SUCCESS);
    ImgFileInfo info;
    ASSERT_EQ(ImgGetFileInfo(pack, &info), IMG_SUCCESS);
    EXPECT_EQ(info.width, 256);
    EXPECT_EQ(info.height, 384);
    ImgBitmap bitmap;
    ASSERT_EQ(ImgLoadFile(pack, &bitmap, 24), IMG_SUCCESS);
    EXPECT_EQ(bitmap.width, 256);
    EXPECT_EQ(bitmap.height, 384);

    // A descriptor that announces the 1024 x 1536 size, in a file long
    // enough to hold it.
    QByteArray bytes = fixtures::ReadFile(MakePack(dir, "big", 768, 512));
    bytes[0x0E02] = char(bytes[0x0E02] | (1 << 2));
    bytes.append(QByteArray((1 << 20) + 4096 - bytes.size(), '\0'));
    std::array<bool, 6> held{};
    ASSERT_EQ(ImgGetPhotoCDResolutions(fixtures::WriteFile(dir, "four.pcd", bytes), &held), IMG_SUCCESS);
    EXPECT_EQ(held, (std::array<bool, 6>{true, true, true, true, true, false}));
}

TEST_F(PhotoCd, BadResolutionsAndOtherFiles)
{
    EXPECT_EQ(ImgSetPhotoCDResolution(-1), IMG_ERR_PCD_RESOLUTION);
    EXPECT_EQ(ImgSetPhotoCDResolution(6), IMG_ERR_PCD_RESOLUTION);
    EXPECT_EQ(ImgGetPhotoCDResolution(), 3);
    const QString dir = testenv::MakeDir("pcd_other");
    std::array<bool, 6> held{};
    held.fill(true);
    EXPECT_EQ(ImgGetPhotoCDResolutions(fixtures::WriteFile(dir, "a.pcd", QByteArray(50000, 'x')), &held),
              IMG_ERR_NOT_A_PICTURE);
    EXPECT_EQ(held, (std::array<bool, 6>{}));
    EXPECT_EQ(ImgGetPhotoCDResolutions(dir + "/none.pcd", &held), IMG_ERR_FILE_NOT_FOUND);
}

} // namespace
