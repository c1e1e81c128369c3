// The lock panes on X11 (run on a virtual X server): each shows its text
// while its lock is on and is empty while it is off.

#include "app/lock_indicators.h"
#include "app/progress_status_bar.h"
#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"
#include "res/strings.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

Display* X11Display()
{
    auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* pX11 = pApp ? pApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return pX11 ? pX11->display() : nullptr;
}

// Locks or unlocks the modifier that a lock key sets.
void SetLock(Display* pDisplay, KeySym keysym, bool bOn)
{
    const unsigned int mask = XkbKeysymToModifiers(pDisplay, keysym);
    ASSERT_NE(mask, 0u);
    XkbLockModifiers(pDisplay, XkbUseCoreKbd, mask, bOn ? mask : 0);
    XSync(pDisplay, False);
}

TEST(LockPanesX11, PanesFollowTheLockStatesTheServerReports)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Display* pDisplay = X11Display();
    ASSERT_NE(pDisplay, nullptr);

    CProgressStatusBar bar;
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR,
                        ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    bar.SetIndicators(ids, 8);
    bar.show();

    struct Case {
        bool bCaps;
        bool bNum;
    };
    for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "caps " << c.bCaps << " num " << c.bNum);
        SetLock(pDisplay, XK_Caps_Lock, c.bCaps);
        SetLock(pDisplay, XK_Num_Lock, c.bNum);
        const LockStates states = ReadLockStates();
        EXPECT_TRUE(states.bKnown);
        EXPECT_EQ(states.bCaps, c.bCaps);
        EXPECT_EQ(states.bNum, c.bNum);

        // The panes follow in the idle pass.
        ASSERT_TRUE(AfxWaitForIdlePass());
        EXPECT_EQ(bar.GetPaneText(5), c.bCaps ? LoadResString(ID_INDICATOR_CAPS) : QString());
        EXPECT_EQ(bar.GetPaneText(6), c.bNum ? LoadResString(ID_INDICATOR_NUM) : QString());
        EXPECT_EQ(bar.GetPaneText(4), states.bKana ? LoadResString(ID_INDICATOR_KANA) : QString());
        EXPECT_EQ(bar.GetPaneText(7), states.bScroll ? LoadResString(ID_INDICATOR_SCRL) : QString());
    }
}

} // namespace
