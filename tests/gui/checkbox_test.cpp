/*
 * Tests of GUI::Checkbox and GUI::RadioButton. They cover how a check box finds and adopts the
 * widget that shows its tick, and how left clicks, double and triple clicks and other buttons
 * toggle it. They also cover which events it launches, how its Checked property is read, and how
 * radio buttons uncheck each other. The CheckTest fixture puts a root widget into a FakeHost and
 * builds 10 by 10 widgets under it. It records each watched event as a "name:event" line and
 * captures the log so a missing tick widget can be checked.
 */
#include "gui/a_guicheckbox.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiradiobutton.h"
#include "gui/a_guisubscriber.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using guitest::FakeHost;
using guitest::fill;
using guitest::Lines;
using qp2dtest::LogCapture;

namespace {

// A root in the fake host with widgets placed by the test; notes every event it is told to watch.
class CheckTest : public ::testing::Test {
 protected:
  // The host must point at this root before any Initialize, since the tick widget is looked up
  // from it.
  CheckTest() { host.root = &root; }

  template <class T>
  T* add(GUI::Widget* parent, const std::string& name) {
    T* widget = new T(name);
    widget->SetArea(aRect{0, 0, 10, 10});
    parent->AddChild(widget);
    return widget;
  }

  void watch(GUI::Widget* widget, const char* event) {
    const std::string line = widget->GetName() + ":" + event;
    // Each launch of the event appends its line, such as box:Click, to events.
    widget->SubscribeEvent(event, new guitest::Note(&events, line));
  }

  // A full press and release on the widget.
  static void click(GUI::Widget* widget, int button = 0) {
    GUI::MouseEventArgs args = guitest::mouse(widget, button);
    // Both calls get the same arguments, so the press and release are of the same button.
    widget->OnMouseDown(args);
    widget->OnMouseUp(args);
  }

  LogCapture log;
  FakeHost host;
  GUI::Widget root{"__root__"};
  Lines events;
};

}  // namespace

TEST_F(CheckTest, TheCheckWidgetIsFoundAnywhereFromTheRootAndAdopted) {
  GUI::Widget* window = add<GUI::Widget>(&root, "window");
  auto* box = add<GUI::Checkbox>(window, "box");
  GUI::Widget* elsewhere = add<GUI::Widget>(&root, "elsewhere");
  // The tick is named after the box with _auto_check and sits under an unrelated branch, not under
  // the box.
  GUI::Widget* tick = add<GUI::Widget>(elsewhere, "box_auto_check");
  // A Checked line comes before the tick is known.
  fill(*box, {{"Checked", "1"}});
  // Hidden first, so its showing after Initialize proves that Initialize applied the earlier
  // Checked line.
  tick->SetVisible(false);
  box->Initialize();
  EXPECT_EQ(box->GetCheckWidget(), tick);
  EXPECT_EQ(tick->GetParent(), box);
  // Adoption moves it: its old parent no longer lists it.
  EXPECT_TRUE(elsewhere->GetChildren().empty());
  EXPECT_TRUE(tick->IsVisible(true));
  // The click unchecks the box, and the adopted tick hides with it.
  click(box);
  EXPECT_FALSE(tick->IsVisible(true));
  EXPECT_FALSE(log.contains("not found"));
}

TEST_F(CheckTest, AMissingCheckWidgetIsLoggedAndTheBoxStillToggles) {
  auto* box = add<GUI::Checkbox>(&root, "box");
  // The name must be the box's own name plus _auto_check; a tick named for another widget is not
  // taken.
  add<GUI::Widget>(&root, "other_auto_check");
  box->Initialize();
  EXPECT_TRUE(log.contains("Checkbox::Initialize - Check widget for checkbox 'box' not found"));
  EXPECT_EQ(box->GetCheckWidget(), nullptr);
  click(box);
  // Without a tick widget the checked state still changes.
  EXPECT_TRUE(box->IsChecked());
}

TEST_F(CheckTest, LeftClicksToggleAndEveryPressOfADoubleClickCounts) {
  auto* box = add<GUI::Checkbox>(&root, "box");
  // With MultiClick set, quick repeated presses count as double and triple clicks.
  fill(*box, {{"MultiClick", "1"}});
  for (const char* event : {GUI::Events::CheckChanged, GUI::Events::Click, GUI::Events::DoubleClick}) watch(box, event);

  click(box);
  EXPECT_TRUE(box->IsChecked());
  // The second press is a double click: toggled back.
  click(box);
  EXPECT_FALSE(box->IsChecked());
  // The third is a triple click, which does not toggle.
  click(box);
  EXPECT_FALSE(box->IsChecked());
  // The first click launches CheckChanged then Click; the double click launches CheckChanged then
  // DoubleClick but no Click; the triple click launches nothing watched.
  EXPECT_EQ(events, (Lines{"box:CheckChanged", "box:Click", "box:CheckChanged", "box:DoubleClick"}));

  // A click of another button (only code raises one) launches Click without toggling.
  events.clear();
  GUI::MouseEventArgs right = guitest::mouse(box, 1);
  box->OnClick(right);
  box->OnDoubleClick(right);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(events, (Lines{"box:Click", "box:DoubleClick"}));
}

