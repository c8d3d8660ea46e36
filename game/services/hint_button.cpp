/*
 * Registers the hint button type and drives it from the game's hint count and hint state. Each
 * frame OnUpdate adds the frame time to the recharge clock and writes the count into the first
 * child. It then picks one of three updates: a plain one with the highlight forced off, the swing
 * pulse, or the real hover. OnClick reads the same hint state. It shows a tip where hints are off,
 * and otherwise lets a click reach the base only once the recharge clock has passed a second.
 */
#include "game/services/hint_button.h"

#include "engine/locale/a_localeserver.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "game/services/hover_swing.h"
#include "game/services/tip_manager.h"
#include "gui/a_guiwidgetfactory.h"

namespace {

GUI::WidgetRegistration<HintButton> s_registration(names::kHintButtonType);

// A click counts only this long after the last one that did.
const float kRechargeTime = 1.0f;
// GameContext::GetHintState: a hint can be given now; -1 no hints in this place at all.
const int kHintPossible = 1;
const int kNoHintHere = -1;

}  // namespace

const char* HintButton::GetType() const { return names::kHintButtonClass; }

bool HintButton::IsA(const std::string& type) const { return type == names::kHintButtonClass || GUI::ImageButton::IsA(type); }

void HintButton::OnUpdate(float seconds) {
  m_recharge += seconds;
  GameContext* game = GameContext::Get();
  const int hintsLeft = game ? game->GetHintsLeft() : 0;
  if (!m_children.empty()) {
    GUI::Widget* label = m_children.front();
    const std::wstring text = formatText(toWideString(names::kHintCountFormat), {aFormatArg(hintsLeft)});
    // The text is set only when it changed.
    if (label->GetText() != text) label->SetText(text);
  }
  // With no game, no hints left or no hint possible, the hover factor is zeroed after the base
  // update, so the highlight drops at once instead of fading.
  if (hintsLeft <= 0 || !game || game->GetHintState() != kHintPossible) {
    GUI::ImageButton::OnUpdate(seconds);
    m_hoverFactor = 0.0f;
  } else if (!m_mouseOver) {
    // With the mouse away the swing fakes the mouse coming and going; with it over, the real hover
    // fade applies.
    SwingHover(m_mouseOver, m_hoverFactor, m_pulseUp, [&] { GUI::ImageButton::OnUpdate(seconds); });
  } else {
    GUI::ImageButton::OnUpdate(seconds);
  }
}

void HintButton::OnClick(GUI::MouseEventArgs& args) {
  GameContext* game = GameContext::Get();
  // Without a game the button acts as if this place had no hints and shows the tip.
  const int state = game ? game->GetHintState() : kNoHintHere;
  if (state == kNoHintHere) {
    if (TipManager* tips = TipManager::getSingleton()) {
      tips->ShowTip(names::kTipHintsDisabled, guiutil::screenRect(*this), names::kHintsDisabledText);
    }
    return;
  }
  // Any state other than -1 and 1 drops the click silently. The clock resets only for a click that
  // passes this test, even when no hints are left. So clicks 0.4 s and then 1.2 s after an
  // accepted one are first dropped, then accepted.
  if (state != kHintPossible || m_recharge < kRechargeTime) return;
  m_recharge = 0.0f;
  if (game->GetHintsLeft() > 0) GUI::ImageButton::OnClick(args);
}
