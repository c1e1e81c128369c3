#pragma once
// The launcher thread: one per started program. It owns its request, works
// out what to start (launch_plan.h), starts it without a shell, waits until
// the program (every process it started) has ended and then posts
// UM_LAUNCH_FINISHED (wParam the first process id, a token only; lParam the
// request's m_nItem) to the request's frame. It touches no window, list or
// database and only posts.
//
// A started program is a process of its own: it outlives the window and
// the program that started it. A start that fails (no such program, a bad
// command, a shortcut without target) shows nothing and posts nothing; the
// callers check what they can beforehand. A frame destroyed before the
// program ends never hears of it.

#include "fileview/launch/launch_plan.h"
#include "fileview/launch/launch_request.h"

#include <memory>
#include <vector>

// The thread's work; returns when the started program has ended, or at once
// when nothing could be started.
void LaunchThreadProc(std::unique_ptr<LaunchRequest> pRequest);

// Starts LaunchThreadProc on a thread of its own, which nobody waits for.
void StartLaunchThread(std::unique_ptr<LaunchRequest> pRequest);

// Starts what the plan names; the ids of the processes started (none when
// the start failed). The processes are left for the caller to reap.
std::vector<int> StartPlannedProcesses(const LaunchPlan& plan);
