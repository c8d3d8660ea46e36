// The jigsaw round: the scramble, selecting and swapping pieces, locking, winning, bad data, and
// what it draws.
#include "game/bonus/jigsaw_puzzle.h"
#include "gui/a_guistaticimage.h"
#include "platform/crt.h"
#include "tests/game/bonus/bonus_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class Jigsaw : public gametest::BonusRoundTest {
 protected:
  void SetUp() override {
    BonusRoundTest::SetUp();
    bonusList(names::kJigsawName, {names::kJigsawEdgeImage});
  }
  // A puzzle of the picture's size and the grid; the picture is centred on (470, 300).
  std::unique_ptr<JigsawPuzzle> make(uint32_t width, uint32_t height, const std::string& grid) {
    bonusPicture(names::kJigsawName, "photo.jpg", width, height, pixels.empty() ? std::vector<uint32_t>(width * height, 0xFF808080u) : pixels);
    return std::make_unique<JigsawPuzzle>(level("Image = photo\nPuzzleDim = " + grid + "\n"));
  }
  // The piece a cell shows, numbered row by row as its home cells are.
  static uint32_t pieceOf(const JigsawPuzzle& puzzle, uint32_t column, uint32_t row) {
    const JigsawPuzzle::Cell& cell = puzzle.GetCell(column, row);
    return (cell.sourceY / puzzle.GetCellHeight()) * puzzle.GetColumns() + cell.sourceX / puzzle.GetCellWidth();
  }
  // The screen centre of a cell.
  static std::pair<int, int> centre(const JigsawPuzzle& puzzle, uint32_t column, uint32_t row) {
    const JigsawPuzzle::Cell& cell = puzzle.GetCell(column, row);
    return {static_cast<int>(cell.x) + static_cast<int>(puzzle.GetCellWidth()) / 2,
            static_cast<int>(cell.y) + static_cast<int>(puzzle.GetCellHeight()) / 2};
  }
  void clickCell(JigsawPuzzle& puzzle, uint32_t column, uint32_t row) {
    auto [x, y] = centre(puzzle, column, row);
    clickAt(puzzle, x, y);
  }
  // Lets a running swap finish.
  void settle(JigsawPuzzle& puzzle) { step(puzzle, names::kJigsawSwapTime); }

  std::vector<uint32_t> pixels;
};

TEST_F(Jigsaw, TheScrambleIsOneCycleThroughEveryPieceSoNoPieceStartsAtHome) {
  const struct {
    uint32_t width, height;
    const char* grid;
  } kGrids[] = {{40, 30, "2 1"}, {40, 30, "1 2"}, {40, 30, "2 2"}, {90, 90, "3 3"}, {480, 360, "4 3"}, {100, 80, "5 4"}};
  for (const auto& grid : kGrids) {
    for (unsigned seed : {1u, 7u, 1234u}) {
      SCOPED_TRACE(std::string(grid.grid) + " seed " + std::to_string(seed));
      crtSrand(seed);
      auto puzzle = make(grid.width, grid.height, grid.grid);
      const uint32_t columns = puzzle->GetColumns(), count = columns * puzzle->GetRows();
      std::vector<uint32_t> shows(count);
      for (uint32_t k = 0; k < count; ++k) {
        shows[k] = pieceOf(*puzzle, k % columns, k / columns);
        EXPECT_NE(shows[k], k);
        EXPECT_FALSE(puzzle->GetCell(k % columns, k / columns).locked);
      }
      uint32_t length = 0, k = 0;
      do {
        k = shows[k];
        ++length;
      } while (k != 0 && length <= count);
      EXPECT_EQ(length, count);
    }
  }
}

TEST_F(Jigsaw, ThePictureIsCentredAndCutIntoEqualCells) {
  auto puzzle = make(481, 361, "4 3");
  EXPECT_EQ(puzzle->GetOriginX(), 470 - 240);
  EXPECT_EQ(puzzle->GetOriginY(), 300 - 180);
  EXPECT_EQ(puzzle->GetCellWidth(), 120u);
  EXPECT_EQ(puzzle->GetCellHeight(), 120u);
  EXPECT_EQ(puzzle->GetCell(3, 2).x, 230 + 3 * 120);
  EXPECT_EQ(puzzle->GetCell(3, 2).y, 120 + 2 * 120);
}

