/*
 * Turns a stored path and volume serial into the path to open now. ResolveVolumePath compares the
 * serial found under the path with the stored one; when they differ, it asks the m_pAsk window for
 * the volume's present root and lets FindPathOnRoot search there. Volumes with code R or C are
 * read directly, other serials come from that window too, so it has to outlive the resolver's use.
 */
#include "fileview/paths/volume_paths.h"

#include "fileview/paths/mount_table.h"
#include "fileview/paths/volume_info.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"

#include <QFileInfo>
#include <QStringList>

CVolumePathResolver::CVolumePathResolver(CWnd* pAsk)
    : m_pAsk(pAsk)
{
}

QString CVolumePathResolver::ResolveVolumePath(const QString& strPath, const QString& strSerial)
{
    const QString strCode = strSerial.left(1);
    if (GetCurrentVolumeSerial(strPath, strCode) == strSerial)
        return strPath;

    // Copied at once: the answer is the answering window's own string.
    const QString strNewRoot =
        ParamText(SendMessageTo(m_pAsk, UM_FIND_VOLUME_DRIVE, WPARAM(TextParam(strSerial))));
    // Relative paths are not moved: "x/y.jpg" comes back as stored even when the new root is
    // known.
    if (strNewRoot.isEmpty() || !strPath.startsWith(QLatin1Char('/')))
        return strPath;
    return FindPathOnRoot(strPath, strNewRoot);
}

QString CVolumePathResolver::GetCurrentVolumeSerial(const QString& strPath, const QString& strCode)
{
    if (strPath.isEmpty())
        return QString();
    const QString strRoot = GetPathRoot(strPath);
    if (strRoot.isEmpty())
        return QueryDriveVolumeSerial(strRoot);
    if (strCode == QLatin1String("R") || strCode == QLatin1String("C"))
        return ReadVolumeInfo(strRoot, strCode, FALSE);
    return QueryDriveVolumeSerial(strRoot);
}

QString CVolumePathResolver::ReadVolumeInfo(const QString& strRoot, const QString& strCode, BOOL bName)
{
    // The leading :: picks the free function; without it the member would call itself endlessly.
    return ::ReadVolumeInfo(strRoot, strCode, bName);
}

QString CVolumePathResolver::QueryDriveVolumeSerial(const QString& strRoot)
{
    return ParamText(SendMessageTo(m_pAsk, UM_GET_VOLUME_SERIAL, WPARAM(TextParam(strRoot))));
}

QString FindPathOnRoot(const QString& strPath, const QString& strNewRoot)
{
    // Trailing slashes go first, so the join adds exactly one: "/media/b/" becomes "/media/b", and
    // "/" becomes empty, which gives "/x/y.jpg".
    QString strBase = strNewRoot;
    while (strBase.endsWith(QLatin1Char('/')))
        strBase.chop(1);
    const QStringList parts = strPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype nDrop = 0; nDrop < parts.size(); ++nDrop) {
        const QString strCandidate = strBase + QLatin1Char('/') + parts.mid(nDrop).join(QLatin1Char('/'));
        if (QFileInfo::exists(strCandidate))
            return strCandidate;
    }
    return strPath;
}
