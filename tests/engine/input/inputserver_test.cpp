#include "engine/gfx/a_anim.h"
#include "engine/input/a_inputserver.h"
#include "tests/engine/input/loop_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using qp2dtest::LoopFixture;

namespace {
class InputServer : public LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    open();
  }

  // One frame's poll after the given milliseconds.
  void poll(double ms = 16) {
    qpTestAdvanceClockMs(ms);
    input->update();
  }

  // The client position the next update reads.
  void moveTo(int x, int y) {
    qpTestInjectMouseMove(window(), x, y);
    pump();
  }
  void click(int button, bool down) { qpTestInjectMouseButton(window(), button, down); }
};
}  // namespace

TEST_F(InputServer, KeysAndButtonsGoThroughTheFourStates) {
  // Each step: the key and the left button set down or up before the poll, and the state read.
  struct Step {
    bool down;
    int32_t state;
  } steps[] = {{true, 2}, {true, 3}, {true, 3}, {false, 1}, {false, 0}, {true, 2}, {false, 1}, {true, 2}};
  bool wasDown = false;
  for (const Step& step : steps) {
    if (step.down != wasDown) {
      qpTestInjectDik(DIK_SPACE, step.down);
      click(0, step.down);
      wasDown = step.down;
    }
    poll();
    EXPECT_EQ(input->getKeyState(DIK_SPACE), step.state);
    EXPECT_EQ(input->getButtonState(0), step.state);
    EXPECT_EQ(input->isAnyKeyPressed(), step.state == 2);
    EXPECT_EQ(input->isAnyButtonPressed(), step.state == 2);
  }
  EXPECT_EQ(input->getKeyState(DIK_A), 0);
  EXPECT_EQ(input->getKeyState(256), 0);
  EXPECT_EQ(input->getButtonState(1), 0);
}

// A tap quicker than a frame (a touchpad's, a slow frame's) is still a press and a release, and a
// held key let go and pressed again within one frame is pressed again.
TEST_F(InputServer, EveryPressBetweenPollsIsSeenOnce) {
  poll();
  qpTestInjectDik(DIK_A, true);
  qpTestInjectDik(DIK_A, false);
  click(1, true);
  click(1, false);
  const int32_t tap[] = {aInputServer::kPressed, aInputServer::kReleased, aInputServer::kUp};
  for (int32_t state : tap) {
    poll();
    EXPECT_EQ(input->getKeyState(DIK_A), state);
    EXPECT_EQ(input->getButtonState(1), state);
  }
  qpTestInjectDik(DIK_A, true);
  poll();
  poll();
  ASSERT_EQ(input->getKeyState(DIK_A), aInputServer::kHeld);
  qpTestInjectDik(DIK_A, false);
  qpTestInjectDik(DIK_A, true);
  const int32_t again[] = {aInputServer::kReleased, aInputServer::kPressed, aInputServer::kHeld};
  for (int32_t state : again) {
    poll();
    EXPECT_EQ(input->getKeyState(DIK_A), state);
  }
}

