#pragma once
// Virtual-key codes, as the game's keyboard handlers know them.
namespace platform::vk {

constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19;
constexpr int Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int Key0 = 48;     // '0'..'9' are 48..57
constexpr int KeyA = 65;     // 'A'..'Z' are 65..90
constexpr int Numpad0 = 96;  // numeric keypad 0..9 are 96..105
constexpr int Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112;  // F1..F12 are 112..123
constexpr int NumLock = 144, Scroll = 145;
constexpr int Semicolon = 186, Plus = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191;
constexpr int Tilde = 192, LBracket = 219, Backslash = 220, RBracket = 221, Quote = 222;

// Shift-state bits passed with a key.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

}  // namespace platform::vk
