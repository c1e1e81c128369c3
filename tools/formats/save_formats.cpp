/*
 * Holds the table of picture formats that can be saved and answers questions about it by format
 * index and sub-type index. Format and SubType turn the indexes into row pointers, or null when
 * out of range, and the public functions build on these: a sub-type's own values win over those of
 * its format. A separate list gives a readable name for a format code, which is a different number
 * from the table index. All the data is constant.
 */
#include "tools/formats/save_formats.h"

#include "res/strings.h"

#include <iterator>

namespace {

// Holds 16 and 24 bits as well; the TIFF row and its uncompressed and LZW sub-types share it.
constexpr int kPalette124 = SaveBitsMask({1, 4, 8, 16, 24});

} // namespace

// A row's position is its format index, so inserting or moving one shifts the file types that must
// match it. The number before the sub-types must equal how many follow, as it bounds the loops and
// lookups. The default depth has to be among the allowed ones, or the dialog would check a
// disabled radio. Where sub-types exist, the row's own code and depths repeat those of the first
// one, such as 21 for JPEG.
const SaveFormatInfo g_aSaveFormats[SAVE_FORMAT_COUNT] = {
    {IDS_SAVEFMT_BMP, ".bmp", SaveBitsMask({1, 4, 8, 16, 24, 32}), 24, SAVE_QUALITY_NONE, 6, 0, {}},
    {IDS_SAVEFMT_JPEG, ".jpg", SaveBitsMask({8, 24}), 24, SAVE_QUALITY_SLIDER, 21, 3,
     {{"JPEG 4:1:1", 21, SaveBitsMask({8, 24}), 24, SAVE_QUALITY_SLIDER},
      {"JPEG 4:2:2", 23, SaveBitsMask({8, 24}), 24, SAVE_QUALITY_SLIDER},
      {"JPEG 4:4:4", 10, SaveBitsMask({8, 24}), 24, SAVE_QUALITY_SLIDER}}},
    {IDS_SAVEFMT_GIF, ".gif", SaveBitsMask({1, 4, 8}), 8, SAVE_QUALITY_NONE, 2, 0, {}},
    {IDS_SAVEFMT_PNG, ".png", SaveBitsMask({1, 4, 8, 24}), 24, SAVE_QUALITY_NONE, 75, 0, {}},
    {IDS_SAVEFMT_TIFF, ".tif", kPalette124, 24, SAVE_QUALITY_NONE, 3, 8,
     {{"Uncompressed", 3, kPalette124, 24, SAVE_QUALITY_NONE},
      {"CCITT G3 1D", 27, SaveBitsMask({1}), 1, SAVE_QUALITY_NONE},
      {"CCITT G3 2D", 28, SaveBitsMask({1}), 1, SAVE_QUALITY_NONE},
      {"CCITT G4", 29, SaveBitsMask({1}), 1, SAVE_QUALITY_NONE},
      {"JPEG 4:1:1", 22, SaveBitsMask({24}), 24, SAVE_QUALITY_SLIDER},
      {"JPEG 4:2:2", 24, SaveBitsMask({24}), 24, SAVE_QUALITY_SLIDER},
      {"JPEG 4:4:4", 11, SaveBitsMask({24}), 24, SAVE_QUALITY_SLIDER},
      {"LZW encoded", 17, kPalette124, 24, SAVE_QUALITY_NONE}}},
    {IDS_SAVEFMT_CMP, ".cmp", SaveBitsMask({8, 24}), 24, SAVE_QUALITY_CMP, 20, 0, {}},
    {IDS_SAVEFMT_OS2, ".bmp", SaveBitsMask({1, 4, 8, 24}), 24, SAVE_QUALITY_NONE, 14, 2,
     {{"OS/2 Type 1", 14, SaveBitsMask({1, 4, 8, 24}), 24, SAVE_QUALITY_NONE},
      {"OS/2 Type 1", 74, SaveBitsMask({1, 4, 8, 24}), 24, SAVE_QUALITY_NONE}}},
    {IDS_SAVEFMT_WMF, ".wmf", SaveBitsMask({8, 24}), 24, SAVE_QUALITY_NONE, 15, 0, {}},
    {IDS_SAVEFMT_PSD, ".psd", SaveBitsMask({1, 8, 24}), 24, SAVE_QUALITY_NONE, 76, 0, {}},
    {IDS_SAVEFMT_EPS, ".eps", SaveBitsMask({8}), 8, SAVE_QUALITY_NONE, 16, 0, {}},
    {IDS_SAVEFMT_PCX, ".pcx", SaveBitsMask({1, 4, 8, 24}), 24, SAVE_QUALITY_NONE, 1, 0, {}},
    {IDS_SAVEFMT_TGA, ".tga", SaveBitsMask({8, 16, 24, 32}), 24, SAVE_QUALITY_NONE, 4, 0, {}},
    {IDS_SAVEFMT_WPG, ".wpg", SaveBitsMask({1, 4, 8}), 8, SAVE_QUALITY_NONE, 54, 0, {}},
    {IDS_SAVEFMT_RAS, ".ras", SaveBitsMask({1, 4, 8, 24, 32}), 24, SAVE_QUALITY_NONE, 55, 0, {}},
    {IDS_SAVEFMT_CALS, ".cal", SaveBitsMask({1}), 1, SAVE_QUALITY_NONE, 50, 0, {}},
    {IDS_SAVEFMT_MAC, ".mac", SaveBitsMask({1}), 1, SAVE_QUALITY_NONE, 51, 0, {}},
    {IDS_SAVEFMT_PICT, ".pct", SaveBitsMask({1, 4, 8, 24}), 24, SAVE_QUALITY_NONE, 56, 0, {}},
    {IDS_SAVEFMT_MSP, ".msp", SaveBitsMask({1}), 1, SAVE_QUALITY_NONE, 53, 0, {}},
    {IDS_SAVEFMT_GEM, ".img", SaveBitsMask({1}), 1, SAVE_QUALITY_NONE, 52, 0, {}},
};

