// The tip manager on a real GUI server: counters per level and per game, the balloon laid out around
// the point, its fades and the clicks that close it, the "don't show" box and the saved record.
#include "game/services/tip_manager.h"

#include "engine/locale/a_localeserver.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/core/save_load_system.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guistaticimage.h"
#include "tests/game/support/game_gui_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The balloon's layout numbers as the script below gives them.
const int kTailX = 30;
const int kTailHeight = 20;
const int kMinHeight = 90;
const int kTextMargin = 8;
const int kCheckGap = 6;
const int kCheckHeight = 16;
const int kBalloonWidth = 200;

class Tips : public gametest::GameGuiTest {
 protected:
  void SetUp() override {
    GameGuiTest::SetUp();
    // Each corner's look is as wide as 20 + its corner, so the balloon tells which it shows.
    for (int corner = 0; corner < 4; ++corner) {
      addImage("tip_style" + std::to_string(corner), 20 + corner, 8, std::vector<uint32_t>((20 + corner) * 8, 0xFFFFFFFFu));
    }
    addSound("tip");
    qp2dtest::writeFile(folder + "tips.ini",
                        "[General]\nFadeTime = 1.0\nCloseAnywhereTime = 2.0\n"
                        "[twice]\nTimesPerLevel = 2\n"
                        "[two_levels]\nTimesPerLevel = 1\nLevelsCount = 2\n"
                        "[never]\nTimesPerLevel = 0\n"
                        "[never_in_a_level]\nLevelsCount = 0\n"
                        "[always]\n"
                        "[lower_right]\nQuarter = 3\n"
                        "[hints_disabled]\n");
    qp2dtest::writeFile(folder + "tips.txt", "tip.always \"Look closer.\"\n");
    locale.loadFile("data:tips.txt", "");
    load(fontList() +
         "window game_tip\n{\nAreaRect 0 0 800 600\n"
         "staticimage balloon\n{\nAreaRect 30 20 200 90\n"
         "statictext tip_text\n{\nAreaRect 12 8 150 20\nFont small\nFontSize 1\nStatic 1\n}\n"
         "imagebutton tip_close\n{\nAreaRect 180 30 16 16\n}\n"
         "checkbox dont_show\n{\nAreaRect 12 6 16 16\n}\n"
         "}\n}\n"
         "staticimage dont_show_auto_check\n{\nAreaRect 0 0 16 16\nStatic 1\n}\n");
    gui->InitializeWidgets();
    tips = std::make_unique<TipManager>(&context);
  }
  void TearDown() override {
    tips.reset();
    g_player.showTips = true;
    GameGuiTest::TearDown();
  }

  GUI::StaticImage* balloon() const { return dynamic_cast<GUI::StaticImage*>(widget("balloon")); }
  bool balloonShown() const { return balloon()->IsVisible(false); }
  // A left click on the middle of the widget.
  void clickOn(const char* name) {
    GUI::Widget* target = widget(name);
    click(target->GetAbsoluteX() + target->GetWidth() / 2, target->GetAbsoluteY() + target->GetHeight() / 2);
  }
  // A tip manager on tips.ini of these sections in place of the fixture's.
  void useTips(const std::string& sections) {
    tips.reset();
    qp2dtest::writeFile(folder + "tips.ini", sections);
    tips = std::make_unique<TipManager>(&context);
  }
  // A point of the balloon that none of its parts covers.
  void clickBalloonBody() { click(balloon()->GetAbsoluteX() + 3, balloon()->GetAbsoluteY() + balloon()->GetHeight() - 3); }

  aLocaleServer locale;
  std::unique_ptr<TipManager> tips;
};

