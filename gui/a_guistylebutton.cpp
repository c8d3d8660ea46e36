#include "gui/a_guistylebutton.h"

#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guistyle.h"
#include "gui/a_guiwidgethost.h"

namespace GUI {

StyleButton::StyleButton(const std::string& name) : ButtonBase(name) {
  AddProperty("NormalStyle", &m_props[kNormal]);
  AddProperty("DisabledStyle", &m_props[kDisabled]);
  AddProperty("HoverStyle", &m_props[kHover]);
  AddProperty("PushedStyle", &m_props[kPushed]);
}

StyleButton::~StyleButton() = default;

void StyleButton::EndFillProperties() {
  ButtonBase::EndFillProperties();
  WidgetHost* host = WidgetHost::Current();
  for (int state = kNormal; state < kStateCount; ++state) {
    if (m_props[state].changed) m_styles[state] = host ? host->GetStyle(m_props[state].text) : nullptr;
  }
}

const char* StyleButton::GetType() const { return "StyleButton"; }

bool StyleButton::IsA(const std::string& type) const { return type == "StyleButton" || ButtonBase::IsA(type); }

void StyleButton::Render() {
  const aRect area = ScreenRect(*this);
  const float alpha = GetAlpha();
  auto draw = [&](State state, float a) {
    if (m_styles[state]) m_styles[state]->Draw(area, WhiteTint(a));
  };

  if (!IsEnabled() && m_styles[kDisabled]) {
    draw(kDisabled, alpha);
  } else if (m_pushed && m_styles[kPushed]) {
    draw(kPushed, alpha);
  } else if (m_fadeInTime == 0.0f && m_fadeOutTime == 0.0f) {
    draw(m_hoverFactor == 1.0f && m_styles[kHover] ? kHover : kNormal, alpha);
  } else {
    draw(kNormal, alpha);
    draw(kHover, alpha * m_hoverFactor);
  }
  DrawCaption();
}

}  // namespace GUI
