// A menu that game code recognises as a main menu by its type name.
#pragma once

#include "gui/a_guimenubase.h"

#include <string>

namespace GUI {

class MainMenu : public MenuBase {
 public:
  explicit MainMenu(const std::string& name);

  ~MainMenu() override;
  const char* GetType() const override;
  // Its own type name and "MenuBase"; never the base's.
  bool IsA(const std::string& type) const override;
};

}  // namespace GUI
