// A player's clicks as the shipped game meets them: taps quicker than a frame, driven through the
// input seam.
#include "tests/game/support/real_game_fixture.h"

#include <vector>

namespace {

class Clicks : public gametest::RealGameTest {
 protected:
  // Pressed and let go between two frames, as a touchpad's tap or a click during a slow frame.
  void tap() {
    qpTestInjectMouseButton(app->getWindow(), 0, true);
    qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame();
    frame();
  }
  void tapOn(const GUI::Widget* widget) {
    qpTestInjectMouseMove(app->getWindow(), widget->GetAbsoluteX() + widget->GetWidth() / 2,
                          widget->GetAbsoluteY() + widget->GetHeight() / 2);
    frame();
    tap();
  }
  // Things of the room's active items that a single click finds: in the picture, their own
  // container, the item's only thing; with a box after the find or without.
  std::vector<SpyObject*> singleThings(const SpyRoom& room, bool withBox) const {
    std::vector<SpyObject*> found;
    for (const SpyItem& item : room.GetActiveItems()) {
      if (item.objects.size() != 1 || item.containers[0] != item.objects[0]) continue;
      if (item.objects[0]->GetState() != SpyObject::kInPicture || item.messages[0].enabled != withBox) continue;
      found.push_back(item.objects[0]);
    }
    return found;
  }

  gametest::PrivateHome home;
};

// A tap on the ship's register's Return, on the plan's room button and on a thing of the room is
// taken as a click, each once.
TEST_F(Clicks, TapsQuickerThanAFrameAreTaken) {
  ASSERT_NO_FATAL_FAILURE(startToRegister());
  gametest::typeText("Tess", [this] { frame(); });
  qpTestInjectDik(DIK_RETURN, true);
  qpTestInjectDik(DIK_RETURN, false);
  frames(0.5);
  EXPECT_EQ(g_player.name, "Tess");
  ASSERT_TRUE(shown(names::kTitleScreen));

  post(GameApp::kStartLevelMessage, 1);
  frames(0.5);
  clearTheWay();
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  tapOn(inside(names::kShipMap, "stateroom"));
  frames(1.0);
  ASSERT_NE(currentSearchRoom(), nullptr);
  EXPECT_EQ(currentSearchRoom()->GetName(), "stateroom");
  clearTheWay();

  SpyRoom* room = currentSearchRoom();
  const std::vector<SpyObject*> things = singleThings(*room, false);
  ASSERT_FALSE(things.empty());
  ASSERT_TRUE(pointAt(things[0]));
  tap();
  EXPECT_TRUE(things[0]->IsVanishing());
  EXPECT_EQ(room->GetItemsFound(), 1);
  EXPECT_EQ(room->GetMissCount(), 0);
}

}  // namespace
