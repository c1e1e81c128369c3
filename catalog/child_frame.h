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
#include "data/register_thread.h"
#include "fileview/paths/registration_volumes.h"
#include "media/video/fxvid32.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/wintypes.h"
#include "platform/imaging/imaging.h"

#include <QMdiSubWindow>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class CCmdUI;
class CCustomOpenDlg;
class CDBListView;
class CFileRegistrar;
class CGroupSet;
class CGroupHeaderView;
class CGroupView2;
class CLumarionDoc;
class CLumarionView;
class CMainHeader;
class CMainSubView;
class CMainView;
class CRegisterCommits;
class CRegisterPreparer;
class ISettingsSheet;
class QComboBox;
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
    // Whether the sub view is shown under the main record view.
    BOOL IsCommentPaneShown() const { return m_bCommentPaneShown; }

    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Pane toggles (ID_VIEW_GROUP_WINDOW, ID_VIEW_COMMENT_WINDOW).
    void OnViewGroupWindow();
    void OnViewCommentWindow();

    // ---- Adding files (child_frame_register.cpp).
    //
    // A registration run: the worker (data/register_thread.h) sends
    // UM_REGISTER_FILE once per file while the application-modal progress
    // dialog is up, and the files are registered here one at a time, in
    // list order; their facts and thumbnails are prepared ahead by a pool
    // (data/register_preparer.h). Afterwards the document reads its records
    // again with every filter cleared and the group tree shows all groups.
    // One run at a time: a run asked for during a run is refused.

    // ID_RECORD_ADD_FILES: the file selection dialog, then its files' run.
    void OnRecordAddFiles();
    // The run over files that come without the dialog (dropped on the main
    // window, the file viewer's selection), into the group of this window's
    // last add-files run. The list is read during the call only.
    void RegisterFileList(const QStringList* pFiles);
    // UM_REGISTER_FILE: registers one file (wParam its group, lParam its
    // path); the registration's result.
    LRESULT OnRegisterFile(WPARAM wParam, LPARAM lParam);
    // UM_ADD_FILES (files dropped on the main window): the list is copied
    // and its run starts once the drop is over.
    LRESULT OnAddFiles(WPARAM wParam, LPARAM lParam);
    // The register operations of each kind, reading the file's facts now.
    BOOL RegisterImageFile(const QString& strPath, long nGroupID, BOOL bFromBitmap);
    BOOL RegisterProgramFile(const QString& strPath, long nGroupID);
    BOOL RegisterOtherFile(const QString& strPath, long nGroupID);
    BOOL RegisterSoundFile(const QString& strPath, long nGroupID);
    BOOL RegisterVideoFile(const QString& strPath, long nGroupID);
    static long GetNextRecordID(CLumarionDoc* pDoc);
    // Fills pCombo with an empty entry (item data 0) and every group in
    // [GID] order (text GroupName, item data GID); the number of groups, 0
    // when the set is not open.
    static int FillGroupCombo(QComboBox* pCombo, CGroupSet* pSet);
    // Volume name and serial string of a path, for its new record.
    QString GetPathVolumeName(const QString& strPath);
    QString GetPathVolumeSerial(const QString& strPath);
    // The drive tree's name and serial string of a drive root ("" when the
    // group pane does not know it).
    QString GetDriveVolumeName(const QString& strRoot) const;
    QString GetDriveVolumeSerial(const QString& strRoot) const;
    // True while a registration run is on.
    BOOL IsRegistering() const { return m_bRegistering; }
    // The file selection dialog while it is open, else null.
    CCustomOpenDlg* m_pAddFilesDlg = nullptr;
    // The progress dialog while a run (or a batch run) shows one, else null.
    CWnd* m_pProgressDlg = nullptr;

    // ---- Window commands (child_frame_commands.cpp).

    // The file types of the user's filters as name filters of the file
    // selection dialog, in the filters' order; empty when there are none.
    static QStringList BuildOpenFilter();
    // Runs the settings sheet on a page and category, or switches the open
    // sheet to them; afterwards the file-type filters are refilled when they
    // changed.
    void RunSettingsSheet(int nPage, int nCategory);
    // The detail window's bookmark settings (UM_OPEN_SETTINGS).
    void OpenBookmarkSettings();
    // ID_FILE_ADD_SELECTED: the file viewer's selected files, in the drive
    // tree's folder, become a registration run. Enabled while the file
    // viewer shows a finished listing with a selection and a catalogue is
    // open.
    void OnFileAddSelected();
    void OnUpdateFileAddSelected(CCmdUI* pCmdUI);
    // The settings sheet while a settings command runs it, else null.
    ISettingsSheet* m_pSettingsSheet = nullptr;
    // The application-list editor while it runs, else null.
    CWnd* m_pAppListDlg = nullptr;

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
    LRESULT OnSelectAllGroups(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupRenamed(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnDatabaseRegistered(WPARAM wParam, LPARAM lParam);
    LRESULT OnDatabaseUnregistered(WPARAM wParam, LPARAM lParam);
    LRESULT OnDatabaseRenamed(WPARAM wParam, LPARAM lParam);
    // The file viewer's questions: the selected file shown in the sub view,
    // the drive tree's folder, a video's facts from the hidden video control.
    LRESULT OnShowFileInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurrentFolder(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetVideoInfo(WPARAM wParam, LPARAM lParam);
    // UM_GET_DRAGGED_FILES: the file list's selected files, one element per
    // path, in the drive tree's folder.
    LRESULT OnGetDraggedFiles(WPARAM wParam, LPARAM lParam);
    // The drive tree's answers to the volume helpers.
    LRESULT OnFindVolumeDrive(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetVolumeSerial(WPARAM wParam, LPARAM lParam);
    // The sub-item messages of the main window, passed on to the open
    // settings sheet; its answer, 0 without a sheet.
    LRESULT OnSubitemMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A batch run's progress dialog becomes the window's current one.
    LRESULT OnSetProgressDialog(WPARAM wParam, LPARAM lParam);

    // Records dragged from the list or the matrix, files dragged from the
    // file list (child_frame_hub_drop.cpp). The targets are the group tree
    // (records only), the shortcut bar's Application or Tool list while its
    // bar is active, and the sound player's list. While a drag lasts the
    // cursor says whether the point lies over a target; the drop ends it.
    LRESULT OnDragRecordsOver(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragFilesOver(WPARAM wParam, LPARAM lParam);
    // Low word: the group tree's answer; 0x10000 added when a list or the
    // player took the records.
    LRESULT OnDropRecords(WPARAM wParam, LPARAM lParam);
    // 1 when a list or the player took the files.
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    // ID_FILTER_DELETE: the main header's chosen file-type filter goes.
    void OnFilterDelete();

    // Requests that act on records (child_frame_records.cpp): TRUE when the
    // message was one of them, its answer in lResult.
    BOOL OnRecordMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // UM_DELETE_DETAIL_RECORD: the detail window's record goes, found by
    // its [ID] (the row it stood in may hold another record by now), then
    // the detail window shows the record that took its place, the one
    // before, or closes.
    void OnDeleteDetailRecord(WPARAM nKind, int nRow);
    // UM_RECORD_DELETED: the record's bookmarks go; how many went.
    LRESULT DeleteBookmarksOf(long lRecordID);
    // UM_CONFIRM: an OK/Cancel question over the frozen record views; 1 on OK.
    LRESULT Confirm(const QString& strQuestion);

    // The shortcut bar's lists.
    void CreateDatabaseList();
    void CreateApplicationList();
    void CreateToolList();

public:
    // The application list again from the global lists: every item and
    // image goes, then one item per entry, in list order.
    void RebuildApplicationList();
    // The program's icon (from its desktop entry, the icon theme or its file
    // type; a shortcut's with the link arrow); IDI_THUMB_PROGRAM when none.
    QPixmap GetApplicationIcon(const QString& strPath) const;
    // Replaces the global application lists with the given entries.
    void StoreApplicationList(const QStringList& lstPaths, const QStringList& lstNames);
    SECShortcutListCtrlEx* GetApplicationList() { return &m_wndAppList; }
    SECShortcutListCtrlEx* GetToolList() { return &m_wndToolList; }

protected:
    // Commands of the application list's menu.
    void RegisterApplicationCommands();
    void OnAddApplication();
    void OnDeleteApplication();
    void OnEditApplicationList();
    void OnUpdateDeleteApplication(CCmdUI* pCmdUI);
    // UM_LAUNCH_REQUEST: the request goes to a launcher thread of its own.
    LRESULT OnLaunchRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnLaunchFinished(WPARAM wParam, LPARAM lParam);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // ---- Drag targets (child_frame_hub_drop.cpp).
    // The Application or Tool list while its bar is the active one, else
    // null (the Database bar takes no drops).
    SECShortcutListCtrlEx* GetActiveShortcutList() const;
    // The sound player's list on the screen, empty while it is not shown.
    QRect GetPlayerListRect() const;
    // Dragged records or files dropped on the player; nonzero low word
    // when it took them.
    LRESULT DropOnPlayer(int x, int y);
    // The drag's cursor over the whole program (the view that started the
    // drag holds the mouse): the move cursor over a target, the no-drop
    // cursor elsewhere. Ended by the drop, and when the window goes.
    void ShowDragCursor(bool bOverTarget);
    void EndDragCursor();
    bool m_bDragCursor = false;

    void MapWindowCommands();
    void MapRegistrationCommands();
    // The run's steps from the progress dialog to the views showing every
    // record; the views are unfrozen first when bUnfreeze.
    void RunRegistration(const QStringList& files, BOOL bUnfreeze);
    // What registers a file now; with bPreview it draws the picture into
    // the progress dialog's preview (when a run shows one).
    CFileRegistrar Registrar(bool bPreview = true);

    void ApplyWindowStyle();
    // Height given to the main record view so that the sub view gets
    // nCommentHeight, for a client area cy high.
    int MainViewHeight(int cy, int nCommentHeight) const;
    // True while the file viewer is shown.
    bool IsFileViewerMode() const;
    // Appends the file list's selected files as the rows show them (their
    // listed folder and name), one element per path in row order; how many
    // were appended.
    int GetViewerSelection(QStringList* pList) const;

    BOOL m_bPanesCreated = FALSE;
    // Set when the window starts to go: from then on it answers nothing.
    BOOL m_bDestroying = FALSE;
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
    // The working picture of thumbnails and scanned pages.
    imaging::ImgBitmap m_bitmap;
    // The run's worker parameters; the group stays for the next run.
    RegisterThreadParam m_registerParam;
    CCancelEvent m_cancelEvent;
    // The volume caches of registration, emptied when a run starts.
    CRegistrationVolumes m_volumes;
    std::unique_ptr<CRegisterPreparer> m_pPreparer;
    std::unique_ptr<CRegisterCommits> m_pCommits;
    BOOL m_bRegistering = FALSE;
    SECShortcutBar* m_pShortcutBar = nullptr;
    CDBListView* m_pDatabaseList = nullptr;
    SECShortcutListCtrlEx m_wndAppList;
    SECShortcutListCtrlEx m_wndToolList;

    std::unique_ptr<CLumarionDoc> m_pDocument;

    // The answer to UM_GET_FILE_FILTER, valid until the next one.
    QString m_strFileFilter;
    QString m_strCurrentFolder;
    QString m_strVolumeDrive;
    QString m_strVolumeSerial;
    QStringList m_lstDraggedFiles;
    QString m_strSelectedPaths;
};
