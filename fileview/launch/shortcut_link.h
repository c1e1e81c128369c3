#pragma once
// What a shortcut points at. Two kinds of file are shortcuts:
//   - Windows shortcut files (".LNK", the Shell Link format, which is
//     public): the target is the link's target path (the local base path
//     of its link information, or the network share and path), with the
//     link's arguments and working folder. A link whose information holds
//     no path has no target.
//   - desktop entries (".desktop"): the target is the entry's Exec line as
//     written, its working folder the Path key; the target program is the
//     Exec line's first word.
// Files are only read: nothing is resolved against the network and no
// dialog is ever shown. Damaged or truncated files give what could be read
// before the damage, never more than the file holds.

#include <QString>

class CWnd;
typedef struct _GKeyFile GKeyFile;

struct ShortcutLink {
    bool bRead = false;     // the file is a shortcut that could be read
    QString strTarget;      // the target path (a desktop entry: its Exec line)
    QString strProgram;     // the file that runs: the target path, or the Exec line's first word
    QString strArguments;   // a Windows shortcut's arguments ("" for a desktop entry)
    QString strWorkingDir;  // "" when the shortcut names none
};

// Reads a ".LNK" file or a desktop entry (by extension, case ignored).
ShortcutLink ReadShortcut(const QString& strPath);

// Loads the desktop entry at strPath into pKeys; false when it is no
// regular file of a shortcut's size or no key file.
bool LoadDesktopEntry(const QString& strPath, GKeyFile* pKeys);

// The shortcut's target with its arguments after one blank (the target
// alone when it has none); "" when the shortcut cannot be read or has no
// target. strWorkingDir receives the shortcut's working folder. pOwner is
// the window that would own a dialog; no dialog is ever shown here.
QString ResolveShortcut(CWnd* pOwner, const QString& strLink, QString& strWorkingDir);

// TRUE when the file the shortcut runs exists here: its target path, or for
// a desktop entry its program (found through PATH when it has no folder).
bool ShortcutTargetExists(const ShortcutLink& link);
