/*
 * Tests that style buttons and windows pick and draw the named styles that match their state, such
 * as normal, hover, pushed or disabled, and blend hover over normal while fading. RecordingStyle
 * appends one journal line per draw instead of drawing. Each test then compares the journal
 * captured by a render with the lines it expects. StyledTest registers four recording styles in
 * the fake host under their own names, and widgets look them up there when a style property is
 * filled.
 */
#include "gui/a_guistyle.h"
#include "gui/a_guistylebutton.h"
#include "gui/a_guiwindow.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using guitest::FakeHost;
using guitest::GuiDraw;
using guitest::fill;
using guitest::hover;
using guitest::Lines;

namespace {

// Notes "name x y w h AARRGGBB" for each draw instead of drawing.
class RecordingStyle : public GUI::Style {
 public:
  // The journal is borrowed, not owned, so it must outlive the style; here both live in the
  // fixture or the same test scope.
  RecordingStyle(std::string name, Lines* journal) : m_name(std::move(name)), m_journal(journal) {}
  void Draw(const aRect& d, uint32_t color) const override {
    char line[64];
    // The name is prepended afterwards, so the buffer only holds the numeric tail; for example a
    // color of 0x40FFFFFF prints as "40FFFFFF", with alpha in the top byte.
    std::snprintf(line, sizeof line, " %d %d %u %u %08X", d.x, d.y, d.width, d.height, color);
    m_journal->push_back(m_name + line);
  }

 private:
  std::string m_name;
  Lines* m_journal;
};

// Styles "normal", "hover", "pushed" and "disabled" that note their draws.
class StyledTest : public ::testing::Test {
 protected:
  StyledTest() {
    // The vector owns the styles while host.styles keeps raw pointers to them, and the push order
    // makes styles[0] the "normal" style that later tests compare against.
    for (const char* name : {"normal", "hover", "pushed", "disabled"}) {
      styles.push_back(std::make_unique<RecordingStyle>(name, &journal));
      host.styles[name] = styles.back().get();
    }
  }

  // Clearing first makes the result hold only this render's draws, not those left by earlier
  // renders or fills.
  Lines draw(GUI::Widget& widget) {
    journal.clear();
    widget.Render();
    return journal;
  }

  FakeHost host;
  Lines journal;
  std::vector<std::unique_ptr<RecordingStyle>> styles;
};

}  // namespace

TEST_F(StyledTest, AStyleButtonDrawsTheStyleOfItsState) {
  enum Action { kNone, kHover, kPress, kDisable, kPressDisabled };
  struct Case {
    const char* name;
    bool allStyles;
    Action action;
    Lines drawn;
  } cases[] = {
      {"normal", true, kNone, {"normal 5 6 30 20 FFFFFFFF"}},
      {"hovered", true, kHover, {"hover 5 6 30 20 FFFFFFFF"}},
      {"pushed", true, kPress, {"pushed 5 6 30 20 FFFFFFFF"}},
      {"disabled", true, kDisable, {"disabled 5 6 30 20 FFFFFFFF"}},
      {"disabled while pushed", true, kPressDisabled, {"disabled 5 6 30 20 FFFFFFFF"}},
      // Without the state's style the states before it take over.
      {"disabled without style", false, kPressDisabled, {"normal 5 6 30 20 FFFFFFFF"}},
      {"pushed without style", false, kPress, {"normal 5 6 30 20 FFFFFFFF"}},
  };
  for (const Case& c : cases) {
    GUI::StyleButton button("b");
    // Every case starts with only a normal style, and allStyles decides whether the three state
    // styles exist at all.
    fill(button, {{"AreaRect", "5 6 30 20"}, {"NormalStyle", "normal"}});
    if (c.allStyles) {
      fill(button, {{"HoverStyle", "hover"}, {"PushedStyle", "pushed"}, {"DisabledStyle", "disabled"}});
    }
    if (c.action == kHover) hover(button, 0.0f);
    GUI::MouseEventArgs down = guitest::mouse(&button, 0);
    // The kPressDisabled case presses first and disables afterwards, so its expectation shows that
    // the disabled state outranks the pushed one.
    if (c.action == kPress || c.action == kPressDisabled) button.OnMouseDown(down);
    if (c.action == kDisable || c.action == kPressDisabled) button.SetEnabled(false);
    EXPECT_EQ(draw(button), c.drawn) << c.name;
  }
}

