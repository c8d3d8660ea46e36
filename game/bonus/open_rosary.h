// The rosary round: a string of 26 numbered beads laid along a path. Each bead shows its own number
// on one side and another bead's on the other, and turns over when clicked. When every bead shows
// its own number the string is won: a light runs down the string bead by bead and leaves each one
// as it was, and the round ends with the string counted in its place.
#pragma once

#include "engine/gfx/a_anim.h"
#include "game/bonus/bonus_round.h"

#include <array>
#include <cstdint>
#include <memory>

class aImage;
class aSound;
class aTrajectory;

class OpenRosary : public BonusRound {
 public:
  static constexpr int32_t kBeadCount = 26;
  // Beads lie this far apart along the string (a straight line from one to the next).
  static constexpr uint32_t kBeadStep = 90;
  // A side's strip shows the number facing at this frame; a turn ends when it gets there.
  static constexpr int16_t kFacingFrame = 14;
  static constexpr int32_t kStripFrames = 30;

  enum Phase : int32_t { kPlaying = 0, kWon = 1, kDone = 2 };

  struct Bead {
    float x = 0.0f;  // the frame's top-left corner
    float y = 0.0f;
    float angle = 0.0f;  // the frame's turn when drawn
    aAnim sides[2];      // side s shows its strip held at the facing frame
    int32_t numbers[2] = {0, 0};  // the number strip (0-based) each side shows
    aAnim falls[2];      // [0] faded over the bead while it falls, [1] shown in its place
    int32_t side = 0;
    int32_t turning = 0;  // 0 at rest, +1 forwards, -1 backwards
    bool arrived[2] = {false, false};  // at rest on that side
    bool hover = false;
    bool falling = false;
    float timer = 0.0f;  // the glow's clock; after the win, the fall's (negative while it waits)
    float fade = 1.0f;
  };

  explicit OpenRosary(aOptionsFile& level);
  ~OpenRosary() override;

  void Update(float seconds) override;
  void Draw() override;
  // Every bead of the string.
  std::vector<aRect> GetShownAreas() const override;

  // Starts the bead turning to its other side; false, and nothing changes, while it turns.
  bool Turn(Bead& bead, int32_t direction);

  const Bead& GetBead(int32_t index) const { return m_beads[index]; }
  Bead& GetBead(int32_t index) { return m_beads[index]; }
  int32_t GetMissingBeads() const { return m_missing; }
  int32_t GetPhase() const { return m_phase; }

 private:
  void LoadPath();
  void MakeBeads();
  void LayOut();
  void UpdateBead(Bead& bead, float seconds);
  // The fall strip shown over the bead has played to its end (or has no frames to play).
  static bool HasFallen(const Bead& bead);
  bool IsUnder(const Bead& bead, int32_t x, int32_t y) const;
  void Win();

  aImage* m_board = nullptr;
  std::array<Bead, kBeadCount> m_beads;
  // Strip k shows number k + 1; the beads' sides play copies of them.
  std::array<aAnim, kBeadCount> m_numbers;
  std::unique_ptr<aTrajectory> m_path;
  int32_t m_missing = 0;
  int32_t m_phase = kPlaying;
  // Without whole strips the beads turn at once.
  bool m_stripsComplete = false;
  aImage* m_bead = nullptr;
  aImage* m_numbersSheet = nullptr;
  aImage* m_fallSheet = nullptr;
  aImage* m_flashSheet = nullptr;
  aImage* m_glow = nullptr;
  aImage* m_hoverRing = nullptr;
  aSound* m_turnSound = nullptr;
  aSound* m_winSound = nullptr;
};
