// The ship's plan as it ships: every room a chapter searches has its button on the plan, and the
// buttons and their captions lie on the plan clear of one another and of the room's photograph; each
// chapter lights its own rooms, each with the length of its list, and the plan counts the rooms and
// the things still to find. A frame of each chapter's plan goes to the build folder.
#include "engine/util/a_format.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/gui_helpers.h"
#include "game/services/lookup_helpers.h"
#include "tests/game/support/real_game_fixture.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class ShipPlan : public gametest::RealGameTest {
 protected:
  std::vector<GUI::Widget*> roomButtons() const {
    std::vector<GUI::Widget*> buttons;
    for (GUI::Widget* child : app->Find(names::kShipMap)->GetChildren()) {
      if (child->IsA(names::kRoomButtonClass)) buttons.push_back(child);
    }
    return buttons;
  }

  gametest::PrivateHome home;
};

bool meet(const aRect& a, const aRect& b) {
  const aRect over = a.intersect(b);
  return over.width > 0 && over.height > 0;
}

bool holds(const aRect& outer, const aRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(ShipPlan, EveryRoomOfTheChaptersLiesOnThePlanClearOfTheOthersAndOfThePhotograph) {
  start();
  // The rooms the chapters search, by the level files.
  std::set<std::string> searched;
  for (int level = 1; level <= app->GetLevelCount(); ++level) {
    aOptionsFile file(data + "levels/level" + std::to_string(level) + ".ini");
    const std::string prefix = names::kRoomSectionPrefix;
    for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
      const std::string section = file.getSectionName();
      if (section.compare(0, prefix.size(), prefix) == 0 && section.substr(prefix.size()) != names::kSalonRoom) {
        searched.insert(section.substr(prefix.size()));
      }
    }
  }
  std::set<std::string> onPlan;
  // Each button and its caption, as they lie on the screen.
  std::vector<std::pair<std::string, aRect>> parts;
  for (GUI::Widget* button : roomButtons()) {
    onPlan.insert(button->GetName());
    parts.emplace_back(button->GetName(), guiutil::screenRect(*button));
    ASSERT_FALSE(button->GetChildren().empty()) << button->GetName();
    parts.emplace_back(button->GetName() + "'s caption", guiutil::screenRect(*button->GetChildren().front()));
  }
  EXPECT_EQ(onPlan, searched);

  const aRect plan = guiutil::screenRect(*app->Find(names::kShipMap));
  const aRect photo = guiutil::screenRect(*app->Find(names::kRoomPhoto));
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(holds(plan, parts[i].second)) << parts[i].first << " leaves the plan";
    EXPECT_FALSE(meet(photo, parts[i].second)) << parts[i].first << " lies under the room's photograph";
    for (size_t k = i + 1; k < parts.size(); ++k) {
      EXPECT_FALSE(meet(parts[i].second, parts[k].second)) << parts[i].first << " meets " << parts[k].first;
    }
  }
}

TEST_F(ShipPlan, EachChapterLightsItsRoomsWithTheLengthsOfTheirLists) {
  gametest::Screenshots shots;
  start();
  for (int level = 1; level <= app->GetLevelCount(); ++level) {
    SCOPED_TRACE("chapter " + std::to_string(level));
    post(GameApp::kStartLevelMessage, static_cast<WPARAM>(level));
    frames(0.5);
    if (app->GetScenePlayer()->IsScenePlaying()) endScene();
    clearTheWay();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    int rooms = 0, things = 0;
    for (GUI::Widget* button : roomButtons()) {
      const bool open = app->IsRoomAvailable(button->GetName());
      EXPECT_EQ(button->IsVisible(true), open) << button->GetName();
      if (!open) continue;
      const auto* room = dynamic_cast<const SpyRoom*>(app->GetRoom(button->GetName()));
      ASSERT_NE(room, nullptr) << button->GetName();
      const int listed = static_cast<int>(room->GetActiveItems().size());
      EXPECT_GT(listed, 0) << button->GetName();
      EXPECT_EQ(button->FindChild(names::kRoomCounter, false)->GetText(), std::to_wstring(listed)) << button->GetName();
      ++rooms;
      things += listed;
    }
    EXPECT_EQ(inside(names::kMapInfo, names::kMapRoomsLeft)->GetText(),
              formatText(localeText(names::kMapRoomsLeft), {aFormatArg(rooms)}));
    EXPECT_EQ(inside(names::kMapInfo, names::kMapItemsLeft)->GetText(),
              formatText(localeText(names::kMapItemsLeft), {aFormatArg(things)}));
    shots.Take("level" + std::to_string(level) + "_plan");
  }
}

}  // namespace
