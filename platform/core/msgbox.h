#pragma once
// Message boxes and beeps, the two ways the program tells the user of a
// failure. Every window goes through these so that tests can watch them.

#include "platform/core/wintypes.h"

#include <QString>
#include <functional>

class QWidget;

// Buttons and icons, combined with |.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONMASK = 0xF0;
// The simple beep of MessageBeep, beside the default sound (MB_OK) and the
// icons' sounds.
constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box over the active window; returns the button chosen.
int AfxMessageBox(const QString& text, UINT nType = MB_OK);
// The same with a text from the string table.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);
// Sounds a beep: the simple beep (MB_SIMPLEBEEP), the default sound (MB_OK)
// or the sound of an icon (MB_ICONHAND ...).
BOOL MessageBeep(UINT uType = MB_SIMPLEBEEP);

// Replaces how boxes are shown and beeps sound; an empty function restores
// the real one. Tests answer boxes with this and count beeps.
struct UserNotifier {
    std::function<int(const QString& text, UINT type)> messageBox;
    std::function<void(UINT type)> beep;
};
void SetUserNotifier(const UserNotifier& notifier);

// Shows the wait cursor for its lifetime (nothing without a GUI application).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();

private:
    bool m_bActive = false;
};
