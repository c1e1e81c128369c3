// The catalogue window: construction, panes, command routing.

#include "catalog/child_frame.h"

#include "app/settings/settings_globals.h"
#include "catalog/db_list_view.h"
#include "catalog/group_header_view.h"
#include "catalog/group_view.h"
#include "catalog/lumarion_view.h"
#include "catalog/main_header.h"
#include "catalog/main_sub_view.h"
#include "catalog/main_view.h"
#include "catalog/shortcut_bar.h"
#include "data/lumarion_doc.h"
#include "data/register_commits.h"
#include "data/register_preparer.h"
#include "platform/core/syscolors.h"
#include "platform/imaging/imaging.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"

#include <QEvent>
#include <QMdiArea>
#include <QResizeEvent>

#include <memory>

namespace {

constexpr int kPhotoCDResolution = 2; // 256 x 384

// Puts a new pane window into a splitter at its initial size, so that the
// frame's first sizing already sees the pane's height. The splitter owns the
// pane from then on; a pane it refuses is destroyed. Returns the placed
// pane, or null.
template <class TPane>
TPane* PlacePane(CSplitterWnd& splitter, int row, int col, std::unique_ptr<TPane> pWnd, QSize sizeInit)
{
    pWnd->resize(sizeInit);
    if (!splitter.CreateView(row, col, pWnd.get(), sizeInit))
        return nullptr;
    return pWnd.release();
}

// A new view of the document, for PlacePane.
template <class TView>
std::unique_ptr<TView> NewView(CLumarionDoc* pDoc)
{
    auto pView = std::make_unique<TView>();
    pDoc->AddView(pView.get());
    return pView;
}

} // namespace

CChildFrame::CChildFrame()
    : CFrameWnd(this)
    , m_bGroupPaneShown(g_bGroupPaneShown ? TRUE : FALSE)
    , m_bCommentPaneShown(g_bCommentPaneShown ? TRUE : FALSE)
    , m_nGroupPaneWidth(g_nGroupPaneWidth)
    , m_nSavedGroupWidth(g_nGroupPaneWidth)
    , m_nSavedCommentHeight(g_nCommentPaneHeight)
    , m_nCommentPaneHeight(g_nCommentPaneHeight)
    , m_volumes([this](const QString& strRoot) { return GetDriveVolumeName(strRoot); },
                [this](const QString& strRoot) { return GetDriveVolumeSerial(strRoot); })
{
    OnCommand(ID_VIEW_GROUP_WINDOW, this, &CChildFrame::OnViewGroupWindow);
    OnCommand(ID_VIEW_COMMENT_WINDOW, this, &CChildFrame::OnViewCommentWindow);
    OnCommand(ID_VIEW_FILE_VIEWER, this, &CChildFrame::OnViewFileViewer);
    OnCommand(ID_VIEW_DATABASE_VIEWER, this, &CChildFrame::OnViewDatabaseViewer);
    OnUpdateCommandUI(ID_VIEW_GROUP_WINDOW, this, &CChildFrame::OnUpdateViewGroupWindow);
    OnUpdateCommandUI(ID_VIEW_COMMENT_WINDOW, this, &CChildFrame::OnUpdateViewCommentWindow);

    // The database commands act on the shortcut bar's Database list, which
    // never holds the focus itself.
    for (UINT nID : {ID_DATABASE_NEW, ID_DATABASE_OPEN, ID_DATABASE_RENAME, ID_DATABASE_UNREGISTER}) {
        OnCommand(nID, [this, nID] {
            if (m_pDatabaseList)
                m_pDatabaseList->OnCmdMsg(nID, CN_COMMAND, nullptr);
        });
    }
    for (UINT nID : {ID_DATABASE_RENAME, ID_DATABASE_UNREGISTER}) {
        OnUpdateCommandUI(nID, [this, nID](CCmdUI* pCmdUI) {
            if (m_pDatabaseList)
                m_pDatabaseList->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, pCmdUI);
            else
                pCmdUI->Enable(FALSE);
        });
    }
    OnCommand(ID_FILTER_DELETE, this, &CChildFrame::OnFilterDelete);
    // The document's own command.
    OnCommand(ID_DATABASE_CLOSE, [this] {
        if (m_pDocument)
            m_pDocument->OnDatabaseClose();
    });
    MapWindowCommands();
    MapRegistrationCommands();
    RegisterApplicationCommands();
}

