/*
 * Tests for the scrollbar and the scroll container, built by hand under a local root rather than
 * from a script. Each bar is 100 long with a thumb usually 20 long, so the thumb has 80 pixels to
 * travel, and the document and page sizes set the range of positions the thumb maps onto. A bar's
 * companions start out under a separate holder, and Initialize must find them by name and adopt
 * them. Counters subscribe to the bar's or container's events and count each launch, so every step
 * checks the position, the thumb's offset and the number of events together.
 */
#include "gui/a_guieventnames.h"
#include "gui/a_guiscrollbar.h"
#include "gui/a_guiscrollcontainer.h"
#include "gui/a_guisubscriber.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using guitest::FakeHost;
using guitest::fill;
using guitest::Lines;
using guitest::mouse;
using qp2dtest::LogCapture;

namespace {

// Counts the launches of one event.
struct Counter {
  // Each launch of the event appends one line to the journal, so the journal's size is the number
  // of launches.
  void listen(GUI::Widget* widget, const char* event) { guitest::noteEvents(*widget, journal, {event}); }
  int count() const { return static_cast<int>(journal.size()); }
  Lines journal;
};

// Render does nothing here, so these tests exercise only scrolling and adoption.
class Container : public GUI::ScrollContainer {
 public:
  using GUI::ScrollContainer::ScrollContainer;
  void Render() override {}
};

// A script's tree: the bar's companions lie elsewhere under the root until the bar adopts them.
class ScrollbarTest : public ::testing::Test {
 protected:
  // Points the fake host at this fixture's root.
  ScrollbarTest() { host.root = &root; }

  // Sets the area before the widget joins its parent.
  GUI::Widget* add(GUI::Widget* parent, GUI::Widget* widget, aRect area) {
    widget->SetArea(area);
    parent->AddChild(widget);
    return widget;
  }
  // A bar 100 long (along y when vertical) with a thumb 20 long: 80 pixels of free length.
  GUI::Scrollbar* makeBar(const std::string& name, bool vertical, uint16_t thumbLength = 20) {
    // The companions are named after the bar ("<name>_auto_thumb", "<name>_auto_incbtn") and sit
    // under a sibling holder, not under the bar. Initialize therefore has to search the whole tree
    // for them. No "_auto_decbtn" is made, which lets a test check that an absent button stays
    // null.
    auto* bar = new GUI::Scrollbar(name);
    if (vertical) fill(*bar, {{"Vertical", "1"}});
    add(&root, bar, vertical ? aRect{0, 0, 16, 100} : aRect{0, 0, 100, 16});
    GUI::Widget* holder = add(&root, new GUI::Widget("holder_" + name), aRect{0, 0, 10, 10});
    add(holder, new GUI::Widget(name + "_auto_thumb"),
        vertical ? aRect{0, 0, 16, thumbLength} : aRect{0, 0, thumbLength, 16});
    add(holder, new GUI::Widget(name + "_auto_incbtn"), aRect{0, 0, 16, 16});
    return bar;
  }
  // The thumb's offset along the bar's axis: y for a vertical bar, x for a horizontal one.
  int thumbAt(GUI::Scrollbar* bar) {
    return bar->IsVertical() ? bar->GetThumb()->GetArea().y : bar->GetThumb()->GetArea().x;
  }

  FakeHost host;
  GUI::Widget root{"root"};
};

}  // namespace

// Adoption moves the thumb and the increment button under the bar; without a thumb, Initialize
// logs but the bar still holds values.
TEST_F(ScrollbarTest, InitializeAdoptsTheCompanions) {
  GUI::Scrollbar* bar = makeBar("sb", true);
  LogCapture log;
  bar->Initialize();
  ASSERT_NE(bar->GetThumb(), nullptr);
  EXPECT_EQ(bar->GetThumb()->GetParent(), bar);
  EXPECT_EQ(bar->GetIncButton()->GetParent(), bar);
  // A missing button is not reported.
  EXPECT_EQ(bar->GetDecButton(), nullptr);
  // Nothing is logged, even though the decrement button is missing.
  EXPECT_TRUE(log.lines().empty());

  // The buttons are inert.
  GUI::MouseEventArgs click = mouse(bar->GetIncButton(), 0, 1, 1);
  bar->GetIncButton()->OnClick(click);
  EXPECT_TRUE(click.handled);
  EXPECT_EQ(bar->GetScrollPosition(), 0.0f);

  // No widget named "lonely_auto_thumb" exists, so the thumb lookup fails and is logged once.
  GUI::Scrollbar lonely("lonely");
  lonely.Initialize();
  EXPECT_EQ(log.lines(), Lines{"Scrollbar::Initialize - Thumb for scrollbar 'lonely' not found"});
  // Still a value holder.
  lonely.SetDocumentSize(100);
  lonely.SetPageSize(20);
  // 30 lies within 0..80 (document 100 minus page 20), so it is stored unchanged even though there
  // is no thumb to move.
  lonely.SetScrollPosition(30);
  EXPECT_EQ(lonely.GetScrollPosition(), 30.0f);
}

