/*
 * Registers the room button type, a static image that glows additively and forwards its caption's
 * clicks. SetHighlight restarts the cycle clock when turned on. OnUpdate wraps the clock into the
 * fade-in plus fade-out period and sets the glow to 0.4 while the mouse is over it or the clock is
 * inside the fade-in part. Render draws the picture, then draws it again in additive blend with
 * the glow as alpha. The blend mode and alpha are put back afterwards. Initialize must run before
 * clicks on the caption are forwarded, since it subscribes to them.
 */
#include "game/services/room_button.h"

#include "engine/gfx/a_graphserver.h"
#include "game/core/names.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidgetfactory.h"

#include <cmath>

namespace {
GUI::WidgetRegistration<RoomButton> s_registration(names::kRoomButtonType);
const float kGlow = 0.4f;
const float kCaptionShown = 1.0f;
const float kCaptionHidden = 0.32f;
const int32_t kAdditiveBlend = 1;
}  // namespace

const char* RoomButton::GetType() const { return names::kRoomButtonClass; }

bool RoomButton::IsA(const std::string& type) const { return type == names::kRoomButtonClass || GUI::StaticImage::IsA(type); }

void RoomButton::SetHighlight(bool on) {
  if (on == m_highlight) return;
  m_highlight = on;
  if (on) m_timer = 0.0f;
}

void RoomButton::OnUpdate(float seconds) {
  const float period = m_fadeInTime + m_fadeOutTime;
  if (m_highlight) {
    m_timer += seconds;
    if (period <= 0.0f) {
      m_timer = 0.0f;
    } else {
      // Example with a fade-in of 0.5 s and a fade-out of 1.0 s: a clock at 1.7 wraps to 0.2,
      // inside the fade-in, so the room glows.
      if (m_timer >= period) m_timer = std::fmod(m_timer, period);
    }
  }
  m_glow = m_mouseOver || (m_highlight && m_timer < m_fadeInTime) ? kGlow : 0.0f;
  GUI::StaticImage::OnUpdate(seconds);
}

void RoomButton::Render() {
  if (!IsEnabled()) return;
  GUI::StaticImage::Render();
  aGraphServer* graphics = GUI::GraphServer();
  // With no glow or no graph server only the plain picture is drawn.
  if (m_glow == 0.0f || !graphics) return;
  const int32_t blend = graphics->getBlendMode();
  const float alpha = m_alpha;
  graphics->setBlendMode(kAdditiveBlend);
  m_alpha = m_glow;
  GUI::StaticImage::Render();
  m_alpha = alpha;
  graphics->setBlendMode(blend);
}

void RoomButton::Initialize() {
  if (!m_children.empty()) {
    GUI::Widget* caption = m_children.front();
    // The caption's screen position becomes relative to the room: a caption at x 300 over a room
    // at x 250 moves to 50.
    caption->SetPosition(GUI::ClampTo16(caption->GetArea().x - m_area.x), GUI::ClampTo16(caption->GetArea().y - m_area.y));
    caption->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<RoomButton>(this, &RoomButton::OnCaptionClick));
  }
  GUI::StaticImage::Initialize();
}

bool RoomButton::OnCaptionClick(const GUI::EventArgs& args) {
  GUI::MouseEventArgs click(this);
  // Mouse data is copied with the room as sender and handled cleared, so the room's own click
  // subscribers decide the result. Any other event sends fresh mouse data for the room.
  if (const auto* mouse = dynamic_cast<const GUI::MouseEventArgs*>(&args)) {
    click = *mouse;
    click.widget = this;
    click.handled = false;
  }
  LaunchEvent(GUI::Events::Click, click);
  return click.handled;
}

void RoomButton::OnShow(GUI::WidgetEventArgs& args) {
  if (!m_children.empty()) m_children.front()->SetAlpha(kCaptionShown);
  GUI::StaticImage::OnShow(args);
}

void RoomButton::OnHide(GUI::WidgetEventArgs& args) {
  if (!m_children.empty()) m_children.front()->SetAlpha(kCaptionHidden);
  GUI::StaticImage::OnHide(args);
}
