/*
 * Tests a nine-piece frame style. A script or fill sets a picture, four edge types, a fill type,
 * and rectangles for the corners, edges and interior, which can also be cut automatically from the
 * picture. Filling goes through BeginFillProperties, one Set per line, then EndFillProperties, and
 * the edge and fill words are checked on every fill. Layout turns a destination rectangle into
 * placements: the interior, then the edges, then the corners. Draw puts those placements on the
 * screen in the given colour. Tests read back piece rectangles, the described placements and drawn
 * pixels.
 */
#include "engine/gfx/a_graphserver.h"
#include "gui/a_guistyle.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

using guitest::GuiServerTest;
using guitest::Lines;
using qp2dtest::nearColor;
using Style = GUI::Style;

namespace {

// Formats a rectangle as "x,y wxh" so expectations compare as plain strings.
std::string text(const aRect& r) {
  std::ostringstream out;
  out << r.x << "," << r.y << " " << r.width << "x" << r.height;
  return out.str();
}

// "piece at x,y wxh" per placement, "~" for tiled ones.
Lines describe(const std::vector<Style::Placement>& placements) {
  // Indexed by the Piece value, so this order must match the enum's: the four corners, left, top,
  // right, bottom, interior.
  static const char* const kNames[] = {"TL", "TR", "BL", "BR", "L", "T", "R", "B", "I"};
  Lines lines;
  for (const auto& p : placements) lines.push_back(std::string(kNames[p.piece]) + (p.tiled ? "~" : " ") + text(p.destination));
  return lines;
}

class StyleTest : public GuiServerTest {
 protected:
  // Fills the style as a script section with these lines would.
  static void fill(Style& style, const std::vector<std::pair<std::string, std::string>>& lines) {
    // Checks and warnings happen across the whole bracketed fill, so each call to this helper
    // counts as one fill.
    style.BeginFillProperties();
    for (const auto& line : lines) style.Set(line.first, line.second);
    style.EndFillProperties();
  }
};

}  // namespace

TEST_F(StyleTest, AutoSliceCutsThreeByThreeEqualCells) {
  addImage("frame", 100, 50, std::vector<uint32_t>(5000, 0xFFFFFFFF));
  load("style all\n{\nImage frame\nAutoSlice ALL\nEdgeGlobal none\nFillType none\nTopLeft 1 1 1 1\n}\n"
       "style part\n{\nImage frame\nAutoSlice 10 20 30 10\nEdgeGlobal tile\nFillType tile\n}\n");
  // What the division leaves over (the last column, the last two rows) is not used; the rectangle
  // properties are not read.
  const struct {
    const char* style;
    Style::Piece piece;
    const char* rect;
  } cases[] = {{"all", Style::kTopLeft, "0,0 33x16"},     {"all", Style::kTop, "33,0 33x16"},
               {"all", Style::kTopRight, "66,0 33x16"},   {"all", Style::kLeft, "0,16 33x16"},
               {"all", Style::kInterior, "33,16 33x16"},  {"all", Style::kRight, "66,16 33x16"},
               {"all", Style::kBottomLeft, "0,32 33x16"}, {"all", Style::kBottom, "33,32 33x16"},
               {"all", Style::kBottomRight, "66,32 33x16"}, {"part", Style::kTopLeft, "10,20 10x3"},
               {"part", Style::kBottomRight, "30,26 10x3"}};
  // "all": 100 / 3 = 33 wide, 50 / 3 = 16 high. "part" cuts the 30 x 10 region at (10, 20) into 10
  // x 3 cells, so the bottom-right cell is at (10 + 20, 20 + 2 * 3) = (30, 26). TopLeft 1 1 1 1 is
  // ignored.
  for (const auto& c : cases) EXPECT_EQ(text(gui->GetStyle(c.style)->GetPiece(c.piece)), c.rect) << c.style << " " << c.piece;
}

