// Base of the menu kinds: a widget whose children are its items. Menus only give scripts and game
// code type names to build and recognise menu trees by; what they show and do comes from the widget
// base and from the game's subscriptions. Scripts make the derived kinds, never this one.
#pragma once

#include "gui/a_guiwidget.h"

#include <string>

namespace GUI {

class MenuBase : public Widget {
 public:
  explicit MenuBase(const std::string& name);

  ~MenuBase() override;
  const char* GetType() const override;
  // Only its own type name, compared exactly; "Widget" gives false.
  bool IsA(const std::string& type) const override;
};

}  // namespace GUI
