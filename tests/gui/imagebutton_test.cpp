/*
 * Checks how ImageButton cuts one sheet into glyphs for its four states (normal, pushed, hover,
 * disabled), and how per-state images, rectangles and code setters override those glyphs. The
 * drawing tests check that each state shows its picture with the right fallback, that hover fades
 * by time, and that alpha applies to the pictures but not the caption. They also cover the shared
 * helpers DrawImagePart, DrawImageScaled, DrawImageTiled and SetPicture. The GuiDraw fixture
 * supplies the images, the log and the drawn pixels. Rectangles are compared as "x y w h" strings,
 * and lit areas as inclusive pixel bounds.
 */
#include "gui/a_guidrawing.h"
#include "gui/a_guiimagebutton.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using guitest::GuiDraw;
using guitest::Lit;
using qp2dtest::nearColor;
using State = GUI::ImageButton;

namespace {

// ARGB colours with full alpha, one per glyph stripe in the drawing tests.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// Compares the four fields one by one; the tests compare rectangles only through this.
bool sameRect(const aRect& a, const aRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// "x y w h" of a state's picture, or "none".
std::string pictureOf(const GUI::ImageButton& button, GUI::ImageButton::State state) {
  // Checked before GetPictureRect so a state with no picture reads "none" and its rectangle is
  // ignored.
  if (!button.GetPicture(state)) return "none";
  const aRect& r = button.GetPictureRect(state);
  return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

class ImageButtonTest : public GuiDraw {
 protected:
  using Lines = std::vector<std::pair<std::string, std::string>>;

  // The four states' pictures, normal, pushed, hover, disabled.
  std::vector<std::string> pictures(const GUI::ImageButton& b) {
    // The order here is the order of every expected vector below.
    return {pictureOf(b, State::kNormal), pictureOf(b, State::kPushed), pictureOf(b, State::kHover),
            pictureOf(b, State::kDisabled)};
  }
};

}  // namespace

TEST_F(ImageButtonTest, SheetsAreCutIntoEqualGlyphs) {
  // With no layout the tall sheet splits vertically: 200 / 4 = 50 per glyph. The wide sheet across
  // 2 glyphs gives 100 each, and across 8 gives 25, of which only four are used.
  image("tall", 100, 200, std::vector<uint32_t>(100 * 200, kRed));
  image("wide", 200, 50, std::vector<uint32_t>(200 * 50, kRed));
  struct Case {
    Lines lines;
    std::vector<std::string> expected;
  } cases[] = {
      {{{"Image", "tall"}}, {"0 0 100 50", "0 50 100 50", "0 100 100 50", "0 150 100 50"}},
      {{{"Image", "wide"}, {"Layout", "horizontal"}, {"GlyphCount", "2"}}, {"0 0 100 50", "100 0 100 50", "none", "none"}},
      {{{"Image", "tall"}, {"Layout", "VERTICAL"}, {"ImageRect", "10 20 40 90"}, {"GlyphCount", "3"}},
       {"10 20 40 30", "10 50 40 30", "10 80 40 30", "none"}},
      // More glyphs than states: the first four are used.
      {{{"Image", "wide"}, {"Layout", "horizontal"}, {"GlyphCount", "8"}}, {"0 0 25 50", "25 0 25 50", "50 0 25 50", "75 0 25 50"}},
      // No glyphs rather than a division by nothing.
      {{{"Image", "tall"}, {"GlyphCount", "0"}}, {"none", "none", "none", "none"}},
      {{{"Image", "tall"}, {"GlyphCount", "-2"}}, {"none", "none", "none", "none"}},
      // An unknown sheet leaves the pictures as they were.
      {{{"Image", "missing"}}, {"none", "none", "none", "none"}},
  };
  for (const Case& c : cases) {
    GUI::ImageButton button("b");
    guitest::fill(button, c.lines);
    // The first line's value and the line count tell the cases apart in a failure message.
    EXPECT_EQ(pictures(button), c.expected) << c.lines[0].second << " " << c.lines.size();
  }
  // Neither "horizontal" nor "VERTICAL" may be reported as an invalid layout.
  EXPECT_FALSE(log->contains("invalid layout"));
}

TEST_F(ImageButtonTest, AnUnknownLayoutWordIsLoggedAndStaysVertical) {
  image("tall", 100, 200, std::vector<uint32_t>(100 * 200, kRed));
  GUI::ImageButton button("b");
  // The unknown word is logged, and the default vertical cut of 2 glyphs gives 200 / 2 = 100 each.
  guitest::fill(button, {{"Image", "tall"}, {"Layout", "diagonal"}, {"GlyphCount", "2"}});
  EXPECT_TRUE(log->contains("ImageButton::EndFillProperties - invalid layout type 'diagonal'"));
  EXPECT_EQ(pictures(button), (std::vector<std::string>{"0 0 100 100", "0 100 100 100", "none", "none"}));
}

TEST_F(ImageButtonTest, StateImagesReplaceTheirGlyphs) {
  image("tall", 100, 200, std::vector<uint32_t>(100 * 200, kRed));
  image("one", 30, 20, std::vector<uint32_t>(30 * 20, kGreen));
  GUI::ImageButton button("b");
  // The state images come before Image in the lines, yet they still override the cut glyphs. The
  // missing NormalImage leaves glyph 0 in place, and DisabledRect without DisabledImage leaves
  // glyph 3 as it was.
  guitest::fill(button, {{"PushedImage", "one"},
                         {"HoverImage", "one"},
                         {"HoverRect", "1 2 3 4"},
                         {"DisabledRect", "5 5 5 5"},
                         {"Image", "tall"},
                         {"NormalImage", "missing"}});
  // The pushed state takes the whole 30 x 20 image because it has no rect, while hover takes its
  // HoverRect.
  EXPECT_EQ(pictures(button), (std::vector<std::string>{"0 0 100 50", "0 0 30 20", "1 2 3 4", "0 150 100 50"}));
  // A later fill without the rectangle takes the whole image.
  guitest::fill(button, {{"HoverImage", "one"}});
  EXPECT_EQ(pictureOf(button, State::kHover), "0 0 30 20");
}

TEST_F(ImageButtonTest, CodeSettersTakeTheWholeImageWithoutARectangle) {
  aImage* one = image("one", 30, 20, std::vector<uint32_t>(30 * 20, kGreen));
  GUI::ImageButton button("b");
  const aRect part{2, 3, 4, 5};
  // Without a sheet, states that are not set stay empty: pushed is none, and so is disabled after
  // being set to nullptr.
  button.SetNormalImage(one);
  button.SetHoverImage(one, &part);
  button.SetDisabledImage(nullptr, &part);
  EXPECT_EQ(pictures(button), (std::vector<std::string>{"0 0 30 20", "none", "2 3 4 5", "none"}));
  // The button's own copy shares the picture.
  EXPECT_NE(button.GetPicture(State::kNormal), one);
  EXPECT_EQ(button.GetPicture(State::kNormal)->getPixel(0, 0), kGreen);
}

// ---- Drawing: a 20 x 20 button at (10, 10), its glyphs 2 x 2 stretched over it ----

class ImageButtonDraw : public GuiDraw {
 protected:
  // A 2-pixel-wide sheet of four 2 x 2 colour glyphs stacked red, green, blue, yellow, one per
  // state in state order, as the ImageRect height of 2 per glyph assumes.
  void SetUp() override {
    GuiDraw::SetUp();
    stripes("sheet", 2, 2, {kRed, kGreen, kBlue, kYellow});
  }
  // The sheet is cut in the same fill as the lines.
  std::unique_ptr<GUI::ImageButton> make(std::vector<std::pair<std::string, std::string>> lines) {
    auto button = std::make_unique<GUI::ImageButton>("b");
    // AreaRect and Image go first, so the test's own lines (GlyphCount, ImageRect, fades, font)
    // are read after them in the same fill.
    lines.insert(lines.begin(), {{"AreaRect", "10 10 20 20"}, {"Image", "sheet"}});
    guitest::fill(*button, lines);
    return button;
  }
};

TEST_F(ImageButtonDraw, EachStateShowsItsPicture) {
  enum Action { kNone, kPress, kHover, kDisable, kPressDisabled };
  struct Case {
    const char* name;
    Action action;
    const char* glyphs;
    uint32_t colour;
  } cases[] = {
      {"normal", kNone, "4", kRed},
      {"pushed", kPress, "4", kGreen},
      {"hover", kHover, "4", kBlue},
      {"disabled", kDisable, "4", kYellow},
      {"disabled wins over pushed", kPressDisabled, "4", kYellow},
      // Without their pictures the states fall back to the normal one.
      {"disabled without picture", kDisable, "3", kRed},
      {"pushed without picture", kPress, "1", kRed},
      {"hover without picture", kHover, "2", kRed},
  };
  for (const Case& c : cases) {
    // As many glyphs as the count says, cut from the top of the sheet.
    auto button = make({{"GlyphCount", c.glyphs}, {"ImageRect", "0 0 2 " + std::to_string(2 * std::stoi(c.glyphs))}});
    GUI::MouseEventArgs down(button.get());
    down.button = 0;
    // The press uses button 0; in the kPressDisabled case, disabling afterwards must still show
    // the yellow disabled glyph.
    if (c.action == kPress || c.action == kPressDisabled) button->OnMouseDown(down);
    if (c.action == kHover) guitest::hover(*button, 0.0f);
    if (c.action == kDisable || c.action == kPressDisabled) button->SetEnabled(false);
    std::vector<uint32_t> pixels = drawn(*button);
    // A 20 x 20 button at 10, 10 lights the pixels 10..29 on both axes.
    EXPECT_EQ(lit(pixels, c.colour), (Lit{10, 10, 29, 29})) << c.name;
  }
}

TEST_F(ImageButtonDraw, TheHoverPictureFadesInOverTheNormalOne) {
  // The hover picture fades in over 1 second and out over 0.5 seconds.
  auto button = make({{"FadeInTime", "1"}, {"FadeOutTime", "0.5"}});
  // Before the first update the hover factor is 0: normal alone.
  GUI::WidgetEventArgs args(button.get());
  button->OnMouseEnter(args);
  EXPECT_EQ(lit(drawn(*button), kRed), (Lit{10, 10, 29, 29}));
  button->Update(0.5f);
  // Halfway through the 1 second fade-in, red and blue blend evenly to about 0x80 each.
  EXPECT_TRUE(nearColor(at(drawn(*button), 20, 20), 0xFF800080)) << std::hex << at(drawn(*button), 20, 20);
  button->Update(0.5f);
  EXPECT_EQ(lit(drawn(*button), kBlue), (Lit{10, 10, 29, 29}));
  // Fading out: half way after a quarter second.
  button->OnMouseLeave(args);
  // A quarter second into the 0.5 second fade-out the factor is back at one half, so the colour is
  // again about 0xFF800080.
  button->Update(0.25f);
  EXPECT_TRUE(nearColor(at(drawn(*button), 20, 20), 0xFF800080));
}

TEST_F(ImageButtonDraw, PicturesTakeTheWidgetsAlphaAndTheCaptionComesLast) {
  blockFont();
  auto button = make({{"Font", "blocks"}, {"FontSize", "1"}, {"Text", "C"}, {"TextNormalColor", "FF00FFFF"}});
  button->SetAlpha(0.5f);
  std::vector<uint32_t> pixels = drawn(*button);
  // Half alpha over the black frame gives about 0x80 of red.
  EXPECT_TRUE(nearColor(at(pixels, 11, 11), 0xFF800000));
  // The 2 x 10 caption in the middle, at full colour.
  EXPECT_EQ(lit(pixels, 0xFF00FFFF), (Lit{19, 15, 20, 24}));
}

// ---- The shared picture helpers ----

TEST_F(GuiDraw, DrawImagePartStretchesTheSourceOverTheDestination) {
  aImage* sheet = stripes("sheet", 2, 2, {kRed, kGreen});
  aImage* other = stripes("other", 2, 2, {kBlue, kYellow});
  server->beginFrame();
  // The source 0 2 2 2 is the second 2-row stripe, green, stretched over 40 x 10: x 100..139 and y
  // 50..59.
  GUI::DrawImagePart(sheet, aRect{0, 2, 2, 2}, aRect{100, 50, 40, 10}, 0xFFFFFFFF);
  // The whole 2 x 4 sheet stretched over 10 x 40 puts the blue stripe at y 300..319 and the yellow
  // one at y 320..339.
  GUI::DrawImageScaled(other, aRect{300, 300, 10, 40}, 0xFFFFFFFF);
  // Nothing for these.
  GUI::DrawImagePart(sheet, aRect{0, 0, 2, 2}, aRect{500, 500, 10, 10}, 0x00FFFFFF);
  GUI::DrawImagePart(sheet, aRect{0, 0, 0, 2}, aRect{500, 500, 10, 10}, 0xFFFFFFFF);
  GUI::DrawImagePart(sheet, aRect{0, 0, 2, 2}, aRect{500, 500, 0, 10}, 0xFFFFFFFF);
  GUI::DrawImagePart(nullptr, aRect{0, 0, 2, 2}, aRect{500, 500, 10, 10}, 0xFFFFFFFF);
  GUI::DrawImageScaled(nullptr, aRect{500, 500, 10, 10}, 0xFFFFFFFF);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  EXPECT_EQ(lit(pixels, kGreen), (Lit{100, 50, 139, 59}));
  EXPECT_EQ(lit(pixels, kRed), Lit{});
  EXPECT_EQ(lit(pixels, kBlue), (Lit{300, 300, 309, 319}));
  EXPECT_EQ(lit(pixels, kYellow), (Lit{300, 320, 309, 339}));
  EXPECT_EQ(at(pixels, 505, 505), 0xFF000000u);
}

TEST_F(GuiDraw, DrawImageTiledRepeatsTheSourceAndCutsTheLastRowAndColumn) {
  // A 3 x 2 tile: red left column, green rest, on a sheet with a blue margin around it.
  aImage* sheet = image("sheet", 5, 4, {kBlue, kBlue,  kBlue,  kBlue,  kBlue,  //
                                        kBlue, kRed,   kGreen, kGreen, kBlue,  //
                                        kBlue, kRed,   kGreen, kGreen, kBlue,  //
                                        kBlue, kBlue,  kBlue,  kBlue,  kBlue});
  server->beginFrame();
  // A 3 x 2 tile over 8 x 5 repeats every 3 columns and 2 rows. The last column copy is cut to 2
  // pixels (r g) and the last row copy to 1 pixel, giving the grid below.
  GUI::DrawImageTiled(sheet, aRect{1, 1, 3, 2}, aRect{100, 100, 8, 5}, 0xFFFFFFFF);
  // A zero-width source and a zero-alpha colour add nothing, and the blue margin outside the 3 x 2
  // source is never sampled.
  GUI::DrawImageTiled(sheet, aRect{1, 1, 0, 2}, aRect{200, 200, 8, 5}, 0xFFFFFFFF);
  GUI::DrawImageTiled(sheet, aRect{1, 1, 3, 2}, aRect{200, 200, 8, 5}, 0x00FFFFFF);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  std::string rows;
  // The scan goes one pixel past the tiled area on each side to show nothing spills over.
  for (int y = 99; y <= 105; ++y) {
    for (int x = 99; x <= 108; ++x) {
      const uint32_t p = at(pixels, x, y);
      rows += p == kRed ? 'r' : p == kGreen ? 'g' : p == 0xFF000000u ? '.' : '?';
    }
    rows += '\n';
  }
  EXPECT_EQ(rows,
            "..........\n"
            ".rggrggrg.\n"
            ".rggrggrg.\n"
            ".rggrggrg.\n"
            ".rggrggrg.\n"
            ".rggrggrg.\n"
            "..........\n");
  EXPECT_EQ(lit(pixels, kBlue), Lit{});
  EXPECT_EQ(at(pixels, 201, 201), 0xFF000000u);
}

TEST_F(GuiDraw, SetPictureKeepsTheSlotWithoutAnImage) {
  aImage* one = image("one", 3, 4, std::vector<uint32_t>(12, kRed));
  std::unique_ptr<aImage> picture;
  aRect rect{1, 1, 1, 1};
  // With no image, both the slot and the rectangle stay as they were.
  GUI::SetPicture(nullptr, nullptr, picture, rect);
  EXPECT_EQ(picture, nullptr);
  EXPECT_TRUE(sameRect(rect, aRect{1, 1, 1, 1}));
  // An image without a part sets the rectangle to the whole image, 0 0 3 4.
  GUI::SetPicture(one, nullptr, picture, rect);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(sameRect(rect, aRect{0, 0, 3, 4}));
  const aRect part{1, 2, 1, 1};
  GUI::SetPicture(one, &part, picture, rect);
  EXPECT_TRUE(sameRect(rect, part));
}