CChildFrame::~CChildFrame()
{
    // The panes may still serve messages while they go (a file list waits
    // for its listing thread): none reaches this window's handlers, whose
    // panes and members are going too.
    m_bDestroying = TRUE;
    OnDestroy();
    // The document closes its catalogue while its views still exist.
    if (m_pDocument) {
        m_pDocument->OnCloseDocument();
        m_pDocument.reset();
    }
}

BOOL CChildFrame::LoadFrame(std::unique_ptr<CLumarionDoc> pDocument)
{
    m_pDocument = std::move(pDocument);
    if (!m_pDocument)
        return FALSE;
    PreCreateWindow();
    OnCreate();
    return OnCreateClient();
}

void CChildFrame::PreCreateWindow()
{
    ApplyWindowStyle();
    setAttribute(Qt::WA_DeleteOnClose);
}

void CChildFrame::ApplyWindowStyle()
{
    // A caption without a system menu, and so without buttons: the window
    // cannot be restored or minimised. The title never shows the
    // document's name.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void CChildFrame::OnCreate()
{
    imaging::ImgSetPhotoCDResolution(kPhotoCDResolution);
    // The hidden video control that reads the facts of video files; placed
    // far outside the client area so that it never shows.
    m_wndVideo.Create(QString(), 0, QRect(3000, 3000, 0, 0), this, IDC_VIDEO, this);
    m_wndVideo.SetDisplayMode(VIDEO_DISPLAY_QUERY);
    m_wndVideo.show();
}

BOOL CChildFrame::OnCreateClient()
{
    CLumarionDoc* pDoc = m_pDocument.get();
    constexpr DWORD dwInner = WS_CHILD | WS_VISIBLE | WS_BORDER;

    // 1. The toolbar strip over everything else.
    if (!m_wndOuterSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    setWidget(&m_wndOuterSplitter);
    m_wndOuterSplitter.installEventFilter(this);
    if (!PlacePane(m_wndOuterSplitter, 0, 0, NewView<CLumarionView>(pDoc), QSize(500, 27)))
        return FALSE;

    // 2. The shortcut bar beside the work area.
    if (!m_wndShortcutSplitter.CreateStatic(&m_wndOuterSplitter, 1, 2, dwInner,
                                            m_wndOuterSplitter.IdFromRowCol(1, 0)))
        return FALSE;
    m_pShortcutBar = PlacePane(m_wndShortcutSplitter, 0, 0, std::make_unique<SECShortcutBar>(), QSize(79, 400));
    if (!m_pShortcutBar)
        return FALSE;
    m_pShortcutBar->SetBarStyle(m_pShortcutBar->GetBarStyle() | SEC_OBS_BUTTONFEEDBACK);
    m_pShortcutBar->update();

    // 3. Its three bars.
    CreateDatabaseList();
    m_pShortcutBar->AddBar(m_pDatabaseList, QStringLiteral("Database"));
    CreateApplicationList();
    m_pShortcutBar->AddBar(&m_wndAppList, QStringLiteral("Application"));
    CreateToolList();
    m_pShortcutBar->AddBar(&m_wndToolList, QStringLiteral("Tool"));
    m_pShortcutBar->ActivateBar(0);

    // 4. The group column beside the main column.
    if (!m_wndGroupSplitter.CreateStatic(&m_wndShortcutSplitter, 1, 2, dwInner,
                                         m_wndShortcutSplitter.IdFromRowCol(0, 1)))
        return FALSE;
    m_wndGroupSplitter.SetParentFrame(this);
    if (!m_wndGroupColumn.CreateStatic(&m_wndGroupSplitter, 2, 1, dwInner, m_wndGroupSplitter.IdFromRowCol(0, 0)))
        return FALSE;
    if (!PlacePane(m_wndGroupColumn, 0, 0, NewView<CGroupHeaderView>(pDoc), QSize(200, 30)))
        return FALSE;
    if (!PlacePane(m_wndGroupColumn, 1, 0, NewView<CGroupView2>(pDoc), QSize(200, 300)))
        return FALSE;

    if (!m_wndMainColumn.CreateStatic(&m_wndGroupSplitter, 2, 1, dwInner, m_wndGroupSplitter.IdFromRowCol(0, 1)))
        return FALSE;
    if (!PlacePane(m_wndMainColumn, 0, 0, NewView<CMainHeader>(pDoc), QSize(300, 30)))
        return FALSE;
    if (!m_wndViewSplitter.CreateStatic(&m_wndMainColumn, 2, 1, dwInner, m_wndMainColumn.IdFromRowCol(1, 0)))
        return FALSE;
    m_wndViewSplitter.SetParentFrame(this);
    CMainView* pMainView = PlacePane(m_wndViewSplitter, 0, 0, NewView<CMainView>(pDoc), QSize(300, 30));
    if (!pMainView)
        return FALSE;
    // Its list, matrix and file list are views of the document too.
    if (pMainView->OnCreate() < 0)
        return FALSE;
    if (!PlacePane(m_wndViewSplitter, 1, 0, NewView<CMainSubView>(pDoc), QSize(0, 50)))
        return FALSE;

    // 5. Sizing may begin.
    m_bPanesCreated = TRUE;
    return TRUE;
}

void CChildFrame::CreateDatabaseList()
{
    m_pDatabaseList = new CDBListView(m_pShortcutBar);
    m_pDatabaseList->hide();
    m_pDocument->AddView(m_pDatabaseList);
}

void CChildFrame::InitialUpdateFrame()
{
    for (CView* pView : m_pDocument->GetViews())
        pView->OnInitialUpdate();
    // The toolbar strip (the first pane) is the active view until another
    // view takes the focus.
    if (auto* pStrip = dynamic_cast<CView*>(m_wndOuterSplitter.GetPane(0, 0)))
        SetActiveView(pStrip);
    // The first layout happens at the maximised size already: a layout at
    // some passing size would clamp the panes and report the clamped sizes
    // as the user's.
    QMdiArea* pArea = mdiArea();
    if (pArea)
        resize(pArea->viewport()->size());
    // The MDI area gives its windows a system menu; this one has none.
    ApplyWindowStyle();
    showMaximized();
    m_bKeepMaximised = true;
    if (pArea)
        pArea->setActiveSubWindow(this);
}

void CChildFrame::OnDestroy()
{
    EndDragCursor();
    m_wndVideo.SetCommand(VIDEO_CMD_CLOSE);
    m_wndVideo.hide();
}

CMainView* CChildFrame::GetMainView() const
{
    return dynamic_cast<CMainView*>(m_wndViewSplitter.GetPane(0, 0));
}

CMainSubView* CChildFrame::GetMainSubView() const
{
    return dynamic_cast<CMainSubView*>(m_wndViewSplitter.GetPane(1, 0));
}

CMainHeader* CChildFrame::GetMainHeader() const
{
    return dynamic_cast<CMainHeader*>(m_wndMainColumn.GetPane(0, 0));
}

CGroupHeaderView* CChildFrame::GetGroupHeaderView() const
{
    return dynamic_cast<CGroupHeaderView*>(m_wndGroupColumn.GetPane(0, 0));
}

CGroupView2* CChildFrame::GetGroupView() const
{
    return dynamic_cast<CGroupView2*>(m_wndGroupColumn.GetPane(1, 0));
}

BOOL CChildFrame::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (m_bDestroying)
        return FALSE;
    // The main record view decides first, whatever the frame maps.
    if (CMainView* pMainView = GetMainView(); pMainView && pMainView->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

LRESULT CChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bDestroying)
        return 0;
    switch (message) {
    case UM_SPLITTER_MOVED: return OnSplitterMoved(wParam, lParam);
    case UM_SET_VIEWER_MODE: return OnSetViewerMode(wParam, lParam);
    case UM_TOGGLE_PANE: return OnTogglePane(wParam, lParam);
    case UM_IS_CATALOGUE_MODE: return OnIsCatalogueMode(wParam, lParam);
    case UM_FOLDER_SELECTED: return OnFolderSelected(wParam, lParam);
    case UM_GET_FILE_FILTER: return OnGetFileFilter(wParam, lParam);
    case UM_FOLDER_COMBO_SELECTED: return OnFolderComboSelected(wParam, lParam);
    case UM_QUERY_ADDED: return OnQueryAdded(wParam, lParam);
    case UM_SEARCH_ID_NOTIFY: return OnSearchIdNotify(wParam, lParam);
    case UM_GROUP_SELECTED: return OnGroupSelected(wParam, lParam);
    case UM_SELECT_ALL_GROUPS: return OnSelectAllGroups(wParam, lParam);
    case UM_GROUP_ADDED: return OnGroupAdded(wParam, lParam);
    case UM_GROUP_DELETED: return OnGroupDeleted(wParam, lParam);
    case UM_GROUP_RENAMED: return OnGroupRenamed(wParam, lParam);
    case UM_SELECT_GROUP: return OnSelectGroup(wParam, lParam);
    case UM_DATABASE_REGISTERED: return OnDatabaseRegistered(wParam, lParam);
    case UM_DATABASE_UNREGISTERED: return OnDatabaseUnregistered(wParam, lParam);
    case UM_DATABASE_RENAMED: return OnDatabaseRenamed(wParam, lParam);
    case UM_REGISTER_FILE: return OnRegisterFile(wParam, lParam);
    case UM_ADD_FILES: return OnAddFiles(wParam, lParam);
    case UM_OPEN_SETTINGS: OpenBookmarkSettings(); return 0;
    case UM_SHOW_FILE_INFO: return OnShowFileInfo(wParam, lParam);
    case UM_GET_CURRENT_FOLDER: return OnGetCurrentFolder(wParam, lParam);
    case UM_GET_VIDEO_INFO: return OnGetVideoInfo(wParam, lParam);
    case UM_GET_DRAGGED_FILES: return OnGetDraggedFiles(wParam, lParam);
    case UM_FIND_VOLUME_DRIVE: return OnFindVolumeDrive(wParam, lParam);
    case UM_GET_VOLUME_SERIAL: return OnGetVolumeSerial(wParam, lParam);
    case UM_LAUNCH_REQUEST: return OnLaunchRequest(wParam, lParam);
    case UM_LAUNCH_FINISHED: return OnLaunchFinished(wParam, lParam);
    case UM_SUBITEM_REMOVE:
    case UM_SUBITEM_MOVE_UP:
    case UM_SUBITEM_MOVE_DOWN: return OnSubitemMessage(message, wParam, lParam);
    case UM_SET_PROGRESS_DIALOG: return OnSetProgressDialog(wParam, lParam);
    case UM_DRAG_RECORDS_OVER: return OnDragRecordsOver(wParam, lParam);
    case UM_DRAG_FILES_OVER: return OnDragFilesOver(wParam, lParam);
    case UM_DROP_RECORDS: return OnDropRecords(wParam, lParam);
    case UM_DROP_FILES: return OnDropFiles(wParam, lParam);
    default: break;
    }
    if (LRESULT lResult = 0; OnRecordMessage(message, wParam, lParam, lResult))
        return lResult;
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CChildFrame::changeEvent(QEvent* event)
{
    // Refused before the sub-window takes the new state: a layout at the
    // restored size would report its pane sizes as the user's.
    const Qt::WindowStates state = windowState();
    if (event->type() == QEvent::WindowStateChange && m_bKeepMaximised &&
        (!(state & Qt::WindowMaximized) || (state & Qt::WindowMinimized))) {
        setWindowState((state & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    QMdiSubWindow::changeEvent(event);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The client area's new size, before the splitters lay out for it.
    if (watched == &m_wndOuterSplitter && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        OnSize(size.width(), size.height());
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
