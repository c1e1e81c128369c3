#pragma once
// Ids of the controls of the program's dialogs and of child windows. A
// control is found by its object name, its kind and id (ControlName).
// Ids are unique within one dialog or window only.

#include "platform/core/wintypes.h"

#include <QString>

// The object name of control nID of a kind: ControlName("edit", 1018) is
// "edit_1018".
inline QString ControlName(const char* pszKind, UINT nID)
{
    return QString::fromLatin1(pszKind) + QLatin1Char('_') + QString::number(nID);
}

// The splash window.
constexpr UINT IDC_SPLASH_TEXT = 1067;

// The file dialog of the new-catalogue and open-catalogue commands.
constexpr UINT IDC_NEWDB_PATH = 1018;         // the chosen file's full path (read only)
constexpr UINT IDC_NEWDB_LOGICAL_NAME = 1019; // the logical name to register it under

// The dialog that renames a registered catalogue.
constexpr UINT IDC_RENAME_NEW_NAME = 1018;
constexpr UINT IDC_RENAME_CURRENT_NAME = 1019; // read only
constexpr UINT IDC_RENAME_PATH = 1082;

// The progress control inside the main window's status bar.
constexpr UINT IDC_STATUS_PROGRESS = 103;

// The hidden video control of the catalogue window that reads the facts of
// video files.
constexpr UINT IDC_VIDEO = 151;

// The animated link button over the header of the record list's thumbnail
// column.
constexpr UINT IDC_HEADER_BUSY = 145;

// The toolbar strip of the catalogue window: the rebar, and for each band
// the static that hosts its toolbar, the toolbar and the band's id.
constexpr UINT IDC_STRIP_REBAR = 102;
constexpr UINT IDC_STRIP_FILE_HOST = 104;
constexpr UINT IDC_STRIP_FILE_BAR = 101;
constexpr UINT IDC_STRIP_FILE_BAND = 104;
constexpr UINT IDC_STRIP_OPERATION_HOST = 106;
constexpr UINT IDC_STRIP_OPERATION_BAR = 105;
constexpr UINT IDC_STRIP_OPERATION_BAND = 105;
constexpr UINT IDC_STRIP_DATABASE_HOST = 107;
constexpr UINT IDC_STRIP_DATABASE_BAR = 108;
constexpr UINT IDC_STRIP_DATABASE_BAND = 108;
constexpr UINT IDC_STRIP_SETTINGS_HOST = 109;
constexpr UINT IDC_STRIP_SETTINGS_BAR = 110;
constexpr UINT IDC_STRIP_SETTINGS_BAND = 110;

// The main header over the record views.
constexpr UINT IDC_HEADER_DATABASE = 1001;        // catalogue mode
constexpr UINT IDC_HEADER_QUERY = 1002;
constexpr UINT IDC_HEADER_VIEWER_DATABASE = 1003; // file-viewer mode
constexpr UINT IDC_HEADER_FILTER = 1129;
constexpr UINT IDC_HEADER_DATABASE_LABEL = 1038;
constexpr UINT IDC_HEADER_QUERY_LABEL = 1037;
constexpr UINT IDC_HEADER_FILTER_LABEL = 1039;
constexpr UINT IDC_HEADER_SEARCH_HOST = 104;
constexpr UINT IDC_HEADER_SEARCH_BAR = 101;
constexpr UINT IDC_HEADER_ADD_HOST = 106;
constexpr UINT IDC_HEADER_ADD_BAR = 105;
constexpr UINT IDC_HEADER_FILTER_HOST = 107;
constexpr UINT IDC_HEADER_FILTER_BAR = 108;

// The group header over the group pane.
constexpr UINT IDC_GROUP_HEADER_GROUP = 1000;
constexpr UINT IDC_GROUP_HEADER_FOLDER = 1002;
constexpr UINT IDC_GROUP_HEADER_GROUP_LABEL = 1039;
constexpr UINT IDC_GROUP_HEADER_FOLDER_LABEL = 1040;

