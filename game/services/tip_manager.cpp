#include "game/services/tip_manager.h"

#include "engine/input/a_inputserver.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guicheckbox.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guistatictext.h"
#include "gui/a_guisubscriber.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char kSaveName[] = "<tip_manager>";
// The text is laid out in a box this high, then the box takes the text's height.
const uint16_t kLayoutHeight = 10000;
const int kScreenHalfWidth = 399;
const int kScreenHalfHeight = 300;
using names::kScreenHeight;
using names::kScreenWidth;
// One saved tip: enabled, remaining, levels left.
const size_t kSavedTipSize = 9;

// Hands a widget's event to the tip manager of the moment, so the GUI never calls into a manager
// that is gone, whichever of the two goes first at shutdown.
class TipEvent : public GUI::SubscriberInterface {
 public:
  typedef bool (TipManager::*Handler)(const GUI::EventArgs&);
  explicit TipEvent(Handler handler) : m_handler(handler) {}
  bool operator()(const GUI::EventArgs& args) override {
    TipManager* manager = TipManager::getSingleton();
    return manager ? (manager->*m_handler)(args) : false;
  }

 private:
  Handler m_handler;
};

uint16_t clampSize(int value) { return static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF)); }

}  // namespace

TipManager::TipManager(GameContext* app) : SaveLoadEntity(kSaveName), m_app(app) {
  FindWidgets();
  for (int corner = 0; corner < 4; ++corner) {
    m_looks[corner] = GUI::HostImage(names::kTipStyleImage + std::to_string(corner));
  }
  ReadTips();
}

TipManager::~TipManager() = default;

void TipManager::FindWidgets() {
  const char* const who = "TipManager::TipManager";
  m_window = guiutil::findOrLog(guiutil::root(), names::kGameTip, who);
  // The balloon's parts are looked up inside the tip window only.
  auto find = [this, who](const char* name) { return guiutil::findOrLog(m_window, name, who); };
  m_balloon = find(names::kBalloon);
  m_text = dynamic_cast<GUI::StaticText*>(find(names::kTipText));
  m_close = find(names::kTipClose);
  m_dontShow = find(names::kDontShow);
  m_tick = find(names::kDontShowTick);

  for (GUI::Widget* widget : {m_window, m_balloon, m_close}) {
    if (widget) widget->SubscribeEvent(GUI::Events::Click, new TipEvent(&TipManager::OnBalloonClick));
  }
  if (m_dontShow) m_dontShow->SubscribeEvent(GUI::Events::Click, new TipEvent(&TipManager::OnDontShowChanged));

  if (m_balloon) {
    m_tailX = m_balloon->GetArea().x;
    m_tailHeight = m_balloon->GetArea().y;
    m_minHeight = m_balloon->GetArea().height;
  }
  if (m_text) m_textMargin = m_text->GetArea().y;
  if (m_dontShow) m_checkGap = m_dontShow->GetArea().y;
  // No tip is open yet.
  if (m_balloon) m_balloon->SetVisible(false);
  if (m_window) m_window->SetVisible(false);
}

