/*
 * Writes recorder scripts, reads back what they recorded, and sets up an XDG folder that makes
 * such scripts the default programs. A script and its reader meet only through the .argv file
 * beside the script: its presence means that the script has run. InstallDesktopApps writes the
 * entries and the list of defaults before PointGioAt changes the environment of this process,
 * which programs started later inherit.
 */
#include "tests/support/launch_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdlib>

namespace testlaunch {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

QString MakeArgvRecorder(const QString& dir, const QString& name, int nSleepMs)
{
    const QString path = dir + QLatin1Char('/') + name;
    QByteArray script = "#!/bin/sh\n";
    // The shell's sleep takes seconds, so 250 ms becomes "sleep 0.250".
    if (nSleepMs > 0)
        script += "sleep " + QByteArray::number(nSleepMs / 1000.0, 'f', 3) + "\n";
    // The record is written as .part and renamed when complete, so a reader that polls for .argv
    // does not see half of it.
    script += "out=\"$0.argv\"\n"
              "{ pwd; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
    WriteFile(path, script);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A record left by an earlier run would pass for one of the new script.
    QFile::remove(path + QStringLiteral(".argv"));
    return path;
}

Recorded ReadRecorded(const QString& strScript)
{
    Recorded recorded;
    QFile file(strScript + QStringLiteral(".argv"));
    if (!file.open(QIODevice::ReadOnly))
        return recorded;
    const QByteArray data = file.readAll();
    recorded.bRan = true;
    const qsizetype nLine = data.indexOf('\n');
    recorded.strWorkingDir = QFile::decodeName(data.left(nLine));
    QByteArray rest = data.mid(nLine + 1);
    // Each NUL ends one argument, so an empty one is kept: a, NUL, NUL, b, NUL gives "a", "" and
    // "b".
    while (!rest.isEmpty()) {
        const qsizetype nEnd = rest.indexOf('\0');
        recorded.args.append(QFile::decodeName(rest.left(nEnd)));
        rest = nEnd < 0 ? QByteArray() : rest.mid(nEnd + 1);
    }
    return recorded;
}

Recorded WaitForRecorded(const QString& strScript, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    Recorded recorded = ReadRecorded(strScript);
    while (!recorded.bRan && !deadline.hasExpired()) {
        // Keeps this thread's events going while it waits, since the launch under test may depend
        // on them.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        recorded = ReadRecorded(strScript);
    }
    return recorded;
}

void InstallDesktopApps(const QString& root, const std::vector<DesktopApp>& apps)
{
    const QString share = root + QStringLiteral("/share");
    QByteArray defaults = "[Default Applications]\n";
    for (const DesktopApp& app : apps) {
        WriteFile(share + QStringLiteral("/applications/") + app.strId,
                  "[Desktop Entry]\nType=Application\nName=" + app.strId.toUtf8() + "\nExec=" + app.strExec.toUtf8() +
                      "\nMimeType=" + app.mimeTypes.join(QLatin1Char(';')).toUtf8() + ";\n");
        for (const QString& type : app.mimeTypes)
            defaults += type.toUtf8() + '=' + app.strId.toUtf8() + ";\n";
    }
    WriteFile(root + QStringLiteral("/config/mimeapps.list"), defaults);
    PointGioAt(root);
}

void PointGioAt(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/home-data"));
    setenv("XDG_DATA_HOME", qPrintable(root + QStringLiteral("/home-data")), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(root + QStringLiteral("/config")), 1);
    setenv("XDG_DATA_DIRS", qPrintable(root + QStringLiteral("/share:/usr/share")), 1);
    unsetenv("XDG_CONFIG_DIRS");
    // With a desktop named here, that desktop's own mimeapps list would be consulted ahead of the
    // plain mimeapps.list.
    unsetenv("XDG_CURRENT_DESKTOP");
}

} // namespace testlaunch
