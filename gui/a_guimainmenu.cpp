/*
 * Builds the main menu through MenuBase and answers type queries; IsA names "MenuBase" itself
 * rather than delegating, so "Widget" gives false.
 */
#include "gui/a_guimainmenu.h"

namespace GUI {

MainMenu::MainMenu(const std::string& name) : MenuBase(name) {}

MainMenu::~MainMenu() = default;

const char* MainMenu::GetType() const { return "MainMenu"; }

bool MainMenu::IsA(const std::string& type) const { return type == "MainMenu" || type == "MenuBase"; }

}  // namespace GUI
