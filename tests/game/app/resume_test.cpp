// The game as it ships, ended and started again on the same home: a normal quit inside a room is
// resumed by Start where it was, and so is one quit in the chapter's bonus round; what was put in
// its place stays there in the next chapter, saved or not; a save cut short or corrupted starts a
// new game, is kept beside it and costs the player nothing else.
#include "engine/file/a_fileserver.h"
#include "game/core/save_load_system.h"
#include "game/rooms/dolbrec_room.h"
#include "tests/game/app/save_test_support.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What Start has to bring back of a game.
struct Progress {
  int level = 0;
  int stage = 0;
  int hintsLeft = 0;
  float timeLeft = 0.0f;
  int itemsFound = 0;
  // The room's chosen items, each with the objects it still waits for.
  std::vector<std::string> items;
};

// What the ship's plan and the panel beside it show of a night.
struct Plan {
  std::wstring itemsLeft, roomsLeft, clockText, hintsLeft;
  // Each room button: its name, its count (or nothing when hidden) and whether it shows it is done.
  std::vector<std::string> rooms;
  bool salonShown = false, salonSeal = false, cabinShown = false, cabinSeal = false;
  // The clock's face and hand as drawn.
  std::vector<uint32_t> clock;
};

class Resume : public gametest::RealGameTest {
 protected:
  // The plan as the last frame showed it.
  Plan planShown() const {
    Plan plan;
    plan.itemsLeft = app->Find(names::kMapItemsLeft)->GetText();
    plan.roomsLeft = app->Find(names::kMapRoomsLeft)->GetText();
    plan.clockText = inside(names::kGamePanel, names::kTimerText)->GetText();
    plan.hintsLeft = inside(names::kGamePanel, names::kBtnHint)->GetChildren().front()->GetText();
    for (GUI::Widget* button : app->Find(names::kShipMap)->GetChildren()) {
      if (!button->IsA(names::kRoomButtonClass) || !button->IsVisible(true)) continue;
      const GUI::Widget* counter = button->FindChild(names::kRoomCounter, false);
      const std::wstring count = counter->IsVisible(true) ? counter->GetText() : std::wstring();
      plan.rooms.push_back(button->GetName() + " " + std::string(count.begin(), count.end()) +
                           (button->FindChild(names::kRoomDoneSign, false)->IsVisible(true) ? " done" : ""));
    }
    auto pair = [this](const char* name, bool& shown, bool& seal) {
      GUI::Widget* button = inside(names::kGamePanel, name);
      shown = button->IsVisible(true);
      seal = button->FindChild(names::kNewSign, false)->IsVisible(true);
    };
    pair(names::kBtnSalon, plan.salonShown, plan.salonSeal);
    pair(names::kBtnDetective, plan.cabinShown, plan.cabinSeal);
    const GUI::Widget* clock = inside(names::kGamePanel, names::kClock);
    const std::vector<uint32_t> frame = frontBuffer();
    for (int y = clock->GetAbsoluteY(); y < clock->GetAbsoluteY() + clock->GetHeight(); ++y) {
      for (int x = clock->GetAbsoluteX(); x < clock->GetAbsoluteX() + clock->GetWidth(); ++x) {
        plan.clock.push_back(frame[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]);
      }
    }
    return plan;
  }
  void expectSamePlan(const Plan& shown, const Plan& saved, const char* when) const {
    SCOPED_TRACE(when);
    EXPECT_EQ(shown.itemsLeft, saved.itemsLeft);
    EXPECT_EQ(shown.roomsLeft, saved.roomsLeft);
    EXPECT_EQ(shown.rooms, saved.rooms);
    EXPECT_EQ(shown.clockText, saved.clockText);
    EXPECT_EQ(shown.hintsLeft, saved.hintsLeft);
    EXPECT_EQ(shown.salonShown, saved.salonShown);
    EXPECT_EQ(shown.salonSeal, saved.salonSeal);
    EXPECT_EQ(shown.cabinShown, saved.cabinShown);
    EXPECT_EQ(shown.cabinSeal, saved.cabinSeal);
    size_t differ = 0;
    for (size_t i = 0; i < shown.clock.size() && i < saved.clock.size(); ++i) {
      differ += !sameColour(shown.clock[i], saved.clock[i]);
    }
    EXPECT_EQ(differ, 0u) << "pixels of the clock differ";
  }
  // The game saved at `save` as a chapter begins, as the close of the one before leaves it.
  static void writeChapterStart(const std::string& save, int chapter) {
    std::vector<uint8_t> record;
    SaveWriter out(record);
    out.PutI32(chapter);
    out.PutI32(0);
    out.PutBool(false);
    out.PutBool(false);
    out.PutF32(0.0f);
    out.PutI32(3);
    out.PutF32(1500.0f);
    out.PutF32(0.0f);
    out.PutF64(0.0);
    for (bool flag : {false, true, true, true}) out.PutBool(flag);
    ASSERT_TRUE(qp2dtest::writeFile(save, savetest::seal(savetest::plainContainer({{"app", record}}))));
  }

