// Letters, the pool and lines of the credits screen with a seeded generator, without drawing.
#include "game/screens/credits_line.h"
#include "game/screens/letter_pool.h"

#include "game/core/names.h"
#include "platform/crt.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<float, float>;

Point where(const CreditsLetter& letter) {
  Point p;
  letter.GetPosition(p.first, p.second);
  return p;
}

// A letter of that character at rest at the point.
CreditsLetter letterAt(wchar_t character, int x, int y) {
  CreditsLetter letter;
  letter.character = static_cast<uint16_t>(character);
  letter.PlaceAt(x, y, 0.0f);
  return letter;
}

class CreditsLines : public ::testing::Test {
 protected:
  void SetUp() override { crtSrand(11); }

  // Letters for the text, at rest in the pool.
  void stock(const std::wstring& text) {
    for (wchar_t c : text) {
      if (c != L' ') pool.Add(letterAt(c, 0, 0), false);
    }
  }
  // Updates until the line is finished (false when it does not finish within the steps).
  static bool runUntilFinished(CreditsLine& line, float dt, int steps = 1000) {
    for (int i = 0; i < steps; ++i) {
      if (line.Update(dt) == CreditsLine::kFinished) return true;
    }
    return false;
  }
  // A line revealed from the pool and finished: every slot visible and at rest.
  CreditsLine revealed(const std::wstring& text, int cx, int y) {
    stock(text);
    std::vector<CreditsLine> none;
    CreditsLine line;
    line.Build(pool, text, none, cx, y, false);
    line.Start(100000, 0.0f);
    EXPECT_TRUE(runUntilFinished(line, 0.1f));
    return line;
  }

  qp2dtest::LogCapture log;
  LetterPool pool{LetterPool::Area{100, 300, 400, 200}};
};

TEST_F(CreditsLines, PoolLettersLieInsideTheEllipseTiltedWithinTheRange) {
  for (const LetterPool::Area& area : {LetterPool::Area{100, 300, 400, 200}, LetterPool::Area{-20, 10, 60, 300},
                                       LetterPool::Area{0, 0, 120, 120}}) {
    LetterPool scatter(area);
    for (int i = 0; i < 400; ++i) scatter.Add(letterAt(L'A', 5, 5), i % 2 == 0);
    const float cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    const float rx = area.width / 2.0f, ry = area.height / 2.0f;
    float widest = 0.0f, tallest = 0.0f;
    for (const CreditsLetter& letter : scatter.GetLetters()) {
      int32_t x = 0, y = 0;
      ASSERT_TRUE(letter.path.getPoint(1, x, y));
      const float ex = (x - cx) / rx, ey = (y - cy) / ry;
      EXPECT_LE(ex * ex + ey * ey, 1.05f) << x << "," << y;
      widest = std::max(widest, std::fabs(x - cx));
      tallest = std::max(tallest, std::fabs(y - cy));
      EXPECT_GE(letter.targetTilt, names::kCreditsTiltMin);
      EXPECT_LE(letter.targetTilt, names::kCreditsTiltMax);
    }
    // Stretched over the whole area, not a disc in the middle of a wide one.
    EXPECT_GT(widest, rx * 0.8f);
    EXPECT_GT(tallest, ry * 0.8f);
  }
}

TEST_F(CreditsLines, APoolNarrowerThanTwoPixelsPutsItsLettersAtItsCentre) {
  for (const LetterPool::Area& area : {LetterPool::Area{10, 20, 1, 300}, LetterPool::Area{10, 20, 0, 0}}) {
    LetterPool tiny(area);
    for (int i = 0; i < 20; ++i) tiny.Add(letterAt(L'A', 0, 0), false);
    for (const CreditsLetter& letter : tiny.GetLetters()) {
      EXPECT_EQ(where(letter), Point(10 + area.width / 2, 20 + area.height / 2));
    }
  }
}

