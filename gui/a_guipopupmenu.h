// A menu that game code recognises as a pop-up menu by its type name.
#pragma once

#include "gui/a_guimenubase.h"

#include <string>

namespace GUI {

class PopupMenu : public MenuBase {
 public:
  explicit PopupMenu(const std::string& name);

  ~PopupMenu() override;
  const char* GetType() const override;
  // Its own type name and "MenuBase"; never the base's.
  bool IsA(const std::string& type) const override;
};

}  // namespace GUI
