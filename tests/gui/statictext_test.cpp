#include "engine/gfx/a_font.h"
#include "gui/a_guiscrollbar.h"
#include "gui/a_guistatictext.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using guitest::Lit;
using Words = std::vector<std::pair<std::wstring, float>>;

namespace {

// Shows what the layout made.
class Text : public GUI::StaticText {
 public:
  using GUI::StaticText::StaticText;

  std::vector<Words> lines() {
    std::vector<Words> out;
    for (uint32_t i = 0; i < m_lineCount; ++i) {
      Words words;
      for (uint32_t k = 0; k < m_lines[i].wordCount; ++k) {
        const Word& word = m_words[m_lines[i].firstWord + k];
        words.emplace_back(word.text, word.x);
      }
      out.push_back(words);
    }
    return out;
  }
  float textWidth() const { return m_textWidth; }
};

// Glyphs 8 pixels high. Every lower-case letter is the same 4-pixel white block and the character
// spacing is 1, so letters advance 5 pixels; a blank is 2 pixels of nothing (advance 3). 'A' and 'B'
// are blocks with lead and trail offsets.
class StaticTextTest : public guitest::GuiDraw {
 protected:
  void SetUp() override {
    GuiDraw::SetUp();
    host.root = &root;
    std::vector<uint32_t> sheet(32 * 8, 0x00000000u);
    for (int y = 0; y < 8; ++y) {
      for (int x : {0, 1, 2, 3, 16, 17, 18, 19, 24, 25}) sheet[static_cast<size_t>(y) * 32 + x] = 0xFFFFFFFFu;
    }
    writePicture("blocks.png", 32, 8, sheet);
    std::string file = "[General]\nTexture = blocks.png\nFormat16 = 8888\nFormat32 = 8888\nCharSpacing = 1\n[Charlist]\n";
    for (char c = 'a'; c <= 'z'; ++c) file += std::to_string(static_cast<int>(c) / 16) + "0123456789ABCDEF"[c % 16] + std::string(" = 0 0 4 8\n");
    file += "20 = 8 0 2 8\n41 = 16 0 4 8 1 2\n42 = 24 0 2 8 3 1\n";
    qp2dtest::writeFile(folder + "blocks.fnt", file);
    font = std::make_unique<aFont>(folder + "blocks.fnt");
  }  // The widgets' pictures go before the device.
  void TearDown() override {
    root.DeleteChildren();
    GuiDraw::TearDown();
  }


  static Lit white(const std::vector<uint32_t>& pixels) { return lit(pixels, 0xFFFFFFFFu); }

  // A static text under the root with the font at scale 1.
  Text* makeText(const std::wstring& text, aRect area, const std::vector<std::pair<std::string, std::string>>& lines = {}) {
    auto* widget = new Text("text");
    widget->SetArea(area);
    root.AddChild(widget);
    widget->SetFont(font.get());
    widget->SetFontSize(1.0f);
    guitest::fill(*widget, lines);
    widget->SetText(text);
    return widget;
  }
  GUI::Scrollbar* makeBar(const char* name, aRect area) {
    auto* bar = new GUI::Scrollbar(name);
    bar->SetArea(area);
    root.AddChild(bar);
    return bar;
  }

  GUI::Widget root{"root"};
};

}  // namespace

TEST_F(StaticTextTest, LinesBreakAtLineBreaksAndWrapAtBlanks) {
  const struct {
    const wchar_t* text;
    uint16_t width;
    const char* wrap;
    std::vector<Words> lines;
  } cases[] = {
      {L"", 100, "1", {}},
      {L"ab cd", 100, "1", {{{L"ab", 0}, {L"cd", 13}}}},
      // A carriage return with its line feed is one break; blank lines stay.
      {L"a\r\nb", 100, "1", {{{L"a", 0}}, {{L"b", 0}}}},
      {L"a\n\r\nb\r", 100, "1", {{{L"a", 0}}, {}, {{L"b", 0}}}},
      // "ef" would end at 35: the line ends at the blank after "cd", and the blanks go.
      {L"ab cd   ef", 25, "1", {{{L"ab", 0}, {L"cd", 13}}, {{L"ef", 0}}}},
      // A word that does not fit on a line of its own overflows.
      {L"abcdefg hi", 12, "1", {{{L"abcdefg", 0}}, {{L"hi", 0}}}},
      {L"  ab cd", 20, "1", {{{L"ab", 6}}, {{L"cd", 0}}}},
      // Without wrapping only line breaks end lines.
      {L"ab cd ef", 25, "0", {{{L"ab", 0}, {L"cd", 13}, {L"ef", 26}}}},
      {L"ab cd\nef", 10, "0", {{{L"ab", 0}, {L"cd", 13}}, {{L"ef", 0}}}},
      // Trailing blanks neither wrap nor widen a line.
      {L"ab      \nc", 10, "1", {{{L"ab", 0}}, {{L"c", 0}}}},
  };
  for (const auto& c : cases) {
    Text* text = makeText(c.text, aRect{0, 0, c.width, 100}, {{"WordWrap", c.wrap}});
    text->Update(0.0f);
    EXPECT_EQ(text->lines(), c.lines) << "\"" << std::string(c.text, c.text + wcslen(c.text)) << "\" wrap " << c.wrap;
    delete text;
  }
}

