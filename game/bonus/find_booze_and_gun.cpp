#include "game/bonus/find_booze_and_gun.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/level_names.h"
#include "game/core/names.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guiserver.h"
#include "gui/a_guistaticanim.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"

#include <cmath>
#include <iterator>

namespace {

const bool s_registered = BonusRoundFactory::GetInstance().RegisterClass(names::kDeskSearchClass, &FindBoozeAndGun::Create);

// The board's place on the screen: the room's picture.
constexpr int kBoardLeft = 140;
constexpr int kBoardTop = 0;
constexpr int kBoardWidth = 660;
constexpr int kBoardHeight = 600;
constexpr int kLensRadius = 50;

GUI::Server* gui() { return GUI::Server::getSingleton(); }

// Rectangles overlap when each starts before the other ends; touching edges do not.
bool overlap(const aRect& a, const aRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

BonusRound* FindBoozeAndGun::Create(aOptionsFile& level) { return new FindBoozeAndGun(level); }

FindBoozeAndGun::FindBoozeAndGun(aOptionsFile& level) : BonusRound(names::kDeskSearchName, level) {
  if (aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr) {
    getSounds(sounds, names::kBonusSoundGroup,
              {{names::kDeskFoundSound, &m_foundSound},
               {names::kDeskSearchingSound, &m_searchingSound},
               {names::kDeskToolSound, &m_takeFirstToolSound},
               {names::kDeskToolSound, &m_returnFirstToolSound},
               {names::kDeskToolSound, &m_takeSecondToolSound},
               {names::kDeskToolSound, &m_returnSecondToolSound},
               {names::kDeskFirstObjectSound, &m_firstObjectSound},
               {names::kDeskSecondObjectSound, &m_secondObjectSound}});
  }

  // The script adds the board to the root. It holds widgets only (its cursors are the main
  // script's), so loading it for every level that plays the round defines nothing twice.
  GUI::Server* server = gui();
  GUI::Widget* root = server ? server->GetRootWidget() : nullptr;
  if (server) server->load(names::kDeskSearchScript);
  auto find = [](GUI::Widget* scope, const char* name, bool recursive) {
    return guiutil::findOrLog(scope, name, "FindBoozeAndGun::FindBoozeAndGun", recursive);
  };
  m_board = find(root, names::kDeskSearchBoard, false);
  m_counter = find(root, names::kDeskSearchCounter, true);
  m_firstObject = dynamic_cast<GUI::StaticAnim*>(find(m_board, names::kDeskSearchFirstObject, true));
  m_secondObject = dynamic_cast<GUI::StaticAnim*>(find(m_board, names::kDeskSearchSecondObject, true));
  m_firstTool = find(m_board, names::kDeskSearchFirstTool, true);
  m_secondTool = find(m_board, names::kDeskSearchSecondTool, true);

  for (GUI::Widget* item : {static_cast<GUI::Widget*>(m_firstObject), static_cast<GUI::Widget*>(m_secondObject),
                            m_firstTool, m_secondTool}) {
    if (item) item->SubscribeEvent(GUI::Events::MouseDown, new GUI::_memberBinder<FindBoozeAndGun>(this, &FindBoozeAndGun::OnItemMouseDown));
  }
  if (m_board) {
    m_board->SetNotifyRender(true);
    m_board->SubscribeEvent(GUI::Events::MouseDown, new GUI::_memberBinder<FindBoozeAndGun>(this, &FindBoozeAndGun::OnBoardMouseDown));
    m_board->SubscribeEvent(GUI::Events::EndRender, new GUI::_memberBinder<FindBoozeAndGun>(this, &FindBoozeAndGun::OnBoardRender));
  }

  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    m_workedLens = images->getImage(names::kDeskLensWorkedImage, ImageGroup());
    m_plainLens = images->getImage(names::kDeskLensPlainImage, ImageGroup());
    for (const names::DeskSpot& spot : names::kDeskSpots) m_traces.push_back(images->getImage(spot.trace, ImageGroup()));
    m_glint = images->getImage(names::kDeskGlintImage, ImageGroup());
  }
  if (server) m_lensCursor = server->GetMouseCursor(names::kDeskSearchSecondTool);

  if (m_firstTool) m_firstTool->SetVisible(true);
  if (m_secondTool) m_secondTool->SetVisible(true);
  // Both objects wait at their first frame for the keys, and the mouse can reach them.
  for (GUI::StaticAnim* object : {m_secondObject, m_firstObject}) {
    if (!object) continue;
    object->Restart();
    object->SetPaused(true);
    object->SetStatic(false);
  }
  m_searchedSpot = 0;
  m_progress = 0;
  m_foundCount = 0;
}

uint32_t FindBoozeAndGun::SpotPrerequisite(size_t spot) {
  // Spot 6 lies in the first object, the others in the second.
  return spot == 5 ? kFirstObjectDone : kSecondObjectDone;
}

FindBoozeAndGun::~FindBoozeAndGun() {
  // Deleting the board takes it out of the root; the GUI server forgets every pointer into it
  // (hover, focus, the pressed button), and the subscriptions to this round go with its widgets.
  // Without the server the board went with the rest of the tree.
  if (gui()) delete m_board;
}

// ---- Sounds ----

void FindBoozeAndGun::PlaySound(aSound* sound) {
  if (sound) sound->play(false, aSound::kKeepVolume, names::kDeskSoundPan);
}

void FindBoozeAndGun::StopSound(aSound* sound) {
  if (sound) sound->stop();
}

bool FindBoozeAndGun::IsPlaying(const aSound* sound) { return sound && sound->isPlaying(); }

// ---- Presses ----

bool FindBoozeAndGun::OnItemMouseDown(const GUI::EventArgs& args) {
  const auto* mouse = dynamic_cast<const GUI::MouseEventArgs*>(&args);
  if (!mouse || mouse->button != 0) return true;
  const GUI::Widget* item = mouse->widget;
  if (item && item == m_secondObject && (m_progress & kFirstToolHeld) &&
      !(m_progress & (kSecondObjectWorked | kSecondObjectDone))) {
    m_progress |= kSecondObjectWorked;
    m_secondObject->SetPaused(false);
    PlaySound(m_secondObjectSound);
  } else if (item && item == m_firstObject && (m_progress & kFirstToolHeld) &&
             !(m_progress & (kFirstObjectWorked | kFirstObjectDone))) {
    m_progress |= kFirstObjectWorked;
    m_firstObject->SetPaused(false);
    PlaySound(m_firstObjectSound);
  } else if (item && item == m_secondTool) {
    // The tool on the board is never the one in hand: the other one goes back to its place.
    PutToolDown();
    m_progress |= kSecondToolHeld;
    m_searchedSpot = 0;
    m_secondTool->SetVisible(false);
    PlaySound(m_takeSecondToolSound);
  } else if (item && item == m_firstTool) {
    PutToolDown();
    m_progress |= kFirstToolHeld;
    m_firstTool->SetVisible(false);
    PlaySound(m_takeFirstToolSound);
  } else {
    // Nothing here for the tool in hand: the press is the desk's, as if the object were not there.
    PutToolDown();
  }
  return true;
}

bool FindBoozeAndGun::OnBoardMouseDown(const GUI::EventArgs& args) {
  const auto* mouse = dynamic_cast<const GUI::MouseEventArgs*>(&args);
  if (!mouse || mouse->button != 0) return true;
  PutToolDown();
  return true;
}

void FindBoozeAndGun::PutToolDown() {
  if (GUI::Server* server = gui()) server->SetMouseCursor(names::kDefaultCursor);
  if (m_progress & kFirstToolHeld) {
    m_progress &= ~kFirstToolHeld;
    if (m_firstTool) m_firstTool->SetVisible(true);
    PlaySound(m_returnFirstToolSound);
  } else if (m_progress & kSecondToolHeld) {
    m_progress &= ~kSecondToolHeld;
    if (m_secondTool) m_secondTool->SetVisible(true);
    PlaySound(m_returnSecondToolSound);
  }
}

// ---- The frame ----

void FindBoozeAndGun::ShowMessage(const char* suffix) {
  if (m_app) m_app->ShowMessageBox(names::kDeskSearchBox, 0, makeLevelFileName(suffix), nullptr, nullptr);
}

void FindBoozeAndGun::CheckObjectDone(uint32_t worked, GUI::StaticAnim* object, const aSound* sound, const char* suffix) {
  if (!(m_progress & worked) || !object || !object->GetNormalAnim().m_stopped || IsPlaying(sound)) return;
  // The worked bit goes, the done bit (the next one up) comes.
  m_progress ^= worked | (worked << 1);
  object->SetStatic(true);
  ShowMessage(suffix);
}

const char* FindBoozeAndGun::NextStep() const {
  if (!(m_progress & kSecondObjectDone)) return names::kDeskNudgeDrawerSuffix;
  if (!(m_progress & kFirstObjectDone)) return names::kDeskNudgeClockSuffix;
  for (size_t i = 0; i < std::size(names::kDeskSpots); ++i) {
    if (!(m_progress & (kFirstSpot << i))) return names::kDeskNudgeSuffixes[i];
  }
  return nullptr;
}

void FindBoozeAndGun::ShowNudge() {
  m_nudge = NextStep();
  if (m_nudge && m_panel) m_panel->SetText(localeText(makeLevelFileName(m_nudge)));
}

int FindBoozeAndGun::CanGiveHint() const {
  const char* next = IsFinished() ? nullptr : NextStep();
  if (!next) return -1;
  return m_nudge == next ? 0 : 1;
}

void FindBoozeAndGun::ShowHint() {
  if (CanGiveHint() != 1) return;
  // The hint answers the progress as it is now: a step made since the last frame must not take the
  // banner back to the instructions at the next one.
  m_stillProgress = Steps();
  m_stillFor = 0.0f;
  ShowNudge();
}

void FindBoozeAndGun::Update(float seconds) {
  m_glintClock += seconds;
  if (IsFinished()) return;
  GUI::Server* server = gui();
  if (m_app && m_app->IsModalShown()) {
    // A tool in hand is not drawn over the box: the pointer is the box's own while it is up.
    if (server && (m_progress & (kFirstToolHeld | kSecondToolHeld))) {
      const GUI::Widget* under = server->GetHoverWidget();
      server->SetMouseCursor(under && !under->GetCursor().empty() ? under->GetCursor() : names::kDefaultCursor);
    }
    return;
  }

  // Progress made: the banner goes back to the instructions; none for a while: it says where to look.
  if (Steps() != m_stillProgress) {
    m_stillProgress = Steps();
    m_stillFor = 0.0f;
    if (m_nudge) {
      m_nudge = nullptr;
      BonusRound::LoadResources();
    }
  }
  m_stillFor += seconds;
  if (m_stillFor >= names::kDeskNudgeDelay && !m_nudge) ShowNudge();

  if (const aInputServer* input = appInputServer()) {
    input->getCursorPos(m_cursorX, m_cursorY);
  }
  const int x = static_cast<int16_t>(m_cursorX & 0xFFFF), y = static_cast<int16_t>(m_cursorY & 0xFFFF);
  const bool overBoard = x >= kBoardLeft && x < kBoardLeft + kBoardWidth && y >= kBoardTop && y < kBoardTop + kBoardHeight;

  CheckObjectDone(kFirstObjectWorked, m_firstObject, m_firstObjectSound, names::kDeskFirstObjectSuffix);
  CheckObjectDone(kSecondObjectWorked, m_secondObject, m_secondObjectSound, names::kDeskSecondObjectSuffix);

  if (overBoard && (m_progress & kFirstToolHeld)) {
    if (server) server->SetMouseCursor(names::kDeskSearchFirstTool);
  } else if (overBoard && (m_progress & kSecondToolHeld)) {
    if (server) server->SetMouseCursor(names::kDeskSearchSecondTool);
    // Without the lens picture there is nothing to search in.
    if (m_workedLens) {
      const float u = static_cast<float>((x - kBoardLeft) * m_workedLens->getWidth() / names::kDeskLensUnitsX);
      const float v = static_cast<float>(y * m_workedLens->getHeight() / names::kDeskLensUnitsY);
      for (size_t i = 0; i < std::size(names::kDeskSpots); ++i) {
        const names::DeskSpot& spot = names::kDeskSpots[i];
        if (TestSpot(seconds, SpotPrerequisite(i), kFirstSpot << i, u, v, spot.x, spot.y, spot.radius)) {
          ShowMessage(names::kDeskSpotSuffixes[i]);
        }
      }
    }
  }

  // The last box must be closed before the round ends.
  if ((m_app ? !m_app->IsModalShown() : true) && (m_progress & kAllSpots) == kAllSpots) {
    GUI::MouseEventArgs left(m_board);
    left.button = 0;
    OnBoardMouseDown(left);
    Finish();
  }
}

bool FindBoozeAndGun::TestSpot(float seconds, uint32_t prerequisite, uint32_t spot, float u, float v, float centreX,
                               float centreY, float radius) {
  if (((prerequisite | spot) & m_progress) != prerequisite) return false;
  const bool inside = std::sqrt((u - centreX) * (u - centreX) + (v - centreY) * (v - centreY)) <= radius;
  if (inside && spot == m_searchedSpot) {
    const bool belowSound = m_dwell < names::kDeskDwellSound;
    m_dwell += seconds;
    if (m_dwell >= names::kDeskDwellFound) {
      ++m_foundCount;
      m_progress |= spot;
      m_searchedSpot = 0;
      LoadResources();
      // A search that never got as far as its sound ends without one.
      if (!belowSound) {
        StopSound(m_searchingSound);
        PlaySound(m_foundSound);
      }
      return true;
    }
    if (belowSound && m_dwell >= names::kDeskDwellSound) PlaySound(m_searchingSound);
    return false;
  }
  if (inside) {
    m_searchedSpot = spot;
    m_dwell = 0.0f;
    return false;
  }
  if (spot == m_searchedSpot) {
    m_searchedSpot = 0;
    if (m_dwell >= names::kDeskDwellSound) StopSound(m_searchingSound);
  }
  return false;
}

bool FindBoozeAndGun::OnBoardRender(const GUI::EventArgs& /*args*/) {
  if (!(m_progress & kSecondToolHeld) || !m_lensCursor || !m_lensCursor->IsActive()) return true;
  const int hotX = m_lensCursor->GetHotSpotX(), hotY = m_lensCursor->GetHotSpotY();
  const aRect lens{static_cast<int16_t>(m_cursorX - hotX - kBoardLeft), static_cast<int16_t>(m_cursorY - hotY),
                   static_cast<uint16_t>(2 * hotX), static_cast<uint16_t>(2 * hotY)};
  // An object's place on the board.
  auto area = [this](const GUI::Widget* object) {
    return aRect{static_cast<int16_t>(object->GetAbsoluteX() - m_board->GetAbsoluteX()),
                 static_cast<int16_t>(object->GetAbsoluteY() - m_board->GetAbsoluteY()), object->GetWidth(),
                 object->GetHeight()};
  };
  const bool worked = ((m_progress & kFirstObjectDone) && m_firstObject && overlap(lens, area(m_firstObject))) ||
                      ((m_progress & kSecondObjectDone) && m_secondObject && overlap(lens, area(m_secondObject)));
  const aImage* picture = worked ? m_workedLens : m_plainLens;
  if (!picture) return true;
  // The traces of what is open lie over the scene; each one not yet found glints.
  std::vector<CircleOverlay> overlays;
  const float pulse = 0.5f + 0.5f * std::sin(m_glintClock * names::kDeskGlintSpeed);
  const uint32_t glint = whiteWithAlpha(names::kDeskGlintLow + (names::kDeskGlintHigh - names::kDeskGlintLow) * pulse);
  auto centred = [&overlays](const aImage* image, const names::DeskSpot& spot, uint32_t colour) {
    if (!image) return;
    CircleOverlay overlay;
    overlay.image = image;
    overlay.rect = aRect{static_cast<int16_t>(std::lround(spot.x - image->getWidth() / 2.0f)),
                         static_cast<int16_t>(std::lround(spot.y - image->getHeight() / 2.0f)),
                         static_cast<uint16_t>(image->getWidth()), static_cast<uint16_t>(image->getHeight())};
    overlay.colour = colour;
    overlays.push_back(overlay);
  };
  for (size_t i = 0; worked && i < std::size(names::kDeskSpots); ++i) {
    if (!(m_progress & SpotPrerequisite(i))) continue;
    centred(i < m_traces.size() ? m_traces[i] : nullptr, names::kDeskSpots[i], 0xFFFFFFFFu);
    if (!(m_progress & (kFirstSpot << i))) centred(m_glint, names::kDeskSpots[i], glint);
  }
  const aRect board{kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight};
  drawImageInCircle(board, *picture, nullptr, m_cursorX, m_cursorY, kLensRadius, &overlays);
  return true;
}

// ---- Showing ----

void FindBoozeAndGun::Start() {
  BonusRound::Start();
  if (m_board) m_board->SetVisible(true);
  if (m_counter) m_counter->SetVisible(true);
  // The round's script came after the main one: the instructions and the way out go back on top.
  if (m_panel) m_panel->BringToFront();
}

void FindBoozeAndGun::Stop() {
  BonusRound::Stop();
  if (m_board) m_board->SetVisible(false);
  if (m_counter) m_counter->SetVisible(false);
  if (GUI::Server* server = gui()) server->SetMouseCursor(names::kDefaultCursor);
}

void FindBoozeAndGun::LoadResources() {
  // Read each time: the locale server may have been reloaded since.
  const std::wstring format = localeText(names::kDeskSearchCountKey);
  if (GUI::Widget* count = m_counter ? m_counter->FindChild(names::kDeskSearchCount, true) : nullptr) {
    // The text comes from the data: the engine's formatter fills only a number conversion with the count.
    count->SetTextFormat(format, m_foundCount);
  }
  BonusRound::LoadResources();
}

std::vector<aRect> FindBoozeAndGun::GetShownAreas() const {
  std::vector<aRect> opened;
  for (const GUI::Widget* object : {static_cast<const GUI::Widget*>(m_firstObject), static_cast<const GUI::Widget*>(m_secondObject)}) {
    if (object) opened.push_back(guiutil::screenRect(*object));
  }
  return opened;
}
