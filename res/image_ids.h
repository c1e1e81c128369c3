#pragma once
// Ids of the program's pictures. A bitmap with id n is the Qt resource
// ":/res/bitmap/n", an icon ":/res/icon/n" (app/res_images.h loads them).
// A toolbar resource serves as the bitmap of its own id. The program's own
// icon is the main window's, IDR_MAINFRAME.

#include "platform/core/wintypes.h"

// Bitmaps.
constexpr UINT IDB_PATH_COMBO = 101;          // 6 x 16 x 16: fixed, removable, CD-ROM, folder, open folder, RAM disk
constexpr UINT IDB_ROW_TEXTURE_MIDDLE = 131;  // 300 x 112, the record list's row texture after its left edge
constexpr UINT IDB_RECORD_TABS = 146;         // 4 x 16 x 16: list, large, middle and small views
constexpr UINT IDB_GROUP_TABS = 149;          // 2 x 20 x 16: the group pane's tabs, groups and drives
constexpr UINT IDB_SHOW_THUMBS_ON = 156;      // 15 x 7, "show thumbnails" button while it applies
constexpr UINT IDB_HIDE_THUMBS_ON = 158;      // 15 x 7, "hide thumbnails" button while it applies
constexpr UINT IDB_LINK_ANIMATION = 167;      // 14 frames of 32 x 15 side by side
constexpr UINT IDB_LINK_RESTING = 168;        // 32 x 15
constexpr UINT IDB_FILE_KIND_ICONS = 178;     // 5 x 16 x 16: picture, sound, video, program, other
constexpr UINT IDB_LAUNCH_ICON = 180;         // 2 x 16 x 16: the launch icon released, then pressed
constexpr UINT IDB_SEARCH_BAR = 181;          // 3 x 16 x 16: run, edit and delete the saved query
constexpr UINT IDB_FILTER_BAR = 190;          // 2 x 16 x 16: edit and delete the file-type filter
constexpr UINT IDB_PLAY_BACK = 199;           // 11 x 9, the play bar's back button
constexpr UINT IDB_PLAY_PLAY = 200;           // 9 x 9, the play bar's play button
constexpr UINT IDB_PLAY_STOP = 201;           // 9 x 9, the play bar's stop button
constexpr UINT IDB_PLAY_FORWARD = 202;        // 11 x 9, the play bar's forward button
constexpr UINT IDB_OPERATION_MARK = 208;      // 14 x 13, the mark at a hover button's left
constexpr UINT IDB_APP_RUN = 211;             // the "R" button of the detail window's general page
constexpr UINT IDB_APP_CHOOSE = 212;          // its "..." button
constexpr UINT IDB_THUMB_COLUMN_HEADER = 217; // 40 x 29, header of the list's thumbnail column
constexpr UINT IDB_HIDE_THUMBS_OFF = 218;     // 15 x 7, "hide thumbnails" button otherwise
constexpr UINT IDB_SHOW_THUMBS_OFF = 219;     // 15 x 7, "show thumbnails" button otherwise
constexpr UINT IDB_SPLASH = 220;              // 634 x 268, the splash window
constexpr UINT IDB_GROUP_TREE = 223;          // 3 x 16 x 16: all groups, an open folder, a group
constexpr UINT IDB_PAGE_COLUMN = 229;         // 112 x 112, the column at a detail page's left
constexpr UINT IDB_ROW_TEXTURE_RIGHT = 234;   // 112 x 112, the row texture's right end
constexpr UINT IDB_ROW_TEXTURE_TILE = 235;    // 112 x 112, the row texture repeated to the right
constexpr UINT IDB_ROW_TEXTURE_LEFT = 283;    // 36 x 112, the row texture at a row's left edge
constexpr UINT IDB_CONDITION_KINDS = 291;     // 3 x 16 x 16: text, number and date conditions
constexpr UINT IDB_FIELD_TREE = 292;          // 4 x 16 x 16: closed and open folder, shown and hidden field
constexpr UINT IDB_QUERY_BAR = 293;           // 2 x 16 x 16: new and delete query
constexpr UINT IDB_TOOL_LIST = 294;           // 2 x 32 x 32: the tools' icon, and crossed out
constexpr UINT IDB_OPEN_VIEW_BUTTONS = 306;   // 2 x 16 x 16: details, small icons (file selection dialog)
constexpr UINT IDB_APPLIST_TOOLBAR = 308;     // 4 x 16 x 16: add, remove, up, down

// Icons.
constexpr UINT IDI_THUMB_PROGRAM = 184;       // a program whose icon cannot be read
constexpr UINT IDI_THUMB_DOCUMENT = 188;      // a blank document: any other file
constexpr UINT IDI_THUMB_NOT_ICON_FILE = 189; // a file that holds no icons (a shortcut file)
// The detail window's operation buttons: each icon, and the one shown
// while the button is pressed.
constexpr UINT IDI_OP_ZOOM_IN = 209, IDI_OP_ZOOM_IN_HOT = 214;
constexpr UINT IDI_OP_ZOOM_OUT = 210, IDI_OP_ZOOM_OUT_HOT = 216;
constexpr UINT IDI_OP_FIT = 211, IDI_OP_FIT_HOT = 215;
constexpr UINT IDI_OP_SCROLL = 212, IDI_OP_SCROLL_HOT = 217;
constexpr UINT IDI_OP_ACTUAL_SIZE = 213, IDI_OP_ACTUAL_SIZE_HOT = 218;
constexpr UINT IDI_OP_LAUNCH = 219, IDI_OP_LAUNCH_HOT = 221;
constexpr UINT IDI_OP_BACK = 228, IDI_OP_BACK_HOT = 229;
constexpr UINT IDI_OP_FORWARD = 231, IDI_OP_FORWARD_HOT = 282;
constexpr UINT IDI_OP_CAPTURE = 233, IDI_OP_CAPTURE_HOT = 234;
constexpr UINT IDI_OP_THUMBNAIL = 235, IDI_OP_THUMBNAIL_HOT = 236;
constexpr UINT IDI_MEDIA_PLAY = 222;          // Play button of the media view, and pushed (+1)
constexpr UINT IDI_MEDIA_STOP = 224;          // Stop, and pushed (+1)
constexpr UINT IDI_MEDIA_PAUSE = 226;         // Pause, and pushed (+1)
constexpr UINT IDI_COLOR_DROP_ARROW = 263;    // the drop arrow of a colour button
constexpr UINT IDI_STATE_BOOKMARKS_COMMENT = 279; // 16 x 16, a record with bookmarks and a comment
constexpr UINT IDI_STATE_BOOKMARKS = 280;         // 16 x 16, a record with bookmarks
constexpr UINT IDI_STATE_COMMENT = 281;           // 16 x 16, a record with a comment

// Cursors (LoadResCursor): the program's own, ":/res/cursor/n", 32 x 32;
// the framework's own, drawn by the window system.
constexpr UINT IDC_CURSOR_HAND = 1022;     // the media view's hand tool: an open hand
constexpr UINT IDC_CURSOR_ZOOM_OUT = 1048; // its point zoom-out tool: a magnifier with a minus
constexpr UINT IDC_CURSOR_ZOOM_IN = 1067;  // its rectangle zoom tool: a magnifier with a plus
constexpr UINT AFX_IDC_HSPLITBAR = 30980;  // sizing a column: a vertical bar with arrows left and right
constexpr UINT AFX_IDC_NODROPCRSR = 30982; // a drag over no place that takes it: a circle struck through
constexpr UINT AFX_IDC_MOVE4WAY = 30988;   // moving a column: arrows four ways
