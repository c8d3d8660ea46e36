/*
 * Passes the name to Widget and answers type queries with "MenuItem" alone, without delegating to
 * Widget's IsA.
 */
#include "gui/a_guimenuitem.h"

namespace GUI {

MenuItem::MenuItem(const std::string& name) : Widget(name) {}

MenuItem::~MenuItem() = default;

const char* MenuItem::GetType() const { return "MenuItem"; }

bool MenuItem::IsA(const std::string& type) const { return type == "MenuItem"; }

}  // namespace GUI