TEST_F(Tips, CountersLimitShowsPerLevelAndCountOnlyLevelsThatShowedTheTip) {
  // Twice a level, in every level.
  EXPECT_TRUE(tips->ShowTip("twice", 100, 100, L"a"));
  EXPECT_TRUE(tips->ShowTip("twice", 100, 100, L"a"));
  EXPECT_FALSE(tips->ShowTip("twice", 100, 100, L"a"));
  tips->NewLevel();
  EXPECT_FALSE(tips->IsTipShown());
  EXPECT_TRUE(tips->ShowTip("twice", 100, 100, L"a"));

  // Two levels of one show each; a level that did not show it uses none of them.
  EXPECT_TRUE(tips->ShowTip("two_levels", 100, 100, L"a"));
  EXPECT_FALSE(tips->ShowTip("two_levels", 100, 100, L"a"));
  tips->NewLevel();
  tips->NewLevel();
  EXPECT_TRUE(tips->ShowTip("two_levels", 100, 100, L"a"));
  tips->NewLevel();
  EXPECT_FALSE(tips->ShowTip("two_levels", 100, 100, L"a"));
  // A new game gives its levels back.
  tips->ResetCounters(true);
  EXPECT_TRUE(tips->ShowTip("two_levels", 100, 100, L"a"));

  // 0 in either count: never.
  EXPECT_FALSE(tips->ShowTip("never", 100, 100, L"a"));
  EXPECT_FALSE(tips->ShowTip("never_in_a_level", 100, 100, L"a"));

  // Without counts the tip never runs out.
  for (int show = 0; show < 5; ++show) {
    EXPECT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
    tips->NewLevel();
  }

  EXPECT_FALSE(tips->ShowTip("unknown", 100, 100, L"a"));
  EXPECT_TRUE(log->contains("TipManager::FindTip - tip 'unknown' not defined"));
}

TEST_F(Tips, ResettingTheLevelRefillsOnlyTheShowsOfTheLevel) {
  EXPECT_TRUE(tips->ShowTip("two_levels", 100, 100, L"a"));
  tips->ResetCounters(false);
  EXPECT_TRUE(tips->ShowTip("two_levels", 100, 100, L"a"));
  tips->NewLevel();
  // Both levels are used up although the level was refilled in between.
  EXPECT_TRUE(tips->ShowTip("two_levels", 100, 100, L"a"));
  tips->NewLevel();
  tips->ResetCounters(false);
  EXPECT_FALSE(tips->ShowTip("two_levels", 100, 100, L"a"));
}

TEST_F(Tips, WithTipsSwitchedOffTheCountStillGoesDownButNothingShows) {
  g_player.showTips = false;
  EXPECT_TRUE(tips->ShowTip("twice", 100, 100, L"a"));
  EXPECT_FALSE(tips->IsTipShown());
  EXPECT_FALSE(balloonShown());
  EXPECT_TRUE(tips->ShowTip("twice", 100, 100, L"a"));
  g_player.showTips = true;
  EXPECT_FALSE(tips->ShowTip("twice", 100, 100, L"a"));
}

TEST_F(Tips, TheBalloonHangsFromThePointTowardsTheScreensCentre) {
  const struct {
    const char* tip;
    int x, y;
    int corner;
  } cases[] = {
      {"always", 100, 100, 0}, {"always", 500, 100, 1}, {"always", 100, 400, 2},
      {"always", 400, 301, 3}, {"always", 399, 300, 0},
      // A tip with its own corner keeps it wherever the point is.
      {"lower_right", 100, 100, 3},
  };
  // One line, and five lines that make the balloon taller than its least height.
  const struct {
    const wchar_t* text;
    int textHeight;
  } texts[] = {{L"one line", 10}, {L"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr", 50}};
  for (const auto& text : texts) {
    const int height = std::max(kMinHeight, kCheckHeight + 2 * kTextMargin + kCheckGap + kTailHeight + text.textHeight);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.tip) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
      ASSERT_TRUE(tips->ShowTip(c.tip, c.x, c.y, text.text));
      const bool left = (c.corner & 1) != 0;
      const bool above = (c.corner & 2) != 0;
      const aRect area = balloon()->GetArea();
      EXPECT_EQ(area.x, left ? c.x + kTailX - kBalloonWidth : c.x - kTailX);
      EXPECT_EQ(area.y, above ? c.y - height : c.y);
      EXPECT_EQ(area.height, height);
      EXPECT_EQ(area.width, kBalloonWidth);
      EXPECT_EQ(balloon()->GetNormalRect().width, 20 + c.corner);

      const int textTop = above ? kTextMargin : kTailHeight + kTextMargin;
      EXPECT_EQ(widget("tip_text")->GetArea().y, textTop);
      EXPECT_EQ(widget("tip_text")->GetArea().height, text.textHeight);
      EXPECT_EQ(widget("tip_text")->GetArea().width, 150);
      EXPECT_EQ(widget("dont_show")->GetArea().y, textTop + kCheckGap + text.textHeight);
      EXPECT_TRUE(balloonShown());
      EXPECT_EQ(balloon()->GetAlpha(true), 0.0f);
    }
  }
}

