#pragma once
// The main record view: the upper record pane of the catalogue window. A
// tab control of four tabs holds the record list (tab 0) and the thumbnail
// matrix (tabs 1 to 3: large, middle, small cards) and, in file-viewer
// mode, the file list instead (the tabs then choose its report or icon
// sizes). It is the first command target of the catalogue window, so the
// commands on records live here: the record commands (record_commands.cpp),
// the searches and saved queries (main_view_search.cpp), and the
// enable rule and status panes (main_view_status.cpp). It opens the detail
// window on a row and moves it to another one.
//
// What holds:
//   - The three child views are made once, when the view is created, as
//     views of the catalogue's document; a record view hidden by a tab or
//     mode change is kept, never destroyed. A child that could not be made
//     leaves its flag FALSE; every operation that needs it then does
//     nothing, and the next tab change tries the list or the matrix again.
//   - m_nRecordTab is the tab shown last in record mode. The focused row
//     goes across only between the list and the matrix (a move between two
//     matrix tabs keeps the matrix's own position), and a mode switch
//     carries no row.
//   - Rows are positions in the document's join set, the result in its
//     order; the selection is the one every row view shares
//     (views/row_selection.h). A row past the end of the result reads as
//     not there: the operations on it report FALSE.
//
// Interface thread only.

#include "catalog/main_view_tabs.h"
#include "catalog/search_dlg.h"
#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class CCmdUI;
class CFileView;
class CLstView;
class CLumarionDoc;
class CMainFrame;
class CMatrixView;
class CRowSelection;
class CRowView;
class QTreeWidget;

class CMainView : public QWidget, public CView {
public:
    explicit CMainView(QWidget* parent = nullptr);
    ~CMainView() override;

    CLumarionDoc* GetDocument() const;

    // Made by the catalogue window once the view belongs to its document:
    // the tab control, the list, the matrix and the file list, then the
    // list is shown (or the file list, in file-viewer mode). -1 when the
    // view itself cannot stand.
    int OnCreate();
    void OnInitialUpdate() override;

    // ---- Operations for the other panes (the catalogue window calls them).

    // Record mode (FALSE) or file-viewer mode (TRUE).
    void SetViewerMode(BOOL bFileViewer);
    int GetViewerMode() const { return m_bFileViewer ? 1 : 0; }
    // The file list lists a folder; nothing without a file list.
    void SetViewerFolder(const QString& strFolder);
    int GetFileViewSelectedCount() const;
    // The number of files the file list shows.
    int GetFileViewItemCount() const;
    BOOL IsFileViewListing() const;
    // Opens the detail window on a row of the result, or moves the open one
    // there. FALSE when the row is outside the result or the user kept the
    // detail window's unsaved edits by cancelling its question.
    BOOL OpenDetail(int nRow);
    void CloseDetail();
    // The row of the record the detail window asked to delete, found by its
    // [ID]: row nRow (where it stood when the window asked) when that still
    // holds it, else wherever it stands now. -1 when the window asks for no
    // delete or the record has left the result.
    int FindDetailDeletingRow(int nRow);
    // The detail window's delete ended without deleting its record.
    void EndDetailDelete();
    // While a modal box is up over the records, the visible record view
    // shows a snapshot of itself (nothing in file-viewer mode).
    void FreezeViews();
    void UnfreezeViews();
    // The visible record view makes the row the focused and only selected
    // one and scrolls it into view.
    void SetFocusRecord(int nRow);
    // The visible view tells the catalogue window its selection again.
    void ReportSelection();
    // UM_LABELS_CHANGED: the shown fields changed (headers rebuilt, records
    // read again), or only their labels or the captions.
    void RefreshViews(BOOL bShownChanged, BOOL bCaptionsChanged);
    // UM_SETTINGS_MODIFIED from the image settings: the matrix takes the
    // thumbnail settings again.
    void ApplyMatrixSettings(int n);

    // ---- The record commands (record_commands.cpp).

    void OnSelectAll();
    void OnRecordDelete();
    // Deletes the record at a row (its bookmarks go with it); FALSE at the
    // end of the result or when the engine refused.
    BOOL DeleteRecord(int nRow);
    // The detail window deleted its record: the row goes and the records
    // are read again; a failure beeps. TRUE when the record went.
    BOOL DeleteRecordAt(int nRow);
    // Every selected record into group nGID (0: no group). TRUE when every
    // one was moved.
    BOOL SetGroupOfSelected(long nGID);
    void OnViewNoThumbnails();
    void OnViewThumbnails();
    // Adds the sound records (all, or the selected ones) to the sound
    // player's list; the seconds of play time added.
    long AddSoundRecordsToList(QTreeWidget* pList, BOOL bAll);
    // The selected records' files as they are found now, one element per
    // path, in row order; records without a path are left out.
    QStringList GetSelectedPathList();
    // The same as the answer to UM_GET_SELECTED_RECORD_PATHS: "" when no
    // record is selected; with bOnlyAsk "OK"; otherwise each path one shell
    // word after one blank.
    QString GetSelectedPaths(BOOL bOnlyAsk);
    // Appends the record's file at a row to the list; FALSE past the end.
    BOOL AddRowFilePath(int nRow, QStringList& lstPaths);
    // Points the selected records at their files' names in a folder the
    // user picks. TRUE when every record was changed.
    BOOL RelinkSelectedFiles();
    BOOL RelinkRecord(int nRow, const QString& strFolder);

