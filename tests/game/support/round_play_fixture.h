// The bonus rounds of the shipped chapters played to their win as a player plays them: every move,
// press and release goes through the input server's seam, at a point of the screen worked out from
// what the round shows there (its cells, cards, beads, plaques and widgets) and from its pictures.
// What the round holds is only read, to choose the next move.
#pragma once

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "game/bonus/dish.h"
#include "game/bonus/examine_nail_polish.h"
#include "game/bonus/find_booze_and_gun.h"
#include "game/bonus/jigsaw_puzzle.h"
#include "game/bonus/memory_match.h"
#include "game/bonus/open_puzzle_box.h"
#include "game/bonus/open_rosary.h"
#include "game/bonus/reagent.h"
#include "game/rooms/dolbrec_room.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace gametest {

class RoundPlayTest : public RealGameTest {
 protected:
  // The rounds' boards lie right of the panel, over the room's picture.
  static constexpr int kBoardLeft = static_cast<int>(names::kRoomPictureLeft);
  struct Point {
    int x;
    int y;
  };

  // Called once the player's last move has solved the round, before the round's own ending plays.
  virtual void onSolved() {}
  // Called at a moment of the play worth a frame for a reviewer, with its name.
  virtual void onMoment(const std::string& /*what*/) {}

  // The chapter started by the private message with its rooms counted as searched: its end met in
  // its first search room and the colonel's box closed into the detective's cabin, where the
  // chapter's round waits.
  void toChapterRound(int level, DolbrecRoom** cabin) {
    post(GameApp::kStartLevelMessage, static_cast<WPARAM>(level));
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(g_player.level, level);
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    app->roomsSearched = true;
    const std::vector<std::string> rooms = searchRooms();
    ASSERT_FALSE(rooms.empty());
    ASSERT_NO_FATAL_FAILURE(enterFromMap(rooms.front()));
    EXPECT_TRUE(app->IsRegularEndReached());
    // The countdown's fade over the cabin, then the round.
    for (double waited = 0.0; waited < names::kRegularEndCountdown + 1.0 && app->GetRegularEndCountdown() != GameApp::kCountdownStopped;
         waited += frameMs / 1000.0) {
      frame();
    }
    ASSERT_EQ(app->GetRegularEndCountdown(), GameApp::kCountdownStopped);
    clearTheWay();
    ASSERT_TRUE(app->IsInDetectiveRoom());
    *cabin = static_cast<DolbrecRoom*>(app->GetCurrentRoom());
    ASSERT_TRUE((*cabin)->IsBonusMode());
    ASSERT_NE((*cabin)->GetBonusRound(), nullptr);
  }

  // The round played to its win by the moves its kind needs.
  void playToWin(const BonusRound& round) {
    const std::string& name = round.GetName();
    if (name == names::kJigsawName) {
      playJigsaw(static_cast<const JigsawPuzzle&>(round));
    } else if (name == names::kMemoryName) {
      playMemory(static_cast<const MemoryMatch&>(round));
    } else if (name == names::kDeskSearchName) {
      playDeskSearch(static_cast<const FindBoozeAndGun&>(round));
    } else if (name == names::kRosaryName) {
      playRosary(static_cast<const OpenRosary&>(round));
    } else if (name == names::kPolishName) {
      playNailPolish(static_cast<const ExamineNailPolish&>(round));
    } else if (name == names::kPuzzleBoxName) {
      playPuzzleBox(static_cast<const OpenPuzzleBox&>(round));
    } else {
      ADD_FAILURE() << "no way to play the round " << name;
    }
  }

