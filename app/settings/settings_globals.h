#pragma once
// Every application setting, one global each, for the whole run. The
// application object fills them from the settings file at start-up and
// writes them back at exit; in between, the windows that use a setting read
// and change its global directly.
//
// Before loading, strings and lists are empty, the pane values are at their
// defaults and the window placements are (-1, -1), meaning "none".

#include "platform/core/wintypes.h"

#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// Registered catalogue databases, most recently opened first.
extern QStringList g_lstDatabaseFiles;             // full paths
extern QMap<QString, QString> g_mapDatabaseNames;  // path -> logical name
extern QString g_strDatabasePath;                  // the current catalogue database

// Window placements: (-1, -1) when none was stored.
extern QPoint g_ptMainTopLeft;
extern QSize g_sizeMain;
extern int g_bMainZoomed;
extern QPoint g_ptDetailTopLeft;
extern QSize g_sizeDetail;
extern int g_bDetailZoomed;

// Pane sizes and shown flags of the catalogue and detail windows.
constexpr int kDefaultGroupPaneWidth = 120;
constexpr int kDefaultCommentPaneHeight = 100;
constexpr int kDefaultDetailDataPaneSize = 150;
constexpr int kDefaultDetailCommentPaneSize = 100;
extern int g_nGroupPaneWidth;
extern int g_bGroupPaneShown;
extern int g_nCommentPaneHeight;
extern int g_bCommentPaneShown;
extern int g_nDetailDataPaneSize;
extern int g_bDetailDataPaneShown;
extern int g_nDetailCommentPaneSize;
extern int g_bDetailCommentPaneShown;

// User options.
extern QString g_strDefaultPhysicalName;  // stem of a new database's file name
extern QString g_strDefaultLogicalName;   // stem of a new database's logical name
extern int g_nDefaultBookmark;            // field item naming a new bookmark
extern int g_bCheckSame;                  // sound player: no sound twice in the play list
extern int g_nImportFilterIndex;          // file selection dialog: last filter chosen
extern QString g_strImportFolder;         // file selection dialog: folder it opens in

// Conversion tool.
extern int g_nConvertNameMode;
extern int g_bConvertPrefix;
extern QString g_strConvertFileName;
extern int g_bConvertSequence;
extern int g_nConvertExt1;
extern int g_nConvertExt2;
extern int g_nConvertFolderMode;
extern QString g_strConvertFolder;
extern int g_bConvertCreateFolder;
extern int g_nConvertFormat;
extern int g_nConvertBits;
extern int g_nConvertSubType;
extern int g_nConvertQFactor;
extern int g_nConvertLeadCmp;

// Move/copy tool.
extern int g_nMoveOperation;
extern int g_bMoveDBLink;
extern int g_nMoveNameMode;
extern int g_nMoveExt;
extern int g_bMovePrefix;
extern int g_bMoveSequence;
extern int g_bMoveCreateFolder;
extern QString g_strMoveFileName;
extern QString g_strMoveFolder;

// What to do when an output file or a move target already exists.
extern int g_nOverConfirm;
extern int g_nOverExt;
extern int g_bOverPrefix;
extern int g_nOverConfirmMove;
extern int g_nOverExtMove;
extern int g_bOverPrefixMove;

// Folder of the file viewer's path-list export.
extern QString g_strWritePath;

// File-type filters: names in display order, each with its pattern list
// ("*.AVI;*.MPG;*.MOV"). A name appears once in the list.
extern QStringList g_lstFilterNames;
extern QMap<QString, QString> g_mapFilters;
// Set when the settings sheet changed the file-type filters; cleared by
// whoever wants to know whether the next settings run changes them.
extern BOOL g_bFiltersChanged;

// External applications: two parallel lists, same length and order.
extern QStringList g_lstAppPaths;
extern QStringList g_lstAppNames;
// The name a program gets when it joins the list: its file name, cut
// before the file name's last dot.
QString ApplicationTitle(const QString& strPath);

// Adds a filter, or gives an existing one of the same name the new pattern
// list while it keeps its place: the filter lists never hold a name twice.
void AddFileFilter(const QString& strName, const QString& strPattern);
