#pragma once
// The private messages between the program's windows: one number per name,
// whatever window answers it. The numbers are part of the protocol and never
// change.
//
// Conventions of the whole table:
//   - A message is sent (the sender waits for the answer) unless its comment
//     says "posted". The answer is 0 unless the comment gives another.
//   - "text" in a parameter is the address of a QString (TextParam and
//     ParamText, platform/msg/message_params.h). It belongs to the sender
//     and is valid only while the message is handled; a handler copies what
//     it keeps. The one posted text, UM_FOLDER_SELECTED, lives in a string
//     that the sender keeps until it posts the next one.
//   - "text" as an answer is the address of a QString member of the
//     answering window (the catalogue window keeps one member per such
//     message). It stays valid and unchanged until that window answers the
//     same message again (or, for the detail window, its record changes; for
//     the conversion sheet, its format choice changes) or the window is
//     destroyed. The sender copies it at once, before it sends anything else.
//     A text answer is never null: "" means "none".
//   - Objects whose address is passed (a splitter, a list control, a
//     progress dialog, a view) stay owned by their owner; the receiver uses
//     them only during the call, unless the comment says otherwise.
//   - "frame" is the sender's parent frame: the catalogue window
//     (CChildFrame) for the panes of a catalogue window, the detail window
//     (CDetailFrame) for the panes of the detail window. "main window" is
//     CMainFrame; "active catalogue window" its active MDI child.
//   - A handler whose target pane does not exist yet does nothing and
//     answers 0 (or "" for text).

#include "platform/core/wintypes.h"
#include "platform/msg/message_params.h"

#include <QString>

// UM_DATABASE_RENAMED: built on the sender's stack, valid during the send.
struct DBRenameInfo {
    QString m_strPath;    // the database file
    QString m_strNewName; // its new logical name
    QString m_strOldName; // its logical name before the rename
};

// UM_GET_VIDEO_INFO: built on the sender's stack, valid during the send.
// The receiver fills the outputs it can read; on a result of 1 they keep
// their input values.
struct VideoInfoRequest {
    QString m_strPath;     // in: the file's full path
    QString m_strExt;      // in: its extension without the dot
    long m_nPlayTime = -1; // out: play time in milliseconds
    long m_nFrames = -1;   // out: number of frames
    long m_nWidth = 0;     // out: frame width in pixels
    long m_nHeight = 0;    // out: frame height in pixels
};

// UM_SHOW_FILE_INFO: the file selected in the file list. Made by the file
// list and handed over with the message; the receiver owns it (see there).
struct SelectedFileInfo {
    QString m_strName;  // the file name
    QString m_strPath;  // the full path
    int m_nReserved = 0;
};

// Every private message is WM_USER + 0x800 + n.
static_assert(WM_USER + 0x800 == 0xC00);

// wParam: new pane size in pixels: width of column 0 (CLimitSplitterWnd),
// of column 1 (CLimitSplitterWndEx), height of row 1 (CVerLimitSplitterWnd).
// lParam: the splitter (CWnd*). Sent by the three limit splitters to their
// frame after each layout pass.
constexpr UINT UM_SPLITTER_MOVED = 0xC00;

// lParam: the address of a ListingBatch (fileview/folder_lister.h) on the
// sender's stack: rows of one listing, in the order found. The view moves
// the rows out of it. Sent by the file list's listing thread to its view
// (CFileView), which adds the rows while the thread waits.
constexpr UINT UM_LISTING_ROWS = 0xC01;

// wParam: field item id (10000-10029) or 15000 for the thumbnail column.
// Answer: TRUE when that column sorts ascending; for 15000, TRUE while the
// thumbnail column is shown. Sent by CSortHeaderButton while it draws, to
// its parent view (CLstView, CMatrixView).
constexpr UINT UM_GET_SORT_STATE = 0xC10;

// wParam: group [GID] for the new record. lParam: text, the file's full path.
// Answer: the registration's result (the worker ignores it). Sent by the
// registration worker thread once per file to the catalogue window, which
// registers the file on the interface thread while the worker waits.
constexpr UINT UM_REGISTER_FILE = 0xC11;

// lParam: text, the folder path, kept by the sender until its next post.
// Posted by CDriveView and CFileView to the catalogue window.
constexpr UINT UM_FOLDER_SELECTED = 0xC12;

