// The game while its window is away from the front: it stands still and shows it, and the click that
// brings it back is taken as the click it is.
#include "game/core/gui_helpers.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guiserver.h"
#include "tests/game/support/round_play_fixture.h"

#include <string>
#include <vector>

namespace {

class AwayFromTheFront : public gametest::RealGameTest {
 protected:
  // The mean brightness (0-255) of the top of the room's picture in the frame last shown, far from
  // the middle where the pause's watch lies.
  double topOfRoomBrightness() const {
    const std::vector<uint32_t> pixels = frontBuffer();
    const int width = 800;
    if (pixels.size() < static_cast<size_t>(width) * 150) return -1.0;
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < 150; ++y) {
      for (int x = 140; x < 800; ++x) {
        const uint32_t argb = pixels[static_cast<size_t>(y) * width + x];
        sum += ((argb >> 16 & 0xFF) + (argb >> 8 & 0xFF) + (argb & 0xFF)) / 3.0;
        ++count;
      }
    }
    return sum / count;
  }
  // The panel's clock as last shown.
  std::vector<uint32_t> clockPixels() const {
    const std::vector<uint32_t> pixels = frontBuffer();
    const aRect clock = guiutil::screenRect(*inside(names::kGamePanel, names::kClock));
    std::vector<uint32_t> shown;
    for (int y = clock.y; y < clock.y + clock.height; ++y) {
      for (int x = clock.x; x < clock.x + clock.width; ++x) shown.push_back(pixels[static_cast<size_t>(y) * 800 + x]);
    }
    return shown;
  }
  std::wstring clockText() const { return inside(names::kGamePanel, names::kTimerText)->GetText(); }
  // Things of the room a single click finds, with no card after it.
  std::vector<SpyObject*> plainThings(const SpyRoom& room) const {
    std::vector<SpyObject*> found;
    for (const SpyItem& item : room.GetActiveItems()) {
      if (item.objects.size() != 1 || item.containers[0] != item.objects[0] || item.messages[0].enabled) continue;
      if (item.objects[0]->GetState() == SpyObject::kInPicture) found.push_back(item.objects[0]);
    }
    return found;
  }

  gametest::PrivateHome home;
  gametest::Screenshots shots;
};

// In the stateroom with its clock running, the window goes to the background: the screen shows the
// pause's look and the clock reads "Paused" at once. A while later the window comes back with a
// click, a mouse's press held over a frame or a touchpad's tap quicker than one; the devices, taken
// from the game while it was away, are acquired again. The click on a thing finds it, the click on
// the plan's button goes to the plan, and the time away is not on the clock.
TEST_F(AwayFromTheFront, TheClickThatBringsTheGameBackIsTakenAndTheTimeAwayIsNotCounted) {
  struct Case {
    const char* name;
    bool tap;
    bool onPlanButton;
  } cases[] = {
      {"a press on a thing", false, false},
      {"a tap on a thing", true, false},
      {"a tap on the plan's button", true, true},
  };
  start();
  post(GameApp::kStartLevelMessage, 1);
  frames(0.5);
  clearTheWay();
  for (const Case& c : cases) {
    if (app->GetState() != GameApp::kStateRoom) {
      app->EnterRoom("stateroom");
      frames(1.0);
      clearTheWay();
    }
    SpyRoom* room = currentSearchRoom();
    ASSERT_NE(room, nullptr) << c.name;
    const std::vector<SpyObject*> things = plainThings(*room);
    ASSERT_FALSE(things.empty()) << c.name;
    SpyObject* thing = things[0];
    if (c.onPlanButton) {
      const GUI::Widget* button = inside(names::kGamePanel, names::kBtnMap);
      qpTestInjectMouseMove(app->getWindow(), button->GetAbsoluteX() + button->GetWidth() / 2,
                            button->GetAbsoluteY() + button->GetHeight() / 2);
      frame();
    } else {
      ASSERT_TRUE(pointAt(thing)) << c.name;
    }
    frames(0.3);
    ASSERT_NE(clockText(), localeText(names::kTimePausedKey)) << c.name << ": the clock does not run";
    const double inFront = topOfRoomBrightness();
    const int found = room->GetItemsFound();
    const float timeLeft = app->GetTimeLeft();

    qpTestInjectWindowEvent(app->getWindow(), QpTestWindowEvent::FocusLost);
    pump();
    ASSERT_FALSE(app->isActive()) << c.name;
    qpTestLoseInput(false);
    shots.Take(std::string("away_") + (c.tap ? "tap" : "press") + (c.onPlanButton ? "_button" : "_thing"));
    EXPECT_EQ(clockText(), localeText(names::kTimePausedKey)) << c.name;
    EXPECT_LT(topOfRoomBrightness(), inFront * 0.6) << c.name << ": no pause over the room";
    // Drawn again while away (a window uncovered asks for it), the clock's hand stands where it was.
    const std::vector<uint32_t> whenAway = clockPixels();
    for (int i = 0; i < 3; ++i) app->render();
    EXPECT_TRUE(clockPixels() == whenAway) << c.name << ": the clock's hand moves while the game is away";

    // Away for less than a stall, which the clock would never count anyway.
    qpTestAdvanceClockMs(400.0);
    qpTestInjectWindowEvent(app->getWindow(), QpTestWindowEvent::FocusGained);
    qpTestInjectMouseButton(app->getWindow(), 0, true);
    if (c.tap) qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame();
    if (!c.tap) qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame();
    EXPECT_TRUE(app->isActive()) << c.name;
    if (c.onPlanButton) {
      EXPECT_EQ(app->GetState(), GameApp::kStateMap) << c.name;
      EXPECT_EQ(room->GetItemsFound(), found) << c.name;
    } else {
      EXPECT_TRUE(thing->IsVanishing()) << c.name;
      EXPECT_EQ(room->GetItemsFound(), found + 1) << c.name;
      EXPECT_EQ(room->GetMissCount(), 0) << c.name;
      EXPECT_GE(app->GetTimeLeft(), timeLeft - 2.5f * static_cast<float>(frameMs) / 1000.0f) << c.name;
      EXPECT_NE(clockText(), localeText(names::kTimePausedKey)) << c.name;
      EXPECT_GT(topOfRoomBrightness(), inFront * 0.8) << c.name << ": the pause stays over the room";
      shots.Take(std::string("back_") + (c.tap ? "tap" : "press"));
    }
  }
}

}  // namespace

