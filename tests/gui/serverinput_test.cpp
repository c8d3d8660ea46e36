#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guisubscriber.h"
#include "platform/dinput8.h"
#include "platform/testing.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

using guitest::GuiServerTest;
using guitest::Lines;

namespace {

// Frames of input: injected through the layer's seams, polled by the input server, dispatched.
class ServerInputTest : public GuiServerTest {
 protected:
  // Two windows under the root, a button in each.
  void twoWindows() {
    load("probe pp\n{\nAreaRect 0 0 200 200\nprobe aa\n{\nAreaRect 10 10 50 50\n}\n}\n"
         "probe qq\n{\nAreaRect 300 0 200 200\nprobe bb\n{\nAreaRect 10 10 50 50\n}\n}\n");
    gui->InitializeWidgets();
    journal.clear();
  }
};

}  // namespace

TEST_F(ServerInputTest, HoverMovesLeaveTheOldChainThenEnterTheNewOne) {
  twoWindows();
  moveTo(20, 20);
  update();
  EXPECT_EQ(only("Mouse"), (Lines{"pp:MouseEnter", "aa:MouseEnter", "aa:MouseMove 3 @10,10 d20,20"}));
  journal.clear();
  moveTo(320, 30);
  update();
  // The root is shared by both chains and gets neither.
  EXPECT_EQ(only("Mouse"), (Lines{"pp:MouseLeave", "aa:MouseLeave", "qq:MouseEnter", "bb:MouseEnter",
                                  "bb:MouseMove 3 @10,20 d300,10"}));
  EXPECT_EQ(gui->GetHoverWidget(), widget("bb"));
  journal.clear();
  // Up to the window: only the button is left.
  moveTo(390, 150);
  update();
  EXPECT_EQ(only("Mouse"), (Lines{"bb:MouseLeave", "qq:MouseMove 3 @90,150 d70,120"}));
  journal.clear();
  // A disabled widget under the cursor counts as none.
  widget("aa")->SetEnabled(false);
  moveTo(20, 20);
  update();
  EXPECT_EQ(only("Mouse"), Lines{"qq:MouseLeave"});
  EXPECT_EQ(gui->GetHoverWidget(), nullptr);
}

TEST_F(ServerInputTest, ThePressedWidgetGetsTheMovesAndTheRelease) {
  twoWindows();
  moveTo(20, 20);
  update();
  button(0, true);
  update();
  journal.clear();
  // Outside, over the other window, the right button pressed too.
  moveTo(320, 30);
  button(1, true);
  update();
  button(0, false);
  update();
  // With the release the hover follows the cursor again.
  EXPECT_EQ(journal, (Lines{"aa:MouseMove 3 @310,20 d300,10", "aa:MouseUp 0 @310,20", "pp:MouseLeave", "aa:MouseLeave",
                            "qq:MouseEnter", "bb:MouseEnter"}));
  EXPECT_EQ(gui->GetPressedButton(), GUI::Server::kNoButton);
  journal.clear();
  // The right button, still held, is no press.
  update();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(gui->GetPressedButton(), GUI::Server::kNoButton);
}

TEST_F(ServerInputTest, APressGoesToTheWidgetThePointerReachedInTheSamePoll) {
  twoWindows();
  moveTo(20, 20);
  update();
  journal.clear();
  // A quick hand: the pointer moves to the other button and presses before the next update.
  moveTo(320, 30);
  button(0, true);
  update();
  EXPECT_EQ(only("Mouse"), (Lines{"pp:MouseLeave", "aa:MouseLeave", "qq:MouseEnter", "bb:MouseEnter",
                                  "bb:MouseDown 0 @10,20", "bb:MouseMove 3 @10,20 d300,10"}));
  button(0, false);
  update();
  EXPECT_EQ(only("Mouse").back(), "bb:MouseUp 0 @10,20");
  journal.clear();
  // Pressed over nothing: the old hover gets nothing.
  moveTo(250, 250);
  button(0, true);
  update();
  EXPECT_EQ(only("Mouse"), (Lines{"qq:MouseLeave", "bb:MouseLeave"}));
  EXPECT_EQ(gui->GetHoverWidget(), nullptr);
}

