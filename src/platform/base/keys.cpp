/*
 * Translates between Qt key codes, Windows-style virtual keys and one-byte characters, and keeps a
 * record of the input state that Qt events leave so GetKeyState can answer like its Windows
 * namesake. Each mapping is a linear search over constant tables of pairs. The first matching
 * entry wins, so the order of entries decides reverse lookups. GetKeyState and KeyToggledByPresses
 * only know what RecordInputState has been given since the last ResetInputState.
 */
#include "base/keys.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <set>

namespace platform {

namespace {

// One Qt key and its virtual key; a virtual key may pair with several Qt keys, as VK_TAB does with
// Key_Tab and Key_Backtab.
struct KeyPair {
    int qt;
    UINT vk;
};

// Keys whose virtual key does not follow from their character.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},        {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},       {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},        {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
};

// Main-keyboard punctuation: the key of a US keyboard that types it.
constexpr KeyPair kPunctuation[] = {
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};

// The keypad's own keys, when Qt marks the press with KeypadModifier.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Slash, VK_DIVIDE},      {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
};

// The state the input events leave: modifiers and buttons of the latest
// event, and the other keys pressed and not yet released.
struct InputState {
    // Replaced by every key or mouse event recorded.
    Qt::KeyboardModifiers modifiers;
    // Set only by mouse events; key events leave it as it was.
    Qt::MouseButtons buttons;
    // Virtual keys pressed and not yet released; a key whose Qt code maps to no virtual key is
    // never held here.
    std::set<UINT> keysDown;
    // Lock keys pressed an odd number of times since the last reset.
    std::set<UINT> keysToggled;
};

bool IsLockKey(UINT vk) {
    return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}

// One instance shared by every function here, built on its first call.
InputState& State() {
    static InputState state;
    return state;
}

} // namespace

// The keypad table is tried first only under KeypadModifier, so Key_Plus gives VK_ADD there and
// VK_OEM_PLUS elsewhere, and keypad Key_5 gives VK_NUMPAD0 + 5. Returns 0 when no table or range
// matches.
UINT VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        for (const KeyPair& k : kKeypad)
            if (k.qt == qtKey) return k.vk;
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + static_cast<UINT>(qtKey - Qt::Key_0);
    }
    for (const KeyPair& k : kNamedKeys)
        if (k.qt == qtKey) return k.vk;
    // Both ranges are contiguous: Key_F3 gives VK_F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    // Qt codes for digits and capital letters equal their ASCII values, which are also their
    // virtual keys.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<UINT>(qtKey);
    for (const KeyPair& k : kPunctuation)
        if (k.qt == qtKey) return k.vk;
    return 0;
}

// Named keys and the keypad win over punctuation, so VK_TAB gives Key_Tab and VK_DECIMAL gives
// Key_Period. Keypad digits lose their keypad marking: VK_NUMPAD7 gives Key_7. Shifted punctuation
// is never returned: '1' matches the digit range before Key_Exclam is reached.
int QtKeyFromVirtualKey(UINT vk) {
    for (const KeyPair& k : kNamedKeys)
        if (k.vk == vk) return k.qt;
    for (const KeyPair& k : kKeypad)
        if (k.vk == vk) return k.qt;
    if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return static_cast<int>(vk);
    for (const KeyPair& k : kPunctuation)
        if (k.vk == vk) return k.qt;
    return 0;
}

// The Apps key, or Shift with F10; never when Ctrl or Alt is also held.
bool IsContextMenuKey(UINT vk, bool shift, bool ctrl, bool alt) {
    if (ctrl || alt) return false;
    return vk == VK_APPS || (vk == VK_F10 && shift);
}

// The ten keypad digits and the operator keys whose codes follow them, up to VK_DIVIDE.
bool IsKeypadVirtualKey(UINT vk) {
    return (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE);
}

