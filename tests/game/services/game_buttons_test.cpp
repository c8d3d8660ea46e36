// The game's six widget kinds, made from GUI scripts on a real GUI server and driven through its
// input and its frames.
#include "engine/locale/a_localeserver.h"
#include "game/core/names.h"
#include "game/services/cross_button.h"
#include "game/services/evidence.h"
#include "game/services/panel_button.h"
#include "game/services/room_button.h"
#include "gui/a_guieventnames.h"
#include "tests/game/support/game_gui_fixture.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const uint32_t kBlack = 0xFF000000u;

std::vector<int> parts(const aRect& r) { return {r.x, r.y, r.width, r.height}; }

class GameButtons : public gametest::GameGuiTest {
 protected:
  // The script with the font, its widgets initialised.
  void loadWidgets(const std::string& script) {
    load(fontList() + script);
    gui->InitializeWidgets();
  }
  // Each launch of the widget's Click notes "<name>:Click".
  void noteClicks(const std::string& name) {
    widget(name)->SubscribeEvent(GUI::Events::Click, new guitest::Note(&journal, name + ":Click"));
  }
  std::vector<uint32_t> drawn() {
    server->setClearColor(kBlack);
    server->beginFrame();
    gui->Draw();
    server->endFrame();
    return frame();
  }
  // Where the pixels that pass the test lie in the frame.
  template <class Test>
  static guitest::Lit litWhere(const std::vector<uint32_t>& pixels, Test test) {
    guitest::Lit a;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (!test(at(pixels, x, y))) continue;
        if (a.left < 0 || x < a.left) a.left = x;
        if (a.top < 0) a.top = y;
        a.right = std::max(a.right, x);
        a.bottom = y;
      }
    }
    return a;
  }
  static guitest::Lit litArea(const std::vector<uint32_t>& pixels, uint32_t colour) {
    return litWhere(pixels, [colour](uint32_t pixel) { return pixel == colour; });
  }
  // The widget's hover factors after each of the updates.
  std::vector<float> hoverSteps(const char* name, int count, float seconds) {
    std::vector<float> factors;
    for (int i = 0; i < count; ++i) {
      update(seconds);
      factors.push_back(widget(name)->GetHoverFactor());
    }
    return factors;
  }
};

TEST_F(GameButtons, EachKindIsMadeFromAScriptByItsTypeName) {
  addImage("clue", 20, 10, std::vector<uint32_t>(200, 0xFFFFFFFFu));
  const struct {
    const char* type;
    const char* className;
    const char* base;
  } kinds[] = {
      {"hintbutton", "HintButton", "ImageButton"},       {"panelbutton", "PanelButton", "ImageButton"},
      {"blinkingbutton", "BlinkingButton", "ImageButton"}, {"crossbutton", "CrossButton", "ButtonBase"},
      {"evidence", "Evidence", "ImageButton"},           {"roombutton", "RoomButton", "StaticImage"},
  };
  std::string script;
  for (const auto& kind : kinds) {
    script += std::string(kind.type) + " my_" + kind.type + "\n{\nAreaRect 0 0 20 20\nNormalImage clue\n}\n";
  }
  loadWidgets(script);
  for (const auto& kind : kinds) {
    GUI::Widget* made = widget(std::string("my_") + kind.type);
    ASSERT_NE(made, nullptr) << kind.type;
    EXPECT_STREQ(made->GetType(), kind.className);
    EXPECT_TRUE(made->IsA(kind.className)) << kind.type;
    EXPECT_TRUE(made->IsA(kind.base)) << kind.type;
    EXPECT_FALSE(made->IsA("Checkbox")) << kind.type;
  }
}

// ---- Hint button ----

