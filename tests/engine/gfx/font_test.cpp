#include "engine/gfx/a_font.h"
#include "engine/gfx/a_gdi.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using qp2dtest::nearColor;

namespace {
// Glyphs of the block font: solid white rectangles on the sheet, so every drawn glyph is a block.
struct Block {
  const char* code;
  int x, y, width, height;
  float lead, trail;
};
const Block kBlocks[] = {
    {"41", 0, 0, 4, 8, 1, 2},   // A
    {"42", 8, 0, 2, 6, 3, 1},   // B
    {"5F", 12, 0, 3, 8, 0, 0},  // _
    {"E9", 16, 0, 5, 8, 0, 0},
    {"F600", 24, 0, 1, 8, 0, 0},
};

// The lit area of a frame: left, top, right, bottom (inclusive); all -1 when nothing is lit.
struct Area {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool operator==(const Area& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};
std::ostream& operator<<(std::ostream& out, const Area& a) {
  return out << "(" << a.left << "," << a.top << ")-(" << a.right << "," << a.bottom << ")";
}

class Font : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    open();
  }

  // The block font's sheet and a font file over it with the General lines given.
  std::string blockFont(const std::string& name, const std::string& general, bool withSheet = true) {
    if (withSheet) {
      std::vector<uint32_t> sheet(32 * 8, 0x00000000u);
      for (const Block& b : kBlocks) {
        for (int y = b.y; y < b.y + b.height; ++y) {
          for (int x = b.x; x < b.x + b.width; ++x) sheet[static_cast<size_t>(y) * 32 + x] = 0xFFFFFFFFu;
        }
      }
      writePicture("blocks.png", 32, 8, sheet);
    }
    std::string text = "[General]\n" + general + "\n[Charlist]\n";
    for (const Block& b : kBlocks) {
      text += std::string(b.code) + " = " + std::to_string(b.x) + " " + std::to_string(b.y) + " " +
              std::to_string(b.width) + " " + std::to_string(b.height) + " " + std::to_string(b.lead) + " " +
              std::to_string(b.trail) + "\n";
    }
    qp2dtest::writeFile(folder + name, text);
    return folder + name;
  }
  std::string plainFont() {
    return blockFont("plain.fnt", "Texture = blocks.png\nFormat16 = 8888\nFormat32 = 8888\nCharSpacing = 1");
  }
  std::string underlineFont(const std::string& colour = "FF00FF00") {
    return blockFont("under.fnt", "Texture = blocks.png\nFormat16 = 8888\nFormat32 = 8888\nCharSpacing = 1\n"
                                  "UnderlineDY = 9\nUnderlineColor = " + colour);
  }

  template <typename Draw>
  std::vector<uint32_t> drawn(Draw draw) {
    server->beginFrame();
    draw();
    server->endFrame();
    return frame();
  }

  static Area litArea(const std::vector<uint32_t>& pixels, uint32_t colour) {
    Area a;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (at(pixels, x, y) != colour) continue;
        if (a.left < 0 || x < a.left) a.left = x;
        if (a.top < 0) a.top = y;
        a.right = std::max(a.right, x);
        a.bottom = y;
      }
    }
    return a;
  }
};
}  // namespace