  // Each place whose piece is wrong gets its own piece: the place clicked, then the place that holds
  // that piece; the swap puts it home.
  void playJigsaw(const JigsawPuzzle& round) {
    const int width = static_cast<int>(round.GetCellWidth()), height = static_cast<int>(round.GetCellHeight());
    auto middle = [&](const JigsawPuzzle::Cell& cell) {
      return Point{static_cast<int>(cell.x) + width / 2, static_cast<int>(cell.y) + height / 2};
    };
    std::vector<const JigsawPuzzle::Cell*> cells;
    for (uint32_t row = 0; row < round.GetRows(); ++row) {
      for (uint32_t column = 0; column < round.GetColumns(); ++column) cells.push_back(&round.GetCell(column, row));
    }
    bool solved = false;
    for (const JigsawPuzzle::Cell* place : cells) {
      if (place->locked) continue;
      const int homeX = static_cast<int>(place->x - round.GetOriginX()), homeY = static_cast<int>(place->y - round.GetOriginY());
      const JigsawPuzzle::Cell* holder = nullptr;
      for (const JigsawPuzzle::Cell* cell : cells) {
        if (!cell->locked && cell->sourceX == homeX && cell->sourceY == homeY) holder = cell;
      }
      ASSERT_NE(holder, nullptr) << "no piece belongs at " << homeX << ", " << homeY;
      click(middle(*place));
      click(middle(*holder));
      // Frame by frame until it locks: the last lock is the photograph whole, before the round ends.
      double waited = 0.0;
      for (; waited < names::kJigsawSwapTime + 0.2 && !place->locked; waited += frameMs / 1000.0) frame();
      ASSERT_TRUE(place->locked) << "the piece did not lock at " << homeX << ", " << homeY;
      if (!solved && std::all_of(cells.begin(), cells.end(), [](const JigsawPuzzle::Cell* cell) { return cell->locked; })) {
        solved = true;
        onSolved();
      }
      frames(names::kJigsawSwapTime + 0.2 - waited);
    }
    if (!solved) onSolved();
    untilFinished(round);
  }

  // Both cards of each pair turned up in turn.
  void playMemory(const MemoryMatch& round) {
    const std::vector<MemoryMatch::Card>& cards = round.GetCards();
    const int side = names::kMemoryCardSide;
    for (int32_t pair = 0; pair < MemoryMatch::kPairCount; ++pair) {
      for (const MemoryMatch::Card& card : cards) {
        if (card.pair == pair) click({static_cast<int>(card.x) + side / 2, static_cast<int>(card.y) + side / 2});
      }
      if (pair + 1 == MemoryMatch::kPairCount) onSolved();
      frames(names::kMemoryCompareDelay + 0.1);
    }
    untilFinished(round);
    for (const MemoryMatch::Card& card : cards) EXPECT_TRUE(card.matched);
  }

