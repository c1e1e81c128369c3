#pragma once
// The application object. For now it owns the settings: it fills every
// setting global from the settings file at start-up and writes them all back
// at exit.

#include "platform/core/wintypes.h"

#include <QString>
#include <QStringList>
#include <functional>

class CProfileFile;

class CLumarionApp {
public:
    CLumarionApp();

    // The recent-file list (four entries, which no menu shows) and the print
    // preview page count, kept for the next run.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // The settings loaders, called once at start-up in this order. Each fills
    // only its own globals.
    void LoadRecentDatabases();
    void LoadMainPlacement();
    void LoadDetailPlacement();
    void LoadPaneSettings();
    void LoadProfileSettings();
    void LoadFilterSettings();
    void LoadExternalApps();
    void LoadWritePath();

    // Writes every setting back: first the globals, then the recent-file
    // list and the preview page count. The first step of the exit.
    void SaveSettings();

    // The program the desktop opens files of this extension with ("" when none).
    QString FindAssociatedApp(const QString& strExt);

    // Replaces the desktop's association lookup (empty: the desktop's own).
    std::function<QString(const QString& strExt)> m_fnFindAssociatedApp;

    QStringList m_lstRecentFiles; // one entry per slot, "" when the slot is empty
    int m_nNumPreviewPages = 0;

private:
    void SaveStdProfileSettings(CProfileFile& profile);
};
