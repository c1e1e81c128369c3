// The program's menus: menu bars of the three windows and the context
// menus, texts exactly as the user sees them (a key text after "\t" is
// replaced by the one generated from the window's accelerator table).

#include "res/command_ids.h"
#include "res/command_resources.h"

namespace {

// IDR_MAINFRAME: the main window while no catalogue window is open.
constexpr MenuItemRes kMainFrame0[] = { // "ﾌｧｲﾙ(&F)"
    {ID_RECORD_ADD_FILES, "新規取込...(&N)\tCtrl+N"},
    {ID_RECORD_ADD_SCAN, "ｽｷｬﾅ取込(&S)...\tCtrl+S"},
    {0, nullptr},
    {ID_FILE_PRINT, "印刷(&P)...\tCtrl+P"},
    {ID_FILE_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."},
    {0, nullptr},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
};
// The {0, nullptr} entry divides groups of commands and does not end the list: entries follow it,
// and no array in these tables has a closing entry.
constexpr MenuItemRes kMainFrame1[] = { // "編集(&E)"
    {ID_RECORD_COPY, "ｺﾋﾟｰﾚｺｰﾄﾞ(&C)\tCtrl+C"},
    {ID_RECORD_PASTE, "ﾍﾟｰｽﾄﾚｺｰﾄﾞ(&P)\tCtrl+V"},
    {0, nullptr},
    {ID_RECORD_DELETE, "ﾚｺｰﾄﾞ削除\tDelete"},
};
constexpr MenuItemRes kMainFrame2[] = { // "操作(&O)"
    {ID_RECORD_SEARCH, "検索(&F)...\tCtrl+F"},
    {0, nullptr},
    {ID_RECORD_SHOW_ALL, "全ﾚｺｰﾄﾞを表示"},
    {ID_RECORD_SELECT_ALL, "全ﾚｺｰﾄﾞを選択"},
};
// The database commands also stand in kCatalog4 and kDatabaseList under the same ids but with
// different label texts, so a wording change has to be made in each table.
constexpr MenuItemRes kMainFrame3[] = { // "ﾃﾞｰﾀﾍﾞｰｽ(&D)"
    {ID_DATABASE_NEW, "新規ﾃﾞｰﾀﾍﾞｰｽ作成"},
    {ID_DATABASE_OPEN, "既存のﾃﾞｰﾀﾍﾞｰｽを開く"},
    {0, nullptr},
    {ID_FILE_ADD_SELECTED, "選択ﾌｧｲﾙの追加"},
};
// ID_SETTINGS_CUSTOMIZE is offered only by the catalogue window's version of this popup,
// kCatalog5.
constexpr MenuItemRes kMainFrame4[] = { // "設定(&S)"
    {ID_SETTINGS_FIELD_LABELS, "ﾌｨｰﾙﾄﾞﾗﾍﾞﾙ..."},
    {ID_SETTINGS_IMAGE_FILES, "画像ﾌｧｲﾙ..."},
};
constexpr MenuItemRes kMainFrame5[] = { // "ﾍﾙﾌﾟ(&H)"
    {ID_HELP_FINDER, "ﾄﾋﾟｯｸの検索(&H)"},
    {0, nullptr},
    {ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(Lumarion) (&A)..."},
};
// IDR_CATALOGTYPE: the catalogue window.
constexpr MenuItemRes kCatalog0[] = { // "ﾌｧｲﾙ(&F)"
    {ID_RECORD_ADD_FILES, "新規取込(&N)...\tCtrl+N"},
    {ID_RECORD_ADD_SCAN, "ｽｷｬﾅ取込(&S)...\tCtrl+S"},
    {ID_TWAIN_SELECT_SOURCE, "Twainﾃﾞｰﾀｿｰｽの選択(&D)..."},
    {0, nullptr},
    {ID_RECORD_PRINT, "印刷(&P)...\tCtrl+P"},
    {ID_RECORD_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."},
    {0, nullptr},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
};
// Same commands as kMainFrame1; only the delete entry differs, as it has the mnemonic (&D) here.
constexpr MenuItemRes kCatalog1[] = { // "編集(&E)"
    {ID_RECORD_COPY, "ｺﾋﾟｰﾚｺｰﾄﾞ(&C)\tCtrl+C"},
    {ID_RECORD_PASTE, "ﾍﾟｰｽﾄﾚｺｰﾄﾞ(&P)\tCtrl+V"},
    {0, nullptr},
    {ID_RECORD_DELETE, "ﾚｺｰﾄﾞ削除(&D)\tDelete"},
};
// Alt+1 and Alt+2 stand for other commands in kDetail1. The two do not clash because each window
// has its own accelerator table.
constexpr MenuItemRes kCatalog2[] = { // "表示(&V)"
    {ID_VIEW_FILE_VIEWER, "ﾌｧｲﾙﾋﾞｭｰｱ(&F)\tAlt+1"},
    {0, nullptr},
    {ID_VIEW_GROUP_WINDOW, "ｸﾞﾙｰﾌﾟｳｨﾝﾄﾞｳ(&G)\tAlt+2"},
    {ID_VIEW_COMMENT_WINDOW, "ｺﾒﾝﾄｳｨﾝﾄﾞｳ(&C)\tAlt+3"},
};
constexpr MenuItemRes kCatalog3[] = { // "操作(&O)"
    {ID_RECORD_SEARCH, "検索(&F)...\tCtrl+F"},
    {0, nullptr},
    {ID_RECORD_SHOW_ALL, "全ﾚｺｰﾄﾞを表示(&D)"},
    {ID_RECORD_SELECT_ALL, "全ﾚｺｰﾄﾞを選択(&A)"},
};
// Each mnemonic letter after & must stay unique within its popup, here N, O and I, or the letter
// no longer picks one entry directly.
constexpr MenuItemRes kCatalog4[] = { // "ﾃﾞｰﾀﾍﾞｰｽ(&D)"
    {ID_DATABASE_NEW, "新規ﾃﾞｰﾀﾍﾞｰｽ作成(&N)..."},
    {ID_DATABASE_OPEN, "既存のﾃﾞｰﾀﾍﾞｰｽを開く(&O)..."},
    {0, nullptr},
    {ID_FILE_ADD_SELECTED, "選択ﾌｧｲﾙの追加(&I)"},
};
constexpr MenuItemRes kCatalog5[] = { // "設定(&S)"
    {ID_SETTINGS_FIELD_LABELS, "ﾌｨｰﾙﾄﾞﾗﾍﾞﾙ(&L)..."},
    {ID_SETTINGS_IMAGE_FILES, "画像ﾌｧｲﾙ(&I)..."},
    {0, nullptr},
    {ID_SETTINGS_CUSTOMIZE, "ｶｽﾀﾏｲｽﾞ(&C)..."},
};
// The same three entries, with the same texts, close the other two menu bars (kMainFrame5 and
// kDetail4); change them together.
constexpr MenuItemRes kCatalog6[] = { // "ﾍﾙﾌﾟ(&H)"
    {ID_HELP_FINDER, "ﾄﾋﾟｯｸの検索(&H)"},
    {0, nullptr},
    {ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(Lumarion) (&A)..."},
};
// IDR_DETAILFRAME: the detail window.
constexpr MenuItemRes kDetail0[] = { // "ﾌｧｲﾙ(&F)"
    {ID_IMAGE_SAVE_AS, "画像に名前を付けて保存(&S)..."},
    {0, nullptr},
    {ID_RECORD_PRINT, "印刷(&P)...\tCtrl+P"},
    {ID_RECORD_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."},
    {0, nullptr},
    {ID_DETAIL_CLOSE, "閉じる(&C)"},
};
constexpr MenuItemRes kDetail1[] = { // "表示(&V)"
    {ID_VIEW_DETAIL_DATA, "ﾃﾞｰﾀｳｨﾝﾄﾞｳ(&D)\tAlt+1"},
    {ID_VIEW_DETAIL_COMMENT, "ｺﾒﾝﾄｳｨﾝﾄﾞｳ(&C)\tAlt+2"},
};
// The keys mean something else here than in the catalogue window: Ctrl+S saves the current record
// instead of starting a scan, and Delete goes to ID_RECORD_DELETE_CURRENT, not ID_RECORD_DELETE.
constexpr MenuItemRes kDetail2[] = { // "ﾚｺｰﾄﾞ(&R)"
    {ID_RECORD_FIRST, "先頭ﾚｺｰﾄﾞ(&F)\tHome"},
    {ID_RECORD_PREV, "前のﾚｺｰﾄﾞ(&P)\tPageUp"},
    {ID_RECORD_NEXT, "次のﾚｺｰﾄﾞ(&N)\tPageDown"},
    {ID_RECORD_LAST, "最終ﾚｺｰﾄﾞ(&L)\tEnd"},
    {0, nullptr},
    {ID_RECORD_SAVE_CURRENT, "ｶﾚﾝﾄﾚｺｰﾄﾞの保存(&S)\tCtrl+S"},
    {ID_RECORD_DELETE_CURRENT, "ｶﾚﾝﾄﾚｺｰﾄﾞの削除(&D)\tDelete"},
};
// The settings entry is handled across windows: the detail window answers it by sending
// UM_OPEN_SETTINGS to the active catalogue window.
constexpr MenuItemRes kDetail3[] = { // "ﾌﾞｯｸﾏｰｸ(&B)"
    {ID_BOOKMARK_ADD, "ﾌﾞｯｸﾏｰｸの追加(&A)\tCtrl+A"},
    {ID_BOOKMARK_GOTO, "ﾌﾞｯｸﾏｰｸへ移動(&G)\tCtrl+G"},
    {0, nullptr},
    {ID_BOOKMARK_EDIT, "ﾌﾞｯｸﾏｰｸの編集(&E)\tCtrl+E"},
    {ID_BOOKMARK_DELETE, "ﾌﾞｯｸﾏｰｸの削除(&D)\tCtrl+D"},
    {0, nullptr},
    {ID_BOOKMARK_SETTINGS, "ﾌﾞｯｸﾏｰｸ設定...(&S)"},
};
constexpr MenuItemRes kDetail4[] = { // "ﾍﾙﾌﾟ(&H)"
    {ID_HELP_FINDER, "ﾄﾋﾟｯｸの検索(&H)"},
    {0, nullptr},
    {ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(Lumarion) (&A)..."},
};
// Context menus.
constexpr MenuItemRes kGroupTree[] = { // 236
    {ID_GROUP_NEW, "新規グループ..."},
    {0, nullptr},
    {ID_GROUP_DELETE, "グループ削除"},
};
// Renaming and unregistering a database are offered only in this context menu; no menu bar has
// them.
constexpr MenuItemRes kDatabaseList[] = { // 237
    {ID_DATABASE_NEW, "新規ﾃﾞｰﾀﾍﾞｰｽ作成..."},
    {ID_DATABASE_OPEN, "既存のﾃﾞｰﾀﾍﾞｰｽを開く..."},
    {0, nullptr},
    {ID_DATABASE_RENAME, "名前の変更..."},
    {ID_DATABASE_UNREGISTER, "ﾃﾞｰﾀﾍﾞｰｽの登録解除..."},
};
// The first eight entries, separators included, equal those of kThumbnailMatrix; only the last two
// differ. A change to the shared part belongs in both.
constexpr MenuItemRes kRecordList[] = { // 271
    {ID_RECORD_ADD_FILES, "新規ﾚｺｰﾄﾞ取込...(&N)\tCtrl+N"},
    {0, nullptr},
    {ID_RECORD_SEARCH, "検索(&F)...\tCtrl+F"},
    {ID_RECORD_SHOW_ALL, "全ﾚｺｰﾄﾞを表示"},
    {ID_RECORD_SELECT_ALL, "全ﾚｺｰﾄﾞを選択"},
    {0, nullptr},
    {ID_SETTINGS_FIELD_LABELS, "ﾌｨｰﾙﾄﾞﾗﾍﾞﾙ..."},
    {0, nullptr},
    {ID_VIEW_NO_THUMBNAILS, "ｻﾑﾈｰﾙなし表示"},
    {ID_VIEW_THUMBNAILS, "ｻﾑﾈｰﾙ付き表示"},
};
// ID_SETTINGS_IMAGE_FILES has another label here than in the menu bars, but the id is the same, so
// a handler cannot tell from it which menu was used.
constexpr MenuItemRes kThumbnailMatrix[] = { // 272
    {ID_RECORD_ADD_FILES, "新規ﾚｺｰﾄﾞ取込...(&N)\tCtrl+N"},
    {0, nullptr},
    {ID_RECORD_SEARCH, "検索(&F)...\tCtrl+F"},
    {ID_RECORD_SHOW_ALL, "全ﾚｺｰﾄﾞを表示"},
    {ID_RECORD_SELECT_ALL, "全ﾚｺｰﾄﾞを選択"},
    {0, nullptr},
    {ID_SETTINGS_FIELD_LABELS, "ﾌｨｰﾙﾄﾞﾗﾍﾞﾙ..."},
    {0, nullptr},
    {ID_SETTINGS_IMAGE_FILES, "ｲﾝﾃﾞｯｸｽ画像ｻｲｽﾞ設定..."},
    {ID_SETTINGS_SUBITEMS, "ｻﾌﾞ項目表示設定..."},
};
constexpr MenuItemRes kFileList[] = { // 273
    {ID_FILE_OPEN_WITH_APP, "関連づけされたｱﾌﾟﾘｹｰｼｮﾝから開く"},
    {0, nullptr},
    {ID_FILE_ADD_SELECTED, "選択ﾌｧｲﾙをﾃﾞｰﾀﾍﾞｰｽに追加"},
};
// These ids are not the ID_APPLISTDLG_ ones, which the catalogue window passes on to the open list
// editor with UM_APPLIST_COMMAND.
constexpr MenuItemRes kAppList[] = { // 274
    {ID_APPLIST_ADD, "ｱﾌﾟﾘｹｰｼｮﾝの追加..."},
    {ID_APPLIST_DELETE, "ｱﾌﾟﾘｹｰｼｮﾝの削除..."},
    {0, nullptr},
    {ID_APPLIST_EDIT, "ｱﾌﾟﾘｹｰｼｮﾝﾘｽﾄの編集..."},
};

constexpr MenuPopupRes kMainFramePopups[] = {
    {"ﾌｧｲﾙ(&F)", kMainFrame0},
    {"編集(&E)", kMainFrame1},
    {"操作(&O)", kMainFrame2},
    {"ﾃﾞｰﾀﾍﾞｰｽ(&D)", kMainFrame3},
    {"設定(&S)", kMainFrame4},
    {"ﾍﾙﾌﾟ(&H)", kMainFrame5},
};
// The view popup at index 2 moves the later ones along: the operations popup is at index 2 in
// kMainFramePopups but at index 3 here. Code that finds a popup by position must allow for this.
constexpr MenuPopupRes kCatalogPopups[] = {
    {"ﾌｧｲﾙ(&F)", kCatalog0},
    {"編集(&E)", kCatalog1},
    {"表示(&V)", kCatalog2},
    {"操作(&O)", kCatalog3},
    {"ﾃﾞｰﾀﾍﾞｰｽ(&D)", kCatalog4},
    {"設定(&S)", kCatalog5},
    {"ﾍﾙﾌﾟ(&H)", kCatalog6},
};
constexpr MenuPopupRes kDetailPopups[] = {
    {"ﾌｧｲﾙ(&F)", kDetail0},
    {"表示(&V)", kDetail1},
    {"ﾚｺｰﾄﾞ(&R)", kDetail2},
    {"ﾌﾞｯｸﾏｰｸ(&B)", kDetail3},
    {"ﾍﾙﾌﾟ(&H)", kDetail4},
};
// A context menu is wrapped as a menu with a single popup, so kMenus can hold it in the same form
// as a menu bar. The outer braces are the array, the inner ones its one element.
constexpr MenuPopupRes kGroupTreePopups[] = {{"", kGroupTree}};
constexpr MenuPopupRes kDatabaseListPopups[] = {{"", kDatabaseList}};
constexpr MenuPopupRes kRecordListPopups[] = {{"", kRecordList}};
constexpr MenuPopupRes kThumbnailMatrixPopups[] = {{"", kThumbnailMatrix}};
constexpr MenuPopupRes kFileListPopups[] = {{"", kFileList}};
constexpr MenuPopupRes kAppListPopups[] = {{"", kAppList}};

// Sorted by id.
constexpr MenuRes kMenus[] = {
    {IDR_MAINFRAME, kMainFramePopups},
    {IDR_CATALOGTYPE, kCatalogPopups},
    {IDR_DETAILFRAME, kDetailPopups},
    {IDR_POPUP_GROUP_TREE, kGroupTreePopups},
    {IDR_POPUP_DATABASE_LIST, kDatabaseListPopups},
    {IDR_POPUP_RECORD_LIST, kRecordListPopups},
    {IDR_POPUP_THUMBNAIL_MATRIX, kThumbnailMatrixPopups},
    {IDR_POPUP_FILE_LIST, kFileListPopups},
    {IDR_POPUP_APP_LIST, kAppListPopups},
};

} // namespace

// The tables have internal linkage, so other source files reach them through this function. The
// span refers to static constant data: nothing is copied, the caller frees nothing, and it stays
// valid for the whole run.
std::span<const MenuRes> AllMenuResources()
{
    // The span takes its length from the array type, nine entries now, so a new menu needs no
    // count changed. Its place in the id order is kept by hand; nothing here checks it.
    return kMenus;
}
