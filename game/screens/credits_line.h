// One line of a credits phrase: a slot per non-blank character, laid out centred on a grid of
// tiles. A line is revealed letter by letter from the pool, takes over letters of the previous
// phrase that move straight to their new slots, and sends its letters back to the pool when the
// phrase changes.
#pragma once

#include "game/screens/credits_letter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LetterPool;

class CreditsLine {
 public:
  static constexpr int32_t kSettling = 0;
  static constexpr int32_t kRevealing = 1;
  static constexpr int32_t kFinished = 2;
  static constexpr int32_t kDeparting = 3;

  // Pixels a tile takes in a line, and a blank.
  static constexpr int kLetterAdvance = 26;
  static constexpr int kBlankAdvance = 13;

  // A place in the line with the letter that stands there.
  struct Slot : CreditsLetter {
    // Drawn, and holding its letter.
    uint8_t visible = 0;
    // A letter of the previous phrase is on its way to this slot.
    uint8_t waiting = 0;
  };

  // Lays the text out with its top at y, centred on cx; body lines (jitter) lie up to a pixel left
  // of and above their grid places. Each slot then takes over the first letter of its character
  // still standing in the previous lines (searched in order, each left to right).
  void Build(LetterPool& pool, const std::wstring& text, std::vector<CreditsLine>& previous, int cx, int y,
             bool jitter);
  // Moves the first visible slot of that character out of the line; false when there is none.
  bool TakeLetter(uint16_t character, CreditsLetter& out);
  // Begins the reveal: one letter from the pool every interval, flying at speed.
  void Start(int32_t speed, float interval);
  // Begins sending the letters back to the pool at speed, one every interval; all at once when the
  // line's timer stands at 0. False for a line without slots (left as it is).
  bool Release(int32_t speed, float interval);
  // Sends the letters taken over from the previous phrase to their slots, each arriving after
  // morphTime / 2. False when there are none (left as it is).
  bool Settle(float morphTime);
  // Moves every letter, then one step of the line's own work; returns the line's state.
  int32_t Update(float dt);
  // Shadows, or tiles and characters, of the visible slots, then of the letters on their way.
  void DrawShadows() const;
  void DrawLetters() const;

  int32_t GetState() const { return m_state; }
  float GetTimer() const { return m_timer; }
  const std::vector<Slot>& GetSlots() const { return m_slots; }
  const std::vector<CreditsLetter>& GetPending() const { return m_pending; }

 private:
  LetterPool* m_pool = nullptr;
  int32_t m_state = kFinished;
  float m_revealInterval = 0.0f;
  float m_departInterval = 0.0f;
  float m_timer = 0.0f;
  int32_t m_revealSpeed = 0;
  std::vector<Slot> m_slots;
  // The next slot to reveal or to send away.
  size_t m_cursor = 0;
  // Letters of the previous phrase, in the order of the slots that wait for them.
  std::vector<CreditsLetter> m_pending;
};
