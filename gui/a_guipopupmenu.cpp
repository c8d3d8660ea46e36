/*
 * Builds the pop-up menu through MenuBase and answers type queries; IsA names "MenuBase" itself,
 * so "Widget" gives false.
 */
#include "gui/a_guipopupmenu.h"

namespace GUI {

PopupMenu::PopupMenu(const std::string& name) : MenuBase(name) {}

PopupMenu::~PopupMenu() = default;

const char* PopupMenu::GetType() const { return "PopupMenu"; }

bool PopupMenu::IsA(const std::string& type) const { return type == "PopupMenu" || type == "MenuBase"; }

}  // namespace GUI
