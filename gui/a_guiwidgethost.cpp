/*
 * Keeps a static pointer to the host built most recently, and clears it only when that same host
 * is destroyed.
 */
#include "gui/a_guiwidgethost.h"

namespace GUI {

WidgetHost* WidgetHost::s_current = nullptr;

WidgetHost::WidgetHost() { s_current = this; }

WidgetHost::~WidgetHost() {
  if (s_current == this) s_current = nullptr;
}

}  // namespace GUI