class HintButtonTest : public GameButtons {
 protected:
  void SetUp() override {
    GameButtons::SetUp();
    context.hintState = 1;
    context.hintsLeft = 3;
    loadWidgets("hintbutton btn_hint\n{\nAreaRect 300 300 40 40\nFadeInTime 0.5\nFadeOutTime 0.5\n"
                "statictext count\n{\nAreaRect 0 0 40 10\nFont small\nFontSize 1\nStatic 1\n}\n}\n");
    noteClicks("btn_hint");
    moveTo(700, 500);
  }
  void clickHint() { click(320, 320); }
};

TEST_F(HintButtonTest, ClicksWithinASecondUseOneHint) {
  // It charges for a second before the first click counts.
  update(0.5f);
  clickHint();
  EXPECT_TRUE(journal.empty());
  update(0.5f);
  clickHint();
  EXPECT_EQ(journal, (guitest::Lines{"btn_hint:Click"}));
  update(0.75f);
  clickHint();
  EXPECT_EQ(journal.size(), 1u);
  update(0.25f);
  clickHint();
  EXPECT_EQ(journal.size(), 2u);

  // None left: the click is eaten.
  context.hintsLeft = 0;
  update(1.0f);
  clickHint();
  EXPECT_EQ(journal.size(), 2u);
  // Not now in this room.
  context.hintsLeft = 3;
  context.hintState = 0;
  update(1.0f);
  clickHint();
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(HintButtonTest, ItPulsesWhileAHintCanBeGivenAndShowsTheHintsLeft) {
  EXPECT_EQ(hoverSteps("btn_hint", 6, 0.25f), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f}));
  EXPECT_EQ(widget("count")->GetText(), L"3");
  EXPECT_FALSE(widget("btn_hint")->IsMouseOver());

  // No pulse, and no highlight even under the mouse, without hints or without a hint here.
  context.hintsLeft = 0;
  moveTo(320, 320);
  EXPECT_EQ(hoverSteps("btn_hint", 3, 0.25f), (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(widget("count")->GetText(), L"0");
  context.hintsLeft = 2;
  context.hintState = 0;
  moveTo(700, 500);
  EXPECT_EQ(hoverSteps("btn_hint", 3, 0.25f), (std::vector<float>{0.0f, 0.0f, 0.0f}));

  // Under the mouse it highlights as any button does.
  context.hintState = 1;
  moveTo(320, 320);
  EXPECT_EQ(hoverSteps("btn_hint", 3, 0.25f), (std::vector<float>{0.5f, 1.0f, 1.0f}));
}

// ---- Blinking button ----

TEST_F(GameButtons, ABlinkingButtonBlinksWhateverTheMouseDoes) {
  loadWidgets("blinkingbutton blink\n{\nAreaRect 300 300 40 40\nFadeInTime 0.5\nFadeOutTime 0.25\n}\n");
  moveTo(320, 320);
  update();
  ASSERT_TRUE(widget("blink")->IsMouseOver());
  EXPECT_EQ(hoverSteps("blink", 7, 0.25f), (std::vector<float>{0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f}));
  EXPECT_TRUE(widget("blink")->IsMouseOver());
  moveTo(700, 500);
  EXPECT_EQ(hoverSteps("blink", 3, 0.25f), (std::vector<float>{1.0f, 0.0f, 0.5f}));
}

// ---- Panel button ----

class PanelButtonTest : public GameButtons {
 protected:
  void SetUp() override {
    GameButtons::SetUp();
    addImage("face", 20, 20, std::vector<uint32_t>(400, 0xFFFF0000u));
    loadWidgets("panelbutton salon\n{\nAreaRect 100 100 20 20\nNormalImage face\n}\n");
    moveTo(700, 500);
    button = dynamic_cast<PanelButton*>(widget("salon"));
  }
  // What the button and its growing copy cover on the screen.
  guitest::Lit covered() {
    return litWhere(drawn(), [](uint32_t pixel) { return pixel != kBlack; });
  }

  PanelButton* button = nullptr;
};

TEST_F(PanelButtonTest, APulseGrowsACopyAboutTheButtonsCentreForTwoSeconds) {
  EXPECT_EQ(covered(), (guitest::Lit{100, 100, 119, 119}));
  EXPECT_FALSE(button->IsPulseRunning());
  button->SetPulsing(true);
  EXPECT_TRUE(button->IsPulseRunning());
  // 0.8 s in: 1.2 times the size, 2 pixels out on every side.
  update(0.8f);
  EXPECT_EQ(covered(), (guitest::Lit{98, 98, 121, 121}));
  // Switching it on again does not restart it.
  button->SetPulsing(true);
  EXPECT_EQ(covered(), (guitest::Lit{98, 98, 121, 121}));
  // Off: the running pulse ends and stops.
  button->SetPulsing(false);
  update(1.0f);
  EXPECT_TRUE(button->IsPulseRunning());
  update(0.25f);
  EXPECT_FALSE(button->IsPulseRunning());
  EXPECT_EQ(covered(), (guitest::Lit{100, 100, 119, 119}));
  // A disabled button shows no pulse.
  button->SetPulsing(true);
  update(0.8f);
  button->SetEnabled(false);
  EXPECT_EQ(covered(), (guitest::Lit{100, 100, 119, 119}));
}

TEST_F(PanelButtonTest, ALoopingPulseStartsOverAfterTwoSeconds) {
  button->SetPulsing(true);
  update(1.2f);
  update(1.6f);
  EXPECT_TRUE(button->IsPulseRunning());
  // 2.8 s are 0.8 s into the second pulse.
  EXPECT_EQ(covered(), (guitest::Lit{98, 98, 121, 121}));
}

// ---- Cross button ----

class CrossButtonTest : public GameButtons {
 protected:
  void SetUp() override {
    GameButtons::SetUp();
    // Three strokes of 30 x 3 stacked; all green so that any variant draws the same.
    addImage(names::kCrossStrokeImage, 30, 9, std::vector<uint32_t>(270, kGreen));
    // Two smaller faces of "small": blocks 5 and 4 wide, as high, one pixel apart. The fitting
    // line's faces begin with one the GUI does not have.
    const std::string faces = blockFace("narrow", 5) + blockFace("narrower", 4);
    loadWidgets("fontlist\n{\n" + faces + "}\n" +
                "crossbutton item\n{\nAreaRect 200 100 100 10\nFont small\nFontSize 1\nVertMargin 4\nLineSpacing 2\n"
                "TextHorzAlign left\nTextNormalColor FFFFFFFF\n}\n"
                "crossbutton fitting\n{\nAreaRect 200 200 100 10\nFont small\nFontSize 1\nVertMargin 4\nLineSpacing 2\n"
                "TextHorzAlign left\nTextNormalColor FFFFFFFF\nFitFonts no_such_face narrow narrower\n}\n");
    button = dynamic_cast<CrossButton*>(widget("item"));
    fitting = dynamic_cast<CrossButton*>(widget("fitting"));
  }
  // A font of white blocks of the width, 10 high, one pixel apart; its fontlist line.
  std::string blockFace(const std::string& name, int width) {
    const int sheet = width * 95;
    writePicture(name + ".png", sheet, 10, std::vector<uint32_t>(static_cast<size_t>(sheet) * 10, 0xFFFFFFFFu));
    std::string glyphs;
    for (int c = 0x20; c < 0x7F; ++c) {
      char line[48];
      std::snprintf(line, sizeof(line), "%X = %d 0 %d 10 0 0\n", c, width * (c - 0x20), width);
      glyphs += line;
    }
    qp2dtest::writeFile(folder + name + ".fnt", "[General]\nTexture = " + name + ".png\nFormat16 = 8888\nFormat32 = 8888\n"
                                                    "CharSpacing = 1\n[Charlist]\n" + glyphs);
    return name + " " + folder + name + ".fnt\n";
  }
  // The stroke of a line of so many characters (glyphs 6 wide, 1 apart), 3 pixels past either end,
  // drawn in so far.
  static guitest::Lit stroke(int characters, int line, float drawn = 1.0f) {
    const int words = 7 * characters - 1;
    const int left = 200 - 3, top = 102 + 12 * line;
    return guitest::Lit{left, top, left + static_cast<int>(std::lround((words + 6) * drawn)) - 1, top + 2};
  }
  static guitest::Lit both(const guitest::Lit& a, const guitest::Lit& b) {
    return guitest::Lit{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
  }

  static constexpr uint32_t kGreen = 0xFF00FF00u;
  CrossButton* button = nullptr;
  CrossButton* fitting = nullptr;
};

TEST_F(CrossButtonTest, TextIsBrokenAtBlanksIntoLinesThatFitAndTheHeightFollows) {
  // 100 pixels hold 14 characters; lines are 10 high, 2 apart, with 4 of margin.
  const struct {
    const wchar_t* text;
    const wchar_t* broken;
    int lines;
  } cases[] = {
      {L"short text", L"short text", 1},
      {L"the silver pocket watch", L"the silver\npocket watch", 2},
      {L"extraordinarily", L"extraordinarily", 1},
      // A word wider than the widget stays on its own line.
      {L"an extraordinarily long one", L"an\nextraordinarily\nlong one", 3},
      // Breaks the text brings count, and lines after them break too.
      {L"a letter\nopener of brass", L"a letter\nopener of\nbrass", 3},
  };
  for (const auto& c : cases) {
    button->SetText(c.text);
    EXPECT_EQ(button->GetText(), c.broken);
    EXPECT_EQ(button->GetLineCount(), c.lines);
    EXPECT_EQ(button->GetHeight(), 12 * c.lines - 2 + 4);
    EXPECT_EQ(button->GetWidth(), 100);
  }
}

TEST_F(CrossButtonTest, StrokesAreDrawnLineByLineOrAllAtOnce) {
  button->SetText(L"the silver pocket watch");
  EXPECT_EQ(litArea(drawn(), kGreen), (guitest::Lit{-1, -1, -1, -1}));
  button->SetAnimated(true, true);
  update(0.5f);
  // Half of the first line's stroke, 2 pixels under the top: the stroke spans the line's words.
  EXPECT_EQ(litArea(drawn(), kGreen), stroke(10, 0, 0.5f));
  update(1.0f);
  // The first line whole, half of the second one step lower.
  EXPECT_EQ(litArea(drawn(), kGreen), both(stroke(10, 0), stroke(12, 1, 0.5f)));
  update(5.0f);
  const guitest::Lit whole = both(stroke(10, 0), stroke(12, 1));
  EXPECT_EQ(litArea(drawn(), kGreen), whole);

  button->SetAnimated(false, false);
  EXPECT_EQ(litArea(drawn(), kGreen), (guitest::Lit{-1, -1, -1, -1}));
  button->SetAnimated(true, false);
  EXPECT_EQ(litArea(drawn(), kGreen), whole);
}

TEST_F(CrossButtonTest, ALineStruckThroughStaysStruckOverEveryLineOfItsNextText) {
  // The panel's lines serve the items of one room after another's: a line struck through in full
  // takes a longer text that is also found.
  button->SetText(L"a key");
  button->SetAnimated(true, false);
  button->SetText(L"the silver pocket watch");
  button->SetAnimated(true, false);
  update(0.1f);
  EXPECT_EQ(litArea(drawn(), kGreen), both(stroke(10, 0), stroke(12, 1)));
  // A stroke still being drawn goes on at its pace.
  button->SetAnimated(false, false);
  button->SetAnimated(true, true);
  update(0.5f);
  button->SetText(L"a silver pocket watch");
  EXPECT_EQ(litArea(drawn(), kGreen), stroke(8, 0, 0.5f));
}

TEST_F(CrossButtonTest, ATextALittleTooWideIsDrawnInTheLargestSmallerFaceThatHoldsItAtItsOwnSize) {
  // 100 pixels hold 14 characters of "small" (7 a character), 16 of "narrow" (6) and 20 of
  // "narrower" (5).
  const struct {
    const wchar_t* text;
    int lines;
    // The width of a glyph as drawn: 6 in the button's own font.
    int glyph;
  } cases[] = {
      {L"fits at full", 1, 6},
      {L"fourteen chars", 1, 6},
      {L"fifteen letters", 1, 5},
      {L"a little too wide", 1, 4},
      {L"twenty chars exactly", 1, 4},
      {L"much too wide for one line", 2, 6},
      // A break the text brings stays.
      {L"two\nlines", 2, 6},
      // After a smaller face, the button's font again.
      {L"short", 1, 6},
  };
  for (const auto& c : cases) {
    const std::wstring text = c.text;
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    fitting->SetText(text);
    EXPECT_EQ(fitting->GetLineCount(), c.lines);
    EXPECT_EQ(fitting->GetFitFont() != nullptr, c.glyph != 6);
    // Every line keeps the height of the button's font.
    EXPECT_EQ(fitting->GetHeight(), 12 * c.lines - 2 + 4);
    // The first line's glyphs whole and unscaled where the face puts them: each column of its 10
    // rows is white or black, the blocks repeating at the face's own pitch from the line's left up
    // to the end of its words, and nothing after them.
    const std::vector<uint32_t> frame = drawn();
    const std::wstring first = fitting->GetText().substr(0, fitting->GetText().find(L'\n'));
    const int words = static_cast<int>(first.size()) * (c.glyph + 1) - 1;
    const int top = litArea(frame, 0xFFFFFFFFu).top;
    int faulty = 0;
    for (int x = 200; x < 300; ++x) {
      const bool ink = x < 200 + words && (x - 200) % (c.glyph + 1) < c.glyph;
      for (int y = top; y < top + 10; ++y) faulty += at(frame, x, y) != (ink ? 0xFFFFFFFFu : kBlack);
    }
    EXPECT_EQ(faulty, 0);
  }
  // The face the script names and the GUI lacks is left out, with a line in the log.
  EXPECT_TRUE(log->contains("no_such_face"));
}

// ---- Evidence ----

TEST_F(GameButtons, EvidencePicturesHoldTheirTwoLooksSideBySideOrStacked) {
  std::vector<uint32_t> looks(200 * 100, 0xFF0000FFu);
  addImage("clue_ring", 200, 100, looks);
  addImage("clue_ring_large", 50, 50, std::vector<uint32_t>(2500, 0xFF0000FFu));
  qp2dtest::writeFile(folder + "clues.txt", "evidence.ring.name \"A wedding ring\"\n");
  aLocaleServer locale;
  locale.loadFile("data:clues.txt", "");
  loadWidgets("evidence ring\n{\nAreaRect 10 10 5 5\nNormalImage clue_ring\n}\n"
              "evidence ring_2\n{\nAreaRect 10 10 5 5\nNormalImage clue_ring\nLayout vertical\n}\n"
              "evidence lost\n{\nAreaRect 10 10 5 5\nNormalImage no_such_clue\n}\n");

  auto* side = dynamic_cast<Evidence*>(widget("ring"));
  EXPECT_EQ(side->GetWidth(), 100);
  EXPECT_EQ(side->GetHeight(), 100);
  EXPECT_EQ(parts(side->GetPictureRect(GUI::ButtonBase::kNormal)), (std::vector<int>{0, 0, 100, 100}));
  EXPECT_EQ(parts(side->GetPictureRect(GUI::ButtonBase::kHover)), (std::vector<int>{100, 0, 100, 100}));
  ASSERT_NE(side->GetDetailImage(), nullptr);
  EXPECT_EQ(side->GetDetailImage()->getWidth(), 50);
  EXPECT_EQ(side->GetCaption(), L"A wedding ring");

  auto* stacked = dynamic_cast<Evidence*>(widget("ring_2"));
  EXPECT_EQ(stacked->GetWidth(), 200);
  EXPECT_EQ(stacked->GetHeight(), 50);
  EXPECT_EQ(parts(stacked->GetPictureRect(GUI::ButtonBase::kNormal)), (std::vector<int>{0, 0, 200, 50}));
  EXPECT_EQ(parts(stacked->GetPictureRect(GUI::ButtonBase::kHover)), (std::vector<int>{0, 50, 200, 50}));

  auto* lost = dynamic_cast<Evidence*>(widget("lost"));
  EXPECT_EQ(lost->GetWidth(), 1);
  EXPECT_EQ(lost->GetHeight(), 1);
  EXPECT_EQ(lost->GetDetailImage(), nullptr);
}

// ---- Room button ----

class RoomButtonTest : public GameButtons {
 protected:
  void SetUp() override {
    GameButtons::SetUp();
    addImage("cabin", 40, 40, std::vector<uint32_t>(1600, 0xFF808080u));
    // The caption is placed on the screen, below the room.
    loadWidgets("roombutton cabin\n{\nAreaRect 100 100 40 40\nNormalImage cabin\nFadeInTime 0.5\nFadeOutTime 0.5\n"
                "statictext cabin_caption\n{\nAreaRect 100 150 40 10\n}\n}\n");
    room = dynamic_cast<RoomButton*>(widget("cabin"));
    moveTo(700, 500);
  }
  std::vector<float> glowSteps(int count, float seconds) {
    std::vector<float> glows;
    for (int i = 0; i < count; ++i) {
      update(seconds);
      glows.push_back(room->GetGlow());
    }
    return glows;
  }

  RoomButton* room = nullptr;
};

TEST_F(RoomButtonTest, AHighlightedRoomGlowsForItsFadeInTimeEveryPeriod) {
  EXPECT_EQ(glowSteps(2, 0.25f), (std::vector<float>{0.0f, 0.0f}));
  room->SetHighlight(true);
  EXPECT_EQ(glowSteps(8, 0.25f), (std::vector<float>{0.4f, 0.0f, 0.0f, 0.4f, 0.4f, 0.0f, 0.0f, 0.4f}));
  // Switching it on again does not restart the clock; off and on does.
  EXPECT_EQ(glowSteps(2, 0.25f), (std::vector<float>{0.4f, 0.0f}));
  room->SetHighlight(true);
  EXPECT_EQ(glowSteps(1, 0.25f), (std::vector<float>{0.0f}));
  room->SetHighlight(false);
  room->SetHighlight(true);
  EXPECT_EQ(glowSteps(2, 0.25f), (std::vector<float>{0.4f, 0.0f}));
  // Under the mouse it always glows.
  moveTo(120, 120);
  EXPECT_EQ(glowSteps(3, 0.25f), (std::vector<float>{0.4f, 0.4f, 0.4f}));
  room->SetHighlight(false);
  EXPECT_EQ(glowSteps(1, 0.25f), (std::vector<float>{0.4f}));
  moveTo(700, 500);
  EXPECT_EQ(glowSteps(1, 0.25f), (std::vector<float>{0.0f}));
}

TEST_F(RoomButtonTest, TheCaptionSitsWhereTheScriptPutItAndItsClicksAreTheRooms) {
  GUI::Widget* caption = widget("cabin_caption");
  EXPECT_EQ(caption->GetAbsoluteX(), 100);
  EXPECT_EQ(caption->GetAbsoluteY(), 150);
  noteClicks("cabin");
  click(120, 155);
  click(120, 120);
  EXPECT_EQ(journal, (guitest::Lines{"cabin:Click", "cabin:Click"}));

  room->SetVisible(false);
  EXPECT_FLOAT_EQ(caption->GetAlpha(true), 0.32f);
  room->SetVisible(true);
  EXPECT_FLOAT_EQ(caption->GetAlpha(true), 1.0f);
}

}  // namespace
