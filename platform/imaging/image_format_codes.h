#pragma once
// The picture library's format codes: the numbers the program stores, passes
// to a save and shows through the format-name table. Reading reports one of
// the "read as" codes; saving accepts the "save" codes.
//
// What each code means here:
//
//   code  format                                   read as   save
//   ----  ---------------------------------------  --------  ---------------------------
//     1   ZSoft PCX                                yes       GraphicsMagick
//     2   CompuServe GIF                           yes       GraphicsMagick
//     3   TIFF (any compression but JPEG)          yes       uncompressed, GraphicsMagick
//     4   TARGA                                    yes       GraphicsMagick (16 bit: ours)
//     5   LEAD compression                         no        always IMG_ERR_LEAD_FORMAT
//     6   Windows BMP                              yes       GraphicsMagick (16 bit: ours)
//    10   JPEG (JFIF)                              yes       sampling 1x1 ("4:4:4")
//    11   TIFF with JPEG compression               yes       sampling 1x1, ours (libtiff)
//    14   OS/2 BMP 1.x                             yes       GraphicsMagick
//    15   Windows metafile                         yes (1)   ours (one bitmap)
//    16   EPS with a metafile preview              yes       EPS with a TIFF preview (reads as 63)
//    17   TIFF, LZW                                as 3      GraphicsMagick
//    20   LEAD CMP                                 no        always IMG_ERR_LEAD_FORMAT
//    21   JPEG, sampling 2x2 ("4:1:1")             as 10     GraphicsMagick
//    22   TIFF JPEG, sampling 2x2                  as 11     ours (libtiff)
//    23   JPEG, sampling 2x1 ("4:2:2")             as 10     GraphicsMagick
//    24   TIFF JPEG, sampling 2x1                  as 11     ours (libtiff)
//    26   LEAD 1-bit                               no        always IMG_ERR_LEAD_FORMAT
//    27   TIFF, CCITT group 3, 1-D                 as 3      GraphicsMagick
//    28   TIFF, CCITT group 3, 2-D                 as 3      GraphicsMagick
//    29   TIFF, CCITT group 4                      as 3      GraphicsMagick
//    31   old LEAD 1-bit                           no        always IMG_ERR_LEAD_FORMAT
//    50   CALS raster                              yes       GraphicsMagick
//    51   MacPaint                                 yes       ours
//    52   GEM image                                yes       ours
//    53   Microsoft Paint                          yes       ours
//    54   WordPerfect graphics                     yes       ours
//    55   Sun raster                               yes       GraphicsMagick
//    56   Macintosh PICT                           yes       GraphicsMagick
//    57   Kodak PhotoCD                            yes       no
//    63   EPS with a TIFF preview                  yes       no (save 16)
//    74   OS/2 BMP 2.x                             yes (2)   ours
//    75   PNG                                      yes       GraphicsMagick
//    76   Adobe Photoshop                          yes       ours
//  66-73, 77-79 (raw, WinFax and IOCA fax files), 80 (FlashPix): named only;
//  such files are not read (they carry no signature to recognise them by).
//
//  Readers: GraphicsMagick for all read formats but Photoshop, Microsoft
//  Paint and GEM (ours), with two exceptions: (1) a metafile that draws one
//  bitmap at its own size gives that bitmap through our reader (the
//  library's metafile renderer smooths it); (2) uncompressed OS/2 2.x
//  bitmaps are read by us (the library takes their colour tables for the
//  three-byte tables of version 1).

namespace imaging {

enum ImageFormatCode : int {
    IMG_FMT_PCX = 1,
    IMG_FMT_GIF = 2,
    IMG_FMT_TIF = 3,
    IMG_FMT_TGA = 4,
    IMG_FMT_LEAD = 5,
    IMG_FMT_BMP = 6,
    IMG_FMT_JFIF = 10,
    IMG_FMT_TIF_JPEG = 11,
    IMG_FMT_OS2_1 = 14,
    IMG_FMT_WMF = 15,
    IMG_FMT_EPS = 16,
    IMG_FMT_TIF_LZW = 17,
    IMG_FMT_LEAD_CMP = 20,
    IMG_FMT_JFIF_411 = 21,
    IMG_FMT_TIF_JPEG_411 = 22,
    IMG_FMT_JFIF_422 = 23,
    IMG_FMT_TIF_JPEG_422 = 24,
    IMG_FMT_LEAD_1BIT = 26,
    IMG_FMT_TIF_CCITT_G3_1D = 27,
    IMG_FMT_TIF_CCITT_G3_2D = 28,
    IMG_FMT_TIF_CCITT_G4 = 29,
    IMG_FMT_LEAD_1BIT_OLD = 31,
    IMG_FMT_CALS = 50,
    IMG_FMT_MAC = 51,
    IMG_FMT_GEM = 52,
    IMG_FMT_MSP = 53,
    IMG_FMT_WPG = 54,
    IMG_FMT_RAS = 55,
    IMG_FMT_PICT = 56,
    IMG_FMT_PCD = 57,
    IMG_FMT_EPS_TIFF = 63,
    IMG_FMT_FAX_G3_1D = 66,
    IMG_FMT_FAX_G3_2D = 67,
    IMG_FMT_FAX_G4 = 68,
    IMG_FMT_WINFAX_G3_1D = 69,
    IMG_FMT_WINFAX_G4 = 70,
    IMG_FMT_IOCA_G3_1D = 71,
    IMG_FMT_IOCA_G3_2D = 72,
    IMG_FMT_IOCA_G4 = 73,
    IMG_FMT_OS2_2 = 74,
    IMG_FMT_PNG = 75,
    IMG_FMT_PSD = 76,
    IMG_FMT_RAW_IOCA_G3_1D = 77,
    IMG_FMT_RAW_IOCA_G3_2D = 78,
    IMG_FMT_RAW_IOCA_G4 = 79,
    IMG_FMT_FPX = 80,
};

// The proprietary LEAD formats: no public description exists, so they are
// neither read nor written.
constexpr bool IsLeadProprietaryFormat(int code)
{
    return code == IMG_FMT_LEAD || code == IMG_FMT_LEAD_CMP || code == IMG_FMT_LEAD_1BIT
        || code == IMG_FMT_LEAD_1BIT_OLD;
}

} // namespace imaging