// With document 100 and page 20, positions run from 0 to 80, and the thumb's offset is position ×
// 80 free pixels / 80. Asking again for the current position launches no event.
TEST_F(ScrollbarTest, SetScrollPositionClampsMovesTheThumbAndLaunchesOnChange) {
  GUI::Scrollbar* bar = makeBar("sb", true);
  bar->Initialize();
  bar->SetDocumentSize(100);
  bar->SetPageSize(20);
  Counter changed;
  changed.listen(bar, GUI::Events::PositionChanged);
  // Rows give the asked position, the stored position, the thumb offset and the running event
  // count. For example, 500 clamps to 80 and puts the thumb at 80, and -5 clamps to 0.
  const struct {
    float asked, position;
    int thumb, events;
  } steps[] = {{40, 40, 40, 1}, {40, 40, 40, 1}, {500, 80, 80, 2}, {-5, 0, 0, 3}, {30, 30, 30, 4}};
  for (const auto& step : steps) {
    bar->SetScrollPosition(step.asked);
    EXPECT_EQ(bar->GetScrollPosition(), step.position) << step.asked;
    EXPECT_EQ(thumbAt(bar), step.thumb) << step.asked;
    EXPECT_EQ(changed.count(), step.events) << step.asked;
  }
  // The thumb's offset is truncated.
  bar->SetDocumentSize(110);
  bar->SetScrollPosition(1);
  EXPECT_EQ(thumbAt(bar), 0);
  bar->SetScrollPosition(2);
  EXPECT_EQ(thumbAt(bar), 1);
}

// Changing the document size sends the thumb back to 0 but keeps the position at 40. A later
// SetScrollPosition(40) changes nothing, so the thumb stays at 0 and no event is launched.
TEST_F(ScrollbarTest, SizesPutTheThumbBackWithoutTouchingThePosition) {
  GUI::Scrollbar* bar = makeBar("sb", true);
  bar->Initialize();
  bar->SetDocumentSize(100);
  bar->SetPageSize(20);
  bar->SetScrollPosition(40);
  Counter changed;
  changed.listen(bar, GUI::Events::PositionChanged);
  bar->SetDocumentSize(200);
  EXPECT_EQ(thumbAt(bar), 0);
  EXPECT_EQ(bar->GetScrollPosition(), 40.0f);
  bar->SetScrollPosition(40);
  EXPECT_EQ(thumbAt(bar), 0);
  EXPECT_EQ(changed.count(), 0);

  // A page size of 0 trips the assertion once, is logged with the source name, and is still
  // stored.
  LogCapture log;
  bar->SetPageSize(0);
  EXPECT_EQ(bar->GetPageSize(), 0.0f);
  EXPECT_EQ(log.count("GUI::Scrollbar::SetPageSize: assertion failed: size"), 1);
  EXPECT_TRUE(log.contains("a_guiscrollbar"));
}

// Document 10 with page 50 leaves a negative range, so every position clamps to 0. Since 0 was
// already the position, no event is launched.
TEST_F(ScrollbarTest, ADocumentShorterThanItsPageScrollsNowhere) {
  GUI::Scrollbar* bar = makeBar("sb", true);
  bar->Initialize();
  bar->SetDocumentSize(10);
  bar->SetPageSize(50);
  Counter changed;
  changed.listen(bar, GUI::Events::PositionChanged);
  for (float asked : {-5.0f, 10.0f, 0.0f}) {
    bar->SetScrollPosition(asked);
    EXPECT_EQ(bar->GetScrollPosition(), 0.0f) << asked;
    EXPECT_EQ(thumbAt(bar), 0) << asked;
  }
  EXPECT_EQ(changed.count(), 0);
}

