#pragma once
// Finding a record's file again. A record keeps its path and the volume
// serial string of the volume it was on; when that volume is now mounted
// somewhere else, the path is moved onto the new mount point.
//
// Every window that opens a record's file uses one resolver, told which
// window answers its two questions: UM_FIND_VOLUME_DRIVE (which root now
// holds this volume?) and UM_GET_VOLUME_SERIAL (the drive tree's serial
// string of this root). The panes of the catalogue window ask their frame;
// the detail window asks the main window.

#include "platform/core/wintypes.h"

#include <QString>

class CWnd;

class CVolumePathResolver {
public:
    explicit CVolumePathResolver(CWnd* pAsk);
    virtual ~CVolumePathResolver() = default;

    // The path to open now for the stored path and its stored volume serial
    // string: the stored path when its volume is still where it was, or when
    // no drive holds that volume now, or when no file of it is found there.
    QString ResolveVolumePath(const QString& strPath, const QString& strSerial);

    // The serial string of the volume that now holds the path: removable
    // media and optical discs are read themselves, other drives are asked
    // of the drive tree.
    QString GetCurrentVolumeSerial(const QString& strPath, const QString& strCode);

    // The volume mounted at strRoot: its name (bName TRUE) or strCode + "-"
    // + its serial number.
    QString ReadVolumeInfo(const QString& strRoot, const QString& strCode, BOOL bName);

    // The drive tree's serial string of the root, "" when it does not know
    // it. A window that knows its record's string itself overrides this.
    virtual QString QueryDriveVolumeSerial(const QString& strRoot);

protected:
    CWnd* m_pAsk;
};

// The first existing path made of strNewRoot and the stored path with
// leading components dropped one at a time ("/media/a/x/y.jpg" on
// "/media/b" tries /media/b/media/a/x/y.jpg, /media/b/a/x/y.jpg,
// /media/b/x/y.jpg, /media/b/y.jpg); the stored path when none exists.
QString FindPathOnRoot(const QString& strPath, const QString& strNewRoot);
