#pragma once
// The volume serial string stored with a record of the catalogue.

#include <QString>

class CMainSet;

// Reads [VolumeSerialNo] of the record with this [ID] through the
// catalogue's one-record set, and leaves the set empty again ("[ID] = -1").
// "" when there is no such record. An engine failure beeps, shows the
// engine's error text and gives what was read so far ("").
QString GetRecordVolumeSerial(CMainSet& set, long lID);
