/*
 * Tests of GUI::ButtonBase. They cover how the caption colour is picked from the normal, hover,
 * pushed and disabled colours and blended by the hover factor, how presses and disabling push and
 * release the button, and how alignment words are read. Through the Caption fixture they also
 * cover where a drawn caption's lit pixels fall for each alignment, margin, line spacing and push
 * offset. Each test builds its button under a FakeHost, sets properties with fill, and reads the
 * result through getters or the drawn frame.
 */
#include "gui/a_guibuttonbase.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using guitest::FakeHost;
using guitest::fill;
using guitest::GuiDraw;
using guitest::hover;
using guitest::Lit;

TEST(ButtonBase, SingleColoursWinOverTheirPartOfTextColor) {
  FakeHost host;
  GUI::ButtonBase button("b");
  // TextColor lists four colours in the order normal, hover, pushed, disabled; the single
  // TextHoverColor replaces the second of them.
  fill(button, {{"TextHoverColor", "FF00FF00"}, {"TextColor", "FF000001 FF000002 FF000003 FF000004"}});
  EXPECT_EQ(button.GetTextColor(), 0xFF000001u);
  hover(button, 0.0f);
  EXPECT_EQ(button.GetTextColor(), 0xFF00FF00u);
  // A left press (button 0) makes the pushed colour win over the hover that is still on.
  GUI::MouseEventArgs down = guitest::mouse(&button, 0);
  button.OnMouseDown(down);
  EXPECT_EQ(button.GetTextColor(), 0xFF000003u);
  // Disabled, the fourth colour of the list is taken over the pushed one.
  button.SetEnabled(false);
  EXPECT_EQ(button.GetTextColor(), 0xFF000004u);

  // A colour list that stops early leaves the rest transparent black: here the disabled colour.
  fill(button, {{"TextColor", "FFFFFFFF"}});
  EXPECT_EQ(button.GetTextColor(), 0x00000000u);
}

TEST(ButtonBase, TheHoverColourBlendsInWithTheHoverFactor) {
  FakeHost host;
  GUI::Widget parent("p");
  auto* button = new GUI::ButtonBase("b");
  parent.AddChild(button);
  fill(*button, {{"TextNormalColor", "FF000000"}, {"TextHoverColor", "80FF6400"}, {"FadeInTime", "1"}});
  // With a FadeInTime of 1, the first hover of 0.5 gives a half blend: alpha (0xFF + 0x80) / 2
  // rounds to 0xC0, red (0 + 0xFF) / 2 to 0x80, green 0x64 / 2 to 0x32.
  hover(*button, 0.5f);
  // Half way: each channel rounded.
  EXPECT_EQ(button->GetTextColor(), 0xC0803200u);
  // The second 0.5 brings the blend to the full hover colour, as given.
  hover(*button, 0.5f);
  EXPECT_EQ(button->GetTextColor(), 0x80FF6400u);
  // A disabled ancestor disables the caption colour too.
  fill(*button, {{"TextDisabledColor", "FF123456"}});
  // The button itself stays enabled; only its parent's state makes it take TextDisabledColor.
  parent.SetEnabled(false);
  EXPECT_EQ(button->GetTextColor(), 0xFF123456u);
}

TEST(ButtonBase, LeftPressPushesAndAnyReleaseLetsGo) {
  FakeHost host;
  GUI::ButtonBase button("b");
  button.SetArea(aRect{0, 0, 10, 10});
  struct Step {
    bool down;
    int button;
    bool pushed;
  } steps[] = {{true, 0, true}, {false, 1, false}, {true, 0, true}, {true, 1, false}, {false, 0, false}};
  // In order: a left press pushes, a right release lets go, a left press pushes again, a right
  // press lets go too, and a left release leaves it unpushed.
  for (const Step& step : steps) {
    GUI::MouseEventArgs args = guitest::mouse(&button, step.button);
    if (step.down) {
      button.OnMouseDown(args);
    } else {
      button.OnMouseUp(args);
    }
    EXPECT_EQ(button.IsPushed(), step.pushed) << (step.down ? "down " : "up ") << step.button;
  }
}

TEST(ButtonBase, AlignmentWordsDefaultToTheCentre) {
  FakeHost host;
  GUI::ButtonBase button("b");
  // Both default to 1, the centre; words are read without regard to case, so RIGHT gives 2 and top
  // gives 0.
  EXPECT_EQ(button.GetTextHorzAlign(), 1);
  EXPECT_EQ(button.GetTextVertAlign(), 1);
  fill(button, {{"TextHorzAlign", "RIGHT"}, {"TextVertAlign", "top"}});
  EXPECT_EQ(button.GetTextHorzAlign(), 2);
  EXPECT_EQ(button.GetTextVertAlign(), 0);
  // A word it does not know, such as middle, gives 0 rather than the centre default.
  fill(button, {{"TextHorzAlign", "middle"}});
  EXPECT_EQ(button.GetTextHorzAlign(), 0);
  EXPECT_STREQ(button.GetType(), "ButtonBase");
  // IsA, unlike the alignment words, matches the type name with its case.
  EXPECT_TRUE(button.IsA("ButtonBase"));
  EXPECT_FALSE(button.IsA("buttonbase"));
}

// ---- The caption, drawn with blocks 10 pixels high: "A" 4 wide, "B" 6 wide ----

