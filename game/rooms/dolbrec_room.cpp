/*
 * Runs the cabin room of the evidence board and, once the level is complete, the bonus round
 * played on the desk in its place. Items found in other rooms are recorded by "room.item" keys as
 * evidence entries grouped under evidence rooms; the room list shows one line per evidence room,
 * and choosing a line pins that room's cards on its panel. Entries stay pending until the level
 * closes; Init drops the pending ones, so a level played afresh finds them again. In the round, a
 * finished or skipped round registers the level's final evidence and closes the level, only once
 * per level through m_bonusHandled. The click subscriptions are given m_self, the shared pointer
 * to this room that the destructor sets to null.
 */
#include "game/rooms/dolbrec_room.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/level_names.h"
#include "game/core/names.h"
#include "game/core/save_load_system.h"
#include "game/bonus/bonus_round.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/services/evidence.h"
#include "game/services/guarded_binder.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "gui/a_guibuttonbase.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiwidget.h"
#include "platform/crt.h"

#include <algorithm>

namespace {

// The room lines' caption colours (normal, hover, pushed): a room with evidence not yet looked at,
// and one already seen.
constexpr uint32_t kNewColors[3] = {0xFFFF4040u, 0xFFFF6060u, 0xFFFF6060u};
constexpr uint32_t kSeenColors[3] = {0xFF606060u, 0xFF808080u, 0xFF808080u};
// Pixels between the selection sign and its line.
constexpr int kSignGap = 4;

// Only lines that are buttons have caption colours; any other widget is left as it is.
void setColors(GUI::Widget* line, const uint32_t (&colors)[3]) {
  if (auto* button = dynamic_cast<GUI::ButtonBase*>(line)) {
    button->SetNormalTextColor(colors[0]);
    button->SetHoverTextColor(colors[1]);
    button->SetPushedTextColor(colors[2]);
  }
}

using guiutil::sourceOf;

// Can be null; each caller checks before using it.
TipManager* tips() { return TipManager::getSingleton(); }

}  // namespace

// m_self must exist before FindWidgets, because every click subscription is given it.
DolbrecRoom::DolbrecRoom(const std::string& name) : ShipRoom(name), m_self(std::make_shared<DolbrecRoom*>(this)) {
  FindWidgets();
}

DolbrecRoom::~DolbrecRoom() {
  *m_self = nullptr;
  // Named by its class: in a destructor only this class's Release, and ShipRoom's through it, can
  // run.
  DolbrecRoom::Release();
}

// Without a GUI root nothing is looked up and no click is subscribed.
void DolbrecRoom::FindWidgets() {
  GUI::Widget* root = guiutil::root();
  if (!root) return;
  auto find = [](GUI::Widget* scope, const char* name) { return guiutil::findOrLog(scope, name, "DolbrecRoom::DolbrecRoom"); };

  subscribeClick(find(root, names::kSkipBonusRound), m_self, &DolbrecRoom::OnSkip);
  m_completeWindow = find(root, names::kBonusComplete);
  subscribeClick(find(m_completeWindow, names::kFinalizeBonusRound), m_self, &DolbrecRoom::OnFinalize);

  m_info = find(root, names::kDolbrecInfo);
  if (GUI::Widget* list = find(m_info, names::kDolbrecRoomList)) {
    for (GUI::Widget* line : list->GetChildren()) {
      if (!line->IsA(names::kCrossButtonClass)) continue;
      // Lines are kept in the list's child order; line i later shows m_evidenceRooms[i], which
      // OnRoomListClick relies on to map a click back to its room.
      m_roomButtons.push_back(line);
      subscribeClick(line, m_self, &DolbrecRoom::OnRoomListClick);
    }
  }
  m_selectionSign = find(m_info, names::kDolbrecSign);

  m_evidenceWindow = find(root, names::kEvidenceRoom);
  if (m_evidenceWindow) {
    // Evidence buttons sit two levels down: window, then one panel per room, then the buttons.
    for (GUI::Widget* panel : m_evidenceWindow->GetChildren()) {
      for (GUI::Widget* button : panel->GetChildren()) {
        if (button->IsA(names::kEvidenceClass)) subscribeClick(button, m_self, &DolbrecRoom::OnEvidenceClick);
      }
    }
  }
}

