#pragma once
// Command ids, resource ids of menus, accelerator tables and frames, and
// status-bar indicator ids. The framework's standard ids keep their standard
// values. The prompt and tooltip of each command are in the string table
// under the same id ("prompt\ntooltip").

#include "platform/core/wintypes.h"

// Frames, menus and accelerator tables.
constexpr UINT IDR_MAINFRAME = 128;       // main window: menu, keys, icon, title
constexpr UINT IDR_CATALOGTYPE = 129;     // catalogue window's menu
constexpr UINT IDR_DETAILFRAME = 130;     // detail window: menu, keys, icon
constexpr UINT IDR_FIELDEDIT_ACCEL = 285; // keys of the editable text panes

// Popup menus (one popup each, shown as context menus).
constexpr UINT IDR_POPUP_GROUP_TREE = 236;
constexpr UINT IDR_POPUP_DATABASE_LIST = 237;
constexpr UINT IDR_POPUP_RECORD_LIST = 271;
constexpr UINT IDR_POPUP_THUMBNAIL_MATRIX = 272;
constexpr UINT IDR_POPUP_FILE_LIST = 273;
constexpr UINT IDR_POPUP_APP_LIST = 274;

// Toolbars.
constexpr UINT IDR_TOOLBAR_FILE = 136;          // "File" band of the catalogue window
constexpr UINT IDR_TOOLBAR_OPERATION = 140;     // "Operation" band
constexpr UINT IDR_TOOLBAR_DATABASE = 141;      // "Database" band
constexpr UINT IDR_TOOLBAR_SETTINGS = 142;      // "Settings" band
constexpr UINT IDR_TOOLBAR_ADD_SELECTED = 189;  // add-selected-files button
constexpr UINT IDR_TOOLBAR_VIEWER_SWITCH = 272; // viewer-switch menu images
constexpr UINT IDR_TOOLBAR_DETAIL_RECORD = 298;
constexpr UINT IDR_TOOLBAR_DETAIL_BOOKMARK = 299;
constexpr UINT IDR_TOOLBAR_BOOKMARK_LIST = 305; // the bookmark editor's buttons
constexpr UINT IDR_TOOLBAR_DETAIL_FILE = 307;

