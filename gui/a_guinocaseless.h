// The ordering of every name table of the GUI library (properties, events, widget kinds and the
// server's resources): names compare without regard to ASCII case, whatever the C locale is.
#pragma once

#include "platform/crt.h"

#include <string>

namespace GUI {

struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const { return stricmp(a.c_str(), b.c_str()) < 0; }
};

}  // namespace GUI