  // The keys taken and each locked thing opened with them, its box read; the eyeglass taken up
  // with the keys still in hand. Then the lens goes over the desk as a player who knows
  // only the screen moves it: stops a lens's radius apart, row by row; at each stop the player
  // watches the lens for a moment, and what moves in it while it stands still (a glint) is brought to
  // the lens's middle and rested on until a box says what was found. Six traces must be found this
  // way within five minutes of the game's time.
  void playDeskSearch(const FindBoozeAndGun& round) {
    GUI::Widget* board = round.GetBoard();
    ASSERT_NE(board, nullptr);
    const DWORD began = GetTickCount();
    auto on = [board](const char* name) { return board->FindChild(name, true); };
    for (const char* name : {names::kDeskSearchFirstTool, names::kDeskSearchSecondTool, names::kDeskSearchFirstObject,
                             names::kDeskSearchSecondObject}) {
      ASSERT_NE(on(name), nullptr) << name;
    }
    clickOn(on(names::kDeskSearchFirstTool));
    ASSERT_TRUE(round.GetProgress() & FindBoozeAndGun::kFirstToolHeld);
    for (const char* object : {names::kDeskSearchSecondObject, names::kDeskSearchFirstObject}) {
      clickOn(on(object));
      ASSERT_TRUE(waitForBox(4.0)) << object << " gave no box";
      ASSERT_NO_FATAL_FAILURE(closeBox());
      ASSERT_TRUE(round.GetProgress() & FindBoozeAndGun::kFirstToolHeld) << "the keys left the hand with the box";
    }
    // The eyeglass taken up with the keys still in hand: the keys go back to their place.
    clickOn(on(names::kDeskSearchSecondTool));
    ASSERT_TRUE(round.GetProgress() & FindBoozeAndGun::kSecondToolHeld);
    ASSERT_FALSE(round.GetProgress() & FindBoozeAndGun::kFirstToolHeld);
    ASSERT_TRUE(on(names::kDeskSearchFirstTool)->IsVisible(true)) << "the keys are not back on the desk";
    onMoment("keys_laid_down");

    int found = 0;
    // Two sweeps, the second half a step aside, should the first leave something.
    for (int sweep = 0; sweep < 2 && found < 6; ++sweep) {
      const int offset = kLensRadius / 2 + sweep * kLensRadius / 2;
      bool leftToRight = true;
      for (int y = offset; y < 600 && found < 6; y += kLensRadius) {
        std::vector<int> columns;
        for (int x = kBoardLeft + offset; x < 800; x += kLensRadius) columns.push_back(x);
        if (!leftToRight) std::reverse(columns.begin(), columns.end());
        leftToRight = !leftToRight;
        for (int x : columns) {
          if (found == 6) break;
          moveTo({x, y});
          ASSERT_NO_FATAL_FAILURE(found += restOnWhatGlints({x, y}));
        }
      }
    }
    const double minutes = (GetTickCount() - began) / 60000.0;
    EXPECT_EQ(found, 6) << "traces found by looking";
    EXPECT_LE(minutes, 5.0) << "the desk took " << minutes << " minutes of the game's time";
    ASSERT_EQ(round.GetFoundCount(), 6);
    onSolved();
    untilFinished(round);
  }

  // The lens on the screen: its middle is the pointer, this many pixels across to its rim.
  static constexpr int kLensRadius = 50;

  // Frames watched with the lens still; the middle of what changed in it among them (the screen's
  // pixels inside the lens), or false when nothing did.
  bool glintIn(Point lens, Point& middle) {
    std::vector<std::vector<uint32_t>> seen;
    for (int i = 0; i < 4; ++i) {
      frame();
      std::vector<uint32_t> pixels;
      int width = 0, height = 0;
      if (!qpTestReadFrontBuffer(&pixels, &width, &height) || width != 800 || height != 600) return false;
      seen.push_back(std::move(pixels));
    }
    auto luma = [](uint32_t argb) {
      return (((argb >> 16) & 0xFF) * 3 + ((argb >> 8) & 0xFF) * 6 + (argb & 0xFF)) / 10;
    };
    long sumX = 0, sumY = 0, count = 0;
    const int inner = kLensRadius - 3;
    for (int dy = -inner; dy <= inner; ++dy) {
      for (int dx = -inner; dx <= inner; ++dx) {
        const int x = lens.x + dx, y = lens.y + dy;
        if (dx * dx + dy * dy > inner * inner || x < 0 || y < 0 || x >= 800 || y >= 600) continue;
        int low = 255, high = 0;
        for (const std::vector<uint32_t>& pixels : seen) {
          const int value = static_cast<int>(luma(pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]));
          low = std::min(low, value);
          high = std::max(high, value);
        }
        if (high - low < 40) continue;
        sumX += x, sumY += y, ++count;
      }
    }
    if (count < 6) return false;
    middle = {static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
    return true;
  }

  // Whatever glints in the lens is brought to its middle (the lens magnifies: the pointer goes half
  // the way, then looks again) and rested on until its box shows, which is read and closed. The
  // number of traces so found: 0 or 1.
  int restOnWhatGlints(Point lens) {
    Point middle{};
    if (!glintIn(lens, middle)) return 0;
    onMoment("glint_in_the_lens");
    for (int tries = 0; tries < 4 && (std::abs(middle.x - lens.x) > 2 || std::abs(middle.y - lens.y) > 2); ++tries) {
      lens = {lens.x + (middle.x - lens.x) / 2, lens.y + (middle.y - lens.y) / 2};
      moveTo(lens);
      if (!glintIn(lens, middle)) break;
    }
    if (!waitForBox(3.0)) return 0;
    closeBox();
    return 1;
  }

