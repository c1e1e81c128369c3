/*
 * Checks what the user enters before QLineEdit takes it. Key presses, pastes, input method commits
 * and drops each ask the parent for the radix, work out the span to be replaced and put the text
 * to AcceptsTypedChar or AcceptsInsertedText. These two are static and touch no widget, so the
 * rules depend on their arguments alone. What passes goes on to QLineEdit; what fails leaves the
 * text unchanged.
 */
#include "app/radix_edit.h"

#include "app/parent_wnd.h"
#include "platform/core/msgbox.h"
#include "res/messages.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

constexpr char16_t BACKSPACE = u'\b';

} // namespace

CRadixEdit::CRadixEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

// Compares with ASCII ranges, so full-width digits from an input method are refused. An unknown
// radix code has no digits at all.
bool CRadixEdit::IsRadixDigit(QChar ch, int nRadixCode)
{
    const char16_t c = ch.unicode();
    switch (nRadixCode) {
    case 0:
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    case 1:
        return c >= u'0' && c <= u'9';
    case 2:
        return c >= u'0' && c <= u'7';
    case 3:
        return c == u'0' || c == u'1';
    default:
        return false;
    }
}

// The zero rule looks at what remains after the selection. Typing "0" before "12" (span 0 to 0)
// leaves "12" behind it and is refused; with "12" selected (span 0 to 2) nothing remains and it is
// accepted.
bool CRadixEdit::AcceptsTypedChar(QChar ch, int nRadixCode, const QString& strText, int nSelStart, int nSelEnd)
{
    if (ch == QChar(BACKSPACE) || ch == QLatin1Char('.'))
        return true;
    if (!IsRadixDigit(ch, nRadixCode))
        return false;
    // No leading zero; a lone "0" is a number like any other.
    if (ch == QLatin1Char('0') && nSelStart == 0)
        return strText.mid(nSelEnd).isEmpty();
    return true;
}

bool CRadixEdit::AcceptsInsertedText(const QString& strInsert, int nRadixCode, const QString& strText, int nSelStart,
                                     int nSelEnd)
{
    // Types the text into a copy. Inserting "10" before "5" in decimal gives "15", then "105", and
    // is accepted; "01" there fails at its first character.
    QString strResult = strText;
    int nStart = nSelStart;
    int nEnd = nSelEnd;
    for (QChar ch : strInsert) {
        // Backspace needs its own test because AcceptsTypedChar lets it through.
        if (ch == QChar(BACKSPACE) || !AcceptsTypedChar(ch, nRadixCode, strResult, nStart, nEnd))
            return false;
        strResult.replace(nStart, nEnd - nStart, ch);
        // The first character replaces the selection; from then on the span is an empty caret that
        // moves along.
        nStart = nEnd = nStart + 1;
    }
    return true;
}

// Asked anew for each check and never cached, so a change of radix in the parent counts from the
// next input.
int CRadixEdit::QueryRadix()
{
    return int(SendMessageTo(ParentWndOf(this), UM_GET_RADIX));
}

void CRadixEdit::SelectionSpan(int& nStart, int& nEnd) const
{
    if (hasSelectedText()) {
        nStart = selectionStart();
        nEnd = selectionEnd();
    } else {
        nStart = nEnd = cursorPosition();
    }
}

