// Small null-safe steps on widgets that the shell's screens and dialogs, the rooms and the bonus
// rounds share: a window of the GUI script may lack a widget, which its set-up logs once; the
// handlers then simply do without it.
#pragma once

#include "engine/util/a_log.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgethost.h"

#include <algorithm>
#include <string>
#include <vector>

namespace guiutil {

// The root of the current GUI's widget tree; null while there is no GUI.
inline GUI::Widget* root() {
  GUI::WidgetHost* host = GUI::WidgetHost::Current();
  return host ? host->GetRootWidget() : nullptr;
}

// The widget of that name in the scope's whole subtree (or only among its children), or null; a
// missing one is logged as "<who> - widget '<name>' not found".
inline GUI::Widget* findOrLog(GUI::Widget* scope, const char* name, const char* who, bool recursive = true) {
  GUI::Widget* widget = scope ? scope->FindChild(name, recursive) : nullptr;
  if (!widget) writeLog("%s - widget '%s' not found", who, name);
  return widget;
}

// The widget of that name inside the window (names repeat across windows), or null.
inline GUI::Widget* inside(GUI::Widget* window, const char* name) {
  return window ? window->FindChild(name, true) : nullptr;
}

// Where the widget lies on the screen.
inline aRect screenRect(const GUI::Widget& widget) {
  return aRect{GUI::ClampTo16(widget.GetAbsoluteX()), GUI::ClampTo16(widget.GetAbsoluteY()), widget.GetWidth(),
               widget.GetHeight()};
}

// Where the shown ones of the widgets lie on the screen, all together; empty when none is shown.
inline aRect screenRectAround(const std::vector<GUI::Widget*>& widgets) {
  aRect around;
  for (const GUI::Widget* widget : widgets) {
    if (widget && widget->IsVisible()) around = around.unite(screenRect(*widget));
  }
  return around;
}

inline void setVisible(GUI::Widget* widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

inline void setText(GUI::Widget* widget, const std::wstring& text) {
  if (widget) widget->SetText(text);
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

// Subscribes the object's handler to the widget's event; nothing without a widget.
template <class T>
void subscribe(GUI::Widget* widget, const char* event, T* object, typename GUI::_memberBinder<T>::Handler handler) {
  if (widget) widget->SubscribeEvent(event, new GUI::_memberBinder<T>(object, handler));
}

}  // namespace guiutil