// ---- Evidence ----

GUI::Widget* DolbrecRoom::FindPanel(const std::string& room) const {
  // Only the evidence window's own panels: a map button or any other widget named like the room is
  // no panel.
  return m_evidenceWindow && !room.empty() ? m_evidenceWindow->FindChild(room, false) : nullptr;
}

// Exact, case-sensitive name match; the pointer returned is invalidated by the next push_back into
// m_evidenceRooms.
EvidenceRoom* DolbrecRoom::FindEvidenceRoom(const std::string& name) {
  for (EvidenceRoom& room : m_evidenceRooms) {
    if (room.name == name) return &room;
  }
  return nullptr;
}

// Splits at the first dot: "cabin.knife" gives room "cabin" and item "knife", and the item's
// buttons are looked for on the panel named like the room. Returns whether any entry was recorded.
bool DolbrecRoom::RegisterFoundItem(const std::string& key) {
  const size_t dot = key.find('.');
  if (dot == std::string::npos) return false;
  const std::string room = key.substr(0, dot);
  const std::string item = key.substr(dot + 1);
  GUI::Widget* panel = FindPanel(room);
  if (!panel || item.empty()) return false;

  bool recorded = false;
  // Tries the item, then item_1, item_2 and so on, stopping at the first missing name after the
  // plain one. With knife_1 and knife_2 on the panel but no knife, both are recorded and knife_3
  // stops it; with neither knife nor knife_1 nothing is.
  for (int n = 0;; ++n) {
    const std::string name = n == 0 ? item : item + "_" + std::to_string(n);
    GUI::Widget* button = panel->FindChild(name, false);
    if (!button || !button->IsA(names::kEvidenceClass)) {
      if (n == 0) continue;
      break;
    }
    // Looked up afresh each time; the first card of a room makes its evidence room, and each card
    // marks it new.
    EvidenceRoom* holder = FindEvidenceRoom(room);
    if (!holder) {
      m_evidenceRooms.push_back({room, false});
      holder = &m_evidenceRooms.back();
    }
    holder->isNew = true;
    m_evidence.push_back({name, room, true});
    recorded = true;
  }
  return recorded;
}

bool DolbrecRoom::HasNewEvidence() const {
  return std::any_of(m_evidenceRooms.begin(), m_evidenceRooms.end(), [](const EvidenceRoom& room) { return room.isNew; });
}

// Only one panel shows at a time: the previous one is hidden first. A room with no panel leaves
// nothing shown and the window as it was.
void DolbrecRoom::ShowEvidence(const std::string& room) {
  if (m_shownPanel) m_shownPanel->SetVisible(false);
  m_shownPanel = FindPanel(room);
  if (!m_shownPanel) return;
  if (m_evidenceWindow) m_evidenceWindow->SetVisible(true);
  m_shownPanel->SetVisible(true);
  std::vector<GUI::Widget*> cards;
  for (GUI::Widget* button : m_shownPanel->GetChildren()) {
    if (!button->IsA(names::kEvidenceClass)) continue;
    // Item names match ignoring case, room names exactly; buttons without an entry for this room
    // are hidden.
    const bool found = std::any_of(m_evidence.begin(), m_evidence.end(), [&](const EvidenceEntry& entry) {
      return entry.room == room && stricmp(entry.item.c_str(), button->GetName().c_str()) == 0;
    });
    button->SetVisible(found);
    if (found) cards.push_back(button);
  }
  if (TipManager* manager = tips()) {
    manager->HideTip();
    // Beside the cards pinned up, all together, over none of them.
    if (!cards.empty()) manager->ShowTip(names::kTipDolbrecClickClue, guiutil::screenRectAround(cards), std::wstring());
  }
}

// Keeps m_shownPanel, so the next ShowEvidence hides that panel again.
void DolbrecRoom::HideEvidence() {
  if (m_shownPanel) m_shownPanel->SetVisible(false);
  if (m_evidenceWindow) m_evidenceWindow->SetVisible(false);
}

// ---- The room list ----

