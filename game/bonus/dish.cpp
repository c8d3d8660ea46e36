/*
 * A widget type registered under its layout type name, with four script properties. After the
 * properties are filled it reads the number and fill time as numbers and turns the image and
 * rectangle into the fill picture. Each update raises the level towards 1. Rendering draws the
 * fill picture tinted by the level times the widget's alpha.
 */
#include "game/bonus/dish.h"

#include "engine/util/a_convert.h"
#include "game/core/names.h"
#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiwidgetfactory.h"

#include <algorithm>

namespace {
GUI::WidgetRegistration<Dish> s_registration(names::kDishType);
}  // namespace

Dish::Dish(const std::string& name) : GUI::Widget(name) {
  AddProperty(names::kPolishNumberProperty, &m_numberProperty);
  AddProperty(names::kDishFillTimeProperty, &m_fillTimeProperty);
  AddProperty(names::kDishFillImageProperty, &m_fillImageProperty);
  AddProperty(names::kDishFillRectProperty, &m_fillRectProperty);
}

Dish::~Dish() = default;

void Dish::EndFillProperties() {
  GUI::Widget::EndFillProperties();
  // Only properties that changed are parsed again, so a later fill keeps the earlier values.
  if (m_numberProperty.changed) m_number = strToInt(m_numberProperty.text);
  if (m_fillTimeProperty.changed) m_fillTime = strToFloat(m_fillTimeProperty.text);
  GUI::FillPicture(m_fillImageProperty, m_fillRectProperty, m_fill, m_fillRect);
}

const char* Dish::GetType() const { return names::kDishClass; }

bool Dish::IsA(const std::string& type) const { return type == names::kDishClass; }

void Dish::OnUpdate(float seconds) {
  GUI::Widget::OnUpdate(seconds);
  // An empty dish stays where it is. Starting from 0 with a fill time of 2 and updates of 0.5 s,
  // the level goes 0.25, 0.5, 0.75, 1 and then stays at 1.
  if (m_level < 0.0f) return;
  // A fill time of 0 (or less) fills at once.
  m_level = m_fillTime > 0.0f ? std::min(1.0f, m_level + seconds / m_fillTime) : 1.0f;
}

void Dish::Render() {
  if (m_level < 0.0f) return;
  // At level 0 the tint makes the picture fully transparent, and at level 1 it uses the widget's
  // own alpha.
  GUI::DrawImagePart(m_fill.get(), m_fillRect, GUI::ScreenRect(*this), GUI::WhiteTint(m_level * GetAlpha(false)));
}
