/*
 * Moves settings between the settings file and the globals. Each loader opens its own
 * CProfileFile, reads one group of values and puts defaults in place of missing ones; SaveSettings
 * writes the groups back through a single CProfileFile and flushes it. The list loaders append
 * without clearing, so they expect empty lists, and loading has to come before SaveSettings, which
 * stores whatever the globals hold, counts included. The recent file list is no global: the caller
 * receives it from LoadStdProfileSettings and hands it back on saving.
 */
#include "app/settings/settings_loaders.h"

#include "app/settings/profile_io.h"
#include "app/settings/settings_globals.h"
#include "res/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString kSectionDatabases = QStringLiteral("Recent_Database");
const QString kSectionWorkSpace = QStringLiteral("Work_Space");
const QString kSectionProfile = QStringLiteral("User_Profile");
const QString kSectionRecentFiles = QStringLiteral("Recent File List");
const QString kSectionFramework = QStringLiteral("Settings");

const QString kDefaultDatabaseFile = QStringLiteral("Lumarion.mdb");
const QString kDefaultDatabaseName = QStringLiteral("Lumarion");
// Stands in for a missing "App" or "Name" value in LoadExternalApps, which skips an entry when
// either half equals this text.
const QString kNoApp = QStringLiteral("E_APP");

// The name is kept as a string id and resolved by LoadResString only when the filters are added,
// which lets the table be constexpr.
struct DefaultFilter {
    UINT nNameID;
    const char* pszPattern;
};
// The row order becomes the display order, because AddFileFilter appends new names at the end.
constexpr DefaultFilter kDefaultFilters[] = {
    {IDS_FILTER_PICTURE, "*.BMP;*.PCD;*.JPG;*.TIF;*.GIF;*.PIC;*.PCT;*.CMP;*.PCX;*.TGA;*.PNG;*.PSD;"
                         "*.WMF;*.EPS;*.WPG;*.RAS;*.CAL;*.MAC;*.MSP;*.IMG;*.FXP;*.EXF"},
    {IDS_FILTER_SOUND, "*.WAV;*.MID;*.CDA"},
    {IDS_FILTER_VIDEO, "*.AVI;*.MPG;*.MOV"},
    {IDS_FILTER_PROGRAM, "*.EXE;*.LNK"},
    {IDS_FILTER_ALL, "*.*"},
};

