#pragma once
// The application object as a command target: the last stop of every
// command's route (after the active view and its frame). The program's
// application class derives from CWinApp; exactly one lives at a time.

#include "platform/cmd/cmd_target.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // Becomes the object AfxGetApp returns (the newest one when, as in
    // tests, several are made one after the other).
    CWinApp();
    ~CWinApp() override;

    // The program's main window, set by whoever creates it;
    // popup menus and the relays of embedded toolbars send their commands
    // there.
    CWnd* m_pMainWnd = nullptr;
};

// The live application object, or null.
CWinApp* AfxGetApp();
// AfxGetApp()->m_pMainWnd, or null.
CWnd* AfxGetMainWnd();