// The program's own commands.
constexpr UINT ID_VIEW_COMMENT_WINDOW = 103;
constexpr UINT ID_RECORD_ADD_FILES = 32771;
constexpr UINT ID_RECORD_ADD_SCAN = 32772;
constexpr UINT ID_RECORD_COPY = 32773;
constexpr UINT ID_RECORD_PASTE = 32774;
constexpr UINT ID_RECORD_DELETE = 32775;
constexpr UINT ID_RECORD_SEARCH = 32776;
constexpr UINT ID_RECORD_SHOW_ALL = 32777;
constexpr UINT ID_RECORD_SELECT_ALL = 32778;
constexpr UINT ID_DATABASE_NEW = 32779;
constexpr UINT ID_DATABASE_OPEN = 32780;
constexpr UINT ID_SETTINGS_FIELD_LABELS = 32781;
constexpr UINT ID_SETTINGS_IMAGE_FILES = 32782;
constexpr UINT ID_SETTINGS_CUSTOMIZE = 32783;
constexpr UINT ID_SEARCH_RUN = 32785;
constexpr UINT ID_SEARCH_EDIT_CONDITION = 32786;
constexpr UINT ID_SEARCH_DELETE_CONDITION = 32787;
constexpr UINT ID_FILE_ADD_SELECTED = 32788;
constexpr UINT ID_FILTER_EDIT = 32789;
constexpr UINT ID_FILTER_DELETE = 32790;
constexpr UINT ID_QUERY_NEW = 32791;
constexpr UINT ID_QUERY_DELETE = 32792;
constexpr UINT ID_DATABASE_CLOSE = 32793;
constexpr UINT ID_BOOKMARK_ADD = 32794;
constexpr UINT ID_BOOKMARK_GOTO = 32795;
constexpr UINT ID_BOOKMARK_EDIT = 32796;
constexpr UINT ID_BOOKMARK_DELETE = 32797;
constexpr UINT ID_RECORD_DELETE_CURRENT = 32798;
constexpr UINT ID_RECORD_SAVE_CURRENT = 32799;
constexpr UINT ID_MEDIA_PLAY = 32800;
constexpr UINT ID_MEDIA_STOP = 32801;
constexpr UINT ID_MEDIA_PAUSE = 32802;
constexpr UINT ID_MEDIA_PREV = 32803;
constexpr UINT ID_MEDIA_NEXT = 32804;
constexpr UINT ID_MEDIA_INDEX = 32805;
constexpr UINT ID_BOOKMARKLIST_DELETE = 32806;
constexpr UINT ID_BOOKMARKLIST_UP = 32807;
constexpr UINT ID_BOOKMARKLIST_DOWN = 32808;
constexpr UINT ID_GROUP_DELETE = 32818;
constexpr UINT ID_GROUP_NEW = 32819;
constexpr UINT ID_DATABASE_UNREGISTER = 32825;
constexpr UINT ID_DATABASE_RENAME = 32826;
constexpr UINT ID_SUBITEM_REMOVE = 32827;
constexpr UINT ID_SUBITEM_UP = 32828;
constexpr UINT ID_SUBITEM_DOWN = 32829;
constexpr UINT ID_TWAIN_SELECT_SOURCE = 32840;
constexpr UINT ID_DETAIL_CLOSE = 32841;
constexpr UINT ID_IMAGE_SAVE_AS = 32843;
constexpr UINT ID_BOOKMARK_SETTINGS = 32844;
constexpr UINT ID_OPENDLG_VIEW_SMALLICONS = 32845;
constexpr UINT ID_OPENDLG_VIEW_DETAILS = 32846;
constexpr UINT ID_RECORD_PRINT = 32856;
constexpr UINT ID_RECORD_PRINT_PREVIEW = 32857;
constexpr UINT ID_MEDIA_CAPTURE = 32858;
constexpr UINT ID_VIEW_NO_THUMBNAILS = 32860;
constexpr UINT ID_VIEW_THUMBNAILS = 32861;
constexpr UINT ID_SETTINGS_SUBITEMS = 32862;
constexpr UINT ID_FILE_OPEN_WITH_APP = 32863;
constexpr UINT ID_FILTERLIST_NEW = 32868;
constexpr UINT ID_FILTERLIST_DELETE = 32869;
constexpr UINT ID_FILTERLIST_UP = 32870;
constexpr UINT ID_FILTERLIST_DOWN = 32871;
constexpr UINT ID_SETTINGS_FILTERS = 32872;
constexpr UINT ID_VIEW_GROUP_WINDOW = 32877;
constexpr UINT ID_VIEW_FILE_VIEWER = 32882;
constexpr UINT ID_VIEW_DATABASE_VIEWER = 32883;
constexpr UINT ID_VIEW_DETAIL_COMMENT = 32884;
constexpr UINT ID_VIEW_DETAIL_DATA = 32885;
constexpr UINT ID_FIELD_CLEAR = 32886;
constexpr UINT ID_FIELD_COPY = 32887;
constexpr UINT ID_FIELD_PASTE = 32888;
constexpr UINT ID_APPLIST_ADD = 32889;
constexpr UINT ID_APPLIST_DELETE = 32890;
constexpr UINT ID_APPLIST_EDIT = 32891;
constexpr UINT ID_APPLISTDLG_ADD = 32904;
constexpr UINT ID_APPLISTDLG_REMOVE = 32905;
constexpr UINT ID_APPLISTDLG_UP = 32906;
constexpr UINT ID_APPLISTDLG_DOWN = 32907;
constexpr UINT ID_FILE_EXPORT_PATHS = 32913;

// The column header strip: sort by column n (0..29) ascending is
// ID_SORT_ASCEND_FIRST + n, descending ID_SORT_DESCEND_FIRST + n; the
// thumbnail column is shown and hidden by its own two commands.
constexpr UINT ID_SORT_ASCEND_FIRST = 10000;
constexpr UINT ID_SORT_DESCEND_FIRST = 20000;
constexpr UINT ID_SHOW_THUMBNAIL_COLUMN = 15000;
constexpr UINT ID_HIDE_THUMBNAIL_COLUMN = 25000;

// The separator of a status bar's indicators: a pane without an id of its own.
constexpr UINT ID_SEPARATOR = 0;

// Status-bar panes of the program.
constexpr UINT ID_INDICATOR_STATUS1 = 171;
constexpr UINT ID_INDICATOR_STATUS2 = 172;
constexpr UINT ID_INDICATOR_STATUS3 = 173;

// The framework's standard commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_INDEX = 57666;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_HELP_USING = 57668;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_DEFAULT_HELP = 57671;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT ID_RECORD_FIRST = 59648;
constexpr UINT ID_RECORD_LAST = 59649;
constexpr UINT ID_RECORD_NEXT = 59650;
constexpr UINT ID_RECORD_PREV = 59651;

// The framework's window id of a splitter's first pane (the splitter packs
// the other panes' ids after it, app/splitter_wnd.h).
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// The framework's standard status-bar indicators.
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;
constexpr UINT ID_INDICATOR_KANA = 59142;