  // Every bead showing another's number clicked once.
  void playRosary(const OpenRosary& round) {
    const int offset = static_cast<int>(names::kRosaryBeadOffset);
    for (int32_t i = 0; i < OpenRosary::kBeadCount; ++i) {
      const OpenRosary::Bead& bead = round.GetBead(i);
      if (bead.side == 0) continue;
      click({static_cast<int>(bead.x) + offset, static_cast<int>(bead.y) + offset});
      frames(0.4);
      ASSERT_EQ(bead.side, 0) << "bead " << i + 1 << " did not turn";
    }
    onSolved();
    // The string lights up bead by bead and fades.
    for (int i = 0; i < 200 && !round.IsFinished(); ++i) frame();
  }

  // Each reagent taken from the rack and put on its dish, which fills; the result read and the
  // question answered.
  void playNailPolish(const ExamineNailPolish& round) {
    ASSERT_FALSE(round.GetReagents().empty());
    for (Reagent* reagent : round.GetReagents()) {
      Dish* dish = nullptr;
      for (Dish* candidate : round.GetDishes()) {
        if (candidate->GetNumber() == reagent->GetNumber()) dish = candidate;
      }
      ASSERT_NE(dish, nullptr) << reagent->GetName();
      clickOn(reagent);
      ASSERT_EQ(round.GetSelected(), reagent->GetNumber()) << reagent->GetName();
      clickOn(dish);
      frames(dish->GetFillTime() + 0.2);
      ASSERT_GE(dish->GetLevel(), 1.0f) << dish->GetName();
    }
    frames(0.3);
    ASSERT_TRUE(shown(names::kPolishResult));
    clickOn(inside(names::kPolishResult, names::kPolishRead));
    frames(0.3);
    ASSERT_TRUE(shown(names::kPolishQuestion));
    GUI::Widget* right = nullptr;
    for (const char* answer : names::kPolishAnswers) {
      GUI::Widget* button = inside(names::kPolishQuestion, answer);
      if (button && button->GetTag() != 0) right = button;
    }
    ASSERT_NE(right, nullptr);
    clickOn(right);
    frames(0.3);
    ASSERT_TRUE(shown(names::kPolishRight));
    onSolved();
    clickOn(inside(names::kPolishRight, names::kPolishRightClose));
    untilFinished(round);
  }

