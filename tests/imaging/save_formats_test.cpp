// The table of output formats and the names of format codes.

#include "platform/imaging/imaging.h"
#include "res/strings.h"
#include "tools/formats/save_formats.h"

#include <gtest/gtest.h>

namespace {

// Checks the table of save formats, and the lookups that take a format index and a sub-type index,
// against values written out here. The row index ties the table together: it fixes the extension,
// the name string and the code, so moving a row breaks more than one test. A sub-type of -1 asks
// about the format as a whole. Sets of depths are masks over positions in kSaveBits, and the name
// test works from codes alone, without the table.
TEST(SaveFormats, NineteenRowsInDialogOrder)
{
    const char* const extensions[SAVE_FORMAT_COUNT] = {".bmp", ".jpg", ".gif", ".png", ".tif", ".cmp", ".bmp",
                                                       ".wmf", ".psd", ".eps", ".pcx", ".tga", ".wpg", ".ras",
                                                       ".cal", ".mac", ".pct", ".msp", ".img"};
    for (int i = 0; i < SAVE_FORMAT_COUNT; ++i) {
        SCOPED_TRACE(i);
        const SaveFormatInfo& f = g_aSaveFormats[i];
        // String ids run in step with the rows: row 3 must use IDS_SAVEFMT_BMP + 3, so a new row
        // needs its string id at the same place.
        EXPECT_EQ(f.nNameId, IDS_SAVEFMT_BMP + UINT(i));
        EXPECT_FALSE(LoadResString(f.nNameId).isEmpty());
        EXPECT_STREQ(f.pszExtension, extensions[i]);
        // The default is one of the offered depths, for the format and each sub-type.
        for (int s = -1; s < f.nSubTypes; ++s) {
            const int bits = GetSaveDefaultBits(i, s);
            int index = -1;
            // The mask holds positions, not depths: a depth found at k = 2 is tested with 1 << 2.
            // A depth that is not found leaves -1, which must not reach the shift.
            for (int k = 0; k < 6; ++k)
                if (kSaveBits[k] == bits) index = k;
            ASSERT_GE(index, 0);
            EXPECT_TRUE(GetSaveBitsAllowed(i, s) & (1 << index));
        }
    }
    EXPECT_EQ(LoadResString(IDS_SAVEFMT_JPEG), QString::fromUtf8("JPEG(*.jpg)"));
    EXPECT_EQ(LoadResString(IDS_SAVEFMT_OS2), QString::fromUtf8("OS/2ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)"));
}

TEST(SaveFormats, CodesOfFormatsAndSubTypes)
{
    // A 0 here is not an expected code. It marks the JPEG, TIFF and OS/2 rows, whose codes depend
    // on the sub-type and are checked further down.
    const int codes[SAVE_FORMAT_COUNT] = {6, 0, 2, 75, 0, 20, 0, 15, 76, 16, 1, 4, 54, 55, 50, 51, 56, 53, 52};
    for (int i = 0; i < SAVE_FORMAT_COUNT; ++i)
        if (codes[i]) {
            EXPECT_EQ(GetSaveFormatCode(i, 0), codes[i]) << i;
        }
    const int jpeg[] = {21, 23, 10};
    const int tiff[] = {3, 27, 28, 29, 22, 24, 11, 17};
    const int os2[] = {14, 74};
    for (int s = 0; s < 3; ++s) EXPECT_EQ(GetSaveFormatCode(SAVEFMT_JPEG, s), jpeg[s]);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(GetSaveFormatCode(SAVEFMT_TIFF, s), tiff[s]);
    for (int s = 0; s < 2; ++s) EXPECT_EQ(GetSaveFormatCode(SAVEFMT_OS2, s), os2[s]);
    EXPECT_STREQ(g_aSaveFormats[SAVEFMT_OS2].aSubTypes[1].pszName, "OS/2 Type 1");
    EXPECT_STREQ(g_aSaveFormats[SAVEFMT_TIFF].aSubTypes[7].pszName, "LZW encoded");
    EXPECT_EQ(GetSaveFormatCode(SAVEFMT_JPEG, 3), 0);
    // 19 is the first index past the table and -1 lies before it. Both must give 0 instead of
    // reading outside the rows.
    EXPECT_EQ(GetSaveFormatCode(19, 0), 0);
    EXPECT_EQ(GetSaveFormatCode(-1, 0), 0);
}

TEST(SaveFormats, TiffDepthsAndQualityFollowTheSubType)
{
    const int all = SaveBitsMask({1, 4, 8, 16, 24});
    EXPECT_EQ(GetSaveBitsAllowed(SAVEFMT_TIFF, -1), all);
    EXPECT_EQ(GetSaveDefaultBits(SAVEFMT_TIFF, -1), 24);
    for (int s : {1, 2, 3}) {
        EXPECT_EQ(GetSaveBitsAllowed(SAVEFMT_TIFF, s), SaveBitsMask({1}));
        EXPECT_EQ(GetSaveDefaultBits(SAVEFMT_TIFF, s), 1);
        EXPECT_EQ(GetSaveQualityKind(SAVEFMT_TIFF, s), SAVE_QUALITY_NONE);
    }
    // These are codes 22, 24 and 11 in the list of TIFF codes above. They take 24 bits only and,
    // unlike sub-types 1 to 3, offer a quality setting.
    for (int s : {4, 5, 6}) {
        EXPECT_EQ(GetSaveBitsAllowed(SAVEFMT_TIFF, s), SaveBitsMask({24}));
        EXPECT_EQ(GetSaveQualityKind(SAVEFMT_TIFF, s), SAVE_QUALITY_SLIDER);
    }
    EXPECT_EQ(GetSaveBitsAllowed(SAVEFMT_TIFF, 7), all);
    EXPECT_EQ(GetSaveQualityKind(SAVEFMT_JPEG, 0), SAVE_QUALITY_SLIDER);
    EXPECT_EQ(GetSaveQualityKind(SAVEFMT_CMP, -1), SAVE_QUALITY_CMP);
    EXPECT_EQ(GetSaveQualityKind(SAVEFMT_PNG, -1), SAVE_QUALITY_NONE);
    // CALS, MacPaint, MS Paint and GEM are 1 bit only.
    for (int f : {SAVEFMT_CALS, SAVEFMT_MAC, SAVEFMT_MSP, SAVEFMT_GEM}) {
        EXPECT_EQ(g_aSaveFormats[f].nBitsAllowed, SaveBitsMask({1}));
        EXPECT_EQ(g_aSaveFormats[f].nDefaultBits, 1);
    }
}

TEST(SaveFormats, FormatNames)
{
    EXPECT_EQ(GetImageFormatName(57), "Kodak PhotoCD");
    EXPECT_EQ(GetImageFormatName(10), "JPEG File Interchange Format");
    EXPECT_EQ(GetImageFormatName(77),
              "IOCA, compressed using CCITT  group 3, 1 dimension, without the MO:DCA wrapper");
    EXPECT_EQ(GetImageFormatName(80), "Kodak FlashPix");
    // 21 is the code of the first JPEG sub-type, yet it has no name; a code without a name gives
    // an empty string, as 0 does.
    EXPECT_EQ(GetImageFormatName(21), "");
    EXPECT_EQ(GetImageFormatName(0), "");
    // Every code file information reports has a name.
    for (int code : {1, 2, 3, 4, 6, 10, 11, 14, 15, 16, 50, 51, 52, 53, 54, 55, 56, 57, 63, 74, 75, 76})
        EXPECT_FALSE(GetImageFormatName(code).isEmpty()) << code;
}

} // namespace
