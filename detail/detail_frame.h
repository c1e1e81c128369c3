#pragma once
// The detail window: a top-level window owned by the main window that shows
// one record of the active catalogue's current result. There is at most
// one. Its client area is a tree of four static splitters:
//
//   outer   (2 x 1): the toolbar (CDetailToolBarView) over the rest
//   data    (1 x 2): the left part beside the data pane (CDetailDataView)
//   comment (2 x 1): the upper part over the comment and information tabs
//                    (CDetailMultiView)
//   media   (1 x 2): the operation buttons (COperationView) beside the media
//                    view (CDetailView)
//
// The window knows its record by its [ID]. It never moves through the
// records by itself: navigation, delete and going to a bookmark ask the
// active catalogue window (UM_GOTO_RECORD, UM_DELETE_DETAIL_RECORD), which
// calls back through OpenDetailWindow (detail_opener.h) with the new row.
// After every re-query of the catalogue it finds its row again by the id,
// and closes when the record is gone; before its catalogue closes or is
// replaced it closes, with its question about unsaved edits
// (data/record_window.h).
//
// Closing asks about unsaved edits. When the user closes the window (its
// close button or close command), answers Yes and the save fails, the
// window stays open on its record with the edits; a close by the program
// (the catalogue closing or switching, the program ending) goes on after
// the failure was reported.
//
// The frame answers the private messages of its panes (the table in
// WindowProc); the panes reach one another only through it.
//
// Interface thread only.

#include "app/limit_splitters.h"
#include "app/plain_splitters.h"
#include "app/progress_status_bar.h"
#include "data/record_window.h"
#include "detail/detail_record.h"
#include "platform/cmd/cool_menu.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "platform/core/wintypes.h"

#include <QBasicTimer>
#include <QMainWindow>
#include <QString>

class CBookmarkEditDlg;
class CCmdUI;
class CDetailCommentView;
class CDetailDataView;
class CDetailInfoView;
class CDetailMultiView;
class CDetailToolBarView;
class CDetailView;
class CJoinQuerySet;
class CLumarionDoc;
class CMainSet;
class COperationView;

class CDetailFrame : public QMainWindow, public CFrameWnd, public CRecordWindow {
public:
    // The smallest size the window can be given.
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 300;

    CDetailFrame();
    ~CDetailFrame() override;

    // Builds the window from resource nIDResource (130) for the catalogue's
    // document: menu, keys, status bar, the panes (each a view of pDoc).
    // pMainFrame is the main window, owner of this one. The window stays
    // hidden. FALSE when a part could not be made.
    BOOL LoadFrame(UINT nIDResource, CFrameWnd* pMainFrame, CLumarionDoc* pDoc);
    // Every pane's first update, with the document's join set on the record
    // to show. The window stays hidden: the opener shows it.
    void InitialUpdateFrame();

    // Fills m_record from the current row of pSet, then its volume columns
    // from pMainSet (filtered to the record and emptied again) and the path
    // resolved for the drive that holds the volume now.
    void LoadRecord(CJoinQuerySet* pSet, CMainSet* pMainSet);
    // After a save: every column but the group's from the Main set's
    // current row, the path resolved. The set's filter is not touched.
    void LoadRecordFromMainSet(CMainSet* pMainSet);

    CLumarionDoc* GetDocument() const { return m_pDocument; }
    const DetailRecord& GetRecord() const { return m_record; }

    // The panes (null before they exist).
    CDetailToolBarView* GetToolBarView() const;
    CDetailDataView* GetDataView() const;
    CDetailMultiView* GetMultiView() const;
    COperationView* GetOperationView() const;
    CDetailView* GetDetailView() const;
    CDetailCommentView* GetCommentView() const;
    CDetailInfoView* GetInfoView() const;

    // The number of rows of the catalogue's current result.
    int GetResultRowCount() const;
    // The record this window asked the catalogue to delete, -1 when none.
    long GetDeletingRecordID() const { return m_lDeletingID; }
    // The catalogue deleted nothing: the window finds its record again, or
    // closes when it has left the result.
    void EndDelete();
    // The toolbar row's height, when the toolbar's bands need another.
    void SetToolBarRowHeight(int cy);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnIdleUpdateCmdUI() override;

    // CRecordWindow.
    void OnResultRequeried() override;
    void OnCatalogueClosing() override;

