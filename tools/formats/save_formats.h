#pragma once
// The picture formats a save can write, in the order of the save dialog's
// file-type list and of the conversion page's format combo, with what each
// offers: bits per pixel, sub-types (each a library format code) and the
// kind of quality setting. Also the description of a library format code.

#include "platform/core/wintypes.h"

#include <initializer_list>

#include <QString>

// Bits per pixel by radio index 0..5.
constexpr int kSaveBits[6] = {1, 4, 8, 16, 24, 32};

// A set of bits-per-pixel values as a mask over the radio indexes.
constexpr int SaveBitsMask(std::initializer_list<int> bits)
{
    int mask = 0;
    for (int b : bits)
        for (int i = 0; i < 6; ++i)
            if (kSaveBits[i] == b) mask |= 1 << i;
    return mask;
}

// What the quality controls mean for a format or sub-type.
enum SaveQualityKind {
    SAVE_QUALITY_NONE,   // 0 is passed
    SAVE_QUALITY_SLIDER, // the slider's quality factor 2..255
    SAVE_QUALITY_CMP,    // the LEAD CMP preset (or the slider for its custom entry)
};

struct SaveSubTypeInfo {
    const char* pszName;   // text of the sub-type combo
    int nFormatCode;       // the library's format code
    int nBitsAllowed;      // SaveBitsMask of the bits offered with this sub-type
    int nDefaultBits;
    SaveQualityKind nQuality;
};

constexpr int kMaxSaveSubTypes = 8;

struct SaveFormatInfo {
    UINT nNameId;              // string resource of the name, e.g. "JPEG(*.jpg)"
    const char* pszExtension;  // ".jpg"
    int nBitsAllowed;          // SaveBitsMask of the bits offered for the format itself
    int nDefaultBits;
    SaveQualityKind nQuality;  // for the format itself
    int nFormatCode;           // the library's format code when there are no sub-types
    int nSubTypes;             // 0 to kMaxSaveSubTypes
    SaveSubTypeInfo aSubTypes[kMaxSaveSubTypes];
};

constexpr int SAVE_FORMAT_COUNT = 19;
extern const SaveFormatInfo g_aSaveFormats[SAVE_FORMAT_COUNT];

// Indexes into g_aSaveFormats.
enum {
    SAVEFMT_BMP, SAVEFMT_JPEG, SAVEFMT_GIF, SAVEFMT_PNG, SAVEFMT_TIFF, SAVEFMT_CMP, SAVEFMT_OS2,
    SAVEFMT_WMF, SAVEFMT_PSD, SAVEFMT_EPS, SAVEFMT_PCX, SAVEFMT_TGA, SAVEFMT_WPG, SAVEFMT_RAS,
    SAVEFMT_CALS, SAVEFMT_MAC, SAVEFMT_PICT, SAVEFMT_MSP, SAVEFMT_GEM,
};

// The library format code of a format and sub-type (the sub-type is ignored
// for formats without any); 0 for an index out of range.
int GetSaveFormatCode(int nFormat, int nSubType);
// The bits offered, their default and the quality kind for a format and
// sub-type; a sub-type of a format without sub-types means the format.
int GetSaveBitsAllowed(int nFormat, int nSubType);
int GetSaveDefaultBits(int nFormat, int nSubType);
SaveQualityKind GetSaveQualityKind(int nFormat, int nSubType);

// The description of a library format code, "" for a code without one.
QString GetImageFormatName(int nCode);