// The numeric user options, each with its value name and default.
struct IntOption {
    const char* pszEntry;
    int* pValue;
    int nDefault;
};
// LoadProfileSettings and SaveSettings both walk this table, so one row is enough to have an
// option loaded and saved. The defaults repeat the initial values in settings_globals.cpp; change
// both together. The value names are keys in existing files, so renaming one makes its stored
// value read as missing.
const IntOption kIntOptions[] = {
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

// The text user options. Folder options left empty fall back to the
// current directory after loading.
struct TextOption {
    const char* pszEntry;
    QString* pValue;
    const char* pszDefault;
    bool bFolder;
};
const TextOption kTextOptions[] = {
    {"DefaultPhysicalName", &g_strDefaultPhysicalName, "NewDatabase", false},
    {"DefaultLogicalName", &g_strDefaultLogicalName, "New", false},
    {"CurrentOpenDirectory", &g_strImportFolder, "", true},
    {"ConvertFileName", &g_strConvertFileName, "Image", false},
    {"ConvertFolderName", &g_strConvertFolder, "", true},
    {"MoveFileName", &g_strMoveFileName, "", false},
    {"MoveFolderName", &g_strMoveFolder, "", true},
};

// A pane value; a stored -1 means "not stored", and so does any negative
// size. (A size too large for its window is held to it by the window.)
struct PaneOption {
    const char* pszEntry;
    int* pValue;
    int nDefault;
    bool bSize;
};
const PaneOption kPaneOptions[] = {
    {"Pane1", &g_nGroupPaneWidth, kDefaultGroupPaneWidth, true},
    {"B_Pane1", &g_bGroupPaneShown, 1, false},
    {"Pane2", &g_nCommentPaneHeight, kDefaultCommentPaneHeight, true},
    {"B_Pane2", &g_bCommentPaneShown, 1, false},
    {"Pane3", &g_nDetailDataPaneSize, kDefaultDetailDataPaneSize, true},
    {"B_Pane3", &g_bDetailDataPaneShown, 1, false},
    {"Pane4", &g_nDetailCommentPaneSize, kDefaultDetailCommentPaneSize, true},
    {"B_Pane4", &g_bDetailCommentPaneShown, 1, false},
};

// The value names of one window's placement and its smallest stored size.
struct PlacementNames {
    const char* pszTopLeft;
    const char* pszSize;
    const char* pszZoomed;
    // The minimum is applied by SavePlacement only; LoadPlacement gives back the stored size as it
    // is.
    int nMinWidth;
    int nMinHeight;
};
constexpr PlacementNames kMainPlacement = {"TopLeft", "Size", "IsZoomed", 640, 480};
constexpr PlacementNames kDetailPlacement = {"DetailTopLeft", "DetailSize", "IsDetailZoomed", 400,
                                             300};

// pszFormat must hold exactly one %d: Numbered("DBFile%d", 3) gives "DBFile3". The number is
// written without padding, which GetListPositions needs to recognise the name, as it rejects
// leading zeros.
QString Numbered(const char* pszFormat, int i)
{
    return QString::asprintf(pszFormat, i);
}

QString CurrentDirectory()
{
    return QDir::currentPath();
}

// The default catalogue lives in the user's data folder.
QString DefaultDatabasePath()
{
    // AppDataLocation contains the organisation and application names set on QCoreApplication, so
    // changing those names later would lead to another path.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           kDefaultDatabaseFile;
}

// The program of an open command, without its quotes and arguments: a
// quoted first word is taken whole, else the command up to its first blank.
QString ProgramOfCommand(QString strCommand)
{
    // The command "/opt/My Viewer/view" %f, with its quotes, gives /opt/My Viewer/view. The blank
    // inside the quotes survives because this branch returns before the search for a blank.
    if (strCommand.startsWith(QLatin1Char('"'))) {
        strCommand.remove(0, 1);
        const qsizetype nQuote = strCommand.indexOf(QLatin1Char('"'));
        // Without a closing quote the whole rest of the command is kept.
        if (nQuote >= 0)
            strCommand.truncate(nQuote);
        return strCommand;
    }
    // The command view %f gives view. A command that starts with a blank gives an empty text,
    // which LoadExternalApps takes as no program.
    const qsizetype nBlank = strCommand.indexOf(QLatin1Char(' '));
    if (nBlank >= 0)
        strCommand.truncate(nBlank);
    // Only a stray closing quote can be meant here, since a command with an opening quote has
    // already returned.
    if (strCommand.endsWith(QLatin1Char('"')))
        strCommand.chop(1);
    return strCommand;
}

void LoadPlacement(const CProfileFile& profile, const PlacementNames& names, QPoint& ptTopLeft,
                   QSize& size, int& bZoomed)
{
    // A missing pair comes back as (-1, -1), so an unstored size becomes QSize(-1, -1), the "none"
    // that SavePlacement tests for. Position and size are separate values, so one can be missing
    // while the other is present.
    ptTopLeft = profile.GetProfilePair(kSectionWorkSpace, QString::fromLatin1(names.pszTopLeft));
    const QPoint ptSize = profile.GetProfilePair(kSectionWorkSpace, QString::fromLatin1(names.pszSize));
    size = QSize(ptSize.x(), ptSize.y());
    bZoomed = profile.GetProfileInt(kSectionWorkSpace, QString::fromLatin1(names.pszZoomed), 0);
}

// A placement is stored only when it is wholly known (a window closed while
// minimised leaves the previous run's placement in place). A window partly
// off the screen's top-left and a size below the minimum are corrected, in
// the globals too.
void SavePlacement(CProfileFile& profile, const PlacementNames& names, QPoint& ptTopLeft,
                   QSize& size, int bZoomed)
{
    // Returning here also skips the zoomed flag, so the three stored values of a window are
    // replaced together or not at all.
    if (ptTopLeft.x() == -1 || ptTopLeft.y() == -1 || size.width() == -1 || size.height() == -1)
        return;
    // The correction must come before the packing. WriteProfilePair keeps only the low 16 bits, so
    // an x of -5 would be stored as 65531 and read back as that; here it becomes 0.
    ptTopLeft = QPoint(std::max(ptTopLeft.x(), 0), std::max(ptTopLeft.y(), 0));
    // Width and height are raised separately: a main window of 500 by 700 is stored as 640 by 700.
    size = QSize(std::max(size.width(), names.nMinWidth), std::max(size.height(), names.nMinHeight));
    profile.WriteProfilePair(kSectionWorkSpace, QString::fromLatin1(names.pszTopLeft), ptTopLeft.x(),
                             ptTopLeft.y());
    profile.WriteProfilePair(kSectionWorkSpace, QString::fromLatin1(names.pszSize), size.width(),
                             size.height());
    profile.WriteProfileInt(kSectionWorkSpace, QString::fromLatin1(names.pszZoomed), bZoomed);
}

void SaveStdProfileSettings(CProfileFile& profile, const QStringList& lstRecentFiles,
                            int nNumPreviewPages)
{
    // Emptied slots must not come back: the list is written afresh.
    profile.RemoveSection(kSectionRecentFiles);
    // The slot number follows the place in the list, gaps included: for "a", "" and "c" only File1
    // and File3 are written.
    for (int i = 1; i <= int(lstRecentFiles.size()); ++i) {
        const QString& strFile = lstRecentFiles.at(i - 1);
        if (!strFile.isEmpty())
            profile.WriteProfileString(kSectionRecentFiles, Numbered("File%d", i), strFile);
    }
    profile.WriteProfileInt(kSectionFramework, QStringLiteral("PreviewPages"), nNumPreviewPages);
}

} // namespace

