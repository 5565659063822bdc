#include "base/lockkeys.h"

#include "base/keys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <utility>

// Xlib's macros (KeyPress, Bool, None ...) clash with Qt's names: its
// headers come after every Qt header.
#ifdef QV_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace platform {

namespace {

KeyLockHook& Hook() {
    static KeyLockHook hook;
    return hook;
}

#ifdef QV_HAVE_X11
// The XKB indicator of that name on the X server the program shows on:
// 0 off, 1 on; -1 when the server does not tell: another platform, a
// keyboard without that indicator, or one that no lock of a key turns (on
// most X keyboards no modifier is bound to Scroll Lock, and its light stays
// dark whatever the key does).
int X11Indicator(const char* name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return -1;
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    XkbIndicatorMapRec map{};
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, &map, nullptr))
        return -1;
    const bool turnedByKeys =
        (map.which_mods && map.mods.mask) || (map.which_groups && map.groups) || map.ctrls;
    if (!turnedByKeys) return -1;
    return on ? 1 : 0;
}
#else
int X11Indicator(const char*) {
    return -1;
}
#endif

} // namespace

bool IsKeyLocked(UINT vk) {
    const char* indicator = vk == VK_CAPITAL   ? "Caps Lock"
                            : vk == VK_NUMLOCK ? "Num Lock"
                            : vk == VK_SCROLL  ? "Scroll Lock"
                                               : nullptr;
    if (!indicator) return false;
    if (Hook()) return Hook()(vk);
    const int lit = X11Indicator(indicator);
    return lit < 0 ? KeyToggledByPresses(vk) : lit == 1;
}

KeyLockHook SetKeyLockHook(KeyLockHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

} // namespace platform
