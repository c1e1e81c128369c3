#pragma once
// The play time of a sound row, read through a sound device opened only for
// this.

#include "platform/core/wintypes.h"

#include <QString>

class CMainSet;

// PlayTime in milliseconds of a wave (".WAV"), MIDI (".MID", ".MIDI") or
// CD-audio track file (".CDA"; extension case ignored). A track file's
// track is the number right after "Track" in its name; its length is read
// from the CD ("cdaudio") in whole seconds. PlayTime -1 and FALSE when the
// file cannot be opened, the name holds no track number, the CD cannot be
// opened or has no such track, or the extension is none of these.
BOOL GetSoundLength(const QString& strPath, CMainSet* pSet);

// The same play time for a file without a row: milliseconds, -1 when it
// cannot be had.
long ReadSoundLength(const QString& strPath);
