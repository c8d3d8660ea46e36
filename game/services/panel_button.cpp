/*
 * Registers the panel button type and adds a pulse: a copy of the normal picture that grows and
 * fades over the plain button. OnUpdate advances the pulse clock and restarts or stops it at the
 * end of each period. Render draws the base button, then the copy scaled by 1 + 0.25 per second
 * into the pulse. The copy is shifted up and left by its growth times the panel pulse factor, and
 * tinted white with the clock's alpha multiplied by the widget's own.
 */
#include "game/services/panel_button.h"

#include "game/core/names.h"
#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiwidgetfactory.h"

#include <algorithm>
#include <cmath>

namespace {
GUI::WidgetRegistration<PanelButton> s_registration(names::kPanelButtonType);
// The copy grows by this part of its size each second.
const float kGrowth = 0.25f;
}  // namespace

const char* PanelButton::GetType() const { return names::kPanelButtonClass; }

bool PanelButton::IsA(const std::string& type) const { return type == names::kPanelButtonClass || GUI::ImageButton::IsA(type); }

void PanelButton::SetPulsing(bool on) {
  m_loop = on;
  // A running pulse keeps its time, so turning pulsing on again does not restart it.
  if (on && m_pulse < 0.0f) m_pulse = 0.0f;
}

void PanelButton::OnUpdate(float seconds) {
  if (m_pulse >= 0.0f) {
    m_pulse += seconds;
    if (m_pulse >= names::kPanelPulsePeriod) {
      if (m_loop) {
        // The overshoot carries into the next pulse, and the max keeps a long frame from making
        // the time negative.
        m_pulse = std::max(0.0f, m_pulse - names::kPanelPulsePeriod);
      } else {
        // With looping off, as after SetPulsing(false), the pulse ends here at the end of its
        // period.
        m_pulse = kStopped;
      }
    }
  }
  GUI::ImageButton::OnUpdate(seconds);
}

void PanelButton::Render() {
  GUI::ImageButton::Render();
  const aImage* picture = m_pictures[kNormal].get();
  // Disabled buttons, buttons with no pulse running and buttons without a normal picture draw only
  // the base.
  if (!IsEnabled() || m_pulse < 0.0f || !picture) return;
  const aRect& source = m_rects[kNormal];
  const float scale = 1.0f + kGrowth * m_pulse;
  const float alpha = std::clamp(1.0f - names::kPanelPulseFactor * m_pulse, 0.0f, 1.0f);
  const float x = GetAbsoluteX() + source.width * (1.0f - scale) * names::kPanelPulseFactor;
  const float y = GetAbsoluteY() + source.height * (1.0f - scale) * names::kPanelPulseFactor;
  const aRect destination{GUI::ClampTo16(static_cast<int>(std::lround(x))), GUI::ClampTo16(static_cast<int>(std::lround(y))),
                          static_cast<uint16_t>(std::lround(source.width * scale)),
                          static_cast<uint16_t>(std::lround(source.height * scale))};
  GUI::DrawImagePart(picture, source, destination, GUI::WhiteTint(alpha * GetAlpha()));
}