TEST_F(Font, FontFilesGiveTheGlyphTable) {
  std::string dir = qp2dtest::makeTempDir("fonts");
  qp2dtest::writeFile(dir + "table.fnt",
                      "[General]\nTexture = none.png\nFormat16 = 565\nFormat32 = 8888\nCharSpacing = 1.5\n"
                      "[Charlist]\n"
                      "42 = 1 1 1 1 9 9\n"
                      "41 = 0 0 4 8 1 2\n"
                      "42 = 8 0 2 6 3 1\n"   // a later line for a code replaces the earlier one
                      "e9 = 16 0 5 8 0 0.5\n"
                      "10041 = 0 0 9 9 7 7\n"  // beyond the table: neither entered nor measured
                      "zz = 1 1 1 1 1 1\n"
                      "43 = 30 0\n");
  aFont font(dir + "table.fnt");
  struct Case {
    uint16_t code;
    aRect rect;
    float advance, offset;
  } cases[] = {{0x41, {0, 0, 4, 8}, 1, 2},   {0x42, {8, 0, 2, 6}, 3, 1}, {0xE9, {16, 0, 5, 8}, 0, 0.5f},
               {0x43, {30, 0, 0, 0}, 0, 0}, {0x44, {0, 0, 0, 0}, 0, 0}};
  for (const Case& c : cases) {
    aRect rect = font.getGlyph(c.code);
    EXPECT_EQ(rect.x, c.rect.x) << c.code;
    EXPECT_EQ(rect.y, c.rect.y) << c.code;
    EXPECT_EQ(rect.width, c.rect.width) << c.code;
    EXPECT_EQ(rect.height, c.rect.height) << c.code;
    EXPECT_EQ(font.getGlyphAdvance(c.code), c.advance) << c.code;
    EXPECT_EQ(font.getGlyphOffset(c.code), c.offset) << c.code;
  }
  EXPECT_EQ(font.getNativeHeight(), 8.0f);
  EXPECT_EQ(font.getCharSpacing(), 1.5f);
  EXPECT_EQ(font.getUnderlineOffset(), 0.0f);
  EXPECT_EQ(font.getUnderlineColor(), 0xFFFFFFFFu);
  EXPECT_EQ(font.getColor(), 0xFFFFFFFFu);
  EXPECT_EQ(font.getScale(), 1.0f);
  EXPECT_EQ(font.getRequestedSize(), 1.0f);
  ASSERT_NE(font.getTexture().getData(), nullptr);
  EXPECT_EQ(font.getTexture().getData()->getFormat16(), 23);
  EXPECT_EQ(font.getTexture().getData()->getFormat32(), 21);
  EXPECT_EQ(font.getTexture().getData()->getName(), dir + "none.png");
  EXPECT_TRUE(log->contains("aFont. Character code is not a hexadecimal number: zz"));
  EXPECT_FALSE(log->contains("aFont. Unknown texture format"));
}

TEST_F(Font, MissingPartsOfTheFileLeaveAFontThatDrawsNothing) {
  std::string dir = qp2dtest::makeTempDir("fonts");
  struct Case {
    const char* name;
    const char* text;
    std::string logged;
    bool namesFile;  // the line ends with the font file's name
    float nativeHeight;
  } cases[] = {
      {"badformat.fnt", "[General]\nTexture = x.png\nFormat16 = 1234\nFormat32 = 8888\nCharSpacing = 2\n",
       "aFont. Unknown texture format: ", true, 0},
      {"nogeneral.fnt", "[Charlist]\n41 = 0 0 4 8 0 0\n", "aOptionsFile. Cannot find section: [General]", false, 8},
      {"nokeys.fnt", "[General]\n[Charlist]\n41 = 0 0 4 7 0 0\n", "aOptionsFile. Cannot find key \"Texture\"", false, 7},
      {"missing.fnt", nullptr, "aFont. Unknown texture format: ", true, 0},
  };
  for (const Case& c : cases) {
    if (c.text) qp2dtest::writeFile(dir + c.name, c.text);
    log->clear();
    aFont font(dir + c.name);
    EXPECT_TRUE(log->contains(c.logged + (c.namesFile ? dir + c.name : std::string()))) << c.name;
    EXPECT_EQ(font.getNativeHeight(), c.nativeHeight) << c.name;
    EXPECT_EQ(font.getCharSpacing(), std::string(c.name) == "badformat.fnt" ? 2.0f : 0.0f) << c.name;
    std::vector<uint32_t> pixels = drawn([&] { font.drawText(10, 10, L"AAA", aFont::kSnap); });
    EXPECT_EQ(litArea(pixels, 0xFFFFFFFF), Area()) << c.name;
  }
}