TEST_F(InputServer, MouseMotionWheelAndCursorPosition) {
  moveTo(100, 200);
  qpTestInjectWheel(window(), 1);
  poll();
  int32_t x = 0, y = 0;
  input->getCursorPos(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(input->getWheel(), 120);
  poll();
  EXPECT_EQ(input->getWheel(), 0);
  // Moving the cursor from the program is seen by the next poll.
  input->setCursorPos(640, 10);
  input->getCursorPos(x, y);
  EXPECT_EQ(x, 640);
  poll();
  input->getCursorPos(x, y);
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(input->getMouseState().lX, 0);
}

TEST_F(InputServer, DoubleClickOnTheSecondPressWithinTheTimeAtTheSamePlace) {
  struct Case {
    const char* name;
    double gapMs;  // between the release and the second press
    int moveX;     // the cursor's move in that time
    bool doubleClick;
  } cases[] = {
      {"quick", 100, 0, true},
      {"just in time", 450, 0, true},
      {"too slow", 520, 0, false},
      {"one pixel away", 100, 1, false},
  };
  for (const Case& c : cases) {
    moveTo(300, 300);
    poll();
    click(0, true);
    poll();
    EXPECT_FALSE(input->isDoubleClick(0)) << c.name;
    click(0, false);
    poll();
    if (c.moveX) moveTo(300 + c.moveX, 300);
    poll(c.gapMs / 2);
    click(0, true);
    poll(c.gapMs / 2);
    EXPECT_EQ(input->isDoubleClick(0), c.doubleClick) << c.name;
    // Only in that one frame, and a third press starts nothing.
    poll();
    EXPECT_FALSE(input->isDoubleClick(0)) << c.name;
    click(0, false);
    poll();
    poll(1000);
  }
}

TEST_F(InputServer, StatesStayWhileTheApplicationIsInactive) {
  qpTestInjectDik(DIK_W, true);
  poll();
  poll();
  ASSERT_EQ(input->getKeyState(DIK_W), 3);
  qpTestInjectWindowEvent(window(), QpTestWindowEvent::FocusLost);
  pump();
  ASSERT_FALSE(app->isActive());
  qpTestInjectDik(DIK_W, false);
  qpTestInjectDik(DIK_Q, true);
  poll();
  poll();
  EXPECT_EQ(input->getKeyState(DIK_W), 3);
  EXPECT_EQ(input->getKeyState(DIK_Q), 0);
}

// The click or key that brings the window back to the front is taken, a tap quicker than a frame
// too, also when the devices were taken from the game meanwhile and are acquired again; what was
// pressed while the window was away is not.
TEST_F(InputServer, ThePressThatBringsTheWindowBackIsTaken) {
  struct Case {
    const char* name;
    bool devicesTaken;
    bool tappedAway;  // the tap comes while the window is away, none with its return
  } cases[] = {
      {"back with a tap", false, false},
      {"back with a tap, the devices taken meanwhile", true, false},
      {"a tap away", false, true},
      {"a tap away, the devices taken meanwhile", true, true},
  };
  auto tap = [this] {
    click(0, true);
    click(0, false);
    qpTestInjectDik(DIK_A, true);
    qpTestInjectDik(DIK_A, false);
  };
  for (const Case& c : cases) {
    poll();
    qpTestInjectWindowEvent(window(), QpTestWindowEvent::FocusLost);
    pump();
    ASSERT_FALSE(app->isActive()) << c.name;
    if (c.devicesTaken) qpTestLoseInput(false);
    if (c.tappedAway) {
      tap();
      pump();
    }
    qpTestInjectWindowEvent(window(), QpTestWindowEvent::FocusGained);
    if (!c.tappedAway) tap();
    pump();
    ASSERT_TRUE(app->isActive()) << c.name;
    poll();
    const int32_t taken = c.tappedAway ? aInputServer::kUp : aInputServer::kPressed;
    EXPECT_EQ(input->getButtonState(0), taken) << c.name;
    EXPECT_EQ(input->getKeyState(DIK_A), taken) << c.name;
    poll();
    poll();
    EXPECT_EQ(input->getButtonState(0), aInputServer::kUp) << c.name;
    EXPECT_EQ(input->getKeyState(DIK_A), aInputServer::kUp) << c.name;
  }
}

TEST_F(InputServer, AHiddenCursorMakesTheMouseExclusive) {
  qpTestResetMessageBoxes();
  moveTo(10, 10);
  input->createMouse(false);
  EXPECT_FALSE(input->isCursorShown());
  EXPECT_TRUE(qpTestRelativeMouse());
  EXPECT_EQ(SendMessageA(window(), WM_SETCURSOR, 0, 0), 1);
  EXPECT_FALSE(qpTestCursor().visible);
  input->createMouse(true);
  EXPECT_FALSE(qpTestRelativeMouse());
  EXPECT_EQ(SendMessageA(window(), WM_SETCURSOR, 0, 0), 1);
  EXPECT_EQ(qpTestCursor().id, 0x7F00u);
}

TEST_F(InputServer, ACustomCursorIsACopyShownInPlaceOfTheWindowsCursor) {
  moveTo(10, 10);
  aAnim first, second;
  input->setCursorImage(&first, 3, -2);
  aAnim* shown = app->getCustomCursor();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, &first);
  EXPECT_EQ(input->getHotSpotX(), 3);
  EXPECT_EQ(input->getHotSpotY(), -2);
  // Inside the client area the window shows no cursor of its own: the engine draws this one.
  EXPECT_FALSE(qpTestCursor().visible);
  input->setCursorImage(&second, 0, 0);
  EXPECT_EQ(app->getCustomCursor(), shown);  // the copy is reused
  // Null, or the animation given last, removes it; the Windows cursor is back.
  input->setCursorImage(&second, 0, 0);
  EXPECT_EQ(app->getCustomCursor(), nullptr);
  EXPECT_EQ(qpTestCursor().id, 0x7F00u);
  input->setCursorImage(&first, 0, 0);
  ASSERT_NE(app->getCustomCursor(), nullptr);
  input->setCursorImage(nullptr, 0, 0);
  EXPECT_EQ(app->getCustomCursor(), nullptr);
  // A system cursor takes the custom one's place; the server's end frees it.
  input->setCursorImage(&first, 0, 0);
  input->setSystemCursor(0x7F03);
  EXPECT_EQ(app->getCustomCursor(), nullptr);
  EXPECT_EQ(qpTestCursor().id, 0x7F03u);
  input->setCursorImage(&second, 0, 0);
  app->deleteInputServer();
  EXPECT_EQ(app->getCustomCursor(), nullptr);
}

