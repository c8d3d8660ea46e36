#include "gui/a_guieditbox.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guikeys.h"
#include "platform/dinput8.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using guitest::fill;
using guitest::Lines;

namespace {

// A key as the server hands it to the focus: a typing key carries its character.
GUI::KeybEventArgs keyArgs(GUI::Widget* widget, uint32_t key, uint32_t modifiers = 0, char character = 0) {
  GUI::KeybEventArgs args(widget);
  args.key = key;
  args.modifiers = modifiers;
  args.character = character;
  return args;
}

void press(GUI::Editbox& box, uint32_t key, uint32_t modifiers = 0) {
  GUI::KeybEventArgs args = keyArgs(&box, key, modifiers);
  box.OnKeyDown(args);
}

// Any key that is no editing key; only the character counts.
void type(GUI::Editbox& box, const std::string& text) {
  for (char c : text) {
    GUI::KeybEventArgs args = keyArgs(&box, DIK_A, 0, c);
    box.OnKeyDown(args);
  }
}

void listen(GUI::Widget& widget, Lines& journal) {
  guitest::noteEvents(widget, journal,
                      {GUI::Events::TextChanged, GUI::Events::PositionChanged, GUI::Events::EditboxFull,
                       GUI::Events::KeyDown, GUI::Events::FocusGain});
}

class EditboxTest : public ::testing::Test {
 protected:
  EditboxTest() { listen(box, events); }

  // The text with the cursor after `cursor` characters, the journal cleared.
  void start(const std::wstring& text, size_t cursor) {
    box.SetText(text);
    box.SetCursorPos(cursor);
    events.clear();
  }

  qp2dtest::LogCapture log;
  guitest::FakeHost host;
  GUI::Editbox box{"name"};
  Lines events;
};

}  // namespace

TEST_F(EditboxTest, TypedCharactersPassTheCaseRuleThenTheCharacterSet) {
  // By default every printable character is taken as typed.
  std::string printable;
  for (char c = 0x20; c < 0x7F; ++c) printable += c;
  type(box, printable);
  EXPECT_EQ(box.GetText(), std::wstring(printable.begin(), printable.end()));
  EXPECT_EQ(box.FilterChar('\x7F'), '\x7F');
  EXPECT_EQ(box.FilterChar('\x1F'), 0);

  struct Case {
    const char* charset;
    const char* charCase;
    std::string typed;
    std::wstring kept;
  } cases[] = {
      {"0123456789", "", "a1 b2-3", L"123"},
      {"AB", "UPPER", "abcAB", L"ABAB"},
      // The rule comes first: a lower-case letter whose capital is not allowed is refused.
      {"ab", "upper", "abAB", L""},
      {"qz ", "lower", "Q z!", L"q z"},
      {"a!", "sideways", "aA!", L"a!"},
      // Bytes past 0x7F are characters like any other.
      {"\xE9x", "", "\xE9x\xC9", L"\xE9x"},
  };
  for (const Case& c : cases) {
    GUI::Editbox field("f");
    fill(field, {{"Charset", c.charset}, {"CharCase", c.charCase}});
    type(field, c.typed);
    EXPECT_EQ(field.GetText(), c.kept) << c.charset << " " << c.charCase;
  }
}

TEST_F(EditboxTest, AnOwnersCheckSeesTheTextACharacterWouldMakeAndMayRefuseIt) {
  std::vector<std::wstring> asked;
  box.SetTextCheck([&asked](const std::wstring& text) {
    asked.push_back(text);
    return text.find(L'x') == std::wstring::npos;
  });
  start(L"ab", 1);
  type(box, "cx");
  EXPECT_EQ(box.GetText(), L"acb");
  EXPECT_EQ(box.GetCursorPos(), 2u);
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"acb", L"acxb"}));
  EXPECT_EQ(events, (Lines{"TextChanged", "PositionChanged", "KeyDown", "EditboxFull", "KeyDown"}));
  // A character the character set refuses never reaches the check.
  fill(box, {{"Charset", "ab"}});
  asked.clear();
  type(box, "c");
  EXPECT_TRUE(asked.empty());
}

