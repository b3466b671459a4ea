/*
 * Turns a Qt key press into the game's virtual-key code and shift bits, keeping no state between
 * calls. virtualKey tries the contiguous digit, letter and function-key ranges first. It then
 * tries the keypad operators, and only after that the general table, because the general table
 * reuses those same Qt codes for shifted digits and punctuation. shiftState reads only the
 * modifier flags.
 */
#include "platform/desktop/keymap.h"

#include "platform/keys.h"

namespace platform::desktop {

namespace {
// Codes the game's key table does not name but a keyboard can send.
constexpr int kClear = 12, kSnapshot = 44, kLeftWin = 91, kApps = 93;
}  // namespace

// The range tests rely on Qt's codes for 0–9, A–Z and F1–F24 being consecutive, so Qt::Key_C gives
// vk::KeyA + 2 and Qt::Key_F3 gives vk::F1 + 2.
int virtualKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // A digit carrying the keypad flag maps into the numpad block, so keypad 5 gives vk::Numpad0 +
    // 5 while the top-row 5 gives vk::Key0 + 5.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? vk::Numpad0 + (key - Qt::Key_0) : vk::Key0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return vk::KeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
    // This block must run before the general switch below, where Asterisk, Plus, Minus, Period,
    // Comma and Slash mean the shifted "8", "=" and punctuation keys. Keypad "*" gives
    // vk::Multiply here, while Shift+8 falls through and gives vk::Key0 + 8.
    if (keypad) {
        switch (key) {
            case Qt::Key_Asterisk:
                return vk::Multiply;
            case Qt::Key_Plus:
                return vk::Add;
            case Qt::Key_Minus:
                return vk::Subtract;
            case Qt::Key_Period:
            // A keypad that sends a comma for its decimal key is treated like one that sends a
            // period.
            case Qt::Key_Comma:
                return vk::Decimal;
            case Qt::Key_Slash:
                return vk::Divide;
            default:
                break;
        }
    }
    switch (key) {
        case Qt::Key_Backspace:
            return vk::Back;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Key_Backtab and is reported as the same Tab key; the shift bit
        // comes from shiftState.
        case Qt::Key_Backtab:
            return vk::Tab;
        case Qt::Key_Clear:
            return kClear;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_Shift:
            return vk::Shift;
        case Qt::Key_Control:
            return vk::Control;
        case Qt::Key_Alt:
        // AltGr has no code of its own here and is reported as the Alt key.
        case Qt::Key_AltGr:
            return vk::Menu;
        case Qt::Key_Pause:
            return vk::Pause;
        case Qt::Key_CapsLock:
            return vk::Capital;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_PageUp:
            return vk::Prior;
        case Qt::Key_PageDown:
            return vk::Next;
        case Qt::Key_End:
            return vk::End;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Print:
            return kSnapshot;
        case Qt::Key_Insert:
            return vk::Insert;
        case Qt::Key_Delete:
            return vk::Delete;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return kLeftWin;
        case Qt::Key_Menu:
            return kApps;
        case Qt::Key_NumLock:
            return vk::NumLock;
        case Qt::Key_ScrollLock:
            return vk::Scroll;
        // The shifted digits.
        case Qt::Key_ParenRight:
            return vk::Key0;
        case Qt::Key_Exclam:
            return vk::Key0 + 1;
        case Qt::Key_At:
            return vk::Key0 + 2;
        case Qt::Key_NumberSign:
            return vk::Key0 + 3;
        case Qt::Key_Dollar:
            return vk::Key0 + 4;
        case Qt::Key_Percent:
            return vk::Key0 + 5;
        case Qt::Key_AsciiCircum:
            return vk::Key0 + 6;
        case Qt::Key_Ampersand:
            return vk::Key0 + 7;
        // Only reached without the keypad flag, since keypad "*" has already returned
        // vk::Multiply.
        case Qt::Key_Asterisk:
            return vk::Key0 + 8;
        case Qt::Key_ParenLeft:
            return vk::Key0 + 9;
        // Punctuation keys, plain and shifted.
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return vk::Semicolon;
        case Qt::Key_Equal:
        // A non-keypad Plus is the shifted "=" key, so both report the same code.
        case Qt::Key_Plus:
            return vk::Plus;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return vk::Comma;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return vk::Minus;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return vk::Period;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return vk::Slash;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return vk::Tilde;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            return vk::LBracket;
        case Qt::Key_Backslash:
        case Qt::Key_Bar:
            return vk::Backslash;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            return vk::RBracket;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return vk::Quote;
        // Keys outside every table, such as media keys or non-US letters, give 0.
        default:
            return 0;
    }
}

// Ctrl+Shift gives ShiftMask | CtrlMask. The Meta and keypad flags add no bits, and with no
// modifiers held the result is 0.
int shiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) shift |= vk::ShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier)) shift |= vk::CtrlMask;
    if (modifiers.testFlag(Qt::AltModifier)) shift |= vk::AltMask;
    return shift;
}

}  // namespace platform::desktop