  Progress progressIn(const std::string& roomName) const {
    Progress progress;
    progress.level = g_player.level;
    progress.stage = g_player.stage;
    progress.hintsLeft = app->GetHintsLeft();
    progress.timeLeft = app->GetTimeLeft();
    auto* room = dynamic_cast<SpyRoom*>(app->GetRoom(roomName));
    if (!room) return progress;
    progress.itemsFound = room->GetItemsFound();
    for (const SpyItem& item : room->GetActiveItems()) progress.items.push_back(item.name + " " + std::to_string(item.remaining));
    return progress;
  }

  std::string firstRoom() const {
    const std::vector<std::string> rooms = searchRooms();
    return rooms.empty() ? std::string() : rooms.front();
  }

  std::string savePath() const { return app->getFileServer().manglePath(makePlayerFileName(g_player)); }
  std::string profilesPath() const { return home.UserData() + "profiles.dat"; }

  gametest::PrivateHome home;
};

TEST_F(Resume, AGameQuitInsideARoomIsBroughtBackByStart) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Nell Fairweather"));
  ASSERT_NO_FATAL_FAILURE(startNewGame());
  const std::string roomName = firstRoom();

  // The first try runs out of time: the level starts again at its next stage.
  ASSERT_NO_FATAL_FAILURE(enterFromMap(roomName));
  for (int i = 0; i < 6000 && g_player.stage == 0; ++i) {
    frame(400.0);
    if (i % 50 == 0) clearTheWay();
  }
  ASSERT_EQ(g_player.stage, 1);
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);

  // The second try: two items found, a hint taken, the clock run on a while.
  ASSERT_NO_FATAL_FAILURE(enterFromMap(roomName));
  ASSERT_NO_FATAL_FAILURE(findEverything(2));
  const int hints = app->GetHintsLeft();
  clickOn(inside(names::kGamePanel, names::kBtnHint));
  frames(5.0);
  clearTheWay();
  ASSERT_EQ(app->GetHintsLeft(), hints - 1);
  frames(20.0);
  clearTheWay();
  ASSERT_EQ(currentSearchRoom()->GetName(), roomName);
  const Progress before = progressIn(roomName);
  ASSERT_EQ(before.itemsFound, 2);

  // The window closed inside the room; the game started again and Start pressed.
  ASSERT_NO_FATAL_FAILURE(startAgain());
  EXPECT_EQ(g_player.name, "Nell Fairweather");
  clickOn(inside(names::kTitleScreen, names::kBtnStart));
  frames(0.5);
  EXPECT_FALSE(app->GetScenePlayer()->IsScenePlaying());
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  const Progress after = progressIn(roomName);
  EXPECT_EQ(after.level, before.level);
  EXPECT_EQ(after.stage, before.stage);
  EXPECT_EQ(after.hintsLeft, before.hintsLeft);
  EXPECT_NEAR(after.timeLeft, before.timeLeft, 0.01f);
  EXPECT_EQ(after.itemsFound, before.itemsFound);
  EXPECT_EQ(after.items, before.items);
  EXPECT_TRUE(log->contains("SaveLoadSystem: file loaded"));

  // Back in the room, the search goes on from there to the level's end.
  ASSERT_NO_FATAL_FAILURE(enterFromMap(roomName));
  ASSERT_NO_FATAL_FAILURE(findEverything());
  frames(2.0);
  ASSERT_TRUE(app->IsRegularEndReached());
  // The things of the list that were carried to their places.
  std::vector<std::string> placed;
  for (const SpyItem& item : dynamic_cast<SpyRoom*>(app->GetRoom(roomName))->GetItems()) {
    if (!item.GoesToAPlace()) continue;
    for (const std::string& listed : before.items) {
      if (listed.compare(0, item.name.size() + 1, item.name + " ") == 0) placed.push_back(item.name);
    }
  }
  ASSERT_FALSE(placed.empty());

  // Quit again during the chapter's bonus round: Start leads back to the detective's cabin and the
  // round, whose button closes the level; the next one follows.
  frames(3.5);
  clearTheWay();
  ASSERT_TRUE(app->IsInDetectiveRoom());
  ASSERT_NO_FATAL_FAILURE(startAgain());
  clickOn(inside(names::kTitleScreen, names::kBtnStart));
  frames(3.5);
  clearTheWay();
  ASSERT_TRUE(app->IsInDetectiveRoom());
  auto* cabin = static_cast<DolbrecRoom*>(app->GetCurrentRoom());
  ASSERT_TRUE(cabin->IsBonusMode());
  ASSERT_NE(cabin->GetBonusRound(), nullptr);
  clickOn(app->Find(names::kSkipBonusRound));
  frames(0.5);
  EXPECT_TRUE(app->IsLevelClosed());
  frames(5.0);
  clearTheWay();
  EXPECT_EQ(g_player.level, 2);
  EXPECT_EQ(g_player.stage, 0);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);

  // What was put in its place in chapter one is shown there in chapter two, and not asked for
  // again; so also when the game is saved and started again.
  auto expectInPlace = [&](const char* when) {
    SCOPED_TRACE(when);
    auto* room = dynamic_cast<SpyRoom*>(app->GetRoom(roomName));
    ASSERT_NE(room, nullptr);
    for (const std::string& name : placed) {
      for (const SpyItem& active : room->GetActiveItems()) EXPECT_NE(active.name, name);
      for (const SpyItem& item : room->GetItems()) {
        if (item.name != name) continue;
        for (size_t k = 0; k < item.objects.size(); ++k) {
          EXPECT_EQ(item.objects[k]->GetState(), SpyObject::kFound) << item.objects[k]->GetName();
          if (item.containers[k]) {
            EXPECT_FALSE(item.containers[k]->IsEmpty()) << item.containers[k]->GetName();
          }
        }
      }
    }
  };
  expectInPlace("chapter two begun");
  ASSERT_NO_FATAL_FAILURE(startAgain());
  clickOn(inside(names::kTitleScreen, names::kBtnStart));
  frames(0.5);
  clearTheWay();
  EXPECT_EQ(g_player.level, 2);
  expectInPlace("chapter two resumed");
}