// lParam: the viewer mode (below). Posted by CGroupView2 when its tab
// changes, to the catalogue window.
constexpr UINT UM_SET_VIEWER_MODE = 0xC13;
// The catalogue window's viewer modes: its catalogue's records, or the
// file viewer.
enum ViewerMode : int { VIEWER_MODE_CATALOGUE = 0, VIEWER_MODE_FILES = 1 };

// wParam 0; lParam 1 when the folder was searched, 0 when the thread had
// no folder. Posted by the file list's listing thread to its view
// (CFileView) when the thread ends.
constexpr UINT UM_LISTING_DONE = 0xC14;

// Answer: text, the file-type pattern chosen in the main header's filter
// combo, "" for all files. Sent by CFileView before a listing, to the
// catalogue window.
constexpr UINT UM_GET_FILE_FILTER = 0xC15;

// No parameters. Sent by CMainHeader when the filter selection or the filter
// list changed, to the catalogue window.
constexpr UINT UM_FILE_FILTER_CHANGED = 0xC16;

// lParam: the chosen entry's PathComboItem (the folder combo's item data,
// owned by the combo). Sent by CGroupHeaderView to the catalogue window.
constexpr UINT UM_FOLDER_COMBO_SELECTED = 0xC17;

// lParam: the address of the sender's std::unique_ptr<LaunchRequest>
// (fileview/launch/launch_request.h, SendLaunchRequest). The catalogue window
// moves the request out of it into a launcher thread, which owns it from
// then on; a request nobody takes stays with the sender's pointer and is
// freed there. Sent by CFileView, SECShortcutListCtrlEx, CLstView,
// CMatrixView to the catalogue window.
constexpr UINT UM_LAUNCH_REQUEST = 0xC18;

// wParam: the ended process's handle value, a token only (already closed).
// lParam: the request's item number. Posted by the launcher thread when the
// started program has ended, to the catalogue window.
constexpr UINT UM_LAUNCH_FINISHED = 0xC19;

// No parameters. Sent by the three condition panels after any control
// command, to their parent (CSearchDlg).
constexpr UINT UM_CONDITION_EDITED = 0xC1A;

// wParam: new saved-query [ID]. lParam: text, its [QueryName]. Sent by
// CSearchDlg to the main window, which relays it to the active catalogue
// window.
constexpr UINT UM_QUERY_ADDED = 0xC1B;

// Two uses. To CSearchDlg from a condition panel whose field combo changed:
// wParam 0, lParam the field item id. To the main window from CSearchDlg
// after deleting a saved query (relayed to the active catalogue window):
// wParam the deleted query's [ID], lParam 0.
constexpr UINT UM_SEARCH_ID_NOTIFY = 0xC1C;

// No parameters. Sent by CLumarionDoc after closing its database, to every
// view of the document.
constexpr UINT UM_DATABASE_CLOSED = 0xC1D;

// No parameters. Sent by CLumarionDoc after opening a database, to every
// view of the document.
constexpr UINT UM_DATABASE_OPENED = 0xC1E;

// Answer: radix of the number shown: 0 hexadecimal, 1 decimal, 2 octal,
// 3 binary. Sent by CRadixEdit before it filters a typed character, to its
// parent.
constexpr UINT UM_GET_RADIX = 0xC1F;

// lParam: row index in the current record set. Sent by CLstView and
// CMatrixView on a double-click, to the active catalogue window.
constexpr UINT UM_OPEN_DETAIL = 0xC21;

// wParam: TRUE tool on, FALSE off. Sent by COperationView to the detail
// window (zoom-to-rectangle tool).
constexpr UINT UM_ZOOM_IN_TOOL = 0xC23;

// wParam: TRUE on, FALSE off. Sent by COperationView to the detail window
// (point zoom-out tool).
constexpr UINT UM_ZOOM_OUT_TOOL = 0xC24;

// wParam: TRUE on, FALSE off. Sent by COperationView to the detail window
// (hand panning tool).
constexpr UINT UM_PAN_TOOL = 0xC25;

// No parameters. Sent by COperationView to the detail window.
constexpr UINT UM_ZOOM_FIT = 0xC26;

// No parameters. Sent by COperationView to the detail window.
constexpr UINT UM_ZOOM_ACTUAL_SIZE = 0xC27;

// No parameters. Sent by CDetailView to its frame when a right click
// without a drag drops the zoom tool.
constexpr UINT UM_ZOOM_TOOL_CANCELLED = 0xC28;

// wParam: row index in the catalogue's current record set. Sent by
// CDetailToolBarView and the detail window's record navigation, to the
// active catalogue window.
constexpr UINT UM_GOTO_RECORD = 0xC29;