void TipManager::ReadTips() {
  aOptionsFile file(names::kTipsFile);
  const std::string fade = file.getValue(names::kTipsGeneralSection, names::kTipFadeTimeKey);
  if (!fade.empty()) m_fadeTime = strToFloat(fade);
  const std::string anywhere = file.getValue(names::kTipsGeneralSection, names::kTipCloseAnywhereKey);
  if (!anywhere.empty()) m_closeAnywhereTime = strToFloat(anywhere);

  // Every section after the first is a tip.
  file.firstSection();
  if (!file.isSectionEnd()) file.nextSection();
  for (; !file.isSectionEnd(); file.nextSection()) {
    const std::string name = file.getSectionName();
    Tip& tip = m_tips[name];
    if (file.hasKey(names::kTipQuarterKey)) {
      tip.corner = file.getInt(names::kTipQuarterKey);
      if (tip.corner < -1 || tip.corner > 3) {
        writeLog("TipManager - tip '%s' has no corner %d; the balloon takes the point's side", name.c_str(), tip.corner);
        tip.corner = -1;
      }
    }
    if (file.hasKey(names::kTipSideKey)) {
      const std::string side = file.getString(names::kTipSideKey);
      const auto* known = std::find(std::begin(names::kTipSides), std::end(names::kTipSides), side);
      if (known == std::end(names::kTipSides)) {
        writeLog("TipManager - tip '%s' has no side '%s'; the balloon points at the middle", name.c_str(), side.c_str());
      } else {
        tip.side = static_cast<int32_t>(known - std::begin(names::kTipSides));
      }
    }
    if (file.hasKey(names::kTipTimesPerLevelKey)) tip.timesPerLevel = file.getInt(names::kTipTimesPerLevelKey);
    if (file.hasKey(names::kTipLevelsCountKey)) tip.levelsCount = file.getInt(names::kTipLevelsCountKey);
    if (file.hasKey(names::kTipOnceKey)) tip.once = file.getInt(names::kTipOnceKey) != 0;
  }
  // Ready before the first game resets them.
  ResetCounters(true);
}

TipManager::Tip* TipManager::FindTip(const std::string& name) {
  auto found = m_tips.find(name);
  if (found == m_tips.end()) {
    writeLog("TipManager::FindTip - tip '%s' not defined", name.c_str());
    return nullptr;
  }
  return &found->second;
}

bool TipManager::ShowTip(const std::string& name, int x, int y, const std::wstring& text) {
  return Show(name, x, y, nullptr, text);
}

bool TipManager::ShowTip(const std::string& name, const aRect& thing, const std::wstring& text) {
  return Show(name, thing.x + thing.width / 2, thing.y + thing.height / 2, &thing, text);
}

TipManager::Placement TipManager::PlaceOn(int side, const Tip& tip, const aRect& thing, int width, int height) const {
  const int left = thing.x, top = thing.y, right = thing.x + thing.width, bottom = thing.y + thing.height;
  const int gap = names::kTipSideGap;
  // The tail's end at the middle of the side faced, or, beside the thing, a tail's length from its
  // edge.
  Placement at;
  int leftOfPoint, abovePoint;
  if (side == kBelow || side == kAbove) {
    at.x = (left + right) / 2;
    at.y = side == kBelow ? bottom + gap : top - gap;
    abovePoint = side == kAbove;
    leftOfPoint = tip.corner >= 0 ? tip.corner & 1 : at.x > kScreenHalfWidth;
    // Kept on the screen: the balloon reaches from the tail's end by the width less the tail's place.
    if (!leftOfPoint && at.x - m_tailX + width > kScreenWidth) leftOfPoint = 1;
    if (leftOfPoint && at.x + m_tailX - width < 0) leftOfPoint = 0;
    // The tail's end moves along the side, away from the screen's edge, as far as the tail's place.
    at.x = leftOfPoint ? std::min(at.x, kScreenWidth - m_tailX) : std::max(at.x, m_tailX);
  } else {
    leftOfPoint = side == kLeft;
    at.x = leftOfPoint ? left - gap - m_tailX : right + gap + m_tailX;
    // Level with the thing's top when it hangs down, its bottom when it rises, as the screen allows.
    abovePoint = tip.corner >= 0 ? (tip.corner & 2) != 0 : (top + bottom) / 2 > kScreenHalfHeight;
    if (abovePoint && bottom - height < 0 && top + height <= kScreenHeight) abovePoint = 0;
    if (!abovePoint && top + height > kScreenHeight && bottom - height >= 0) abovePoint = 1;
    at.y = abovePoint ? bottom : top;
  }
  at.corner = (leftOfPoint ? 1 : 0) | (abovePoint ? 2 : 0);
  at.left = leftOfPoint ? at.x + m_tailX - width : at.x - m_tailX;
  at.top = abovePoint ? at.y - height : at.y;
  return at;
}

