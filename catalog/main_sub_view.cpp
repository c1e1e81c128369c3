/*
 * Shows or hides one file information view according to the viewer mode, keeps it as large as the
 * widget and passes it the selected file.
 */
#include "catalog/main_sub_view.h"

#include "fileview/file_info_view.h"
#include "res/messages.h"

#include <QResizeEvent>

CMainSubView::CMainSubView(QWidget* parent) : QWidget(parent), m_pFileInfoView(new CFileInfoView(this))
{
    m_pFileInfoView->hide();
}

CMainSubView::~CMainSubView() = default;

void CMainSubView::SetViewerMode(int nMode)
{
    m_nViewerMode = nMode;
    m_pFileInfoView->setVisible(nMode == VIEWER_MODE_FILES);
}

void CMainSubView::ShowFileInVisibleTab(std::unique_ptr<SelectedFileInfo> pInfo)
{
    // The view is only lent the block, which is freed on return; in catalogue mode it is freed
    // unused.
    if (m_nViewerMode == VIEWER_MODE_FILES)
        m_pFileInfoView->ShowFileInfo(pInfo.get());
}

void CMainSubView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pFileInfoView->setGeometry(rect());
}
