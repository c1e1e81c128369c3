#include "data/register_thread.h"

#include "data/register_preparer.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/core/msgbox.h"
#include "platform/msg/message_params.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"

int RegisterThreadProc(const RegisterThreadParam& param)
{
    const qsizetype nFiles = param.pFiles ? param.pFiles->size() : 0;
    SendMessageTo(param.pDlg, UM_PROGRESS_SET_RANGE, 0, LPARAM(nFiles));
    // The dialog's updates are posted: the worker need not wait for a
    // repaint. They travel with the file's send, in order before it, unless
    // the worker is about to wait for the file to be prepared: then they go
    // at once, so the dialog shows the path it waits on.
    CPostBatch progress;
    for (qsizetype i = 0; i < nFiles; ++i) {
        const QString& strPath = param.pFiles->at(i);
        progress.Post(param.pDlg, UM_PROGRESS_SET_PATH, 0, TextParam(strPath));
        if (param.pPreparer && !param.pPreparer->IsPrepared(int(i))) {
            progress.Flush();
            param.pPreparer->WaitUntilPrepared(int(i));
        }
        progress.Send(param.pFrame, UM_REGISTER_FILE, WPARAM(param.nGroupID), TextParam(strPath));
        if (param.pCancelEvent && param.pCancelEvent->IsSet())
            return 0;
        progress.Post(param.pDlg, UM_PROGRESS_STEP);
    }
    progress.Send(param.pDlg, WM_COMMAND, WPARAM(IDOK), 0);
    return 0;
}

CRegisterThread::CRegisterThread(const RegisterThreadParam& param)
    : m_thread([this, param] {
        RegisterThreadProc(param);
        m_bEnded = true;
    })
{
}

CRegisterThread::~CRegisterThread()
{
    WaitUntilEnded();
}

void CRegisterThread::WaitUntilEnded()
{
    WaitWhileServing([this] { return m_bEnded.load(); });
    if (m_thread.joinable())
        m_thread.join();
}