TEST_F(CreditsLines, ALetterFliesWithItsOldTiltAndTakesTheNewOneOnLanding) {
  CreditsLetter letter = letterAt(L'A', 0, 0);
  letter.tilt = letter.targetTilt = 0.3f;
  letter.speed = 100;
  letter.FlyTo(100, 0, 0.0f);
  EXPECT_NEAR(letter.pathLength, 100.0, 1e-3);
  EXPECT_EQ(letter.Update(0.5f), CreditsLetter::kMoving);
  EXPECT_NEAR(where(letter).first, 50.0f, 0.01f);
  EXPECT_FLOAT_EQ(letter.tilt, 0.3f);
  // Sent on while under way: it starts again from where it was going.
  letter.FlyTo(100, 100, 0.1f);
  EXPECT_EQ(where(letter), Point(100.0f, 0.0f));
  EXPECT_EQ(letter.Update(0.5f), CreditsLetter::kMoving);
  EXPECT_FLOAT_EQ(letter.tilt, 0.3f);
  EXPECT_EQ(letter.Update(0.6f), CreditsLetter::kArrived);
  EXPECT_EQ(where(letter), Point(100.0f, 100.0f));
  EXPECT_FLOAT_EQ(letter.tilt, 0.1f);
  EXPECT_EQ(letter.Update(0.1f), CreditsLetter::kIdle);

  // Placed while under way, it stands where it was placed.
  letter.FlyTo(300, 100, 0.0f);
  letter.Update(0.1f);
  letter.PlaceAt(7, 8, 0.2f);
  EXPECT_EQ(letter.Update(0.1f), CreditsLetter::kIdle);
  EXPECT_EQ(where(letter), Point(7.0f, 8.0f));
  EXPECT_EQ(letter.pathLength, 0.0);
}

TEST_F(CreditsLines, ThePoolGivesOutTheLetterThatJoinedItLast) {
  pool.Add(letterAt(L'A', 0, 0), false);
  pool.Add(letterAt(L'B', 0, 0), false);
  pool.Add(letterAt(L'A', 0, 0), false);
  const Point secondA = where(pool.GetLetters()[2]);
  CreditsLetter out;
  ASSERT_TRUE(pool.Take(L'A', out));
  EXPECT_EQ(where(out), secondA);
  EXPECT_EQ(pool.GetLetters().size(), 2u);
  EXPECT_FALSE(pool.Take(L'C', out));

  // A letter that has just flown back is the first to leave again, and leaves from its pool place
  // even while it is still flying there.
  CreditsLetter back = letterAt(L'B', 700, 50);
  back.speed = 10;
  pool.Add(back, true);
  int32_t poolX = 0, poolY = 0;
  pool.GetLetters().back().path.getPoint(1, poolX, poolY);
  pool.Update(0.1f);
  EXPECT_FALSE(pool.AllAtRest());
  ASSERT_TRUE(pool.Take(L'B', out));
  EXPECT_TRUE(pool.AllAtRest());
  out.FlyTo(0, 0, 0.0f);
  EXPECT_EQ(where(out), Point(poolX, poolY));
  EXPECT_TRUE(LetterPool(LetterPool::Area{}).AllAtRest());
}

TEST_F(CreditsLines, LinesAreCentredOnTheGridAndBodyLinesJitterUpAndLeft) {
  std::vector<CreditsLine> none;
  CreditsLine heading;
  heading.Build(pool, L"AB C", none, 200, 100, false);
  // 3 tiles and a blank: 91 pixels wide, from 200 - 45.
  ASSERT_EQ(heading.GetSlots().size(), 3u);
  const int expected[] = {155, 181, 220};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(where(heading.GetSlots()[i]), Point(expected[i], 100)) << i;
  EXPECT_EQ(heading.GetSlots()[2].character, L'C');
  EXPECT_EQ(heading.GetState(), CreditsLine::kFinished);

  const std::wstring text(40, L'X');
  CreditsLine body;
  body.Build(pool, text, none, 400, 50, true);
  ASSERT_EQ(body.GetSlots().size(), 40u);
  int movedLeft = 0, movedUp = 0;
  for (size_t i = 0; i < 40; ++i) {
    const Point p = where(body.GetSlots()[i]);
    const float gridX = 400 - 520 + 26.0f * i;
    EXPECT_TRUE(p.first == gridX || p.first == gridX - 1) << i << ": " << p.first;
    EXPECT_TRUE(p.second == 50 || p.second == 49) << i << ": " << p.second;
    movedLeft += p.first < gridX;
    movedUp += p.second < 50;
  }
  EXPECT_GT(movedLeft, 5);
  EXPECT_LT(movedLeft, 35);
  EXPECT_GT(movedUp, 5);
  EXPECT_LT(movedUp, 35);

  // Only blanks, or nothing: no slots.
  for (const wchar_t* blankText : {L"", L"   "}) {
    CreditsLine empty;
    empty.Build(pool, blankText, none, 0, 0, false);
    EXPECT_TRUE(empty.GetSlots().empty());
  }
}

