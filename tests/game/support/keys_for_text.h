// The keys that type a character through the GUI's key table, for tests that type into the game
// through the input seam.
#pragma once

#include "gui/a_guikeys.h"
#include "gui/a_guiserver.h"
#include "platform/dinput8.h"
#include "platform/testing.h"

#include <string>

namespace gametest {

struct KeyStroke {
  int dik = 0;  // 0: no key types the character
  bool shift = false;
};

inline KeyStroke keyFor(char c) {
  for (int dik = 1; dik < 256; ++dik) {
    if (GUI::Server::KeyToChar(static_cast<uint32_t>(dik), 0) == c) return {dik, false};
    if (GUI::Server::KeyToChar(static_cast<uint32_t>(dik), GUI::ModShift) == c) return {dik, true};
  }
  return {};
}

// Types the text through the input seam, each key held for one frame of the program under test
// (frame() polls and dispatches it), with Shift where a character needs it.
template <class Frame>
void typeText(const std::string& text, Frame frame) {
  for (char c : text) {
    const KeyStroke stroke = keyFor(c);
    if (stroke.shift) qpTestInjectDik(DIK_LSHIFT, true);
    qpTestInjectDik(stroke.dik, true);
    frame();
    qpTestInjectDik(stroke.dik, false);
    frame();
    if (stroke.shift) {
      qpTestInjectDik(DIK_LSHIFT, false);
      frame();
    }
  }
}

}  // namespace gametest
