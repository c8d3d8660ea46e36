// The rosary round: the beads laid along the string, the sides they start on, turning, the win with
// its fall along the string, the end of the round, and what it draws.
#include "game/bonus/open_rosary.h"

#include "engine/gfx/a_trajectory.h"
#include "platform/crt.h"
#include "tests/game/bonus/bonus_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

using Bead = OpenRosary::Bead;

// Pixels of the numbers sheet: the number (1..26) in red, the frame in green.
uint32_t numberPixel(int number, int frame) {
  return 0xFF000000u | static_cast<uint32_t>(number) << 16 | static_cast<uint32_t>(frame) << 8 | 0x40u;
}
const uint32_t kFallColour = 0xFF20E020u;
const uint32_t kFlashColour = 0xFFE02020u;

class Rosary : public gametest::BonusRoundTest {
 protected:
  void SetUp() override {
    BonusRoundTest::SetUp();
    bonusList(names::kRosaryName, {names::kRosaryBoardImage, names::kRosaryBeadImage, names::kRosaryNumbersImage,
                                   names::kRosaryFallImage, names::kRosaryFlashImage, names::kRosaryGlowImage,
                                   names::kRosaryHoverImage});
  }
  // The string's file: the points of a path of the type.
  void string(const std::vector<std::pair<int, int>>& points, int32_t type = aTrajectory::kTypeCurve) {
    aTrajectory path;
    path.setType(type);
    for (auto [x, y] : points) path.addPoint(x, y);
    ASSERT_TRUE(path.save(folder + "bonus/rosary/string.trj"));
  }
  // Whole strips: the numbers sheet (row k number k + 1, 30 frames a row) and the two fall strips.
  void strips() {
    // The sheet is large: made once for the whole program.
    static const std::vector<uint8_t> sheet = [] {
      qp2dtest::Picture numbers;
      numbers.width = 3000;
      numbers.height = 2600;
      numbers.channels = 4;
      numbers.samples.resize(3000 * 2600 * 4);
      for (uint32_t band = 0; band < 26; ++band) {
        std::vector<uint8_t> row(3000 * 4);
        for (uint32_t x = 0; x < 3000; ++x) {
          const uint32_t argb = numberPixel(static_cast<int>(band) + 1, static_cast<int>(x / 100));
          for (int c = 0; c < 4; ++c) row[x * 4 + c] = static_cast<uint8_t>(argb >> (c < 3 ? 16 - 8 * c : 24));
        }
        for (uint32_t y = band * 100; y < band * 100 + 100; ++y) std::copy(row.begin(), row.end(), numbers.samples.begin() + y * 3000 * 4);
      }
      return qp2dtest::encodePng(numbers);
    }();
    qp2dtest::writeFile(folder + "bonus/rosary/" + names::kRosaryNumbersImage + ".png", sheet);
    bonusPicture(names::kRosaryName, std::string(names::kRosaryFallImage) + ".png", 1000, 300,
                 std::vector<uint32_t>(1000 * 300, kFallColour));
    bonusPicture(names::kRosaryName, std::string(names::kRosaryFlashImage) + ".png", 906, 500,
                 std::vector<uint32_t>(906 * 500, kFlashColour));
  }
  // A round on a straight string long enough for every bead.
  std::unique_ptr<OpenRosary> make() {
    string({{150, 20}, {150 + 27 * 90, 20}});
    return std::make_unique<OpenRosary>(level(""));
  }
  static std::pair<int, int> centre(const Bead& bead) {
    return {static_cast<int>(bead.x + names::kRosaryBeadOffset), static_cast<int>(bead.y + names::kRosaryBeadOffset)};
  }
  void clickBead(OpenRosary& round, const Bead& bead) {
    auto [x, y] = centre(bead);
    clickAt(round, x, y);
  }
  // Long enough for any turn to end.
  void settle(OpenRosary& round) {
    for (int i = 0; i < 40; ++i) step(round, names::kRosaryTurnFrameTime);
  }
};

