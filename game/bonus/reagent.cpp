/*
 * Registers Reagent as a GUI widget type and reads its number property once the script's
 * properties are filled; IsA accepts its own class name and any name the image button accepts.
 */
#include "game/bonus/reagent.h"

#include "engine/util/a_convert.h"
#include "game/core/names.h"
#include "gui/a_guiwidgetfactory.h"

namespace {
GUI::WidgetRegistration<Reagent> s_registration(names::kReagentType);
}  // namespace

Reagent::Reagent(const std::string& name) : GUI::ImageButton(name) {
  AddProperty(names::kPolishNumberProperty, &m_numberProperty);
}

Reagent::~Reagent() = default;

void Reagent::EndFillProperties() {
  GUI::ImageButton::EndFillProperties();
  // Parsed only when the script set the property; otherwise the number stays 0.
  if (m_numberProperty.changed) m_number = strToInt(m_numberProperty.text);
}

const char* Reagent::GetType() const { return names::kReagentClass; }

bool Reagent::IsA(const std::string& type) const { return type == names::kReagentClass || GUI::ImageButton::IsA(type); }
