// The search of the scene: Sir Aubrey's desk by lamplight. The player takes the keys and opens the
// clock's case and the drawer with them; then takes the eyeglass, whose lens shows the scene
// magnified, and holds it over six hidden traces until each is found: in the lens each trace lies
// over the scene, and one not yet found glints. The banner says where to look next when the panel's
// hint lens asks, or once the round has stood still for a while. The round brings its own GUI
// script with the board, and takes the board with it when it goes.
#pragma once

#include "game/bonus/bonus_round.h"

#include <cstdint>
#include <vector>

class aImage;

namespace GUI {
struct EventArgs;
class MouseCursor;
class StaticAnim;
}  // namespace GUI

class FindBoozeAndGun : public BonusRound {
 public:
  // Progress bits.
  static constexpr uint32_t kFirstToolHeld = 0x1;
  static constexpr uint32_t kSecondToolHeld = 0x2;
  static constexpr uint32_t kSecondObjectWorked = 0x4;
  static constexpr uint32_t kSecondObjectDone = 0x8;
  static constexpr uint32_t kFirstObjectWorked = 0x10;
  static constexpr uint32_t kFirstObjectDone = 0x20;
  // Spot i (0 to 5) found: kFirstSpot << i.
  static constexpr uint32_t kFirstSpot = 0x40;
  static constexpr uint32_t kAllSpots = 0xFC0;

  explicit FindBoozeAndGun(aOptionsFile& level);
  static BonusRound* Create(aOptionsFile& level);
  // The board leaves the GUI with everything on it.
  ~FindBoozeAndGun() override;

  void Update(float seconds) override;
  // The board and the counter are shown with the panel, which stays in front of the board.
  void Start() override;
  // They go with it; a tool in hand goes back to the arrow.
  void Stop() override;
  // The counter's text from the found count, then the panel's text.
  void LoadResources() override;
  // The opened clock case and drawer, where the traces lie.
  std::vector<aRect> GetShownAreas() const override;
  // A hint is the banner's next step at once: none while the banner says it already, and none once
  // every trace is found.
  int CanGiveHint() const override;
  void ShowHint() override;

  // A left press on an object or a tool: the keys open a shut object; a tool is taken up, the one
  // in hand going back to its place first; any other press is the desk's.
  bool OnItemMouseDown(const GUI::EventArgs& args);
  // A left press on the board: the arrow again, and a held tool back on the board.
  bool OnBoardMouseDown(const GUI::EventArgs& args);
  // The lens view over the board while the eyeglass is in hand.
  bool OnBoardRender(const GUI::EventArgs& args);
  // The dwell test of one spot at the lens point (u, v); true when the spot is found in this call.
  bool TestSpot(float seconds, uint32_t prerequisite, uint32_t spot, float u, float v, float centreX, float centreY,
                float radius);

  uint32_t GetProgress() const { return m_progress; }
  int32_t GetFoundCount() const { return m_foundCount; }
  uint32_t GetSearchedSpot() const { return m_searchedSpot; }
  float GetDwell() const { return m_dwell; }
  GUI::Widget* GetBoard() const { return m_board; }
  // The level text suffix of what the banner says to look at next, or null when it says nothing.
  const char* GetNudge() const { return m_nudge; }

 private:
  // Every sound of the round plays with the same volume and pan; a missing one is silent.
  static void PlaySound(aSound* sound);
  static void StopSound(aSound* sound);
  static bool IsPlaying(const aSound* sound);
  // An object whose animation and sound have both ended is done: static from then on, with its box.
  void CheckObjectDone(uint32_t worked, GUI::StaticAnim* object, const aSound* sound, const char* suffix);
  void ShowMessage(const char* suffix);
  // The arrow again, and the tool in hand, if any, back on the board.
  void PutToolDown();
  // The bit that must be set before spot i (0 to 5) can be searched.
  static uint32_t SpotPrerequisite(size_t spot);
  // The banner's next step for a round that has stood still or asked for a hint: the text suffix.
  const char* NextStep() const;
  // The progress the banner's time of standing still counts from: the steps made, the tools aside.
  uint32_t Steps() const { return m_progress & ~(kFirstToolHeld | kSecondToolHeld); }
  void ShowNudge();

  GUI::Widget* m_board = nullptr;
  GUI::StaticAnim* m_firstObject = nullptr;
  GUI::StaticAnim* m_secondObject = nullptr;
  GUI::Widget* m_firstTool = nullptr;
  GUI::Widget* m_secondTool = nullptr;
  GUI::Widget* m_counter = nullptr;
  aImage* m_workedLens = nullptr;
  aImage* m_plainLens = nullptr;
  GUI::MouseCursor* m_lensCursor = nullptr;
  // Each spot's trace, drawn over the lens picture; the glint over one not found.
  std::vector<const aImage*> m_traces;
  const aImage* m_glint = nullptr;
  float m_glintClock = 0.0f;
  // Seconds since the progress last changed, and the progress then; the banner's nudge.
  float m_stillFor = 0.0f;
  uint32_t m_stillProgress = 0;
  const char* m_nudge = nullptr;
  int32_t m_foundCount = 0;
  uint32_t m_progress = 0;
  uint32_t m_searchedSpot = 0;
  float m_dwell = 0.0f;
  int32_t m_cursorX = 0;
  int32_t m_cursorY = 0;
  aSound* m_takeFirstToolSound = nullptr;
  aSound* m_returnFirstToolSound = nullptr;
  aSound* m_takeSecondToolSound = nullptr;
  aSound* m_returnSecondToolSound = nullptr;
  aSound* m_firstObjectSound = nullptr;
  aSound* m_secondObjectSound = nullptr;
  aSound* m_searchingSound = nullptr;
  aSound* m_foundSound = nullptr;
};
