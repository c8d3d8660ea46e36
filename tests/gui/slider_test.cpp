/*
 * Tests GUI::Slider by driving its thumb directly. The fixture builds a slider inside a window and
 * a thumb widget under the root; Initialize finds the thumb and reparents it under the slider.
 * Mouse events are then fed straight to the thumb's handlers, slider events are recorded in order
 * in events, and along() reads the thumb's offset on the slider's axis. The free range is the
 * slider length minus the thumb length, 110 - 10 = 100, and a position is the thumb offset over
 * that range.
 */
#include "gui/a_guieventnames.h"
#include "gui/a_guislider.h"
#include "gui/a_guisubscriber.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

using guitest::FakeHost;
using guitest::fill;
using guitest::Lines;
using qp2dtest::LogCapture;

namespace {

// A slider 110 pixels long with a 10-pixel thumb placed elsewhere in the tree: 100 pixels of travel.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() { host.root = &root; }

  // The thumb is added under the root, not under the slider, so Initialize has to look it up from
  // the root by its name.
  GUI::Slider* make(bool vertical = false, const char* thumbArea = "0 0 10 10") {
    GUI::Widget* window = new GUI::Widget("window");
    root.AddChild(window);
    slider = new GUI::Slider("volume");
    window->AddChild(slider);
    fill(*slider, {{"AreaRect", vertical ? "0 0 10 110" : "0 0 110 10"}, {"Vertical", vertical ? "1" : "0"}});
    thumb = new GUI::Widget("volume_auto_thumb");
    root.AddChild(thumb);
    fill(*thumb, {{"AreaRect", thumbArea}});
    guitest::noteEvents(*slider, events,
                        {GUI::Events::ThumbTrackStarted, GUI::Events::ThumbTrackFinished, GUI::Events::PositionChanged});
    return slider;
  }

  // Mouse events as the server hands them to the thumb: x and y relative to it.
  GUI::MouseEventArgs mouse(int button, int x, int dx = 0) {
    GUI::MouseEventArgs args(thumb);
    args.button = button;
    (slider->IsVertical() ? args.y : args.x) = x;
    (slider->IsVertical() ? args.dy : args.dx) = dx;
    return args;
  }
  void press(int x, int button = 0) {
    GUI::MouseEventArgs args = mouse(button, x);
    thumb->OnMouseDown(args);
  }
  void release(int x, int button = 0) {
    GUI::MouseEventArgs args = mouse(button, x);
    thumb->OnMouseUp(args);
  }
  void move(int x, int dx) {
    GUI::MouseEventArgs args = mouse(GUI::MouseEventArgs::kNoButton, x, dx);
    thumb->OnMouseMove(args);
  }
  int along() const { return slider->IsVertical() ? thumb->GetArea().y : thumb->GetArea().x; }

  LogCapture log;
  FakeHost host;
  GUI::Widget root{"__root__"};
  GUI::Slider* slider = nullptr;
  GUI::Widget* thumb = nullptr;
  Lines events;
};

}  // namespace

TEST_F(SliderTest, TheThumbIsFoundFromTheRootAndAdopted) {
  make();
  slider->Initialize();
  EXPECT_EQ(slider->GetThumb(), thumb);
  EXPECT_EQ(thumb->GetParent(), slider);
  EXPECT_EQ(slider->GetFreeRange(), 100);
  // A second Initialize does not listen twice.
  slider->Initialize();
  press(5);
  EXPECT_EQ(events, (Lines{"ThumbTrackStarted"}));
  EXPECT_STREQ(slider->GetType(), "Slider");
  EXPECT_TRUE(slider->IsA("Slider"));
  EXPECT_FALSE(slider->IsA("Widget"));
}

TEST_F(SliderTest, DisablingEndsTheTrack) {
  make();
  slider->Initialize();
  press(5);
  slider->SetEnabled(false);
  slider->SetEnabled(true);
  move(25, 20);
  EXPECT_EQ(along(), 0);
  EXPECT_EQ(events, (Lines{"ThumbTrackStarted", "ThumbTrackFinished"}));
}

TEST_F(SliderTest, SetPositionClampsAndPlacesTheThumb) {
  make();
  slider->Initialize();
  struct Case {
    float value;
    float stored;
    int thumbAt;
  } cases[] = {{1.5f, 1.0f, 100}, {-0.5f, 0.0f, 0}, {0.255f, 0.255f, 25}, {0.999f, 0.999f, 99}, {1.0f, 1.0f, 100}};
  for (const Case& c : cases) {
    events.clear();
    slider->SetPosition(c.value);
    EXPECT_FLOAT_EQ(slider->GetPosition(), c.stored) << c.value;
    EXPECT_EQ(along(), c.thumbAt) << c.value;
    EXPECT_EQ(events, (Lines{"PositionChanged"})) << c.value;
  }
  // The current value is announced again, and the thumb is left where it is.
  thumb->SetPosition(7, 0);
  events.clear();
  // Setting the stored value again still emits PositionChanged, but the thumb that was moved by
  // hand to 7 stays where it is.
  slider->SetPosition(1.0f);
  EXPECT_EQ(along(), 7);
  EXPECT_EQ(events, (Lines{"PositionChanged"}));
}