void DolbrecRoom::LayOutRoomList() {
  // Fills the lines in the order of m_evidenceRooms; rooms beyond the number of lines get none,
  // and lines beyond the rooms are hidden. The sign is hidden first so it shows only beside the
  // chosen room's line.
  const aLocaleServer* locale = aLocaleServer::lpSingleton;
  if (m_selectionSign) m_selectionSign->SetVisible(false);
  size_t line = 0;
  GUI::Widget* previous = nullptr;
  for (EvidenceRoom& room : m_evidenceRooms) {
    if (line == m_roomButtons.size()) break;
    GUI::Widget* button = m_roomButtons[line++];
    button->SetVisible(true);
    // The first line keeps its own place; each next one sits right below the previous: previous at
    // y 100 and 24 high gives y 124, same x.
    if (previous) button->SetPosition(static_cast<int16_t>(previous->GetX()), static_cast<int16_t>(previous->GetY() + previous->GetHeight()));
    button->SetText(locale ? locale->getString(names::kRoomListPrefix + room.name) : std::wstring());
    // The chosen room's evidence shows on the board, but the round keeps the board shut.
    if (room.name == m_selectedRoom && !m_bonusMode) {
      PlaceSign(button);
      room.isNew = false;
    }
    setColors(button, room.isNew ? kNewColors : kSeenColors);
    previous = button;
  }
  for (; line < m_roomButtons.size(); ++line) m_roomButtons[line]->SetVisible(false);
}

// Left of the line by the sign's width plus kSignGap, centred on it: a line at x 200, y 100, 30
// high and a 20 by 10 sign give x 176, y 110.
void DolbrecRoom::PlaceSign(GUI::Widget* line) {
  if (!m_selectionSign) return;
  m_selectionSign->SetPosition(static_cast<int16_t>(line->GetX() - m_selectionSign->GetWidth() - kSignGap),
                               static_cast<int16_t>(line->GetY() + (line->GetHeight() - m_selectionSign->GetHeight()) / 2));
  m_selectionSign->SetVisible(true);
}

bool DolbrecRoom::OnRoomListClick(const GUI::EventArgs& args) {
  GUI::Widget* line = sourceOf(args);
  const auto found = std::find(m_roomButtons.begin(), m_roomButtons.end(), line);
  const size_t index = static_cast<size_t>(found - m_roomButtons.begin());
  // A click from an unknown widget, or from a line past the evidence rooms, is not taken.
  if (found == m_roomButtons.end() || index >= m_evidenceRooms.size()) return false;
  EvidenceRoom& room = m_evidenceRooms[index];
  room.isNew = false;
  setColors(line, kSeenColors);
  m_selectedRoom = room.name;
  ShowEvidence(room.name);
  PlaceSign(line);
  return true;
}

// The comment key joins the panel's name, which is the room's, and the button's name with a dot,
// as the found-item keys do; a non-zero tag picks the second comment box.
bool DolbrecRoom::OnEvidenceClick(const GUI::EventArgs& args) {
  GUI::Widget* button = sourceOf(args);
  GUI::Widget* panel = button ? button->GetParent() : nullptr;
  if (!panel || !m_app) return false;
  if (TipManager* manager = tips()) manager->HideTip();
  const std::string box = button->GetTag() != 0 ? names::kMsgComment2 : names::kMsgComment;
  const std::string key = names::kEvidenceCommentPrefix + panel->GetName() + "." + button->GetName();
  // The larger picture of the item when it has one, else its look on the panel. The box only draws it.
  const aImage* image = nullptr;
  // A button that is no Evidence shows the box without a picture.
  if (auto* evidence = dynamic_cast<Evidence*>(button)) {
    image = evidence->GetDetailImage() ? evidence->GetDetailImage() : evidence->GetPicture(GUI::ButtonBase::kNormal);
  }
  m_app->ShowMessageBox(box, 0, key, const_cast<aImage*>(image), nullptr);
  return true;
}

// ---- The bonus round ----

