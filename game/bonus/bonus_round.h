// A bonus round: a short game the detective's room plays inside its own screen at the end of a
// level. The room makes the round by the class named in the level file's "BonusRound" section,
// starts it on entry, updates and draws it every frame until it is finished, and stops it on
// leaving. Each round has its own picture list and shows the shared bonus panel with the level's
// instructions. A round's progress is not kept: its save record is empty, so a loaded game plays
// the round again from the start.
#pragma once

#include "engine/gfx/a_rect.h"
#include "game/core/save_load_entity.h"

#include <string>
#include <vector>

class aOptionsFile;
class aSound;
class GameContext;

namespace GUI {
class Widget;
}

class BonusRound : public SaveLoadEntity {
 public:
  // name: the round's own fixed name (its picture folder and save name); level: the level file on
  // the round's section, which the rounds read their keys from.
  BonusRound(const std::string& name, aOptionsFile& level);
  ~BonusRound() override;
  BonusRound(const BonusRound&) = delete;
  BonusRound& operator=(const BonusRound&) = delete;

  // Every round's record is empty.
  bool Load(SaveLoadSystem& system, SaveReader& record) final;
  void Save(SaveLoadSystem& system, SaveWriter& out) final;

  virtual void Update(float seconds);
  virtual void Draw();
  virtual bool IsFinished() const;
  // The panel's text for this level, then the panel shown.
  virtual void Start();
  virtual void Stop();
  // A window of the round's own is open (the room then waits with its boxes).
  virtual bool IsWindowOpen() const;
  // The panel's hint lens over the round: -1 the round has no hint to give (the lens says so), 0 none
  // now, 1 one can be given. ShowHint gives it; the room asks for one only where the answer is 1.
  virtual int CanGiveHint() const { return -1; }
  virtual void ShowHint() {}
  // The screen rectangles of what the round shows solved, which the boxes after it keep in view.
  virtual std::vector<aRect> GetShownAreas() const { return {}; }
  virtual void LoadResources();

  // The win condition is met.
  void Finish() { m_finished = true; }

  const std::string& GetName() const { return m_name; }
  GUI::Widget* GetPanel() const { return m_panel; }

 protected:
  // The round's pictures: its list's group.
  static const char* ImageGroup();
  // Plays the sound once; nothing for a sound the data lacks.
  static void Play(aSound* sound);

  GameContext* m_app = nullptr;
  std::string m_name;
  GUI::Widget* m_panel = nullptr;
  bool m_finished = false;

 private:
  std::string ImageListPath() const;
};
