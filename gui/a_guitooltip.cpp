/*
 * Gives the base widget its own type name and adds no behaviour of its own.
 */
#include "gui/a_guitooltip.h"

namespace GUI {

Tooltip::Tooltip(const std::string& name) : Widget(name) {}

Tooltip::~Tooltip() = default;

const char* Tooltip::GetType() const { return "Tooltip"; }

bool Tooltip::IsA(const std::string& type) const { return type == "Tooltip"; }

}  // namespace GUI
