#pragma once
// SIGTERM, SIGINT and SIGHUP (the terminal or the session went away) end
// the program as closing its main window does.
//
// The signal handlers only write the signal number to a pipe; the
// interface thread reads the pipe (a socket notifier) and runs the handler
// given to Install there, where it may touch windows. While installed, a
// second Install replaces the handler.

#include <functional>

// Installs the handlers for the three signals. False when the pipe or the
// handlers could not be set up.
bool InstallTerminationHandler(std::function<void(int nSignal)> onSignal);
// Restores the previous signal handlers.
void RemoveTerminationHandler();