TEST_F(Font, ScaleIsAFactorOrAPixelHeight) {
  aFont font(plainFont());
  font.setScale(2.0f);
  EXPECT_EQ(font.getScale(), 2.0f);
  EXPECT_EQ(font.getRequestedSize(), 2.0f);
  EXPECT_EQ(font.getLineHeight(), 16.0f);
  font.setScale(-24.0f);  // the tallest glyph is 8 pixels
  EXPECT_EQ(font.getScale(), 3.0f);
  EXPECT_EQ(font.getRequestedSize(), -24.0f);
  EXPECT_EQ(font.getTextSize(L"A").height, 24.0f);
  font.setScale(0.0f);
  EXPECT_EQ(font.getTextSize(L"AB").width, 0.0f);

  // Without glyphs a pixel height has nothing to divide: the scale stays.
  std::string dir = qp2dtest::makeTempDir("fonts");
  qp2dtest::writeFile(dir + "empty.fnt", "[General]\nTexture = blocks.png\nFormat16 = 8888\nFormat32 = 8888\n");
  aFont empty(dir + "empty.fnt");
  empty.setScale(1.5f);
  empty.setScale(-12.0f);
  EXPECT_EQ(empty.getScale(), 1.5f);
  EXPECT_EQ(empty.getRequestedSize(), -12.0f);
  EXPECT_EQ(empty.getNativeHeight(), 0.0f);
}

TEST_F(Font, TextSizeIsTheSumOfTheAdvancesAndSpacing) {
  aFont plain(plainFont());
  aFont under(underlineFont());
  // A: width 4, lead 1, trail 2; B: width 2, lead 3, trail 1; '_' width 3; spacing 1; 'x' has no glyph.
  struct Case {
    const aFont* font;
    std::wstring text;
    float width;
  } cases[] = {
      {&plain, L"", 0},
      {&plain, L"A", 4},
      {&plain, L"AB", 4 + 2 + 1 + 3 + 2},
      {&plain, L"BA", 2 + 1 + 1 + 1 + 4},
      {&plain, L"xA", 1 + 4},      // the first character's lead is never taken, 'A' is second
      {&plain, L"Ax", 4 + 2 + 1},  // only the last character's trail and spacing are left out
      {&plain, L"_", 3},           // without an underline offset '_' is a glyph
      {&plain, L"A\U0001F600", 4 + 2 + 1},  // beyond the table: no glyph, not the one of U+F600
      {&under, L"_", 0},
      {&under, L"_A_B", 1 + 4 + 2 + 1 + 3 + 2},  // marks keep their index, as 'x' does
      {&under, L"xAxB", 1 + 4 + 2 + 1 + 3 + 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.font->getTextSize(c.text).width, c.width) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(c.font->getTextSize(c.text).height, 8.0f);
  }
  plain.setScale(1.5f);
  EXPECT_EQ(plain.getTextSize(L"AB").width, 18.0f);
  EXPECT_EQ(plain.getTextSize(L"AB").height, 12.0f);
  // 8-bit text: bytes index the table, 0xE9 is the glyph E9.
  EXPECT_EQ(plain.getTextSize(std::string("\xE9" "A")).width, 1.5f * (5 + 0 + 1 + 1 + 4));
  EXPECT_EQ(plain.getTextSize(std::string("AB")).width, 18.0f);
}