TEST_F(Rosary, BeadsLieOneStepApartAlongTheString) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> points;
    int32_t type;
    bool fits;
  } kStrings[] = {
      {"straight", {{100, 300}, {2800, 300}}, aTrajectory::kTypeCurve, true},
      {"winding", {{150, 60}, {700, 120}, {200, 250}, {720, 380}, {180, 520}, {760, 560}}, aTrajectory::kTypeCurve, true},
      {"short bends", {{150, 100}, {600, 500}, {200, 300}}, aTrajectory::kTypeBezier, false},
  };
  for (const auto& shape : kStrings) {
    SCOPED_TRACE(shape.what);
    string(shape.points, shape.type);
    OpenRosary round(level(""));
    if (shape.fits) {
      EXPECT_EQ(round.GetMissingBeads(), 0);
    } else {
      EXPECT_GT(round.GetMissingBeads(), 0);
      EXPECT_LT(round.GetMissingBeads(), OpenRosary::kBeadCount);
    }
    const int32_t placed = OpenRosary::kBeadCount - round.GetMissingBeads();
    float fromX = static_cast<float>(shape.points.front().first), fromY = static_cast<float>(shape.points.front().second);
    for (int32_t i = 0; i < placed; ++i) {
      const Bead& bead = round.GetBead(i);
      const float x = bead.x + names::kRosaryBeadOffset, y = bead.y + names::kRosaryBeadOffset;
      // Each bead a straight step from the one before (the first from the string's start).
      EXPECT_NEAR(std::hypot(x - fromX, y - fromY), 90.0f, 0.5f) << "bead " << i;
      EXPECT_EQ(bead.angle, 0.0f);
      fromX = x;
      fromY = y;
    }
    for (int32_t i = placed; i < OpenRosary::kBeadCount; ++i) {
      EXPECT_EQ(round.GetBead(i).x, 0.0f);
      EXPECT_EQ(round.GetBead(i).y, 0.0f);
    }
  }
  // The straight string: bead i 90 (i + 1) along it, each step to half a unit.
  string({{100, 300}, {2800, 300}});
  OpenRosary straight(level(""));
  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) {
    EXPECT_NEAR(straight.GetBead(i).x, 100.0f + 90.0f * static_cast<float>(i + 1) - 50.0f, 0.5f * static_cast<float>(i + 1));
    EXPECT_NEAR(straight.GetBead(i).y, 250.0f, 0.01f);
  }
}

TEST_F(Rosary, WithoutItsFileTheStringIsShortAndTheRestOfTheBeadsLieAtTheOrigin) {
  for (bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "broken file" : "no file");
    if (broken) qp2dtest::writeFile(folder + "bonus/rosary/string.trj", "not a path");
    log->clear();
    OpenRosary round(level(""));
    EXPECT_TRUE(log->contains(broken ? "cannot read" : "no path file"));
    // From (240, 100) to (700, 500): 609 long, room for six beads.
    EXPECT_EQ(round.GetMissingBeads(), 20);
    EXPECT_TRUE(log->contains("20 beads do not fit"));
    const float along[2] = {460.0f / std::hypot(460.0f, 400.0f), 400.0f / std::hypot(460.0f, 400.0f)};
    for (int32_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(round.GetBead(i).x, 240.0f + along[0] * 90.0f * static_cast<float>(i + 1) - 50.0f, 0.5f);
      EXPECT_NEAR(round.GetBead(i).y, 100.0f + along[1] * 90.0f * static_cast<float>(i + 1) - 50.0f, 0.5f);
    }
    for (int32_t i = 6; i < OpenRosary::kBeadCount; ++i) {
      EXPECT_EQ(round.GetBead(i).x, 0.0f);
      EXPECT_EQ(round.GetBead(i).y, 0.0f);
    }
  }
}

TEST_F(Rosary, SomeBeadsStartTurnedAndEveryOtherSideShowsAnotherNumber) {
  for (unsigned seed : {1u, 2u, 99u}) {
    SCOPED_TRACE(seed);
    crtSrand(seed);
    auto round = make();
    int turned = 0;
    std::set<int32_t> others;
    for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) {
      const Bead& bead = round->GetBead(i);
      EXPECT_EQ(bead.numbers[0], i);
      EXPECT_NE(bead.numbers[1], i);
      EXPECT_GE(bead.numbers[1], 0);
      EXPECT_LT(bead.numbers[1], OpenRosary::kBeadCount);
      others.insert(bead.numbers[1]);
      turned += bead.side;
      EXPECT_TRUE(bead.arrived[bead.side]);
      EXPECT_FALSE(bead.arrived[bead.side ^ 1]);
      EXPECT_EQ(bead.turning, 0);
    }
    EXPECT_EQ(turned, names::kRosaryTurnedBeads);
    EXPECT_GT(others.size(), 1u);
  }
}

