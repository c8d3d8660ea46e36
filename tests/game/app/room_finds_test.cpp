// Every thing of each search room as it ships, found by a player's clicks: a chapter made to ask for
// all of a room's items at once, each item named by the private message and then clicked as a player
// clicks it (shown first by what reveals it, carried to its container). A thing drawn under
// another, a reveal that never shows its thing, or a part that does not go on its container fails.
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>

namespace {

class RoomFinds : public gametest::RealGameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // The level's clock matters little here; longer frames keep the test short.
    frameMs = 100.0;
  }

  // The room's items, in the file's order.
  std::vector<std::string> itemsOf(const std::string& room) const {
    std::vector<std::string> items;
    aOptionsFile list(data + "rooms/" + room + "/" + names::kSpyItemsFile);
    for (list.firstSection(); !list.isSectionEnd(); list.nextSection()) items.push_back(list.getSectionName());
    return items;
  }

  // Chapter four's section for `room` is made to ask for `items`.
  void askFor(const std::string& room, const std::vector<std::string>& items) {
    std::string every;
    for (const std::string& item : items) every += (every.empty() ? "" : ", ") + item;
    setChapterFourRoom(room, std::string(names::kMustBeItemsKey) + " = " + every + "\n" + names::kItemsCountKey + " = 0 0 0\n");
  }

  gametest::PrivateHome home;
};

TEST_P(RoomFinds, APlayerFindsEveryThingOfTheRoom) {
  const std::string name = GetParam();
  std::vector<std::string> left = itemsOf(name);
  ASSERT_FALSE(left.empty());
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("TESTER"));
  // Items that share a thing (two pockets of one coat) are never asked for together: what one
  // chapter leaves out, the next start of it asks for.
  for (int pass = 0; pass < 4 && !left.empty(); ++pass) {
    ASSERT_NO_FATAL_FAILURE(askFor(name, left));
    ASSERT_NO_FATAL_FAILURE(enterInChapterFour(name));
    SpyRoom* room = currentSearchRoom();
    ASSERT_FALSE(room->GetActiveItems().empty()) << name << " asks for none of its items";
    // With every thing still in the picture, each that shows takes the pointer (nothing drawn over
    // it), and so does each thing that reveals another.
    std::vector<SpyObject*> shown;
    for (const SpyItem& item : room->GetActiveItems()) {
      for (const std::vector<SpyObject*>* list : {&item.objects, &item.containers}) {
        for (SpyObject* object : *list) {
          if (object && object->GetState() == SpyObject::kInPicture) shown.push_back(object);
        }
      }
    }
    for (const auto& hidden : revealers(name)) shown.push_back(room->FindObjectByName(hidden.second, false));
    for (SpyObject* object : shown) {
      ASSERT_NE(object, nullptr);
      EXPECT_TRUE(pointAt(object)) << object->GetName() << " in " << name << " is covered";
    }
    // The last find completes the room, and its box takes the player back to the ship's plan.
    findEverything();
    for (const SpyItem& item : room->GetActiveItems()) {
      EXPECT_TRUE(item.IsComplete()) << item.name << " in " << name;
      left.erase(std::remove(left.begin(), left.end(), item.name), left.end());
    }
  }
  EXPECT_TRUE(left.empty()) << left.size() << " items of " << name << " never asked for, the first " << left.front();
}

INSTANTIATE_TEST_SUITE_P(SearchRooms, RoomFinds,
                         ::testing::Values("stateroom", "galley", "library", "ashcombe_room", "venn_cabin", "chapel"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