void TipManager::PlaceBeside(const Tip& tip, const aRect& thing, int width, int height, int& x, int& y, int& corner) const {
  const auto meets = [](int left, int top, int width, int height, const aRect& area) {
    return left < area.x + area.width && area.x < left + width && top < area.y + area.height && area.y < top + height;
  };
  // The list a balloon keeps clear of, unless it is what the balloon explains.
  const bool keepClear = m_keepClear.width > 0 && !meets(thing.x, thing.y, thing.width, thing.height, m_keepClear);
  // The tip's side, else the other side, else across: the first where the balloon stays on the
  // screen and off the list; else the first on the screen; else the tip's own.
  const bool upright = tip.side == kBelow || tip.side == kAbove;
  const int tried[] = {tip.side, tip.side ^ 1, upright ? kRight : kBelow, upright ? kLeft : kAbove};
  Placement chosen;
  int best = -1;
  for (int side : tried) {
    const Placement at = PlaceOn(side, tip, thing, width, height);
    const bool onScreen = at.left >= 0 && at.top >= 0 && at.left + width <= kScreenWidth && at.top + height <= kScreenHeight;
    const int score = !onScreen ? 0 : keepClear && meets(at.left, at.top, width, height, m_keepClear) ? 1 : 2;
    if (score > best) {
      best = score;
      chosen = at;
    }
    if (best == 2) break;
  }
  x = chosen.x;
  y = chosen.y;
  corner = chosen.corner;
}

void TipManager::SetKeepClear(const aRect& area) { m_keepClear = area; }

bool TipManager::Show(const std::string& name, int x, int y, const aRect* thing, const std::wstring& text) {
  Tip* tip = FindTip(name);
  if (!tip) return false;
  if (tip->levelsLeft == 0 || tip->remaining == 0) return false;
  --tip->remaining;
  // Kept in the saved counters, so that neither the next chapter, the same chapter played again
  // nor a game quit and started again brings it back.
  if (tip->once) tip->levelsLeft = 0;
  if (!tip->enabled || !g_player.showTips || !m_balloon || !m_text) return true;

  m_open = tip;
  m_thing = thing ? *thing : aRect{};

  // The text's own height in its own width.
  const aRect textArea = m_text->GetArea();
  m_text->SetSize(textArea.width, kLayoutHeight);
  if (text.empty()) {
    m_text->SetText(localeText(names::kTipTextPrefix + name));
  } else {
    m_text->SetText(text);
  }
  const int textHeight = static_cast<int>(std::ceil(m_text->GetTextHeight()));
  m_text->SetSize(textArea.width, clampSize(textHeight));

  const int checkHeight = m_dontShow ? m_dontShow->GetHeight() : 0;
  const int height =
      std::max(m_minHeight, checkHeight + 2 * m_textMargin + m_checkGap + m_tailHeight + textHeight);
  const int width = m_balloon->GetWidth();
  int corner = tip->corner >= 0 ? tip->corner : (x > kScreenHalfWidth ? 1 : 0) | (y > kScreenHalfHeight ? 2 : 0);
  if (thing && tip->side != kNoSide) PlaceBeside(*tip, *thing, width, height, x, y, corner);
  m_tailEnd = Point{x, y};
  const bool leftOfPoint = (corner & 1) != 0;
  const bool abovePoint = (corner & 2) != 0;
  if (auto* picture = dynamic_cast<GUI::StaticImage*>(m_balloon)) picture->SetImage(m_looks[corner]);
  int left = leftOfPoint ? x + m_tailX - width : x - m_tailX;
  int top = abovePoint ? y - height : y;
  // The point is on the screen; the balloon is placed in its parent.
  if (GUI::Widget* parent = m_balloon->GetParent()) {
    left -= parent->GetAbsoluteX();
    top -= parent->GetAbsoluteY();
  }
  m_balloon->SetArea(aRect{GUI::ClampTo16(left), GUI::ClampTo16(top), static_cast<uint16_t>(width), clampSize(height)});

  const int textTop = abovePoint ? m_textMargin : m_tailHeight + m_textMargin;
  m_text->SetPosition(textArea.x, GUI::ClampTo16(textTop));
  if (m_dontShow) m_dontShow->SetPosition(m_dontShow->GetArea().x, GUI::ClampTo16(textTop + m_checkGap + textHeight));

  // Tips are on, or this one would not show.
  ShowTickForProfile();
  m_balloon->SetAlpha(0.0f);
  if (m_window) {
    // Unseen yet: a click in its first moment passes to what lies under it.
    m_window->SetStatic(true);
    // A balloon in the place of one still on the screen is new to the player too: shown again, the
    // window takes no click in its first moment.
    m_window->SetVisible(false);
    m_window->SetVisible(true);
    m_window->BringToFront();
  }
  m_balloon->SetVisible(true);
  m_balloon->BringToFront();
  if (aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr) {
    if (aSound* sound = sounds->getSound(names::kTipSound, "")) sound->play();
  }
  m_timer = 0.0f;
  return true;
}

