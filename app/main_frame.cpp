#include "app/main_frame.h"

#include "app/help_page.h"
#include "app/res_images.h"
#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "platform/cmd/cmd_messages.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

// The toolbars whose button images the menus show, in loading order.
constexpr UINT kMenuToolbars[] = {IDR_TOOLBAR_FILE,     IDR_TOOLBAR_OPERATION,
                                  IDR_TOOLBAR_DATABASE, IDR_TOOLBAR_SETTINGS,
                                  IDR_TOOLBAR_ADD_SELECTED, IDR_TOOLBAR_VIEWER_SWITCH};

// The status bar: the message pane, three count panes (ids set later by
// the catalogue's main view) and the four lock panes.
constexpr UINT kIndicators[] = {ID_SEPARATOR,      ID_SEPARATOR,      ID_SEPARATOR,     ID_SEPARATOR,
                                ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The position of the "表示(&V)" popup in the catalogue window's menu bar.
constexpr UINT kViewPopupIndex = 2;

// The one main window, for the document's lookup of the catalogue window.
CMainFrame* g_pTheMainFrame = nullptr;

CWnd* ActiveCatalogFrame()
{
    return g_pTheMainFrame ? g_pTheMainFrame->MDIGetActive() : nullptr;
}

// The local files among dropped URLs, in the order they came.
QStringList DroppedFiles(const QMimeData* pData)
{
    QStringList lstFiles;
    if (!pData || !pData->hasUrls())
        return lstFiles;
    for (const QUrl& url : pData->urls()) {
        if (url.isLocalFile())
            lstFiles.append(url.toLocalFile());
    }
    return lstFiles;
}

// Whether pWidget is a window that pOwner owns (a dialog made with it as
// parent, at any depth).
bool IsOwnedBy(const QWidget* pWidget, const QWidget* pOwner)
{
    for (const QWidget* w = pWidget ? pWidget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == pOwner)
            return true;
    }
    return false;
}

} // namespace

CMainFrame::CMainFrame() : CMDIFrameWnd(this)
{
    g_pTheMainFrame = this;
    SetActiveCatalogFrameLookup(&ActiveCatalogFrame);

    OnCommand(ID_SUBITEM_REMOVE, this, &CMainFrame::OnSubitemRemove);
    OnCommand(ID_SUBITEM_UP, this, &CMainFrame::OnSubitemUp);
    OnCommand(ID_SUBITEM_DOWN, this, &CMainFrame::OnSubitemDown);
    for (UINT nID : {ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_DEFAULT_HELP})
        OnCommand(nID, this, &CMainFrame::OnHelp);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { OnActiveWindowChanged(); });
}

CMainFrame::~CMainFrame()
{
    // The window's parts outlive this object's own part by a little: they
    // must not call back into it.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    if (m_pMdiArea) {
        QObject::disconnect(m_pMdiArea, nullptr, this, nullptr);
        m_pMdiArea->viewport()->removeEventFilter(this);
    }
    if (g_pTheMainFrame == this) {
        g_pTheMainFrame = nullptr;
        SetActiveCatalogFrameLookup(nullptr);
    }
    m_menuManager.Install(nullptr);
}

BOOL CMainFrame::LoadFrame(UINT nIDResource)
{
    setWindowTitle(LoadResString(nIDResource));
    setWindowIcon(QIcon(LoadResIcon(nIDResource)));
    setMinimumSize(kMinWidth, kMinHeight);
    if (!m_menuDefault.LoadMenu(nIDResource) || !m_menuCatalog.LoadMenu(IDR_CATALOGTYPE))
        return FALSE;
    if (!LoadAccelTable(nIDResource))
        return FALSE;
    OnCreate();
    return TRUE;
}

void CMainFrame::OnCreate()
{
    m_pMdiArea = new QMdiArea(this);
    setCentralWidget(m_pMdiArea);
    SetMdiArea(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateFrameMenu(); });
    // A catalogue window that goes away without being deactivated first.
    m_pMdiArea->viewport()->installEventFilter(this);
    UpdateFrameMenu();

    m_menuManager.Install(this);
    m_menuManager.LoadToolbars(kMenuToolbars, int(std::size(kMenuToolbars)));

    m_wndStatusBar.setObjectName(QStringLiteral("status_bar"));
    setStatusBar(&m_wndStatusBar);
    m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators)));
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CMainFrame::DragAcceptFiles(BOOL bAccept)
{
    setAcceptDrops(bAccept != FALSE);
}

void CMainFrame::SetStatusPanesWide()
{
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_STATUS1, SBPS_NORMAL, 150);
    m_wndStatusBar.SetPaneInfo(2, ID_INDICATOR_STATUS2, SBPS_NORMAL, 140);
    m_wndStatusBar.SetPaneInfo(3, ID_INDICATOR_STATUS3, SBPS_NORMAL, 125);
}

void CMainFrame::SetStatusPanesEven()
{
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_STATUS1, SBPS_NORMAL, 140);
    m_wndStatusBar.SetPaneInfo(2, ID_INDICATOR_STATUS2, SBPS_NORMAL, 140);
    m_wndStatusBar.SetPaneInfo(3, ID_INDICATOR_STATUS3, SBPS_NORMAL, 140);
}

QWidget* CMainFrame::GetLastActivePopup() const
{
    QWidget* pPopup = m_lastActivePopup.data();
    if (pPopup && pPopup != this && pPopup->isVisible() && IsOwnedBy(pPopup, this))
        return pPopup;
    return const_cast<CMainFrame*>(this);
}

