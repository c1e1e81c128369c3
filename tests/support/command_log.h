#pragma once
// For command-routing tests: a log of who ran which command, and an
// application object that records the commands reaching it.

#include "platform/cmd/win_app.h"

#include <string>
#include <vector>

// Who ran which command, in order: "view:32776", "frame:32776", ...
using CommandLog = std::vector<std::string>;

inline std::string LogEntry(const char* who, UINT nID)
{
    return std::string(who) + ":" + std::to_string(nID);
}

class TestApp : public CWinApp {
public:
    explicit TestApp(CommandLog& log) : m_log(log) {}
    void Handle(UINT nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(LogEntry("app", nID)); });
    }

private:
    CommandLog& m_log;
};
