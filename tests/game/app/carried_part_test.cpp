// The parts a player carries to their containers in the search rooms as they ship: each one, picked
// up, is drawn whole at the mouse wherever the mouse goes, the cursor hiding none of it; the first
// one picked up in a chapter comes with a tip beside the place it goes.
#include "engine/gfx/a_graphserver.h"
#include "engine/input/a_inputserver.h"
#include "engine/locale/a_localeserver.h"
#include "game/services/lookup_helpers.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class CarriedPart : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // Longer frames than a player's, for CI's time: the rooms go by their clock.
    frameMs = 100.0;
  }

  // A new player in chapter one, the room's list there the items named, the room entered at once;
  // null when the way there failed.
  SpyRoom* enterAsNewPlayer(const std::string& name, const std::string& items) {
    startAsNewPlayer("Tess");
    if (HasFatalFailure()) return nullptr;
    startChapterOne("[General]\nTime = 3600\nHintsCount = 3\n[Room." + name + "]\nMustBeItems = " + items +
                    "\nItemsCount = 0 0 0\n");
    return HasFatalFailure() ? nullptr : enterAtOnce(name);
  }
  static bool holds(const aRect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
  }

  gametest::PrivateHome home;
  // A frame of each part carried, and of the first part's tip, for a reviewer.
  gametest::Screenshots shots;
  // The object alone over a clear frame of the colour, the cursor out of the way.
  std::vector<uint32_t> alone(SpyObject& object, uint32_t clear) {
    aGraphServer* server = app->getGraphServer();
    const uint32_t before = server->getClearColor();
    server->setClearColor(clear);
    server->beginFrame();
    object.Draw(0xFFFFFFFFu);
    server->endFrame();
    server->setClearColor(before);
    return frontBuffer();
  }

  // The part is drawn where the mouse is, and every pixel of it that has no see-through shows on the
  // screen as the part's own: nothing, the cursor least, lies over it but for what is `over` (a
  // balloon the game shows).
  void expectDrawnAtTheMouse(SpyObject& part, int x, int y, const aRect& over = aRect{}) {
    qpTestInjectMouseMove(app->getWindow(), x, y);
    frames(0.1);
    const std::vector<uint32_t> screen = frontBuffer();
    const aRect at = part.GetScreenRect();
    EXPECT_NEAR(at.x + at.width / 2.0, x, 1.0) << part.GetName();
    EXPECT_LE(at.y + at.height, y) << part.GetName() << " lies under the cursor";
    EXPECT_GE(at.y + at.height, y - 4) << part.GetName() << " is not at the mouse";

    // The cursor goes to a corner for the frames of the part alone.
    qpTestInjectMouseMove(app->getWindow(), 0, 599);
    app->getInputServer()->update();
    const std::vector<uint32_t> onBlack = alone(part, 0xFF000000u), onWhite = alone(part, 0xFFFFFFFFu);
    qpTestInjectMouseMove(app->getWindow(), x, y);
    app->getInputServer()->update();
    int solid = 0, shown = 0;
    for (int py = std::max<int>(at.y, 0); py < std::min(at.y + at.height, 600); ++py) {
      for (int px = std::max<int>(at.x, 0); px < std::min(at.x + at.width, 800); ++px) {
        const size_t i = static_cast<size_t>(py) * 800 + static_cast<size_t>(px);
        // Drawn the same over black and over white: a pixel of the part without see-through.
        if (onBlack[i] != onWhite[i] || holds(over, px, py)) continue;
        ++solid;
        if (sameColour(screen[i], onBlack[i])) ++shown;

      }
    }
    EXPECT_GT(solid, 0) << part.GetName() << " has no solid pixel";
    EXPECT_GE(shown * 10, solid * 9) << part.GetName() << ": " << shown << " of its " << solid << " solid pixels show";
  }
};

