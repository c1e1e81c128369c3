/*
 * Runs cut, copy and paste on whichever text field inside a given widget has the focus at the
 * moment of the command. InstallFieldEditKeys binds the three commands and installs the key table;
 * the handlers look the focus up anew through FocusIn, so fields created later are served too.
 */
#include "detail/field_keys.h"

#include "platform/cmd/accel_table.h"
#include "platform/cmd/cmd_target.h"
#include "res/command_ids.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The widget with the focus, when it lies in pScope (pScope included).
QWidget* FocusIn(QWidget* pScope)
{
    QWidget* pFocus = QApplication::focusWidget();
    return pFocus && (pFocus == pScope || pScope->isAncestorOf(pFocus)) ? pFocus : nullptr;
}

void CutSelection(QWidget* pScope)
{
    // FocusIn gives null when the focus is elsewhere; both casts then give null and nothing is
    // cut.
    QWidget* pFocus = FocusIn(pScope);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pFocus); pEdit && pEdit->hasSelectedText())
        pEdit->cut();
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pFocus); pText && pText->textCursor().hasSelection())
        pText->cut();
}

void CopySelection(QWidget* pScope)
{
    QWidget* pFocus = FocusIn(pScope);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pFocus))
        pEdit->copy();
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pFocus))
        pText->copy();
}

void PasteClipboard(QWidget* pScope)
{
    QWidget* pFocus = FocusIn(pScope);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pFocus))
        pEdit->paste();
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pFocus))
        pText->paste();
}

} // namespace

void InstallFieldEditKeys(QWidget* pScope, CCmdTarget* pTarget)
{
    // Shared by all calls and kept until the program ends, as InstallAccelerators is handed its
    // address.
    static CAccelTable s_table;
    if (s_table.IsEmpty())
        s_table.Load(IDR_FIELDEDIT_ACCEL);
    // The handlers hold the bare pScope pointer, so pScope must live as long as they can be
    // called.
    pTarget->OnCommand(ID_FIELD_CLEAR, [pScope] { CutSelection(pScope); });
    pTarget->OnCommand(ID_FIELD_COPY, [pScope] { CopySelection(pScope); });
    pTarget->OnCommand(ID_FIELD_PASTE, [pScope] { PasteClipboard(pScope); });
    InstallAccelerators(pScope, &s_table, pTarget);
}
