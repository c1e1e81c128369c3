#include "app/help_page.h"

#include "platform/core/msgbox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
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
    if (current.open(QIODevice::ReadOnly) && current.readAll() == page)
        return strPath;
    current.close();

    QSaveFile target(strPath);
    if (!target.open(QIODevice::WriteOnly) || target.write(page) != page.size() || !target.commit())
        return {};
    return strPath;
}

BOOL OpenHelpPage()
{
    const QString strPath = WriteHelpPage();
    if (strPath.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(strPath))) {
        MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}
