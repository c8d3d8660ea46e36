// A tool-tip panel that scripts place like any other widget: the widget base under a name of its own.
#pragma once

#include "gui/a_guiwidget.h"

#include <string>

namespace GUI {

class Tooltip : public Widget {
 public:
  explicit Tooltip(const std::string& name);

  ~Tooltip() override;
  const char* GetType() const override;
  // Only its own type name, compared exactly; "Widget" gives false.
  bool IsA(const std::string& type) const override;
};

}  // namespace GUI
