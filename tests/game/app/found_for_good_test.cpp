// The game as it ships, played chapter after chapter: every clue, every thing a chapter insisted on
// and every part put in its place that a player found in a room searched again later is out of the
// later chapter's picture there (not drawn, not taken by the pointer) and off its list, though what
// hid it (the globe, the writing desk's drawer) is opened again. Every other night the game is
// started again before the room is looked at, the others after, so that what a save brings back
// holds as well as what the night before left. Frames of each room looked at go to the build folder.
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A thing of the list found for good: where, in which chapter, and the room's objects it took out of
// the picture.
struct Find {
  std::string room;
  std::string item;
  int chapter = 0;
  std::vector<std::string> things;
};

class FoundForGood : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // The night's clock matters little here; longer frames keep the test short.
    frameMs = 100.0;
  }

  // The search rooms a chapter's level file opens, read from the data as it ships.
  std::vector<std::string> roomsOf(int chapter) const {
    std::vector<std::string> rooms;
    aOptionsFile level(data + "levels/level" + std::to_string(chapter) + ".ini");
    const std::string prefix = names::kRoomSectionPrefix;
    for (level.firstSection(); !level.isSectionEnd(); level.nextSection()) {
      const std::string section = level.getSectionName();
      if (section.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string room = section.substr(prefix.size());
      if (room != names::kSalonRoom) rooms.push_back(room);
    }
    return rooms;
  }
  // The chapter's rooms that some other chapter (before it or after it) also opens.
  std::vector<std::string> roomsAlsoIn(int chapter, int from, int to) const {
    std::set<std::string> other;
    for (int c = from; c <= to; ++c) {
      for (const std::string& room : roomsOf(c)) other.insert(room);
    }
    std::vector<std::string> rooms;
    for (const std::string& room : roomsOf(chapter)) {
      if (other.count(room)) rooms.push_back(room);
    }
    return rooms;
  }

  // A tip that opens as the button is pressed (the idle player's hint) takes the press: it is closed
  // and the button pressed again.
  void goToMap() {
    for (int tries = 0; tries < 2 && app->GetState() != GameApp::kStateMap; ++tries) {
      clickOn(inside(names::kGamePanel, names::kBtnMap));
      frames(0.5);
      clearTheWay();
    }
  }
  // The program ended and started again, and the game brought back by Start.
  void startAgainAndResume() {
    const int chapter = g_player.level;
    ASSERT_NO_FATAL_FAILURE(startAgain());
    clickOn(inside(names::kTitleScreen, names::kBtnStart));
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(g_player.level, chapter) << ::testing::PrintToString(complaints());
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }

  // Everything on the room's list found; what of it is found for good noted.
  void searchEverything(const std::string& room) {
    ASSERT_NO_FATAL_FAILURE(enterFromMap(room));
    SpyRoom* spy = currentSearchRoom();
    ASSERT_NO_FATAL_FAILURE(findEverything());
    for (const SpyItem& item : spy->GetActiveItems()) {
      ASSERT_TRUE(item.IsComplete()) << item.name << " in " << room;
      const SpyItem& whole = spy->GetItems()[static_cast<size_t>(item.stateIndex)];
      if (!item.clue && !item.mustBe && !item.findOnce && !whole.GoesToAPlace()) continue;
      Find find{room, item.name, g_player.level, {}};
      for (const SpyObject* object : whole.objects) find.things.push_back(object->GetName());
      found.push_back(find);
    }
    if (app->GetState() == GameApp::kStateRoom && currentSearchRoom() == spy) goToMap();
  }

  // The pointer on the middlemost point of the thing's own picture: whether the room takes it there.
  bool takesThePointer(SpyRoom& room, SpyObject* thing) {
    const int w = static_cast<int>(thing->GetWidth()), h = static_cast<int>(thing->GetHeight());
    int best = -1, bestX = 0, bestY = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int distance = std::abs(2 * x - w) + std::abs(2 * y - h);
        if ((best < 0 || distance < best) && thing->HitTest(x, y)) {
          best = distance;
          bestX = x;
          bestY = y;
        }
      }
    }
    if (best < 0) return false;
    qpTestInjectMouseMove(app->getWindow(), static_cast<int>(thing->GetX()) + bestX, static_cast<int>(thing->GetY()) + bestY);
    frame();
    return room.GetHovered() == thing;
  }

  // The room of a later chapter: what hid each thing found for good there is opened (when asked),
  // and none of the things is in the picture, under the pointer or on the list.
  void lookAgain(const std::string& room, bool openWhatHid, const std::string& label) {
    ASSERT_NO_FATAL_FAILURE(enterFromMap(room));
    SpyRoom* spy = currentSearchRoom();
    const std::map<std::string, std::string> shownBy = revealers(room);
    size_t looked = 0;
    for (const Find& find : found) {
      if (find.room != room) continue;
      ++looked;
      if (!openWhatHid) continue;
      for (const std::string& thing : find.things) {
        const auto by = shownBy.find(thing);
        SpyObject* cover = by == shownBy.end() ? nullptr : spy->FindObjectByName(by->second, false);
        if (!cover || cover->GetState() != SpyObject::kInPicture) continue;
        clearTheWay();
        clickOn(cover);
        frames(1.5);
        clearTheWay();
      }
    }
    ASSERT_GT(looked, 0u) << "nothing found for good in " << room << " before chapter " << g_player.level;
    qpTestInjectMouseMove(app->getWindow(), 20, 590);
    frames(0.2);
    shots.Take(label);
    for (const Find& find : found) {
      if (find.room != room) continue;
      const std::string what = room + "." + find.item + " found in chapter " + std::to_string(find.chapter);
      for (const SpyItem& active : spy->GetActiveItems()) EXPECT_NE(active.name, find.item) << what << " is asked again";
      for (const std::string& name : find.things) {
        SpyObject* thing = spy->FindObjectByName(name, false);
        ASSERT_NE(thing, nullptr) << name;
        EXPECT_NE(thing->GetState(), SpyObject::kInPicture) << name << " of " << what << " is in the picture";
        EXPECT_FALSE(takesThePointer(*spy, thing)) << name << " of " << what << " takes the pointer";
      }
    }
    clearTheWay();
    if (currentSearchRoom() == spy) goToMap();
  }

  // The night's end met in a search room, its round passed by, the next chapter on the map.
  void closeChapter(const std::vector<std::string>& rooms) {
    const int chapter = g_player.level;
    if (!app->IsRegularEndReached()) {
      if (app->GetState() != GameApp::kStateMap) goToMap();
      app->roomsSearched = true;
      ASSERT_NO_FATAL_FAILURE(enterFromMap(rooms.front()));
    }
    ASSERT_TRUE(app->IsRegularEndReached());
    onToTheCabin();
    ASSERT_NO_FATAL_FAILURE(skipTheRound());
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(g_player.level, chapter + 1);
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }

  gametest::PrivateHome home;
  gametest::Screenshots shots;
  std::vector<Find> found;
};