TEST_F(CarriedPart, IsDrawnWholeAtTheMouseInEverySearchRoomAndTheFirstComesWithATip) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  // A chapter that opens every search room and asks in each for every thing carried to a container.
  std::vector<std::string> rooms;
  ASSERT_NO_FATAL_FAILURE(rooms = startChapterOfPlaces());
  ASSERT_GE(rooms.size(), 3u);

  bool tipSeen = false;
  int parts = 0;
  forEachPartInHand(rooms, [&](SpyRoom& room, const SpyItem& item, SpyObject& part, SpyObject& container) {
    ++parts;
    TipManager* tips = TipManager::getSingleton();
    if (!tipSeen) {
      // The chapter's first part: a tip beside the place it goes, in the item's own words where it
      // has them.
      ASSERT_TRUE(tips->IsTipShown()) << part.GetName();
      const aRect& beside = tips->GetExplainedThing();
      EXPECT_EQ(beside.x, container.GetScreenRect().x);
      EXPECT_EQ(beside.y, container.GetScreenRect().y);
      const std::wstring* own = aLocaleServer::lpSingleton->findString(names::kCarryTipPrefix + room.GetTextPrefix() + item.name);
      EXPECT_EQ(inside(names::kGameTip, names::kTipText)->GetText(), own ? *own : localeText("tip.carry"));
      tipSeen = true;
      frames(0.5);
      shots.Take(part.GetName() + "_tip");
    } else {
      EXPECT_FALSE(tips->IsTipShown()) << "a second carry tip in the chapter, for " << part.GetName();
    }
    clearTheWay();
    // Here and there over the room, on the left and on the right.
    for (const auto& point : {std::make_pair(300, 300), std::make_pair(620, 480), std::make_pair(200, 120)}) {
      expectDrawnAtTheMouse(part, point.first, point.second);
    }
    // The last frames drew the part alone: the room once more, the part held in the middle of it.
    qpTestInjectMouseMove(app->getWindow(), 420, 360);
    frames(0.2);
    shots.Take(part.GetName() + "_carried");
    // Onto its container: in, and no longer carried.
    putInto(room, &part, &container);
  });
  EXPECT_GE(parts, 3);
}

// Chapter three's library as a player met it, tips on: the volume picked up rides on the pointer
// frame after frame while the carry tip's balloon is up, and over the list and the panel too; where
// it lay a faint copy of it is left. Over a wrong thing the box says so and the volume is still in
// hand, on the pointer, once the box has gone; a click where it lay puts it down there without a
// box, to be picked up again and put on its shelf.
TEST_F(CarriedPart, FollowsThePointerWhateverIsOpenAndGoesBackWhereItLayWithoutABox) {
  SpyRoom* room = enterAsNewPlayer("library", "missing_volume, chessmen");
  ASSERT_NE(room, nullptr);
  SpyObject* volume = room->FindObjectByName("missing_volume", false);
  SpyObject* shelf = room->FindObjectByName("shelf_gap", false);
  SpyObject* board = room->FindObjectByName("chessboard", false);
  ASSERT_TRUE(volume && shelf && board);
  const aRect home = volume->GetScreenRect();
  // The volume as it lies, the pointer away from it.
  qpTestInjectMouseMove(app->getWindow(), 600, 120);
  frames(0.2);
  const std::vector<uint32_t> lying = frontBuffer();
  // The volume's own pixels where it lies.
  std::vector<std::pair<int, int>> own;
  for (int y = 0; y < home.height; ++y) {
    for (int x = 0; x < home.width; ++x) {
      if (volume->HitTest(x, y) && !volume->IsInHole(x, y)) own.emplace_back(home.x + x, home.y + y);
    }
  }
  ASSERT_GT(own.size(), 50u);

  ASSERT_NO_FATAL_FAILURE(pickUp(*room, volume, revealers("library")));
  TipManager* tips = TipManager::getSingleton();
  ASSERT_TRUE(tips->IsTipShown()) << "no carry tip: the frames below would not be under a balloon";
  GUI::Widget* balloon = inside(names::kGameTip, names::kBalloon);
  const aRect over{static_cast<int16_t>(balloon->GetAbsoluteX()), static_cast<int16_t>(balloon->GetAbsoluteY()), balloon->GetWidth(),
                   balloon->GetHeight()};
  // Below the balloon and up past its corner, a frame at each point.
  for (const auto& point : {std::make_pair(230, 540), std::make_pair(300, 520), std::make_pair(380, 500), std::make_pair(460, 470),
                            std::make_pair(540, 440), std::make_pair(620, 400), std::make_pair(560, 570)}) {
    SCOPED_TRACE(std::to_string(point.first) + "," + std::to_string(point.second) + " while the balloon is up");
    expectDrawnAtTheMouse(*volume, point.first, point.second, over);
  }
  ASSERT_TRUE(tips->IsTipShown());
  frame();
  shots.Take("held_under_the_tip");

  // Where it lay, as the room shows it while the volume is held.
  qpTestInjectMouseMove(app->getWindow(), 500, 200);
  frames(0.2);
  const std::vector<uint32_t> held = frontBuffer();
  clearTheWay();
  ASSERT_EQ(room->GetCarried(), volume);
  // Over the list of things to find and over the panel, drawn over them.
  for (const auto& point : {std::make_pair(725, 260), std::make_pair(70, 430)}) {
    SCOPED_TRACE(std::to_string(point.first) + "," + std::to_string(point.second));
    expectDrawnAtTheMouse(*volume, point.first, point.second);
  }
  frame();
  shots.Take("held_over_the_panel");

  // Onto the chessboard, another part's place: the box says it does not go there; the volume is
  // still in hand, on the pointer, once the box is closed.
  clickOn(board);
  frames(0.2);
  EXPECT_TRUE(shown(names::kMsgContainerError));
  EXPECT_EQ(room->GetCarried(), volume);
  shots.Take("wrong_place_box");
  clearTheWay();
  EXPECT_FALSE(shown(names::kMsgContainerError));
  ASSERT_EQ(room->GetCarried(), volume);
  expectDrawnAtTheMouse(*volume, 420, 330);

  // Where it lay: down there, no box, still to be found.
  const std::pair<int, int> there = own[own.size() / 2];
  clickAt(there.first, there.second);
  frames(0.5);
  EXPECT_EQ(room->GetCarried(), nullptr);
  EXPECT_FALSE(app->IsModalShown());
  for (const char* box : names::kMessageBoxes) EXPECT_FALSE(shown(box)) << box;
  EXPECT_EQ(volume->GetScreenRect().x, home.x);
  EXPECT_EQ(volume->GetScreenRect().y, home.y);
  EXPECT_EQ(volume->GetState(), SpyObject::kInPicture);
  EXPECT_FALSE(volume->IsVanishing());
  shots.Take("put_back");

  ASSERT_NO_FATAL_FAILURE(pickUp(*room, volume, revealers("library")));
  putInto(*room, volume, shelf);
  EXPECT_EQ(volume->GetState(), SpyObject::kFound);

  // While it was held, where it lay showed a faint copy of it: most of its pixels neither as it lay
  // nor as the floor shows now that it is on its shelf.
  qpTestInjectMouseMove(app->getWindow(), 500, 200);
  frames(0.2);
  const std::vector<uint32_t> gone = frontBuffer();
  auto differ = [&](const std::vector<uint32_t>& other) {
    return std::count_if(own.begin(), own.end(), [&](const std::pair<int, int>& at) {
      const size_t i = static_cast<size_t>(at.second) * 800 + static_cast<size_t>(at.first);
      return !sameColour(held[i], other[i]);
    });
  };
  const long pixels = static_cast<long>(own.size());
  EXPECT_GE(differ(lying) * 10, pixels * 7) << differ(lying) << " of " << pixels << " pixels differ from the volume as it lay";
  EXPECT_GE(differ(gone) * 10, pixels * 7) << differ(gone) << " of " << pixels << " pixels differ from the floor without it";
}