// Returns 0 when the event types no character. The result always fits one byte, with '?' for
// anything above 0xFF.
UINT CharFromKeyEvent(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return '\t';
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Backspace:
        return '\b';
    default:
        break;
    }
    // Ctrl with a letter types its control code, whatever text Qt gives.
    const bool ctrl =
        (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    // Ctrl with a letter gives 1 to 26, as Ctrl+C gives 3; Ctrl with any other key gives no
    // character.
    if (ctrl) {
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
            return static_cast<UINT>(event->key() - Qt::Key_A + 1);
        return 0;
    }
    const QString text = event->text();
    if (text.isEmpty()) return 0;
    // Only the first UTF-16 unit counts; a surrogate half is above 0xFF and so becomes '?'.
    const char16_t c = text.at(0).unicode();
    if (c == 0x7F) return 0;
    if (c < 0x20) return 0;
    return c <= 0xFF ? c : '?';
}

// Letters come out lower case unless shift is set ('A' without shift gives 'a'). Digits ignore
// shift, and punctuation keys give 0.
UINT CharFromVirtualKey(UINT vk, bool shift) {
    switch (vk) {
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return 0x1B;
    case VK_BACK:
        return '\b';
    case VK_SPACE:
        return ' ';
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    case VK_DIVIDE:
        return '/';
    case VK_DECIMAL:
        return '.';
    default:
        break;
    }
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9') return vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
    return 0;
}

// Only the low byte is kept: 0x141 shows as 'A'. Zero gives an empty string.
QString TextFromChar(UINT ch) {
    if (ch == 0) return QString();
    return QString(QChar(static_cast<char16_t>(ch & 0xFF)));
}

// Down sets only the high bit (0x8000); the toggle bit is never set here, and KeyToggledByPresses
// reports toggles. Shift, Ctrl, Alt and the mouse buttons come from the latest event's flags, and
// every other key comes from keysDown.
SHORT GetKeyState(int vk) {
    constexpr SHORT kDown = static_cast<SHORT>(0x8000);
    const InputState& s = State();
    bool down = false;
    switch (vk) {
    case VK_SHIFT:
        down = s.modifiers & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        down = s.modifiers & Qt::ControlModifier;
        break;
    case VK_MENU:
        down = s.modifiers & Qt::AltModifier;
        break;
    case VK_LBUTTON:
        down = s.buttons & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = s.buttons & Qt::RightButton;
        break;
    case VK_MBUTTON:
        down = s.buttons & Qt::MiddleButton;
        break;
    default:
        down = s.keysDown.count(static_cast<UINT>(vk)) != 0;
        break;
    }
    return down ? kDown : 0;
}

void RecordInputState(const QEvent* event) {
    InputState& s = State();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        s.modifiers = key->modifiers();
        // A modifier's own press or release may or may not carry its flag.
        const Qt::KeyboardModifier own = key->key() == Qt::Key_Shift     ? Qt::ShiftModifier
                                         : key->key() == Qt::Key_Control ? Qt::ControlModifier
                                         : key->key() == Qt::Key_Alt     ? Qt::AltModifier
                                                                         : Qt::NoModifier;
        // Forces the key's own flag to the press state: a Shift press sets ShiftModifier, and its
        // release clears it.
        if (own != Qt::NoModifier) s.modifiers.setFlag(own, press);
        // Uses the event's own modifiers, so its KeypadModifier decides the keypad mapping.
        const UINT vk = VirtualKeyFromQt(key->key(), key->modifiers());
        if (vk == 0) break;
        // A press of a key already down (a repeat, or the same event seen
        // again on its way to a parent) turns no lock over.
        if (!press) {
            s.keysDown.erase(vk);
        } else if (s.keysDown.insert(vk).second && IsLockKey(vk) && !s.keysToggled.erase(vk)) {
            s.keysToggled.insert(vk);
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    // Mouse buttons reports the buttons held after the event, so a release leaves its button out.
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        s.modifiers = mouse->modifiers();
        s.buttons = mouse->buttons();
        break;
    }
    default:
        break;
    }
}

// Clears modifiers, buttons, keys down and toggles at once.
void ResetInputState() {
    State() = InputState();
}

// Uses the same mapping as RecordInputState, so keypad marking can change which key it sees.
bool IsLockKeyEvent(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return IsLockKey(VirtualKeyFromQt(key->key(), key->modifiers()));
}

bool KeyToggledByPresses(UINT vk) {
    return State().keysToggled.count(vk) != 0;
}

} // namespace platform
