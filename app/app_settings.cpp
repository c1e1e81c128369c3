// The application object's settings: every loader and the saver are the
// settings service's (app/settings/settings_loaders.h); the application
// object adds the desktop's association lookup and keeps the framework's
// recent-file list and preview page count.

#include "app/lumarion_app.h"

#include "app/settings/settings_loaders.h"
#include "fileview/paths/shell_assoc.h"

QString CLumarionApp::FindAssociatedApp(const QString& strExt)
{
    if (m_fnFindAssociatedApp)
        return m_fnFindAssociatedApp(strExt);
    return ::FindAssociatedApp(strExt);
}

void CLumarionApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    settings::LoadStdProfileSettings(m_lstRecentFiles, m_nNumPreviewPages, nMaxMRU);
}

void CLumarionApp::LoadRecentDatabases()
{
    settings::LoadRecentDatabases();
}

void CLumarionApp::LoadMainPlacement()
{
    settings::LoadMainPlacement();
}

void CLumarionApp::LoadDetailPlacement()
{
    settings::LoadDetailPlacement();
}

void CLumarionApp::LoadPaneSettings()
{
    settings::LoadPaneSettings();
}

void CLumarionApp::LoadProfileSettings()
{
    settings::LoadProfileSettings();
}

void CLumarionApp::LoadFilterSettings()
{
    settings::LoadFilterSettings();
}

void CLumarionApp::LoadExternalApps()
{
    settings::LoadExternalApps([this](const QString& strExt) { return FindAssociatedApp(strExt); });
}

void CLumarionApp::LoadWritePath()
{
    settings::LoadWritePath();
}

BOOL CLumarionApp::SaveSettings()
{
    return settings::SaveSettings(m_lstRecentFiles, m_nNumPreviewPages) ? TRUE : FALSE;
}