// wParam: 0 the row was the only one, 1 it was the last row, 2 any other.
// lParam: row index. Posted by the detail window to the active catalogue
// window after the user asked to delete its record.
constexpr UINT UM_DELETE_DETAIL_RECORD = 0xC2A;

// Answer: [ID] of the record shown in the detail window. Sent by
// CDetailDataView to its frame while saving.
constexpr UINT UM_GET_DETAIL_RECORD_ID = 0xC2B;

// wParam: 0 a page was (re)loaded, 1 the user changed a value. Sent by the
// data pages, the comment view and the frame capture, to the detail window.
constexpr UINT UM_SET_RECORD_MODIFIED = 0xC2C;

// Answer: the detail window's CDetailCommentView*. Sent by CDetailDataView
// to its frame.
constexpr UINT UM_GET_COMMENT_VIEW = 0xC2D;

// No parameters. Sent by CDetailView to its frame when video playback ended.
constexpr UINT UM_VIDEO_STOPPED = 0xC32;

// Answer: the detail window's CDetailView*. Sent by CDetailDataView to its
// frame.
constexpr UINT UM_GET_DETAIL_VIEW = 0xC33;

// No parameters. Sent by CDetailView to its frame when sound playback ended.
constexpr UINT UM_SOUND_STOPPED = 0xC34;

// Answer: row index of the record shown in the detail window. Sent by
// CDetailToolBarView and CDetailDataView to their frame.
constexpr UINT UM_GET_CURRENT_ROW = 0xC35;

// wParam: [ID] of a record just deleted from [Main]. Answer: the number of
// [Bookmark] rows deleted. Sent by CMainView to the main window, which
// relays it to the detail window while one exists, otherwise to the active
// catalogue window (never both), and returns that window's answer.
constexpr UINT UM_RECORD_DELETED = 0xC36;

// wParam: row index (current record set) of the single selected record.
// lParam: 1 clear, else 0. Sent by CLstView, CMatrixView, CMainView to their
// frame; by CLumarionDoc and CDetailDataView to the active catalogue window.
constexpr UINT UM_SHOW_RECORD_INFO = 0xC37;

// No parameters. Sent by CMainSubView when its visible tab or mode changed,
// to the catalogue window.
constexpr UINT UM_REQUEST_SELECTION = 0xC38;

// wParam: the address of the sender's std::unique_ptr<SelectedFileInfo>;
// the receiver moves the block out of it and owns it from then on (a block
// nobody takes is freed by the sender's pointer); 0 with lParam 1. lParam:
// 1 clear, else 0. Sent by CFileView to the catalogue window.
constexpr UINT UM_SHOW_FILE_INFO = 0xC39;

// Answer: text. The catalogue window gives the folder selected in the drive
// tree ("" when the drive tree was never shown); the detail window gives its
// record's full path with the drive resolved. Sent by CFileView and
// CMainView to the catalogue window, by CDetailView to the detail window.
constexpr UINT UM_GET_CURRENT_FOLDER = 0xC3A;

// wParam, lParam: cursor x and y (screen). Sent by CLstView and CMatrixView
// while records are dragged, to the catalogue window.
constexpr UINT UM_DRAG_RECORDS_OVER = 0xC3B;

// wParam, lParam: x and y (screen) where the records were released. Answer:
// low word nonzero when the group tree took the drop; 0x10000 added when the
// application or tool list or the sound player took it; 0 for no target.
// Sent by CLstView and CMatrixView to the catalogue window.
constexpr UINT UM_DROP_RECORDS = 0xC3C;

// wParam: text, the question. Answer: 1 when the user chose OK, else 0.
// Sent by CGroupTreeCtrl before moving records to a group, to the catalogue
// window.
constexpr UINT UM_CONFIRM = 0xC3D;

// wParam: target group [GID] (0 = no group). Answer: TRUE when every
// selected record was moved, FALSE on a failure. Sent by CGroupTreeCtrl
// after the confirmation, to the catalogue window.
constexpr UINT UM_MOVE_RECORDS_TO_GROUP = 0xC3E;

// No parameters. Answer: TRUE when the group tree chose its root and sent
// its empty filter (UM_GROUP_SELECTED, which read the records again), FALSE
// when the root already was chosen or the tree is not shown. Sent by the
// catalogue window itself after a registration run or a scan, and by
// CMainView after Show All, to the catalogue window.
constexpr UINT UM_SELECT_ALL_GROUPS = 0xC3F;

