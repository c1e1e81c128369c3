#pragma once
// The settings the program must keep, as its users know them: value names,
// the globals they feed and their defaults. Written out here on purpose,
// independently of the program's own tables, so a misspelt name or a wrong
// default shows.

#include "app/settings/settings_globals.h"

namespace settingstest {

struct IntSetting {
    const char* entry;
    int* global;
    int def;
};

// Section User_Profile, numbers.
inline const IntSetting kProfileInts[] = {
    {"DefaultBookmark", &g_nDefaultBookmark, 10001},
    {"CheckSame", &g_bCheckSame, 0},
    {"FilterIndex", &g_nImportFilterIndex, 1},
    {"RadioConvertFile", &g_nConvertNameMode, 0},
    {"CheckLM", &g_bConvertPrefix, 0},
    {"CheckSeq", &g_bConvertSequence, 1},
    {"RadioConvertExt1", &g_nConvertExt1, 0},
    {"RadioConvertExt2", &g_nConvertExt2, 0},
    {"RadioConvertFolder", &g_nConvertFolderMode, 0},
    {"CheckFolderCreate", &g_bConvertCreateFolder, 1},
    {"ConvertFormat", &g_nConvertFormat, 0},
    {"ConvertBits", &g_nConvertBits, 4},
    {"ConvertSubType", &g_nConvertSubType, -1},
    {"ConvertQFactor", &g_nConvertQFactor, 64},
    {"ConvertLeadCmp", &g_nConvertLeadCmp, 4},
    {"MoveOperation", &g_nMoveOperation, 0},
    {"MoveDBLink", &g_bMoveDBLink, 0},
    {"MoveName", &g_nMoveNameMode, 0},
    {"MoveExt", &g_nMoveExt, 0},
    {"CheckLMMoveGeneral", &g_bMovePrefix, 0},
    {"CheckSeqMove", &g_bMoveSequence, 0},
    {"CheckFolderCreateMove", &g_bMoveCreateFolder, 1},
    {"OverConfirm", &g_nOverConfirm, 0},
    {"OverExt", &g_nOverExt, 0},
    {"CheckLM2", &g_bOverPrefix, 0},
    {"OverConfirmMove", &g_nOverConfirmMove, 0},
    {"OverExtMove", &g_nOverExtMove, 0},
    {"CheckLMMove", &g_bOverPrefixMove, 0},
};

struct TextSetting {
    const char* entry;
    QString* global;
    const char* def;
    bool currentDirWhenEmpty;
};

// Section User_Profile, text (Write_Path is loaded on its own).
inline const TextSetting kProfileTexts[] = {
    {"DefaultPhysicalName", &g_strDefaultPhysicalName, "NewDatabase", false},
    {"DefaultLogicalName", &g_strDefaultLogicalName, "New", false},
    {"CurrentOpenDirectory", &g_strImportFolder, "", true},
    {"ConvertFileName", &g_strConvertFileName, "Image", false},
    {"ConvertFolderName", &g_strConvertFolder, "", true},
    {"MoveFileName", &g_strMoveFileName, "", false},
    {"MoveFolderName", &g_strMoveFolder, "", true},
    {"Write_Path", &g_strWritePath, "", true},
};

// Section Work_Space, the pane values.
inline const IntSetting kPanes[] = {
    {"Pane1", &g_nGroupPaneWidth, 120},     {"B_Pane1", &g_bGroupPaneShown, 1},
    {"Pane2", &g_nCommentPaneHeight, 100},  {"B_Pane2", &g_bCommentPaneShown, 1},
    {"Pane3", &g_nDetailDataPaneSize, 150}, {"B_Pane3", &g_bDetailDataPaneShown, 1},
    {"Pane4", &g_nDetailCommentPaneSize, 100}, {"B_Pane4", &g_bDetailCommentPaneShown, 1},
};

struct FilterSetting {
    const char* name; // UTF-8
    const char* pattern;
};

// The filters of a fresh installation, in order.
inline const FilterSetting kDefaultFilters[] = {
    {"静止画", "*.BMP;*.PCD;*.JPG;*.TIF;*.GIF;*.PIC;*.PCT;*.CMP;*.PCX;*.TGA;*.PNG;*.PSD;*.WMF;*.EPS;"
              "*.WPG;*.RAS;*.CAL;*.MAC;*.MSP;*.IMG;*.FXP;*.EXF"},
    {"音声", "*.WAV;*.MID;*.CDA"},
    {"動画", "*.AVI;*.MPG;*.MOV"},
    {"実行ﾌｧｲﾙ", "*.EXE;*.LNK"},
    {"すべてのﾌｧｲﾙ形式", "*.*"},
};

} // namespace settingstest
