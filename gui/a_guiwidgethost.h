// What widgets ask of the GUI server: its named resources, its root (where companion widgets are
// looked up), focus and cursor, and word when a widget leaves the tree. The GUI server implements it and is the current host while it exists; tests put
// a small fake in its place. Without a host, look-ups give nothing and requests are dropped.
#pragma once

#include "gui/a_guiforward.h"

#include <string>

class aImage;

namespace GUI {

class WidgetHost {
 public:
  // The host made last and not yet destroyed, or null.
  static WidgetHost* Current() { return s_current; }

  virtual ~WidgetHost();
  WidgetHost(const WidgetHost&) = delete;
  WidgetHost& operator=(const WidgetHost&) = delete;

  // Named resources the host owns; null (after the host's log line) for an unknown name.
  virtual aFont* GetFont(const std::string& name) = 0;
  virtual Region* GetRegion(const std::string& name) = 0;
  // Nine-slice frames of style buttons and windows.
  virtual Style* GetStyle(const std::string& name) = 0;
  // A copy of the named sound that the widget owns until it hands it back with DeleteSound.
  virtual aSound* NewSound(const std::string& name) = 0;
  virtual void DeleteSound(aSound* sound) = 0;
  // A picture shared with the image manager; the caller makes its own handle from it.
  virtual aImage* GetImage(const std::string& name) = 0;
  // The widget every tree of the scripts hangs from.
  virtual Widget* GetRootWidget() const = 0;
  // Keyboard focus to the widget, when it accepts focus.
  virtual void SetFocus(Widget* widget) = 0;
  // Shows the named mouse cursor.
  virtual void SetMouseCursor(const std::string& name) = 0;
  // The widget and everything below it are being detached from their parent or destroyed: the host
  // drops every pointer into that subtree (hover, focus, pressed) without calling into it.
  virtual void ForgetWidget(Widget* widget) = 0;

 protected:
  WidgetHost();

 private:
  static WidgetHost* s_current;
};

}  // namespace GUI