namespace settings {

// Gives lstRecentFiles exactly nMaxMRU entries, with an empty text for a missing slot. Index i - 1
// therefore stays tied to slot i, and SaveStdProfileSettings can write the files back under the
// same numbers.
void LoadStdProfileSettings(QStringList& lstRecentFiles, int& nNumPreviewPages, UINT nMaxMRU)
{
    CProfileFile profile;
    lstRecentFiles.clear();
    for (int i = 1; i <= int(nMaxMRU); ++i)
        lstRecentFiles.append(profile.GetProfileString(kSectionRecentFiles, Numbered("File%d", i), QString()));
    nNumPreviewPages = profile.GetProfileInt(kSectionFramework, QStringLiteral("PreviewPages"), 0);
}

void LoadRecentDatabases()
{
    CProfileFile profile;
    // With no count stored, position 1 is still asked for, and when that is empty too it reads as
    // the default database. A stored count of 0 gives no positions, so an empty list stays empty
    // and g_strDatabasePath is left as it was.
    const int nCount = profile.GetProfileInt(kSectionDatabases, QStringLiteral("DBCount"), 1);
    const QString strDefaultPath = DefaultDatabasePath();
    // A missing pair adds the default database again. A catalogue is
    // registered once, at its first (most recent) place and name.
    QStringList lstUnnamed;
    for (const int i : profile.GetListPositions(kSectionDatabases, {"DBFile", "DBLog"}, nCount)) {
        const QString strPath =
            profile.GetProfileString(kSectionDatabases, Numbered("DBFile%d", i), strDefaultPath);
        // Skipping before the name is read keeps a repeated path from replacing the name
        // registered at its first place.
        if (g_lstDatabaseFiles.contains(strPath))
            continue;
        g_lstDatabaseFiles.append(strPath);
        const QString strName = profile.GetProfileString(kSectionDatabases, Numbered("DBLog%d", i), QString());
        // Naming waits for a second pass, because a later position may hold the very name that
        // would be derived here.
        if (strName.isEmpty())
            lstUnnamed.append(strPath);
        else
            g_mapDatabaseNames.insert(strPath, strName);
    }
    // A catalogue stored without its logical name is named after its file
    // (the default catalogue so gets its usual name), numbered when another
    // catalogue has that name: the database list tells catalogues apart by
    // their names.
    const QList<QString> lstNames = g_mapDatabaseNames.values();
    // Starts with the stored names, and the loop adds each name it gives out, so two unnamed
    // catalogues cannot get the same one either.
    QSet<QString> usedNames(lstNames.cbegin(), lstNames.cend());
    for (const QString& strPath : lstUnnamed) {
        QString strStem = QFileInfo(strPath).completeBaseName();
        // A file called ".mdb" has an empty base name.
        if (strStem.isEmpty())
            strStem = kDefaultDatabaseName;
        QString strName = strStem;
        // With "Photos" taken, /b/Photos.mdb becomes "Photos (2)" and a further unnamed
        // /c/Photos.mdb becomes "Photos (3)". The search ends because the set of used names is
        // finite.
        for (int n = 2; usedNames.contains(strName); ++n)
            strName = strStem + QStringLiteral(" (%1)").arg(n);
        usedNames.insert(strName);
        g_mapDatabaseNames.insert(strPath, strName);
    }
    if (!g_lstDatabaseFiles.isEmpty())
        g_strDatabasePath = g_lstDatabaseFiles.first();
}

void LoadMainPlacement()
{
    LoadPlacement(CProfileFile(), kMainPlacement, g_ptMainTopLeft, g_sizeMain, g_bMainZoomed);
}

void LoadDetailPlacement()
{
    LoadPlacement(CProfileFile(), kDetailPlacement, g_ptDetailTopLeft, g_sizeDetail, g_bDetailZoomed);
}

void LoadPaneSettings()
{
    CProfileFile profile;
    for (const PaneOption& option : kPaneOptions) {
        const int nValue = profile.GetProfileInt(kSectionWorkSpace, QString::fromLatin1(option.pszEntry), -1);
        // A missing value reads as -1 and takes the default for both kinds. A stored "Pane1" of
        // -20 also falls back to 120, while a stored "B_Pane1" of 0 is kept, so a hidden pane
        // stays hidden.
        const bool bStored = option.bSize ? nValue >= 0 : nValue != -1;
        *option.pValue = bStored ? nValue : option.nDefault;
    }
}

void LoadProfileSettings()
{
    CProfileFile profile;
    for (const IntOption& option : kIntOptions)
        *option.pValue = profile.GetProfileInt(kSectionProfile, QString::fromLatin1(option.pszEntry),
                                               option.nDefault);
    for (const TextOption& option : kTextOptions) {
        *option.pValue = profile.GetProfileString(kSectionProfile, QString::fromLatin1(option.pszEntry),
                                                  QString::fromLatin1(option.pszDefault));
        // The current directory is taken once, at loading. SaveSettings then writes it like a
        // chosen folder, so later runs start from that stored path and not from their own current
        // directory.
        if (option.bFolder && option.pValue->isEmpty())
            *option.pValue = CurrentDirectory();
    }
}

void LoadFilterSettings()
{
    CProfileFile profile;
    const int nCount = profile.GetProfileInt(kSectionProfile, QStringLiteral("FilterCount"), -1);
    // -1 means that no count was stored, which differs from a stored 0: the first brings in the
    // default filters, the second leaves the list empty, so filters the user removed do not
    // return.
    if (nCount == -1) {
        for (const DefaultFilter& filter : kDefaultFilters)
            AddFileFilter(LoadResString(filter.nNameID), QString::fromLatin1(filter.pszPattern));
        return;
    }
    // A name stored twice becomes one filter with the later pattern.
    for (const int i : profile.GetListPositions(kSectionProfile, {"FilterName", "Filter"}, nCount)) {
        // With a count of 5 and pairs at 1 and 4, the positions are 1, 2, 4 and 5. Positions 2 and
        // 5 both read as "Untitled" with "*.*", and AddFileFilter merges them into one filter. The
        // prefix "Filter" does not catch "FilterName4", because what follows it must be digits
        // only.
        const QString strName = profile.GetProfileString(kSectionProfile, Numbered("FilterName%d", i),
                                                         QStringLiteral("Untitled"));
        const QString strPattern =
            profile.GetProfileString(kSectionProfile, Numbered("Filter%d", i), QStringLiteral("*.*"));
        AddFileFilter(strName, strPattern);
    }
}

// fnFindAssociatedApp is called only when no "AppCount" is stored. It must then hold a callable,
// as calling an empty std::function throws.
void LoadExternalApps(const std::function<QString(const QString& strExt)>& fnFindAssociatedApp)
{
    CProfileFile profile;
    const int nCount = profile.GetProfileInt(kSectionProfile, QStringLiteral("AppCount"), -1);
    if (nCount == -1) {
        // A fresh installation offers the picture program of the desktop.
        const QString strPath = ProgramOfCommand(fnFindAssociatedApp(QStringLiteral(".BMP")));
        // The lists stay empty when no program is found. If they are still empty at the next
        // SaveSettings, it stores a count of 0, and the desktop is not asked again.
        if (strPath.isEmpty())
            return;
        g_lstAppPaths.append(strPath);
        g_lstAppNames.append(ApplicationTitle(strPath));
        return;
    }
    for (const int i : profile.GetListPositions(kSectionProfile, {"App", "Name"}, nCount)) {
        const QString strPath = profile.GetProfileString(kSectionProfile, Numbered("App%d", i), kNoApp);
        const QString strName = profile.GetProfileString(kSectionProfile, Numbered("Name%d", i), kNoApp);
        // Dropping the whole pair keeps the two lists parallel. Later programs move up, so the
        // next save numbers them without the gap.
        if (strPath == kNoApp || strName == kNoApp)
            continue;
        g_lstAppPaths.append(strPath);
        g_lstAppNames.append(strName);
    }
}

void LoadWritePath()
{
    CProfileFile profile;
    g_strWritePath = profile.GetProfileString(kSectionProfile, QStringLiteral("Write_Path"), QString());
    // An empty stored path is treated like a missing one, and SaveSettings later stores the
    // directory put in its place.
    if (g_strWritePath.isEmpty())
        g_strWritePath = CurrentDirectory();
}

bool SaveSettings(const QStringList& lstRecentFiles, int nNumPreviewPages)
{
    CProfileFile profile;

    // Values beyond the written counts stay in the file; they are never read.
    const int nDatabases = int(g_lstDatabaseFiles.size());
    profile.WriteProfileInt(kSectionDatabases, QStringLiteral("DBCount"), nDatabases);
    for (int i = 1; i <= nDatabases; ++i) {
        const QString& strPath = g_lstDatabaseFiles.at(i - 1);
        profile.WriteProfileString(kSectionDatabases, Numbered("DBFile%d", i), strPath);
        // constFind leaves the map as it is, whereas operator[] would add an empty name for an
        // unknown path.
        const auto it = g_mapDatabaseNames.constFind(strPath);
        if (it != g_mapDatabaseNames.constEnd())
            profile.WriteProfileString(kSectionDatabases, Numbered("DBLog%d", i), it.value());
    }

    // The corrections made in these two calls reach the globals as well, since position and size
    // are passed by reference.
    SavePlacement(profile, kMainPlacement, g_ptMainTopLeft, g_sizeMain, g_bMainZoomed);
    SavePlacement(profile, kDetailPlacement, g_ptDetailTopLeft, g_sizeDetail, g_bDetailZoomed);

    for (const PaneOption& option : kPaneOptions)
        profile.WriteProfileInt(kSectionWorkSpace, QString::fromLatin1(option.pszEntry), *option.pValue);

    for (const IntOption& option : kIntOptions)
        profile.WriteProfileInt(kSectionProfile, QString::fromLatin1(option.pszEntry), *option.pValue);
    for (const TextOption& option : kTextOptions)
        profile.WriteProfileString(kSectionProfile, QString::fromLatin1(option.pszEntry), *option.pValue);

    // Each name once, in display order, with its own pattern, so that the
    // count and the pairs always agree.
    QStringList lstFilterNames;
    // The names are gathered before anything is written because the count has to be that of the
    // kept ones. For the list A, B, A with a pattern for A alone, FilterCount is 1 and only A is
    // written.
    for (const QString& strName : g_lstFilterNames) {
        if (g_mapFilters.contains(strName) && !lstFilterNames.contains(strName))
            lstFilterNames.append(strName);
    }
    profile.WriteProfileInt(kSectionProfile, QStringLiteral("FilterCount"), int(lstFilterNames.size()));
    for (int i = 1; i <= int(lstFilterNames.size()); ++i) {
        const QString& strName = lstFilterNames.at(i - 1);
        profile.WriteProfileString(kSectionProfile, Numbered("FilterName%d", i), strName);
        profile.WriteProfileString(kSectionProfile, Numbered("Filter%d", i), g_mapFilters.value(strName));
    }

    const int nApps = int(g_lstAppPaths.size());
    profile.WriteProfileInt(kSectionProfile, QStringLiteral("AppCount"), nApps);
    for (int i = 1; i <= nApps; ++i)
        profile.WriteProfileString(kSectionProfile, Numbered("App%d", i), g_lstAppPaths.at(i - 1));
    // The path list sets the count, so this loop needs its own bound: at() requires a valid index,
    // and g_lstAppNames might be the shorter list.
    for (int i = 1; i <= nApps && i <= int(g_lstAppNames.size()); ++i)
        profile.WriteProfileString(kSectionProfile, Numbered("Name%d", i), g_lstAppNames.at(i - 1));

    profile.WriteProfileString(kSectionProfile, QStringLiteral("Write_Path"), g_strWritePath);

    SaveStdProfileSettings(profile, lstRecentFiles, nNumPreviewPages);
    // Flush comes last so that its result covers the values written above; the write calls
    // themselves return nothing to check.
    return profile.Flush();
}

} // namespace settings
