// The argument records of GUI events. The code that raises an event makes the record on its stack;
// it lives for that launch only, so subscribers must not keep it. Every subscriber's answer is ORed
// into handled, which only reports back to the launching code.
#pragma once

#include "gui/a_guiforward.h"

#include <cstdint>

namespace GUI {

struct EventArgs {
  virtual ~EventArgs() = default;

  bool handled = false;
};

struct WidgetEventArgs : EventArgs {
  explicit WidgetEventArgs(Widget* source = nullptr) : widget(source) {}

  // The widget that raised the event.
  Widget* widget = nullptr;
};

struct MouseEventArgs : WidgetEventArgs {
  // The button of moves and wheel turns, which concern no button.
  static constexpr int32_t kNoButton = 3;

  explicit MouseEventArgs(Widget* source = nullptr) : WidgetEventArgs(source) {}

  // The same bits as KeybEventArgs::modifiers.
  uint32_t modifiers = 0;
  // 0 left, 1 right, 2 middle.
  int32_t button = kNoButton;
  float wheel = 0.0f;
  // Relative to the widget's top-left corner.
  int32_t x = 0;
  int32_t y = 0;
  // Movement since the previous frame.
  int32_t dx = 0;
  int32_t dy = 0;
};

struct KeybEventArgs : WidgetEventArgs {
  explicit KeybEventArgs(Widget* source = nullptr) : WidgetEventArgs(source) {}

  // See GetModifiers (gui/a_guikeys.h).
  uint32_t modifiers = 0;
  // DirectInput key code 0-255.
  uint32_t key = 0;
  // KeyToChar of the key and modifiers; 0 when it types nothing.
  char character = 0;
};

}  // namespace GUI