TEST_F(ServerInputTest, ClicksAndWheelCarryTheirButtonAndPosition) {
  twoWindows();
  click(25, 40);
  EXPECT_EQ(only("aa:"), (Lines{"aa:MouseEnter", "aa:MouseMove 3 @15,30 d25,40", "aa:MouseDown 0 @15,30",
                                "aa:MouseUp 0 @15,30", "aa:Click"}));
  journal.clear();
  qpTestInjectWheel(app->getWindow(), -2);
  update();
  EXPECT_EQ(journal, Lines{"aa:MouseWheel 3 -2.000000"});
}

// A tap pressed and let go between two polls clicks the button once, and a key tapped so goes down
// and up at the focus once.
TEST_F(ServerInputTest, ATapBetweenTwoPollsClicksOnce) {
  twoWindows();
  probe("aa")->focusable = true;
  moveTo(25, 40);
  update();
  journal.clear();
  button(0, true);
  button(0, false);
  update();
  update();
  update();
  EXPECT_EQ(only("aa:Mouse"), (Lines{"aa:MouseDown 0 @15,30", "aa:MouseUp 0 @15,30"}));
  EXPECT_EQ(only("Click"), Lines{"aa:Click"});
  journal.clear();
  key(DIK_A, true);
  key(DIK_A, false);
  update();
  update();
  update();
  EXPECT_EQ(only("Key"), (Lines{"aa:KeyDown 30 'a'", "aa:KeyUp 30 'a'"}));
}

TEST_F(ServerInputTest, HeldKeysRepeatAfterTheDelayAtMostOncePerUpdate) {
  load("probe field\n{\nAutoRepeatDelay 0.5\nAutoRepeatRate 0.25\n}\n");
  gui->InitializeWidgets();
  probe("field")->focusable = true;
  gui->SetFocus(widget("field"));
  journal.clear();
  key(DIK_A, true);
  std::vector<int> downs;
  // Updates of 1/8 s: the press, whose own update does not count, the delay reached at the fifth,
  // then every second one.
  for (int i = 1; i <= 8; ++i) {
    update(0.125f);
    if (!only("KeyDown").empty()) downs.push_back(i);
    journal.clear();
  }
  EXPECT_EQ(downs, (std::vector<int>{1, 5, 7}));
  // A long frame repeats once; the surplus comes out in the following ones, one each.
  int count = 0;
  for (float seconds : {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}) {
    update(seconds);
    count += static_cast<int>(only("KeyDown").size());
    journal.clear();
  }
  EXPECT_EQ(count, 4);
  key(DIK_A, false);
  update(1.0f);
  update(1.0f);
  EXPECT_EQ(journal, Lines{"field:KeyUp 30 'a'"});
  // A key pressed as a long frame ends is typed once in it: the frame passed before the press.
  journal.clear();
  key(DIK_B, true);
  update(1.0f);
  EXPECT_EQ(only("KeyDown"), Lines{"field:KeyDown 48 'b'"});
}

TEST_F(ServerInputTest, KeysWaitForTheMouseAndFollowTheFocus) {
  load("probe one\n{\nAreaRect 0 0 50 50\n}\nprobe two\n{\nAreaRect 100 0 50 50\n}\nprobe label\n{\n}\n");
  gui->InitializeWidgets();
  probe("one")->focusable = true;
  probe("two")->focusable = true;
  moveTo(10, 10);
  update();
  button(0, true);
  update();
  EXPECT_EQ(gui->GetFocusWidget(), widget("one"));
  journal.clear();
  // Pressed while the mouse button is held: delivered after the release.
  key(DIK_LSHIFT, true);
  key(DIK_B, true);
  update();
  EXPECT_TRUE(only("Key").empty());
  button(0, false);
  update();
  EXPECT_EQ(only("Key"), (Lines{"one:KeyDown 42", "one:KeyDown 48 'B'"}));
  journal.clear();
  // A focus that takes no keys keeps the old one; a new focus gets the held keys afresh.
  gui->SetFocus(widget("label"));
  EXPECT_EQ(gui->GetFocusWidget(), widget("one"));
  gui->SetFocus(widget("two"));
  update();
  EXPECT_EQ(journal, (Lines{"one:FocusLost", "two:FocusGain", "two:KeyDown 42", "two:KeyDown 48 'B'"}));
  gui->SetFocus(nullptr);
  EXPECT_EQ(gui->GetFocusWidget(), nullptr);
}

