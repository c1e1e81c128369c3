#include "catalog/group_view.h"

#include "fileview/drive_view.h"
#include "platform/cmd/frame_wnd.h"
#include "res/messages.h"

#include <QResizeEvent>

namespace {

constexpr int kTreeMargin = 2;

} // namespace

CGroupView2::CGroupView2(QWidget* parent) : QWidget(parent), m_pDriveView(new CDriveView(this))
{
    m_pDriveView->hide();
    m_pDriveView->FillDrives();
}

CGroupView2::~CGroupView2() = default;

void CGroupView2::SelectTab(int nTab)
{
    m_nTab = nTab;
    m_pDriveView->setVisible(nTab == kDriveTab);
    // The frame switches every pane to the tab's mode.
    PostMessageTo(CFrameWnd::FromWidget(this), UM_SET_VIEWER_MODE, 0,
                  nTab == kDriveTab ? VIEWER_MODE_FILES : VIEWER_MODE_CATALOGUE);
}

void CGroupView2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pDriveView->setGeometry(rect().adjusted(kTreeMargin, kTreeMargin, -kTreeMargin, -kTreeMargin));
}

void CGroupView2::SelectPathItem(const PathComboItem* pItem)
{
    m_pDriveView->SelectPathItem(pItem);
}

QString CGroupView2::GetCurrentFolder() const
{
    return m_pDriveView->m_strCurrentFolder;
}

QString CGroupView2::GetDriveVolumeName(const QString& strRoot) const
{
    return m_pDriveView->GetVolumeName(strRoot);
}

QString CGroupView2::GetDriveVolumeSerial(const QString& strRoot) const
{
    return m_pDriveView->GetVolumeSerial(strRoot);
}

QString CGroupView2::FindDriveByVolumeSerial(const QString& strSerial) const
{
    return m_pDriveView->FindDriveByVolumeSerial(strSerial);
}
