// The memory round: the deal, picking, matching and releasing pairs, the clicks it ignores, a card
// sheet too small, winning, and what it draws.
#include "game/bonus/memory_match.h"
#include "platform/crt.h"
#include "tests/game/bonus/bonus_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

const uint32_t kOverlay = 0xFF00FF00u;

// The face colour of sheet cell i (24 faces row by row in a 500 x 500 sheet).
uint32_t faceColour(int i) { return 0xFF000000u | static_cast<uint32_t>((i + 1) * 9) << 16 | 0x40u; }

class Memory : public gametest::BonusRoundTest {
 protected:
  void SetUp() override {
    BonusRoundTest::SetUp();
    bonusList(names::kMemoryName, {names::kMemoryBoardImage});
  }
  // A sheet of faces in their own colours and, at (400, 400), an overlay that is a 10-pixel frame.
  void sheet(uint32_t width, uint32_t height) {
    std::vector<uint32_t> argb(width * height, 0xFF202020u);
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        const uint32_t cell = (y / 100) * 5 + x / 100;
        uint32_t& pixel = argb[y * width + x];
        if (cell < 24 && x < 500) {
          pixel = faceColour(static_cast<int>(cell));
        } else if (cell == 24 && x < 500) {
          const uint32_t u = x - 400, v = y - 400;
          pixel = (u < 10 || v < 10 || u >= 90 || v >= 90) ? kOverlay : 0x00000000u;
        }
      }
    }
    bonusPicture(names::kMemoryName, "slips.png", width, height, argb);
  }
  std::unique_ptr<MemoryMatch> make(const std::string& keys = "") {
    sheet(500, 500);
    return std::make_unique<MemoryMatch>(level("Image = slips\n" + keys));
  }
  // The cards of the pair, in deal order.
  static std::pair<const MemoryMatch::Card*, const MemoryMatch::Card*> pair(const MemoryMatch& round, int id) {
    const MemoryMatch::Card* found[2] = {nullptr, nullptr};
    for (const MemoryMatch::Card& card : round.GetCards()) {
      if (card.pair == id) found[found[0] ? 1 : 0] = &card;
    }
    return {found[0], found[1]};
  }
  void clickCard(MemoryMatch& round, const MemoryMatch::Card* card) {
    clickAt(round, static_cast<int>(card->x) + 50, static_cast<int>(card->y) + 50);
  }
  // Waits out the compare delay.
  void judge(MemoryMatch& round) { step(round, names::kMemoryCompareDelay + 0.01f); }
  // Every pair turned up and matched, in pair order.
  void matchAll(MemoryMatch& round) {
    for (int id = 0; id < 12; ++id) {
      auto [a, b] = pair(round, id);
      clickCard(round, a);
      clickCard(round, b);
      judge(round);
    }
  }
};

// The middle row's places either side of the empty centre, left to right.
const int kMiddleRow[] = {220, 320, 520, 620};
const int kMiddleRowTop = 250;

TEST_F(Memory, TwentyFourCardsOfTwelvePairsLieOnTheGridAroundAnEmptyCentre) {
  auto round = make();
  const auto& cards = round->GetCards();
  ASSERT_EQ(cards.size(), 24u);
  std::set<std::pair<float, float>> places;
  std::set<std::pair<int, int>> faces;
  std::vector<int> perPair(12, 0);
  for (const MemoryMatch::Card& card : cards) {
    places.insert({card.x, card.y});
    faces.insert({card.sourceX, card.sourceY});
    ASSERT_GE(card.pair, 0);
    ASSERT_LT(card.pair, 12);
    ++perPair[card.pair];
    // Pairs are neighbouring faces of the sheet: 2k and 2k + 1.
    const int face = card.sourceY / 100 * 5 + card.sourceX / 100;
    EXPECT_EQ(face / 2, card.pair);
    EXPECT_EQ(card.sourceWidth, 100);
    EXPECT_EQ(card.sourceHeight, 100);
    EXPECT_FALSE(card.picked || card.matched);
  }
  EXPECT_EQ(perPair, std::vector<int>(12, 2));
  EXPECT_EQ(faces.size(), 24u);
  EXPECT_EQ(places.size(), 24u);
  for (int p = 0; p < 25; ++p) {
    const std::pair<float, float> place{220.0f + 100.0f * (p % 5), 50.0f + 100.0f * (p / 5)};
    EXPECT_EQ(places.count(place), p == 12 ? 0u : 1u) << "place " << p;
  }
  // A click on the empty centre picks nothing.
  clickAt(*round, 470, 300);
  EXPECT_EQ(round->GetFirst(), nullptr);
}

