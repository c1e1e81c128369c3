/*
 * Splits a command's string-table text at its first line break, and applies the calls of update
 * handlers to a QAction. SetCheck and SetRadio each set the checkable state and the group anew, so
 * an action can switch between tick and round mark from one update to the next.
 */
#include "platform/cmd/command_ui.h"

#include "platform/core/string_table.h"

#include <QAction>
#include <QActionGroup>

QString CommandPrompt(UINT nID)
{
    const QString text = LoadResString(nID);
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    return newline < 0 ? text : text.left(newline);
}

QString CommandToolTip(UINT nID)
{
    const QString text = LoadResString(nID);
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    // Skips the break itself: "Opens a file\nOpen" gives "Open".
    return newline < 0 ? QString() : text.mid(newline + 1);
}

CActionCmdUI::CActionCmdUI(QAction* pAction, QString* pMenuLabel)
    : m_pAction(pAction), m_pMenuLabel(pMenuLabel)
{
    m_pOther = pAction;
}

void CActionCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    m_pAction->setEnabled(bOn != FALSE);
}

namespace {

// A round mark is what Qt draws for a checkable action in an exclusive
// group; each action that asks for one gets a group of its own.
void SetRadioLook(QAction* pAction, bool bRadio)
{
    QActionGroup* group = pAction->actionGroup();
    if (bRadio && !group) {
        group = new QActionGroup(pAction);
        // This policy permits a group with nothing checked, the state that SetRadio(FALSE) leaves.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        group->addAction(pAction);
    } else if (!bRadio && group && group->parent() == pAction) {
        // Only a group made above has the action as its parent; a group from elsewhere stays
        // untouched.
        group->removeAction(pAction);
        delete group;
    }
}

} // namespace

void CActionCmdUI::SetCheck(int nCheck)
{
    SetRadioLook(m_pAction, false);
    m_pAction->setCheckable(true);
    // A QAction has just two states here, so 2 (indeterminate) shows as checked.
    m_pAction->setChecked(nCheck != 0);
}

void CActionCmdUI::SetRadio(BOOL bOn)
{
    m_pAction->setCheckable(true);
    SetRadioLook(m_pAction, true);
    m_pAction->setChecked(bOn != FALSE);
}

void CActionCmdUI::SetText(const QString& strText)
{
    if (m_pMenuLabel)
        *m_pMenuLabel = strText;
}
