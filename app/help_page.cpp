/*
 * Puts the embedded help page into the cache folder and shows it from there. OpenHelpPage has
 * WriteHelpPage provide the file, offers it to the desktop's browser, and turns to ShowHelpWindow
 * only when that is refused. The window is found again by its object name among the owner's
 * children, so no pointer to it is kept.
 */
#include "app/help_page.h"

#include "platform/core/msgbox.h"
#include "platform/core/string_table.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

QString WriteHelpPage()
{
    QFile source(QStringLiteral(":/res/help/index.html"));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray page = source.readAll();

    const QString strFolder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    if (!QDir().mkpath(strFolder))
        return {};
    const QString strPath = strFolder + QStringLiteral("/index.html");
    QFile current(strPath);
    // Comparing the bytes leaves an up-to-date file untouched, while a page left by a program with
    // other help text is replaced.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == page)
        return strPath;
    current.close();

    // The data goes to a temporary file that takes the final name only in commit, so a failed
    // write leaves the earlier page whole.
    QSaveFile target(strPath);
    if (!target.open(QIODevice::WriteOnly) || target.write(page) != page.size() || !target.commit())
        return {};
    return strPath;
}

namespace {

const QString kHelpWindowName = QStringLiteral("help_page");

// The program's own window showing the page at strPath: made once per
// owner, brought forward on every later help command.
void ShowHelpWindow(const QString& strPath, QWidget* pOwner)
{
    QTextBrowser* pWindow = pOwner ? pOwner->findChild<QTextBrowser*>(kHelpWindowName, Qt::FindDirectChildrenOnly)
                                   : nullptr;
    if (!pWindow) {
        pWindow = new QTextBrowser(pOwner);
        pWindow->setObjectName(kHelpWindowName);
        // Makes the browser a separate window although pOwner is its parent and will delete it.
        pWindow->setWindowFlags(Qt::Window);
        // A closed window disappears from the owner's children, so the next help command builds a
        // new one instead of finding a dead one.
        pWindow->setAttribute(Qt::WA_DeleteOnClose);
        pWindow->setOpenExternalLinks(true);
        pWindow->resize(640, 480);
    }
    const QUrl url = QUrl::fromLocalFile(strPath);
    // The address stays the same even if the file was rewritten, so the page is reloaded
    // explicitly.
    if (pWindow->source() == url)
        pWindow->reload();
    else
        pWindow->setSource(url);
    // The title belongs to the loaded document, so it can be read only after the source is set.
    const QString strTitle = pWindow->documentTitle();
    pWindow->setWindowTitle(strTitle.isEmpty() ? LoadResString(AFX_IDS_APP_TITLE) : strTitle);
    pWindow->show();
    pWindow->raise();
    pWindow->activateWindow();
}

} // namespace

BOOL OpenHelpPage(QWidget* pOwner)
{
    const QString strPath = WriteHelpPage();
    if (strPath.isEmpty()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(strPath)))
        ShowHelpWindow(strPath, pOwner);
    return TRUE;
}