// The rooms first opened in the later chapters keep what was found in them, a part carried to its
// place among it where the list has one, across a quit and Start.
TEST_F(Resume, AGameQuitInALaterChaptersNewRoomIsBroughtBackByStart) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Maud Penhallow"));
  struct Night {
    int chapter;
    const char* room;
  };
  for (const Night& night : {Night{4, "chapel"}, Night{5, "venn_cabin"}, Night{6, "ashcombe_room"}}) {
    SCOPED_TRACE(night.room);
    // The game saved as the chapter begins, as the close of the one before leaves it.
    const std::string save = savePath();
    end();
    ASSERT_NO_FATAL_FAILURE(writeChapterStart(save, night.chapter));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    clickOn(inside(names::kTitleScreen, names::kBtnStart));
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(g_player.level, night.chapter);

    ASSERT_NO_FATAL_FAILURE(enterFromMap(night.room));
    // The finds run up to the list's first thing that goes to a place, short of the whole list.
    const std::vector<SpyItem>& active = currentSearchRoom()->GetActiveItems();
    size_t most = 2;
    for (size_t i = 0; i < active.size(); ++i) {
      if (active[i].GoesToAPlace()) {
        if (i + 1 < active.size()) most = std::max(most, i + 1);
        break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(findEverything(most));
    const Progress before = progressIn(night.room);
    ASSERT_EQ(before.itemsFound, static_cast<int>(most));

    // The window closed inside the room; the game started again and Start pressed.
    ASSERT_NO_FATAL_FAILURE(startAgain());
    clickOn(inside(names::kTitleScreen, names::kBtnStart));
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    const Progress after = progressIn(night.room);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.itemsFound, before.itemsFound);
    EXPECT_EQ(after.items, before.items);
    EXPECT_NEAR(after.timeLeft, before.timeLeft, 0.01f);
    // Back in the room, the rest of its list is there to find: the next thing of it is.
    ASSERT_NO_FATAL_FAILURE(enterFromMap(night.room));
    ASSERT_NO_FATAL_FAILURE(findEverything(most + 1));
    EXPECT_EQ(progressIn(night.room).itemsFound, before.itemsFound + 1);
  }
}

