/*
 * Holds the settings as plain globals, with the values they keep until a loader overwrites them.
 * The database and filter lists carry the order while their maps are looked up by list entry, so a
 * change on one side needs the matching change on the other; AddFileFilter does both for filters.
 */
#include "app/settings/settings_globals.h"

QStringList g_lstDatabaseFiles;
QMap<QString, QString> g_mapDatabaseNames;
QString g_strDatabasePath;

QPoint g_ptMainTopLeft(-1, -1);
QSize g_sizeMain(-1, -1);
int g_bMainZoomed = 0;
QPoint g_ptDetailTopLeft(-1, -1);
QSize g_sizeDetail(-1, -1);
int g_bDetailZoomed = 0;

int g_nGroupPaneWidth = kDefaultGroupPaneWidth;
int g_bGroupPaneShown = 1;
int g_nCommentPaneHeight = kDefaultCommentPaneHeight;
int g_bCommentPaneShown = 1;
int g_nDetailDataPaneSize = kDefaultDetailDataPaneSize;
int g_bDetailDataPaneShown = 1;
int g_nDetailCommentPaneSize = kDefaultDetailCommentPaneSize;
int g_bDetailCommentPaneShown = 1;

QString g_strDefaultPhysicalName;
QString g_strDefaultLogicalName;
int g_nDefaultBookmark = 10001;
int g_bCheckSame = 0;
int g_nImportFilterIndex = 1;
QString g_strImportFolder;

int g_nConvertNameMode = 0;
int g_bConvertPrefix = 0;
QString g_strConvertFileName;
int g_bConvertSequence = 1;
int g_nConvertExt1 = 0;
int g_nConvertExt2 = 0;
int g_nConvertFolderMode = 0;
QString g_strConvertFolder;
int g_bConvertCreateFolder = 1;
int g_nConvertFormat = 0;
int g_nConvertBits = 4;
int g_nConvertSubType = -1;
int g_nConvertQFactor = 64;
int g_nConvertLeadCmp = 4;

int g_nMoveOperation = 0;
int g_bMoveDBLink = 0;
int g_nMoveNameMode = 0;
int g_nMoveExt = 0;
int g_bMovePrefix = 0;
int g_bMoveSequence = 0;
int g_bMoveCreateFolder = 1;
QString g_strMoveFileName;
QString g_strMoveFolder;

int g_nOverConfirm = 0;
int g_nOverExt = 0;
int g_bOverPrefix = 0;
int g_nOverConfirmMove = 0;
int g_nOverExtMove = 0;
int g_bOverPrefixMove = 0;

QString g_strWritePath;

QStringList g_lstFilterNames;
QMap<QString, QString> g_mapFilters;
BOOL g_bFiltersChanged = FALSE;

QStringList g_lstAppPaths;
QStringList g_lstAppNames;

void AddFileFilter(const QString& strName, const QString& strPattern)
{
    // The map insert below replaces an old pattern by itself, but the list would grow, so only the
    // list needs this check.
    if (!g_lstFilterNames.contains(strName))
        g_lstFilterNames.append(strName);
    g_mapFilters.insert(strName, strPattern);
}

QString ApplicationTitle(const QString& strPath)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text. "/opt/view.tar.gz"
    // ends up as "view.tar", and "/opt/view" as "view".
    QString strTitle = strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype nDot = strTitle.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 counts too, so ".viewer" yields an empty title.
    if (nDot >= 0)
        strTitle.truncate(nDot);
    return strTitle;
}
