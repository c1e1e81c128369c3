#pragma once
// The volume serial string stored with a record of the catalogue.

#include <QString>

class CMainSet;
class CWnd;

// Reads [VolumeSerialNo] of the record with this [ID] through the
// catalogue's one-record set, and leaves the set empty again ("[ID] = -1").
// "" when there is no such record. An engine failure beeps, shows the
// engine's error text and gives what was read so far ("").
QString GetRecordVolumeSerial(CMainSet& set, long lID);

// The file of a record (its stored path and its [ID]) as it is found now:
// the stored path moved onto the mount that now holds the record's volume,
// asking pAsk (the catalogue window, or the main window that passes the
// questions on) which mount that is. Reads the serial through set as
// GetRecordVolumeSerial does.
QString ResolveRecordPath(CMainSet& set, CWnd* pAsk, const QString& strPath, long lID);