TEST_F(ServerInputTest, MouseAutoRepeatOnlyWhileTheCursorIsInside) {
  load("probe rep\n{\nAreaRect 0 0 50 50\nMouseAutoRepeat 1\nAutoRepeatDelay 0.5\nAutoRepeatRate 0.25\n}\n"
       "probe plain\n{\nAreaRect 100 0 50 50\n}\n");
  gui->InitializeWidgets();
  moveTo(10, 10);
  update();
  button(0, true);
  std::vector<int> downs;
  for (int i = 1; i <= 12; ++i) {
    // Out for updates 6 to 9: the press goes on, the repeats pause.
    if (i == 6) moveTo(120, 10);
    if (i == 10) moveTo(20, 10);
    update(0.125f);
    if (!only("rep:MouseDown").empty()) downs.push_back(i);
    journal.clear();
  }
  EXPECT_EQ(downs, (std::vector<int>{1, 5, 11}));
  EXPECT_TRUE(only("plain:").empty());
  // Without the flag nothing repeats.
  button(0, false);
  update();
  moveTo(110, 10);
  update();
  button(0, true);
  for (int i = 0; i < 8; ++i) update(0.25f);
  EXPECT_EQ(only("plain:MouseDown").size(), 1u);
}

TEST_F(ServerInputTest, AModalWindowBlocksClicksOutsideIt) {
  load("probe back\n{\nAreaRect 0 0 800 600\n}\n"
       "probe dialog\n{\nAreaRect 300 200 200 100\nModal 1\nprobe ok\n{\nAreaRect 10 10 40 20\n}\n}\n");
  gui->InitializeWidgets();
  journal.clear();
  click(50, 50);
  EXPECT_TRUE(only("back:").empty());
  EXPECT_EQ(gui->GetHoverWidget(), nullptr);
  click(315, 215);
  EXPECT_EQ(only("ok:Click"), Lines{"ok:Click"});
  journal.clear();
  widget("dialog")->SetVisible(false);
  click(50, 50);
  EXPECT_EQ(only("back:Click"), Lines{"back:Click"});
}

TEST_F(ServerInputTest, CursorsFollowTheWidgetUnderTheMouse) {
  addImage("arrows", 8, 4, std::vector<uint32_t>(32, 0xFFFFFFFF));
  load("cursor point\n{\nImage arrows\nFrameSize 4 4\nNumFrames 2\nHotSpot 1 2\n}\n"
       "cursor blank\n{\nImage missing\n}\n"
       "probe left\n{\nAreaRect 0 0 50 50\nCursor POINT\n}\n"
       "probe right\n{\nAreaRect 100 0 50 50\nCursor blank\n}\n"
       "probe none\n{\nAreaRect 200 0 50 50\n}\n");
  gui->InitializeWidgets();
  GUI::MouseCursor* point = gui->GetMouseCursor("point");
  GUI::MouseCursor* blank = gui->GetMouseCursor("blank");

  moveTo(10, 10);
  update();
  EXPECT_EQ(gui->GetCurrentMouseCursor(), point);
  EXPECT_TRUE(point->IsActive());
  ASSERT_NE(app->getCustomCursor(), nullptr);
  EXPECT_EQ(app->getCustomCursor()->getFrameCount(), 2);
  EXPECT_EQ(input()->getHotSpotY(), 2);

  // A new hot spot on the active cursor keeps it shown.
  point->SetHotSpot(3, 1);
  ASSERT_NE(app->getCustomCursor(), nullptr);
  EXPECT_EQ(input()->getHotSpotX(), 3);

  // A cursor without frames shows the system arrow.
  moveTo(110, 10);
  update();
  EXPECT_FALSE(point->IsActive());
  EXPECT_TRUE(blank->IsActive());
  EXPECT_EQ(app->getCustomCursor(), nullptr);
  EXPECT_EQ(app->getCursorId(), GUI::MouseCursor::kArrowCursorId);

  // A widget without a cursor keeps the current one; an unknown name changes nothing.
  moveTo(210, 10);
  update();
  EXPECT_EQ(gui->GetCurrentMouseCursor(), blank);
  gui->SetMouseCursor("nothing");
  EXPECT_EQ(gui->GetCurrentMouseCursor(), blank);
  EXPECT_TRUE(log->contains("Server::GetMouseCursor - mouse cursor 'nothing' not found!"));
  moveTo(20, 10);
  update();
  EXPECT_NE(app->getCustomCursor(), nullptr);
}