TEST_F(Font, DrawingPlacesGlyphsAsMeasured) {
  aFont font(plainFont());
  font.setColor(0xFFFF0000);
  std::vector<uint32_t> pixels = drawn([&] { font.drawText(10, 10, L"AB"); });
  EXPECT_EQ(litArea(pixels, 0xFFFF0000), (Area{10, 10, 21, 17}));
  // A at 10..13, the pen then moves by trail and spacing to 17 and by B's lead to 20.
  EXPECT_EQ(at(pixels, 13, 17), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 14, 10), 0xFF000000u);
  EXPECT_EQ(at(pixels, 19, 10), 0xFF000000u);
  EXPECT_EQ(at(pixels, 20, 15), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 20, 16), 0xFF000000u);  // B is 6 high
  EXPECT_EQ(font.getTextSize(L"AB").width, 21 - 10 + 1.0f);

  // Scaled, in 8-bit text, and modulated by the server's colour multipliers.
  font.setScale(2.0f);
  font.setColor(0xFFFFFFFF);
  pixels = drawn([&] {
    server->setColorMultipliers(255, 255, 0, 0);
    font.drawText(10, 100, std::string("\xE9"));
  });
  EXPECT_EQ(litArea(pixels, 0xFFFF0000), (Area{10, 100, 19, 115}));
}

TEST_F(Font, FlagsAlignAndSnapTheText) {
  aFont font(plainFont());
  font.setColor(0xFFFF0000);
  // "AB" is 12 wide and 8 high, drawn around (100, 100).
  struct Case {
    uint8_t flags;
    float x, y;
    int left, top;
  } cases[] = {
      {0, 100, 100, 100, 100},
      {aFont::kCenterX, 100, 100, 94, 100},
      {aFont::kRight, 100, 100, 88, 100},
      {aFont::kRight | aFont::kCenterX, 100, 100, 88, 100},
      {aFont::kCenterY, 100, 100, 100, 96},
      {aFont::kBottom, 100, 100, 100, 92},
      {aFont::kBottom | aFont::kCenterY, 100, 100, 100, 92},
      {aFont::kCenterX | aFont::kCenterY, 100, 100, 94, 96},
      {aFont::kRight | aFont::kBottom, 100, 100, 88, 92},
      {aFont::kSnap, 100.3f, 100.49f, 100, 100},
      {aFont::kSnap, 100.6f, 100.5f, 101, 101},
      {aFont::kSnap | aFont::kCenterX, 100.9f, 100, 95, 100},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels = drawn([&] { font.drawText(c.x, c.y, L"AB", c.flags); });
    EXPECT_EQ(litArea(pixels, 0xFFFF0000), (Area{c.left, c.top, c.left + 11, c.top + 7})) << int(c.flags) << " " << c.x;
  }
}

TEST_F(Font, UnderlineMarksUnderlineTheNextGlyph) {
  aFont font(underlineFont());
  EXPECT_EQ(font.getUnderlineOffset(), 9.0f);
  EXPECT_EQ(font.getUnderlineColor(), 0xFF00FF00u);
  font.setColor(0xFFFF0000);
  std::vector<uint32_t> pixels = drawn([&] {
    // The underline keeps its colour whatever the multipliers do to the glyphs.
    server->setColorMultipliers(255, 255, 255, 255);
    font.drawText(10, 10, L"_A_Bx_A");
    font.drawText(0, 40, L"_A");  // a mark at pen x 0 underlines nothing
  });
  // A at 11..14 (its lead counts: it is the second character), B at 21..22, the last A at 26..29.
  EXPECT_EQ(at(pixels, 11, 10), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 21, 10), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 26, 10), 0xFFFF0000u);
  // Each line runs from half a pixel before the mark's pen to half a pixel past the glyph's trail
  // and spacing; the marks are never drawn.
  Area line = litArea(pixels, 0xFF00FF00);
  EXPECT_EQ(line, (Area{10, 19, 33, 19}));
  for (int x = 10; x <= 33; ++x) EXPECT_EQ(at(pixels, x, 19), 0xFF00FF00u) << x;
  EXPECT_EQ(at(pixels, 1, 49), 0xFF000000u);
  EXPECT_EQ(litArea(pixels, 0xFFFF0000).bottom, 47);

  // Underline colour 0 takes the text colour.
  aFont plainColour(underlineFont("0"));
  plainColour.setColor(0xFF0000FF);
  pixels = drawn([&] { plainColour.drawText(10, 10, L"_A"); });
  EXPECT_EQ(at(pixels, 12, 19), 0xFF0000FFu);
  EXPECT_EQ(at(pixels, 12, 17), 0xFF0000FFu);  // the glyph itself
}

