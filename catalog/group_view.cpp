#include "catalog/group_view.h"

#include "catalog/path_combo_box.h"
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