TEST_F(CreditsLines, NewSlotsTakeTheFirstMatchingOldLetterHeadingFirstLeftToRight) {
  std::vector<CreditsLine> old;
  old.push_back(revealed(L"AB", 100, 0));
  old.push_back(revealed(L"BAA", 100, 50));
  const Point headingA = where(old[0].GetSlots()[0]), headingB = where(old[0].GetSlots()[1]);
  const Point bodyB = where(old[1].GetSlots()[0]), bodyA1 = where(old[1].GetSlots()[1]);

  CreditsLine line;
  line.Build(pool, L"CABBA", old, 300, 200, false);
  const auto& slots = line.GetSlots();
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0].waiting, 0) << "no old C";
  ASSERT_EQ(line.GetPending().size(), 4u);
  const Point taken[] = {headingA, headingB, bodyB, bodyA1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(slots[i + 1].waiting, 1);
    EXPECT_EQ(where(line.GetPending()[i]), taken[i]) << i;
  }
  // What was taken left the old lines at once; the last A stays for the pool.
  EXPECT_TRUE(old[0].GetSlots().empty());
  ASSERT_EQ(old[1].GetSlots().size(), 1u);
  EXPECT_EQ(old[1].GetSlots()[0].character, L'A');

  // Settling sends each to its slot in half the morph time, upright.
  const Point slotB = where(slots[2]);
  ASSERT_TRUE(line.Settle(1.0f));
  EXPECT_EQ(line.GetState(), CreditsLine::kSettling);
  EXPECT_TRUE(line.GetPending().empty());
  EXPECT_EQ(slots[2].visible, 1);
  EXPECT_EQ(slots[2].waiting, 0);
  EXPECT_EQ(where(slots[2]), headingB);
  EXPECT_EQ(line.Update(0.25f), CreditsLine::kSettling);
  EXPECT_EQ(line.Update(0.26f), CreditsLine::kFinished);
  EXPECT_EQ(where(slots[2]), slotB);
  EXPECT_EQ(slots[2].tilt, 0.0f);
  EXPECT_FALSE(line.Settle(1.0f));
  EXPECT_EQ(line.GetState(), CreditsLine::kFinished);
}

TEST_F(CreditsLines, ARevealBringsOneLetterAnIntervalAndFinishesWhenAllHaveLanded) {
  stock(L"ABC");
  std::vector<CreditsLine> none;
  CreditsLine line;
  line.Build(pool, L"AB C", none, 300, 100, false);
  line.Start(1000, 0.5f);
  auto visible = [&line] {
    int count = 0;
    for (const CreditsLine::Slot& slot : line.GetSlots()) count += slot.visible;
    return count;
  };
  line.Update(0.01f);  // the first letter at once
  EXPECT_EQ(visible(), 1);
  EXPECT_EQ(pool.GetLetters().size(), 2u);
  EXPECT_EQ(line.GetSlots()[0].speed, 1000);
  line.Update(0.3f);
  EXPECT_EQ(visible(), 1);
  line.Update(0.3f);
  EXPECT_EQ(visible(), 2);
  line.Update(0.5f);
  EXPECT_EQ(visible(), 3);
  EXPECT_EQ(line.GetState(), CreditsLine::kRevealing);
  EXPECT_EQ(line.Update(0.5f), CreditsLine::kFinished);
  EXPECT_TRUE(pool.GetLetters().empty());
  EXPECT_FLOAT_EQ(line.GetTimer(), 0.5f);
}