TEST_F(CheckTest, SettingTheSameStateLaunchesNothingButShowsTheTick) {
  auto* box = add<GUI::Checkbox>(&root, "box");
  GUI::Widget* tick = add<GUI::Widget>(&root, "box_auto_check");
  box->Initialize();
  EXPECT_FALSE(tick->IsVisible(true));
  watch(box, GUI::Events::CheckChanged);
  // Unchecking an unchecked box launches no event.
  box->SetChecked(false);
  EXPECT_TRUE(events.empty());
  tick->SetVisible(true);
  // Even with the state unchanged, SetChecked hides a tick shown by other code.
  box->SetChecked(false);
  EXPECT_FALSE(tick->IsVisible(true));
  EXPECT_TRUE(events.empty());
  fill(*box, {{"Checked", "yes"}});  // a word reads as 0
  EXPECT_TRUE(events.empty());
  // Any nonzero number checks it, and only this real change launches CheckChanged.
  fill(*box, {{"Checked", "2"}});
  EXPECT_TRUE(tick->IsVisible(true));
  EXPECT_EQ(events, (Lines{"box:CheckChanged"}));
}

TEST_F(CheckTest, TypeNames) {
  GUI::Checkbox box("box");
  GUI::RadioButton radio("radio");
  EXPECT_STREQ(box.GetType(), "Checkbox");
  EXPECT_STREQ(radio.GetType(), "RadioButton");
  struct Case {
    const char* type;
    bool box, radio;
  } cases[] = {{"Checkbox", true, true},    {"ImageButton", true, true}, {"ButtonBase", true, true},
               {"RadioButton", false, true}, {"checkbox", false, false}, {"Widget", false, false}};
  // Each type answers IsA true for itself and the types above it, with case; a check box is not a
  // radio button, and neither answers true for Widget.
  for (const Case& c : cases) {
    EXPECT_EQ(box.IsA(c.type), c.box) << c.type;
    EXPECT_EQ(radio.IsA(c.type), c.radio) << c.type;
  }
}

// ---- Radio buttons ----

TEST_F(CheckTest, RadioButtonsExcludeEachOtherPerParentAndGroup) {
  GUI::Widget* panel = add<GUI::Widget>(&root, "panel");
  GUI::Widget* other = add<GUI::Widget>(&root, "other");
  struct Radio {
    GUI::Widget* parent;
    const char* name;
    const char* group;
  } radios[] = {{panel, "a", "1"}, {panel, "b", "1"}, {panel, "c", "2"}, {panel, "zero", "0"}, {panel, "zero2", "0"},
                {other, "far", "1"}};
  // Keyed by name; the Radio table fixes the order the checked list is written in.
  std::map<std::string, GUI::RadioButton*> r;
  for (const Radio& radio : radios) {
    r[radio.name] = add<GUI::RadioButton>(radio.parent, radio.name);
    fill(*r[radio.name], {{"GroupID", radio.group}});
    watch(r[radio.name], GUI::Events::CheckChanged);
  }
  // A check box of the same parent is no radio button.
  auto* box = add<GUI::Checkbox>(panel, "box");
  box->SetChecked(true);

  auto checked = [&] {
    std::string list;
    for (const Radio& radio : radios) {
      if (r[radio.name]->IsChecked()) list += std::string(radio.name) + " ";
    }
    return list;
  };
  // One click each: a and c are in different groups, far has another parent, and both zero buttons
  // are in group 0, so none unchecks another.
  for (const char* name : {"a", "c", "far", "zero", "zero2"}) click(r[name]);
  EXPECT_EQ(checked(), "a c zero zero2 far ");
  // b shares panel and group 1 with a, so checking it unchecks a; far, in group 1 under another
  // parent, stays checked.
  click(r["b"]);
  EXPECT_EQ(checked(), "b c zero zero2 far ");
  // Clicking a checked radio button leaves it checked.
  click(r["b"]);
  EXPECT_EQ(checked(), "b c zero zero2 far ");
  // Code may still uncheck one; group 0 unchecks nothing when checked again.
  r["zero"]->SetChecked(false);
  click(r["zero"]);
  EXPECT_EQ(checked(), "b c zero zero2 far ");
  // The check box under the same panel is not unchecked by the radio buttons.
  EXPECT_TRUE(box->IsChecked());
  // Their changes are told through clicks, never through CheckChanged.
  EXPECT_TRUE(events.empty());
}

TEST_F(CheckTest, ARadioButtonChecksOnTheFirstPressOfADoubleClickToo) {
  auto* a = add<GUI::RadioButton>(&root, "a");
  auto* b = add<GUI::RadioButton>(&root, "b");
  fill(*a, {{"GroupID", "3"}, {"MultiClick", "1"}});
  fill(*b, {{"GroupID", "3"}, {"Checked", "1"}});
  // The first click checks a and unchecks b in the same group; the second, a double click, leaves
  // a checked.
  click(a);
  click(a);
  EXPECT_TRUE(a->IsChecked());
  EXPECT_FALSE(b->IsChecked());
  // A click of button 1 does not check b.
  GUI::MouseEventArgs right = guitest::mouse(b, 1);
  b->OnClick(right);
  EXPECT_FALSE(b->IsChecked());
}