namespace {

const SaveFormatInfo* Format(int nFormat)
{
    return nFormat >= 0 && nFormat < SAVE_FORMAT_COUNT ? &g_aSaveFormats[nFormat] : nullptr;
}

// Accepts a null format. A format without sub-types gives null for every index, which sends the
// callers back to the format's own values.
const SaveSubTypeInfo* SubType(const SaveFormatInfo* f, int nSubType)
{
    return f && nSubType >= 0 && nSubType < f->nSubTypes ? &f->aSubTypes[nSubType] : nullptr;
}

} // namespace

// Stricter than the queries below: a bad sub-type index gives 0 instead of the format's code. JPEG
// (index 1) with sub-type 2 gives 10, with sub-type 3 it gives 0, while BMP gives 6 whatever the
// sub-type.
int GetSaveFormatCode(int nFormat, int nSubType)
{
    const SaveFormatInfo* f = Format(nFormat);
    if (!f) return 0;
    if (f->nSubTypes == 0) return f->nFormatCode;
    const SaveSubTypeInfo* s = SubType(f, nSubType);
    return s ? s->nFormatCode : 0;
}

// An unknown sub-type falls back to the format's mask; an unknown format gives 0, which allows no
// depth. For TIFF, sub-type 1 allows 1 bit only.
int GetSaveBitsAllowed(int nFormat, int nSubType)
{
    const SaveFormatInfo* f = Format(nFormat);
    if (!f) return 0;
    const SaveSubTypeInfo* s = SubType(f, nSubType);
    return s ? s->nBitsAllowed : f->nBitsAllowed;
}

// Returns the depth in bits, not a radio index; the dialog converts it with BitsIndexOf.
int GetSaveDefaultBits(int nFormat, int nSubType)
{
    const SaveFormatInfo* f = Format(nFormat);
    if (!f) return 0;
    const SaveSubTypeInfo* s = SubType(f, nSubType);
    return s ? s->nDefaultBits : f->nDefaultBits;
}

// The sub-type has to be asked first: the TIFF row itself says no quality, yet its three JPEG
// sub-types use the slider.
SaveQualityKind GetSaveQualityKind(int nFormat, int nSubType)
{
    const SaveFormatInfo* f = Format(nFormat);
    if (!f) return SAVE_QUALITY_NONE;
    const SaveSubTypeInfo* s = SubType(f, nSubType);
    return s ? s->nQuality : f->nQuality;
}

namespace {

struct FormatName {
    int nCode;
    const char* pszText;
};

// The codes have gaps, so the list is searched by value and never indexed. It also names codes
// that no row of the save table uses, such as 57 and 80.
constexpr FormatName kFormatNames[] = {
    {1, "ZSoft PCX"},
    {2, "CompuServe GIF"},
    {3, "Tagged Image File Format"},
    {4, "TARGA"},
    {5, "LEAD proprietary compression format"},
    {6, "Windows BMP"},
    {10, "JPEG File Interchange Format"},
    {11, "Tagged Image File with JPEG compression"},
    {14, "OS/2 BMP version 1.x"},
    {15, "Windows Meta File"},
    {16, "Encapsulated PostScript"},
    {26, "LEAD 1-bit compressed"},
    {31, "Old LEAD 1-bit compressed"},
    {50, "CALS Raster"},
    {51, "MacPaint"},
    {52, "GEM Image"},
    {53, "Microsoft Paint"},
    {54, "WordPerfect"},
    {55, "Sun Raster"},
    {56, "Macintosh Pict"},
    {57, "Kodak PhotoCD"},
    {63, "Encapsulated PostScript with an embedded TIFF file"},
    {66, "Raw FAX, compressed using CCITT group 3, 1 dimension"},
    {67, "Raw FAX, compressed using CCITT group 3, 2 dimensions"},
    {68, "Raw FAX, compressed using CCITT group 4"},
    {69, "WinFax, compressed using CCITT group 3, 1 dimension"},
    {70, "WinFax, compressed using CCITT group 4"},
    {71, "IOCA, compressed using CCITT group 3, 1 dimension"},
    {72, "IOCA, compressed using CCITT group 3, 2 dimensions"},
    {73, "IOCA, compressed using CCITT group 4"},
    {74, "OS/2 BMP version 2.x"},
    {75, "Portable Network Graphics"},
    {76, "Adobe Photoshop 3.0"},
    {77, "IOCA, compressed using CCITT  group 3, 1 dimension, without the MO:DCA wrapper"},
    {78, "IOCA, compressed using CCITT group 3, 2 dimensions, without the MO:DCA wrapper"},
    {79, "IOCA, compressed using CCITT group 4, without the MO:DCA wrapper"},
    {80, "Kodak FlashPix"},
};

} // namespace

// The first match wins, so a code should appear once. Code 75 gives "Portable Network Graphics";
// an unlisted one such as 12 gives a null string.
QString GetImageFormatName(int nCode)
{
    for (const FormatName& n : kFormatNames)
        if (n.nCode == nCode) return QString::fromUtf8(n.pszText);
    return QString();
}
