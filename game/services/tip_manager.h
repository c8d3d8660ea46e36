// One-time hints in a speech balloon that points at a place on the screen. Tips are defined in
// tips.ini; the game offers a tip by name wherever it fits and the manager decides whether it may
// still be shown (a number of times per level, in a number of levels), lays the balloon out around
// the point, fades it in and out and lets the player switch tips off. How often each tip was shown
// is part of the player's save.
#pragma once

#include "engine/gfx/a_rect.h"
#include "engine/util/a_singleton.h"
#include "game/core/save_load_entity.h"

#include <cstdint>
#include <map>
#include <string>

class aImage;
class GameContext;

namespace GUI {
class EventArgs;
class StaticText;
class Widget;
}  // namespace GUI

class TipManager : public aSingleton<TipManager>, public SaveLoadEntity {
 public:
  // Where a balloon lies beside the thing it explains (the order of names::kTipSides).
  enum Side { kNoSide = -1, kBelow, kAbove, kLeft, kRight };
  // -1 in a counter or in the corner: unlimited or automatic.
  struct Tip {
    bool enabled = true;
    int32_t corner = -1;
    int32_t side = kNoSide;
    int32_t levelsCount = -1;
    int32_t levelsLeft = -1;
    int32_t timesPerLevel = -1;
    int32_t remaining = -1;
    // Its first show uses up its levels: a screen or a sign is explained once in a game.
    bool once = false;
  };
  struct Point {
    int x = 0, y = 0;
  };

  // Made after the GUI's scripts are loaded and initialised: finds the balloon's widgets and reads
  // tips.ini. The application plays the tip sound through its sound manager.
  explicit TipManager(GameContext* app);
  ~TipManager() override;
  TipManager(const TipManager&) = delete;
  TipManager& operator=(const TipManager&) = delete;

  // Offers the tip at the screen point (800 x 600) with the text, or the tip's locale text when the
  // text is empty. True when the tip's counters allowed it: the count goes down even when the
  // player has tips switched off and nothing is shown.
  bool ShowTip(const std::string& name, int x, int y, const std::wstring& text);
  // The same for a thing of the screen: the balloon lies on the tip's side of it, turned to the
  // other side where it would leave the screen, its tail towards the thing; a tip without a side
  // points at the thing's middle.
  bool ShowTip(const std::string& name, const aRect& thing, const std::wstring& text);
  // A balloon is open: the player has not closed it (one fading out after its close is gone for
  // the game and the player's clicks).
  bool IsTipShown() const { return m_open != nullptr && m_timer >= 0.0f; }
  // An open balloon that has been on the screen its first moment: clicks are its own. Before that the
  // player has not seen it, and a click goes to what lies under it.
  bool TakesClicks() const;
  // The thing the open balloon explains; empty when it points at a bare point.
  const aRect& GetExplainedThing() const { return m_thing; }
  // Where the open balloon's tail ends.
  const Point& GetTailEnd() const { return m_tailEnd; }
  // The player closed a balloon and has neither clicked nor pressed a key since (for a while at
  // most): a tip the game offers of its own accord waits, so that the click meant for what lay under
  // the first balloon is not taken by the next. A tip answering the player's own click need not.
  bool IsWaitingForPlayer() const { return m_followWait > 0.0f; }
  // The player's hands are at work: a button down, or a press, a key or a move of the pointer a
  // moment ago. A tip the game offers of its own accord waits for them to rest, so that it never
  // comes up under a click on its way.
  bool IsPlayerAtWork() const;
  // A tip the game offers of its own accord may come now.
  bool MayOfferTip() const { return !IsWaitingForPlayer() && !IsPlayerAtWork(); }
  // An area of the screen balloons keep clear of where the thing they explain allows (the list of
  // things to find); empty: none.
  void SetKeepClear(const aRect& area);
  const aRect& GetKeepClear() const { return m_keepClear; }
  // Hides an open balloon at once.
  void HideTip();
  // The balloon's fade and the wait for the player; every frame.
  void Update(float seconds);
  // Every tip may be shown its times per level again; full also restores its levels and enables it.
  void ResetCounters(bool full);
  // A level was loaded: the open balloon goes, and each tip shown in the level that ended has used
  // up one of its levels.
  void NewLevel();
  // Null after a log line for a name tips.ini does not define.
  Tip* FindTip(const std::string& name);

  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;

  // "Click" of the window, the balloon and its close button; "Click" of the check box.
  bool OnBalloonClick(const GUI::EventArgs& args);
  bool OnDontShowChanged(const GUI::EventArgs& args);

 private:
  void FindWidgets();
  bool Show(const std::string& name, int x, int y, const aRect* thing, const std::wstring& text);
  // The point and the corner of a balloon of that size on the tip's side of the thing.
  void PlaceBeside(const Tip& tip, const aRect& thing, int width, int height, int& x, int& y, int& corner) const;
  // A balloon on one side of the thing: its tail's end, the corner of its tail, its top left.
  struct Placement {
    int x = 0, y = 0, corner = 0, left = 0, top = 0;
  };
  Placement PlaceOn(int side, const Tip& tip, const aRect& thing, int width, int height) const;
  void ReadTips();
  // Starts the fade-out, or hides at once when there is no fade.
  void Close();
  void Hide();
  // Shows the tick exactly when the player has tips switched off.
  void ShowTickForProfile();
  // Ends the wait for the player once a click has been made and let go, or a key pressed, with no
  // balloon open (one fading out after its close lets the click through to the game).
  void WatchForPlayer(float seconds);
  // Seconds since the player last pressed, held or moved anything.
  void WatchPlayersHands(float seconds);
  // This frame's input shows the hands at work: the game asks before the frame's watch has seen it,
  // and a move or key read in the frame a tip falls due is on its way to something.
  bool HandsMoveNow() const;
  static bool AnyButtonDown();

  GameContext* m_app;
  aImage* m_looks[4] = {};
  GUI::Widget* m_window = nullptr;
  GUI::Widget* m_balloon = nullptr;
  GUI::StaticText* m_text = nullptr;
  GUI::Widget* m_close = nullptr;
  GUI::Widget* m_dontShow = nullptr;
  GUI::Widget* m_tick = nullptr;
  // Layout numbers from the positions the script gives: the tail's distance from the balloon's
  // edge, the tail's height, the balloon's least height, the space above the text, and the space
  // between the text and the check box.
  int m_tailX = 0;
  int m_tailHeight = 0;
  int m_minHeight = 0;
  int m_textMargin = 0;
  int m_checkGap = 0;
  float m_fadeTime = 0.5f;
  float m_closeAnywhereTime = 1.0f;
  std::map<std::string, Tip> m_tips;
  Tip* m_open = nullptr;
  aRect m_thing;
  Point m_tailEnd;
  aRect m_keepClear;
  // Counts up from 0 while the balloon is shown (standing still once clicks anywhere close it),
  // negative while it fades out.
  float m_timer = 0.0f;
  // Seconds the wait for the player may still last; 0 when no tip waits.
  float m_followWait = 0.0f;
  bool m_pressSeen = false;
  float m_sinceHandsMoved = 0.0f;
  int32_t m_lastCursor[2] = {-1, -1};
};