// With a part in hand, the lens on the panel shows the place it goes: the stars come up round the
// container on the screen, wherever the chapter's other things lie.
TEST_F(CarriedPart, TheHintShowsThePlaceThePartInHandGoes) {
  SpyRoom* room = enterAsNewPlayer("stateroom", "sovereigns, candle, top_hat, umbrella, diary");
  ASSERT_NE(room, nullptr);
  SpyObject* part = nullptr;
  SpyObject* container = nullptr;
  for (const SpyItem& item : room->GetActiveItems()) {
    for (size_t k = 0; k < item.objects.size() && !part; ++k) {
      if (item.containers[k] && item.containers[k] != item.objects[k]) part = item.objects[k], container = item.containers[k];
    }
  }
  ASSERT_NE(part, nullptr);
  ASSERT_NO_FATAL_FAILURE(pickUp(*room, part, revealers("stateroom")));
  clearTheWay();

  // The pointer on the lens, the part with it; the screen before and after the click.
  const HintFrames lens = clickTheLens();
  shots.Take("hint_while_carried");
  EXPECT_EQ(room->GetCarried(), part) << "the part left the hand";
  EXPECT_EQ(room->GetHintObject(), container);

  // Over the room's picture, what the hint changed lies round the container: its stars' ring.
  const auto [changed, round] = changedRound(lens, *container);
  ASSERT_GT(changed, 50) << "the hint showed nothing on the room";
  EXPECT_GE(round * 10, changed * 7) << round << " of the " << changed << " pixels the hint changed lie round " << container->GetName();
}

}  // namespace
