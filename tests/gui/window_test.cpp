#include "gui/a_guieventnames.h"
#include "gui/a_guiwindow.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <string>

using guitest::FakeHost;
using guitest::fill;
using guitest::Lines;

namespace {

// A 300 x 200 parent at (100, 50) in a root; a draggable 50 x 40 window at (10, 10) inside it.
class WindowDrag : public ::testing::Test {
 protected:
  WindowDrag() {
    root.SetArea(aRect{0, 0, 800, 600});
    root.AddChild(parent);
    parent->SetArea(aRect{100, 50, 300, 200});
    parent->AddChild(window);
    fill(*window, {{"AreaRect", "10 10 50 40"}, {"Drag", "1"}});
    guitest::noteEvents(*window, events,
                        {GUI::Events::DragStarted, GUI::Events::Dragging, GUI::Events::DragFinished,
                         GUI::Events::MouseDown, GUI::Events::MouseUp});
  }

  // The server's arguments: the cursor relative to the window and its movement.
  void down(int x, int y, int button = 0) {
    GUI::MouseEventArgs args = guitest::mouse(window, button, x, y);
    window->OnMouseDown(args);
  }
  void up(int x, int y, int button = 0) {
    GUI::MouseEventArgs args = guitest::mouse(window, button, x, y);
    window->OnMouseUp(args);
  }
  // The cursor moved by (dx, dy) to (x, y) relative to the window as it is now.
  void move(int x, int y, int dx, int dy) {
    GUI::MouseEventArgs args = guitest::mouse(window, GUI::MouseEventArgs::kNoButton, x, y, dx, dy);
    window->OnMouseMove(args);
  }
  std::string at() const { return std::to_string(window->GetArea().x) + " " + std::to_string(window->GetArea().y); }

  FakeHost host;
  GUI::Widget root{"__root__"};
  GUI::Widget* parent = new GUI::Widget("parent");
  GUI::Window* window = new GUI::Window("window");
  Lines events;
};

}  // namespace

TEST_F(WindowDrag, TheWindowFollowsTheCursorInsideItsParent) {
  down(5, 5);
  EXPECT_TRUE(window->IsDragging());
  move(15, 8, 10, 3);
  EXPECT_EQ(at(), "20 13");
  // The grab point moved along: relative to the window the cursor is back at (5, 5).
  move(5, 5, 0, 0);
  EXPECT_EQ(at(), "20 13");
  move(3, 9, -2, 4);
  EXPECT_EQ(at(), "18 17");
  // Far past the parent's right and bottom edges the cursor point stops at (299, 199) inside it.
  move(1000, 1000, 997, 991);
  EXPECT_EQ(at(), "294 194");
  // And past its top-left corner at (0, 0).
  move(-1000, -1000, -1007, -1007);
  EXPECT_EQ(at(), "-5 -5");
  up(3, 3);
  EXPECT_FALSE(window->IsDragging());
  move(30, 30, 27, 27);
  EXPECT_EQ(at(), "-5 -5");
  EXPECT_EQ(events, (Lines{"MouseDown", "DragStarted", "Dragging", "Dragging", "Dragging", "Dragging", "MouseUp",
                           "DragFinished"}));
}

TEST_F(WindowDrag, OnlyALeftPressInsideTheParentStartsADrag) {
  // The right button neither starts a drag nor ends one.
  down(5, 5, 1);
  move(15, 15, 10, 10);
  EXPECT_EQ(at(), "10 10");
  down(5, 5);
  up(5, 5, 1);
  move(15, 15, 10, 10);
  EXPECT_EQ(at(), "20 20");
  up(5, 5);

  // A window reaching out of its parent: a press on the part outside starts nothing.
  window->SetPosition(280, 10);
  events.clear();
  down(30, 5);
  EXPECT_FALSE(window->IsDragging());
  down(10, 5);
  EXPECT_TRUE(window->IsDragging());
  EXPECT_EQ(events, (Lines{"MouseDown", "MouseDown", "DragStarted"}));
}

TEST_F(WindowDrag, WithoutDragPressAndMoveOnlyLaunchTheMouseEvents) {
  fill(*window, {{"Drag", "0"}});
  down(5, 5);
  move(15, 15, 10, 10);
  up(15, 15);
  EXPECT_EQ(at(), "10 10");
  EXPECT_EQ(events, (Lines{"MouseDown", "MouseUp"}));
  // A window without a parent has nowhere to be dragged.
  GUI::Window alone("alone");
  fill(alone, {{"Drag", "1"}, {"AreaRect", "0 0 10 10"}});
  GUI::MouseEventArgs args = guitest::mouse(&alone, 0);
  alone.OnMouseDown(args);
  EXPECT_FALSE(alone.IsDragging());
}

TEST_F(WindowDrag, ChildrenMoveWithTheWindow) {
  GUI::Widget* child = new GUI::Widget("child");
  window->AddChild(child);
  child->SetArea(aRect{4, 4, 2, 2});
  down(5, 5);
  move(25, 15, 20, 10);
  EXPECT_EQ(child->GetAbsoluteX(), 100 + 30 + 4);
  EXPECT_EQ(child->GetAbsoluteY(), 50 + 20 + 4);
}

// The release never reaches a disabled widget: disabling ends the drag, also when a parent is the
// one disabled, and the window enabled again stays put.
TEST_F(WindowDrag, DisablingEndsTheDrag) {
  for (GUI::Widget* disabled : {static_cast<GUI::Widget*>(window), parent}) {
    events.clear();
    window->SetPosition(10, 10);
    down(5, 5);
    EXPECT_TRUE(window->IsDragging());
    disabled->SetEnabled(false);
    EXPECT_FALSE(window->IsDragging());
    disabled->SetEnabled(true);
    move(15, 8, 10, 3);
    EXPECT_EQ(at(), "10 10");
    EXPECT_EQ(events, (Lines{"MouseDown", "DragStarted", "DragFinished"}));
  }
}
