/*
 * Reads the keyboard indicators by name over the X11 connection that Qt already holds. Until that
 * connection is found, every exit returns the defaults with bKnown false. Qt owns the display, so
 * it must not be closed here.
 */
#include "app/lock_indicators.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// The state of the keyboard indicator with this name; false when the
// keyboard has no such indicator.
bool NamedIndicatorOn(Display* pDisplay, const char* pszName)
{
    // True asks only for an existing atom; None means that no client has used the name.
    const Atom atom = XInternAtom(pDisplay, pszName, True);
    if (atom == None)
        return false;
    Bool bState = False;
    if (!XkbGetNamedIndicator(pDisplay, atom, nullptr, &bState, nullptr, nullptr))
        return false;
    return bState == True;
}

} // namespace

LockStates ReadLockStates()
{
    LockStates states;
    auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!pApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return states;
    auto* pX11 = pApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (!pDisplay)
        return states;
    states.bKnown = true;
    // A missing indicator reads as off, while bKnown stays true.
    states.bKana = NamedIndicatorOn(pDisplay, "Kana");
    states.bCaps = NamedIndicatorOn(pDisplay, "Caps Lock");
    states.bNum = NamedIndicatorOn(pDisplay, "Num Lock");
    states.bScroll = NamedIndicatorOn(pDisplay, "Scroll Lock");
    return states;
}
