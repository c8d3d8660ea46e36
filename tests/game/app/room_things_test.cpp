// Each search room as it ships with every one of its things on show at once: the picture saved into
// the build folder for a reviewer to judge what is hard to see, with how much of each thing shows
// beside it; and, in a room whose things are drawn to be fair finds, each thing checked to show in
// the frame (not lost under another drawn after it or under the list, nor drawn in the colours of
// what lies behind it).
#include "tests/game/support/real_game_fixture.h"
#include "tests/game/support/shown_pixels.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>

namespace {

// A fair find shows at least this many such pixels.
constexpr int kVisiblePixels = 150;

struct SearchRoom {
  const char* name;
  // Whether every thing of the room is held to kVisiblePixels; a room whose things are still being
  // redrawn only has its picture and figures written.
  bool fair;
};

void PrintTo(const SearchRoom& room, std::ostream* out) { *out << room.name; }

class RoomThings : public gametest::RealGameTest, public ::testing::WithParamInterface<SearchRoom> {
 protected:
  std::vector<uint32_t> drawn() {
    app->render();
    return frontBuffer();
  }
  // A player who has never played, whichever room's test ran before in the same home.
  gametest::PrivateHome home;
};

TEST_P(RoomThings, EveryThingShowsInThePictureWithAllOnShow) {
  const std::string name = GetParam().name;
  ASSERT_NO_FATAL_FAILURE(openInChapterFour(name));
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("TESTER"));
  ASSERT_NO_FATAL_FAILURE(enterInChapterFour(name));
  SpyRoom* room = currentSearchRoom();

  // Every object of every item in the picture, whatever the chapter chose or keeps hidden; the
  // containers too, though they are places to put things, not things to find.
  std::vector<SpyObject*> things, containers;
  for (const SpyItem& item : room->GetItems()) {
    for (SpyObject* object : item.objects) {
      if (std::find(things.begin(), things.end(), object) == things.end()) things.push_back(object);
    }
    for (SpyObject* container : item.containers) {
      if (container && std::find(item.objects.begin(), item.objects.end(), container) == item.objects.end()) containers.push_back(container);
    }
  }
  ASSERT_FALSE(things.empty());
  // The pointer rests on the panel, away from the picture.
  qpTestInjectMouseMove(app->getWindow(), 20, 590);
  frame();
  for (SpyObject* object : things) object->SetState(SpyObject::kInPicture, false);
  for (SpyObject* container : containers) container->SetState(SpyObject::kInPicture, false);

  const std::vector<uint32_t> with = drawn();
  gametest::Screenshots shots;
  shots.Take(name);
  std::ofstream figures(shots.Folder() + "visible.txt");
  figures << "; pixels of each thing that change by " << gametest::kVisibleStep << " or more when it leaves the picture\n";
  const std::map<SpyObject*, std::vector<int>> visible = gametest::shownPixels(things, with, [this] { return drawn(); });
  for (SpyObject* object : things) {
    const int count = static_cast<int>(visible.at(object).size());
    figures << object->GetName() << " " << count << "\n";
    if (GetParam().fair) {
      EXPECT_GE(count, kVisiblePixels) << object->GetName() << " in " << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SearchRooms, RoomThings,
                         ::testing::Values(SearchRoom{"stateroom", true}, SearchRoom{"galley", true}, SearchRoom{"library", true},
                                           SearchRoom{"ashcombe_room", true}, SearchRoom{"venn_cabin", true}, SearchRoom{"chapel", true}),
                         [](const ::testing::TestParamInfo<SearchRoom>& info) { return std::string(info.param.name); });

}  // namespace
