// Small null-safe steps on widgets that the shell's screens and dialogs share: a window of the GUI
// script may lack a widget, which its set-up logs once; the handlers then simply do without it.
#pragma once

#include "gui/a_guieventargs.h"
#include "gui/a_guiwidget.h"

namespace guiutil {

// The widget of that name inside the window (names repeat across windows), or null.
inline GUI::Widget* inside(GUI::Widget* window, const char* name) {
  return window ? window->FindChild(name, true) : nullptr;
}

inline void setVisible(GUI::Widget* widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

inline void setEnabled(GUI::Widget* widget, bool enabled) {
  if (widget) widget->SetEnabled(enabled);
}

inline void showInFront(GUI::Widget* window) {
  if (!window) return;
  window->BringToFront();
  window->SetVisible(true);
}

// The widget that raised the event, or null for arguments without one.
inline GUI::Widget* sourceOf(const GUI::EventArgs& args) {
  const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
  return widgetArgs ? widgetArgs->widget : nullptr;
}

}  // namespace guiutil