void CMainFrame::BringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isVisible()) {
        raise();
        activateWindow();
    }
    QWidget* pPopup = GetLastActivePopup();
    if (pPopup != this) {
        pPopup->raise();
        pPopup->activateWindow();
    }
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT lResult = 0; m_wndStatusBar.AnswerBorrower(message, wParam, lResult))
        return lResult;
    switch (message) {
    case UM_QUERY_ADDED:
    case UM_SEARCH_ID_NOTIFY:
    case UM_LABELS_CHANGED:
    case UM_SETTINGS_MODIFIED:
        SendToCatalog(message, wParam, lParam);
        return 0;
    case UM_FIND_VOLUME_DRIVE:
    case UM_GET_VOLUME_SERIAL:
        return SendToCatalog(message, wParam, lParam);
    case UM_RECORD_DELETED:
        // The detail window's bookmarks go with the record; the catalogue
        // window hears of it only when no detail window is open.
        if (IsDetailOpen())
            return SendMessageTo(m_pDetailFrame, message, wParam, lParam);
        return SendToCatalog(message, wParam, lParam);
    case UM_GROUP_ADDED:
    case UM_GROUP_DELETED:
    case UM_GROUP_RENAMED:
        if (IsDetailOpen())
            SendMessageTo(m_pDetailFrame, message, wParam, lParam);
        SendToCatalog(message, wParam, lParam);
        return 0;
    default:
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void CMainFrame::OnIdleUpdateCmdUI()
{
    CMDIFrameWnd::OnIdleUpdateCmdUI();
    m_wndStatusBar.UpdatePanesFrom(this, 1, 3);
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // The first item of "表示(&V)" switches to the other mode.
    if (pPopupMenu && !bSysMenu && nIndex == kViewPopupIndex && MDIGetActive()) {
        if (SendToCatalog(UM_IS_CATALOGUE_MODE, 0, 0))
            pPopupMenu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, ID_VIEW_FILE_VIEWER,
                                   LoadResString(IDS_VIEW_FILE_VIEWER));
        else
            pPopupMenu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, ID_VIEW_DATABASE_VIEWER,
                                   LoadResString(IDS_VIEW_DATABASE_VIEWER));
    }
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // The detail window stores its own placement while it closes.
    if (m_pDetailFrame) {
        if (QWidget* pDetail = m_pDetailFrame->GetFrameWidget())
            pDetail->close();
    }
    StorePlacement();
    if (m_pMdiArea) {
        m_pMdiArea->closeAllSubWindows();
        for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList()) {
            if (!pSub->isHidden()) {
                pEvent->ignore(); // the catalogue window refused to close
                return;
            }
        }
    }
    QMainWindow::closeEvent(pEvent);
    pEvent->accept();
    emit frameClosed();
}

void CMainFrame::showEvent(QShowEvent* pEvent)
{
    m_bShownOnce = true;
    QMainWindow::showEvent(pEvent);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!DroppedFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!DroppedFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    activateWindow();
    // The list lives only for the send: the catalogue window copies what it keeps.
    QStringList lstFiles = DroppedFiles(pEvent->mimeData());
    if (lstFiles.isEmpty())
        return;
    SendToCatalog(UM_ADD_FILES, reinterpret_cast<WPARAM>(&lstFiles), 0);
    pEvent->acceptProposedAction();
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (m_pMdiArea && pWatched == m_pMdiArea->viewport() &&
        (pEvent->type() == QEvent::ChildRemoved || pEvent->type() == QEvent::ChildAdded)) {
        // After the area has updated its list.
        QMetaObject::invokeMethod(this, [this] { UpdateFrameMenu(); }, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::OnSubitemRemove()
{
    SendToCatalog(UM_SUBITEM_REMOVE, 0, 0);
}

void CMainFrame::OnSubitemUp()
{
    SendToCatalog(UM_SUBITEM_MOVE_UP, 0, 0);
}

void CMainFrame::OnSubitemDown()
{
    SendToCatalog(UM_SUBITEM_MOVE_DOWN, 0, 0);
}

void CMainFrame::OnHelp()
{
    OpenHelpPage(this);
}

LRESULT CMainFrame::SendToCatalog(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageTo(MDIGetActive(), message, wParam, lParam);
}

BOOL CMainFrame::IsDetailOpen() const
{
    return m_bDetailOpen && m_pDetailFrame != nullptr;
}

void CMainFrame::UpdateFrameMenu()
{
    CMenu* pWanted = MDIGetActive() ? &m_menuCatalog : &m_menuDefault;
    if (pWanted == m_pShownMenu || !pWanted->IsLoaded())
        return;
    pWanted->AttachToMenuBar(menuBar(), this);
    m_pShownMenu = pWanted;
}

void CMainFrame::StorePlacement()
{
    // A minimised window keeps the placement stored before; a window never
    // shown has no placement of its own.
    if (!m_bShownOnce || isMinimized())
        return;
    const QRect rcWindow = frameGeometry();
    g_ptMainTopLeft = rcWindow.topLeft();
    g_sizeMain = rcWindow.size();
    g_bMainZoomed = isMaximized() ? 1 : 0;
}

void CMainFrame::OnActiveWindowChanged()
{
    QWidget* pActive = QApplication::activeWindow();
    if (pActive == this || IsOwnedBy(pActive, this))
        m_lastActivePopup = pActive;
}
