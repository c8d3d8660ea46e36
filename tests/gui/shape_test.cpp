/*
 * Draws GUI::Shape widgets through the drawing fixture and checks single pixels of the result.
 * drawShape fills a shape from key and value lines and renders it. at() reads the colour at a
 * point, and lit() gives the bounding box of every pixel of a colour. The tests pin down the
 * outline width, the fill inside it, the accepted style names and the defaults.
 */
#include "gui/a_guishape.h"
#include "tests/gui/gui_draw_fixture.h"

#include <gtest/gtest.h>

using guitest::fill;
using qp2dtest::nearColor;

namespace {

class ShapeTest : public guitest::GuiDraw {
 protected:
  // A 100 x 60 shape at (100, 100) with a green pen over a red fill unless the lines say otherwise.
  std::vector<uint32_t> drawShape(const std::vector<std::pair<std::string, std::string>>& lines) {
    GUI::Shape shape("s");
    // The test's own lines are appended after these defaults. PenWidth 0 removing the outline
    // further down shows that a later line replaces an earlier one.
    std::vector<std::pair<std::string, std::string>> all = {
        {"AreaRect", "100 100 100 60"}, {"PenColor", "FF00FF00"}, {"FillColor", "FFFF0000"}, {"PenWidth", "4"}};
    all.insert(all.end(), lines.begin(), lines.end());
    guitest::fill(shape, all);
    return drawn(shape);
  }
};

// Opaque ARGB colours. Black is what the tests expect wherever the shape draws nothing.
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

}  // namespace

TEST_F(ShapeTest, EllipsesAndRectangles) {
  const struct {
    const char* style;
    // An ellipse leaves the corner at (101,101) black, while a rectangle covers it. The 'circle'
    // row expects the same pixels as 'rectangle', and the two ellipse rows show the style name is
    // matched regardless of case.
    uint32_t corner, leftEdge, topEdge, inside, centre;
  } cases[] = {
      {"rectangle", kGreen, kGreen, kGreen, kRed, kRed},
      {"Ellipse", kBlack, kGreen, kGreen, kRed, kRed},
      {"ELLIPSE", kBlack, kGreen, kGreen, kRed, kRed},
      {"circle", kGreen, kGreen, kGreen, kRed, kRed},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> pixels = drawShape({{"ShapeStyle", c.style}});
    EXPECT_EQ(at(pixels, 101, 101), c.corner) << c.style;
    EXPECT_EQ(at(pixels, 101, 130), c.leftEdge) << c.style;
    EXPECT_EQ(at(pixels, 150, 102), c.topEdge) << c.style;
    EXPECT_EQ(at(pixels, 110, 130), c.inside) << c.style;
    EXPECT_EQ(at(pixels, 150, 130), c.centre) << c.style;
    // Nothing outside the area.
    for (uint32_t colour : {kRed, kGreen}) {
      const guitest::Lit where = lit(pixels, colour);
      EXPECT_TRUE(where.left >= 100 && where.top >= 100 && where.right <= 199 && where.bottom <= 159) << c.style << where;
    }
  }
}

TEST_F(ShapeTest, RectangleOutlineIsThePenWideAndTheFillInsideIt) {
  std::vector<uint32_t> pixels = drawShape({});
  // The area's x runs from 100 to 199 and the pen is 4 wide. So columns 100-103 and 196-199 are
  // outline and 104 and 195 are the first fill; rows work the same way over 100 to 159.
  for (int x : {100, 103, 196, 199}) EXPECT_EQ(at(pixels, x, 130), kGreen) << x;
  for (int x : {104, 195}) EXPECT_EQ(at(pixels, x, 130), kRed) << x;
  for (int y : {100, 103, 156, 159}) EXPECT_EQ(at(pixels, 150, y), kGreen) << y;
  for (int y : {104, 155}) EXPECT_EQ(at(pixels, 150, y), kRed) << y;
}

TEST_F(ShapeTest, ColoursAndPenWidth) {
  // Half-transparent red over black.
  std::vector<uint32_t> pixels = drawShape({{"FillColor", "80FF0000"}});
  // A fill of 0x80 alpha red over black gives about half red, 0x80, so nearColor allows for
  // rounding.
  EXPECT_TRUE(nearColor(at(pixels, 150, 130), 0xFF800000));
  // A pen of width 0 draws no outline: the fill reaches the edges.
  for (const char* style : {"rectangle", "ellipse"}) {
    pixels = drawShape({{"PenWidth", "0"}, {"ShapeStyle", style}});
    EXPECT_EQ(at(pixels, 150, 100), kRed) << style;
    EXPECT_EQ(at(pixels, 100, 130), kRed) << style;
    EXPECT_EQ(at(pixels, 150, 130), kRed) << style;
    for (uint32_t pixel : pixels) EXPECT_NE(pixel, kGreen);
  }
}

TEST(Shape, Defaults) {
  GUI::Shape shape("s");
  EXPECT_EQ(shape.GetStyle(), GUI::Shape::kRectangle);
  EXPECT_EQ(shape.GetPenWidth(), 1.0f);
  fill(shape, {{"ShapeStyle", "ellipse"}, {"PenWidth", "2.5"}});
  EXPECT_EQ(shape.GetStyle(), GUI::Shape::kEllipse);
  EXPECT_EQ(shape.GetPenWidth(), 2.5f);
}
