// One script property of a configurable GUI object: the text the script gave and whether this fill
// set it. The owner embeds it as a member and registers it by name in its PropertySet; the owner
// converts the text in its EndFillProperties with the engine's conversions (engine/util/a_convert.h).
#pragma once

#include <string>

namespace GUI {

struct Property {
  std::string text;
  bool changed = false;
};

}  // namespace GUI