// wParam: text, the record filter of the group and all its sub-groups, ""
// for the root. lParam: text, the selected item's label. Sent by
// CGroupTreeCtrl when its selection changed, to the catalogue window.
constexpr UINT UM_GROUP_SELECTED = 0xC40;

// wParam: text, the new group's name. lParam: text, the name of the group
// selected in the tree (the new group's parent). Sent by CGroupTreeCtrl to
// the main window, which relays it to the detail window while one exists and
// then to the active catalogue window.
constexpr UINT UM_GROUP_ADDED = 0xC41;

// wParam: text, the deleted group's name. lParam: text, the name of the
// group selected afterwards. Sent and relayed like UM_GROUP_ADDED.
constexpr UINT UM_GROUP_DELETED = 0xC42;

// wParam: text, the new name. lParam: text, the old name. Sent by
// CGroupTreeCtrl after an in-place rename; relayed like UM_GROUP_ADDED.
constexpr UINT UM_GROUP_RENAMED = 0xC43;

// wParam: text, the group name chosen in the group header's combo. Sent by
// CGroupHeaderView to the catalogue window.
constexpr UINT UM_SELECT_GROUP = 0xC44;

// wParam: text, the database file path. lParam: text, its logical name.
// Sent by CDBListView after registering a database, to the catalogue window.
constexpr UINT UM_DATABASE_REGISTERED = 0xC45;

// wParam: text, the database file path. lParam: text, its logical name.
// Sent by CDBListView after unregistering a database, to the catalogue
// window.
constexpr UINT UM_DATABASE_UNREGISTERED = 0xC46;

// wParam: a DBRenameInfo on the sender's stack. Sent by CDBListView after
// renaming a database, to the catalogue window.
constexpr UINT UM_DATABASE_RENAMED = 0xC47;

// wParam: [BID] to select. Sent by CBookmarkEditDlg on OK, to the detail
// toolbar (CDetailToolBarView).
constexpr UINT UM_BOOKMARKS_CHANGED = 0xC48;

// wParam: TRUE when the shown-field flags changed. lParam: TRUE when the
// thumbnail caption items changed. Sent by CLabelPage on apply, to the main
// window; relayed to the active catalogue window.
constexpr UINT UM_LABELS_CHANGED = 0xC49;

// Two uses. From a settings panel to its parent page after a change (wParam
// any); from CImagePage on apply to the main window, relayed to the active
// catalogue window (wParam the sub-item flag).
constexpr UINT UM_SETTINGS_MODIFIED = 0xC4A;

// No parameters. Answer: the settings sheet's answer, 0 when no sheet is
// open. Sent by the main window on ID_SUBITEM_REMOVE to the active catalogue
// window, which forwards it unchanged to its open settings sheet, the sheet
// to its sub-item panel (CSubItemPanel).
constexpr UINT UM_SUBITEM_REMOVE = 0xC4B;

// As UM_SUBITEM_REMOVE, for ID_SUBITEM_UP.
constexpr UINT UM_SUBITEM_MOVE_UP = 0xC4C;

// As UM_SUBITEM_REMOVE, for ID_SUBITEM_DOWN.
constexpr UINT UM_SUBITEM_MOVE_DOWN = 0xC4D;

// Answer: the progress control inside the receiver's status bar. Sent by
// CDetailView to the detail window, by CFileView to the main window.
constexpr UINT UM_GET_PROGRESS_CTRL = 0xC4E;

// wParam: text for status pane 0. Sent by CDetailView to the detail window
// while a picture loads, by CFileView to the main window while thumbnails
// load; the receiver repaints its status bar at once.
constexpr UINT UM_SET_STATUS_TEXT = 0xC4F;

// No parameters. Sent by CDetailDataView to its frame after saving.
constexpr UINT UM_RELOAD_RECORD = 0xC50;

// No parameters. Sent by the detail window on its bookmark-settings command,
// to the active catalogue window.
constexpr UINT UM_OPEN_SETTINGS = 0xC51;

// wParam: the sound player's CListCtrl*. lParam: 0 selected records, 1 all
// records. Answer: total play time added, in seconds. Sent by
// CSoundPlayerView to the active catalogue window.
constexpr UINT UM_ADD_SOUNDS_TO_PLAYER = 0xC52;

// No parameters (the page is already in the frame's image bitmap). Answer:
// the registration's result, 0 when nothing was registered (the sender
// ignores it). Sent by the scanner's page callback to the active catalogue
// window.
constexpr UINT UM_SCANNED_IMAGE = 0xC54;

