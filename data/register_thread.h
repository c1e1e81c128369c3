#pragma once
// The worker of a registration run. It only paces the run: for each path,
// in list order, it shows the path in the progress dialog, waits until the
// file is prepared (when a preparer reads files ahead), sends
// UM_REGISTER_FILE to the catalogue window (which registers the file on the
// interface thread while the worker waits), and then either ends at once,
// when the cancel event is set, or steps the progress bar. After the last
// path it closes the dialog with WM_COMMAND IDOK.
//
// The worker touches no widget and no record set: it sends and posts
// messages and tests the cancel event, the only object both threads share.
// The dialog's path and step are posted (they arrive in order, before the
// file's own send); a posted path is a string of the run's list, which
// lives until the dialog is gone. The
// interface thread waits for its end with WaitUntilEnded, which keeps
// answering its sends (a cancel can close the dialog while the worker is
// inside one).

#include "platform/core/wintypes.h"

#include <QStringList>

#include <atomic>
#include <thread>

class CRegisterPreparer;
class CWnd;

// Set by the progress dialog's cancel button; tested by the worker without
// waiting.
class CCancelEvent {
public:
    void SetEvent() { m_bSet = true; }
    void ResetEvent() { m_bSet = false; }
    bool IsSet() const { return m_bSet; }

private:
    std::atomic<bool> m_bSet{false};
};

struct RegisterThreadParam {
    CWnd* pFrame = nullptr;                 // receives UM_REGISTER_FILE
    CWnd* pDlg = nullptr;                   // the progress dialog
    CCancelEvent* pCancelEvent = nullptr;
    const QStringList* pFiles = nullptr;    // full paths, in the order they are registered
    long nGroupID = 0;                      // the group of every new record, 0 for none
    CRegisterPreparer* pPreparer = nullptr; // the files read ahead, or null
};

// The worker's body; its result is 0.
int RegisterThreadProc(const RegisterThreadParam& param);

// RegisterThreadProc on a thread of its own, from construction to its end.
class CRegisterThread {
public:
    explicit CRegisterThread(const RegisterThreadParam& param);
    // Waits for the end as WaitUntilEnded does.
    ~CRegisterThread();
    CRegisterThread(const CRegisterThread&) = delete;
    CRegisterThread& operator=(const CRegisterThread&) = delete;

    // On the interface thread: returns once the worker has ended, answering
    // its sends meanwhile.
    void WaitUntilEnded();
    bool HasEnded() const { return m_bEnded; }

private:
    std::atomic<bool> m_bEnded{false};
    std::thread m_thread;
};