  // Each plaque picked up by its middle, carried to its hour and put down there; the opened box's
  // message read; the jeweller's glass taken up and rested on details of the letter until enough
  // are noted.
  void playPuzzleBox(const OpenPuzzleBox& round) {
    const int tile = names::kPuzzleBoxTile, margin = 7;
    for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) {
      const OpenPuzzleBox::Piece& piece = round.GetPiece(i);
      const OpenPuzzleBox::Place* place = nullptr;
      for (int32_t k = 0; k < OpenPuzzleBox::kPieceCount; ++k) {
        if (round.GetPlace(k).id == piece.id) place = &round.GetPlace(k);
      }
      ASSERT_NE(place, nullptr) << "no place for plaque " << piece.id;
      const Point from{piece.x + margin + tile / 2, piece.y + margin + tile / 2};
      click(from);
      ASSERT_EQ(round.GetDragged(), &piece) << "plaque " << piece.id << " was not picked up at " << from.x << ", " << from.y;
      const Point to{place->x + tile / 2, place->y + tile / 2};
      for (int step = 1; step <= 4; ++step) moveTo({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
      click(to);
      ASSERT_TRUE(piece.placed && piece.place == place) << "plaque " << piece.id << " did not go to its hour";
    }
    ASSERT_TRUE(round.IsOpened());
    frames(names::kPuzzleBoxOpeningTime + 0.3);
    ASSERT_TRUE(waitForBox(1.0)) << "the opened box gave no message";
    ASSERT_NO_FATAL_FAILURE(closeBox());

    // The glass is taken up by a point of its upper half that is not see-through, the nearest to its
    // middle.
    const aImage* lens = bonusImage(names::kPuzzleBoxLensImage);
    ASSERT_TRUE(lens && lens->getWidth() > 0);
    Point grip{-1, -1};
    int best = -1;
    for (int v = 0; v < lens->getHeight() / 2; ++v) {
      for (int u = 0; u < lens->getWidth(); ++u) {
        const int distance = std::abs(u - names::kPuzzleBoxGlassCentre) + std::abs(v - names::kPuzzleBoxGlassCentre);
        if ((lens->getPixel(u, v) >> 24) != 0 && (best < 0 || distance < best)) {
          best = distance;
          grip = {u, v};
        }
      }
    }
    ASSERT_GE(best, 0) << "the glass has no point to take it by";
    click({static_cast<int>(round.GetLensX()) + grip.x, static_cast<int>(round.GetLensY()) + grip.y});
    ASSERT_TRUE(round.IsSearching());

    const aImage* scene = bonusImage(names::kPuzzleBoxSceneImage);
    ASSERT_TRUE(scene && scene->getWidth() > 0 && scene->getHeight() > 0);
    const int boardWidth = names::kClickAreaRight - kBoardLeft, boardHeight = names::kClickAreaBottom;
    for (int32_t spot = 0; spot < OpenPuzzleBox::kSpotsToFind; ++spot) {
      // The pointer that brings the glass's middle over the detail (the letter on the board is the
      // magnified one at half its size).
      const int glassX = names::kPuzzleBoxSpots[spot][0] * boardWidth / scene->getWidth();
      const int glassY = names::kPuzzleBoxSpots[spot][1] * boardHeight / scene->getHeight();
      const Point at{glassX + kBoardLeft - names::kPuzzleBoxGlassCentre + OpenPuzzleBox::kLensHoldX,
                     glassY - names::kPuzzleBoxGlassCentre + OpenPuzzleBox::kLensHoldY};
      moveTo(at);
      for (int tries = 0; tries < 40 && !(round.GetFoundMask() & (1u << spot)); ++tries) frame();
      ASSERT_TRUE(round.GetFoundMask() & (1u << spot)) << "detail " << spot + 1 << " at " << at.x << ", " << at.y;
    }
    onSolved();
    untilFinished(round);
  }

  // Frames until the round has ended, for at most a few seconds: the last of them drew it ended, with
  // nothing of the cabin's after it.
  void untilFinished(const BonusRound& round) {
    for (int i = 0; i < 100 && !round.IsFinished(); ++i) frame();
    EXPECT_TRUE(round.IsFinished()) << round.GetName();
  }
  void moveTo(Point at) {
    qpTestInjectMouseMove(app->getWindow(), at.x, at.y);
    frame();
  }
  void click(Point at) { clickAt(at.x, at.y); }
  // Frames until a message box shows, for at most that long; false when none did.
  bool waitForBox(double seconds) {
    for (double waited = 0.0; waited < seconds; waited += frameMs / 1000.0) {
      if (app->IsModalShown()) return true;
      frame();
    }
    return app->IsModalShown();
  }
  // The message box on show closed by its button, and only that one: the round's last box may be
  // followed by the chapter's verdict.
  void closeBox() {
    GUI::Widget* box = nullptr;
    for (const char* name : names::kMessageBoxes) {
      GUI::Widget* candidate = app->Find(name);
      if (candidate && candidate->IsVisible(true)) box = candidate;
    }
    ASSERT_NE(box, nullptr) << "no message box to close";
    clickOn(box->FindChild(names::kMsgBoxButtonChild, true));
    frame();
    ASSERT_FALSE(box->IsVisible(true)) << box->GetName() << " stayed open";
  }
  const aImage* bonusImage(const char* name) { return app->GetImageManager()->getImage(name, names::kBonusImageGroup); }
};

}  // namespace gametest
