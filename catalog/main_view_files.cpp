// The main record view's file list, shown in file-viewer mode instead of
// the records. Everything the view asks of it goes through these
// functions; without a file list (it could not be made) they do nothing
// and answer 0.

#include "catalog/main_view.h"

#include "fileview/file_list_model.h"
#include "fileview/file_view.h"
#include "res/control_ids.h"

namespace {

// The file list's look for each tab: its list style and thumbnail edge.
struct FileViewTab {
    CFileView::ListStyle nStyle;
    int nThumbSize;
};
constexpr FileViewTab kFileViewTabs[] = {
    {CFileView::STYLE_REPORT, 32},
    {CFileView::STYLE_ICON, 100},
    {CFileView::STYLE_ICON, 64},
    {CFileView::STYLE_SMALLICON, 32},
};

} // namespace

BOOL CMainView::HasFileView() const
{
    return m_pFileView != nullptr;
}

BOOL CMainView::CreateFileView()
{
    if (m_pFileView)
        return TRUE;
    if (!GetDocument())
        return FALSE;
    m_pFileView = new CFileView(&m_wndTabs);
    AdoptChild(m_pFileView, m_pFileView, IDC_FILE_LIST);
    return TRUE;
}

void CMainView::PlaceFileView(const QRect& rcChild)
{
    if (!m_pFileView)
        return;
    m_pFileView->setGeometry(rcChild);
    if (m_pFileView->isVisible())
        m_pFileView->update();
}

void CMainView::ShowFileView(BOOL bShow)
{
    if (m_pFileView)
        m_pFileView->setVisible(bShow != FALSE);
}

void CMainView::ApplyFileViewTab(int nTab)
{
    if (!m_pFileView || nTab < 0 || nTab >= int(std::size(kFileViewTabs)))
        return;
    m_pFileView->m_nThumbSize = kFileViewTabs[nTab].nThumbSize;
    m_pFileView->SetListStyle(kFileViewTabs[nTab].nStyle);
}

void CMainView::ReportFileViewSelection()
{
    if (m_pFileView)
        m_pFileView->ReportSelection();
}

void CMainView::SetViewerFolder(const QString& strFolder)
{
    if (m_pFileView)
        m_pFileView->ListFolder(strFolder);
}

int CMainView::GetFileViewSelectedCount() const
{
    return m_pFileView ? m_pFileView->GetSelectedCount() : 0;
}

int CMainView::GetFileViewItemCount() const
{
    return m_pFileView ? m_pFileView->GetModel()->rowCount() : 0;
}

BOOL CMainView::IsFileViewListing() const
{
    return m_pFileView ? m_pFileView->IsListing() : FALSE;
}

long CMainView::AddFileSoundsToList(QTreeWidget* pList, BOOL bAll)
{
    return m_pFileView ? m_pFileView->AddSoundsToPlayer(pList, bAll) : 0;
}
