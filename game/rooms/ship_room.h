// The base of every room of the ship: its name and folder, the pictures, sounds and ambience it
// loads there, its music volume, the sounds of entering and leaving it, its visit count and the
// room tip offered a while after entering. The game application keeps one room per room name and
// drives the current one through the operations below; the search room, the salon and the
// detective's room derive from it.
#pragma once

#include "game/core/save_load_entity.h"

#include <cstdint>
#include <memory>
#include <string>

class aOptionsFile;
class aSound;
class AmbientSoundSystem;
class GameContext;

class ShipRoom : public SaveLoadEntity {
 public:
  // The kinds IsKind tells apart; each room answers true for its own kind only.
  static constexpr int kSalon = 0;
  static constexpr int kSpyRoom = 1;
  static constexpr int kDolbrecRoom = 2;

  explicit ShipRoom(const std::string& name);
  ~ShipRoom() override;
  ShipRoom(const ShipRoom&) = delete;
  ShipRoom& operator=(const ShipRoom&) = delete;

  // The record is the visit count (int32).
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  virtual bool IsKind(int kind) const = 0;
  // Loads the room's pictures, sounds and ambience once; the level's options are for the kinds that
  // read a section of their own.
  virtual void Init(aOptionsFile& levelOptions);
  virtual void Release();
  // A new game.
  virtual void Reset();
  virtual void Draw() = 0;
  // Drawn after the panels and the list, over them: what the player holds in hand.
  virtual void DrawOverPanels() {}
  // Every frame while the room is the current one.
  virtual void Update(float seconds);
  // fallback: the shell's sound, played unless the room has its own; null plays nothing.
  virtual void Enter(aSound* fallback);
  virtual void Leave(aSound* fallback);
  // The level clock stops while the player is here.
  virtual bool PausesTimer() const;
  // -1 no hints in this room, 0 none now, 1 one can be given.
  virtual int CanGiveHint();
  virtual void ShowHint();
  virtual bool IsCompleted();
  virtual void OnLevelClosed();
  // Offers the room's tip; false asks again next frame.
  virtual bool ShowRoomTip();
  // A tip the room offers of its own accord may come: none waits for the player's next step after a
  // balloon was closed, and the player's hands rest.
  static bool TipMayFollow();

  const std::string& GetName() const { return m_name; }
  // "data:rooms/<name>/": every file of the room is under it.
  const std::string& GetFolder() const { return m_folder; }
  const std::string& GetTextPrefix() const { return m_textPrefix; }
  float GetMusicVolume() const { return m_musicVolume; }
  bool IsLoaded() const { return m_loaded; }
  int32_t GetVisitCount() const { return m_visitCount; }
  int32_t GetRoomNumber() const { return m_roomNumber; }
  const std::wstring& GetRoomNumberText() const { return m_roomNumberText; }
  aSound* GetEnterSound() const { return m_enterSound; }
  aSound* GetExitSound() const { return m_exitSound; }
  // The application updates the current room's ambience every frame; null while not loaded.
  AmbientSoundSystem* GetAmbient() const { return m_ambient.get(); }
  bool IsTipDone() const { return m_tipDone; }
  float GetTipTimer() const { return m_tipTimer; }

 protected:
  GameContext* m_app = nullptr;
  std::string m_name;
  std::string m_folder;
  std::string m_textPrefix;
  float m_musicVolume = 1.0f;
  bool m_loaded = false;
  bool m_tipDone = false;
  float m_tipTimer = 0.0f;
  aSound* m_enterSound = nullptr;
  aSound* m_exitSound = nullptr;
  int32_t m_visitCount = 0;
  int32_t m_roomNumber = 0;
  std::wstring m_roomNumberText;
  std::unique_ptr<AmbientSoundSystem> m_ambient;

 private:
  // The room's own sound, else the fallback; nothing without a fallback.
  static void PlayPassage(aSound* own, aSound* fallback);
};
