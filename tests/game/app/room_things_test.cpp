// Each search room as it ships with every one of its things on show at once: the picture saved into
// the build folder for a reviewer to judge what is hard to see, with how much of each thing shows
// beside it; and, in a room whose things are drawn to be fair finds, each thing checked to show in
// the frame (not lost under another drawn after it or under the list, nor drawn in the colours of
// what lies behind it).
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>

namespace {

// A pixel the player can tell apart from what was there before: a clear step in some channel.
constexpr int kVisibleStep = 40;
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
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(qpTestReadFrontBuffer(&pixels, &width, &height));
    m_width = width;
    return pixels;
  }
  struct Box {
    int x0, y0, x1, y1;
    bool meets(const Box& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
  };
  Box boxOf(SpyObject* object) const {
    return {static_cast<int>(object->GetX()), static_cast<int>(object->GetY()), static_cast<int>(object->GetX() + object->GetWidth()) + 1,
            static_cast<int>(object->GetY() + object->GetHeight()) + 1};
  }
  // Pixels of each thing's rectangle that change visibly when it leaves the picture. Things whose
  // rectangles do not meet leave it together, one frame for each such group.
  std::map<SpyObject*, int> visiblePixels(const std::vector<SpyObject*>& things, const std::vector<uint32_t>& with) {
    std::vector<std::vector<SpyObject*>> groups;
    for (SpyObject* object : things) {
      auto apart = [&](const std::vector<SpyObject*>& group) {
        return std::none_of(group.begin(), group.end(), [&](SpyObject* other) { return boxOf(other).meets(boxOf(object)); });
      };
      auto group = std::find_if(groups.begin(), groups.end(), apart);
      if (group == groups.end()) {
        groups.emplace_back();
        group = groups.end() - 1;
      }
      group->push_back(object);
    }
    std::map<SpyObject*, int> visible;
    for (const std::vector<SpyObject*>& group : groups) {
      for (SpyObject* object : group) object->SetState(SpyObject::kFound, false);
      const std::vector<uint32_t> without = drawn();
      for (SpyObject* object : group) object->SetState(SpyObject::kInPicture, false);
      if (without.size() != with.size() || m_width <= 0) continue;
      const int height = static_cast<int>(with.size()) / m_width;
      for (SpyObject* object : group) {
        const Box box = boxOf(object);
        int count = 0;
        for (int y = std::max(0, box.y0); y < std::min(height, box.y1); ++y) {
          for (int x = std::max(0, box.x0); x < std::min(m_width, box.x1); ++x) {
            const size_t at = static_cast<size_t>(y * m_width + x);
            int step = 0;
            for (int shift : {16, 8, 0}) {
              step = std::max(step, std::abs(static_cast<int>((with[at] >> shift) & 0xFF) - static_cast<int>((without[at] >> shift) & 0xFF)));
            }
            if (step >= kVisibleStep) ++count;
          }
        }
        visible[object] = count;
      }
    }
    return visible;
  }

  // A player who has never played, whichever room's test ran before in the same home.
  gametest::PrivateHome home;

 private:
  int m_width = 0;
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
  figures << "; pixels of each thing that change by " << kVisibleStep << " or more when it leaves the picture\n";
  const std::map<SpyObject*, int> visible = visiblePixels(things, with);
  for (SpyObject* object : things) {
    figures << object->GetName() << " " << visible.at(object) << "\n";
    if (GetParam().fair) {
      EXPECT_GE(visible.at(object), kVisiblePixels) << object->GetName() << " in " << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SearchRooms, RoomThings,
                         ::testing::Values(SearchRoom{"stateroom", true}, SearchRoom{"galley", true}, SearchRoom{"library", true},
                                           SearchRoom{"ashcombe_room", true}, SearchRoom{"venn_cabin", true}, SearchRoom{"chapel", true}),
                         [](const ::testing::TestParamInfo<SearchRoom>& info) { return std::string(info.param.name); });

}  // namespace
