// Keyboard helpers of the GUI server's key dispatch: the modifier bits of KeybEventArgs and
// MouseEventArgs, and the printable character of a DirectInput key on a US layout.
#pragma once

#include <cstdint>

namespace GUI {

enum ModifierBit : uint32_t {
  ModShift = 0x01,
  ModCtrl = 0x02,
  ModAlt = 0x04,
  // Toggle states; caps lock and scroll lock share a bit.
  ModCapsLock = 0x08,
  ModNumLock = 0x20,
};

// The character 0x20-0x7E that the key types under the modifiers, or 0. Only shift, ctrl and alt
// take part: ctrl or alt with any key gives 0, and caps lock leaves letters as they are.
char KeyToChar(uint32_t key, uint32_t modifiers);

// The modifier bits from the input server's 256 key states (a key is down in its states 2 and 3)
// and the system's lock toggles.
uint32_t GetModifiers(const int32_t* keyStates, bool capsLock, bool numLock, bool scrollLock);

}  // namespace GUI