// No parameters. Sent by the catalogue window on ID_FILTERLIST_NEW to its
// open settings sheet, which passes it to CFilterPanel.
constexpr UINT UM_FILTERLIST_ADD = 0xC55;

// No parameters. As UM_FILTERLIST_ADD, for ID_FILTERLIST_DELETE.
constexpr UINT UM_FILTERLIST_DELETE = 0xC56;

// No parameters. As UM_FILTERLIST_ADD, for ID_FILTERLIST_UP.
constexpr UINT UM_FILTERLIST_MOVE_UP = 0xC57;

// No parameters. As UM_FILTERLIST_ADD, for ID_FILTERLIST_DOWN.
constexpr UINT UM_FILTERLIST_MOVE_DOWN = 0xC58;

// No parameters. Sent by the catalogue window's settings commands after they
// set the category combo of the already open sheet's active page.
constexpr UINT UM_REFRESH_SETTINGS_PAGE = 0xC5A;

// Answer: 1 while the catalogue window shows records, 0 in file-viewer mode.
// Sent by CMainFrame to the active catalogue window, by
// SECShortcutListCtrlEx to its frame.
constexpr UINT UM_IS_CATALOGUE_MODE = 0xC5B;

// wParam: 1 first pane, 2 second pane. To the catalogue window (from
// CGroupView2 and CMainSubView): 1 the group column, 2 the sub view. To the
// detail window (from CDetailDataView and CDetailMultiView): 1 the data
// pane, 2 the comment pane.
constexpr UINT UM_TOGGLE_PANE = 0xC5C;

// wParam: a QStringList* of dropped file paths on the sender's stack. Sent
// by CMainFrame to the active catalogue window, by CDropListCtrl to its
// parent dialog.
constexpr UINT UM_ADD_FILES = 0xC5D;

// Answer: text, the volume name ([Reserved1]) of the record shown. Sent by
// CDetailView to the detail window.
constexpr UINT UM_GET_VOLUME_NAME = 0xC5E;

// wParam: text, a volume serial string as stored in [VolumeSerialNo].
// Answer: text, the root of the drive that now holds that volume, "" when
// none. Sent by CHexDumpView, CLstView, CMatrixView, CMainView to their
// frame; by the detail window to the main window, which relays it to the
// active catalogue window and returns its answer.
constexpr UINT UM_FIND_VOLUME_DRIVE = 0xC5F;

// wParam: text, a drive root. Answer: text, that drive's volume serial
// string, "" when none is found. The detail window ignores wParam and gives
// its record's [VolumeSerialNo]. Sent to the frame by CHexDumpView,
// CLstView, CMatrixView, CMainView, CDetailView; by the detail window to the
// main window, relayed like UM_FIND_VOLUME_DRIVE.
constexpr UINT UM_GET_VOLUME_SERIAL = 0xC60;

// wParam: [RecID] of the deleted bookmark's record. Sent by CBookmarkEditDlg
// to the detail toolbar (CDetailToolBarView).
constexpr UINT UM_BOOKMARK_DELETED = 0xC61;

// wParam: nonzero for the vertical bar. lParam: the tab's view (CWnd*).
// Answer: the scroll bar control that the detail window's tab window keeps
// for that view. Sent by CDetailCommentView and CDetailInfoView to their
// frame.
constexpr UINT UM_GET_TAB_SCROLLBAR = 0xC63;

// wParam: the header's end-of-track notification, on the sender's stack.
// Sent by CPairedHeaderCtrl after a column was resized, to its parent.
constexpr UINT UM_HEADER_WIDTH_CHANGED = 0xC64;

// Answer: the address of the detail window's DetailRecord (read only). Sent
// by CDetailInfoView to its frame.
constexpr UINT UM_GET_DETAIL_RECORD = 0xC65;

// Answer: the detail window's CDetailInfoView*. Sent by CDetailDataView to
// its frame.
constexpr UINT UM_GET_INFO_VIEW = 0xC66;

// wParam: a VideoInfoRequest on the sender's stack. Answer: 0 when the
// request was filled; 1 when the kind is not a video kind or the file cannot
// be opened. Sent by CFileInfoView to the catalogue window.
constexpr UINT UM_GET_VIDEO_INFO = 0xC67;

// wParam: 0 the paths are wanted (for an application), 1 only whether
// records are selected (for a tool). Answer: text: with 1 "OK" when records
// are selected; with 0 the resolved paths, each one shell word preceded by
// one blank (QuoteLaunchArguments, fileview/launch/launch_arguments.h), so
// that every path reaches the program as one argument; "" when no record
// is selected. Sent by SECShortcutListCtrlEx to the catalogue window.
constexpr UINT UM_GET_SELECTED_RECORD_PATHS = 0xC68;