TEST_F(CreditsLines, DepartureAllAtOnceOrOneLetterAnInterval) {
  // After a reveal without interval the timer stands at 0: everything leaves together.
  CreditsLine atOnce = revealed(L"ABC", 300, 100);
  ASSERT_TRUE(atOnce.Release(50, 0.2f));
  EXPECT_EQ(atOnce.GetState(), CreditsLine::kFinished);
  EXPECT_TRUE(atOnce.GetSlots().empty());
  ASSERT_EQ(pool.GetLetters().size(), 3u);
  EXPECT_EQ(pool.GetLetters()[0].speed, 50);
  EXPECT_FALSE(atOnce.Release(50, 0.2f));

  // After a reveal with an interval, the first leaves one reveal interval later, the others one
  // departure interval apart; the line is finished one interval after the last.
  pool.Clear();
  stock(L"AB");
  std::vector<CreditsLine> none;
  CreditsLine line;
  line.Build(pool, L"AB", none, 300, 100, false);
  line.Start(100000, 0.5f);
  ASSERT_TRUE(runUntilFinished(line, 0.125f));
  ASSERT_EQ(line.GetTimer(), 0.5f);
  ASSERT_TRUE(line.Release(50, 0.25f));
  EXPECT_EQ(line.GetState(), CreditsLine::kDeparting);
  line.Update(0.375f);
  EXPECT_EQ(line.GetSlots().size(), 2u);
  line.Update(0.125f);
  EXPECT_EQ(line.GetSlots().size(), 1u);
  line.Update(0.25f);
  EXPECT_TRUE(line.GetSlots().empty());
  EXPECT_EQ(line.GetState(), CreditsLine::kDeparting);
  EXPECT_EQ(line.Update(0.25f), CreditsLine::kFinished);
  EXPECT_EQ(pool.GetLetters().size(), 2u);
}

TEST_F(CreditsLines, ALineWithoutSlotsFinishesInItsFirstUpdateAndIsNotReleased) {
  std::vector<CreditsLine> none;
  CreditsLine line;
  line.Build(pool, L"  ", none, 0, 0, false);
  line.Start(100, 1.0f);
  EXPECT_EQ(line.GetState(), CreditsLine::kRevealing);
  EXPECT_EQ(line.Update(0.01f), CreditsLine::kFinished);
  EXPECT_FALSE(line.Release(100, 0.0f));
  EXPECT_EQ(line.GetState(), CreditsLine::kFinished);
}

TEST_F(CreditsLines, ASlotThePoolCannotServeStaysEmptyAndTheLineStillFinishes) {
  stock(L"B");
  std::vector<CreditsLine> none;
  CreditsLine line;
  line.Build(pool, L"AB", none, 0, 0, false);
  line.Start(100000, 0.0f);
  ASSERT_TRUE(runUntilFinished(line, 0.1f, 10));
  EXPECT_TRUE(log.contains("CreditsLine::Update: assertion failed"));
  EXPECT_EQ(line.GetSlots()[0].visible, 0);
  EXPECT_EQ(line.GetSlots()[1].visible, 1);
  // The empty slot gives nothing to a new line nor to the pool.
  std::vector<CreditsLine> old{line};
  CreditsLine next;
  next.Build(pool, L"A", old, 0, 0, false);
  EXPECT_TRUE(next.GetPending().empty());
  old[0].Release(100, 0.0f);
  EXPECT_EQ(pool.GetLetters().size(), 1u);
  EXPECT_EQ(pool.GetLetters()[0].character, L'B');
}

TEST_F(CreditsLines, SettlingNeverDividesByZeroNorLeavesAShortPathStalled) {
  std::vector<CreditsLine> old;
  old.push_back(revealed(L"AB", 100, 0));
  CreditsLine line;
  // One pixel to the right of the old A (at 74).
  line.Build(pool, L"A", old, 88, 0, false);
  ASSERT_TRUE(line.Settle(0.0f));
  EXPECT_EQ(line.GetSlots()[0].speed, INT32_MAX);
  EXPECT_EQ(line.Update(0.001f), CreditsLine::kFinished);

  CreditsLine slow;
  slow.Build(pool, L"B", old, 114, 0, false);
  ASSERT_EQ(slow.GetPending().size(), 1u);
  EXPECT_EQ(where(slow.GetPending()[0]), Point(100, 0));
  ASSERT_TRUE(slow.Settle(10.0f));
  EXPECT_EQ(slow.GetSlots()[0].speed, 1);
  EXPECT_TRUE(runUntilFinished(slow, 0.5f, 10));
}

}  // namespace