// Quit from the menu mid-chapter, eight things of the galley's list found, and Play again: the very
// first frame of the plan shows the night as it was left, figure for figure (the things still
// hidden, the rooms still to search, each room's count, the clock's hand and its "Paused", the hints
// on the lens, the seals of the salon and the cabin), in the same program and in the next one.
TEST_F(Resume, ThePlanShowsTheSavedNightFromItsFirstFrame) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Wren Talbot"));
  const std::string save = savePath();
  end();
  ASSERT_NO_FATAL_FAILURE(writeChapterStart(save, 3));
  ASSERT_NO_FATAL_FAILURE(startAgain());
  clickOn(inside(names::kTitleScreen, names::kBtnStart));
  frames(0.5);
  clearTheWay();
  ASSERT_EQ(g_player.level, 3);
  ASSERT_NO_FATAL_FAILURE(enterFromMap("galley"));
  ASSERT_NO_FATAL_FAILURE(findEverything(8));
  // The clock runs on a while, and a hint is taken.
  frames(20.0);
  clearTheWay();
  clickOn(inside(names::kGamePanel, names::kBtnHint));
  frames(5.0);
  clearTheWay();
  clickOn(inside(names::kGamePanel, names::kBtnMap));
  frames(1.0);
  clearTheWay();
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  const Plan saved = planShown();
  // The night differs from its start in every figure the plan shows.
  ASSERT_EQ(saved.hintsLeft, L"2");
  ASSERT_TRUE(saved.salonSeal && saved.cabinSeal);
  ASSERT_NE(std::find(saved.rooms.begin(), saved.rooms.end(), "galley 4"), saved.rooms.end())
      << ::testing::PrintToString(saved.rooms);

  struct Way {
    const char* name;
    bool newProgram;
  };
  for (const Way& way : {Way{"Play in the same program", false}, Way{"Play in the next program", true}}) {
    // Quit from the menu to the main menu, which saves the game.
    clickOn(inside(names::kGamePanel, names::kBtnMenu));
    frames(0.5);
    clickOn(inside(names::kIngameMenu, names::kBtnExit));
    frames(0.5);
    clickOn(inside(names::kConfirmExit, names::kBtnYes));
    frames(1.0);
    ASSERT_EQ(app->GetState(), GameApp::kStateTitle);
    if (way.newProgram) {
      ASSERT_NO_FATAL_FAILURE(startAgain());
    }
    clickOn(inside(names::kTitleScreen, names::kBtnStart));
    ASSERT_EQ(app->GetState(), GameApp::kStateMap) << way.name;
    expectSamePlan(planShown(), saved, way.name);
    // And so it stays.
    frames(1.0);
    clearTheWay();
    expectSamePlan(planShown(), saved, way.name);
  }
}

TEST_F(Resume, ADamagedSaveStartsANewGameAndKeepsTheProfiles) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Otto Brack"));
  ASSERT_NO_FATAL_FAILURE(startNewGame());
  ASSERT_NO_FATAL_FAILURE(enterFromMap(firstRoom()));
  ASSERT_NO_FATAL_FAILURE(findEverything(1));
  const std::string save = savePath();
  ASSERT_NO_FATAL_FAILURE(startAgain());
  const std::string good = qp2dtest::readFile(save);
  const std::string profiles = qp2dtest::readFile(profilesPath());
  ASSERT_GT(good.size(), 64u);
  ASSERT_FALSE(profiles.empty());

  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
  const Case cases[] = {
      {"cut in half", good.substr(0, good.size() / 2)},
      {"cut inside its header", good.substr(0, 5)},
      {"empty", ""},
      {"one byte changed", flipped},
  };
  int refused = 0;
  for (const Case& damage : cases) {
    SCOPED_TRACE(damage.name);
    // The game in progress is saved as the program ends; the damage comes after.
    end();
    ASSERT_TRUE(qp2dtest::writeFile(save, damage.bytes));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_EQ(g_player.name, "Otto Brack");
    log->clear();
    ASSERT_NO_FATAL_FAILURE(startNewGame());
    EXPECT_TRUE(log->contains("SaveLoadSystem: file \"" + makePlayerFileName(g_player) + "\" load failed!"));
    EXPECT_EQ(g_player.level, 1);
    EXPECT_EQ(g_player.stage, 0);
    const Progress fresh = progressIn(firstRoom());
    EXPECT_EQ(fresh.itemsFound, 0);
    // Nothing else was touched: the profiles file is as it was, the player still in it.
    EXPECT_EQ(qp2dtest::readFile(profilesPath()), profiles);
    // The refused save is kept beside the new game's, each under a name of its own.
    ++refused;
    const std::string kept = save + ".damaged" + (refused == 1 ? std::string() : "." + std::to_string(refused));
    EXPECT_EQ(qp2dtest::readFile(kept), damage.bytes);
  }
}

}  // namespace
