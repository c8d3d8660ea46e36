// One entry of a menu, a child of the menu widget; its look and clicks are the widget base's.
#pragma once

#include "gui/a_guiwidget.h"

#include <string>

namespace GUI {

class MenuItem : public Widget {
 public:
  explicit MenuItem(const std::string& name);

  ~MenuItem() override;
  const char* GetType() const override;
  // Only its own type name, compared exactly; "Widget" gives false.
  bool IsA(const std::string& type) const override;
};

}  // namespace GUI