TEST_F(Tips, ABalloonLiesOnItsTipsSideOfTheThingItExplainsAndTurnsWhereTheScreenEnds) {
  useTips("[General]\nFadeTime = 1.0\n[always]\n"
          "[below]\nSide = below\n[above]\nSide = above\n[left]\nSide = left\n[right]\nSide = right\n"
          "[right_above]\nSide = right\nQuarter = 2\n[below_left]\nSide = below\nQuarter = 1\n"
          "[sideways]\nSide = sideways\n");
  // One line of text: the balloon is its least height, 90 (tail included), and 200 wide.
  const int h = kMinHeight, gap = names::kTipSideGap;
  const struct {
    const char* tip;
    aRect thing;
    int x, y;  // where the balloon lies
    int corner;
  } cases[] = {
      // Under the thing, its tail on the middle of the thing's lower edge; on the screen's right
      // half the balloon reaches to the left.
      {"below", {100, 100, 40, 30}, 120 - kTailX, 130 + gap, 0},
      {"below", {600, 100, 40, 30}, 620 + kTailX - kBalloonWidth, 130 + gap, 1},
      // A corner of its own chooses the way it reaches, unless that leaves the screen.
      {"below_left", {300, 100, 40, 30}, 320 + kTailX - kBalloonWidth, 130 + gap, 1},
      {"below_left", {100, 100, 40, 30}, 120 - kTailX, 130 + gap, 0},
      // No room under it: over it.
      {"below", {100, 540, 40, 30}, 120 - kTailX, 540 - gap - h, 2},
      {"above", {500, 300, 40, 30}, 520 + kTailX - kBalloonWidth, 300 - gap - h, 3},
      {"above", {100, 20, 40, 30}, 120 - kTailX, 50 + gap, 0},
      // Beside it, hanging from the height of its top, or rising to its bottom in the screen's lower
      // half, or where its corner says; turned where the screen ends.
      {"left", {500, 100, 40, 30}, 500 - gap - kBalloonWidth, 100, 1},
      {"right", {10, 100, 120, 64}, 130 + gap, 100, 0},
      {"right", {10, 400, 120, 64}, 130 + gap, 464 - h, 2},
      {"right", {10, 540, 120, 40}, 130 + gap, 580 - h, 2},
      {"right_above", {10, 100, 120, 64}, 130 + gap, 164 - h, 2},
      {"right_above", {10, 20, 120, 30}, 130 + gap, 20, 0},
      // No room on its side: on the other.
      {"left", {100, 100, 40, 30}, 140 + gap, 100, 0},
      {"right", {700, 100, 40, 30}, 700 - gap - kBalloonWidth, 100, 1},
      // A thing at the screen's edge: the tail's end moves along its side, the balloon stays on.
      {"below", {760, 100, 40, 30}, 800 - kBalloonWidth, 130 + gap, 1},
      {"above", {0, 300, 20, 30}, 0, 300 - gap - h, 2},
      // No room on either side: across.
      {"below", {100, 60, 40, 480}, 140 + gap, 60, 0},
      {"left", {100, 100, 600, 30}, 400 + kTailX - kBalloonWidth, 130 + gap, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tip) + " of " + std::to_string(c.thing.x) + "," + std::to_string(c.thing.y));
    ASSERT_TRUE(tips->ShowTip(c.tip, c.thing, L"one line"));
    const aRect area = balloon()->GetArea();
    EXPECT_EQ(area.x, c.x);
    EXPECT_EQ(area.y, c.y);
    EXPECT_EQ(area.height, h);
    EXPECT_EQ(balloon()->GetNormalRect().width, 20 + c.corner);
    const aRect over = area.intersect(c.thing);
    EXPECT_TRUE(over.width == 0 || over.height == 0) << "over the thing";
    EXPECT_EQ(tips->GetExplainedThing().x, c.thing.x);
    EXPECT_EQ(tips->GetExplainedThing().width, c.thing.width);
  }
  // A list kept clear: a balloon that would lie on it goes to another side of the thing, unless the
  // list is what it explains.
  const aRect list{600, 0, 200, 300};
  tips->SetKeepClear(list);
  const struct {
    const char* tip;
    aRect thing;
    int x, y;
  } clear[] = {
      {"above", {650, 350, 60, 40}, 680 + kTailX - kBalloonWidth, 390 + gap},
      {"right", {420, 100, 40, 30}, 420 - gap - kBalloonWidth, 100},
      {"below", {620, 20, 150, 200}, 695 + kTailX - kBalloonWidth, 220 + gap},
  };
  for (const auto& c : clear) {
    SCOPED_TRACE(std::string(c.tip) + " of " + std::to_string(c.thing.x) + "," + std::to_string(c.thing.y) + " by the list");
    ASSERT_TRUE(tips->ShowTip(c.tip, c.thing, L"one line"));
    EXPECT_EQ(balloon()->GetArea().x, c.x);
    EXPECT_EQ(balloon()->GetArea().y, c.y);
  }
  tips->SetKeepClear(aRect{});

  // Without a side, or with one it does not know (logged), the tail ends on the thing's middle.
  for (const char* tip : {"always", "sideways"}) {
    ASSERT_TRUE(tips->ShowTip(tip, aRect{100, 100, 40, 30}, L"one line"));
    EXPECT_EQ(balloon()->GetArea().x, 120 - kTailX);
    EXPECT_EQ(balloon()->GetArea().y, 115);
  }
  EXPECT_TRUE(log->contains("TipManager - tip 'sideways' has no side 'sideways'"));
}