void CRadixEdit::keyPressEvent(QKeyEvent* e)
{
    QString strTyped = e->text();
    const int nKey = e->key();
    // Ctrl with a letter types a control character, whether or not the
    // platform reports one.
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Ctrl+C becomes character 3 and is refused further down; Ctrl+H becomes 8, which is
    // backspace, and passes. Alt is excluded because AltGr can arrive as Ctrl+Alt.
    if (strTyped.isEmpty() && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && nKey >= Qt::Key_A &&
        nKey <= Qt::Key_Z)
        strTyped = QChar(char16_t(nKey - Qt::Key_A + 1));

    // Ctrl+V has a character by now and does not get here; this is for paste keys that type
    // nothing, such as Shift+Insert.
    if (strTyped.isEmpty() && e->matches(QKeySequence::Paste)) {
        CheckedPaste(false);
        e->accept();
        return;
    }
    // Keys that type nothing, and the keys a dialog acts on, are not
    // characters for the edit.
    if (strTyped.isEmpty() || nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape ||
        nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab || nKey == Qt::Key_Delete) {
        // Delete can carry the character 0x7F, which the control test below would refuse, so it is
        // picked out by its key code.
        QLineEdit::keyPressEvent(e);
        return;
    }

    const int nRadix = QueryRadix();
    int nStart = 0;
    int nEnd = 0;
    SelectionSpan(nStart, nEnd);
    const QChar ch = strTyped.at(0);
    const bool bControl = ch.unicode() < 0x20 || ch.unicode() == 0x7F;
    if (strTyped.size() != 1 || (bControl && ch != QChar(BACKSPACE)) ||
        !AcceptsTypedChar(ch, nRadix, text(), nStart, nEnd)) {
        MessageBeep(MB_OK);
        // An accepted event stops here; an ignored one would go on to the parent.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CRadixEdit::CheckedPaste(bool bSelection)
{
    // insert works on a read-only edit too, so the test has to be made here.
    if (isReadOnly())
        return;
    const QClipboard::Mode mode = bSelection ? QClipboard::Selection : QClipboard::Clipboard;
    const QString strClip = QGuiApplication::clipboard()->text(mode);
    int nStart = 0;
    int nEnd = 0;
    SelectionSpan(nStart, nEnd);
    if (!AcceptsInsertedText(strClip, QueryRadix(), text(), nStart, nEnd)) {
        MessageBeep(MB_OK);
        return;
    }
    insert(strClip);
}

void CRadixEdit::inputMethodEvent(QInputMethodEvent* e)
{
    const QString strCommit = e->commitString();
    // Text still being composed is not yet part of text() and passes unchecked; only a commit is
    // tested.
    if (!strCommit.isEmpty()) {
        int nStart = 0;
        int nEnd = 0;
        SelectionSpan(nStart, nEnd);
        if (!AcceptsInsertedText(strCommit, QueryRadix(), text(), nStart, nEnd)) {
            MessageBeep(MB_OK);
            // Drop the composition as well as the commit.
            QInputMethodEvent cleared;
            QLineEdit::inputMethodEvent(&cleared);
            e->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(e);
}

void CRadixEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* pMenu = createStandardContextMenu();
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->objectName() == QLatin1String("edit-paste")) {
            // Qt's own paste would bypass the check, so its connection is replaced by one to
            // CheckedPaste.
            disconnect(pAction, &QAction::triggered, nullptr, nullptr);
            connect(pAction, &QAction::triggered, this, [this] { CheckedPaste(false); });
        }
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->popup(e->globalPos());
}

void CRadixEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the X11 selection: checked like any paste.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Moves the caret to the click and drops the selection, so that CheckedPaste tests and
        // inserts at that place.
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        deselect();
        CheckedPaste(true);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

bool CRadixEdit::AcceptsDrop(const QMimeData* pData, const QPoint& pos)
{
    if (!pData || !pData->hasText() || isReadOnly())
        return false;
    // A drop goes in at the pointer, so the span is empty there, whatever is selected.
    const int nPos = cursorPositionAt(pos);
    return AcceptsInsertedText(pData->text(), QueryRadix(), text(), nPos, nPos);
}

void CRadixEdit::dragEnterEvent(QDragEnterEvent* e)
{
    if (!AcceptsDrop(e->mimeData(), e->position().toPoint())) {
        e->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(e);
}

void CRadixEdit::dragMoveEvent(QDragMoveEvent* e)
{
    if (!AcceptsDrop(e->mimeData(), e->position().toPoint())) {
        e->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(e);
}

void CRadixEdit::dropEvent(QDropEvent* e)
{
    // Tested again at the final position. Only here does a refusal beep; while dragging it would
    // beep at every move.
    if (!AcceptsDrop(e->mimeData(), e->position().toPoint())) {
        MessageBeep(MB_OK);
        e->ignore();
        return;
    }
    QLineEdit::dropEvent(e);
}
