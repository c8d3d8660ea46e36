// The memory round: 24 cards, 12 pairs of things that belong together, on a 5 x 5 grid with the
// centre left empty. The player picks two cards; a pair shrinks away, two that do not belong
// together are put back after a moment. The round is won when every pair is matched; the pairs the
// level keeps (the ones its verdict speaks of) then come back side by side in the middle row, to be
// read under the verdict, and the round ends once they are whole.
#pragma once

#include "game/bonus/bonus_round.h"

#include <cstdint>
#include <memory>
#include <vector>

class aImage;
class aSound;

class MemoryMatch : public BonusRound {
 public:
  static constexpr int32_t kCardCount = 24;
  static constexpr int32_t kPairCount = 12;

  struct Card {
    int32_t pair = 0;
    float x = 0.0f;  // screen position of the top-left corner
    float y = 0.0f;
    const aImage* image = nullptr;  // the card sheet
    int16_t sourceX = 0;            // the face in the sheet
    int16_t sourceY = 0;
    int16_t sourceWidth = 0;
    int16_t sourceHeight = 0;
    bool picked = false;
    bool matched = false;
    float fadeTimer = 0.0f;  // seconds since matched
    int32_t keptAt = -1;     // the grid place it comes back to once every pair is matched; -1 when none
  };

  explicit MemoryMatch(aOptionsFile& level);
  ~MemoryMatch() override;

  void Update(float seconds) override;
  void Draw() override;
  // The kept cards, once every pair is matched.
  std::vector<aRect> GetShownAreas() const override;

  const std::vector<Card>& GetCards() const { return m_cards; }
  const Card* GetFirst() const { return m_first; }
  const Card* GetSecond() const { return m_second; }

 private:
  // False, after a log line, when the sheet cannot hold every face and the pick overlay.
  bool SheetFits() const;
  void DealCards();
  // The pairs named by the level's list come back once the round is won; a number that is no pair,
  // a pair named twice or more pairs than the middle row holds get a log line and are left out.
  void KeepPairs(const std::vector<int32_t>& pairs);
  bool AllMatched() const;
  Card* CardAt(int x, int y);

  std::vector<Card> m_cards;
  Card* m_first = nullptr;
  Card* m_second = nullptr;
  float m_compareTimer = 0.0f;
  // Every pair is matched: the kept cards grow back over the fade time, then the round ends.
  bool m_allMatched = false;
  float m_allMatchedFor = 0.0f;
  aImage* m_board = nullptr;
  std::unique_ptr<aImage> m_sheet;
  aSound* m_pickSound = nullptr;
  aSound* m_mismatchSound = nullptr;
  aSound* m_matchSound = nullptr;
};
