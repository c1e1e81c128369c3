#pragma once
// What kind of file a path names: picture, sound, video, program, shortcut.
// Sound, video and the Windows program and shortcut kinds go by extension
// (case ignored); native programs (ELF binaries and "#!" scripts with the
// execute bit) and desktop entries are recognised on the file itself;
// pictures are whatever the imaging layer can read.

#include "platform/core/wintypes.h"

#include <QString>

namespace imaging {
struct ImgFileInfo;
}

// ".WAV", ".MID", ".MIDI", ".CDA".
BOOL IsSoundFile(const QString& strPath);
// ".AVI", ".MOV", ".MPG", ".MPEG".
BOOL IsVideoFile(const QString& strPath);
// ".LNK" shortcuts and ".desktop" entries.
BOOL IsShortcutFile(const QString& strPath);
// ".EXE", or a regular file with the execute bit that is an ELF binary or
// starts with "#!". Shortcuts are not counted here.
BOOL IsExecutableFile(const QString& strPath);
// Any program the user can start: an executable or a shortcut.
BOOL IsProgramFile(const QString& strPath);
// FALSE for video files; otherwise TRUE exactly when the imaging layer reads
// the file's picture information, which then goes to *pInfo when one is
// given. A throw from the imaging layer is FALSE, and a warning in the log
// that names the file and the error.
BOOL IsImageFile(const QString& strPath, imaging::ImgFileInfo* pInfo = nullptr);

// The file's kind in the file information view's order: the first test
// that accepts the file decides.
constexpr int FILE_KIND_IMAGE = 1;
constexpr int FILE_KIND_SOUND = 2;
constexpr int FILE_KIND_VIDEO = 3;
constexpr int FILE_KIND_PROGRAM = 4;
constexpr int FILE_KIND_SHORTCUT = -4;
constexpr int FILE_KIND_OTHER = 5;
int GetFileKind(const QString& strPath);
