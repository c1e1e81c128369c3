#pragma once
// The "Application" and "Tool" lists of the catalogue window's shortcut
// bar. Their items, clicks, drops and context menu come with the lists' own
// work; for now each is an empty icon list that knows its mode.

#include "catalog/shortcut_list_ctrl.h"

class SECShortcutListCtrlEx : public SECShortcutListCtrl {
public:
    explicit SECShortcutListCtrlEx(QWidget* parent = nullptr) : SECShortcutListCtrl(parent) {}

    // The item under the cursor at the last right click, -1 for none.
    int m_nContextItem = -1;
    // Which list this is.
    enum { MODE_APPLICATIONS = 1, MODE_TOOLS = 2 };
    int m_nMode = MODE_APPLICATIONS;
};
