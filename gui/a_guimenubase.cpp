/*
 * Passes the name to Widget and answers type queries with "MenuBase" alone, without delegating to
 * Widget's IsA.
 */
#include "gui/a_guimenubase.h"

namespace GUI {

MenuBase::MenuBase(const std::string& name) : Widget(name) {}

MenuBase::~MenuBase() = default;

const char* MenuBase::GetType() const { return "MenuBase"; }

bool MenuBase::IsA(const std::string& type) const { return type == "MenuBase"; }

}  // namespace GUI