TEST_F(StyledTest, AFadingStyleButtonDrawsTheHoverStyleOverTheNormalOne) {
  GUI::StyleButton button("b");
  // With a fade-out time and no hover yet, the hover style is still drawn, with zero alpha, over
  // the normal one.
  fill(button, {{"AreaRect", "0 0 8 8"}, {"NormalStyle", "normal"}, {"HoverStyle", "hover"}, {"FadeOutTime", "0.4"}});
  EXPECT_EQ(draw(button), (Lines{"normal 0 0 8 8 FFFFFFFF", "hover 0 0 8 8 00FFFFFF"}));
  hover(button, 0.0f);
  EXPECT_EQ(draw(button), (Lines{"normal 0 0 8 8 FFFFFFFF", "hover 0 0 8 8 FFFFFFFF"}));
  GUI::WidgetEventArgs args(&button);
  button.OnMouseLeave(args);
  // Half of the 0.4 s fade-out gives a hover factor of 0.5; with widget alpha 0.5 the normal style
  // gets 0.5 × 255 = 127.5, written as 80, and the hover style 0.25 × 255 = 63.75, written as 40.
  button.Update(0.2f);
  button.SetAlpha(0.5f);
  EXPECT_EQ(draw(button), (Lines{"normal 0 0 8 8 80FFFFFF", "hover 0 0 8 8 40FFFFFF"}));
}

TEST_F(StyledTest, StyleNamesAreLookedUpWhenTheyChange) {
  GUI::StyleButton button("b");
  fill(button, {{"NormalStyle", "normal"}, {"PushedStyle", "missing"}});
  // Each name is resolved once, when its property is filled; an unknown name leaves a null style
  // rather than failing.
  EXPECT_EQ(host.calls, (Lines{"GetStyle normal", "GetStyle missing"}));
  EXPECT_EQ(button.GetStyle(GUI::StyleButton::kNormal), styles[0].get());
  EXPECT_EQ(button.GetStyle(GUI::StyleButton::kPushed), nullptr);
  host.calls.clear();
  // Filling an unrelated property triggers no new style lookups.
  fill(button, {{"Text", "x"}});
  EXPECT_TRUE(host.calls.empty());
  EXPECT_STREQ(button.GetType(), "StyleButton");
  EXPECT_TRUE(button.IsA("StyleButton"));
  // IsA follows the base chain up to ButtonBase but does not match a sibling type.
  EXPECT_TRUE(button.IsA("ButtonBase"));
  EXPECT_FALSE(button.IsA("ImageButton"));
}

TEST_F(GuiDraw, AStyleButtonDrawsItsCaptionOverItsStyle) {
  blockFont();
  Lines journal;
  RecordingStyle normal("normal", &journal);
  // The host keeps only a pointer, so this local style must outlive the button.
  host.styles["normal"] = &normal;
  GUI::StyleButton button("b");
  guitest::fill(button, {{"AreaRect", "10 10 20 20"}, {"NormalStyle", "normal"}, {"Font", "blocks"}, {"FontSize", "1"},
                {"Text", "C"}});
  // The fixture's lit helper checks the caption's white pixels, while the journal shows the style
  // drew exactly once under them.
  EXPECT_EQ(lit(drawn(button), 0xFFFFFFFFu), (guitest::Lit{19, 15, 20, 24}));
  EXPECT_EQ(journal, (Lines{"normal 10 10 20 20 FFFFFFFF"}));
}

// ---- Windows ----

TEST_F(StyledTest, AWindowDrawsNormalThenHoverAtTheHoverFactor) {
  GUI::Window window("w");
  // A fade-in time of 1 s makes the hover factor grow by one per second of hovering.
  fill(window, {{"AreaRect", "1 2 3 4"}, {"NormalStyle", "normal"}, {"HoverStyle", "hover"}, {"FadeInTime", "1"}});
  EXPECT_EQ(draw(window), (Lines{"normal 1 2 3 4 FFFFFFFF", "hover 1 2 3 4 00FFFFFF"}));
  hover(window, 0.25f);
  // A hover factor of 0.25 gives a hover alpha of 0.25 × 255 = 63.75, written as 40.
  EXPECT_EQ(draw(window), (Lines{"normal 1 2 3 4 FFFFFFFF", "hover 1 2 3 4 40FFFFFF"}));
  // Disabled without a disabled style: as if enabled.
  window.SetEnabled(false);
  EXPECT_EQ(draw(window), (Lines{"normal 1 2 3 4 FFFFFFFF", "hover 1 2 3 4 40FFFFFF"}));
  fill(window, {{"DisabledStyle", "disabled"}});
  // Once a disabled style exists, it replaces both the normal and hover draws.
  EXPECT_EQ(draw(window), (Lines{"disabled 1 2 3 4 FFFFFFFF"}));
  // A window with only a hover style.
  GUI::Window bare("bare");
  fill(bare, {{"HoverStyle", "hover"}});
  hover(bare, 0.0f);
  // With no normal style and no fade time, only the hover style draws, at full alpha, over the
  // default 1 × 1 area.
  EXPECT_EQ(draw(bare), (Lines{"hover 0 0 1 1 FFFFFFFF"}));
  EXPECT_STREQ(bare.GetType(), "Window");
  EXPECT_TRUE(bare.IsA("Window"));
  // As with the base widget, IsA does not match "Widget".
  EXPECT_FALSE(bare.IsA("Widget"));
}
