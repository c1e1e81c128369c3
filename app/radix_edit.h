#pragma once
// An edit box for a whole number written in the radix its parent chose.
// Before each typed character it asks its parent window (UM_GET_RADIX:
// 0 hexadecimal, 1 decimal, 2 octal, 3 binary) and accepts only the digits
// of that radix, "." and backspace; anything else beeps and is dropped,
// control characters (Ctrl+C, Ctrl+V typed as characters) included. A "0"
// typed at the start beeps too, unless it makes the whole text "0".
//
// Text that arrives any other way (pasted from a menu or with Shift+Insert,
// dropped, or composed by an input method) is taken only when typing it
// character by character would have been accepted; otherwise it beeps and
// the text stays as it was. Text set by the program is not checked.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QLineEdit>
#include <QString>

class QMimeData;

class CRadixEdit : public QLineEdit, public CWnd {
public:
    explicit CRadixEdit(QWidget* parent = nullptr);

    // Whether ch is a digit of the radix with the given code (0 .. 3).
    static bool IsRadixDigit(QChar ch, int nRadixCode);
    // Whether typing ch into strText, whose selection (or caret, when
    // nSelStart == nSelEnd) spans nSelStart .. nSelEnd, is accepted.
    static bool AcceptsTypedChar(QChar ch, int nRadixCode, const QString& strText, int nSelStart, int nSelEnd);
    // Whether inserting strInsert there is accepted: each of its characters
    // in turn as if typed (backspace and other control characters refused).
    static bool AcceptsInsertedText(const QString& strInsert, int nRadixCode, const QString& strText, int nSelStart,
                                    int nSelEnd);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // The parent's radix code.
    int QueryRadix();
    void SelectionSpan(int& nStart, int& nEnd) const;
    // Pastes the clipboard (or the X11 selection) when its text is accepted.
    void CheckedPaste(bool bSelection);
    bool AcceptsDrop(const QMimeData* pData, const QPoint& pos);
};