void DolbrecRoom::PlaceClearOfRound(GUI::Widget* box) const {
  // The board is the room picture, from kRoomPictureLeft to the screen's right edge, full height.
  // The rect placeClearOf returns is in screen pixels, so the parent's absolute position is taken
  // off to get SetPosition's position relative to the parent.
  if (!box || !m_bonusRound) return;
  const aRect board{static_cast<int16_t>(names::kRoomPictureLeft), 0, static_cast<uint16_t>(names::kScreenWidth - names::kRoomPictureLeft),
                    static_cast<uint16_t>(names::kScreenHeight)};
  const aRect at = placeClearOf(box->GetWidth(), box->GetHeight(), m_bonusRound->GetShownAreas(), board);
  const GUI::Widget* parent = box->GetParent();
  box->SetPosition(static_cast<int16_t>(at.x - (parent ? parent->GetAbsoluteX() : 0)),
                   static_cast<int16_t>(at.y - (parent ? parent->GetAbsoluteY() : 0)));
}

void DolbrecRoom::ShowCompleteWindow() {
  if (!m_completeWindow) return;
  PlaceClearOfRound(m_completeWindow);
  // The level's own closing text when the locale has one, else the common text.
  if (GUI::Widget* note = m_completeWindow->FindChild(names::kBonusCompleteText, true)) {
    const std::wstring* own = aLocaleServer::lpSingleton ? aLocaleServer::lpSingleton->findString(makeLevelFileName(names::kCloseFileSuffix))
                                                         : nullptr;
    note->SetText(own ? *own : localeText(names::kBonusCompleteKey));
  }
  m_completeWindow->SetVisible(true);
  // Brought to the front so nothing drawn on the desk covers it.
  m_completeWindow->BringToFront();
}

// The final evidence is registered as pending like any other and becomes permanent only in
// OnLevelClosed. m_bonusHandled is set before the level is closed, so no later click or Update
// ends the round a second time.
void DolbrecRoom::EndBonusRound() {
  RegisterFoundItem(m_finalEvidence);
  m_bonusHandled = true;
  if (m_completeWindow) m_completeWindow->SetVisible(false);
  // The round is over: its instructions and its way out go with the strip that lay over them, and
  // do not come back over the board while the chapter fades out.
  if (GUI::Widget* panel = m_bonusRound ? m_bonusRound->GetPanel() : nullptr) panel->SetVisible(false);
  if (m_app) m_app->CloseLevel();
}

bool DolbrecRoom::OnSkip(const GUI::EventArgs& /*args*/) {
  // Once per level: a second click must not close the level again.
  if (!m_bonusMode || m_bonusHandled) return false;
  EndBonusRound();
  return true;
}

bool DolbrecRoom::OnFinalize(const GUI::EventArgs& /*args*/) {
  if (!m_bonusMode || m_bonusHandled) return false;
  if (m_bonusRound) m_bonusRound->Finish();
  // Set so Update, which runs its completed-message step before checking m_bonusHandled, does not
  // show that message after finishing.
  m_completedShown = true;
  EndBonusRound();
  return true;
}

// ---- Room operations ----

bool DolbrecRoom::IsKind(int kind) const { return kind == kDolbrecRoom; }

bool DolbrecRoom::PausesTimer() const { return true; }

// -1 outside a running round, otherwise the round's own answer; ShowHint acts only on 1.
int DolbrecRoom::CanGiveHint() { return m_bonusMode && !m_bonusHandled && m_bonusRound ? m_bonusRound->CanGiveHint() : -1; }

void DolbrecRoom::ShowHint() {
  if (CanGiveHint() == 1) m_bonusRound->ShowHint();
}