TEST_F(Jigsaw, WithTwoPiecesOneSwapSolvesThePuzzleWhichEndsOnceItsFlashHasFaded) {
  auto puzzle = make(40, 30, "2 1");
  clickCell(*puzzle, 0, 0);
  EXPECT_EQ(puzzle->GetSelected(), &puzzle->GetCell(0, 0));
  clickCell(*puzzle, 1, 0);
  EXPECT_TRUE(puzzle->IsSwapping());
  // The pieces change places only when the swap has run its time.
  EXPECT_EQ(pieceOf(*puzzle, 0, 0), 1u);
  settle(*puzzle);
  EXPECT_FALSE(puzzle->IsSwapping());
  EXPECT_EQ(puzzle->GetSelected(), nullptr);
  EXPECT_EQ(pieceOf(*puzzle, 0, 0), 0u);
  EXPECT_TRUE(puzzle->GetCell(0, 0).locked);
  EXPECT_TRUE(puzzle->GetCell(1, 0).locked);
  // The photograph is seen whole, its last pieces' flash fading, before the round ends.
  step(*puzzle, names::kJigsawGlowTime - 0.1f);
  EXPECT_FALSE(puzzle->IsFinished());
  step(*puzzle, 0.2f);
  EXPECT_TRUE(puzzle->IsFinished());
}

TEST_F(Jigsaw, ClickingTheSelectedPieceAgainLetsItGo) {
  auto puzzle = make(90, 90, "3 3");
  clickCell(*puzzle, 1, 1);
  clickCell(*puzzle, 1, 1);
  EXPECT_EQ(puzzle->GetSelected(), nullptr);
  EXPECT_FALSE(puzzle->IsSwapping());
}

TEST_F(Jigsaw, ALockedPieceAndClicksDuringASwapAreIgnored) {
  crtSrand(3);
  auto puzzle = make(90, 90, "3 3");
  // Bring piece 0 home: swap the top-left cell with the cell that holds piece 0.
  uint32_t holder = 1;
  while (pieceOf(*puzzle, holder % 3, holder / 3) != 0) ++holder;
  clickCell(*puzzle, 0, 0);
  clickCell(*puzzle, holder % 3, holder / 3);
  settle(*puzzle);
  ASSERT_TRUE(puzzle->GetCell(0, 0).locked);

  clickCell(*puzzle, 0, 0);
  EXPECT_EQ(puzzle->GetSelected(), nullptr);

  // A swap runs: a third click neither selects nor swaps.
  std::vector<uint32_t> loose;
  for (uint32_t k = 0; k < 9; ++k) {
    if (!puzzle->GetCell(k % 3, k / 3).locked) loose.push_back(k);
  }
  ASSERT_GE(loose.size(), 3u);
  clickCell(*puzzle, loose[0] % 3, loose[0] / 3);
  clickCell(*puzzle, loose[1] % 3, loose[1] / 3);
  ASSERT_TRUE(puzzle->IsSwapping());
  const uint32_t before = pieceOf(*puzzle, loose[2] % 3, loose[2] / 3);
  clickCell(*puzzle, loose[2] % 3, loose[2] / 3);
  settle(*puzzle);
  EXPECT_EQ(puzzle->GetSelected(), nullptr);
  EXPECT_EQ(pieceOf(*puzzle, loose[2] % 3, loose[2] / 3), before);
}

TEST_F(Jigsaw, ClicksOutsideThePictureDoNothing) {
  auto puzzle = make(40, 30, "2 1");
  clickAt(*puzzle, 449, 300);
  clickAt(*puzzle, 470, 315);
  clickAt(*puzzle, 490, 300);
  EXPECT_EQ(puzzle->GetSelected(), nullptr);
}

