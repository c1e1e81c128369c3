// The accelerator tables. Order matters: translation takes the first entry
// that matches, and the menus list a command's keys from its last entry to
// its first.

#include "res/command_ids.h"
#include "res/command_resources.h"

namespace {

constexpr BYTE VK = FVIRTKEY;
constexpr BYTE VK_CTRL = FVIRTKEY | FCONTROL;
constexpr BYTE VK_ALT = FVIRTKEY | FALT;
constexpr BYTE VK_SHIFT = FVIRTKEY | FSHIFT;

// The main window and the catalogue window.
constexpr ACCEL kMainFrame[] = {
    {VK_ALT, '0', ID_VIEW_DATABASE_VIEWER},
    {VK_ALT, '1', ID_VIEW_FILE_VIEWER},
    {VK_ALT, '2', ID_VIEW_GROUP_WINDOW},
    {VK_ALT, '3', ID_VIEW_COMMENT_WINDOW},
    {VK_CTRL, 'C', ID_EDIT_COPY},
    {VK_CTRL, 'F', ID_RECORD_SEARCH},
    {VK_CTRL, 'N', ID_RECORD_ADD_FILES},
    {VK_CTRL, 'O', ID_FILE_OPEN},
    {VK_CTRL, 'P', ID_FILE_PRINT},
    {VK_CTRL, 'S', ID_RECORD_ADD_SCAN},
    {VK_CTRL, 'V', ID_EDIT_PASTE},
    {VK_ALT, VK_BACK, ID_EDIT_UNDO},
    {VK, VK_DELETE, ID_RECORD_DELETE},
    {VK_SHIFT, VK_DELETE, ID_EDIT_CUT},
    {VK, VK_F1, ID_HELP},
    {VK_SHIFT, VK_F1, ID_CONTEXT_HELP},
    {VK, VK_F6, ID_NEXT_PANE},
    {VK_SHIFT, VK_F6, ID_PREV_PANE},
    {VK_CTRL, VK_INSERT, ID_EDIT_COPY},
    {VK_SHIFT, VK_INSERT, ID_EDIT_PASTE},
    {VK_CTRL, 'X', ID_EDIT_CUT},
    {VK_CTRL, 'Z', ID_EDIT_UNDO},
};

// The detail window.
constexpr ACCEL kDetailFrame[] = {
    {VK_ALT, '1', ID_VIEW_DETAIL_DATA},
    {VK_ALT, '2', ID_VIEW_DETAIL_COMMENT},
    {VK_CTRL, 'A', ID_BOOKMARK_ADD},
    {VK_CTRL, 'D', ID_BOOKMARK_DELETE},
    {VK_CTRL, 'E', ID_BOOKMARK_EDIT},
    {VK_CTRL, 'G', ID_BOOKMARK_GOTO},
    {VK_CTRL, 'P', ID_RECORD_PRINT},
    {VK_CTRL, 'S', ID_RECORD_SAVE_CURRENT},
    {VK, VK_DELETE, ID_RECORD_DELETE_CURRENT},
    {VK, VK_END, ID_RECORD_LAST},
    {VK, VK_HOME, ID_RECORD_FIRST},
    {VK, VK_NEXT, ID_RECORD_NEXT},
    {VK, VK_PRIOR, ID_RECORD_PREV},
};

// The editable text panes, translated by the panes themselves.
constexpr ACCEL kFieldEdit[] = {
    {VK_CTRL, 'C', ID_FIELD_COPY},
    {VK_CTRL, 'V', ID_FIELD_PASTE},
    {VK, VK_DELETE, ID_FIELD_CLEAR},
};

constexpr AccelRes kTables[] = {
    {IDR_MAINFRAME, kMainFrame},
    {IDR_DETAILFRAME, kDetailFrame},
    {IDR_FIELDEDIT_ACCEL, kFieldEdit},
};

} // namespace

std::span<const AccelRes> AllAccelResources()
{
    return kTables;
}