TEST_F(Rosary, AClickTurnsTheBeadOnceAndASecondClickDuringTheTurnIsIgnored) {
  strips();
  auto round = make();
  Bead& bead = round->GetBead(3);
  const int32_t before = bead.side;

  clickBead(*round, bead);
  EXPECT_EQ(bead.turning, 1);
  EXPECT_FALSE(bead.arrived[before]);
  EXPECT_EQ(bead.side, before);
  // The other side's number turns in from the strip's start while the shown one turns away.
  EXPECT_LT(bead.sides[before ^ 1].getFrame(), OpenRosary::kFacingFrame);
  EXPECT_GT(bead.sides[before].getFrame(), OpenRosary::kFacingFrame - 1);

  clickBead(*round, bead);
  EXPECT_EQ(bead.turning, 1);
  settle(*round);
  EXPECT_EQ(bead.turning, 0);
  EXPECT_EQ(bead.side, before ^ 1);
  EXPECT_TRUE(bead.arrived[before ^ 1]);
  EXPECT_EQ(bead.sides[bead.side].getFrame(), OpenRosary::kFacingFrame);

  // After the turn a click turns it back.
  clickBead(*round, bead);
  settle(*round);
  EXPECT_EQ(bead.side, before);

  // Backwards the other side comes in from the strip's end and stops facing as well.
  ASSERT_TRUE(round->Turn(bead, -1));
  EXPECT_FALSE(round->Turn(bead, -1));
  EXPECT_GT(bead.sides[before ^ 1].getFrame(), OpenRosary::kFacingFrame);
  settle(*round);
  EXPECT_EQ(bead.side, before ^ 1);
  EXPECT_EQ(bead.sides[bead.side].getFrame(), OpenRosary::kFacingFrame);
}

TEST_F(Rosary, OnlyTheFirstBeadUnderThePointerIsHoveredAndClicked) {
  // A string with room for six beads: the other twenty lie on each other at the origin.
  auto round = std::make_unique<OpenRosary>(level(""));
  ASSERT_EQ(round->GetMissingBeads(), 20);
  std::vector<int32_t> sides;
  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) sides.push_back(round->GetBead(i).side);

  clickAt(*round, 50, 50);
  settle(*round);
  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) {
    EXPECT_EQ(round->GetBead(i).side, i == 6 ? sides[i] ^ 1 : sides[i]) << i;
    EXPECT_EQ(round->GetBead(i).hover, i == 6) << i;
  }
  // Off every bead nothing is hovered.
  moveTo(5, 590);
  step(*round, 0.01f);
  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) EXPECT_FALSE(round->GetBead(i).hover);
}

