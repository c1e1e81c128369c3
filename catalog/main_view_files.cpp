// The main record view's file list, shown in file-viewer mode instead of
// the records. Everything the view asks of it goes through these
// functions; while the window has no file list they do nothing and answer
// 0, as for a file list that could not be made.

#include "catalog/main_view.h"

BOOL CMainView::HasFileView() const
{
    return m_pFileView != nullptr;
}

BOOL CMainView::CreateFileView()
{
    // The file viewer's list view is made here once it exists.
    return FALSE;
}

void CMainView::PlaceFileView(const QRect& /*rcChild*/) {}

void CMainView::ShowFileView(BOOL /*bShow*/) {}

void CMainView::ApplyFileViewTab(int /*nTab*/) {}

void CMainView::ReportFileViewSelection() {}

void CMainView::SetViewerFolder(const QString& /*strFolder*/) {}

int CMainView::GetFileViewSelectedCount() const
{
    return 0;
}

int CMainView::GetFileViewItemCount() const
{
    return 0;
}

BOOL CMainView::IsFileViewListing() const
{
    return FALSE;
}

long CMainView::AddFileSoundsToList(QTreeWidget* /*pList*/, BOOL /*bAll*/)
{
    return 0;
}