void TipManager::HideTip() {
  if (m_open) Hide();
}

void TipManager::Hide() {
  if (m_balloon) m_balloon->SetVisible(false);
  if (m_window) {
    m_window->SetVisible(false);
    m_window->SetStatic(false);
  }
  m_open = nullptr;
  m_thing = aRect{};
  m_tailEnd = Point{};
  m_timer = 0.0f;
}

bool TipManager::TakesClicks() const { return IsTipShown() && (!m_window || !m_window->IsStatic()); }

bool TipManager::IsPlayerAtWork() const { return m_sinceHandsMoved < names::kTipQuietTime || HandsMoveNow(); }

bool TipManager::HandsMoveNow() const {
  const aInputServer* input = appInputServer();
  if (!input) return false;
  int32_t x = -1, y = -1;
  input->getCursorPos(x, y);
  return x != m_lastCursor[0] || y != m_lastCursor[1] || AnyButtonDown() || input->isAnyKeyPressed();
}

bool TipManager::AnyButtonDown() {
  const aInputServer* input = appInputServer();
  if (!input) return false;
  for (int button = 0; button < 3; ++button) {
    if (input->getButtonState(button) != aInputServer::kUp) return true;
  }
  return false;
}

void TipManager::WatchPlayersHands(float seconds) {
  if (HandsMoveNow()) {
    m_sinceHandsMoved = 0.0f;
  } else {
    m_sinceHandsMoved += seconds;
  }
  if (const aInputServer* input = appInputServer()) input->getCursorPos(m_lastCursor[0], m_lastCursor[1]);
}

void TipManager::Update(float seconds) {
  WatchPlayersHands(seconds);
  if (IsWaitingForPlayer()) WatchForPlayer(seconds);
  if (!m_open || !m_balloon) return;
  if (m_window && IsTipShown() && m_window->IsStatic() && m_window->TakesPresses()) m_window->SetStatic(false);
  if (m_timer < 0.0f) {
    m_timer += seconds;
    if (m_timer >= 0.0f) {
      Hide();
      return;
    }
    m_balloon->SetAlpha(-m_timer / m_fadeTime);
    return;
  }
  m_balloon->SetAlpha(m_timer < m_fadeTime ? m_timer / m_fadeTime : 1.0f);
  if (m_timer < m_fadeTime + m_closeAnywhereTime) m_timer += seconds;
}

void TipManager::WatchForPlayer(float seconds) {
  m_followWait = std::max(0.0f, m_followWait - seconds);
  const aInputServer* input = appInputServer();
  if (IsTipShown() || !input) return;
  bool clicked = false;
  for (int button = 0; button < 3; ++button) {
    const int32_t state = input->getButtonState(button);
    if (state == aInputServer::kPressed) m_pressSeen = true;
    if (state == aInputServer::kReleased && m_pressSeen) clicked = true;
  }
  if (clicked || input->isAnyKeyPressed()) m_followWait = 0.0f;
}