TEST_F(FoundForGood, StaysOutOfEveryRoomSearchedAgainInALaterChapter) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Rosalind Ives"));
  ASSERT_NO_FATAL_FAILURE(startNewGame());
  const int chapters = app->GetLevelCount();
  for (int chapter = 1; chapter <= chapters; ++chapter) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    ASSERT_EQ(g_player.level, chapter);
    const std::string prefix = "chapter" + std::to_string(chapter) + "_";
    const std::vector<std::string> again = roomsAlsoIn(chapter, 1, chapter - 1);
    if (!again.empty()) {
      // Started again as the night begins, then each room opened; or opened as the night before
      // left it, then started again.
      const bool startedFirst = chapter % 2 == 1;
      if (startedFirst) {
        ASSERT_NO_FATAL_FAILURE(startAgainAndResume());
      }
      for (const std::string& room : again) {
        ASSERT_NO_FATAL_FAILURE(lookAgain(room, true, prefix + room));
      }
      if (!startedFirst) {
        ASSERT_NO_FATAL_FAILURE(startAgainAndResume());
        for (const std::string& room : again) {
          ASSERT_NO_FATAL_FAILURE(lookAgain(room, false, prefix + room + "_started_again"));
        }
      }
    }
    if (chapter == chapters) break;
    const std::vector<std::string> later = roomsAlsoIn(chapter, chapter + 1, chapters);
    for (const std::string& room : later) {
      if (app->IsRegularEndReached()) break;
      ASSERT_NO_FATAL_FAILURE(searchEverything(room));
    }
    ASSERT_NO_FATAL_FAILURE(closeChapter(roomsOf(chapter)));
  }
  // Every thing a chapter insisted on in a room searched again later was among those looked for.
  for (int chapter = 1; chapter < chapters; ++chapter) {
    aOptionsFile level(data + "levels/level" + std::to_string(chapter) + ".ini");
    for (const std::string& room : roomsAlsoIn(chapter, chapter + 1, chapters)) {
      std::vector<std::string> insisted;
      level.getStringList(insisted, names::kRoomSectionPrefix + room, names::kMustBeItemsKey);
      for (const std::string& item : insisted) {
        const bool noted = std::any_of(found.begin(), found.end(), [&](const Find& find) {
          return find.room == room && find.item == item && find.chapter == chapter;
        });
        EXPECT_TRUE(noted) << room << "." << item << " of chapter " << chapter;
      }
    }
  }
}

}  // namespace
