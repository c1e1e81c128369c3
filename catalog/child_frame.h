#pragma once
// The catalogue window: the MDI child of the main window that shows one
// open catalogue database. Its client area is a tree of six static
// splitters:
//
//   outer (2 x 1):      toolbar strip (CLumarionView) over the rest
//   shortcut (1 x 2):   shortcut bar (Database, Application, Tool) beside
//   group (1 x 2):      group column beside the main column
//   group column (2x1): group header (CGroupHeaderView) over the group pane (CGroupView2)
//   main column (2x1):  main header (CMainHeader) over the view splitter
//   view (2 x 1):       main record view (CMainView) over the sub view (CMainSubView)
//
// Every other part of the window reaches a pane through the pane getters.
// The group column and the sub view can be hidden and shown again at the
// size they had; their sizes and shown flags live in the settings globals.
// The window switches between catalogue mode (records) and file-viewer mode
// as the group pane's tab says. Commands go to the main record view first.
// It opens maximised and stays so: it has no buttons in its caption, and a
// request to become a normal or minimised window is refused before any
// pane is laid out at another size.
//
// Interface thread only.

#include "app/limit_splitters.h"
#include "app/plain_splitters.h"
#include "catalog/shortcut_list_ex.h"
#include "media/video/fxvid32.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/wintypes.h"

#include <QMdiSubWindow>
#include <QString>

#include <memory>

class CCmdUI;
class CDBListView;
class CGroupHeaderView;
class CGroupView2;
class CLumarionDoc;
class CLumarionView;
class CMainHeader;
class CMainSubView;
class CMainView;
class SECShortcutBar;

class CChildFrame : public QMdiSubWindow, public CFrameWnd {
public:
    CChildFrame();
    ~CChildFrame() override;

    // Builds the window for the document, which it owns from then on:
    // window style, the hidden video control, then the panes. FALSE when
    // something could not be created (the window is then unusable).
    BOOL LoadFrame(std::unique_ptr<CLumarionDoc> pDocument);
    // After the document is ready: every view's first update; the window
    // opens maximised with the toolbar strip as its active view.
    void InitialUpdateFrame();

    CLumarionDoc* GetDocument() const { return m_pDocument.get(); }

    // Pane getters.
    CMainView* GetMainView() const;
    CMainSubView* GetMainSubView() const;
    CMainHeader* GetMainHeader() const;
    CGroupHeaderView* GetGroupHeaderView() const;
    CGroupView2* GetGroupView() const;
    CDBListView* GetDatabaseList() const { return m_pDatabaseList; }
    SECShortcutBar* GetShortcutBar() const { return m_pShortcutBar; }

    // Set once the client area has been built.
    BOOL ArePanesCreated() const { return m_bPanesCreated; }

    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Pane toggles (ID_VIEW_GROUP_WINDOW, ID_VIEW_COMMENT_WINDOW).
    void OnViewGroupWindow();
    void OnViewCommentWindow();

protected:
    void PreCreateWindow();
    void OnCreate();
    BOOL OnCreateClient();
    void OnSize(int cx, int cy);
    void OnDestroy();

    void OnViewFileViewer();
    void OnViewDatabaseViewer();
    void OnUpdateViewGroupWindow(CCmdUI* pCmdUI);
    void OnUpdateViewCommentWindow(CCmdUI* pCmdUI);
    LRESULT OnSplitterMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetViewerMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnTogglePane(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsCatalogueMode(WPARAM wParam, LPARAM lParam);

    // Forwards between the panes (child_frame_hub.cpp).
    LRESULT OnFolderSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFileFilter(WPARAM wParam, LPARAM lParam);
    LRESULT OnFolderComboSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnSearchIdNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupRenamed(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnDatabaseRegistered(WPARAM wParam, LPARAM lParam);
    LRESULT OnDatabaseUnregistered(WPARAM wParam, LPARAM lParam);
    LRESULT OnDatabaseRenamed(WPARAM wParam, LPARAM lParam);
    // ID_FILTER_DELETE: the main header's chosen file-type filter goes.
    void OnFilterDelete();

    // The shortcut bar's lists.
    void CreateDatabaseList();
    void CreateApplicationList();
    void CreateToolList();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyWindowStyle();
    // Height given to the main record view so that the sub view gets
    // nCommentHeight, for a client area cy high.
    int MainViewHeight(int cy, int nCommentHeight) const;
    // True while the file viewer is shown.
    bool IsFileViewerMode() const;

    BOOL m_bPanesCreated = FALSE;
    // Set once the window is maximised: from then on it stays so.
    bool m_bKeepMaximised = false;
    BOOL m_bGroupPaneShown;
    BOOL m_bCommentPaneShown;
    CNoBorderSplitterEx m_wndOuterSplitter{TRUE};
    CMySplitterWnd m_wndShortcutSplitter;
    CLimitSplitterWnd m_wndGroupSplitter;
    CNoBorderSplitter m_wndGroupColumn{TRUE};
    CNoBorderSplitter m_wndMainColumn{TRUE};
    CVerLimitSplitterWnd m_wndViewSplitter;
    int m_nGroupPaneWidth;
    int m_nSavedGroupWidth;
    int m_nSavedCommentHeight;
    int m_nCommentPaneHeight;
    CFxvid32 m_wndVideo;
    SECShortcutBar* m_pShortcutBar = nullptr;
    CDBListView* m_pDatabaseList = nullptr;
    SECShortcutListCtrlEx m_wndAppList;
    SECShortcutListCtrlEx m_wndToolList;

    std::unique_ptr<CLumarionDoc> m_pDocument;

    // The answer to UM_GET_FILE_FILTER, valid until the next one.
    QString m_strFileFilter;
};