TEST_F(StyleTest, EdgeAndFillWordsAreCheckedOnEveryFill) {
  addImage("frame", 3, 3, std::vector<uint32_t>(9, 0xFFFFFFFF));
  Style style;
  log->clear();
  fill(style, {{"Image", "frame"}});
  fill(style, {{"Image", "frame"}});
  // Never given, the four edges and the fill read as empty words each time.
  EXPECT_EQ(log->count("Style::MakeFromScript - invalid NAME = ''"), 8);
  // Two fills, one fill type each, gives 2.
  EXPECT_EQ(log->count("Style::MakeFromScript - invalid FillType = ''"), 2);

  const struct {
    std::vector<std::pair<std::string, std::string>> lines;
    int left, top, right, bottom, fill;
    const char* logged;
  } cases[] = {
      {{{"EdgeGlobal", "Tile"}, {"FillType", "STRETCH"}}, 3, 3, 3, 3, 2, nullptr},
      // An invalid global word keeps the types and the per-edge words are not read.
      {{{"EdgeGlobal", "wavy"}, {"EdgeLeft", "stretch"}, {"FillType", "none"}}, 3, 3, 3, 3, 1,
       "Style::MakeFromScript - invalid EdgeType = 'wavy'"},
      {{{"EdgeLeft", "stretch"}, {"EdgeTop", "none"}, {"EdgeRight", "tile"}, {"EdgeBottom", "x"}}, 2, 1, 3, 3, 1,
       "Style::MakeFromScript - invalid NAME = 'x'"},
  };
  // The expected numbers follow the words: none 1, stretch 2, tile 3. Words match regardless of
  // case. In the last case "x" is rejected and the bottom edge keeps the 3 it had from earlier.
  for (const auto& c : cases) {
    log->clear();
    fill(style, c.lines);
    EXPECT_EQ(style.GetEdgeType(Style::kEdgeLeft), c.left);
    EXPECT_EQ(style.GetEdgeType(Style::kEdgeTop), c.top);
    EXPECT_EQ(style.GetEdgeType(Style::kEdgeRight), c.right);
    EXPECT_EQ(style.GetEdgeType(Style::kEdgeBottom), c.bottom);
    EXPECT_EQ(style.GetFillType(), c.fill);
    if (c.logged) {
      EXPECT_TRUE(log->contains(c.logged)) << c.logged;
    }
  }
  EXPECT_EQ(Style::ParseFillType("Tile"), Style::kTile);
  // Only the whole word matches; "tiles" is rejected.
  EXPECT_EQ(Style::ParseFillType("tiles"), Style::kInvalidType);
}

TEST_F(StyleTest, EdgeAndInteriorRectanglesAreReadOnlyWhenDrawn) {
  Style style;
  const std::vector<std::pair<std::string, std::string>> rects = {
      {"TopLeft", "0 0 4 4"}, {"TopRight", "8 0 4 4"}, {"BottomLeft", "0 8 4 4"}, {"BottomRight", "8 8 4 4"},
      {"Left", "0 4 4 4"},    {"Top", "4 0 4 4"},      {"Right", "8 4 4 4"},      {"Bottom", "4 8 4 4"},
      {"Interior", "4 4 4 4"}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> types) {
    types.insert(types.end(), rects.begin(), rects.end());
    return types;
  };
  // With no edges and no fill drawn, only the corner rectangles are read; the others stay 0 x 0.
  fill(style, with({{"EdgeGlobal", "none"}, {"FillType", "none"}}));
  EXPECT_EQ(text(style.GetPiece(Style::kBottomRight)), "8,8 4x4");
  EXPECT_EQ(text(style.GetPiece(Style::kTop)), "0,0 0x0");
  EXPECT_EQ(text(style.GetPiece(Style::kInterior)), "0,0 0x0");

  // Top is tiled and so read; the left edge is none and stays empty; the interior is read because
  // it is stretched.
  fill(style, with({{"EdgeTop", "tile"}, {"EdgeLeft", "none"}, {"EdgeRight", "none"}, {"EdgeBottom", "none"},
                    {"FillType", "stretch"}}));
  EXPECT_EQ(text(style.GetPiece(Style::kTop)), "4,0 4x4");
  EXPECT_EQ(text(style.GetPiece(Style::kLeft)), "0,0 0x0");
  EXPECT_EQ(text(style.GetPiece(Style::kInterior)), "4,4 4x4");

  // A piece not read keeps what it had.
  fill(style, {{"EdgeGlobal", "none"}, {"FillType", "none"}, {"Top", "1 1 1 1"}, {"Interior", "2 2 2 2"}});
  EXPECT_EQ(text(style.GetPiece(Style::kTop)), "4,0 4x4");
  EXPECT_EQ(text(style.GetPiece(Style::kInterior)), "4,4 4x4");
}