TEST_F(EditboxTest, EditingKeysByCharacterAndByWord) {
  struct Case {
    std::wstring text;
    size_t cursor;
    uint32_t key;
    bool ctrl;
    std::wstring after;
    size_t cursorAfter;
  } cases[] = {
      {L"abc", 3, DIK_BACK, false, L"ab", 2},
      {L"abc", 0, DIK_BACK, false, L"abc", 0},
      // The word and the blanks after it.
      {L"ab cd  ", 7, DIK_BACK, true, L"ab ", 3},
      {L"ab cd", 4, DIK_BACK, true, L"ab d", 3},
      {L"  ab", 2, DIK_BACK, true, L"ab", 0},
      {L"abc", 2, DIK_LEFT, false, L"abc", 1},
      {L"abc", 0, DIK_LEFT, false, L"abc", 0},
      {L"ab cd", 5, DIK_LEFT, true, L"ab cd", 3},
      {L"ab cd", 3, DIK_LEFT, true, L"ab cd", 0},
      {L"abc", 1, DIK_RIGHT, false, L"abc", 2},
      {L"abc", 3, DIK_RIGHT, false, L"abc", 3},
      {L"ab  cd", 1, DIK_RIGHT, true, L"ab  cd", 4},
      {L"ab cd", 3, DIK_RIGHT, true, L"ab cd", 5},
      {L"ab  ", 0, DIK_RIGHT, true, L"ab  ", 4},
      {L"abc", 1, DIK_DELETE, false, L"ac", 1},
      {L"abc", 3, DIK_DELETE, false, L"abc", 3},
      {L"ab cd", 0, DIK_DELETE, true, L"cd", 0},
      {L"ab cd", 3, DIK_DELETE, true, L"ab ", 3},
      {L"abc", 2, DIK_HOME, false, L"abc", 0},
      {L"abc", 0, DIK_END, false, L"abc", 3},
  };
  for (const Case& c : cases) {
    start(c.text, c.cursor);
    press(box, c.key, c.ctrl ? GUI::ModCtrl : 0u);
    EXPECT_EQ(box.GetText(), c.after) << c.key << " ctrl " << c.ctrl << " in '" << std::string(c.text.begin(), c.text.end()) << "'";
    EXPECT_EQ(box.GetCursorPos(), c.cursorAfter) << c.key << " ctrl " << c.ctrl;
  }
}

TEST_F(EditboxTest, EditsReportTheTextThenTheCursorThenTheKey) {
  start(L"ab cd  ", 7);
  press(box, DIK_BACK, GUI::ModCtrl);
  EXPECT_EQ(events, (Lines{"TextChanged", "PositionChanged", "KeyDown"}));
  events.clear();
  start(L"", 0);
  // Nothing moves: only the key is reported.
  press(box, DIK_HOME);
  press(box, DIK_END);
  press(box, DIK_BACK);
  EXPECT_EQ(events, (Lines{"KeyDown", "KeyDown", "KeyDown"}));
  events.clear();
  // A key that types nothing is still reported.
  press(box, DIK_RETURN);
  type(box, "x");
  EXPECT_EQ(events, (Lines{"KeyDown", "TextChanged", "PositionChanged", "KeyDown"}));
  // Focus puts the cursor at the end.
  start(L"abc", 1);
  GUI::WidgetEventArgs focus(&box);
  box.OnFocusGain(focus);
  EXPECT_EQ(box.GetCursorPos(), 3u);
  EXPECT_TRUE(box.HasFocus());
  EXPECT_EQ(events, (Lines{"PositionChanged", "FocusGain"}));
  EXPECT_TRUE(box.IsFocusable());
  EXPECT_STREQ(box.GetType(), "Editbox");
  EXPECT_TRUE(box.IsA("Editbox"));
  EXPECT_FALSE(box.IsA("Widget"));
}

TEST_F(EditboxTest, ACursorPastAShorterTextComesBackToItsEnd) {
  start(L"hello", 5);
  box.SetText(L"hi");
  EXPECT_EQ(box.GetCursorPos(), 2u);
  EXPECT_EQ(events, (Lines{"TextChanged", "PositionChanged"}));
  // Editing goes on at the new end.
  press(box, DIK_BACK);
  type(box, "ey");
  press(box, DIK_DELETE);
  EXPECT_EQ(box.GetText(), L"hey");
  box.SetCursorPos(99);
  EXPECT_EQ(box.GetCursorPos(), 3u);
}

TEST_F(EditboxTest, TheCursorBlinksWhileFocused) {
  fill(box, {{"CursorOnTime", "0.5"}, {"CursorOffTime", "0.25"}});
  // Without the focus the blink stands still.
  box.Update(0.6f);
  EXPECT_EQ(box.GetBlinkTimer(), 0.0f);
  GUI::WidgetEventArgs focus(&box);
  box.OnFocusGain(focus);
  struct Step {
    float seconds;
    bool visible;
    float timer;
  } steps[] = {{0.25f, true, 0.25f}, {0.25f, false, 0.5f}, {0.2f, false, 0.7f},
               // Past the period of 0.75 s the timer wraps.
               {0.1f, true, 0.05f}, {1.6f, true, 0.15f}, {0.4f, false, 0.55f}};
  for (const Step& s : steps) {
    box.Update(s.seconds);
    EXPECT_EQ(box.IsCursorVisible(), s.visible) << s.timer;
    EXPECT_NEAR(box.GetBlinkTimer(), s.timer, 1e-5f);
  }
  // A key starts the period again.
  press(box, DIK_LEFT);
  EXPECT_EQ(box.GetBlinkTimer(), 0.0f);
  box.Update(0.1f);
  EXPECT_TRUE(box.IsCursorVisible());

  // A period of no length stays at its start instead of wrapping for ever.
  fill(box, {{"CursorOnTime", "0"}, {"CursorOffTime", "0"}});
  box.Update(1.0f);
  EXPECT_EQ(box.GetBlinkTimer(), 0.0f);
  EXPECT_FALSE(box.IsCursorVisible());
}