TEST_F(InputServer, SystemCursorIsShownAtOnce) {
  moveTo(10, 10);
  input->setSystemCursor(0x7F89);
  EXPECT_EQ(app->getCursorId(), 0x7F89u);
  EXPECT_EQ(qpTestCursor().id, 0x7F89u);
  input->setSystemCursor(0x7F00);
  EXPECT_EQ(qpTestCursor().id, 0x7F00u);
}

TEST_F(InputServer, ALostDeviceIsAcquiredAgainOncePerPoll) {
  qpTestInjectDik(DIK_E, true);
  poll();
  qpTestLoseInput(true);
  int before = qpTestAcquireCalls();
  poll();
  poll();
  // Once for the keyboard and once for the mouse in each poll; the old snapshots stand.
  EXPECT_EQ(qpTestAcquireCalls(), before + 4);
  EXPECT_EQ(input->getKeyState(DIK_E), 3);
  EXPECT_FALSE(log->contains("device state"));
  qpTestLoseInput(false);
  qpTestInjectDik(DIK_E, false);
  poll();
  EXPECT_EQ(input->getKeyState(DIK_E), 1);
}

TEST_F(InputServer, ReadFailuresAreLoggedAndTheOldSnapshotStands) {
  qpTestInjectDik(DIK_R, true);
  poll();
  QpTestInputFailures failures;
  failures.keyboardRead = true;
  failures.mouseRead = true;
  qpTestFailDirectInput(failures);
  qpTestInjectDik(DIK_R, false);
  poll();
  EXPECT_EQ(input->getKeyState(DIK_R), 3);
  EXPECT_TRUE(log->contains("aInputServer. Error get keyboard device state"));
  EXPECT_TRUE(log->contains("aInputServer. Error get mouse device state"));
}

namespace {
class InputServerStart : public LoopFixture {};
}  // namespace

TEST_F(InputServerStart, DeviceFailuresAreLoggedAndTheServerGoesOn) {
  struct Case {
    QpTestInputFailures failures;
    std::vector<std::string> lines;
    bool keys;
    bool buttons;
    bool position;  // the cursor is followed: a mouse device exists
  };
  QpTestInputFailures none, directInput, keyboard, mouse, formats, levels;
  directInput.directInput = true;
  keyboard.keyboard = true;
  mouse.mouse = true;
  formats.keyboardFormat = formats.mouseFormat = true;
  levels.keyboardLevel = levels.mouseLevel = true;
  Case cases[] = {
      {directInput, {"aInputServer. Error create DirectInput"}, false, false, false},
      {keyboard, {"aInputServer. Error create keyboard device"}, false, true, true},
      {mouse, {"aInputServer. Error create mouse device"}, true, false, false},
      {formats, {"aInputServer. Error set keyboard data format", "aInputServer. Error set mouse data format"}, false,
       false, true},
      // Without a level of their own the devices share the input in the background.
      {levels,
       {"aInputServer. Error set keyboard cooperative level", "aInputServer. Error set mouse cooperative level"}, true,
       true, true},
  };
  open();
  for (const Case& c : cases) {
    app->deleteInputServer();
    log->clear();
    qpTestFailDirectInput(c.failures);
    input = new aInputServer;
    qpTestFailDirectInput(none);
    for (const std::string& line : c.lines) EXPECT_TRUE(log->contains(line)) << line;
    qpTestInjectDik(DIK_T, true);
    qpTestInjectMouseButton(window(), 0, true);
    qpTestInjectMouseMove(window(), 50, 60);
    input->update();
    EXPECT_EQ(input->getKeyState(DIK_T) == 2, c.keys) << c.lines[0];
    EXPECT_EQ(input->getButtonState(0) == 2, c.buttons) << c.lines[0];
    int32_t x = -1, y = -1;
    input->getCursorPos(x, y);
    EXPECT_EQ(x == 50 && y == 60, c.position) << c.lines[0];
    qpTestInjectDik(DIK_T, false);
    qpTestInjectMouseButton(window(), 0, false);
    pump();
  }
}

TEST(InputServerAlone, WithoutAnApplicationItSaysSo) {
  qp2dtest::LogCapture log;
  aInputServer input;
  EXPECT_TRUE(log.contains("aInputServer. Error, aApplication object not created!"));
  input.update();
  EXPECT_EQ(input.getKeyState(DIK_ESCAPE), 0);
}