// Each corner has its own size, so the expected positions show which corner each edge and the
// interior are measured from.
TEST_F(StyleTest, LayoutPlacesEdgesBetweenCornersAndTheInteriorBetweenEdges) {
  Style style;
  // Corners of different sizes show which sizes each piece is placed by.
  const std::vector<std::pair<std::string, std::string>> pieces = {
      {"TopLeft", "0 0 10 8"}, {"TopRight", "0 0 6 8"},  {"BottomLeft", "0 0 10 5"}, {"BottomRight", "0 0 6 5"},
      {"Left", "0 0 4 2"},     {"Top", "0 0 2 3"},       {"Right", "0 0 5 2"},       {"Bottom", "0 0 2 7"},
      {"Interior", "0 0 2 2"}};
  auto make = [&](const char* edges, const char* interior) {
    auto lines = pieces;
    lines.push_back({"EdgeGlobal", edges});
    lines.push_back({"FillType", interior});
    fill(style, lines);
  };

  // Traced for 40 x 30 at (100, 200): the top edge runs between the 10-wide and 6-wide corners, 40
  // - 10 - 6 = 24 wide. The left edge runs from y 208 to 225, 17 high. The interior spans the edge
  // thicknesses, not the corners: x from 104 to 135 is 31 wide, y from 203 to 223 is 20 high.
  // Corners come last, so they are drawn over the rest.
  make("stretch", "tile");
  EXPECT_EQ(describe(style.Layout(aRect{100, 200, 40, 30})),
            (Lines{"I~104,203 31x20", "T 110,200 24x3", "B 110,223 24x7", "L 100,208 4x17", "R 135,208 5x17",
                   "TL 100,200 10x8", "TR 134,200 6x8", "BL 100,225 10x5", "BR 134,225 6x5"}));

  // Too narrow for the top and bottom edges, too low for the sides: those are left out and the
  // corners still overlap where they are placed.
  EXPECT_EQ(describe(style.Layout(aRect{0, 0, 16, 13})),
            (Lines{"I~4,3 7x3", "TL 0,0 10x8", "TR 10,0 6x8", "BL 0,8 10x5", "BR 10,8 6x5"}));
  // The interior too goes when it has no room.
  EXPECT_EQ(describe(style.Layout(aRect{0, 0, 12, 10})),
            (Lines{"TL 0,0 10x8", "TR 6,0 6x8", "BL 0,5 10x5", "BR 6,5 6x5"}));

  make("none", "none");
  EXPECT_EQ(describe(style.Layout(aRect{0, 0, 40, 30})), (Lines{"TL 0,0 10x8", "TR 34,0 6x8", "BL 0,25 10x5", "BR 34,25 6x5"}));
}

TEST_F(StyleTest, PiecesWithoutSizeAreLeftOut) {
  Style style;
  fill(style, {{"EdgeGlobal", "tile"},
               {"FillType", "stretch"},
               {"TopLeft", "0 0 4 4"},
               {"TopRight", "0 0 0 4"},
               {"Top", "0 0 0 4"},
               {"Left", "0 0 4 0"},
               {"Right", "0 0 4 -3"},
               {"Interior", "0 0 0 0"}});
  // Only the top-left piece has a positive width and height. A zero or negative size, or a piece
  // never given, produces no placement.
  EXPECT_EQ(describe(style.Layout(aRect{0, 0, 20, 20})), (Lines{"TL 0,0 4x4"}));
}

TEST_F(StyleTest, DrawPutsEachPieceOnTheScreen) {
  // A 6 x 6 picture of nine 2 x 2 blocks, one colour each.
  const uint32_t colors[3][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                                 {0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF},
                                 {0xFF808080, 0xFFFFFFFF, 0xFF804000}};
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) pixels.push_back(colors[y / 2][x / 2]);
  }
  addImage("blocks", 6, 6, pixels);
  load("style frame\n{\nImage blocks\nAutoSlice all\nEdgeGlobal tile\nFillType stretch\n}\n");
  Style* style = gui->GetStyle("frame");

  // AutoSlice cuts the 6 x 6 picture into 2 x 2 cells. The second frame's colour has alpha 0, so
  // its pixels stay black.
  server->beginFrame();
  style->Draw(aRect{100, 100, 12, 10}, 0xFFFFFFFF);
  style->Draw(aRect{200, 100, 12, 10}, 0x00FFFFFF);
  server->endFrame();
  std::vector<uint32_t> shown = frame();
  const struct {
    int x, y;
    uint32_t color;
  } cases[] = {{100, 100, colors[0][0]}, {111, 100, colors[0][2]}, {100, 109, colors[2][0]}, {111, 109, colors[2][2]},
               {105, 100, colors[0][1]}, {105, 109, colors[2][1]}, {100, 105, colors[1][0]}, {111, 105, colors[1][2]},
               {105, 104, colors[1][1]}, {205, 104, 0xFF000000}, {200, 100, 0xFF000000}};
  for (const auto& c : cases) EXPECT_TRUE(nearColor(at(shown, c.x, c.y), c.color)) << c.x << "," << c.y;
}
