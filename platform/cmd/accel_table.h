#pragma once
// Accelerator tables and their translation.
//
// A table belongs to a window. Key presses are translated before the widget
// with the focus sees them: starting at that widget and going up through its
// parents to its top-level window, the first widget that has a table
// installed and whose table has an entry for the key wins; the first
// matching entry of that table gives the command, and the key goes no
// further (also when the command turns out to be disabled). So a text pane
// with its own table (285) is asked before its frame (128 or 130), and a key
// never reaches another top-level window's table: the same key may mean
// different commands in the main window and the detail window.
//
// Keys come only from these tables; menu texts never define keys.

#include "platform/cmd/accel_types.h"
#include "platform/core/wintypes.h"

#include <QString>

#include <vector>

class CCmdTarget;
class QKeyEvent;
class QWidget;

class CAccelTable {
public:
    CAccelTable() = default;
    explicit CAccelTable(std::vector<ACCEL> entries) : m_entries(std::move(entries)) {}

    // The accelerator resource nIDResource (128, 130, 285); FALSE and empty
    // when there is none.
    BOOL Load(UINT nIDResource);
    BOOL IsEmpty() const { return m_entries.empty(); }
    UINT GetResourceID() const { return m_nIDResource; }

    // The entries in table order.
    const std::vector<ACCEL>& Entries() const { return m_entries; }

    // The command of the first entry that matches the key press; 0 for none.
    UINT Translate(const QKeyEvent& event) const;
    // The same with a key already in table terms.
    UINT Translate(BYTE fVirt, WORD key) const;

private:
    std::vector<ACCEL> m_entries;
    UINT m_nIDResource = 0;
};

// A Qt key press in table terms: FVIRTKEY plus the modifier flags, and the
// virtual-key code. FALSE for keys that no table can name (pure modifiers).
BOOL KeyEventToAccel(const QKeyEvent& event, BYTE& fVirt, WORD& key);

// The name of a key as menus show it: "PageUp", "PageDown", "End", "Home",
// "Delete", "Insert", "Backspace", "F1", "A", "0", ...; for a character entry
// (no FVIRTKEY) the character itself.
QString AccelKeyName(BYTE fVirt, WORD key);
// "Alt+", "Ctrl+", "Shift+" in that order, then the key name: "Ctrl+Insert".
QString AccelEntryText(const ACCEL& accel);

// Translation of key presses aimed at pWidget or its descendants, with
// pTable (kept by the caller and alive as long as it is installed). A match
// runs the command on pTarget as AfxExecuteCommand does: a command disabled
// by its update handler does not run. Installing again on the same widget
// replaces the earlier table; the installation ends when the widget is
// destroyed or with RemoveAccelerators.
void InstallAccelerators(QWidget* pWidget, const CAccelTable* pTable, CCmdTarget* pTarget);
void RemoveAccelerators(QWidget* pWidget);
// The table installed on pWidget itself, or null.
const CAccelTable* InstalledAccelerators(QWidget* pWidget);