TEST_F(ServerInputTest, AHiddenPointerShowsNothingAndComesBackAsTheCursorNamedMeanwhile) {
  addImage("arrows", 8, 4, std::vector<uint32_t>(32, 0xFFFFFFFF));
  load("cursor point\n{\nImage arrows\nFrameSize 4 4\nNumFrames 2\n}\n"
       "cursor other\n{\nImage arrows\nFrameSize 4 4\nNumFrames 1\n}\n"
       "probe left\n{\nAreaRect 0 0 50 50\nCursor point\n}\n"
       "probe right\n{\nAreaRect 100 0 50 50\nCursor other\n}\n");
  gui->InitializeWidgets();
  moveTo(10, 10);
  update();
  ASSERT_NE(app->getCustomCursor(), nullptr);
  ASSERT_EQ(app->getCustomCursor()->getFrameCount(), 2);

  // Hidden: a cursor of no frames, which draws nothing and keeps the system's arrow away.
  gui->ShowMouseCursor(false);
  EXPECT_FALSE(gui->IsMouseCursorShown());
  ASSERT_NE(app->getCustomCursor(), nullptr);
  EXPECT_EQ(app->getCustomCursor()->getFrameCount(), 0);
  // The pointer still moves over widgets, whose cursor is taken but not shown.
  moveTo(110, 10);
  update();
  EXPECT_EQ(gui->GetCurrentMouseCursor(), gui->GetMouseCursor("other"));
  EXPECT_EQ(app->getCustomCursor()->getFrameCount(), 0);
  gui->ShowMouseCursor(false);
  EXPECT_EQ(app->getCustomCursor()->getFrameCount(), 0);

  gui->ShowMouseCursor(true);
  EXPECT_TRUE(gui->IsMouseCursorShown());
  ASSERT_NE(app->getCustomCursor(), nullptr);
  EXPECT_EQ(app->getCustomCursor()->getFrameCount(), 1);
  EXPECT_TRUE(gui->GetMouseCursor("other")->IsActive());
}

TEST_F(ServerInputTest, AWidgetDeletedInItsOwnClickHandlerLeavesNothingBehind) {
  twoWindows();
  struct Closer {
    static bool close(const GUI::EventArgs& args) {
      delete static_cast<const GUI::WidgetEventArgs&>(args).widget;
      return true;
    }
  };
  widget("aa")->SubscribeEvent(GUI::Events::Click, new GUI::_freeBinder(&Closer::close));
  gui->SetFocus(nullptr);
  probe("aa")->focusable = true;
  click(20, 20);
  EXPECT_EQ(widget("aa"), nullptr);
  EXPECT_EQ(gui->GetFocusWidget(), nullptr);
  // The window it was in stays hovered, entered once.
  EXPECT_EQ(gui->GetHoverWidget(), widget("pp"));
  moveTo(21, 20);
  update();
  EXPECT_EQ(only("pp:MouseEnter"), Lines{"pp:MouseEnter"});
  EXPECT_EQ(only("pp:MouseMove"), Lines{"pp:MouseMove 3 @21,20 d1,0"});
}