// wParam, lParam: x and y (screen). Sent by CFileView while files are
// dragged, to the catalogue window.
constexpr UINT UM_DRAG_FILES_OVER = 0xC69;

// wParam, lParam: x and y (screen). Answer: nonzero when the application or
// tool list or the sound player took the files. Sent by CFileView when
// dragged files are released, to the catalogue window.
constexpr UINT UM_DROP_FILES = 0xC6A;

// Answer: a list (ListParam), the file viewer's selected files as full
// paths, one element per path, in the list's order; empty when none is
// selected. The list is a member of the catalogue window, valid and
// unchanged until it answers this message again (as a text answer). Sent by
// SECShortcutListCtrlEx when files are dropped on an application, to the
// catalogue window.
constexpr UINT UM_GET_DRAGGED_FILES = 0xC6B;

// No parameters; answer not used. Sent by SECShortcutListCtrlEx for the Tool
// list's first item, to the catalogue window (relink the selected records).
constexpr UINT UM_TOOL_RELINK = 0xC6C;

// wParam: command id ID_APPLISTDLG_ADD .. ID_APPLISTDLG_DOWN (32904-32907).
// Sent by the catalogue window on those commands, to the open
// application-list editor (CAppListEditDlg).
constexpr UINT UM_APPLIST_COMMAND = 0xC6D;

// No parameters; answer not used. Sent by SECShortcutListCtrlEx for the Tool
// list's second item (batch image conversion).
constexpr UINT UM_TOOL_CONVERT = 0xC6E;

// Answer: (layout-done flag << 16) | data-pane-shown flag of the detail
// window. Sent by CDetailView to its frame.
constexpr UINT UM_GET_PANE_STATE = 0xC6F;

// No parameters. Sent by COperationView to the detail window when the fit
// button is double-clicked; the media view drops its zoom tool.
constexpr UINT UM_ZOOM_TOOLS_OFF = 0xC70;

// Answer: TRUE while the fit button is locked. Sent by CDetailView to its
// frame.
constexpr UINT UM_IS_FIT_LOCKED = 0xC71;

// Answer: text, the output extension of the chosen conversion format (the
// format page's member). Sent by CToolImageFile to its sheet
// (CToolImageSheet).
constexpr UINT UM_GET_OUTPUT_EXTENSION = 0xC72;

// Answer: the number of files selected in the file viewer's list, 0 when
// there is no file list. Sent by SECShortcutListCtrlEx to the catalogue
// window.
constexpr UINT UM_GET_SELECTED_COUNT = 0xC73;

// lParam: text, the path of one image. Sent by the conversion worker thread
// once per file to the catalogue window, which converts it on the interface
// thread while the worker waits.
constexpr UINT UM_CONVERT_FILE = 0xC74;

// wParam: the progress dialog of a batch run (CWnd*). Sent by CMainView
// before a conversion worker starts, to the catalogue window, which keeps
// the dialog as its current progress dialog until the next run replaces it.
constexpr UINT UM_SET_PROGRESS_DIALOG = 0xC75;

// No parameters; answer not used. Sent by SECShortcutListCtrlEx for the Tool
// list's third item (batch move or copy).
constexpr UINT UM_TOOL_MOVE_COPY = 0xC77;

// wParam: the record's row in the current result, -1 when the file has no
// record (file-viewer mode). lParam: text, the source path. Sent by the
// move/copy worker thread once per file to the catalogue window, which does
// the work on the interface thread while the worker waits.
constexpr UINT UM_MOVE_COPY_FILE = 0xC78;

// ---- The progress dialog of a worker run.
//
// A run's worker thread shows its progress by sending these to the run's
// progress dialog (the worker never touches a widget); the dialog answers
// them on the interface thread. Outside the private table above: they go to
// that dialog only.

// lParam: the number of items n (64-bit). The progress bar's range becomes
// 0 .. n and its step 1.
constexpr UINT UM_PROGRESS_SET_RANGE = WM_USER + 0x100;

// lParam: text, the path of the item in hand, shown in the dialog.
constexpr UINT UM_PROGRESS_SET_PATH = WM_USER + 0x101;

// No parameters. The progress bar moves on by its step.
constexpr UINT UM_PROGRESS_STEP = WM_USER + 0x102;
