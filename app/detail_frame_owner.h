#pragma once
// What the main window tells about the detail window: the window itself
// while it exists. The relays of the detail window's embedded toolbars ask
// the main window through this, so they need nothing else of it.

class CFrameWnd;

class CDetailFrameOwner {
public:
    // The detail window, or null when none exists.
    virtual CFrameWnd* GetDetailFrameWnd() const = 0;

protected:
    ~CDetailFrameOwner() = default;
};
