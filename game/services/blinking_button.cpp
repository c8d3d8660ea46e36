/*
 * Registers the button with the widget factory and answers type queries as itself or any
 * ImageButton type; each update passes the hover state to SwingHover, which wraps the base update.
 */
#include "game/services/blinking_button.h"

#include "game/core/names.h"
#include "game/services/hover_swing.h"
#include "gui/a_guiwidgetfactory.h"

namespace {
GUI::WidgetRegistration<BlinkingButton> s_registration(names::kBlinkingButtonType);
}  // namespace

const char* BlinkingButton::GetType() const { return names::kBlinkingButtonClass; }

bool BlinkingButton::IsA(const std::string& type) const {
  return type == names::kBlinkingButtonClass || GUI::ImageButton::IsA(type);
}

void BlinkingButton::OnUpdate(float seconds) {
  SwingHover(m_mouseOver, m_hoverFactor, m_rising, [&] { GUI::ImageButton::OnUpdate(seconds); });
}
