#pragma once
// A request to start an external program, and how a window hands one to the
// catalogue window.
//
// Every start of a program in a catalogue window goes one way: a window
// fills a LaunchRequest and sends UM_LAUNCH_REQUEST to the catalogue window,
// which starts a launcher thread with it (launch_thread.h). The request
// travels as the address of the sender's std::unique_ptr: the catalogue
// window moves the request out of it, and a request nobody takes (no
// catalogue window, or one already gone) is freed by the sender's pointer.
//
// Programs are never started through a shell. The program text is split into
// words by shell-word rules; the files handed to the program are shell words
// too (QuoteLaunchArguments), so every path arrives as one argument, exactly
// as it was written.

#include "platform/core/wintypes.h"

#include <QString>

#include <memory>

class CWnd;

// m_nKind: run m_strProgram itself (a program or shortcut file).
constexpr int LAUNCH_KIND_RUN_ITSELF = 4;
// m_nKind: run m_strProgram with the files of m_strArguments. Any kind other
// than LAUNCH_KIND_RUN_ITSELF means the same (the record views pass the
// record's type).
constexpr int LAUNCH_KIND_WITH_FILES = 5;

struct LaunchRequest {
    // The program: a path or a command (a program followed by fixed words),
    // possibly in double quotes. For LAUNCH_KIND_RUN_ITSELF the file to run
    // itself: a program, a Windows shortcut (".LNK") or a desktop entry.
    QString m_strProgram;
    // The files handed to the program, as shell words (QuoteLaunchArguments);
    // empty when the program starts alone. Not used for LAUNCH_KIND_RUN_ITSELF.
    QString m_strArguments;
    // -1 from the file viewer and the shortcut bar, the result row from the
    // record views; returned with UM_LAUNCH_FINISHED.
    int m_nItem = -1;
    // Set by the catalogue window, never by the sender: the window told when
    // the program has ended.
    CWnd* m_pFrame = nullptr;
    int m_nKind = LAUNCH_KIND_WITH_FILES;
    // The desktop entry id of the program that the desktop associates with
    // the files' type, when the request opens files "with their associated
    // program": the desktop then starts the files its own way (its field
    // codes, its terminal setting). m_strProgram is that program's command,
    // used when the entry can no longer be read. Empty for every other
    // request.
    QString m_strAppId;
};

// Sends the request to pFrame (UM_LAUNCH_REQUEST). The frame takes it; when
// there is no frame to take it, it is freed here and nothing starts.
void SendLaunchRequest(CWnd* pFrame, std::unique_ptr<LaunchRequest> pRequest);
