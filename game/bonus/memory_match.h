// The memory round: 24 cards, 12 pairs of things that belong together, on a 5 x 5 grid with the
// centre left empty. The player picks two cards; a pair shrinks away, two that do not belong
// together are put back after a moment. The round is won when every pair is matched.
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
  };

  explicit MemoryMatch(aOptionsFile& level);
  ~MemoryMatch() override;

  void Update(float seconds) override;
  void Draw() override;

  const std::vector<Card>& GetCards() const { return m_cards; }
  const Card* GetFirst() const { return m_first; }
  const Card* GetSecond() const { return m_second; }

 private:
  // False, after a log line, when the sheet cannot hold every face and the pick overlay.
  bool SheetFits() const;
  void DealCards();
  Card* CardAt(int x, int y);

  std::vector<Card> m_cards;
  Card* m_first = nullptr;
  Card* m_second = nullptr;
  float m_compareTimer = 0.0f;
  aImage* m_board = nullptr;
  std::unique_ptr<aImage> m_sheet;
  aSound* m_pickSound = nullptr;
  aSound* m_mismatchSound = nullptr;
  aSound* m_matchSound = nullptr;
};
