#include "catalog/group_view.h"

#include "catalog/path_combo_box.h"
#include "fileview/paths/mount_table.h"
#include "fileview/paths/volume_info.h"
#include "platform/cmd/frame_wnd.h"
#include "res/messages.h"

void CGroupView2::SelectTab(int nTab)
{
    m_nTab = nTab;
    // The frame switches every pane to the tab's mode.
    PostMessageTo(CFrameWnd::FromWidget(this), UM_SET_VIEWER_MODE, 0,
                  nTab == kDriveTab ? VIEWER_MODE_FILES : VIEWER_MODE_CATALOGUE);
}

void CGroupView2::SelectPathItem(const PathComboItem* pItem)
{
    if (pItem)
        m_strCurrentFolder = pItem->m_strPath;
}

QString CGroupView2::GetDriveVolumeName(const QString& strRoot)
{
    ReadDrive(strRoot);
    return m_mapVolumeName.value(strRoot);
}

QString CGroupView2::GetDriveVolumeSerial(const QString& strRoot)
{
    ReadDrive(strRoot);
    return m_mapVolumeSerial.value(strRoot);
}

void CGroupView2::ReadDrive(const QString& strRoot)
{
    if (strRoot.isEmpty() || m_mapVolumeSerial.contains(strRoot))
        return;
    const QString strCode = GetRootDriveCode(strRoot);
    if (strCode.isEmpty())
        return;
    // Removable media and optical discs are never read here: the drive
    // holds whatever medium is in it at the time, and those who need the
    // medium's own facts read it themselves.
    if (strCode == QLatin1String("R") || strCode == QLatin1String("C")) {
        m_mapVolumeName.insert(strRoot, QString());
        m_mapVolumeSerial.insert(strRoot, strCode + QStringLiteral("-0"));
        return;
    }
    const VolumeTexts texts = ReadVolumeTexts(strRoot, strCode);
    m_mapVolumeName.insert(strRoot, texts.strName);
    m_mapVolumeSerial.insert(strRoot, texts.strSerial);
}