TEST_F(StaticTextTest, HorizontalFormatting) {
  const struct {
    const char* format;
    const char* wrap;
    std::vector<Words> lines;
  } cases[] = {
      {"left", "1", {{{L"ab", 0}, {L"cd", 13}, {L"ef", 26}}, {{L"gh", 0}, {L"ij", 13}}, {{L"kl", 0}, {L"mn", 13}}}},
      {"CENTER", "1", {{{L"ab", 2}, {L"cd", 15}, {L"ef", 28}}, {{L"gh", 9}, {L"ij", 22}}, {{L"kl", 9}, {L"mn", 22}}}},
      {"right", "1", {{{L"ab", 5}, {L"cd", 18}, {L"ef", 31}}, {{L"gh", 18}, {L"ij", 31}}, {{L"kl", 18}, {L"mn", 31}}}},
      {"nonsense", "1", {{{L"ab", 0}, {L"cd", 13}, {L"ef", 26}}, {{L"gh", 0}, {L"ij", 13}}, {{L"kl", 0}, {L"mn", 13}}}},
      // Lines ended by wrapping fill the width through their inner blanks; the lines that end a
      // paragraph stay left-aligned. Justifying wraps even with word wrap off.
      {"width", "0", {{{L"ab", 0}, {L"cd", 15.5f}, {L"ef", 31}}, {{L"gh", 0}, {L"ij", 13}}, {{L"kl", 0}, {L"mn", 13}}}},
  };
  for (const auto& c : cases) {
    Text* text = makeText(L"ab cd ef gh ij\nkl mn", aRect{0, 0, 40, 100}, {{"HorzFormatting", c.format}, {"WordWrap", c.wrap}});
    EXPECT_EQ(text->GetTextHeight(), 24.0f);
    EXPECT_EQ(text->lines(), c.lines) << c.format;
    EXPECT_EQ(text->textWidth(), 35.0f) << c.format;
    delete text;
  }
}

// The content check measures a text by its widest line before anything has drawn it.
TEST_F(StaticTextTest, TextWidthIsTheWidestLineLaidOutWhenAsked) {
  const struct {
    const wchar_t* text;
    const char* wrap;
    float width;
  } cases[] = {
      {L"ab cd ef", "0", 35.0f},  // one line that does not break runs past the 20-pixel box
      {L"ab cd ef", "1", 9.0f},   // wrapped: each word on a line of its own
      {L"abcdefg", "1", 34.0f},   // a word longer than the box overflows
      {L"", "1", 0.0f},
  };
  for (const auto& c : cases) {
    Text* text = makeText(L"", aRect{0, 0, 20, 100}, {{"WordWrap", c.wrap}});
    text->SetText(c.text);
    EXPECT_EQ(text->GetTextWidth(), c.width) << "\"" << std::string(c.text, c.text + wcslen(c.text)) << "\" wrap " << c.wrap;
    delete text;
  }
}

