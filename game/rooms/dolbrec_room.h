// The detective's room: where the evidence found in the other rooms is reviewed room by room, with
// Dolbrec's comments, and where the level's bonus round is played once everything of the level has
// been found. Winning or skipping the round registers the level's final evidence and closes the
// level. The level clock stands still here; the hint lens is the round's, while one is played.
#pragma once

#include "game/rooms/ship_room.h"

#include <memory>
#include <string>
#include <vector>

class aImage;
class BonusRound;

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

// One piece of evidence: its button's name, the room it was found in, and whether it was found in
// the level being played (such evidence goes again when the level is played afresh).
struct EvidenceEntry {
  std::string item;
  std::string room;
  bool pending = true;
};

// A room that holds evidence; new until the player looks at it.
struct EvidenceRoom {
  std::string name;
  bool isNew = false;
};

class DolbrecRoom : public ShipRoom {
 public:
  explicit DolbrecRoom(const std::string& name);
  ~DolbrecRoom() override;

  // selectedRoom, the evidence rooms, the evidence, then the base record.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  // The bonus round is saved and loaded as an entity of its own.
  void AfterSave(SaveLoadSystem& system) override;
  void AfterLoad(SaveLoadSystem& system) override;
  bool IsKind(int kind) const override;
  // Makes the level's bonus round and drops evidence of a level that was never finished.
  void Init(aOptionsFile& levelOptions) override;
  void Release() override;
  // A new game: no evidence.
  void Reset() override;
  void Draw() override;
  void Update(float seconds) override;
  void Enter(aSound* fallback) override;
  void Leave(aSound* fallback) override;
  bool PausesTimer() const override;
  // The round being played answers; elsewhere in the cabin there is nothing a hint could show.
  int CanGiveHint() override;
  void ShowHint() override;
  // The level's evidence is kept for good.
  void OnLevelClosed() override;
  bool ShowRoomTip() override;

  // "room.item" of a completed clue item: one entry for each evidence button of the room's panel
  // named item, item_1, item_2 ... False when nothing was recorded.
  bool RegisterFoundItem(const std::string& key);

  const std::vector<EvidenceEntry>& GetEvidence() const { return m_evidence; }
  const std::vector<EvidenceRoom>& GetEvidenceRooms() const { return m_evidenceRooms; }
  // A room of the list holds evidence the player has not looked at.
  bool HasNewEvidence() const;
  const std::string& GetSelectedRoom() const { return m_selectedRoom; }
  const std::string& GetFinalEvidence() const { return m_finalEvidence; }
  BonusRound* GetBonusRound() const { return m_bonusRound.get(); }
  bool IsBonusMode() const { return m_bonusMode; }
  bool IsBonusHandled() const { return m_bonusHandled; }
  GUI::Widget* GetShownPanel() const { return m_shownPanel; }

  // "Click" of a room line, of an evidence button, of the skip and of the finalize button.
  bool OnRoomListClick(const GUI::EventArgs& args);
  bool OnEvidenceClick(const GUI::EventArgs& args);
  bool OnSkip(const GUI::EventArgs& args);
  bool OnFinalize(const GUI::EventArgs& args);

 private:
  void FindWidgets();
  // The panel of the room among the evidence window's children; null when there is none.
  GUI::Widget* FindPanel(const std::string& room) const;
  EvidenceRoom* FindEvidenceRoom(const std::string& name);
  // Shows the room's panel with the buttons of its registered evidence.
  void ShowEvidence(const std::string& room);
  void HideEvidence();
  void LayOutRoomList();
  void PlaceSign(GUI::Widget* line);
  // Registers the final evidence, closes the level and puts the finish window away.
  void EndBonusRound();
  void ShowCompleteWindow();
  // The box moved over the board to where it leaves what the round solved in view.
  void PlaceClearOfRound(GUI::Widget* box) const;

  // The GUI keeps its subscribers after the room is gone; they reach the room through this.
  std::shared_ptr<DolbrecRoom*> m_self;
  std::vector<GUI::Widget*> m_roomButtons;
  std::vector<EvidenceEntry> m_evidence;
  std::vector<EvidenceRoom> m_evidenceRooms;
  GUI::Widget* m_evidenceWindow = nullptr;
  GUI::Widget* m_shownPanel = nullptr;
  std::string m_selectedRoom;
  GUI::Widget* m_selectionSign = nullptr;
  std::unique_ptr<BonusRound> m_bonusRound;
  bool m_bonusMode = false;
  std::string m_finalEvidence;
  bool m_bonusHandled = false;
  bool m_completedShown = false;
  GUI::Widget* m_info = nullptr;
  GUI::Widget* m_completeWindow = nullptr;
  aImage* m_cabin = nullptr;
  aImage* m_desk = nullptr;
};