TEST_F(Memory, TheDealDependsOnTheRandomNumbers) {
  crtSrand(5);
  auto first = make();
  crtSrand(6);
  auto second = make();
  int same = 0;
  for (size_t i = 0; i < 24; ++i) same += first->GetCards()[i].sourceX == second->GetCards()[i].sourceX &&
                                          first->GetCards()[i].sourceY == second->GetCards()[i].sourceY;
  EXPECT_LT(same, 24);
}

TEST_F(Memory, AMatchedPairShrinksAwayAndAMismatchIsReleasedAfterTheDelay) {
  auto round = make();
  auto [a, b] = pair(*round, 3);
  auto [c, d] = pair(*round, 4);
  (void)d;

  clickCard(*round, a);
  EXPECT_EQ(round->GetFirst(), a);
  EXPECT_TRUE(a->picked);
  clickCard(*round, c);
  EXPECT_EQ(round->GetSecond(), c);
  step(*round, names::kMemoryCompareDelay - 0.1f);
  EXPECT_TRUE(a->picked && c->picked);
  judge(*round);
  EXPECT_FALSE(a->picked || c->picked || a->matched || c->matched);
  EXPECT_EQ(round->GetFirst(), nullptr);
  EXPECT_EQ(round->GetSecond(), nullptr);

  clickCard(*round, b);
  clickCard(*round, a);
  judge(*round);
  EXPECT_TRUE(a->matched && b->matched);
  // A matched card can no longer be picked.
  clickCard(*round, a);
  EXPECT_EQ(round->GetFirst(), nullptr);
  EXPECT_FALSE(round->IsFinished());
}

TEST_F(Memory, ClickingThePickedCardAgainLetsItGo) {
  auto round = make();
  auto [a, b] = pair(*round, 0);
  (void)b;
  clickCard(*round, a);
  clickCard(*round, a);
  EXPECT_EQ(round->GetFirst(), nullptr);
  EXPECT_FALSE(a->picked);
}

TEST_F(Memory, ClicksWhileTwoCardsAreUpAreIgnored) {
  auto round = make();
  auto [a, b] = pair(*round, 1);
  auto [c, d] = pair(*round, 2);
  clickCard(*round, a);
  clickCard(*round, c);
  // Neither the first card again nor a third card changes the two being judged.
  clickCard(*round, a);
  clickCard(*round, d);
  EXPECT_EQ(round->GetFirst(), a);
  EXPECT_EQ(round->GetSecond(), c);
  EXPECT_TRUE(a->picked);
  EXPECT_FALSE(d->picked);
  judge(*round);
  EXPECT_FALSE(a->picked || c->picked || d->picked);
  // After the judgement the next pair goes as usual.
  clickCard(*round, a);
  clickCard(*round, b);
  judge(*round);
  EXPECT_TRUE(a->matched && b->matched);
}

TEST_F(Memory, EveryPairMatchedFinishesTheRound) {
  // Keep is optional: its absence is no fault of the level file (the sounds' absence is this fixture's).
  log->clear();
  auto round = make();
  EXPECT_FALSE(log->contains(names::kMemoryKeepKey)) << ::testing::PrintToString(log->lines());
  for (int id = 0; id < 12; ++id) {
    EXPECT_FALSE(round->IsFinished());
    auto [a, b] = pair(*round, id);
    clickCard(*round, a);
    clickCard(*round, b);
    judge(*round);
  }
  EXPECT_TRUE(round->IsFinished());
  // No pair is kept: nothing stays on the board.
  EXPECT_TRUE(round->GetShownAreas().empty());
}