class Caption : public GuiDraw {
 protected:
  // A 100 x 100 button at (100, 100) with a green caption.
  GUI::ButtonBase& button(const std::vector<std::pair<std::string, std::string>>& lines) {
    if (!font) blockFont();
    // Each call replaces the previous button, so a reference returned earlier must not be used
    // after the next call.
    m_button = std::make_unique<GUI::ButtonBase>("b");
    // The button covers 100..199 in both directions, as the lit boxes below show.
    guitest::fill(*m_button, {{"AreaRect", "100 100 100 100"}, {"Font", "blocks"}, {"FontSize", "1"},
                     {"TextNormalColor", "FF00FF00"}, {"TextDisabledColor", "FFFF0000"}});
    // The test's own lines are filled after these defaults, so they take over from them.
    guitest::fill(*m_button, lines);
    return *m_button;
  }

  std::unique_ptr<GUI::ButtonBase> m_button;
};

TEST_F(Caption, LinesAreAlignedWithMargins) {
  struct Case {
    const char* text;
    const char* horz;
    const char* vert;
    const char* lineSpacing;
    // The inclusive box of pixels drawn in the caption colour, as left, top, right, bottom; "AB"
    // is 10 by 10, so centred it runs 145..154.
    Lit lit;
  } cases[] = {
      {"AB", "center", "center", "0", {145, 145, 154, 154}},
      // Margins (3, 4) count from the edge the caption is aligned to.
      {"AB", "left", "top", "0", {103, 104, 112, 113}},
      // Ends 3 pixels left of the right edge.
      {"AB", "right", "bottom", "0", {187, 186, 196, 195}},
      // Two lines with a 20-pixel step start 30 pixels below the top; each line is centred alone.
      {"AB\nA", "center", "center", "10", {145, 130, 154, 159}},
      {"A\nAB", "right", "top", "2", {187, 104, 196, 125}},
  };
  for (const Case& c : cases) {
    // The last case traced: right aligned with margin 3, the wider "AB" runs 187..196; top aligned
    // with margin 4 and a line step of 10 + 2, "A" fills 104..113 and "AB" 116..125.
    GUI::ButtonBase& b = button({{"Text", c.text},
                                 {"TextHorzAlign", c.horz},
                                 {"TextVertAlign", c.vert},
                                 {"TextExtent", "3 4"},
                                 {"LineSpacing", c.lineSpacing}});
    EXPECT_EQ(lit(drawn(b), 0xFF00FF00u), c.lit) << c.text << " " << c.horz << " " << c.vert;
  }
}

TEST_F(Caption, EachLineIsPlacedByItsOwnWidth) {
  GUI::ButtonBase& b = button({{"Text", "AB\nA"}, {"TextHorzAlign", "right"}, {"TextVertAlign", "top"}});
  std::vector<uint32_t> pixels = drawn(b);
  // "AB" spans 190..199 on the first line; "A" only 196..199 on the second.
  EXPECT_EQ(at(pixels, 190, 105), 0xFF00FF00u);
  // Pixel 195 of the second line lies left of the lone "A", so it is not lit.
  EXPECT_EQ(at(pixels, 195, 115), 0xFF000000u);
  EXPECT_EQ(at(pixels, 196, 115), 0xFF00FF00u);
}

TEST_F(Caption, APushedCaptionMovesByThePushOffset) {
  GUI::ButtonBase& b = button({{"Text", "AB"}, {"TextPushOffset", "2 3"}});
  GUI::MouseEventArgs down = guitest::mouse(&b, 0);
  // The push offset (2, 3) moves the centred box from 145, 145 to 147, 148.
  b.OnMouseDown(down);
  // In the pushed colour, white by default.
  EXPECT_EQ(lit(drawn(b), 0xFFFFFFFFu), (Lit{147, 148, 156, 157}));
  GUI::MouseEventArgs up = guitest::mouse(&b, 0);
  b.OnMouseUp(up);
  EXPECT_EQ(lit(drawn(b), 0xFF00FF00u), (Lit{145, 145, 154, 154}));
}

TEST_F(Caption, DisabledColourAndNoAlpha) {
  GUI::ButtonBase& b = button({{"Text", "AB"}});
  // An alpha of 0 does not fade the caption: it is still drawn in full green.
  b.SetAlpha(0.0f);
  EXPECT_EQ(lit(drawn(b), 0xFF00FF00u), (Lit{145, 145, 154, 154}));
  b.SetEnabled(false);
  // Disabled, the caption takes TextDisabledColor in the same place.
  EXPECT_EQ(lit(drawn(b), 0xFFFF0000u), (Lit{145, 145, 154, 154}));
}

TEST_F(Caption, NothingWithoutTextOrFont) {
  GUI::ButtonBase& b = button({});
  // With no Text line, nothing is drawn in the caption colour.
  EXPECT_EQ(lit(drawn(b), 0xFF00FF00u), Lit{});
  b.SetText(L"AB");
  b.SetFont(nullptr);
  // With text but no font, still nothing.
  EXPECT_EQ(lit(drawn(b), 0xFF00FF00u), Lit{});
}

// The release never reaches a disabled button: disabling it, or its parent, lets it go.
TEST(ButtonBase, DisablingLetsGo) {
  FakeHost host;
  GUI::Widget parent("p");
  auto* button = new GUI::ButtonBase("b");
  parent.AddChild(button);
  button->SetArea(aRect{0, 0, 10, 10});
  // Each pass presses the button, then disables and re-enables either the button or its parent;
  // re-enabling does not push it again.
  for (GUI::Widget* disabled : {static_cast<GUI::Widget*>(button), &parent}) {
    GUI::MouseEventArgs args = guitest::mouse(button, 0);
    button->OnMouseDown(args);
    EXPECT_TRUE(button->IsPushed());
    disabled->SetEnabled(false);
    disabled->SetEnabled(true);
    EXPECT_FALSE(button->IsPushed()) << disabled->GetName();
  }
}
