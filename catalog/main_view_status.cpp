// The main record view's enable rule and the three count panes of the main
// window's status bar.
//
// One rule enables every command on records, searches, saved queries and
// the settings that need a catalogue: a catalogue is open. It holds in both
// modes and asks nothing else, so a command never runs on a closed
// catalogue and is never refused for any other reason here.

#include "catalog/main_view.h"

#include "data/lumarion_doc.h"
#include "platform/cmd/cmd_target.h"
#include "res/command_ids.h"
#include "res/strings.h"

namespace {

// The commands of the rule.
constexpr UINT kDatabaseCommands[] = {
    ID_RECORD_ADD_FILES,      ID_RECORD_ADD_SCAN,         ID_RECORD_COPY,
    ID_RECORD_PASTE,          ID_RECORD_DELETE,           ID_RECORD_SEARCH,
    ID_RECORD_SHOW_ALL,       ID_RECORD_SELECT_ALL,       ID_SETTINGS_FIELD_LABELS,
    ID_SETTINGS_IMAGE_FILES,  ID_SETTINGS_CUSTOMIZE,      ID_SEARCH_RUN,
    ID_SEARCH_EDIT_CONDITION, ID_SEARCH_DELETE_CONDITION, ID_RECORD_PRINT,
    ID_RECORD_PRINT_PREVIEW,  ID_VIEW_NO_THUMBNAILS,      ID_VIEW_THUMBNAILS,
    ID_SETTINGS_SUBITEMS,
};

QString CountText(UINT nFormat, long nCount)
{
    return LoadResString(nFormat).replace(QLatin1String("%d"), QString::number(nCount));
}

} // namespace

void CMainView::RegisterUpdateHandlers()
{
    for (UINT nID : kDatabaseCommands)
        OnUpdateCommandUI(nID, this, &CMainView::OnUpdateDatabaseOpen);
    for (UINT nID : {ID_INDICATOR_STATUS1, ID_INDICATOR_STATUS2, ID_INDICATOR_STATUS3})
        OnUpdateCommandUI(nID, this, &CMainView::OnUpdateStatusPane);
}

void CMainView::OnUpdateDatabaseOpen(CCmdUI* pCmdUI)
{
    const CLumarionDoc* pDoc = GetDocument();
    pCmdUI->Enable(pDoc && pDoc->m_bDatabaseOpen);
}

void CMainView::OnUpdateStatusPane(CCmdUI* pCmdUI)
{
    const CLumarionDoc* pDoc = GetDocument();
    const bool bOpen = pDoc && pDoc->m_bDatabaseOpen;
    const long nAll = bOpen && pDoc->m_mainAllSet.IsOpen() ? pDoc->m_mainAllSet.GetRecordCount() : 0;
    QString strText;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_STATUS1:
        if (m_bFileViewer)
            strText = CountText(IDS_SELECTED_FILES, GetFileViewSelectedCount());
        else if (bOpen)
            strText = CountText(IDS_SHOWN_RECORD_COUNT, pDoc->m_pJoinSet && pDoc->m_pJoinSet->IsOpen()
                                                            ? pDoc->m_pJoinSet->GetRecordCount()
                                                            : 0);
        break;
    case ID_INDICATOR_STATUS2:
        if (m_bFileViewer)
            strText = CountText(IDS_LISTED_FILES, GetFileViewItemCount());
        else if (bOpen)
            strText = CountText(IDS_ALL_RECORD_COUNT, nAll);
        break;
    case ID_INDICATOR_STATUS3:
        if (m_bFileViewer) {
            if (bOpen)
                strText = CountText(IDS_ALL_RECORD_COUNT, nAll);
        } else if (bOpen) {
            strText = CountText(IDS_SHOWN_FIELD_COUNT, long(pDoc->m_lstShownItems.size()));
        }
        break;
    default:
        return;
    }
    pCmdUI->SetText(strText);
}