TEST_F(StaticTextTest, TextHeightCountsLinesAndSpacingAndStopsAtAVerticalBar) {
  Text* text = makeText(L"", aRect{0, 0, 100, 20}, {{"LineSpacing", "2"}});
  EXPECT_EQ(text->GetTextHeight(), 0.0f);
  text->SetText(L"a\nb\nc");
  EXPECT_EQ(text->GetTextHeight(), 3 * 8 + 2 * 2.0f);
  // Narrower: more lines. The layout is due again after a change of size.
  text->SetText(L"ab cd");
  EXPECT_EQ(text->GetTextHeight(), 8.0f);
  text->SetSize(12, 20);
  EXPECT_EQ(text->GetTextHeight(), 18.0f);

  makeBar("text_auto_vscroll", aRect{0, 0, 10, 20});
  text->Initialize();
  text->SetText(L"a\nb\nc");
  EXPECT_EQ(text->GetTextHeight(), 20.0f);
  text->SetText(L"a");
  EXPECT_EQ(text->GetTextHeight(), 8.0f);
}

TEST_F(StaticTextTest, TheBarsGetThePageAndDocumentSizes) {
  GUI::Scrollbar* horz = makeBar("text_auto_hscroll", aRect{0, 0, 50, 10});
  GUI::Scrollbar* vert = makeBar("text_auto_vscroll", aRect{0, 0, 10, 30});
  Text* text = makeText(L"abcdefghijklm\nb\nc\nd", aRect{0, 0, 50, 30}, {{"LineSpacing", "2"}});
  text->Initialize();
  EXPECT_EQ(horz->GetParent(), text);
  EXPECT_EQ(vert->GetParent(), text);
  EXPECT_EQ(horz->GetPageSize(), 50.0f);
  EXPECT_EQ(vert->GetPageSize(), 30.0f);
  text->Update(0.0f);
  EXPECT_EQ(horz->GetDocumentSize(), 64.0f);
  EXPECT_EQ(vert->GetDocumentSize(), 38.0f);
  text->SetSize(60, 20);
  EXPECT_EQ(horz->GetPageSize(), 60.0f);
  EXPECT_EQ(vert->GetPageSize(), 20.0f);
}

// ---- Drawing ----

TEST_F(StaticTextTest, AMeasuredLineIsExactlyAsWideAsItsDrawnPixels) {
  // Lead and trail offsets and the character spacing all enter the measure.
  for (const wchar_t* line : {L"AB", L"BA", L"A BAB", L"aA Ba", L"B  A"}) {
    Text* text = makeText(line, aRect{100, 100, 200, 20});
    text->Update(0.0f);
    const Lit lit = white(drawn(*text));
    EXPECT_EQ(lit.left, 100) << text->textWidth();
    EXPECT_EQ(static_cast<float>(lit.right - lit.left + 1), text->textWidth());
    EXPECT_EQ(lit.top, 100);
    EXPECT_EQ(lit.bottom, 107);
    delete text;
  }
}

TEST_F(StaticTextTest, WrappedLinesNeverReachPastTheWidget) {
  const std::wstring paragraph = L"AB BA aaB Bab A B ABBA aa b BBB A";
  // From the width of the longest word ("ABBA"), which could overflow on a line of its own.
  for (uint16_t width = 26; width < 80; width += 3) {
    for (const char* format : {"left", "width", "right", "center"}) {
      Text* text = makeText(paragraph, aRect{100, 100, width, 200}, {{"HorzFormatting", format}});
      text->Update(0.0f);
      const Lit lit = white(drawn(*text));
      EXPECT_GE(lit.left, 100) << width << format;
      EXPECT_LT(lit.right, 100 + width) << width << format;
      delete text;
    }
  }
}

TEST_F(StaticTextTest, VerticalFormattingPlacesTheBlock) {
  const struct {
    const char* format;
    int top;
  } cases[] = {{"top", 100}, {"bottom", 100 + 50 - 18}, {"center", 100 + 16}, {"middle", 100}};
  for (const auto& c : cases) {
    Text* text = makeText(L"a\nb", aRect{100, 100, 50, 50}, {{"VertFormatting", c.format}, {"LineSpacing", "2"}});
    text->Update(0.0f);
    const Lit lit = white(drawn(*text));
    EXPECT_EQ(lit.top, c.top) << c.format;
    EXPECT_EQ(lit.bottom, c.top + 17) << c.format;
    delete text;
  }
}

