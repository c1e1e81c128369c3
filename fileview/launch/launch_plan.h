#pragma once
// What the launcher starts for a request: worked out from the request's
// copies before anything starts, so that the rules can be checked without
// starting programs.
//
//   1. A double quote at the start and one at the end of the program text
//      are dropped (the text that is left is P). "%SystemRoot%" has no
//      meaning here and stays as written.
//   2. The program's words: P alone when P names an existing file (a path
//      with blanks needs no quotes); otherwise the program text split by
//      shell-word rules (a quoted program followed by fixed words). A text
//      that does not split is P alone. A first word without a folder is
//      looked up through PATH when the program starts.
//   3. LAUNCH_KIND_RUN_ITSELF: a Windows shortcut (".LNK") runs its target
//      with the shortcut's arguments (split by shell-word rules) in the
//      shortcut's working folder; a desktop entry (".desktop") is started
//      by the desktop as an application; anything else runs as step 2 gave
//      it, with no files.
//   4. Any other kind: the program's words followed by the request's files,
//      one argument each (SplitLaunchArguments). A request with an
//      associated program's desktop entry id hands the files to that entry
//      instead; the program's words serve when the entry cannot be read.

#include "fileview/launch/launch_request.h"

#include <QString>
#include <QStringList>

struct LaunchPlan {
    QStringList argv;        // the program and its arguments; empty: nothing to start
    QString strWorkingDir;   // "" keeps the launcher's own
    QString strDesktopFile;  // a desktop entry to start as an application
    QString strAppId;        // a desktop entry id to hand the files to
    QStringList files;       // the files for strAppId
};

LaunchPlan PlanLaunch(const LaunchRequest& request);

// The program text without a double quote at its start and at its end.
QString StripProgramQuotes(const QString& strProgram);

// The program file that a program text names, when it exists: the text
// without its enclosing quotes as a path, or, for a name without a folder,
// the file found through PATH. "" when there is none.
QString ProgramFileOf(const QString& strProgram);