    // ---- Searches, the group filter and the saved queries
    // (main_view_search.cpp).

    void OnRecordSearch();
    BOOL ApplySearchFilter(const ConditionList& rows, BOOL bNarrow);
    QString BuildWhereClause(const ConditionList& rows) const;
    // The group tree chose a group (UM_GROUP_SELECTED through the frame).
    void SetGroupFilter(const QString& strFilter);
    void OnShowAll();
    // Saved queries: run, edit and delete the one chosen in the main
    // header; the search dialog's new and delete buttons.
    void OnSearchRun();
    void OnSearchEditCondition();
    void OnSearchDeleteCondition();
    void OnQueryNew();
    void OnQueryDelete();

    // The command-update rule of every record command: enabled exactly
    // while the document has a catalogue open, in both modes.
    void OnUpdateDatabaseOpen(CCmdUI* pCmdUI);

    // ---- State, in the order the view describes it.

    BOOL m_bTabs = FALSE;
    BOOL m_bListView = FALSE;
    BOOL m_bMatrixView = FALSE;
    BOOL m_bFileView = FALSE;
    BOOL m_bFileViewer = FALSE;
    QFont m_fontTabs;
    int m_nRecordTab = 0;
    CRecordTabCtrl m_wndTabs;
    QList<QPixmap> m_imlTabs;
    // The children are owned by the tab control (their parent window).
    CLstView* m_pListView = nullptr;
    CMatrixView* m_pMatrixView = nullptr;
    CFileView* m_pFileView = nullptr;
    // The search dialog; its condition list outlives each run.
    CSearchDlg m_dlgSearch;

    // Tabs and the view each shows.
    enum { TAB_LIST = 0, TAB_LARGE = 1, TAB_MIDDLE = 2, TAB_SMALL = 3 };

    // The record view shown now (null in file-viewer mode or when it does
    // not exist).
    CRowView* GetVisibleRecordView() const;

protected:
    BOOL CreateTabs();
    BOOL CreateListView();
    BOOL CreateMatrixView(int nSizeMode);
    BOOL CreateFileView();
    void OnSize(int cx, int cy);
    void OnTabSelChange();

    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes a child one of the document's views, inside the tab control.
    void AdoptChild(QWidget* pChild, CView* pView, UINT nID);
    // The list or the matrix shown for a record tab, made when missing and
    // its row count refreshed; the other record view hidden.
    void ShowListView();
    void ShowMatrixView(int nSizeMode);
    // ---- The file list (main_view_files.cpp).
    BOOL HasFileView() const;
    void PlaceFileView(const QRect& rcChild);
    void ShowFileView(BOOL bShow);
    // The file list's look for a tab.
    void ApplyFileViewTab(int nTab);
    void ReportFileViewSelection();
    long AddFileSoundsToList(QTreeWidget* pList, BOOL bAll);
    void StopMatrixVideo();
    CMainFrame* GetMainFrame() const;
    BOOL IsCommentPaneShown() const;
    // Views made after the window's first update get their own.
    BOOL m_bInitialUpdateDone = FALSE;

    // ---- Searches (main_view_search.cpp).
    void RegisterSearchCommands();
    // Runs the search dialog and applies what it ended with.
    void RunSearchDialog(int nQueryID);
    // The item data of the query chosen in the main header, -1 when none.
    long SelectedHeaderQuery() const;

    // ---- Record commands (record_commands.cpp).
    void RegisterRecordCommands();
    // The join set on a row of the result; FALSE past either end.
    BOOL MoveToRow(int nRow);
    // The current record's file as it is found now.
    QString ResolvedRecordPath();
    // Repaints the visible record view from its top after every row was
    // selected.
    void RepaintFromTop();
    BOOL AddSoundRecord(int nRow, QTreeWidget* pList, long& nSeconds);

    // ---- The enable rule and status panes (main_view_status.cpp).
    void RegisterUpdateHandlers();
    void OnUpdateStatusPane(CCmdUI* pCmdUI);
};
