/*
 * Tests a spinner that, on Initialize, looks up an edit box and two image buttons named after it
 * (here "count_auto_editbox", "count_auto_incbtn", "count_auto_decbtn") anywhere under the root
 * and adopts them as its children. Pressing a button reads the typed text in the current input
 * mode, adds or subtracts the step, clamps the result to the range and writes it back. The fixture
 * builds the tree and merges the spinner's events and the edit box's TextChanged into one ordered
 * list. It also captures log output so tests can check for warnings.
 */
#include "gui/a_guieditbox.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiimagebutton.h"
#include "gui/a_guispinner.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <string>

using guitest::fill;
using guitest::Lines;

namespace {

// A spinner in a window with its three parts placed elsewhere in the tree, as scripts may have them.
class SpinnerTest : public ::testing::Test {
 protected:
  // The parts start at different depths, two under the root and one beside the spinner in its
  // window, so Initialize has to search beyond the spinner's own subtree.
  SpinnerTest() {
    host.root = &root;
    GUI::Widget* window = new GUI::Widget("window");
    root.AddChild(window);
    spinner = new GUI::Spinner("count");
    window->AddChild(spinner);
    editbox = new GUI::Editbox("count_auto_editbox");
    root.AddChild(editbox);
    increase = new GUI::ImageButton("count_auto_incbtn");
    root.AddChild(increase);
    decrease = new GUI::ImageButton("count_auto_decbtn");
    window->AddChild(decrease);
    // Only these names reach the list, so the event assertions compare exactly these events, in
    // the order they fired.
    guitest::noteEvents(*spinner, events,
                        {GUI::Events::MinimumValueChanged, GUI::Events::MaximumValueChanged, GUI::Events::ValueChanged,
                         GUI::Events::StepChanged, GUI::Events::InputModeChanged});
    guitest::noteEvents(*editbox, events, {GUI::Events::TextChanged});
  }

  // Calls OnMouseDown on the button directly with mouse args built for the given button index;
  // index 0 is the default.
  void press(GUI::Widget* button, int which = 0) {
    GUI::MouseEventArgs args = guitest::mouse(button, which);
    button->OnMouseDown(args);
  }

  // Constructed before the widgets, so anything logged while the tree is built or used is
  // captured.
  qp2dtest::LogCapture log;
  guitest::FakeHost host;
  // Widgets allocated with new are added under this root and go away with it; a child that must
  // outlive it needs SetDeletedWithParent(false).
  GUI::Widget root{"__root__"};
  GUI::Spinner* spinner = nullptr;
  GUI::Editbox* editbox = nullptr;
  GUI::Widget* increase = nullptr;
  GUI::Widget* decrease = nullptr;
  Lines events;
};

}  // namespace

TEST_F(SpinnerTest, InitializeAdoptsThePartsOnce) {
  spinner->Initialize();
  EXPECT_EQ(spinner->GetEditbox(), editbox);
  EXPECT_EQ(spinner->GetIncreaseButton(), increase);
  EXPECT_EQ(spinner->GetDecreaseButton(), decrease);
  // Each part is reparented to the spinner, wherever it started.
  for (GUI::Widget* part : {static_cast<GUI::Widget*>(editbox), increase, decrease}) {
    EXPECT_EQ(part->GetParent(), spinner) << part->GetName();
  }
  // A second Initialize listens no second time: one press, one step.
  spinner->Initialize();
  editbox->SetText(L"5");
  press(increase);
  EXPECT_EQ(editbox->GetText(), L"6");
  // The log is empty: all three parts were found.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_STREQ(spinner->GetType(), "Spinner");
  EXPECT_TRUE(spinner->IsA("Spinner"));
  // Only the exact type name matches here; the base class name does not.
  EXPECT_FALSE(spinner->IsA("Widget"));
}

TEST_F(SpinnerTest, MissingPartsAreLoggedByName) {
  GUI::Spinner lonely("lonely");
  root.AddChild(&lonely);
  // The spinner lives on the stack, so the root must not delete it; RemoveChild at the end
  // detaches it before it goes out of scope.
  lonely.SetDeletedWithParent(false);
  lonely.Initialize();
  // One warning per missing part, always in the order edit box, increment, decrement.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Spinner::Initialize - Editbox for spinner 'lonely' not found",
                                                   "Spinner::Initialize - Increment button for spinner 'lonely' not found",
                                                   "Spinner::Initialize - Decrement button for spinner 'lonely' not found"}));
  // Without an edit box the text reads as 0 and values are kept all the same.
  EXPECT_EQ(lonely.GetTextValue(), 0.0f);
  lonely.SetValue(7.0f);
  EXPECT_EQ(lonely.GetValue(), 7.0f);
  root.RemoveChild(&lonely);
}

