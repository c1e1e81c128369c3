#pragma once
// The rows of the sound player's play list, as every window that fills it
// writes them: column 0 the file's name (its kind as item data: 0 wave,
// 1 MIDI, 2 CD track), 1 the full path, 2 the size ("%d Byte"), 3 the play
// time ("%d Sec", at least 1, or "? Sec" when it is not known), 4 the
// extension. The player reads its play times back from column 3.

#include <QString>

class QTreeWidget;

struct PlayerListEntry {
    QString strName;
    QString strPath;
    qint64 nSize = 0;
    long nPlayTimeMs = -1; // -1: not known
    QString strExtension;
};

// The kind of a sound file by its extension, in any case: "WAV" 0, "MID" or
// "MIDI" 1, "CDA" 2, anything else 0.
int PlayerSoundKind(const QString& strExtension);

// Whether a row of the list holds exactly this path.
bool IsPathInPlayerList(const QTreeWidget* pList, const QString& strPath);

// Appends the entry's row; the whole seconds it adds to the list's play
// time (0 when its play time is not known).
long AppendPlayerListRow(QTreeWidget* pList, const PlayerListEntry& entry);
