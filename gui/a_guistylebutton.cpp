/*
 * Draws a button face from one style per state. EndFillProperties looks up each changed style name
 * through the current widget host. Render gives DrawFaces the states that have a style, together
 * with a callback that draws that state's style over the button's screen rectangle in a white tint
 * at the given alpha, and then draws the caption.
 */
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
    // A style that was not set keeps its previous pointer, and there is none without a host.
    if (m_props[state].changed) m_styles[state] = host ? host->GetStyle(m_props[state].text) : nullptr;
  }
}

const char* StyleButton::GetType() const { return "StyleButton"; }

bool StyleButton::IsA(const std::string& type) const { return type == "StyleButton" || ButtonBase::IsA(type); }

void StyleButton::Render() {
  const aRect area = ScreenRect(*this);
  const bool present[kStateCount] = {m_styles[kNormal] != nullptr, m_styles[kDisabled] != nullptr,
                                     m_styles[kHover] != nullptr, m_styles[kPushed] != nullptr};
  DrawFaces(present, [&](State state, float alpha) {
    if (m_styles[state]) m_styles[state]->Draw(area, WhiteTint(alpha));
  });
  DrawCaption();
}

}  // namespace GUI
