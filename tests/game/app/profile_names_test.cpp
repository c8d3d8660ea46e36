// Names typed into the ship's register fit every place the game shows them: the main menu's
// greeting and the line of the passenger list. A character that would make the name run past one
// of them is not taken; eighteen ordinary letters are.
#include "engine/gfx/a_font.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <string>

namespace {

class ProfileNames : public gametest::RealGameTest {
 protected:
  // A player who has never played: the first start opens the register.
  gametest::PrivateHome home;

  // The widest line of the text in the widget's own font.
  static float widestLine(const GUI::Widget* widget, const std::wstring& text) {
    aFont* font = widget->GetFont();
    EXPECT_NE(font, nullptr) << widget->GetName();
    if (!font) return 0.0f;
    font->setScale(widget->GetFontSize());
    float widest = 0.0f;
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find(L'\n', start);
      if (end == std::wstring::npos) end = text.size();
      widest = std::max(widest, font->getTextSize(text.substr(start, end - start)).width);
      start = end + 1;
    }
    return widest;
  }

  // A new profile through the list's "new" button: the name typed, taken with Enter, selected.
  std::string registerFromList(const std::string& typed) {
    clickOn(inside(names::kTitleScreen, names::kBtnChangeProfile));
    frames(0.3);
    EXPECT_TRUE(shown(names::kProfilesList));
    clickOn(inside(names::kProfilesList, names::kBtnNewProfile));
    frames(0.3);
    EXPECT_TRUE(shown(names::kCreateNewProfile));
    inside(names::kCreateNewProfile, names::kProfileNameBox)->SetText(L"");
    gametest::typeText(typed, [this] { frame(); });
    const std::wstring taken = inside(names::kCreateNewProfile, names::kProfileNameBox)->GetText();
    qpTestInjectDik(DIK_RETURN, true);
    frame();
    qpTestInjectDik(DIK_RETURN, false);
    frames(0.3);
    clickOn(inside(names::kProfilesList, names::kBtnSelectProfile));
    frames(0.5);
    EXPECT_TRUE(shown(names::kTitleScreen));
    return std::string(taken.begin(), taken.end());
  }
};

TEST_F(ProfileNames, ACharacterThatWouldRunPastTheGreetingOrTheListIsNotTaken) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Ada"));
  struct Case {
    std::string typed;
    // The whole name is taken; else only a part of it, which fits.
    bool whole;
  };
  const Case cases[] = {
      {"WWWWWWWWWWWWWWWWWW", false},
      {"Bartholomew Ashley", true},
      {"Henrietta Lockwood", true},
      {"abcdefghijklmnopqr", true},
  };
  GUI::Widget* greeting = inside(names::kTitleScreen, names::kUserName);
  GUI::Widget* firstEntry = nullptr;
  for (GUI::Widget* child : app->Find(names::kProfilesList)->GetChildren()) {
    if (!firstEntry && child->GetName() == "entry0") firstEntry = child;
  }
  ASSERT_NE(firstEntry, nullptr);
  // The list's lines leave the caption a margin on either side.
  const float lineWidth = firstEntry->GetWidth() - 2.0f * 14.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string taken = registerFromList(c.typed);
    ASSERT_EQ(g_player.name, taken);
    if (c.whole) {
      EXPECT_EQ(taken, c.typed);
    } else {
      EXPECT_GT(taken.size(), 0u);
      EXPECT_LT(taken.size(), c.typed.size());
      EXPECT_EQ(taken, c.typed.substr(0, taken.size()));
    }
    // The greeting's lines (the name's line with what follows it) stay inside the greeting.
    EXPECT_LE(widestLine(greeting, greeting->GetText()), greeting->GetWidth()) << std::string(taken);
    EXPECT_LE(widestLine(firstEntry, std::wstring(taken.begin(), taken.end())), lineWidth);
  }
  // The wide letters are a real case: eighteen of them alone are wider than the greeting.
  EXPECT_GT(widestLine(greeting, std::wstring(18, L'W')), greeting->GetWidth());
}

}  // namespace
