/*
 * Translates DirectInput key codes to printable ASCII by a reverse search of a table indexed by
 * character. It also gathers modifier bits from the input server's key-state array and the
 * system's lock toggles.
 */
#include "gui/a_guikeys.h"

namespace GUI {

namespace {

struct CharKey {
  uint8_t modifiers;
  uint8_t key;
};

// Entry i types the character 0x20 + i: the key and whether shift is held, on a US layout.
constexpr CharKey kCharKeys[95] = {
    {0, 0x39}, {1, 0x02}, {1, 0x28}, {1, 0x04}, {1, 0x05}, {1, 0x06}, {1, 0x08}, {0, 0x28},  //  !"#$%&'
    {1, 0x0A}, {1, 0x0B}, {1, 0x09}, {1, 0x0D}, {0, 0x33}, {0, 0x0C}, {0, 0x34}, {0, 0x35},  // ()*+,-./
    {0, 0x0B}, {0, 0x02}, {0, 0x03}, {0, 0x04}, {0, 0x05}, {0, 0x06}, {0, 0x07}, {0, 0x08},  // 01234567
    {0, 0x09}, {0, 0x0A}, {1, 0x27}, {0, 0x27}, {1, 0x33}, {0, 0x0D}, {1, 0x34}, {1, 0x35},  // 89:;<=>?
    {1, 0x03}, {1, 0x1E}, {1, 0x30}, {1, 0x2E}, {1, 0x20}, {1, 0x12}, {1, 0x21}, {1, 0x22},  // @ABCDEFG
    {1, 0x23}, {1, 0x17}, {1, 0x24}, {1, 0x25}, {1, 0x26}, {1, 0x32}, {1, 0x31}, {1, 0x18},  // HIJKLMNO
    {1, 0x19}, {1, 0x10}, {1, 0x13}, {1, 0x1F}, {1, 0x14}, {1, 0x16}, {1, 0x2F}, {1, 0x11},  // PQRSTUVW
    {1, 0x2D}, {1, 0x15}, {1, 0x2C}, {0, 0x1A}, {0, 0x2B}, {0, 0x1B}, {1, 0x07}, {1, 0x0C},  // XYZ[\]^_
    {0, 0x29}, {0, 0x1E}, {0, 0x30}, {0, 0x2E}, {0, 0x20}, {0, 0x12}, {0, 0x21}, {0, 0x22},  // `abcdefg
    {0, 0x23}, {0, 0x17}, {0, 0x24}, {0, 0x25}, {0, 0x26}, {0, 0x32}, {0, 0x31}, {0, 0x18},  // hijklmno
    {0, 0x19}, {0, 0x10}, {0, 0x13}, {0, 0x1F}, {0, 0x14}, {0, 0x16}, {0, 0x2F}, {0, 0x11},  // pqrstuvw
    {0, 0x2D}, {0, 0x15}, {0, 0x2C}, {1, 0x1A}, {1, 0x2B}, {1, 0x1B}, {1, 0x29},             // xyz{|}~
};

// DirectInput codes of the modifier keys.
constexpr uint32_t kLeftShift = 0x2A;
constexpr uint32_t kRightShift = 0x36;
constexpr uint32_t kLeftControl = 0x1D;
constexpr uint32_t kRightControl = 0x9D;
constexpr uint32_t kLeftAlt = 0x38;
constexpr uint32_t kRightAlt = 0xB8;

// Only states 2 and 3 count as held; the key indexes the 256-entry array directly, and every code
// passed here lies below 256.
bool isDown(const int32_t* keyStates, uint32_t key) { return keyStates[key] == 2 || keyStates[key] == 3; }

}  // namespace

char KeyToChar(uint32_t key, uint32_t modifiers) {
  // Lock bits are masked off so caps or num lock never stop a match. The table's modifier column
  // holds only 0 or ModShift, so any ctrl or alt bit leaves no match and yields 0.
  const uint32_t held = modifiers & (ModShift | ModCtrl | ModAlt);
  // Linear search returning the first entry whose key and shift state both match; its index plus
  // 0x20 is the character, so index 0 gives a space.
  for (int i = 0; i < 95; ++i) {
    if (kCharKeys[i].key == key && kCharKeys[i].modifiers == held) return static_cast<char>(0x20 + i);
  }
  return 0;
}

uint32_t GetModifiers(const int32_t* keyStates, bool capsLock, bool numLock, bool scrollLock) {
  uint32_t bits = 0;
  if (isDown(keyStates, kLeftShift) || isDown(keyStates, kRightShift)) bits |= ModShift;
  if (isDown(keyStates, kLeftControl) || isDown(keyStates, kRightControl)) bits |= ModCtrl;
  if (isDown(keyStates, kLeftAlt) || isDown(keyStates, kRightAlt)) bits |= ModAlt;
  // Both toggles map to the one ModCapsLock bit, so callers cannot tell them apart.
  if (capsLock || scrollLock) bits |= ModCapsLock;
  if (numLock) bits |= ModNumLock;
  return bits;
}

}  // namespace GUI