// The pairs the level keeps come back once every pair is matched, each pair's faces side by side in
// the middle row in the list's order, growing to their size; the round ends once they are whole, and
// they are what it shows solved.
TEST_F(Memory, TheKeptPairsComeBackInTheMiddleRowAndTheRoundEndsOnceTheyAreWhole) {
  auto round = make("Keep = 11, 3\n");
  const int faces[] = {22, 23, 6, 7};
  matchAll(*round);
  EXPECT_FALSE(round->IsFinished());
  const std::vector<aRect> shown = round->GetShownAreas();
  ASSERT_EQ(shown.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i].x, kMiddleRow[i]);
    EXPECT_EQ(shown[i].y, kMiddleRowTop);
    EXPECT_EQ(shown[i].width, 100);
    EXPECT_EQ(shown[i].height, 100);
  }

  step(*round, 0.5f);
  EXPECT_FALSE(round->IsFinished());
  auto growing = drawn(*round);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(at(growing, kMiddleRow[i] + 50, kMiddleRowTop + 50), faceColour(faces[i])) << i;
    EXPECT_NE(at(growing, kMiddleRow[i] + 3, kMiddleRowTop + 3), faceColour(faces[i])) << i;
  }
  step(*round, 0.5f);
  EXPECT_TRUE(round->IsFinished());
  auto whole = drawn(*round);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(whole, kMiddleRow[i] + 3, kMiddleRowTop + 3), faceColour(faces[i]));
    EXPECT_EQ(at(whole, kMiddleRow[i] + 96, kMiddleRowTop + 96), faceColour(faces[i]));
  }
  // Every other card is gone, and the centre stays empty.
  int cards = 0;
  const std::vector<uint32_t> pixels = whole;
  for (int p = 0; p < 25; ++p) {
    const uint32_t colour = at(pixels, 220 + 100 * (p % 5) + 50, 50 + 100 * (p / 5) + 50);
    for (int face = 0; face < 24; ++face) cards += colour == faceColour(face);
  }
  EXPECT_EQ(cards, 4);
}

TEST_F(Memory, AKeptListThatCannotBeLaidOutKeepsWhatFitsWithALogLine) {
  struct Case {
    const char* keys;
    size_t kept;
  };
  const Case cases[] = {{"Keep = 12\n", 0}, {"Keep = -1, 4\n", 2}, {"Keep = 5, 5\n", 2}, {"Keep = 1, 2, 3\n", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    log->clear();
    auto round = make(c.keys);
    EXPECT_TRUE(log->contains("is not kept"));
    matchAll(*round);
    step(*round, 1.0f);
    EXPECT_TRUE(round->IsFinished());
    EXPECT_EQ(round->GetShownAreas().size(), c.kept);
  }
}

TEST_F(Memory, ASheetTooSmallForTheFacesAndTheOverlayIsRefused) {
  const std::pair<uint32_t, uint32_t> kSizes[] = {{499, 500}, {500, 499}, {100, 2400}, {600, 400}, {50, 50}};
  for (auto [width, height] : kSizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    log->clear();
    sheet(width, height);
    MemoryMatch round(level("Image = slips\n"));
    EXPECT_TRUE(log->contains("too small"));
    EXPECT_TRUE(round.GetCards().empty());
    // Nothing to play: the round does not hold the level up.
    step(round, 0.01f);
    EXPECT_TRUE(round.IsFinished());
  }
  log->clear();
  sheet(600, 600);
  MemoryMatch wide(level("Image = slips\n"));
  EXPECT_FALSE(log->contains("too small"));
  EXPECT_EQ(wide.GetCards().size(), 24u);
}

TEST_F(Memory, PickedCardsWearTheOverlayAndMatchedCardsShrinkAway) {
  auto round = make();
  auto [a, b] = pair(*round, 5);
  const int ax = static_cast<int>(a->x), ay = static_cast<int>(a->y);
  const int face = a->sourceY / 100 * 5 + a->sourceX / 100;

  auto idle = drawn(*round);
  EXPECT_EQ(at(idle, ax + 2, ay + 2), faceColour(face));
  clickCard(*round, a);
  auto picked = drawn(*round);
  EXPECT_EQ(at(picked, ax + 2, ay + 2), kOverlay);
  EXPECT_EQ(at(picked, ax + 50, ay + 50), faceColour(face));

  clickCard(*round, b);
  judge(*round);
  step(*round, 0.5f - names::kMemoryCompareDelay / 10.0f);
  auto shrinking = drawn(*round);
  EXPECT_NE(at(shrinking, ax + 2, ay + 2), faceColour(face));
  EXPECT_EQ(at(shrinking, ax + 50, ay + 50), faceColour(face));
  step(*round, 1.0f);
  auto gone = drawn(*round);
  EXPECT_NE(at(gone, ax + 50, ay + 50), faceColour(face));
}

}  // namespace