// The drag starts with a left press at y=5 on the thumb, which sits at 40. A move counts only when
// dy points away from the press point and the cursor is on that side of it, so the thumb stays
// under the cursor.
TEST_F(ScrollbarTest, TheThumbFollowsTheCursorOnlyOnTheFarSideOfThePressPoint) {
  GUI::Scrollbar* bar = makeBar("sb", true);
  bar->Initialize();
  bar->SetDocumentSize(100);
  bar->SetPageSize(20);
  bar->SetScrollPosition(40);
  GUI::Widget* thumb = bar->GetThumb();
  Counter started, finished, changed;
  started.listen(bar, GUI::Events::ThumbTrackStarted);
  finished.listen(bar, GUI::Events::ThumbTrackFinished);
  changed.listen(bar, GUI::Events::PositionChanged);

  // Moves before a press drag nothing; a right press starts no drag.
  GUI::MouseEventArgs move = mouse(thumb, 3, 5, 15, 0, 10);
  thumb->OnMouseMove(move);
  GUI::MouseEventArgs right = mouse(thumb, 1, 5, 5);
  thumb->OnMouseDown(right);
  EXPECT_FALSE(bar->IsTracking());
  EXPECT_EQ(thumbAt(bar), 40);

  GUI::MouseEventArgs press = mouse(thumb, 0, 3, 5);
  thumb->OnMouseDown(press);
  EXPECT_TRUE(bar->IsTracking());
  EXPECT_EQ(started.count(), 1);
  // The cursor's y relative to the press point decides; x plays no part in a vertical bar.
  const struct {
    int y, dx, dy, thumb;
    float position;
    int events;
  } moves[] = {
      {15, 0, 10, 50, 50, 1},    // down, below the press point: follows
      {12, 0, -3, 50, 50, 1},    // up, still below it: nothing
      {5, 0, -10, 40, 40, 2},    // up, back at the press point: follows
      {5, 30, 0, 40, 40, 2},     // sideways only: nothing
      {-30, 0, -60, 0, 0, 3},    // far up: stops at the start
      {-10, 0, 20, 0, 0, 3},     // down, but above the press point: nothing
      {200, 0, 200, 80, 80, 4},  // far down: stops at the end
      {210, 0, 10, 80, 80, 4},   // at the end already: nothing
  };
  for (const auto& step : moves) {
    GUI::MouseEventArgs args = mouse(thumb, 3, 3 + step.dx, step.y, step.dx, step.dy);
    thumb->OnMouseMove(args);
    EXPECT_EQ(thumbAt(bar), step.thumb) << step.y << " " << step.dy;
    EXPECT_FLOAT_EQ(bar->GetScrollPosition(), step.position) << step.y << " " << step.dy;
    EXPECT_EQ(changed.count(), step.events) << step.y << " " << step.dy;
  }
  // Only the left button's release ends tracking; the right release leaves it on.
  GUI::MouseEventArgs rightUp = mouse(thumb, 1, 3, 5);
  thumb->OnMouseUp(rightUp);
  EXPECT_TRUE(bar->IsTracking());
  GUI::MouseEventArgs release = mouse(thumb, 0, 3, 5);
  thumb->OnMouseUp(release);
  EXPECT_FALSE(bar->IsTracking());
  EXPECT_EQ(finished.count(), 1);
}

// Without a "Vertical" property the bar reads x. Position 40 puts the thumb at x=40, and a drag of
// dx=10 gives 50.
TEST_F(ScrollbarTest, BarsAreHorizontalUnlessTheScriptSaysOtherwise) {
  GUI::Scrollbar* bar = makeBar("sb", false);
  EXPECT_FALSE(bar->IsVertical());
  bar->Initialize();
  bar->SetDocumentSize(100);
  bar->SetPageSize(20);
  bar->SetScrollPosition(40);
  EXPECT_EQ(bar->GetThumb()->GetArea().x, 40);
  EXPECT_EQ(bar->GetThumb()->GetArea().y, 0);
  GUI::Widget* thumb = bar->GetThumb();
  GUI::MouseEventArgs press = mouse(thumb, 0, 5, 3);
  thumb->OnMouseDown(press);
  GUI::MouseEventArgs move = mouse(thumb, 3, 15, 3, 10, 0);
  thumb->OnMouseMove(move);
  EXPECT_EQ(bar->GetThumb()->GetArea().x, 50);
  EXPECT_EQ(bar->GetScrollPosition(), 50.0f);
}

// A thumb 100 or 120 long leaves no free length (or a negative one), so a drag moves neither the
// thumb nor the position.
TEST_F(ScrollbarTest, ADragWithoutFreeLengthDoesNothing) {
  for (uint16_t thumbLength : {100, 120}) {
    GUI::Scrollbar* bar = makeBar("sb" + std::to_string(thumbLength), true, thumbLength);
    bar->Initialize();
    bar->SetDocumentSize(100);
    bar->SetPageSize(20);
    Counter changed;
    changed.listen(bar, GUI::Events::PositionChanged);
    GUI::Widget* thumb = bar->GetThumb();
    GUI::MouseEventArgs press = mouse(thumb, 0, 3, 5);
    thumb->OnMouseDown(press);
    GUI::MouseEventArgs move = mouse(thumb, 3, 3, 15, 0, 10);
    thumb->OnMouseMove(move);
    EXPECT_EQ(thumbAt(bar), 0) << thumbLength;
    EXPECT_EQ(bar->GetScrollPosition(), 0.0f) << thumbLength;
    EXPECT_EQ(changed.count(), 0) << thumbLength;
    // Set from code, the position still clamps; the thumb has nowhere to go.
    bar->SetScrollPosition(50);
    EXPECT_EQ(bar->GetScrollPosition(), 50.0f) << thumbLength;
    EXPECT_EQ(thumbAt(bar), 0) << thumbLength;
  }
}