// The media view of the detail window: the position slider, the static
// that holds the Play, Stop and Pause buttons (and relays their commands to
// the detail window), and the video control (IDC_VIDEO above).
constexpr UINT IDC_MEDIA_SLIDER = 103;
constexpr UINT IDC_MEDIA_BUTTON_HOST = 1034;

// The picture Save-As dialog's own part below the standard file dialog:
// the bits-per-pixel radios (1, 4, 8, 16, 24, 32 bits), the sub-type combo,
// the quality slider with the edit that shows its value, and the LEAD CMP
// preset combo.
constexpr UINT IDD_CUSTOM_SAVE = 1574;
constexpr UINT IDC_SAVE_BITS_1 = 1105;
constexpr UINT IDC_SAVE_BITS_4 = 1108;
constexpr UINT IDC_SAVE_BITS_8 = 1109;
constexpr UINT IDC_SAVE_BITS_16 = 1110;
constexpr UINT IDC_SAVE_BITS_24 = 1111;
constexpr UINT IDC_SAVE_BITS_32 = 1112;
constexpr UINT IDC_SAVE_SUBTYPE = 1106;
constexpr UINT IDC_SAVE_QUALITY = 1093;
constexpr UINT IDC_SAVE_QUALITY_VALUE = 1021;
constexpr UINT IDC_SAVE_CMP_QUALITY = 1107;
// The file selection dialog of the add-files command (CCustomOpenDlg).
constexpr UINT IDD_CUSTOM_OPEN = 1576;
constexpr UINT IDC_OPEN_EXPLORER = 1119;       // static: where the folder browser sits
constexpr UINT IDC_START_IMPORT = 1010;        // button "取込開始" (default)
constexpr UINT IDC_OPEN_DIRECTORY = 1131;      // button "ﾃﾞｨﾚｸﾄﾘ...", always disabled
constexpr UINT IDC_OPEN_FILTER = 1129;         // button "ﾌｨﾙﾀ..."
constexpr UINT IDC_ADD_FILE = 1130;            // button "追加"
constexpr UINT IDC_ADD_ALL = 4;                // button "すべてを追加"
constexpr UINT IDC_IMPORT_GROUP = 1000;        // drop-down list: the target group
constexpr UINT IDC_OPEN_TOOLBAR_HOLDER = 1034; // static holding the view toolbar
constexpr UINT IDC_OPEN_TOOLBAR = 101;         // the view toolbar inside it
constexpr UINT IDC_IMPORT_LIST = 1127;         // the chosen files (report list)
constexpr UINT IDC_REMOVE_FILE = 1128;         // button "削除"
constexpr UINT IDC_REMOVE_ALL = 1041;          // button "すべてを削除"
constexpr UINT IDC_OPEN_HELP = 1038;           // button "ﾍﾙﾌﾟ(&H)"
constexpr UINT IDC_OPEN_STATUS = 149;          // the three-part status bar
// The hidden combo the catalogue window fills with the groups before the
// dialog runs.
constexpr UINT IDC_GROUP_SOURCE = 103;

// The progress dialog of a registration run (CRegisterProgressDlg).
constexpr UINT IDD_REGISTER_PROGRESS = 1538;
constexpr UINT IDC_REGISTER_PROGRESS = 1004; // the progress bar
constexpr UINT IDC_REGISTER_PATH = 1006;     // static: the path of the file in hand
constexpr UINT IDC_REGISTER_PREVIEW = 1015;  // static (sunken): the thumbnail being made

// The application list editor (dialog 1577).
constexpr UINT IDD_APPLIST_EDIT = 1577;
constexpr UINT IDC_APPLIST_NAME = 1018;         // the selected entry's name
constexpr UINT IDC_APPLIST_PATH = 1068;         // the selected entry's program path
constexpr UINT IDC_APPLIST_BROWSE = 1112;       // "...": choose the program file
constexpr UINT IDC_APPLIST_LIST = 1111;         // the names, in list order
constexpr UINT IDC_APPLIST_TOOLBAR_HOST = 1070; // the static that holds the toolbar
constexpr UINT IDC_APPLIST_TOOLBAR = 101;       // add, remove, up, down