// The pause a click on the clock makes looks the same: the veil and watch over the room, the clock
// reading "Paused" until a key ends it.
TEST_F(AwayFromTheFront, TheClocksOwnPauseLooksTheSame) {
  start();
  ASSERT_NO_FATAL_FAILURE(enterStateroom());
  frames(0.3);
  ASSERT_NE(clockText(), localeText(names::kTimePausedKey));
  const double inFront = topOfRoomBrightness();
  clickOn(inside(names::kGamePanel, names::kClock));
  EXPECT_EQ(clockText(), localeText(names::kTimePausedKey));
  EXPECT_LT(topOfRoomBrightness(), inFront * 0.6);
  qpTestInjectDik(DIK_SPACE, true);
  frame();
  qpTestInjectDik(DIK_SPACE, false);
  frame();
  EXPECT_NE(clockText(), localeText(names::kTimePausedKey));
}

namespace {

class AwayFromARound : public gametest::RoundPlayTest {
 protected:
  // The share of the keys cursor's solid pixels that the last frame shows as the cursor has them,
  // the cursor's hot spot at the point: near all where the game drew its pointer there.
  double keysShownAt(Point at) const {
    const GUI::MouseCursor* keys = GUI::Server::getSingleton()->GetMouseCursor(names::kDeskSearchFirstTool);
    if (!keys) return -1.0;
    const aAnim& image = keys->GetAnimation();
    const std::vector<uint32_t> pixels = frontBuffer();
    long solid = 0, shown = 0;
    for (int v = 0; v < image.getFrameHeight(); ++v) {
      for (int u = 0; u < image.getFrameWidth(); ++u) {
        const uint32_t want = image.getPixel(u, v);
        const int x = at.x - keys->GetHotSpotX() + u, y = at.y - keys->GetHotSpotY() + v;
        if ((want >> 24) != 0xFF || x < 0 || y < 0 || x >= 800 || y >= 600) continue;
        ++solid;
        shown += sameColour(want, pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]);
      }
    }
    return solid > 0 ? static_cast<double>(shown) / solid : -1.0;
  }

  gametest::PrivateHome home;
  gametest::Screenshots shots;
};

}  // namespace

// In the desk's round with the keys in hand, the window goes to the background and the mouse moves
// on: the frame shown while the game is away has no keys at the place the pointer left nor where it
// went (the pointer over the window is the system's, shown at once), also drawn again as a window
// uncovered asks. Back in front, the system's pointer is hidden at once and the next frame draws the
// keys where the pointer is.
TEST_F(AwayFromARound, TheToolInHandIsNotLeftOnTheScreenWhileAway) {
  BonusRound* reached = nullptr;
  ASSERT_NO_FATAL_FAILURE(reachRound(3, reached));
  const auto* round = dynamic_cast<const FindBoozeAndGun*>(reached);
  ASSERT_NE(round, nullptr);
  clickOn(round->GetBoard()->FindChild(names::kDeskSearchFirstTool, true));
  ASSERT_TRUE(round->GetProgress() & FindBoozeAndGun::kFirstToolHeld);
  // On the wall above the desk, then lower down over the desk.
  const Point left{kBoardLeft + 300, 140}, went{kBoardLeft + 220, 420};
  moveTo(left);
  frames(0.3);
  shots.Take("keys_in_hand");
  ASSERT_GT(keysShownAt(left), 0.95) << "the keys are not drawn at the pointer";

  qpTestInjectWindowEvent(app->getWindow(), QpTestWindowEvent::FocusLost);
  pump();
  ASSERT_FALSE(app->isActive());
  shots.Take("away");
  EXPECT_LT(keysShownAt(left), 0.3) << "the keys stay drawn where the pointer left";
  EXPECT_TRUE(qpTestCursor().visible) << "no pointer over the window while the game is away";
  qpTestInjectMouseMove(app->getWindow(), went.x, went.y);
  pump();
  app->render();
  EXPECT_LT(keysShownAt(left), 0.3) << "drawn again while away";
  EXPECT_LT(keysShownAt(went), 0.3) << "drawn again while away";

  qpTestInjectWindowEvent(app->getWindow(), QpTestWindowEvent::FocusGained);
  pump();
  EXPECT_FALSE(qpTestCursor().visible) << "the system's pointer beside the game's";
  frame();
  shots.Take("back");
  EXPECT_GT(keysShownAt(went), 0.95) << "the keys are not drawn at the pointer once back";
  EXPECT_LT(keysShownAt(left), 0.3);
}

