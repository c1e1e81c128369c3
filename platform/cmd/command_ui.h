#pragma once
// Command texts and the update object for the QAction of a command.

#include "platform/cmd/cmd_target.h"
#include "platform/core/wintypes.h"

#include <QString>

class QAction;

// The string-table text of a command split at its line break: the prompt
// (status pane 0) and the tooltip. A text without a line break is all
// prompt.
QString CommandPrompt(UINT nID);
QString CommandToolTip(UINT nID);

// Applies Enable, SetCheck and SetRadio to a QAction. SetText changes the
// text of the item being updated only when a label is given (menus); for
// toolbars it does nothing.
class CActionCmdUI : public CCmdUI {
public:
    CActionCmdUI(QAction* pAction, QString* pMenuLabel = nullptr);

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(const QString& strText) override;

private:
    QAction* m_pAction;
    QString* m_pMenuLabel;
};
