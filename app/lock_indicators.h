#pragma once
// The keyboard's lock states as the window system reports them. Only X11
// tells them; on any other platform (Wayland, offscreen) nothing is known.

struct LockStates {
    bool bKnown = false; // false: the window system does not tell
    bool bKana = false;
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

LockStates ReadLockStates();