TEST_F(Font, OneUnderlineDrawerForAllLiveFonts) {
  EXPECT_EQ(aFont::sharedGDI(), nullptr);
  auto first = std::make_unique<aFont>(plainFont());
  aGDI* shared = aFont::sharedGDI();
  ASSERT_NE(shared, nullptr);
  auto second = std::make_unique<aFont>(underlineFont());
  EXPECT_EQ(aFont::sharedGDI(), shared);
  EXPECT_EQ(aFont::liveFonts(), 2);
  first.reset();
  EXPECT_EQ(aFont::sharedGDI(), shared);
  second.reset();
  EXPECT_EQ(aFont::sharedGDI(), nullptr);
  EXPECT_EQ(aFont::liveFonts(), 0);
}

TEST_F(Font, FontsMadeByTheToolDrawReadableGlyphs) {
  std::string face;
  for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"}) {
    if (access(candidate, R_OK) == 0) {
      face = candidate;
      break;
    }
  }
  if (face.empty()) GTEST_SKIP() << "no DejaVu or Liberation face installed";
  std::string dir = qp2dtest::makeTempDir("made");
  std::string command = std::string("'") + QP2D_FONTMAKE + "' --chars 'AHWgj\xF0\x9F\x98\x80' '" + face + "' 24 '" +
                        dir + "made.fnt' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(qp2dtest::fileExists(dir + "made.png"));

  aFont font(dir + "made.fnt");
  EXPECT_GT(font.getNativeHeight(), 20.0f);
  EXPECT_EQ(font.getCharSpacing(), 1.0f);
  EXPECT_EQ(font.getGlyph(0xF600).width, 0);  // the character beyond the table was left out
  font.setColor(0xFF000000);
  server->setClearColor(0xFFFFFFFF);
  const std::wstring text = L"AHWgj";
  std::vector<uint32_t> pixels = drawn([&] { font.drawText(20, 30, text); });

  // Each glyph's box, by the pen moves of the font file.
  struct Box {
    int left, top, right, bottom;
  };
  std::vector<Box> boxes;
  float pen = 20;
  for (size_t i = 0; i < text.size(); ++i) {
    uint16_t code = static_cast<uint16_t>(text[i]);
    aRect glyph = font.getGlyph(code);
    ASSERT_GT(glyph.width, 0) << char(code);
    if (i > 0) pen += font.getGlyphAdvance(code);
    boxes.push_back({static_cast<int>(pen), 30, static_cast<int>(pen) + glyph.width, 30 + glyph.height});
    pen += glyph.width + font.getGlyphOffset(code) + font.getCharSpacing();
  }
  std::vector<int> darkInside(boxes.size(), 0);
  int darkOutside = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (((at(pixels, x, y) >> 16) & 0xFF) >= 128) continue;
      bool inside = false;
      for (size_t b = 0; b < boxes.size(); ++b) {
        if (x >= boxes[b].left && x < boxes[b].right && y >= boxes[b].top && y < boxes[b].bottom) {
          ++darkInside[b];
          inside = true;
        }
      }
      if (!inside) ++darkOutside;
    }
  }
  for (size_t b = 0; b < boxes.size(); ++b) EXPECT_GT(darkInside[b], 20) << char(text[b]);
  EXPECT_EQ(darkOutside, 0);
  // 'g' and 'j' reach below the others' baseline, 'H' has two stems and nothing between them.
  int hLeft = boxes[1].left, hRight = boxes[1].right - 1, middle = (boxes[1].top + boxes[1].bottom) / 2;
  auto darkColumn = [&](int x, int fromY, int toY) {
    for (int y = fromY; y < toY; ++y) {
      if (((at(pixels, x, y) >> 16) & 0xFF) < 128) return true;
    }
    return false;
  };
  EXPECT_TRUE(darkColumn(hLeft, boxes[1].top, boxes[1].bottom));
  EXPECT_TRUE(darkColumn(hRight, boxes[1].top, boxes[1].bottom));
  EXPECT_FALSE(darkColumn((hLeft + hRight) / 2, boxes[1].top, middle - 2));
  int baseline = 0;
  for (int y = boxes[1].bottom - 1; y >= boxes[1].top && !baseline; --y) {
    if (darkColumn(hLeft, y, y + 1)) baseline = y;
  }
  bool below = false;
  for (int x = boxes[3].left; x < boxes[3].right; ++x) below = below || darkColumn(x, baseline + 2, boxes[3].bottom);
  EXPECT_TRUE(below);
}

