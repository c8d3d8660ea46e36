// The ordering of the engine's name tables (images, sounds): names compare without regard to ASCII
// letter case, whatever the C locale is.
#pragma once

#include "platform/crt.h"

#include <string>

struct stringLessNoCase {
  bool operator()(const std::string& a, const std::string& b) const { return stricmp(a.c_str(), b.c_str()) < 0; }
};
