#include "tests/mainframe/mainframe_fixtures.h"

#include "app/settings/settings_globals.h"
#include "res/messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QSettings>
#include <QStandardPaths>

namespace mainframetest {

FakeCatalogFrame::FakeCatalogFrame(MessageLog& log) : CFrameWnd(this), m_log(log)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("catalogue"));
}

LRESULT FakeCatalogFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsPrivateMessage(message))
        return CFrameWnd::WindowProc(message, wParam, lParam);
    m_log.push_back({"catalog", message, wParam, lParam});
    if (message == UM_ADD_FILES) {
        ++nAddFilesMessages;
        // wParam holds the address of the sender's list, so a null or plain number here would
        // crash. The copy stays readable after the send returns.
        lstAddedFiles = *reinterpret_cast<const QStringList*>(wParam);
    }
    const auto it = answers.find(message);
    return it == answers.end() ? 0 : it->second;
}

void FakeCatalogFrame::closeEvent(QCloseEvent* pEvent)
{
    // An ignored close event leaves the window open, so WA_DeleteOnClose does not delete it
    // either.
    if (bRefuseClose) {
        pEvent->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(pEvent);
}

FakeDetailFrame::FakeDetailFrame(MessageLog& log, CMainFrame* pMainFrame)
    : CFrameWnd(this), m_log(log), m_pMainFrame(pMainFrame)
{
}

LRESULT FakeDetailFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsPrivateMessage(message))
        return CFrameWnd::WindowProc(message, wParam, lParam);
    m_log.push_back({"detail", message, wParam, lParam});
    const auto it = answers.find(message);
    return it == answers.end() ? 0 : it->second;
}

void FakeDetailFrame::closeEvent(QCloseEvent* pEvent)
{
    ++nCloses;
    // Read before anything else changes, to record whether the main window outlasted this close.
    bMainStillVisibleAtClose = m_pMainFrame->isVisible();
    m_pMainFrame->m_bDetailOpen = FALSE;
    m_pMainFrame->m_pDetailFrame = nullptr;
    QMainWindow::closeEvent(pEvent);
}

FakeCatalogFrame* AddCatalogWindow(CMainFrame& frame, MessageLog& log)
{
    auto* pChild = new FakeCatalogFrame(log);
    frame.GetMdiArea()->addSubWindow(pChild);
    pChild->showMaximized();
    frame.GetMdiArea()->setActiveSubWindow(pChild);
    QApplication::processEvents();
    return pChild;
}

void ResetSettings()
{
    g_lstDatabaseFiles.clear();
    g_mapDatabaseNames.clear();
    g_strDatabasePath.clear();
    g_lstFilterNames.clear();
    g_mapFilters.clear();
    g_lstAppPaths.clear();
    g_lstAppNames.clear();
    g_ptMainTopLeft = QPoint(-1, -1);
    g_sizeMain = QSize(-1, -1);
    g_bMainZoomed = 0;
    QFile::remove(SettingsFilePath());
}

QString SettingsFilePath()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
    return settings.fileName();
}

QString WriteDefaultCatalogue()
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataDir);
    const QString database = dataDir + "/Lumarion.mdb";
    // QFile::copy does not overwrite, so an older catalogue would make it fail.
    QFile::remove(database);
    if (!QFile::copy(testenv::BinaryDir() + "/res/DBTEMPLATE.mdb", database))
        return {};
    // The copy takes over the template's permissions, and a read-only template would give a
    // catalogue that cannot be written.
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return database;
}

} // namespace mainframetest
