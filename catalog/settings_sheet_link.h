#pragma once
// How the catalogue window reaches the settings sheet. The settings
// commands run the sheet on a page and category, or switch the sheet that
// is already open; the toolbar buttons of the sheet's filter panel come
// back to the window as commands and are relayed to the open sheet.
//
// The sheet installs its factory when the program starts; without one the
// settings commands do nothing.

#include "platform/core/wintypes.h"

#include <QString>

#include <functional>
#include <memory>

class CWnd;
class QWidget;

// Pages of the sheet and the categories of their combo 1083.
constexpr int SETTINGS_PAGE_GENERAL = 0;
constexpr int SETTINGS_PAGE_LABELS = 1;
constexpr int SETTINGS_PAGE_IMAGE = 2;
constexpr int SETTINGS_GENERAL_BOOKMARKS = 2;
constexpr int SETTINGS_GENERAL_FILTERS = 4;
constexpr int SETTINGS_IMAGE_SUBITEMS = 1;

class ISettingsSheet {
public:
    virtual ~ISettingsSheet() = default;

    // Before DoModal: the category its page nPage shows first.
    virtual void SetPageCategory(int nPage, int nCategory) = 0;
    virtual void SetTitle(const QString& strTitle) = 0;
    // Runs the sheet modally; its result.
    virtual int DoModal() = 0;

    // While it runs: brings the sheet to the top, makes page nPage active,
    // selects nCategory in that page's combo 1083 and sends
    // UM_REFRESH_SETTINGS_PAGE to the page.
    virtual void ShowPageCategory(int nPage, int nCategory) = 0;
    // The sheet's window, to which the filter panel's commands are relayed.
    virtual CWnd* GetWnd() = 0;
};

// Makes a sheet with an empty caption over pParent, starting on nStartPage.
using SettingsSheetFactory = std::function<std::unique_ptr<ISettingsSheet>(QWidget* pParent, int nStartPage)>;

void SetSettingsSheetFactory(SettingsSheetFactory factory);
const SettingsSheetFactory& GetSettingsSheetFactory();
