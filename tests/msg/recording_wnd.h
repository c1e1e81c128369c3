#pragma once
// A window for the tests: records what it is asked and answers through a
// handler the test gives it.

#include "platform/msg/wnd.h"

#include <cstring>
#include <functional>
#include <vector>

struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RecordingWnd : public CWnd {
public:
    std::function<LRESULT(UINT, WPARAM, LPARAM)> handler;
    std::vector<ReceivedMessage> received;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({message, wParam, lParam});
        return handler ? handler(message, wParam, lParam) : 0;
    }
};

// Storage in which windows are made and destroyed by hand, so that a second
// window can take the very address of a destroyed one.
class WindowSlot {
public:
    RecordingWnd* Make() { return new (m_storage) RecordingWnd; }
    // The storage is wiped, so a call that reaches a dead window crashes
    // instead of passing unnoticed.
    void Destroy(RecordingWnd* pWnd)
    {
        pWnd->~RecordingWnd();
        std::memset(m_storage, 0, sizeof m_storage);
    }
    // The slot's address, for sends to a window no longer there.
    CWnd* Address() { return reinterpret_cast<CWnd*>(m_storage); }

private:
    alignas(RecordingWnd) unsigned char m_storage[sizeof(RecordingWnd)];
};