TEST_F(SpinnerTest, ButtonsStepFromTheTypedTextInEachMode) {
  spinner->Initialize();
  struct Case {
    GUI::Spinner::InputMode mode;
    std::wstring text;
    bool up;
    std::wstring shown;
    float value;
  } cases[] = {
      {GUI::Spinner::kDecimal, L"42", true, L"43", 43.0f},
      {GUI::Spinner::kDecimal, L" 7 apples", false, L"6", 6.0f},
      // Not a number: 0, less the step is below the minimum.
      {GUI::Spinner::kDecimal, L"many", false, L"0", 0.0f},
      {GUI::Spinner::kHexadecimal, L"a", true, L"B", 11.0f},
      {GUI::Spinner::kHexadecimal, L"4F", true, L"50", 80.0f},
      {GUI::Spinner::kFloat, L"2.5", true, L"3.5", 3.5f},
      {GUI::Spinner::kFloat, L"0.25", false, L"0", 0.0f},
      // Not a number as a float goes to the minimum too.
      {GUI::Spinner::kFloat, L"nan", true, L"0", 0.0f},
  };
  // For example, " 7 apples" reads as 7 and steps down to 6. Hexadecimal "a" is 10, steps to 11
  // and shows as upper-case "B". Float "0.25" minus 1 is -0.75, which clamps to the minimum 0.
  for (const Case& c : cases) {
    spinner->SetInputMode(c.mode);
    editbox->SetText(c.text);
    press(c.up ? increase : decrease);
    EXPECT_EQ(editbox->GetText(), c.shown) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(spinner->GetValue(), c.value) << std::string(c.text.begin(), c.text.end());
  }
  // Every mouse button steps.
  spinner->SetInputMode(GUI::Spinner::kDecimal);
  editbox->SetText(L"10");
  // Index 1 is a mouse button other than the default one.
  press(decrease, 1);
  EXPECT_EQ(editbox->GetText(), L"9");
}

TEST_F(SpinnerTest, AValueOutsideTheRangeIsClampedAndStillAnnounced) {
  spinner->Initialize();
  editbox->SetText(L"100");
  spinner->SetValue(100.0f);
  // Cleared so that only the events of the press below are compared.
  events.clear();
  // 101 differs from 100 before the clamp brings it back to 100.
  press(increase);
  EXPECT_EQ(spinner->GetValue(), 100.0f);
  EXPECT_EQ(editbox->GetText(), L"100");
  // The text is written before ValueChanged fires.
  EXPECT_EQ(events, (Lines{"TextChanged", "ValueChanged"}));
  events.clear();
  // The value itself again: nothing at all.
  spinner->SetValue(100.0f);
  EXPECT_TRUE(events.empty());
  // Decimal and hexadecimal show the value without its fraction.
  spinner->SetMinimum(-50.0f);
  spinner->SetValue(-2.7f);
  EXPECT_EQ(editbox->GetText(), L"-2");
  spinner->SetInputMode(GUI::Spinner::kHexadecimal);
  spinner->SetValue(31.9f);
  EXPECT_EQ(editbox->GetText(), L"1F");
  EXPECT_EQ(spinner->FormatValue(), L"1F");
}

TEST_F(SpinnerTest, ScriptPropertiesAreTakenButChangeNothing) {
  fill(*spinner, {{"Minimum", "10"}, {"Maximum", "20"}, {"Value", "15"}, {"Step", "5"}, {"InputMode", "1"}});
  EXPECT_TRUE(log.lines().empty());
  spinner->Initialize();
  EXPECT_EQ(spinner->GetMinimum(), 0.0f);
  EXPECT_EQ(spinner->GetMaximum(), 100.0f);
  EXPECT_EQ(spinner->GetStep(), 1.0f);
  EXPECT_EQ(spinner->GetInputMode(), GUI::Spinner::kDecimal);
  // 150 clamps to the default maximum of 100, which shows the script values were not applied.
  spinner->SetValue(150.0f);
  EXPECT_EQ(editbox->GetText(), L"100");
  events.clear();
  // The settings from code announce their changes, once each.
  spinner->SetMinimum(1.0f);
  spinner->SetMaximum(9.0f);
  spinner->SetStep(2.0f);
  spinner->SetInputMode(GUI::Spinner::kFloat);
  // Setting the same step again fires nothing, so StepChanged appears once.
  spinner->SetStep(2.0f);
  EXPECT_EQ(events, (Lines{"MinimumValueChanged", "MaximumValueChanged", "StepChanged", "InputModeChanged"}));
  // Float mode, step 2, maximum 9: 8.5 + 2 = 10.5 clamps to 9.
  editbox->SetText(L"8.5");
  press(increase);
  EXPECT_EQ(editbox->GetText(), L"9");
}