void DolbrecRoom::Init(aOptionsFile& levelOptions) {
  ShipRoom::Init(levelOptions);
  // The cabin and desk pictures belong to the room's group, its name.
  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    m_cabin = images->getImage(names::kDolbrecCabinImage, m_name);
    m_desk = images->getImage(names::kDolbrecDeskImage, m_name);
  }

  // A level without a round of its own must not replay the last level's.
  m_bonusRound.reset();
  if (levelOptions.selectSection(names::kLevelBonusSection)) {
    m_bonusRound.reset(BonusRoundFactory::GetInstance().NewBonusRound(levelOptions.getString(names::kBonusClassKey), levelOptions));
  }
  m_finalEvidence = levelOptions.getValue(names::kLevelGeneralSection, names::kFinalEvidenceKey);

  // Evidence of a level that was never finished is found again when it is played afresh.
  m_evidence.erase(std::remove_if(m_evidence.begin(), m_evidence.end(), [](const EvidenceEntry& e) { return e.pending; }),
                   m_evidence.end());
  m_evidenceRooms.erase(std::remove_if(m_evidenceRooms.begin(), m_evidenceRooms.end(),
                                       [this](const EvidenceRoom& room) {
                                         return std::none_of(m_evidence.begin(), m_evidence.end(),
                                                             [&](const EvidenceEntry& e) { return e.room == room.name; });
                                       }),
                        m_evidenceRooms.end());
  if (!FindEvidenceRoom(m_selectedRoom)) m_selectedRoom.clear();

  // The per-level flags start over, so a new level's round can be shown and ended again.
  m_shownPanel = nullptr;
  m_completedShown = false;
  m_bonusHandled = false;
}

void DolbrecRoom::Release() {
  m_bonusRound.reset();
  m_cabin = m_desk = nullptr;
  ShipRoom::Release();
}

// A new game: all evidence goes, and laying out an empty list hides every line and the sign.
void DolbrecRoom::Reset() {
  ShipRoom::Reset();
  m_evidence.clear();
  m_evidenceRooms.clear();
  m_selectedRoom.clear();
  HideEvidence();
  m_shownPanel = nullptr;
  LayOutRoomList();
}

// In the round the desk is drawn first and the round over it; otherwise only the cabin. Both are
// drawn from kRoomPictureLeft.
void DolbrecRoom::Draw() {
  if (m_bonusMode) {
    if (m_desk) m_desk->drawAt(names::kRoomPictureLeft, 0.0f, 0xFFFFFFFFu);
    if (m_bonusRound) m_bonusRound->Draw();
  } else if (m_cabin) {
    m_cabin->drawAt(names::kRoomPictureLeft, 0.0f, 0xFFFFFFFFu);
  }
}

void DolbrecRoom::Enter(aSound* fallback) {
  // The round is played when the room is entered with the level already complete.
  m_bonusMode = m_app && m_app->IsLevelComplete();
  // The round is played outside the numbered rooms.
  const int32_t number = m_roomNumber;
  if (m_bonusMode) m_roomNumber = 0;
  ShipRoom::Enter(fallback);
  // Restored right after the base Enter, so the room keeps its number outside it.
  m_roomNumber = number;
  // The rounds at the chapters' ends are played on the desk, before the evidence board opens from
  // the map: they are no visit of the cabin, whose first visit shows the help.
  if (m_bonusMode) --m_visitCount;

  // Outside the round the chosen room's evidence comes back, or, with no evidence room at all, a
  // message that there are no clues.
  if (m_info) m_info->SetVisible(!m_bonusMode);
  if (!m_bonusMode) {
    if (!m_selectedRoom.empty()) {
      ShowEvidence(m_selectedRoom);
    } else if (m_evidenceRooms.empty() && m_app) {
      m_app->ShowMessageBox(names::kMsgText, 0, names::kNoCluesKey, nullptr, nullptr);
    }
  } else {
    if (m_bonusRound) m_bonusRound->Start();
    // Without a round there is nothing to play: the level can be finished at once.
    if ((!m_bonusRound || m_bonusRound->IsFinished()) && !m_bonusHandled) ShowCompleteWindow();
  }
  // Laid out after ShowEvidence; in the round the chosen room is not marked seen.
  LayOutRoomList();
  if (GetVisitCount() == 1 && !m_bonusMode && m_app) m_app->ShowHelp();
}

// Leaving keeps m_bonusHandled, so a round ended once stays ended if the room is entered again.
void DolbrecRoom::Leave(aSound* fallback) {
  ShipRoom::Leave(fallback);
  if (m_info) m_info->SetVisible(false);
  HideEvidence();
  if (m_bonusMode) {
    if (m_bonusRound) m_bonusRound->Stop();
    if (m_completeWindow) m_completeWindow->SetVisible(false);
  }
}