// The main record view: its tab control and the three views inside it.
constexpr UINT IDC_RECORD_TABS = 111;
constexpr UINT IDC_RECORD_LIST = 59648;
constexpr UINT IDC_RECORD_MATRIX = 59649;
constexpr UINT IDC_FILE_LIST = 59650;

// The shortcut bar's lists inside the catalogue window.
constexpr UINT IDC_APPLICATION_LIST = 59649;
constexpr UINT IDC_TOOL_LIST = 59650;
// The search dialog (CSearchDlg) and its three condition panels.
constexpr UINT IDD_SEARCH = 293;
constexpr UINT IDC_SEARCH_FIELD_TREE = 1017;
constexpr UINT IDC_SEARCH_KIND_TAB = 1187;
constexpr UINT IDC_SEARCH_LIST = 1149;          // the conditions
constexpr UINT IDC_SEARCH_ADD = 1130;
constexpr UINT IDC_SEARCH_UPDATE = 1132;
constexpr UINT IDC_SEARCH_DELETE = 1128;
constexpr UINT IDC_SEARCH_DELETE_ALL = 1041;
constexpr UINT IDC_SEARCH_AND = 1142;           // the conjunction radios, in order
constexpr UINT IDC_SEARCH_OR = 1143;
constexpr UINT IDC_SEARCH_AND_NOT = 1144;
constexpr UINT IDC_SEARCH_OR_NOT = 1145;
constexpr UINT IDC_SEARCH_QUERY_LIST = 1032;    // the saved queries
constexpr UINT IDC_SEARCH_QUERY_NAME = 1018;
constexpr UINT IDC_SEARCH_QUERY_SAVE = 1129;
constexpr UINT IDC_SEARCH_AUTO_SAVE = 1019;
constexpr UINT IDC_SEARCH_WITHIN = 1131;        // ends the dialog with its own id
constexpr UINT IDC_SEARCH_HELP = 1038;
constexpr UINT IDC_SEARCH_TOOLBAR_HOST = 1034;
constexpr UINT IDC_SEARCH_TOOLBAR = 101;
constexpr UINT IDD_TEXT_CONDITION = 1551;
constexpr UINT IDD_NUM_CONDITION = 1552;
constexpr UINT IDD_DATE_CONDITION = 1554;
constexpr UINT IDC_CONDITION_FIELD = 1021;
constexpr UINT IDC_CONDITION_OPERATION = 1033;
constexpr UINT IDC_CONDITION_VALUE = 1024;
constexpr UINT IDC_CONDITION_NOT = 1022;
constexpr UINT IDC_CONDITION_CASE = 1025;       // text panel
constexpr UINT IDC_CONDITION_HEX = 1041;        // number panel: the radix radios, in order
constexpr UINT IDC_CONDITION_DECIMAL = 1042;
constexpr UINT IDC_CONDITION_OCTAL = 1043;
constexpr UINT IDC_CONDITION_BINARY = 1044;
constexpr UINT IDC_CONDITION_CALENDAR = 1155;   // date panel

// The group pane (CGroupView2) and the new-group dialog.
constexpr UINT IDC_GROUP_PANE_TAB = 140;
constexpr UINT IDC_GROUP_PANE_TREE = 141;
constexpr UINT IDC_GROUP_PANE_CLOSE = 184;
constexpr UINT IDD_NEW_GROUP = 297;
constexpr UINT IDC_NEW_GROUP_NAME = 1000;
constexpr UINT IDC_NEW_GROUP_PROMPT = 1195;

// The two information views (the file viewer's and the detail window's
// information tab): the general and the kind list, each under its header.
constexpr UINT IDC_INFO_GENERAL_LIST = 103;
constexpr UINT IDC_INFO_KIND_LIST = 104;
constexpr UINT IDC_INFO_GENERAL_HEADER = 105;
constexpr UINT IDC_INFO_KIND_HEADER = 106;

