// The locks of Caps Lock, Num Lock and Scroll Lock (VK_CAPITAL, VK_NUMLOCK,
// VK_SCROLL) as a status bar's indicators show them. On an X11 desktop they
// are the keyboard's own indicators, which other programs turn too. On
// another platform, in a build without the X library, or for an indicator
// that the X keyboard binds to no lock (Scroll Lock, mostly), each press this
// program saw turns its key's lock over, from off at the start.
#pragma once

#include "base/messages.h"

#include <functional>

namespace platform {

// Whether the key's lock is on; false for any other key.
bool IsKeyLocked(UINT vk);

// For tests: answers IsKeyLocked in place of the keyboard; an empty hook
// gives the keyboard back. Returns the hook it replaces.
using KeyLockHook = std::function<bool(UINT vk)>;
KeyLockHook SetKeyLockHook(KeyLockHook hook);

} // namespace platform