// While the round runs only it is updated. Once it is finished, or there is none, the level's
// completed message shows once per level, and only when the locale has it.
void DolbrecRoom::Update(float seconds) {
  ShipRoom::Update(seconds);
  if (!m_bonusMode) return;
  if (m_bonusRound && !m_bonusRound->IsFinished()) {
    m_bonusRound->Update(seconds);
    return;
  }
  if (!m_completedShown) {
    m_completedShown = true;
    const std::string key = makeLevelFileName(names::kCompletedSuffix);
    if (m_app && aLocaleServer::lpSingleton && aLocaleServer::lpSingleton->findString(key)) {
      PlaceClearOfRound(guiutil::inside(guiutil::root(), names::kMsgCompleted));
      m_app->ShowMessageBox(names::kMsgCompleted, 0, key, nullptr, nullptr);
    }
  }
  if (m_bonusHandled) return;
  if (m_bonusRound) m_bonusRound->Update(seconds);
  // Until the round is ended, the complete window comes back whenever no modal box is up, so
  // closing the completed message brings it back.
  if (m_app && !m_app->IsModalShown() && m_completeWindow && !m_completeWindow->IsVisible(true)) ShowCompleteWindow();
}

// In the round no tip is given; while a modal box or another tip is up it returns false.
// Otherwise, with evidence rooms but none chosen yet, the tip points at the first line.
bool DolbrecRoom::ShowRoomTip() {
  if (m_bonusMode) return true;
  TipManager* manager = tips();
  if ((m_app && m_app->IsModalShown()) || (manager && manager->IsTipShown())) return false;
  if (m_selectedRoom.empty() && !m_evidenceRooms.empty() && !m_roomButtons.empty() && manager) {
    const GUI::Widget* line = m_roomButtons.front();
    manager->ShowTip(names::kTipDolbrecSelRoom, guiutil::screenRect(*line), std::wstring());
  }
  return true;
}

// Entries no longer pending survive the next Init.
void DolbrecRoom::OnLevelClosed() {
  for (EvidenceEntry& entry : m_evidence) entry.pending = false;
}

// ---- Record ----

void DolbrecRoom::Save(SaveLoadSystem& system, SaveWriter& out) {
  // Order: chosen room, room count, each room's name and new flag, entry count, each entry's item,
  // room and pending flag, then the base's part. Load reads the same order.
  out.PutString(m_selectedRoom);
  out.PutI32(static_cast<int32_t>(m_evidenceRooms.size()));
  for (const EvidenceRoom& room : m_evidenceRooms) {
    out.PutString(room.name);
    out.PutBool(room.isNew);
  }
  out.PutI32(static_cast<int32_t>(m_evidence.size()));
  for (const EvidenceEntry& entry : m_evidence) {
    out.PutString(entry.item);
    out.PutString(entry.room);
    out.PutBool(entry.pending);
  }
  ShipRoom::Save(system, out);
}

bool DolbrecRoom::Load(SaveLoadSystem& system, SaveReader& record) {
  std::string selected = record.GetString();
  std::vector<EvidenceRoom> rooms(record.GetCount(2));
  for (EvidenceRoom& room : rooms) {
    room.name = record.GetString();
    room.isNew = record.GetBool();
  }
  std::vector<EvidenceEntry> evidence(record.GetCount(3));
  for (EvidenceEntry& entry : evidence) {
    entry.item = record.GetString();
    entry.room = record.GetString();
    entry.pending = record.GetBool();
  }
  // The base reads the visit count and checks that the record ends there.
  if (!record.Ok() || !ShipRoom::Load(system, record)) return false;
  // Applied only after the whole record was read and the base accepted its part, so a failed load
  // leaves the evidence as it was.
  m_selectedRoom = std::move(selected);
  m_evidenceRooms = std::move(rooms);
  m_evidence = std::move(evidence);
  return true;
}

void DolbrecRoom::AfterSave(SaveLoadSystem& system) {
  // The round keeps a record of its own, written only when the level has a round; AfterLoad reads
  // it back the same way.
  if (m_bonusRound) system.SaveEntity(*m_bonusRound);
}

void DolbrecRoom::AfterLoad(SaveLoadSystem& system) {
  if (m_bonusRound) system.LoadEntity(*m_bonusRound);
}