TEST_F(StaticTextTest, TextIsClippedOnlyAlongAxesWithABar) {
  // A word too long for its widget, and more lines than fit: lines are drawn while they start
  // inside the widget, and the last of them spills out unless a vertical bar clips it.
  const std::wstring text = L"abcdefghijklmnopqrst\nb\nc\nd\ne\nf";
  const struct {
    bool horz, vert;
    Lit lit;
  } cases[] = {
      {false, false, Lit{100, 100, 198, 131}},
      {true, false, Lit{100, 100, 148, 131}},
      {false, true, Lit{100, 100, 198, 129}},
      {true, true, Lit{100, 100, 148, 129}},
  };
  for (const auto& c : cases) {
    Text* widget = makeText(text, aRect{100, 100, 50, 30});
    if (c.horz) makeBar("text_auto_hscroll", aRect{0, 0, 50, 10});
    if (c.vert) makeBar("text_auto_vscroll", aRect{0, 0, 10, 30});
    widget->Initialize();
    widget->Update(0.0f);
    server->setViewport(aRect{0, 0, 800, 600});
    std::vector<uint32_t> pixels = drawn(*widget);
    EXPECT_EQ(white(pixels), c.lit) << c.horz << c.vert;
    // The clip is given back.
    EXPECT_EQ(server->getViewport().width, 800);
    EXPECT_EQ(server->getViewport().height, 600);
    delete widget;
  }
}

TEST_F(StaticTextTest, ScrollBarsMoveTheText) {
  GUI::Scrollbar* horz = makeBar("text_auto_hscroll", aRect{0, 0, 50, 10});
  GUI::Scrollbar* vert = makeBar("text_auto_vscroll", aRect{0, 0, 10, 30});
  Text* text = makeText(L"a\nb\nabcdefghijklmn\nd\ne\nf", aRect{100, 100, 50, 30}, {{"LineSpacing", "2"}});
  text->Initialize();
  text->Update(0.0f);
  // By whole lines: 15 pixels are one and a half lines of 10, which round to the third line. The
  // other lines start left of the clip.
  vert->SetScrollPosition(15);
  horz->SetScrollPosition(7);
  std::vector<uint32_t> pixels = drawn(*text);
  EXPECT_EQ(white(pixels), (Lit{100, 100, 149, 107}));
  EXPECT_EQ(at(pixels, 100, 100), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 102, 100), 0xFF000000u);
  vert->SetScrollPosition(10);
  EXPECT_EQ(white(drawn(*text)), (Lit{100, 110, 149, 117}));

  // Shorter text after scrolling: the bar keeps its position, and the text shows its last line
  // rather than nothing.
  vert->SetScrollPosition(28);
  text->SetText(L"abc");
  text->Update(0.0f);
  EXPECT_EQ(vert->GetScrollPosition(), 28.0f);
  EXPECT_EQ(white(drawn(*text)), (Lit{100, 100, 106, 107}));
}

TEST_F(StaticTextTest, ColoursTakeTheWidgetsAlpha) {
  Text* text = makeText(L"a", aRect{100, 100, 50, 30}, {{"TextNormalColor", "00FF0000"}, {"TextDisabledColor", "FF0000FF"}});
  text->Update(0.0f);
  std::vector<uint32_t> pixels = drawn(*text);
  EXPECT_EQ(at(pixels, 101, 101), 0xFFFF0000u);
  text->SetAlpha(0.5f);
  pixels = drawn(*text);
  EXPECT_TRUE(qp2dtest::nearColor(at(pixels, 101, 101), 0xFF800000u));
  text->SetAlpha(1.0f);
  root.SetEnabled(false);
  pixels = drawn(*text);
  EXPECT_EQ(at(pixels, 101, 101), 0xFF0000FFu);
}

TEST_F(StaticTextTest, WithoutAFontNothingIsLaidOutOrDrawn) {
  Text* text = makeText(L"ab", aRect{100, 100, 50, 30});
  text->SetFont(nullptr);
  EXPECT_EQ(text->GetTextHeight(), 0.0f);
  EXPECT_EQ(white(drawn(*text)), Lit{});
}

// A text changed after the last update (a window going to the background draws once more, with no
// update before it) is drawn as it now reads.
TEST_F(StaticTextTest, ATextChangedSinceTheLastUpdateIsDrawnAsItNowReads) {
  Text* text = makeText(L"a", aRect{100, 100, 50, 30});
  text->Update(0.0f);
  EXPECT_EQ(white(drawn(*text)), (Lit{100, 100, 103, 107}));
  text->SetText(L"abc");
  EXPECT_EQ(white(drawn(*text)), (Lit{100, 100, 113, 107}));
}
