// The catalogue window: the commands that belong to the window as a whole.
// The settings commands run the settings sheet on a page and category (or
// switch the sheet already open); the commands of the small toolbars inside
// the sheet's filter panel and inside the application-list editor come back
// here through the main window and are relayed to whichever is open. The
// database commands, which act on the shortcut bar's Database list, are
// mapped with the window's own commands in child_frame.cpp. The file
// viewer's add-selected command hands its selection to a registration run
// (child_frame_register.cpp).

#include "catalog/child_frame.h"

#include "app/settings/settings_globals.h"
#include "catalog/main_header.h"
#include "catalog/main_view.h"
#include "app/file_dialog_filters.h"
#include "data/lumarion_doc.h"
#include "catalog/settings_sheet_link.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"

namespace {

struct SettingsCommand {
    UINT nID;
    int nPage;
    int nCategory;
};

constexpr SettingsCommand kSettingsCommands[] = {
    {ID_SETTINGS_CUSTOMIZE, SETTINGS_PAGE_GENERAL, 0},
    {ID_SETTINGS_FIELD_LABELS, SETTINGS_PAGE_LABELS, 0},
    {ID_SETTINGS_IMAGE_FILES, SETTINGS_PAGE_IMAGE, 0},
    {ID_SETTINGS_SUBITEMS, SETTINGS_PAGE_IMAGE, SETTINGS_IMAGE_SUBITEMS},
    {ID_SETTINGS_FILTERS, SETTINGS_PAGE_GENERAL, SETTINGS_GENERAL_FILTERS},
    {ID_FILTER_EDIT, SETTINGS_PAGE_GENERAL, SETTINGS_GENERAL_FILTERS},
};

struct Relay {
    UINT nID;
    UINT message;
};

// The filter panel's buttons, relayed to the open settings sheet.
constexpr Relay kFilterListRelays[] = {
    {ID_FILTERLIST_NEW, UM_FILTERLIST_ADD},
    {ID_FILTERLIST_DELETE, UM_FILTERLIST_DELETE},
    {ID_FILTERLIST_UP, UM_FILTERLIST_MOVE_UP},
    {ID_FILTERLIST_DOWN, UM_FILTERLIST_MOVE_DOWN},
};

// The application-list editor's buttons, relayed with their own id.
constexpr UINT kAppListCommands[] = {ID_APPLISTDLG_ADD, ID_APPLISTDLG_REMOVE, ID_APPLISTDLG_UP, ID_APPLISTDLG_DOWN};

SettingsSheetFactory& Factory()
{
    static SettingsSheetFactory factory;
    return factory;
}

} // namespace

void SetSettingsSheetFactory(SettingsSheetFactory factory)
{
    Factory() = std::move(factory);
}

const SettingsSheetFactory& GetSettingsSheetFactory()
{
    return Factory();
}

void CChildFrame::MapWindowCommands()
{
    for (const SettingsCommand& command : kSettingsCommands)
        OnCommand(command.nID, [this, command] { RunSettingsSheet(command.nPage, command.nCategory); });
    for (const Relay& relay : kFilterListRelays) {
        OnCommand(relay.nID, [this, relay] {
            if (m_pSettingsSheet)
                SendMessageTo(m_pSettingsSheet->GetWnd(), relay.message, 0, 0);
        });
    }
    for (UINT nID : kAppListCommands)
        OnCommand(nID, [this, nID] { SendMessageTo(m_pAppListDlg, UM_APPLIST_COMMAND, WPARAM(nID), 0); });
    OnCommand(ID_FILE_ADD_SELECTED, this, &CChildFrame::OnFileAddSelected);
    OnUpdateCommandUI(ID_FILE_ADD_SELECTED, this, &CChildFrame::OnUpdateFileAddSelected);
}

void CChildFrame::OnFileAddSelected()
{
    QStringList files;
    if (GetViewerSelection(&files) != 0)
        RegisterFileList(&files);
}

void CChildFrame::OnUpdateFileAddSelected(CCmdUI* pCmdUI)
{
    const CMainView* pMainView = GetMainView();
    // A listing still running may yet replace the rows the selection names.
    pCmdUI->Enable(pMainView && pMainView->GetViewerMode() != 0 && pMainView->GetFileViewSelectedCount() > 0 &&
                   !pMainView->IsFileViewListing() && m_pDocument && m_pDocument->m_bDatabaseOpen);
}

QStringList CChildFrame::BuildOpenFilter()
{
    QStringList filters;
    for (const QString& strName : g_lstFilterNames)
        filters << QtNameFilter(strName, g_mapFilters.value(strName));
    return filters;
}

void CChildFrame::RunSettingsSheet(int nPage, int nCategory)
{
    if (m_pSettingsSheet) {
        m_pSettingsSheet->ShowPageCategory(nPage, nCategory);
        return;
    }
    const SettingsSheetFactory& factory = GetSettingsSheetFactory();
    std::unique_ptr<ISettingsSheet> pSheet = factory ? factory(this, nPage) : nullptr;
    if (!pSheet)
        return;
    if (nCategory != 0 && (nPage == SETTINGS_PAGE_GENERAL || nPage == SETTINGS_PAGE_IMAGE))
        pSheet->SetPageCategory(nPage, nCategory);
    m_pSettingsSheet = pSheet.get();
    pSheet->SetTitle(LoadResString(IDS_SETTINGS_TITLE));
    pSheet->DoModal();
    m_pSettingsSheet = nullptr;
    if (g_bFiltersChanged) {
        if (CMainHeader* pHeader = GetMainHeader())
            pHeader->RefillFilters();
    }
}

void CChildFrame::OpenBookmarkSettings()
{
    RunSettingsSheet(SETTINGS_PAGE_GENERAL, SETTINGS_GENERAL_BOOKMARKS);
}