namespace {

// The block font: "A" 4 pixels wide, "B" 6, "C" 2, all 10 high.
class EditboxDraw : public guitest::GuiDraw {
 protected:
  GUI::Editbox& make(const std::vector<std::pair<std::string, std::string>>& lines) {
    if (!font) blockFont();
    box = std::make_unique<GUI::Editbox>("field");
    listen(*box, events);
    guitest::fill(*box, {{"Font", "blocks"}, {"FontSize", "1"}});
    guitest::fill(*box, lines);
    return *box;
  }
  void focus() {
    GUI::WidgetEventArgs args(box.get());
    box->OnFocusGain(args);
  }

  std::unique_ptr<GUI::Editbox> box;
  Lines events;
};

}  // namespace

TEST_F(EditboxDraw, TheTextStopsAtTheLengthLimitOrWhereTheCursorGlyphWouldNotFit) {
  // 13 pixels: "AA" with the cursor "C" and one more "A" would take 14.
  make({{"AreaRect", "0 0 13 20"}, {"CursorChar", "C"}});
  type(*box, "AAA");
  EXPECT_EQ(box->GetText(), L"AA");
  // A narrower character still fits.
  type(*box, "C");
  EXPECT_EQ(box->GetText(), L"AAC");
  EXPECT_EQ(std::count(events.begin(), events.end(), "EditboxFull"), 1);

  make({{"AreaRect", "0 0 400 20"}, {"MaxLength", "3"}});
  type(*box, "ABCA");
  EXPECT_EQ(box->GetText(), L"ABC");
  events.clear();
  type(*box, "B");
  EXPECT_EQ(events, (Lines{"EditboxFull", "KeyDown"}));

  // Without a font there is nothing to measure, and neither limit applies.
  GUI::Editbox plain("plain");
  guitest::fill(plain, {{"MaxLength", "3"}});
  type(plain, "ABCABC");
  EXPECT_EQ(plain.GetText(), L"ABCABC");
}

TEST_F(EditboxDraw, TextAndCursorAreDrawnInTheirColours) {
  make({{"AreaRect", "100 50 100 30"}, {"CursorChar", "C"}, {"NormalTextColor", "FF00FF00"}, {"CursorColor", "FFFF0000"}});
  box->SetText(L"AB");
  // Without the focus there is no cursor; the text sits on the left, centred in the height.
  std::vector<uint32_t> pixels = drawn(*box);
  EXPECT_EQ(lit(pixels, 0xFF00FF00), (guitest::Lit{100, 60, 109, 69}));
  EXPECT_EQ(lit(pixels, 0xFFFF0000), guitest::Lit{});

  focus();
  pixels = drawn(*box);
  EXPECT_EQ(lit(pixels, 0xFFFF0000), (guitest::Lit{110, 60, 111, 69}));
  box->SetCursorPos(1);
  EXPECT_EQ(lit(drawn(*box), 0xFFFF0000), (guitest::Lit{104, 60, 105, 69}));

  // Centred: 10 pixels of text in 100.
  guitest::fill(*box, {{"Centered", "1"}});
  box->SetCursorPos(2);
  pixels = drawn(*box);
  EXPECT_EQ(lit(pixels, 0xFF00FF00), (guitest::Lit{145, 60, 154, 69}));
  EXPECT_EQ(lit(pixels, 0xFFFF0000), (guitest::Lit{155, 60, 156, 69}));

  // The widget's alpha fades the text, not the cursor.
  box->SetAlpha(0.5f);
  pixels = drawn(*box);
  EXPECT_NEAR(static_cast<int>(at(pixels, 146, 62) >> 8 & 0xFF), 128, 2);
  EXPECT_EQ(lit(pixels, 0xFFFF0000), (guitest::Lit{155, 60, 156, 69}));
  box->SetAlpha(1.0f);

  // In the hidden half of the blink, and while disabled, the cursor is not drawn.
  box->Update(1.0f);
  EXPECT_EQ(lit(drawn(*box), 0xFFFF0000), guitest::Lit{});
  box->Update(0.5f);
  box->SetEnabled(false);
  pixels = drawn(*box);
  EXPECT_EQ(lit(pixels, 0xFFFF0000), guitest::Lit{});
  EXPECT_EQ(lit(pixels, 0xFF808080), (guitest::Lit{145, 60, 154, 69}));
}