TEST_F(SliderTest, DraggingFollowsThePointerOnlyPastTheGrabPointAndStopsAtTheEnds) {
  for (bool vertical : {false, true}) {
    make(vertical);
    slider->Initialize();
    slider->SetPosition(0.5f);
    events.clear();
    press(4);
    struct Step {
      int at, delta;
      int thumbAt;
    } steps[] = {
        {4, 3, 53},  {4, -3, 50},
        // Right of the grab point the pointer has to come back before the thumb moves left.
        {8, -3, 50}, {5, -2, 50}, {3, -2, 48},
        // And left of it before it moves right.
        {2, 5, 48},  {4, 5, 53},
        // Stops exactly at the ends, then ignores further pushes outwards.
        {6, 60, 100}, {9, 1, 100}, {2, -200, 0}, {0, -1, 0},
        // No movement, no step.
        {4, 0, 0},
    };
    // The grab point is 4 in thumb coordinates, and the thumb starts at 50. A move counts only
    // when the pointer is not on the far side of the grab point. At 8 moving left nothing happens,
    // while at 3 the full -2 applies, giving 48. Pushes clamp at the ends, so 53 + 60 stops at
    // 100.
    for (const Step& step : steps) {
      move(step.at, step.delta);
      EXPECT_EQ(along(), step.thumbAt) << vertical << " " << step.at << " " << step.delta;
    }
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.0f);
    release(4);
    // Six steps moved the thumb.
    Lines expected{"ThumbTrackStarted"};
    // The thumb moved on six steps, to 53, 50, 48, 53, 100 and 0. Steps that left it in place
    // emitted nothing.
    for (int i = 0; i < 6; ++i) expected.push_back("PositionChanged");
    expected.push_back("ThumbTrackFinished");
    EXPECT_EQ(events, expected) << vertical;
    // Not tracking any more.
    move(6, 10);
    EXPECT_EQ(along(), 0);
    // Removes the window, slider and thumb so that the next iteration's make builds a fresh set.
    root.DeleteChildren();
    events.clear();
  }
}

TEST_F(SliderTest, PositionsFollowTheDrag) {
  make();
  slider->Initialize();
  // From grab point 0, a drag of 25 puts the thumb at 25 of 100, which is 0.25. A further 75
  // reaches the end, 1.0.
  press(0);
  move(1, 25);
  EXPECT_FLOAT_EQ(slider->GetPosition(), 0.25f);
  move(1, 75);
  EXPECT_FLOAT_EQ(slider->GetPosition(), 1.0f);
}

TEST_F(SliderTest, OnlyTheLeftButtonTracks) {
  make();
  slider->Initialize();
  // A right-button press starts no track, and a right-button release does not end the left-button
  // track begun after it.
  press(4, 1);
  move(5, 10);
  EXPECT_EQ(along(), 0);
  press(4, 0);
  release(4, 1);
  move(5, 10);
  EXPECT_EQ(along(), 10);
  EXPECT_EQ(events, (Lines{"ThumbTrackStarted", "PositionChanged"}));
}

TEST_F(SliderTest, AThumbThatFillsTheSliderNeverMoves) {
  for (const char* area : {"0 0 110 10", "0 0 200 10"}) {
    make(false, area);
    slider->Initialize();
    // A 110-pixel thumb leaves 0 pixels of travel and a 200-pixel thumb leaves -90. In both cases
    // the position stays at 0 and drags do nothing.
    EXPECT_LE(slider->GetFreeRange(), 0);
    slider->SetPosition(0.5f);
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.0f) << area;
    EXPECT_EQ(along(), 0) << area;
    press(50);
    move(60, 10);
    move(40, -10);
    EXPECT_EQ(along(), 0) << area;
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.0f) << area;
    root.DeleteChildren();
  }
}

TEST_F(SliderTest, WithoutAThumbThePositionIsOnlyStored) {
  make();
  // Before Initialize.
  slider->SetPosition(0.75f);
  EXPECT_FLOAT_EQ(slider->GetPosition(), 0.75f);
  EXPECT_EQ(events, (Lines{"PositionChanged"}));
  // Before Initialize the slider has no thumb, so the value is stored and announced but the thumb
  // stays at x 0.
  EXPECT_EQ(thumb->GetArea().x, 0);
  // A slider whose thumb is missing logs it and keeps working without one.
  GUI::Slider lonely("lonely");
  root.AddChild(&lonely);
  lonely.Initialize();
  EXPECT_TRUE(log.contains("Slider::Initialize - Thumb for slider 'lonely' not found"));
  lonely.SetPosition(2.0f);
  EXPECT_FLOAT_EQ(lonely.GetPosition(), 1.0f);
  // Removed before the stack object goes out of scope, so the root does not keep a pointer to it.
  root.RemoveChild(&lonely);
}