TEST_F(Jigsaw, SolvedByHandItFinishesWithEveryPieceLocked) {
  crtSrand(11);
  auto puzzle = make(100, 80, "5 4");
  const uint32_t count = 20;
  for (uint32_t home = 0; home < count; ++home) {
    if (pieceOf(*puzzle, home % 5, home / 5) == home) continue;
    uint32_t holder = 0;
    while (pieceOf(*puzzle, holder % 5, holder / 5) != home) ++holder;
    clickCell(*puzzle, home % 5, home / 5);
    clickCell(*puzzle, holder % 5, holder / 5);
    settle(*puzzle);
    EXPECT_FALSE(puzzle->IsFinished());
  }
  step(*puzzle, names::kJigsawGlowTime);
  EXPECT_TRUE(puzzle->IsFinished());
}

TEST_F(Jigsaw, OnePieceFinishesOnItsFirstUpdate) {
  auto puzzle = make(40, 30, "1 1");
  EXPECT_TRUE(puzzle->GetCell(0, 0).locked);
  EXPECT_FALSE(puzzle->IsFinished());
  step(*puzzle, 0.01f);
  EXPECT_TRUE(puzzle->IsFinished());
}

TEST_F(Jigsaw, ABadGridOrAMissingPictureGivesOnePieceThatIsSolvedAtOnce) {
  for (const char* grid : {"0 3", "3", "-2 2", "x y"}) {
    SCOPED_TRACE(grid);
    log->clear();
    auto puzzle = make(40, 30, grid);
    EXPECT_TRUE(log->contains("bad grid"));
    EXPECT_EQ(puzzle->GetColumns() * puzzle->GetRows(), 1u);
    step(*puzzle, 0.01f);
    EXPECT_TRUE(puzzle->IsFinished());
  }
  // More pieces than pixels: each piece keeps at least a pixel.
  auto narrow = make(3, 2, "8 8");
  EXPECT_EQ(narrow->GetColumns(), 3u);
  EXPECT_EQ(narrow->GetRows(), 2u);

  log->clear();
  JigsawPuzzle lost(level("Image = no_such_photo\nPuzzleDim = 4 3\n"));
  EXPECT_TRUE(log->contains("no picture"));
  step(lost, 0.01f);
  EXPECT_TRUE(lost.IsFinished());
}

TEST_F(Jigsaw, TheGuideShowsTheWholePictureWhileThePuzzleLives) {
  auto* guide = dynamic_cast<GUI::StaticImage*>(widget(names::kJigsawWidget));
  ASSERT_NE(guide, nullptr);
  {
    auto puzzle = make(40, 30, "2 1");
    EXPECT_TRUE(guide->IsVisible(true));
  }
  EXPECT_FALSE(guide->IsVisible(true));
}

TEST_F(Jigsaw, EachCellDrawsThePieceItShows) {
  // Left half red, right half blue.
  for (uint32_t y = 0; y < 30; ++y) {
    for (uint32_t x = 0; x < 40; ++x) pixels.push_back(x < 20 ? 0xFFFF0000u : 0xFF0000FFu);
  }
  auto puzzle = make(40, 30, "2 1");
  // The picture spans 450..489 x 285..314; after the scramble the halves have changed sides.
  auto before = drawn(*puzzle);
  EXPECT_EQ(at(before, 460, 300), 0xFF0000FFu);
  EXPECT_EQ(at(before, 480, 300), 0xFFFF0000u);
  EXPECT_EQ(at(before, 440, 300), 0xFF000000u);
  // Loose pieces have a light top edge and a dark bottom edge.
  EXPECT_NE(at(before, 460, 285), 0xFF0000FFu);
  EXPECT_NE(at(before, 460, 314), 0xFF0000FFu);
  // The selected piece is framed.
  clickCell(*puzzle, 0, 0);
  auto selected = drawn(*puzzle);
  EXPECT_EQ(at(selected, 460, 286), 0xFFE8CF8Au);
  EXPECT_NE(at(selected, 480, 286), 0xFFE8CF8Au);

  clickCell(*puzzle, 1, 0);
  settle(*puzzle);
  step(*puzzle, names::kJigsawGlowTime);
  auto after = drawn(*puzzle);
  EXPECT_EQ(at(after, 460, 300), 0xFFFF0000u);
  EXPECT_EQ(at(after, 480, 300), 0xFF0000FFu);
  // Locked pieces lose their edges.
  EXPECT_EQ(at(after, 460, 285), 0xFFFF0000u);
}

}  // namespace