// The detail window's toolbar view: the rebar, and for each band the static
// that hosts its toolbar, the toolbar and the band's id; the bookmark combo
// inside the bookmark band.
constexpr UINT IDC_DETAIL_REBAR = 102;
constexpr UINT IDC_DETAIL_FILE_HOST = 177;
constexpr UINT IDC_DETAIL_FILE_BAR = 178;
constexpr UINT IDC_DETAIL_FILE_BAND = 177;
constexpr UINT IDC_DETAIL_RECORD_HOST = 104;
constexpr UINT IDC_DETAIL_RECORD_BAR = 101;
constexpr UINT IDC_DETAIL_RECORD_BAND = 104;
constexpr UINT IDC_DETAIL_BOOKMARK_HOST = 106;
constexpr UINT IDC_DETAIL_BOOKMARK_BAR = 105;
constexpr UINT IDC_DETAIL_BOOKMARK_BAND = 105;
constexpr UINT IDC_DETAIL_BOOKMARK_COMBO = 152;

// The detail window's data pane: the tab control over its pages.
constexpr UINT IDC_DETAIL_TAB = 153;

// The detail window's pane close button (the data pane's and the comment
// pane's).
constexpr UINT IDC_PANE_CLOSE = 103;

// The detail window's record pages: each one's template, and on the user
// field pages the first of the five fields' controls (the others follow).
constexpr UINT IDD_GENERAL_PAGE = 210;
constexpr UINT IDD_TEXT_PAGE = 1556;
constexpr UINT IDD_NUM_PAGE = 1558;
constexpr UINT IDD_DATE_PAGE = 1560;
constexpr UINT IDC_TEXT_PAGE_FIRST_EDIT = 1047;
constexpr UINT IDC_NUM_PAGE_FIRST_EDIT = 1052;
constexpr UINT IDC_DATE_PAGE_FIRST_PICKER = 189;

// The detail window's general page.
constexpr UINT IDC_GENERAL_GROUP = 1000;
constexpr UINT IDC_GENERAL_TITLE = 1018;
constexpr UINT IDC_GENERAL_APP_PATH = 1019;
constexpr UINT IDC_GENERAL_APP_NAME = 1020;
constexpr UINT IDC_GENERAL_APP_CHOOSE = 1021; // "...": choose the related application
constexpr UINT IDC_GENERAL_APP_RUN = 1022;    // "R": run it with the record's file

// The detail window's operation panel: its buttons, in the order of the
// panel's template.
enum OperationButtonId : UINT {
    IDC_OP_ZOOM_IN = 1067,
    IDC_OP_ZOOM_OUT = 1048,
    IDC_OP_SCROLL = 1022,
    IDC_OP_FIT = 1023,
    IDC_OP_ACTUAL_SIZE = 1024,
    IDC_OP_LAUNCH = 1068,
    IDC_OP_PLAY = 1069,
    IDC_OP_STOP = 1070,
    IDC_OP_PAUSE = 1071,
    IDC_OP_BACK = 1072,
    IDC_OP_FORWARD = 1073,
    IDC_OP_CAPTURE = 1074,
    IDC_OP_THUMBNAIL = 1075,
};

// The bookmark editor (dialog 237).
constexpr UINT IDD_BOOKMARK_EDIT = 237;
constexpr UINT IDC_BOOKMARK_EDIT_LIST = 1032;
constexpr UINT IDC_BOOKMARK_EDIT_NAME = 1018;
constexpr UINT IDC_BOOKMARK_EDIT_PATH = 1068;
constexpr UINT IDC_BOOKMARK_EDIT_ADDED = 1069;
constexpr UINT IDC_BOOKMARK_EDIT_TOOL_HOST = 1070;
constexpr UINT IDC_BOOKMARK_EDIT_TOOLBAR = 101;
