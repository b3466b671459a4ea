#pragma once
// Qt key events as the game's keyboard handlers know them: virtual-key codes
// and the shift state.
#include <QtCore/qnamespace.h>

namespace platform::desktop {

// The virtual-key code of a key press; 0 for a key that has none. Digits and
// punctuation are reported as the key that carries them, whatever the shift
// state (Shift+1 is still the "1" key), following the US keyboard layout.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift-state bits (vk::ShiftMask, CtrlMask, AltMask) of a key press.
int shiftState(Qt::KeyboardModifiers modifiers);

}  // namespace platform::desktop
