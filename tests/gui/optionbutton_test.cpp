/*
 * Drives an option button by direct calls and counts its events through two free-function
 * subscribers. It checks how clicks cycle the current option, how the index is kept in range when
 * the list or the index changes, and where the caption and option text land when drawn. The click
 * tests call OnClick directly with a chosen mouse button number, so no input polling is involved.
 */
#include "gui/a_guieventnames.h"
#include "gui/a_guioptionbutton.h"
#include "gui/a_guisubscriber.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using guitest::FakeHost;
using guitest::GuiDraw;
using guitest::Lit;

namespace {

// The counters outlive each test, so the test that reads them resets them to zero after
// subscribing.
int g_changes = 0;
int g_clicks = 0;
bool countChange(const GUI::EventArgs&) { return ++g_changes, true; }
bool countClick(const GUI::EventArgs&) { return ++g_clicks, true; }

void clickWith(GUI::OptionButton& button, int mouseButton) {
  GUI::MouseEventArgs args(&button);
  args.button = mouseButton;
  button.OnClick(args);
}

}  // namespace

TEST(OptionButton, ClicksStepThroughTheOptionsBothWays) {
  FakeHost host;
  GUI::OptionButton button("o");
  button.SubscribeEvent(GUI::Events::OptionChanged, new GUI::_freeBinder(&countChange));
  button.SubscribeEvent(GUI::Events::Click, new GUI::_freeBinder(&countClick));
  g_changes = g_clicks = 0;

  // Without options only Click is launched.
  clickWith(button, 0);
  clickWith(button, 1);
  EXPECT_EQ(button.GetCurrentOption(), -1);
  EXPECT_EQ(g_changes, 0);
  EXPECT_EQ(g_clicks, 2);

  button.SetOptions({L"low", L"middle", L"high"});
  // Each step is a click and the index expected after it. Left clicks go 0, 1, 2 and wrap to 0,
  // and right clicks go back 2, 1, 0 and wrap to 2. Every step launches exactly one OptionChanged.
  struct Step {
    int mouseButton;
    int current;
  } steps[] = {{0, 0}, {0, 1}, {0, 2}, {0, 0}, {1, 2}, {1, 1}, {1, 0}, {1, 2}};
  int expectedChanges = 0;
  for (const Step& step : steps) {
    clickWith(button, step.mouseButton);
    EXPECT_EQ(button.GetCurrentOption(), step.current) << "after " << expectedChanges;
    EXPECT_EQ(g_changes, ++expectedChanges);
  }
  // The middle button changes nothing.
  clickWith(button, 2);
  EXPECT_EQ(button.GetCurrentOption(), 2);
  EXPECT_EQ(g_changes, expectedChanges);

  // From none, a right click goes to the last option.
  button.SetCurrentOption(-1);
  clickWith(button, 1);
  EXPECT_EQ(button.GetCurrentOption(), 2);
}

TEST(OptionButton, TheCurrentOptionStaysInsideTheList) {
  FakeHost host;
  GUI::OptionButton button("o");
  button.SetOptions({L"a", L"b", L"c"});
  button.SetCurrentOption(2);
  // Shrinking the list below the current index 2 resets it to -1, while growing the list keeps
  // index 1. Setting index 3 in a list of three also gives -1.
  button.SetOptions({L"a", L"b"});
  EXPECT_EQ(button.GetCurrentOption(), -1);
  button.SetCurrentOption(1);
  button.SetOptions({L"x", L"y", L"z"});
  EXPECT_EQ(button.GetCurrentOption(), 1);
  button.SetCurrentOption(3);
  EXPECT_EQ(button.GetCurrentOption(), -1);
  EXPECT_STREQ(button.GetType(), "OptionButton");
  EXPECT_TRUE(button.IsA("ButtonBase"));
  EXPECT_FALSE(button.IsA("ImageButton"));
}

TEST_F(GuiDraw, AnOptionButtonShowsTheCaptionLeftAndTheOptionRight) {
  blockFont();
  GUI::OptionButton button("o");
  guitest::fill(button, {{"AreaRect", "100 100 100 30"},
                         {"Font", "blocks"},
                         {"FontSize", "1"},
                         {"Text", "AB"},
                         {"TextExtent", "3 4"},
                         {"TextHorzAlign", "right"},
                         {"TextNormalColor", "FF00FF00"},
                         {"TextPushOffset", "1 2"}});
  // No option chosen: the caption alone, from the left margin whatever the alignment, centred down.
  EXPECT_EQ(lit(drawn(button), 0xFF00FF00u), (Lit{103, 110, 112, 119}));
  button.SetOptions({L"C", L"BA"});
  button.SetCurrentOption(1);
  std::vector<uint32_t> pixels = drawn(button);
  EXPECT_EQ(lit(pixels, 0xFF00FF00u), (Lit{103, 110, 196, 119}));
  EXPECT_EQ(at(pixels, 186, 115), 0xFF000000u);
  EXPECT_EQ(at(pixels, 187, 115), 0xFF00FF00u);

  // Pushed: both move by the offset, in the pushed colour.
  GUI::MouseEventArgs down(&button);
  down.button = 0;
  // Only OnMouseDown is sent, with no release, so the button stays pushed for the drawings that
  // follow, including after it is disabled.
  button.OnMouseDown(down);
  EXPECT_EQ(lit(drawn(button), 0xFFFFFFFFu), (Lit{104, 112, 197, 121}));
  // A disabled button is drawn unshifted.
  button.SetEnabled(false);
  EXPECT_EQ(lit(drawn(button), 0xFFFFFFFFu), (Lit{103, 110, 196, 119}));
  guitest::fill(button, {{"TextVertAlign", "bottom"}});
  // Bottom alignment moves both texts six rows down from the centred rows 110 to 119, and the
  // horizontal span does not change.
  EXPECT_EQ(lit(drawn(button), 0xFFFFFFFFu), (Lit{103, 116, 196, 125}));
}
