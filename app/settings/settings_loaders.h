#pragma once
// Every setting's way between the settings file and its global
// (settings_globals.h), written as tables in settings_loaders.cpp. The
// loaders are called once at start-up, in the order below; each fills only
// its own globals. The saver writes them all back at exit. The application
// object calls these through its members of the same names.

#include "platform/core/wintypes.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace settings {

void LoadRecentDatabases();
void LoadMainPlacement();
void LoadDetailPlacement();
void LoadPaneSettings();
void LoadProfileSettings();
void LoadFilterSettings();
// A fresh installation offers the program the desktop opens ".BMP" files
// with, asked of fnFindAssociatedApp ("" when none).
void LoadExternalApps(const std::function<QString(const QString& strExt)>& fnFindAssociatedApp);
void LoadWritePath();

// The framework's own settings: the recent-file list (nMaxMRU slots, ""
// for an empty one) and the print-preview page count.
void LoadStdProfileSettings(QStringList& lstRecentFiles, int& nNumPreviewPages, UINT nMaxMRU);

// Writes every setting back: first the globals, then the recent-file list
// and the preview page count. False when the settings file could not be
// written; nothing is reported here.
bool SaveSettings(const QStringList& lstRecentFiles, int nNumPreviewPages);

} // namespace settings