// A screen that skips the server's update (a pause, a splash) may take the release of a press the
// server gave out: the press ends without a click, and the next click anywhere is a whole click.
TEST_F(ServerInputTest, APressWhoseReleaseWentUnseenEndsWithoutAClick) {
  struct Case {
    const char* name;
    bool pressAgainUnseen;  // the next press comes before the server's next update
  } cases[] = {{"released unseen", false}, {"released and pressed again unseen", true}};
  twoWindows();
  for (const Case& c : cases) {
    moveTo(20, 20);
    update();
    button(0, true);
    update();
    ASSERT_EQ(only("aa:MouseDown").size(), 1u) << c.name;
    journal.clear();
    // The input is polled, the server is not.
    button(0, false);
    input()->update();
    input()->update();
    moveTo(320, 30);
    if (c.pressAgainUnseen) {
      button(0, true);
      update();
      button(0, false);
      update();
    } else {
      click(320, 30);
    }
    EXPECT_TRUE(only("aa:MouseUp").empty()) << c.name;
    EXPECT_EQ(only("Click"), Lines{"bb:Click"}) << c.name;
    EXPECT_EQ(gui->GetPressedButton(), GUI::Server::kNoButton) << c.name;
  }
}

// A window that shows something to be read takes no press in its first moment on screen, not even
// one made in the poll it appeared in; a press it refused is no click when let go later.
TEST_F(ServerInputTest, AWindowTakesNoPressWithinItsClickDelay) {
  load("probe back\n{\nAreaRect 0 0 800 600\n}\n"
       "probe card\n{\nAreaRect 100 100 200 200\nClickDelay 0.5\nVisible 0\n"
       "probe ok\n{\nAreaRect 50 50 100 50\n}\n}\n");
  gui->InitializeWidgets();
  moveTo(175, 175);
  update(0.1f);
  journal.clear();
  // Shown as the press comes: the poll that takes the press is the card's first.
  widget("card")->SetVisible(true);
  button(0, true);
  button(0, false);
  update(0.1f);
  update(0.1f);
  // Pressed at 0.3 s, let go at 0.7 s.
  button(0, true);
  update(0.1f);
  update(0.2f);
  update(0.2f);
  button(0, false);
  update(0.1f);
  EXPECT_TRUE(only("ok:MouseDown").empty());
  EXPECT_TRUE(only("Click").empty());
  EXPECT_EQ(gui->GetHoverWidget(), widget("ok"));
  click(175, 175);
  EXPECT_EQ(only("Click"), Lines{"ok:Click"});
  // Shown again, it waits again; its children have no delay of their own to wait.
  journal.clear();
  widget("card")->SetVisible(false);
  widget("card")->SetVisible(true);
  click(175, 175);
  EXPECT_TRUE(only("Click").empty());
  EXPECT_FALSE(widget("ok")->TakesPresses());
  update(0.5f);
  click(175, 175);
  EXPECT_EQ(only("Click"), Lines{"ok:Click"});
}

TEST_F(ServerInputTest, AWidgetLeavingTheTreeWhilePressedEndsThePress) {
  twoWindows();
  moveTo(20, 20);
  update();
  button(0, true);
  update();
  probe("aa")->focusable = true;
  gui->SetFocus(widget("aa"));
  // Its window is taken out of the tree: nothing of it is kept.
  GUI::Widget* window = widget("pp");
  gui->GetRootWidget()->RemoveChild(window);
  EXPECT_EQ(gui->GetHoverWidget(), nullptr);
  EXPECT_EQ(gui->GetFocusWidget(), nullptr);
  EXPECT_EQ(gui->GetPressedButton(), GUI::Server::kNoButton);
  delete window;
  journal.clear();
  button(0, false);
  update();
  update();
  EXPECT_TRUE(only("Mouse").empty());
}

TEST_F(ServerInputTest, HandlersMayDeleteWidgetsOfTheHoverChains) {
  twoWindows();
  moveTo(20, 20);
  update();
  // Leaving aa deletes the window the cursor is going to.
  struct Deleter : GUI::SubscriberInterface {
    explicit Deleter(GUI::Widget* target) : doomed(target) {}
    bool operator()(const GUI::EventArgs&) override {
      GUI::Widget* widget = doomed;
      doomed = nullptr;
      delete widget;
      return true;
    }
    GUI::Widget* doomed;
  };
  widget("aa")->SubscribeEvent(GUI::Events::MouseLeave, new Deleter(widget("qq")));
  journal.clear();
  moveTo(320, 30);
  update();
  EXPECT_EQ(widget("qq"), nullptr);
  EXPECT_EQ(gui->GetHoverWidget(), nullptr);
  EXPECT_TRUE(only("Enter").empty());
}