// "Vertical" reads as a number, so the word "true" gives 0 and the bar stays horizontal. IsA
// matches the bar's own type name and not "Widget".
TEST_F(ScrollbarTest, PropertiesAndNames) {
  GUI::Scrollbar bar("sb");
  fill(bar, {{"StepValue", "2.5"}, {"Vertical", "true"}});
  EXPECT_EQ(bar.GetStepValue(), 2.5f);
  // A word reads as 0.
  EXPECT_FALSE(bar.IsVertical());
  EXPECT_STREQ(bar.GetType(), "Scrollbar");
  EXPECT_TRUE(bar.IsA("Scrollbar"));
  EXPECT_FALSE(bar.IsA("Widget"));
}

// ---- Scroll container ----

TEST_F(ScrollbarTest, AContainerStoresTheAskedPositionWhileItsBarClamps) {
  // Named "list_auto_vscroll", the bar is the vertical companion of the container "list" and is
  // adopted by its Initialize.
  GUI::Scrollbar* bar = makeBar("list_auto_vscroll", true);
  bar->Initialize();
  bar->SetDocumentSize(100);
  bar->SetPageSize(20);
  auto* list = static_cast<Container*>(add(&root, new Container("list"), aRect{0, 0, 100, 100}));
  list->Initialize();
  ASSERT_EQ(list->GetVertScrollbar(), bar);
  EXPECT_EQ(bar->GetParent(), list);
  EXPECT_EQ(list->GetHorzScrollbar(), nullptr);
  Counter containerChanged, barChanged;
  containerChanged.listen(list, GUI::Events::PositionChanged);
  barChanged.listen(bar, GUI::Events::PositionChanged);

  // The container keeps 500 as asked while its bar clamps to 80; each of them launches one
  // PositionChanged.
  list->SetScrollPosition(0, 500);
  EXPECT_EQ(list->GetScrollY(), 500.0f);
  EXPECT_EQ(bar->GetScrollPosition(), 80.0f);
  EXPECT_EQ(containerChanged.count(), 1);
  EXPECT_EQ(barChanged.count(), 1);
  list->SetScrollPosition(0, 500);
  EXPECT_EQ(containerChanged.count(), 1);
  // Only x changes: no bar for it, yet the container reports.
  list->SetScrollPosition(7, 500);
  EXPECT_EQ(list->GetScrollX(), 7.0f);
  EXPECT_EQ(containerChanged.count(), 2);

  // A drag of the bar's thumb moves the content.
  GUI::Widget* thumb = bar->GetThumb();
  GUI::MouseEventArgs press = mouse(thumb, 0, 3, 5);
  thumb->OnMouseDown(press);
  // Dragging up 10 from position 80 gives 70 on the bar, and the container takes the bar's value
  // as its own y.
  GUI::MouseEventArgs move = mouse(thumb, 3, 3, -5, 0, -10);
  thumb->OnMouseMove(move);
  EXPECT_EQ(bar->GetScrollPosition(), 70.0f);
  EXPECT_EQ(list->GetScrollY(), 70.0f);
  EXPECT_EQ(containerChanged.count(), 3);
}

// Without companions, Initialize logs nothing, and SetScrollPosition stores both axes and launches
// one event.
TEST_F(ScrollbarTest, AContainerWithoutBarsInitialisesSilently) {
  LogCapture log;
  auto* list = static_cast<Container*>(add(&root, new Container("list"), aRect{0, 0, 100, 100}));
  list->Initialize();
  EXPECT_TRUE(log.lines().empty());
  Counter changed;
  changed.listen(list, GUI::Events::PositionChanged);
  list->SetScrollPosition(3, 4);
  EXPECT_EQ(list->GetScrollX(), 3.0f);
  EXPECT_EQ(list->GetScrollY(), 4.0f);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_STREQ(list->GetType(), "ScrollContainer");
  EXPECT_TRUE(list->IsA("ScrollContainer"));
  EXPECT_FALSE(list->IsA("Widget"));
}
