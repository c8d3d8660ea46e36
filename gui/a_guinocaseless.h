// The ordering of every name table of the GUI library (properties, events, widget kinds and the
// server's resources): the engine's, names compared without regard to ASCII case.
#pragma once

#include "engine/util/a_stringlessnocase.h"

namespace GUI {

using NoCaseLess = stringLessNoCase;

}  // namespace GUI
