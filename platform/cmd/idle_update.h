#pragma once
// The idle pass: command states of toolbars follow their update handlers
// when the program has nothing else to do.
//
// Activity arms the pass: input (keys, mouse buttons, wheel, focus and
// window activation), posted work (queued calls, the message layer's posts,
// events of the program's own types), timers of other objects, and explicit
// requests (AfxRequestIdleUpdate). When the event queue has been worked off,
// one pass runs: every live frame's OnIdleUpdateCmdUI, then every handler
// added with AfxAddIdleUpdate. What the pass itself causes (repaints, action
// changes) does not arm it again, so the program never spins.
//
// Interface thread only.

#include <functional>

class QObject;

// Runs handler in every idle pass until pOwner is destroyed (or
// AfxRemoveIdleUpdate(pOwner)). Embedded toolbars use this for their own
// buttons.
void AfxAddIdleUpdate(QObject* pOwner, std::function<void()> handler);
void AfxRemoveIdleUpdate(QObject* pOwner);

// Arms the pass as user input would.
void AfxRequestIdleUpdate();

// The number of idle passes run so far. Tests wait for it to grow
// (AfxWaitForIdlePass) to process events until the program is idle.
unsigned long AfxIdlePassCount();
// Works off the queued events, arms the pass and runs the event loop until
// one pass has run. Returns false only when no pass ran within timeoutMs (a guard for
// tests, not a measure).
bool AfxWaitForIdlePass(int timeoutMs = 30000);