TEST_F(Rosary, WhenEveryBeadShowsItsOwnNumberTheyFallInTurnAndTheRoundEndsAfterTheLastFall) {
  strips();
  auto round = make();
  // Every turned bead but one put right by hand; the last one by a click.
  Bead* last = nullptr;
  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) {
    Bead& bead = round->GetBead(i);
    if (bead.side == 0) continue;
    if (!last) {
      last = &bead;
      continue;
    }
    ASSERT_TRUE(round->Turn(bead, 1));
  }
  ASSERT_NE(last, nullptr);
  settle(*round);
  EXPECT_EQ(round->GetPhase(), OpenRosary::kPlaying);
  EXPECT_FLOAT_EQ(context.musicVolume, 1.0f);

  clickBead(*round, *last);
  while (last->turning != 0) step(*round, names::kRosaryTurnFrameTime);
  // The win is seen in the update in which the last bead comes round.
  EXPECT_EQ(round->GetPhase(), OpenRosary::kWon);
  EXPECT_FLOAT_EQ(context.musicVolume, names::kRosaryWinMusicVolume);
  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) {
    const Bead& bead = round->GetBead(i);
    EXPECT_TRUE(bead.falling);
    EXPECT_NEAR(bead.timer, -names::kRosaryFallDelay * static_cast<float>(i), 1e-4f);
    EXPECT_EQ(bead.fade, 1.0f);
  }
  // Clicks no longer turn beads.
  const Bead& first = round->GetBead(0);
  clickBead(*round, first);
  EXPECT_EQ(first.turning, 0);

  // The last bead starts falling 25 steps after the first; its fall strip takes 30 frames.
  const float fall = 30.0f * names::kRosaryFallFrameTime;
  const float lastStart = 25.0f * names::kRosaryFallDelay;
  float elapsed = 0.02f;
  const float tick = 0.01f;
  while (elapsed + tick < lastStart + fall - 0.02f) {
    step(*round, tick);
    elapsed += tick;
    ASSERT_FALSE(round->IsFinished()) << "after " << elapsed;
  }
  EXPECT_EQ(round->GetPhase(), OpenRosary::kWon);
  // The first bead is fading while the last still falls.
  EXPECT_LT(round->GetBead(0).fade, 1.0f);
  EXPECT_EQ(round->GetBead(25).fade, 1.0f);
  // The round ends in the update in which the last fall strip stops.
  int updates = 0;
  while (!round->IsFinished() && updates < 40) {
    EXPECT_FALSE(round->GetBead(25).falls[0].m_stopped);
    step(*round, tick);
    ++updates;
  }
  EXPECT_TRUE(round->IsFinished());
  EXPECT_TRUE(round->GetBead(25).falls[0].m_stopped);
  EXPECT_EQ(round->GetPhase(), OpenRosary::kDone);
}

TEST_F(Rosary, StripsMissingFromThePicturesDoNotHoldTheRoundUp) {
  // Four-pixel pictures: no numbers to turn and no fall to wait for.
  auto round = make();
  EXPECT_TRUE(log->contains("cannot hold 780 frames"));
  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) {
    Bead& bead = round->GetBead(i);
    if (bead.side == 1) clickBead(*round, bead);
  }
  EXPECT_EQ(round->GetPhase(), OpenRosary::kWon);
  EXPECT_FALSE(round->IsFinished());
  step(*round, 0.01f);
  EXPECT_TRUE(round->IsFinished());
}

TEST_F(Rosary, ABeadShowsItsSideFacingAndAFallingBeadItsFlashUnderTheFadingFallThenItsNumberAgain) {
  strips();
  // The flash ends clear, as the drawn one does: its last frame (the sixth of the fifth row).
  std::vector<uint32_t> flash(906 * 500, kFlashColour);
  for (int y = 400; y < 500; ++y) std::fill_n(flash.begin() + y * 906 + 5 * names::kRosaryFlashWidth, names::kRosaryFlashWidth, 0u);
  bonusPicture(names::kRosaryName, std::string(names::kRosaryFlashImage) + ".png", 906, 500, flash);
  // Straight down the screen, so that nothing of the neighbours lies beside a bead.
  string({{400, 0}, {400, 2600}});
  auto round = std::make_unique<OpenRosary>(level(""));
  const Bead& bead = round->GetBead(2);
  auto [x, y] = centre(bead);
  auto idle = drawn(*round);
  EXPECT_EQ(at(idle, x, y), numberPixel(bead.numbers[bead.side] + 1, OpenRosary::kFacingFrame));

  for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) round->GetBead(i).side = 0;
  step(*round, 0.01f);
  ASSERT_EQ(round->GetPhase(), OpenRosary::kWon);
  // The third bead waits two steps; then its fall strips show.
  auto waiting = drawn(*round);
  EXPECT_EQ(at(waiting, x, y), numberPixel(3, OpenRosary::kFacingFrame));
  step(*round, 2.0f * names::kRosaryFallDelay + 0.01f);
  auto falling = drawn(*round);
  EXPECT_EQ(at(falling, x, y), kFallColour);
  // The flash is wider than the bead and centred on it.
  EXPECT_EQ(at(falling, static_cast<int>(bead.x) - 20, y), kFlashColour);
  // The light gone, the string stays counted: the bead shows its own number.
  for (int i = 0; i < 40; ++i) step(*round, 0.1f);
  ASSERT_TRUE(round->IsFinished());
  auto counted = drawn(*round);
  EXPECT_EQ(at(counted, x, y), numberPixel(3, OpenRosary::kFacingFrame));
}

}  // namespace