    CFrameWnd* m_pMainFrame = nullptr;
    BOOL m_bPanesCreated = FALSE;
    CProgressStatusBar m_wndStatusBar;
    CCoolMenuManager m_menuManager;
    BOOL m_bMaximized = FALSE;
    int m_nCurrentRow = -1;
    DetailRecord m_record;
    BOOL m_bCommentPaneShown;
    BOOL m_bDataPaneShown;
    // Declared parent before child: each nested splitter goes before the
    // one that holds it.
    CNoBorderSplitterEx m_wndOuterSplitter{TRUE};
    CLimitSplitterWndEx m_wndDataSplitter;
    CVerLimitSplitterWnd m_wndCommentSplitter;
    CNoBorderSplitter m_wndMediaSplitter{TRUE};
    int m_nCommentPaneHeight;
    int m_nLastCommentPaneHeight;
    int m_nDataPaneWidth;
    int m_nLastDataPaneWidth;
    int m_nDataWidthReports = 0;
    int m_nHiddenDataMargin = 9;
    BOOL m_bLayoutDone = FALSE;
    UINT m_nLayoutTimer = 1000;
    CBookmarkEditDlg* m_pBookmarkDlg = nullptr;

protected:
    void PreCreateWindow();
    BOOL OnCreate();
    BOOL OnCreateClient();
    void OnSize(int cx, int cy);
    void OnLayoutTimer();

    void changeEvent(QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;

private:
    // Commands (detail_frame_commands.cpp).
    void RegisterCommands();
    void OnRecordFirst();
    void OnRecordPrev();
    void OnRecordNext();
    void OnRecordLast();
    void OnUpdateRecordFirstPrev(CCmdUI* pCmdUI);
    void OnUpdateRecordNextLast(CCmdUI* pCmdUI);
    void OnRecordDeleteCurrent();
    void OnRecordSaveCurrent();
    void OnUpdateRecordSaveCurrent(CCmdUI* pCmdUI);
    void OnMediaPlay();
    void OnMediaStop();
    void OnMediaPause();
    void OnMediaPrev();
    void OnMediaNext();
    void OnMediaIndex();
    void OnMediaCapture();
    void OnImageSaveAs();
    void OnUpdateImageSaveAs(CCmdUI* pCmdUI);
    void OnDetailClose();
    void OnViewDetailData();
    void OnViewDetailComment();
    void OnUpdateViewDetailData(CCmdUI* pCmdUI);
    void OnUpdateViewDetailComment(CCmdUI* pCmdUI);
    void OnBookmarkAdd();
    void OnBookmarkGoto();
    void OnBookmarkEdit();
    void OnBookmarkDelete();
    void OnBookmarkSettings();
    void OnBookmarkListDelete();
    void OnBookmarkListUp();
    void OnBookmarkListDown();
    void OnUpdateIndicator(CCmdUI* pCmdUI);
    // The operation panel's pause button follows the media view.
    void UpdatePauseState();
    // Asks the active catalogue window to show row nRow.
    void GotoRecord(int nRow);

    // Messages and the record (detail_frame_record.cpp).
    LRESULT OnSplitterMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecordDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupChanged(UINT message, WPARAM wParam, LPARAM lParam);
    // The path to open now for the record's stored path and volume.
    QString ResolvedPath(const QString& strPath, const QString& strSerial) const;
    // The window closes because its record is gone: unsaved edits cannot be
    // saved any more, which the user is told.
    void CloseForGoneRecord();

    // Placement and panes (detail_frame.cpp).
    void ToggleDataPane();
    void ToggleCommentPane();
    // The ideal size of the first pane of a splitter that leaves the second
    // nSecond pixels.
    static int FirstPaneSizeFor(const CSplitterWnd& splitter, int nSecond);
    // Lays a splitter out as the frame decided; its report is no choice of
    // the user's.
    void LayOut(CSplitterWnd& splitter);
    // Shows or hides a splitter's first pane as the frame decided; the
    // size the splitter reports meanwhile is no choice of the user's.
    void ShowFirstPane(CLimitSplitterWnd& splitter, BOOL bShow);
    void StorePlacement();

    CLumarionDoc* m_pDocument = nullptr;
    CMenu m_menu;
    QBasicTimer m_timerLayout;
    // A pane size reported is the user's only when the splitter was
    // dragged: not while the frame lays it out, nor while it takes a new
    // size (the frame lays it out again then).
    bool m_bLayingOut = false;
    QSize m_sizeDataLaidOut;
    QSize m_sizeCommentLaidOut;
    // The record this window asked the catalogue to delete: its leaving the
    // result is expected, the catalogue then moves the window on.
    long m_lDeletingID = -1;
    // Set while the window's own close command closes it.
    bool m_bUserClose = false;
};
