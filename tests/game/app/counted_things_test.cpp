// A thing that comes in several pieces is named on the list by how many are left ("Three
// sovereigns", "Two sovereigns" ...); once its last piece is found, its line is struck under the
// name the list first gave it, the whole one, not the last count's.
#include "game/services/cross_button.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class CountedThings : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // Longer frames than a player's, for CI's time: the rooms go by their clock.
    frameMs = 100.0;
  }

  // The list's lines in order: line i shows the room's active item i.
  std::vector<CrossButton*> lines() const {
    std::vector<CrossButton*> found;
    for (GUI::Widget* child : app->Find(names::kInfoSpyRoom)->GetChildren()) {
      if (auto* line = dynamic_cast<CrossButton*>(child)) found.push_back(line);
    }
    return found;
  }
  // Each active item's line, by the item's name.
  std::map<std::string, CrossButton*> lineOf(const SpyRoom& room) const {
    std::map<std::string, CrossButton*> by;
    const std::vector<CrossButton*> all = lines();
    for (size_t i = 0; i < room.GetActiveItems().size() && i < all.size(); ++i) by[room.GetActiveItems()[i].name] = all[i];
    return by;
  }

  gametest::PrivateHome home;
  // Each room's list with its counted things struck, for a reviewer.
  gametest::Screenshots shots;
};

TEST_F(CountedThings, AFinishedOneIsStruckUnderItsWholeName) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  // A chapter that asks in every search room for each of its things named by how many pieces are
  // left, and for one thing more, left unfound so that the room stays open.
  std::string level = "[General]\nTime = 3600\nHintsCount = 5\n";
  std::map<std::string, std::vector<std::string>> counted;
  for (SpyRoom* room : planSearchRooms()) {
    std::string asked;
    for (const SpyItem& item : room->GetItems()) {
      if (item.labels.front() == item.labels.back()) continue;
      counted[room->GetName()].push_back(item.name);
      asked += (asked.empty() ? "" : ", ") + item.name;
    }
    if (asked.empty()) continue;
    level += "[Room." + room->GetName() + "]\nMustBeItems = " + asked + "\nItemsCount = " +
             std::to_string(counted[room->GetName()].size() + 1) + " 0 0\n";
  }
  ASSERT_FALSE(counted.empty());
  ASSERT_TRUE(qp2dtest::writeFile(data + "levels/level1.ini", level));
  post(GameApp::kStartLevelMessage, 1);
  frames(0.5);
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);

  for (const auto& [name, things] : counted) {
    SCOPED_TRACE(name);
    app->EnterRoom(name);
    frames(1.0);
    clearTheWay();
    SpyRoom* room = currentSearchRoom();
    ASSERT_NE(room, nullptr);
    // The level's own things come first in the list, the one more last.
    ASSERT_EQ(room->GetActiveItems().size(), things.size() + 1);
    for (size_t i = 0; i < things.size(); ++i) {
      ASSERT_NE(std::find(things.begin(), things.end(), room->GetActiveItems()[i].name), things.end());
    }
    // The names the list gives them before any piece is found: the room's texts for all of them.
    std::map<std::string, CrossButton*> line = lineOf(*room);
    std::map<std::string, std::wstring> whole;
    for (const std::string& thing : things) {
      ASSERT_TRUE(line.count(thing)) << thing;
      whole[thing] = line[thing]->GetText();
    }
    ASSERT_NO_FATAL_FAILURE(findEverything(things.size()));
    ASSERT_EQ(currentSearchRoom(), room);
    shots.Take(name);
    line = lineOf(*room);
    for (const std::string& thing : things) {
      EXPECT_EQ(line[thing]->GetText(), whole[thing]) << thing;
      EXPECT_TRUE(line[thing]->IsAnimated()) << thing << " is not struck";
    }
  }
}

}  // namespace
