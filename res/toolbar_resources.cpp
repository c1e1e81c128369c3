// The toolbars: 16 x 16 buttons in order (0 is a separator) and one image
// per button. They also give the menus their item images. The images are
// from the Tango icon theme (public domain, see icons/COPYING.Tango).

#include "res/command_ids.h"
#include "res/command_resources.h"

namespace {

// "File" band of the catalogue window.
constexpr UINT kFileButtons[] = {
    ID_RECORD_ADD_FILES, ID_RECORD_ADD_SCAN, ID_RECORD_COPY, ID_RECORD_PASTE,
    ID_RECORD_DELETE, ID_RECORD_PRINT, ID_RECORD_PRINT_PREVIEW,
};
// Images pair with the ids above by position: seven ids, seven paths. Inserting or moving a button
// means doing the same here, or the later buttons take a neighbour's picture. Nothing in this
// array names the command it belongs to.
constexpr const char* kFileImages[] = {
    ":/icons/list-add.png", ":/icons/camera-photo.png", ":/icons/edit-copy.png",
    ":/icons/edit-paste.png", ":/icons/edit-delete.png", ":/icons/document-print.png",
    ":/icons/document-print-preview.png",
};

// "Operation" band.
constexpr UINT kOperationButtons[] = {ID_RECORD_SEARCH, ID_RECORD_SHOW_ALL, ID_RECORD_SELECT_ALL};
constexpr const char* kOperationImages[] = {
    ":/icons/edit-find.png", ":/icons/view-refresh.png", ":/icons/edit-select-all.png",
};

// "Database" band.
constexpr UINT kDatabaseButtons[] = {ID_DATABASE_NEW, ID_DATABASE_OPEN};
// The ":/" prefix makes these Qt resource paths, read from the program itself and not from the
// disk.
constexpr const char* kDatabaseImages[] = {":/icons/document-new.png", ":/icons/document-open.png"};

// "Settings" band.
constexpr UINT kSettingsButtons[] = {
    ID_SETTINGS_FIELD_LABELS, ID_SETTINGS_IMAGE_FILES, ID_SETTINGS_CUSTOMIZE, ID_HELP_FINDER,
};
constexpr const char* kSettingsImages[] = {
    ":/icons/preferences-desktop-font.png", ":/icons/image-x-generic.png",
    ":/icons/preferences-system.png", ":/icons/help-browser.png",
};

// The add-selected-files button.
constexpr UINT kAddSelectedButtons[] = {ID_FILE_ADD_SELECTED};
constexpr const char* kAddSelectedImages[] = {":/icons/folder-drag-accept.png"};

// Images of the two viewer-switch menu items.
constexpr UINT kViewerSwitchButtons[] = {ID_VIEW_DATABASE_VIEWER, ID_VIEW_FILE_VIEWER};
// The database viewer comes first, as in the ids above, so it takes the spreadsheet picture.
constexpr const char* kViewerSwitchImages[] = {
    ":/icons/x-office-spreadsheet.png", ":/icons/system-file-manager.png",
};

// Detail window: records.
constexpr UINT kDetailRecordButtons[] = {
    ID_RECORD_FIRST, ID_RECORD_PREV, ID_RECORD_NEXT, ID_RECORD_LAST,
    ID_RECORD_SAVE_CURRENT, ID_RECORD_DELETE_CURRENT,
};
// ID_RECORD_DELETE_CURRENT shares its picture with ID_RECORD_DELETE of the "File" band.
constexpr const char* kDetailRecordImages[] = {
    ":/icons/go-first.png", ":/icons/go-previous.png", ":/icons/go-next.png",
    ":/icons/go-last.png", ":/icons/document-save.png", ":/icons/edit-delete.png",
};

// Detail window: bookmarks.
constexpr UINT kDetailBookmarkButtons[] = {
    ID_BOOKMARK_ADD, ID_BOOKMARK_GOTO, ID_BOOKMARK_EDIT, ID_BOOKMARK_DELETE,
};
constexpr const char* kDetailBookmarkImages[] = {
    ":/icons/bookmark-new.png", ":/icons/go-jump.png", ":/icons/document-properties.png",
    ":/icons/list-remove.png",
};

// Detail window: file.
constexpr UINT kDetailFileButtons[] = {
    ID_RECORD_PRINT, 0, ID_FILE_SAVE, 0, ID_DETAIL_CLOSE, ID_RECORD_PRINT_PREVIEW, 0, ID_IMAGE_SAVE_AS,
};
// A separator has no image, so the index here counts the nonzero ids alone: eight entries with
// three zeros leave five paths. ID_IMAGE_SAVE_AS is the eighth entry but takes the fifth image.
// Printing and its preview also stand in the "File" band with the same pictures, so change both
// places together.
constexpr const char* kDetailFileImages[] = {
    ":/icons/document-print.png", ":/icons/document-save.png", ":/icons/system-log-out.png",
    ":/icons/document-print-preview.png", ":/icons/document-save-as.png",
};

// The bookmark editor: delete, up, down.
constexpr UINT kBookmarkListButtons[] = {ID_BOOKMARKLIST_DELETE, ID_BOOKMARKLIST_UP, ID_BOOKMARKLIST_DOWN};
constexpr const char* kBookmarkListImages[] = {
    ":/icons/list-remove.png", ":/icons/go-up.png", ":/icons/go-down.png",
};

// Each row joins a toolbar's resource id and button size to its pair of arrays. A new toolbar
// needs both arrays and a row here; without the row AllToolbarResources does not return it.
constexpr ToolbarRes kToolbars[] = {
    {IDR_TOOLBAR_FILE, 16, 16, kFileButtons, kFileImages},
    {IDR_TOOLBAR_OPERATION, 16, 16, kOperationButtons, kOperationImages},
    {IDR_TOOLBAR_DATABASE, 16, 16, kDatabaseButtons, kDatabaseImages},
    {IDR_TOOLBAR_SETTINGS, 16, 16, kSettingsButtons, kSettingsImages},
    {IDR_TOOLBAR_ADD_SELECTED, 16, 16, kAddSelectedButtons, kAddSelectedImages},
    {IDR_TOOLBAR_VIEWER_SWITCH, 16, 16, kViewerSwitchButtons, kViewerSwitchImages},
    {IDR_TOOLBAR_DETAIL_RECORD, 16, 16, kDetailRecordButtons, kDetailRecordImages},
    {IDR_TOOLBAR_DETAIL_BOOKMARK, 16, 16, kDetailBookmarkButtons, kDetailBookmarkImages},
    {IDR_TOOLBAR_BOOKMARK_LIST, 16, 16, kBookmarkListButtons, kBookmarkListImages},
    {IDR_TOOLBAR_DETAIL_FILE, 16, 16, kDetailFileButtons, kDetailFileImages},
};

} // namespace

std::span<const ToolbarRes> AllToolbarResources()
{
    // The span views an array with static storage, so it stays valid after the return and nobody
    // has to free it.
    return kToolbars;
}
