/*
 * Looks up a record's stored volume serial by re-querying the caller's record set, then hands it
 * with the stored path to the volume resolver.
 */
#include "data/record_volume.h"

#include "data/main_set.h"
#include "fileview/paths/volume_paths.h"
#include "platform/core/msgbox.h"

QString GetRecordVolumeSerial(CMainSet& set, long lID)
{
    QString strSerial;
    try {
        set.m_strFilter = QStringLiteral("[ID] = ") + QString::number(lID);
        set.Requery();
        if (!set.IsEOF()) {
            strSerial = set.m_VolumeSerialNo;
            // The serial is copied out first, because this second query leaves the set without a
            // current row.
            set.m_strFilter = QStringLiteral("[ID] = -1");
            set.Requery();
        }
    } catch (const CDaoException& e) {
        MessageBeep(MB_OK);
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        e.Delete();
    }
    return strSerial;
}

QString ResolveRecordPath(CMainSet& set, CWnd* pAsk, const QString& strPath, long lID)
{
    const QString strSerial = GetRecordVolumeSerial(set, lID);
    return CVolumePathResolver(pAsk).ResolveVolumePath(strPath, strSerial);
}
