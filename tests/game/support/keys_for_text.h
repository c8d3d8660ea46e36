// The keys that type a character through the GUI's key table, for tests that type into the game
// through the input seam.
#pragma once

#include "gui/a_guikeys.h"
#include "gui/a_guiserver.h"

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

}  // namespace gametest
