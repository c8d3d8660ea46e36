/*
 * Checks KeyToChar against a US layout built from row descriptions, for each of the 256 codes
 * under a set of modifier masks, and checks GetModifiers on key-state arrays and on its three
 * toggle flags. The layout map is the only shared data. A key missing from it must type 0, and
 * only the Shift, Ctrl and Alt bits change what is typed.
 */
#include "gui/a_guikeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A US keyboard described by its rows: the DirectInput code of each row's first key, what the keys
// type, and what they type with shift.
struct KeyRow {
  uint32_t firstKey;
  const char* plain;
  const char* shifted;
};
// Codes in a row are consecutive, so character i of a row belongs to firstKey + i.
constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", ""},
};

// (key, shifted) -> character, from the rows.
std::map<std::pair<uint32_t, bool>, char> usLayout() {
  std::map<std::pair<uint32_t, bool>, char> layout;
  for (const KeyRow& row : kRows) {
    // Entries are keyed by code and shift, so the plain and shifted characters of one key do not
    // collide.
    for (size_t i = 0; row.plain[i]; ++i) layout[{row.firstKey + static_cast<uint32_t>(i), false}] = row.plain[i];
    for (size_t i = 0; row.shifted[i]; ++i) layout[{row.firstKey + static_cast<uint32_t>(i), true}] = row.shifted[i];
  }
  return layout;
}

}  // namespace

TEST(Keys, KeyToCharFollowsTheUsLayoutForEveryKeyAndModifier) {
  const auto layout = usLayout();
  // The plain rows have 12 + 12 + 12 + 11 + 1 = 48 characters and the shifted rows 47, because
  // space has no shifted entry: 95 in all.
  ASSERT_EQ(layout.size(), 95u);
  // Shift, ctrl and alt decide; the lock bits and anything above are ignored.
  const struct {
    uint32_t modifiers;
    int shift;  // -1: nothing is typed
  } cases[] = {{0, 0},  {GUI::ModShift, 1},  {GUI::ModCtrl, -1}, {GUI::ModAlt, -1}, {GUI::ModShift | GUI::ModCtrl, -1},
               {8, 0},  {9, 1},              {0x20, 0},          {0x21, 1},         {0xF8, 0},
               {7, -1}, {GUI::ModShift | GUI::ModAlt, -1}};
  for (const auto& c : cases) {
    std::string typed;
    // Every code from 0 to 255 is checked, so any key not in the table must give 0.
    for (uint32_t key = 0; key < 256; ++key) {
      char expected = 0;
      if (c.shift >= 0) {
        auto found = layout.find({key, c.shift == 1});
        if (found != layout.end()) expected = found->second;
      }
      ASSERT_EQ(GUI::KeyToChar(key, c.modifiers), expected) << "key " << key << " modifiers " << c.modifiers;
      if (expected) typed += expected;
    }
    if (c.shift >= 0) {
      // Counts the characters typed across all codes, catching a layout that types extra or too
      // few keys.
      EXPECT_EQ(typed.size(), c.shift ? 47u : 48u) << c.modifiers;
    }
  }
  // Raw masks: 1 acts as Shift, 2 types nothing, and 9 is Shift plus an ignored bit.
  EXPECT_EQ(GUI::KeyToChar(0x1E, 1), 'A');
  EXPECT_EQ(GUI::KeyToChar(0x1E, 0), 'a');
  EXPECT_EQ(GUI::KeyToChar(0x1E, 2), 0);
  EXPECT_EQ(GUI::KeyToChar(0x1E, 9), 'A');
  // Numpad digits type nothing.
  EXPECT_EQ(GUI::KeyToChar(0x4F, 0), 0);
}

TEST(Keys, ModifiersFromKeyStatesAndToggles) {
  const struct {
    uint32_t key;
    int32_t state;
    uint32_t bits;
  } keys[] = {
      {0x2A, 2, GUI::ModShift}, {0x36, 3, GUI::ModShift}, {0x1D, 3, GUI::ModCtrl}, {0x9D, 2, GUI::ModCtrl},
      {0x38, 2, GUI::ModAlt},   {0xB8, 3, GUI::ModAlt},   {0x2A, 1, 0},            {0x1D, 0, 0},
      {0x1E, 3, 0},
  };
  for (const auto& k : keys) {
    int32_t states[256] = {};
    states[k.key] = k.state;
    EXPECT_EQ(GUI::GetModifiers(states, false, false, false), k.bits) << k.key << " in state " << k.state;
  }
  int32_t states[256] = {};
  states[0x2A] = 3;
  states[0xB8] = 2;
  // Held keys combine, and the three flags each add a lock bit on top: the first and third give
  // ModCapsLock, the second ModNumLock.
  EXPECT_EQ(GUI::GetModifiers(states, false, false, false), GUI::ModShift | GUI::ModAlt);
  EXPECT_EQ(GUI::GetModifiers(states, true, false, false), GUI::ModShift | GUI::ModAlt | GUI::ModCapsLock);
  int32_t none[256] = {};
  EXPECT_EQ(GUI::GetModifiers(none, false, true, false), GUI::ModNumLock);
  EXPECT_EQ(GUI::GetModifiers(none, false, false, true), GUI::ModCapsLock);
}
