#pragma once
// The keys of the editable text panes of the detail window (accelerator
// table 285), translated by the pane before its window sees them: Delete
// cuts the selection of the text field that has the focus (nothing without
// a selection: it never deletes without keeping), Ctrl+C copies and Ctrl+V
// pastes. The commands are pTarget's; only fields inside pScope are served.

class CCmdTarget;
class QWidget;

void InstallFieldEditKeys(QWidget* pScope, CCmdTarget* pTarget);