// A list's face made smaller takes the place of its full size line for line: as high, its letters
// on the same baseline, only smaller.
TEST_F(Font, AFaceMadeOnTheLineOfALargerSizeStandsOnItsBaseline) {
  const std::string face = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf";
  if (access(face.c_str(), R_OK) != 0) GTEST_SKIP() << "no Liberation Serif Italic installed";
  std::string dir = qp2dtest::makeTempDir("made");
  auto make = [&](const std::string& line, int size, const std::string& name) {
    std::string command = std::string("'") + QP2D_FONTMAKE + "' " + line + " --chars H '" + face + "' " +
                          std::to_string(size) + " '" + dir + name + "' 2>/dev/null";
    return std::system(command.c_str());
  };
  ASSERT_EQ(make("", 24, "full.fnt"), 0);
  ASSERT_EQ(make("--line 24", 19, "small.fnt"), 0);
  // The line of a smaller size cannot hold the face.
  EXPECT_NE(make("--line 19", 24, "refused.fnt"), 0);
  EXPECT_FALSE(qp2dtest::fileExists(dir + "refused.fnt"));

  aFont full(dir + "full.fnt"), small(dir + "small.fnt");
  EXPECT_EQ(small.getNativeHeight(), full.getNativeHeight());
  // The H's ink: its first and last rows, drawn in black on white at the same place.
  auto rows = [&](aFont& font) {
    font.setColor(0xFF000000);
    server->setClearColor(0xFFFFFFFF);
    std::vector<uint32_t> pixels = drawn([&] { font.drawText(20, 30, L"H"); });
    int top = -1, bottom = -1;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (((at(pixels, x, y) >> 16) & 0xFF) >= 128) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    }
    return std::make_pair(top, bottom);
  };
  const auto large = rows(full), smaller = rows(small);
  EXPECT_EQ(smaller.second, large.second);
  EXPECT_GT(smaller.first, large.first + 2);
}

TEST_F(Font, TheToolRefusesBadArguments) {
  std::string dir = qp2dtest::makeTempDir("made");
  for (const char* arguments : {"", "x.ttf 24", "--range 7E-20 DejaVuSans.ttf 24 out.fnt", "DejaVuSans.ttf 0 out.fnt",
                                "--underline-color FF000000 DejaVuSans.ttf 24 out.fnt", "--bogus DejaVuSans.ttf 24 out.fnt",
                                "--line 0 DejaVuSans.ttf 24 out.fnt", "DejaVuSans.ttf 24 out.fnt --line"}) {
    std::string command = std::string("cd '") + dir + "' && '" + QP2D_FONTMAKE + "' " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
  }
  std::string missing = std::string("'") + QP2D_FONTMAKE + "' /nonexistent/face.ttf 24 '" + dir + "out.fnt' 2>/dev/null";
  int status = std::system(missing.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_FALSE(qp2dtest::fileExists(dir + "out.fnt"));
}
