#include "catalog/group_view.h"

#include "platform/cmd/frame_wnd.h"
#include "res/messages.h"

void CGroupView2::SelectTab(int nTab)
{
    m_nTab = nTab;
    // The frame switches every pane to the tab's mode.
    PostMessageTo(CFrameWnd::FromWidget(this), UM_SET_VIEWER_MODE, 0,
                  nTab == kDriveTab ? VIEWER_MODE_FILES : VIEWER_MODE_CATALOGUE);
}
