#pragma once
// A window that records the messages posted to it, and waits that keep the
// interface thread serving meanwhile.

#include "platform/msg/wnd.h"

#include <vector>

struct PostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class NotifyWindow : public CWnd {
public:
    std::vector<PostedMessage> received;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({message, wParam, lParam});
        return 0;
    }
    int Count(UINT message) const
    {
        int count = 0;
        for (const PostedMessage& m : received)
            count += m.message == message ? 1 : 0;
        return count;
    }
};

// Serves the interface thread's events for that long.
inline void ServeFor(int ms)
{
    WaitWhileServing([] { return false; }, ms);
}

// Serves until done() holds; false when it did not within timeoutMs.
inline bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    return WaitWhileServing(done, timeoutMs);
}