TEST_F(Tips, AnEmptyTextShowsTheTipsLocaleText) {
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L""));
  EXPECT_EQ(widget("tip_text")->GetText(), L"Look closer.");
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"Given"));
  EXPECT_EQ(widget("tip_text")->GetText(), L"Given");
}

TEST_F(Tips, TheBalloonFadesInAndOut) {
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  const float expected[] = {0.0f, 0.5f, 1.0f, 1.0f};
  for (float alpha : expected) {
    tips->Update(0.5f);
    EXPECT_FLOAT_EQ(balloon()->GetAlpha(true), alpha);
  }
  // Fade and close-anywhere time have passed: a click anywhere closes. Closed, it is gone for the
  // game at once while its picture fades.
  tips->Update(2.0f);
  click(700, 500);
  tips->Update(0.25f);
  EXPECT_FLOAT_EQ(balloon()->GetAlpha(true), 0.75f);
  EXPECT_TRUE(balloonShown());
  EXPECT_FALSE(tips->IsTipShown());
  tips->Update(0.75f);
  EXPECT_FALSE(tips->IsTipShown());
  EXPECT_FALSE(balloonShown());
  EXPECT_FALSE(widget("game_tip")->IsVisible(true));
}

// A tip the game offers of its own accord waits while the player's hands are at work, so that it
// never comes up under a click on its way: until a moment after the last press, key or move of the
// pointer, while a button is held however long, and from the frame the pointer starts to move or a
// key goes down (the game asks before the frame's watch).
TEST_F(Tips, TheGamesOwnTipWaitsForThePlayersHandsToRest) {
  auto frame = [this](float seconds) {
    input()->update();
    tips->Update(seconds);
    gui->Update(seconds);
  };
  auto frames = [&](float seconds) {
    for (; seconds > 1e-4f; seconds -= 0.05f) frame(std::min(seconds, 0.05f));
  };
  const float rest = names::kTipQuietTime;
  const struct {
    const char* what;
    std::function<void()> act;
    bool atWork;
  } cases[] = {
      {"a press and its release, a moment ago", [&] { button(0, true); frame(0.05f); button(0, false); frame(0.05f); frames(rest - 0.2f); }, true},
      {"a press and its release, a rest ago", [&] { button(0, true); frame(0.05f); button(0, false); frame(0.05f); frames(rest + 0.1f); }, false},
      {"a button held longer than a rest", [&] { button(0, true); frames(rest * 3); }, true},
      {"the pointer moved a moment ago", [&] { moveTo(420, 300); frame(0.05f); frames(rest - 0.2f); }, true},
      {"the pointer moved a rest ago", [&] { moveTo(430, 310); frame(0.05f); frames(rest + 0.1f); }, false},
      {"a key a moment ago", [&] { key(DIK_SPACE, true); frame(0.05f); key(DIK_SPACE, false); frame(0.05f); frames(rest - 0.2f); }, true},
      {"the pointer starting to move in this frame", [&] { moveTo(440, 320); input()->update(); }, true},
      {"a key going down in this frame", [&] { key(DIK_SPACE, true); input()->update(); }, true},
      {"a press in this frame", [&] { button(0, true); input()->update(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frames(rest + 0.1f);
    ASSERT_TRUE(tips->MayOfferTip());
    c.act();
    EXPECT_EQ(tips->IsPlayerAtWork(), c.atWork);
    EXPECT_EQ(tips->MayOfferTip(), !c.atWork);
    button(0, false);
    key(DIK_SPACE, false);
    frame(0.05f);
  }
}

TEST_F(Tips, TheBodyWaitsForFadeAndCloseAnywhereTime) {
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  tips->Update(1.0f);
  tips->Update(1.9f);
  clickBalloonBody();
  click(700, 500);
  tips->Update(0.0f);
  EXPECT_FLOAT_EQ(balloon()->GetAlpha(true), 1.0f);
  tips->Update(0.2f);
  clickBalloonBody();
  tips->Update(0.5f);
  EXPECT_FLOAT_EQ(balloon()->GetAlpha(true), 0.5f);
}

TEST_F(Tips, TheCloseButtonWorksAtOnceAndTheFadeOutStartsFromTheAlphaReached) {
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  // Not before the balloon has begun to show.
  clickOn("tip_close");
  tips->Update(0.25f);
  EXPECT_TRUE(tips->IsTipShown());
  tips->Update(0.25f);
  EXPECT_FLOAT_EQ(balloon()->GetAlpha(true), 0.25f);
  clickOn("tip_close");
  tips->Update(0.0f);
  EXPECT_FLOAT_EQ(balloon()->GetAlpha(true), 0.5f);
  // Clicks while it closes change nothing.
  clickOn("tip_close");
  tips->Update(0.25f);
  EXPECT_FLOAT_EQ(balloon()->GetAlpha(true), 0.25f);
  tips->Update(0.25f);
  EXPECT_FALSE(tips->IsTipShown());
}

// A balloon that takes the place of one still on the screen is new to the player: like any window
// to be read it takes no click in its first moment, however long the one before it had been shown.
TEST_F(Tips, ABalloonInThePlaceOfAnotherTakesNoClickInItsFirstMoment) {
  GUI::Widget* window = widget("game_tip");
  window->SetClickDelay(0.45f);
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"first"));
  tips->Update(0.5f);
  update(0.5f);
  update(0.5f);
  ASSERT_TRUE(widget("tip_close")->TakesPresses());
  ASSERT_TRUE(tips->ShowTip("always", 300, 300, L"second"));
  tips->Update(0.2f);
  update(0.2f);
  EXPECT_FALSE(widget("tip_close")->TakesPresses());
  clickOn("tip_close");
  tips->Update(1.0f);
  EXPECT_TRUE(tips->IsTipShown());
  EXPECT_EQ(widget("tip_text")->GetText(), L"second");
  update(0.5f);
  // The frame's tip manager runs before its GUI.
  tips->Update(0.0f);
  clickOn("tip_close");
  tips->Update(1.0f);
  EXPECT_FALSE(tips->IsTipShown());
}

// A balloon is not the player's to click before they have seen it: in its first moment a click goes
// through it to what lies under it; then its clicks are its own; closed, they pass again while its
// picture fades.
TEST_F(Tips, ABalloonTakesClicksOnlyOnceItHasBeenSeen) {
  GUI::Widget* window = widget("game_tip");
  window->SetClickDelay(0.45f);
  GUI::Widget* root = gui->GetRootWidget();
  auto clicksGoTo = [&] {
    return root->GetWidgetAt(balloon()->GetAbsoluteX() + 3, balloon()->GetAbsoluteY() + balloon()->GetHeight() - 3, true, true);
  };
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  tips->Update(0.2f);
  update(0.2f);
  EXPECT_TRUE(tips->IsTipShown());
  EXPECT_FALSE(tips->TakesClicks());
  EXPECT_EQ(clicksGoTo(), nullptr) << "a balloon not seen yet takes the click";
  for (int i = 0; i < 4; ++i) {
    tips->Update(0.2f);
    update(0.2f);
  }
  EXPECT_TRUE(tips->TakesClicks());
  EXPECT_NE(clicksGoTo(), nullptr);
  clickOn("tip_close");
  tips->Update(0.1f);
  EXPECT_TRUE(balloonShown());
  EXPECT_FALSE(tips->TakesClicks());
  EXPECT_EQ(clicksGoTo(), nullptr) << "a balloon closed takes the click while it fades";
}

// Once the player has closed a balloon, a tip the game offers of its own accord waits for the
// player's next step (a click made and let go with no balloon on the screen, or a key), or for a
// while at most. A balloon the game hides itself leaves nothing to wait for.
TEST_F(Tips, AfterThePlayerClosesABalloonTheGamesNextTipWaitsForTheirNextStep) {
  // A frame as the game runs one: input polled, the tip manager, then the GUI.
  auto frame = [this](float seconds) {
    input()->update();
    tips->Update(seconds);
    gui->Update(seconds);
  };
  auto frames = [&](float seconds) {
    for (; seconds > 1e-4f; seconds -= 0.1f) frame(std::min(seconds, 0.1f));
  };
  auto clickAt = [&](int x, int y) {
    moveTo(x, y);
    frame(0.05f);
    button(0, true);
    frame(0.05f);
    button(0, false);
    frame(0.05f);
  };
  // The balloon read and closed by its button: it fades out over a second.
  auto closedByThePlayer = [&] {
    ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
    frames(1.5f);
    EXPECT_FALSE(tips->IsWaitingForPlayer());
    clickOn("tip_close");
    ASSERT_FALSE(tips->IsTipShown());
    ASSERT_TRUE(balloonShown());
  };
  const float wait = names::kTipFollowWait;
  const struct {
    const char* what;
    std::function<void()> then;
    bool waiting;
  } cases[] = {
      {"a click on the screen once the balloon has gone", [&] { frames(1.5f); clickAt(700, 500); }, false},
      {"a key pressed once the balloon has gone", [&] {
         frames(1.5f);
         key(DIK_SPACE, true);
         frame(0.05f);
         key(DIK_SPACE, false);
         frame(0.05f);
       }, false},
      // Closed, the balloon fading out lets the click through to the game under it.
      {"a click on the balloon still fading out", [&] {
         clickAt(balloon()->GetAbsoluteX() + 3, balloon()->GetAbsoluteY() + balloon()->GetHeight() - 3);
         frames(1.5f);
       }, false},
      {"a press made as the balloon went, let go after", [&] {
         frames(0.9f);
         button(0, true);
         frames(0.3f);
         button(0, false);
         frames(0.1f);
       }, false},
      {"nothing, nearly for the longest wait", [&] { frames(wait - 0.2f); }, true},
      {"nothing, for the longest wait", [&] { frames(wait + 0.1f); }, false},
      {"a new chapter", [&] { tips->NewLevel(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    closedByThePlayer();
    EXPECT_TRUE(tips->IsWaitingForPlayer());
    c.then();
    EXPECT_FALSE(tips->IsTipShown());
    EXPECT_EQ(tips->IsWaitingForPlayer(), c.waiting);
    frames(wait);
    EXPECT_FALSE(tips->IsWaitingForPlayer());
  }

  // Hidden by the game, not closed by the player.
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  frames(0.5f);
  tips->HideTip();
  EXPECT_FALSE(tips->IsWaitingForPlayer());
}

TEST_F(Tips, HidingAndANewLevelCloseAtOnce) {
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  tips->Update(0.5f);
  tips->HideTip();
  EXPECT_FALSE(tips->IsTipShown());
  EXPECT_FALSE(balloonShown());
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  tips->NewLevel();
  EXPECT_FALSE(tips->IsTipShown());
  EXPECT_FALSE(balloonShown());
}

TEST_F(Tips, TheDontShowBoxSwitchesTheProfilesTipsWhileTheBalloonShows) {
  GUI::Widget* tick = widget("dont_show_auto_check");
  ASSERT_EQ(tick->GetParent(), widget("dont_show"));
  ASSERT_TRUE(tips->ShowTip("always", 100, 100, L"a"));
  EXPECT_FALSE(tick->IsVisible(true));
  // Not before the balloon has begun to show; the box does not tick itself either.
  clickOn("dont_show");
  EXPECT_TRUE(g_player.showTips);
  EXPECT_FALSE(tick->IsVisible(true));

  tips->Update(0.1f);
  clickOn("dont_show");
  EXPECT_FALSE(g_player.showTips);
  EXPECT_TRUE(tick->IsVisible(true));
  clickOn("dont_show");
  EXPECT_TRUE(g_player.showTips);
  EXPECT_FALSE(tick->IsVisible(true));
}

// The tips' record saved in a player's file, the counters started afresh, and the file read back.
void saveAndReadBack(TipManager& tips, const std::string& path) {
  SaveLoadSystem writer(0);
  writer.BeginSave(path, kSaveVersion);
  writer.SaveEntity(tips);
  ASSERT_TRUE(writer.EndSave());
  tips.ResetCounters(true);
  SaveLoadSystem reader(0);
  ASSERT_TRUE(reader.Load(path, kSaveVersion));
  ASSERT_TRUE(reader.LoadEntity(tips));
}

// A tip's counters as the record holds them: enabled, remaining, levels left.
std::vector<int> counters(TipManager& tips, const char* name) {
  const TipManager::Tip* tip = tips.FindTip(name);
  return {tip->enabled ? 1 : 0, tip->remaining, tip->levelsLeft};
}

// A tip that explains a screen or a sign is used up by its first show for the rest of the game: not
// in the next chapter, nor in the same chapter played again, nor when the game is saved and read
// back; a tip of the chapter's things comes back in every chapter; a new game gives both back.
TEST_F(Tips, AOnceTipIsUsedUpByItsFirstShowUntilANewGame) {
  useTips("[General]\nFadeTime = 1.0\n"
          "[per_chapter]\nTimesPerLevel = 1\n"
          "[screen]\nTimesPerLevel = 1\nOnce = 1\n"
          "[sign]\nTimesPerLevel = 2\nLevelsCount = 3\nOnce = 1\n");
  const std::string path = folder + "player.dat";
  const struct {
    const char* what;
    std::function<void()> between;
  } cases[] = {
      {"the next chapter", [&] { tips->NewLevel(); }},
      {"the same chapter again", [&] { tips->ResetCounters(false); }},
      {"the chapter after it again", [&] {
         tips->ResetCounters(false);
         tips->NewLevel();
         tips->ResetCounters(false);
       }},
      {"the game saved and read back in the next chapter", [&] {
         saveAndReadBack(*tips, path);
         tips->NewLevel();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tips->ResetCounters(true);
    // Switched off, the show still counts.
    g_player.showTips = false;
    EXPECT_TRUE(tips->ShowTip("sign", 100, 100, L"a"));
    g_player.showTips = true;
    EXPECT_TRUE(tips->ShowTip("screen", 100, 100, L"a"));
    EXPECT_TRUE(tips->ShowTip("per_chapter", 100, 100, L"a"));
    c.between();
    EXPECT_FALSE(tips->ShowTip("screen", 100, 100, L"a"));
    EXPECT_FALSE(tips->ShowTip("sign", 100, 100, L"a"));
    EXPECT_TRUE(tips->ShowTip("per_chapter", 100, 100, L"a"));
  }
  tips->ResetCounters(true);
  EXPECT_TRUE(tips->ShowTip("screen", 100, 100, L"a"));
  EXPECT_TRUE(tips->ShowTip("sign", 100, 100, L"a"));
}

TEST_F(Tips, TheRecordHoldsEveryTipsCountersInNameOrderAndComesBackThroughTheSave) {
  tips->ShowTip("twice", 100, 100, L"a");
  tips->ShowTip("two_levels", 100, 100, L"a");
  tips->NewLevel();
  tips->ShowTip("twice", 100, 100, L"a");
  tips->ShowTip("twice", 100, 100, L"a");
  std::vector<uint8_t> bytes;
  SaveLoadSystem system(0);
  SaveWriter out(bytes);
  tips->Save(system, out);
  // Seven tips of 9 bytes after the count; "twice" is the sixth by name, "two_levels" the last.
  // Unlimited levels count down from -1 too.
  ASSERT_EQ(bytes.size(), 4u + 7 * 9);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{7, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4 + 5 * 9, bytes.end()),
            (std::vector<uint8_t>{1, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 1, 0, 0, 0, 1, 0, 0, 0}));

  ASSERT_NO_FATAL_FAILURE(saveAndReadBack(*tips, folder + "player.dat"));
  EXPECT_EQ(counters(*tips, "twice"), (std::vector<int>{1, 0, -2}));
  EXPECT_EQ(counters(*tips, "two_levels"), (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(tips->ShowTip("twice", 100, 100, L"a"));
}

TEST_F(Tips, ADamagedRecordIsRefusedAndOneOfAnotherTipCountIsAppliedAsFarAsItGoes) {
  SaveLoadSystem system(0);
  auto record = [](int32_t count, int tipsWritten) {
    std::vector<uint8_t> bytes;
    SaveWriter out(bytes);
    out.PutI32(count);
    for (int i = 0; i < tipsWritten; ++i) {
      out.PutBool(false);
      out.PutI32(10 + i);
      out.PutI32(20 + i);
    }
    return bytes;
  };
  auto load = [&](const std::vector<uint8_t>& bytes) {
    SaveReader in(bytes.data(), bytes.size());
    return tips->Load(system, in);
  };
  const std::vector<int> fresh = counters(*tips, "always");

  std::vector<uint8_t> truncated = record(7, 7);
  truncated.pop_back();
  EXPECT_FALSE(load(truncated));
  EXPECT_FALSE(load(record(-1, 0)));
  EXPECT_FALSE(load(std::vector<uint8_t>{7, 0}));
  EXPECT_EQ(counters(*tips, "always"), fresh);
  EXPECT_EQ(counters(*tips, "two_levels"), (std::vector<int>{1, 1, 2}));

  // Fewer tips: the first ones by name take them.
  ASSERT_TRUE(load(record(2, 2)));
  EXPECT_EQ(counters(*tips, "always"), (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(counters(*tips, "hints_disabled"), (std::vector<int>{0, 11, 21}));
  EXPECT_EQ(counters(*tips, "lower_right"), fresh);
  // More tips than the file defines: the ones it defines are all the record needs to hold.
  ASSERT_TRUE(load(record(1000, 7)));
  EXPECT_EQ(counters(*tips, "two_levels"), (std::vector<int>{0, 16, 26}));
}

TEST_F(Tips, AHintClickWhereNoHintCanBeGivenOffersItsTipAtTheButton) {
  context.hintState = -1;
  load("hintbutton btn_hint\n{\nAreaRect 600 500 40 40\n}\n");
  widget("btn_hint")->SubscribeEvent(GUI::Events::Click, new guitest::Note(&journal, "hint used"));
  click(620, 520);
  EXPECT_TRUE(journal.empty());
  ASSERT_TRUE(tips->IsTipShown());
  EXPECT_EQ(widget("tip_text")->GetText(), names::kHintsDisabledText);
  // The button's centre is in the lower right of the screen.
  EXPECT_EQ(balloon()->GetArea().x, 620 + kTailX - kBalloonWidth);
  EXPECT_EQ(balloon()->GetArea().y + balloon()->GetArea().height, 520);
}

}  // namespace