void TipManager::Close() {
  // The player has read it: what the game has to say next waits for the player's next step.
  m_followWait = names::kTipFollowWait;
  m_pressSeen = false;
  // Only its picture fades: the next click goes to what lies under it.
  if (m_window) m_window->SetStatic(true);
  // The fade-out starts from the alpha the fade-in reached.
  m_timer = m_timer < m_fadeTime ? -m_timer : -m_fadeTime;
  // Nothing to fade: gone at once.
  if (m_timer >= 0.0f) Hide();
}

bool TipManager::OnBalloonClick(const GUI::EventArgs& args) {
  if (!m_open) return true;
  const bool onClose = m_close && guiutil::sourceOf(args) == m_close;
  if ((onClose && m_timer > 0.0f) || m_timer >= m_fadeTime + m_closeAnywhereTime) Close();
  return true;
}

bool TipManager::OnDontShowChanged(const GUI::EventArgs&) {
  if (m_timer > 0.0f) g_player.showTips = !g_player.showTips;
  // The box ticks itself on every click; the tick follows the player's flag only.
  ShowTickForProfile();
  return true;
}

void TipManager::ShowTickForProfile() {
  const bool off = !g_player.showTips;
  if (auto* box = dynamic_cast<GUI::Checkbox*>(m_dontShow)) {
    box->SetChecked(off);
  } else if (m_tick) {
    m_tick->SetVisible(off);
  }
}

void TipManager::ResetCounters(bool full) {
  if (full) m_followWait = 0.0f;
  for (auto& entry : m_tips) {
    Tip& tip = entry.second;
    tip.remaining = tip.timesPerLevel;
    if (full) {
      tip.levelsLeft = tip.levelsCount;
      tip.enabled = true;
    }
  }
}

void TipManager::NewLevel() {
  HideTip();
  m_followWait = 0.0f;
  for (auto& entry : m_tips) {
    Tip& tip = entry.second;
    if (tip.remaining == tip.timesPerLevel) continue;
    tip.remaining = tip.timesPerLevel;
    // A tip out of levels stays out, whatever a loaded record left in its per-level count.
    if (tip.levelsLeft != 0) --tip.levelsLeft;
  }
}

void TipManager::Save(SaveLoadSystem&, SaveWriter& out) {
  out.PutI32(static_cast<int32_t>(m_tips.size()));
  for (const auto& entry : m_tips) {
    out.PutBool(entry.second.enabled);
    out.PutI32(entry.second.remaining);
    out.PutI32(entry.second.levelsLeft);
  }
}

// Records are matched to tips by position in name order, as far as both go.
bool TipManager::Load(SaveLoadSystem&, SaveReader& record) {
  const int32_t count = record.GetI32();
  if (count < 0) record.Fail();
  const size_t used = std::min(static_cast<size_t>(std::max(count, 0)), m_tips.size());
  if (record.Remaining() < used * kSavedTipSize) record.Fail();
  struct Saved {
    bool enabled;
    int32_t remaining;
    int32_t levelsLeft;
  };
  std::vector<Saved> saved;
  for (size_t i = 0; i < used && record.Ok(); ++i) {
    Saved tip;
    tip.enabled = record.GetBool();
    tip.remaining = record.GetI32();
    tip.levelsLeft = record.GetI32();
    saved.push_back(tip);
  }
  if (!record.Ok()) return false;
  auto tip = m_tips.begin();
  for (const Saved& values : saved) {
    tip->second.enabled = values.enabled;
    tip->second.remaining = values.remaining;
    tip->second.levelsLeft = values.levelsLeft;
    ++tip;
  }
  return true;
}
