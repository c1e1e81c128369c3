#pragma once
// Programs for launch tests that never start a real desktop program: a
// recorder script that writes down where it ran and the arguments it got,
// and a private XDG folder in which such scripts are the desktop's
// programs for chosen file types.

#include <QString>
#include <QStringList>

#include <vector>

namespace testlaunch {

// Writes an executable recorder script at dir/name. Run, it waits nSleepMs,
// then writes "<script>.argv": its working folder on the first line, then
// every argument followed by a NUL byte.
QString MakeArgvRecorder(const QString& dir, const QString& name, int nSleepMs = 0);

struct Recorded {
    bool bRan = false;
    QString strWorkingDir;
    QStringList args;
};
// What the recorder wrote; bRan false while it has not run (yet).
Recorded ReadRecorded(const QString& strScript);
// Waits (serving events) until the recorder has run or timeoutMs passes.
Recorded WaitForRecorded(const QString& strScript, int timeoutMs = 30000);

// A desktop entry of the private XDG folder.
struct DesktopApp {
    QString strId;        // "recorder.desktop"
    QString strExec;      // the Exec line
    QStringList mimeTypes; // the types it is the default program of
};
// Makes root/share/applications with the entries and root/config/mimeapps.list
// naming them the defaults, and points GIO at them (XDG_DATA_HOME,
// XDG_CONFIG_HOME, XDG_DATA_DIRS with the system's MIME database). GIO reads
// these once: call it before anything asks GIO.
void InstallDesktopApps(const QString& root, const std::vector<DesktopApp>& apps);

// Points GIO at the XDG folder root: root/share before the system's data,
// root/config for the defaults, and no desktop of the session.
void PointGioAt(const QString& root);

} // namespace testlaunch
