// Things shut inside others in the search rooms as they ship (in the globe, the hat box, a drawer,
// under a cloth): the lens on the panel shows what to open, and a hint is spent only when the room
// shows something.
#include "tests/game/support/real_game_fixture.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class ShutThings : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // Longer frames than a player's, for CI's time: the rooms go by their clock.
    frameMs = 100.0;
  }
  // Chapter one asks in each room given for its item alone, with the level keys given beside it.
  void startChapter(const std::map<std::string, std::string>& sections) {
    std::string level = "[General]\nTime = 3600\nHintsCount = 9\n";
    for (const auto& section : sections) level += "[Room." + section.first + "]\n" + section.second + "ItemsCount = 0 0 0\n";
    startChapterOne(level);
  }

  gametest::PrivateHome home;
  // The lens on each thing to open, for a reviewer.
  gametest::Screenshots shots;
};

// For every thing of a room's items shut inside another, a hint asked while its item is the only
// one to find shows what it is shut in, the stars round it, and costs one hint; with what it is
// shut in out of the chapter, there is nothing to show and the hint is not spent.
TEST_F(ShutThings, AHintShowsWhatAThingIsShutInAndIsSpentOnlyWhenItShowsSomething) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  // Room by room, each item with a thing shut inside another, and that other.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> shut;
  for (SpyRoom* room : planSearchRooms()) {
    const std::map<std::string, std::string> shownBy = revealers(room->GetName());
    for (const SpyItem& item : room->GetItems()) {
      for (const SpyObject* object : item.objects) {
        const auto by = shownBy.find(object->GetName());
        if (by == shownBy.end()) continue;
        shut[room->GetName()].emplace_back(item.name, by->second);
        break;
      }
    }
  }
  ASSERT_TRUE(shut.count("library") && shut.count("venn_cabin"));

  for (size_t round = 0;; ++round) {
    std::map<std::string, std::string> sections;
    for (const auto& room : shut) {
      if (round < room.second.size()) sections[room.first] = "MustBeItems = " + room.second[round].first + "\n";
    }
    if (sections.empty()) break;
    ASSERT_NO_FATAL_FAILURE(startChapter(sections));
    for (const auto& section : sections) {
      const auto& [item, opener] = shut[section.first][round];
      SCOPED_TRACE(section.first + ": " + item + " in " + opener);
      SpyRoom* room = enterAtOnce(section.first);
      ASSERT_NE(room, nullptr);
      ASSERT_EQ(room->GetActiveItems().size(), 1u);
      ASSERT_EQ(room->GetActiveItems()[0].name, item);
      const int hints = app->GetHintsLeft();
      const HintFrames lens = clickTheLens();
      shots.Take(section.first + "_" + item);
      const SpyObject* shown = room->GetHintObject();
      ASSERT_NE(shown, nullptr) << "the lens showed nothing";
      EXPECT_EQ(shown->GetName(), opener);
      EXPECT_EQ(app->GetHintsLeft(), hints - 1);
      const auto [changed, roundIt] = changedRound(lens, *shown);
      // The room's own animations change pixels too, the more beside a small thing's ring.
      EXPECT_GT(roundIt, 500) << "the hint showed nothing round " << opener;
      EXPECT_GE(roundIt * 2, changed) << roundIt << " of the " << changed << " pixels the hint changed lie round " << opener;
      frames(4.0);
      clearTheWay();
    }
  }

  // What the first of each room's shut things is in, out of the chapter: nothing to show.
  std::map<std::string, std::string> sections;
  for (const auto& room : shut) {
    sections[room.first] = "MustBeItems = " + room.second[0].first + "\nHiddenObjects = " + room.second[0].second + "\n";
  }
  ASSERT_NO_FATAL_FAILURE(startChapter(sections));
  for (const auto& section : sections) {
    SCOPED_TRACE(section.first);
    SpyRoom* room = enterAtOnce(section.first);
    ASSERT_NE(room, nullptr);
    const int hints = app->GetHintsLeft();
    ASSERT_GT(hints, 0);
    clickTheLens();
    EXPECT_EQ(room->GetHintObject(), nullptr);
    EXPECT_EQ(app->GetHintsLeft(), hints);
    clearTheWay();
  }
}

}  // namespace
