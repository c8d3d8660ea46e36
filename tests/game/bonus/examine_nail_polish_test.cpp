// The nail-polish examination on its widgets: reagents and dishes made by the widget factory from a
// script, taking a reagent and treating the dishes, the fill, the result, question and answer
// windows, the cursor over the board, and a second round on the same widgets.
#include "game/bonus/dish.h"
#include "game/bonus/examine_nail_polish.h"
#include "game/bonus/reagent.h"
#include "gui/a_guimousecursor.h"
#include "tests/game/bonus/bonus_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Screen centres of the widgets of the script below.
const int kReagentX[] = {185, 245, 305};
// Bottles are 50 by 60 and sit 10 down in the rack at y 100, so their centre is at 100 + 10 + 30 =
// 140; bottle 0's x is 150 + 10 + 25 = 185.
const int kReagentY = 140;
// Dishes are 60 by 60 and sit 50 into the tray at 150, 250, so dish 0's centre is at 150 + 50 + 30
// = 230 and 250 + 50 + 30 = 330.
const int kDishX[] = {230, 330, 430};
const int kDishY = 330;
// The restart button is 60 by 40 at 320, 210 in the tray, giving 150 + 320 + 30 = 500 and 250 +
// 210 + 20 = 480.
const int kRestart[] = {500, 480};
// The result window lies at 100, 100 inside the tray, so its origin on screen is 250, 350; the 40
// by 20 button at 20, 10 is centred at 290, 370.
const int kRead[] = {290, 370};
// The question window lies where the result window does; its answers sit 100 apart at x 20, 120
// and 220, so their centres are 290, 390 and 490.
const int kAnswer[][2] = {{290, 370}, {390, 370}, {490, 370}};
// The back button sits at 20, 60 in the question window, giving 250 + 20 + 20 = 290 and 350 + 60 +
// 10 = 420.
const int kBack[] = {290, 420};
// The right and wrong windows both lie at 150, 150 in the tray, so their close buttons share one
// centre: 300 + 20 + 20 = 340 and 400 + 10 + 10 = 420.
const int kClose[] = {340, 420};

// Each test loads the script below, the round's three sounds and the counter's text, then makes
// its round with make().
class NailPolish : public gametest::BonusRoundTest {
 protected:
  void SetUp() override {
    BonusRoundTest::SetUp();
    // The round's picture list is empty; everything it draws comes from the script and from the
    // fill image.
    bonusList(names::kPolishName, {});
    // The fill is opaque white, so a dish drawn over the black frame shows as grey in proportion
    // to its level.
    addImage("fill", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    std::string cursors;
    // The cursor follows the reagent in hand plus one: reagent0 while nothing is held, and
    // reagent3 once bottle 2 is taken.
    for (const char* name : {"arrow", "reagent0", "reagent1", "reagent2", "reagent3"}) {
      cursors += std::string("cursor ") + name + "\n{\n}\n";
    }
    // Three reagents on the rack; dish 0 fills in a second, dishes 1 and 2 at once. The windows lie
    // in the tray, so they go with it; the answer in the middle is the right one.
    load(cursors +
         "staticimage polish_rack\n{\nAreaRect 150 100 200 80\nVisible 0\n"
         "reagent bottle0\n{\nAreaRect 10 10 50 60\nNumber 0\n}\n"
         "reagent bottle1\n{\nAreaRect 70 10 50 60\nNumber 1\n}\n"
         "reagent bottle2\n{\nAreaRect 130 10 50 60\nNumber 2\n}\n}\n"
         "staticimage polish_tray\n{\nAreaRect 150 250 500 300\nVisible 0\n"
         "dish dish0\n{\nAreaRect 50 50 60 60\nNumber 0\nFillTime 1\nFillImage fill\n}\n"
         "dish dish1\n{\nAreaRect 150 50 60 60\nNumber 1\nFillTime 0\nFillImage fill\n}\n"
         "dish dish2\n{\nAreaRect 250 50 60 60\nNumber 2\nFillTime 0\nFillImage fill\n}\n"
         "staticimage polish_mark\n{\nAreaRect 0 0 20 20\nStatic 1\n}\n"
         "imagebutton polish_restart\n{\nAreaRect 320 210 60 40\n}\n"
         "window polish_result\n{\nAreaRect 100 100 300 150\nModal 1\n"
         "imagebutton polish_read\n{\nAreaRect 20 10 40 20\n}\n}\n"
         "window polish_question\n{\nAreaRect 100 100 300 150\nModal 1\nVisible 0\n"
         "imagebutton polish_answer1\n{\nAreaRect 20 10 40 20\n}\n"
         "imagebutton polish_answer2\n{\nAreaRect 120 10 40 20\nTag 1\n}\n"
         "imagebutton polish_answer3\n{\nAreaRect 220 10 40 20\n}\n"
         "imagebutton polish_back\n{\nAreaRect 20 60 40 20\n}\n}\n"
         "window polish_right\n{\nAreaRect 150 150 100 50\nModal 1\n"
         "imagebutton polish_right_close\n{\nAreaRect 20 10 40 20\n}\n}\n"
         "window polish_wrong\n{\nAreaRect 150 150 100 50\nModal 1\n"
         "imagebutton polish_wrong_close\n{\nAreaRect 20 10 40 20\n}\n}\n}\n");
    // The sounds are registered in the bonus sound group, where sound() looks them up.
    for (const char* name : {names::kPolishSelectSound, names::kPolishWrongSound, names::kPolishRightSound}) {
      roundSound(name);
    }
    // The counter's text comes from the locale with one %d, so the note reads "Tried 0", "Tried 1"
    // and so on.
    qp2dtest::writeFile(folder + "game.txt", std::string(names::kPolishCounterKey) + " \"Tried %d\"\n");
    locale.loadFile("data:game.txt", "");
  }

  aLocaleServer locale;
  aSound* sound(const char* name) { return sounds.getSound(name, names::kBonusSoundGroup); }
  // Stops all three sounds, so that a later isPlaying check sees only a sound started after this
  // call.
  void quiet() {
    for (const char* name : {names::kPolishSelectSound, names::kPolishWrongSound, names::kPolishRightSound}) sound(name)->stop();
  }

  // Start shows the rack, the tray and the counter, so every press in a test lands on visible
  // widgets.
  std::unique_ptr<ExamineNailPolish> make() {
    auto round = std::make_unique<ExamineNailPolish>(level(std::string("Class = ") + names::kPolishClass + "\n"));
    round->Start();
    return round;
  }
  // Each helper presses at the centre of the widget with that number, as given by the tables
  // above.
  void take(ExamineNailPolish& round, int number) { press(round, kReagentX[number], kReagentY); }
  void treat(ExamineNailPolish& round, int number) { press(round, kDishX[number], kDishY); }
  const Dish& dish(const ExamineNailPolish& round, int number) { return *round.GetDishes()[number]; }
  bool shown(const char* name) { return widget(name)->IsVisible(false); }
  bool cursorIs(const char* name) { return gui->GetCurrentMouseCursor() == gui->GetMouseCursor(name); }

  // Every dish treated with its own reagent and full.
  void fillAll(ExamineNailPolish& round) {
    for (int n = 0; n < 3; ++n) {
      take(round, n);
      treat(round, n);
      gameFrame(round, 1.0f);
    }
    gameFrame(round);
  }
};

TEST_F(NailPolish, TheScriptMakesReagentsAndDishesWithTheirNumbers) {
  auto round = make();
  ASSERT_EQ(round->GetReagents().size(), 3u);
  ASSERT_EQ(round->GetDishes().size(), 3u);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(round->GetReagents()[n]->GetNumber(), n);
    EXPECT_EQ(dish(*round, n).GetNumber(), n);
    // A level below zero marks a dish that has not yet been treated.
    EXPECT_LT(dish(*round, n).GetLevel(), 0.0f);
  }
  EXPECT_STREQ(round->GetReagents()[0]->GetType(), "Reagent");
  EXPECT_TRUE(round->GetReagents()[0]->IsA("Reagent"));
  EXPECT_TRUE(round->GetReagents()[0]->IsA("ImageButton"));
  EXPECT_STREQ(dish(*round, 0).GetType(), "Dish");
  EXPECT_EQ(dish(*round, 0).GetFillTime(), 1.0f);
  EXPECT_TRUE(shown(names::kPolishRack) && shown(names::kPolishTray));
  round->Stop();
  EXPECT_FALSE(shown(names::kPolishRack) || shown(names::kPolishTray));
}

// With no reagent in hand a dish press leaves everything as it was: no level, no mark and no
// sound.
TEST_F(NailPolish, ADishClickWithoutAReagentDoesNothing) {
  auto round = make();
  treat(*round, 0);
  EXPECT_LT(dish(*round, 0).GetLevel(), 0.0f);
  EXPECT_EQ(round->GetWrongDish(), nullptr);
  EXPECT_EQ(round->GetFillingDish(), nullptr);
  EXPECT_FALSE(shown(names::kPolishMark));
  EXPECT_FALSE(sound(names::kPolishWrongSound)->isPlaying());
  EXPECT_FALSE(sound(names::kPolishRightSound)->isPlaying());
}

// A wrong dish keeps the reagent in hand, so the player can try another dish without taking it up
// again.
TEST_F(NailPolish, AWrongReagentFlagsTheDishForAMomentAndKeepsTheSelection) {
  auto round = make();
  take(*round, 1);
  EXPECT_EQ(round->GetSelected(), 1);
  EXPECT_TRUE(sound(names::kPolishSelectSound)->isPlaying());
  treat(*round, 0);
  EXPECT_EQ(round->GetWrongDish(), &dish(*round, 0));
  EXPECT_EQ(round->GetSelected(), 1);
  EXPECT_LT(dish(*round, 0).GetLevel(), 0.0f);
  EXPECT_TRUE(sound(names::kPolishWrongSound)->isPlaying());
  // The mark sits on the dish's centre.
  GUI::Widget* mark = widget(names::kPolishMark);
  EXPECT_TRUE(mark->IsVisible(false));
  // The mark is 20 by 20, so its top-left corner plus 10 gives its centre, which is placed on the
  // dish's centre.
  EXPECT_EQ(mark->GetAbsoluteX() + 10, kDishX[0]);
  EXPECT_EQ(mark->GetAbsoluteY() + 10, kDishY);

  // Once kPolishWrongTime has passed, the flag and the mark clear.
  gameFrame(*round, names::kPolishWrongTime);
  EXPECT_EQ(round->GetWrongDish(), nullptr);
  EXPECT_FALSE(mark->IsVisible(false));

  // The right dish takes it; a full dish given its own reagent again counts as wrong.
  treat(*round, 1);
  EXPECT_EQ(dish(*round, 1).GetLevel(), 1.0f);
  EXPECT_EQ(round->GetSelected(), -1);
  take(*round, 1);
  treat(*round, 1);
  EXPECT_EQ(round->GetWrongDish(), &dish(*round, 1));
  EXPECT_EQ(round->GetSelected(), 1);
}

// The press already starts the fill, leaving the level between 0 and 0.1, so half of a FillTime of
// 1 reads about 0.53; the next 0.6 s would pass 1.1, but the level stops at exactly 1.
TEST_F(NailPolish, ADishFillsOverItsTimeAndNothingCanBeTakenMeanwhile) {
  auto round = make();
  take(*round, 0);
  quiet();
  treat(*round, 0);
  EXPECT_EQ(round->GetFillingDish(), &dish(*round, 0));
  EXPECT_TRUE(sound(names::kPolishRightSound)->isPlaying());
  EXPECT_EQ(round->GetSelected(), -1);
  EXPECT_GT(dish(*round, 0).GetLevel(), 0.0f);
  EXPECT_LT(dish(*round, 0).GetLevel(), 0.1f);

  // While it fills, reagents and dishes do not answer.
  take(*round, 1);
  EXPECT_EQ(round->GetSelected(), -1);
  gameFrame(*round, 0.5f);
  EXPECT_NEAR(dish(*round, 0).GetLevel(), 0.53f, 0.02f);
  gameFrame(*round, 0.6f);
  EXPECT_EQ(dish(*round, 0).GetLevel(), 1.0f);
  // Even with the level at 1, the filling dish is only cleared by the next frame; only then can a
  // reagent be taken.
  gameFrame(*round);
  EXPECT_EQ(round->GetFillingDish(), nullptr);
  take(*round, 1);
  EXPECT_EQ(round->GetSelected(), 1);

  // A fill time of 0 fills at the first update.
  treat(*round, 1);
  EXPECT_EQ(dish(*round, 1).GetLevel(), 1.0f);
}

// grey() draws the tray and reads the low byte of the pixel at dish 0's centre, so an untreated
// dish gives 0, a level of 0.5 gives about 128 and a full dish gives 255.
TEST_F(NailPolish, ADishDrawsItsFillAsOpaqueAsItIsFull) {
  auto round = make();
  GUI::Widget* tray = widget(names::kPolishTray);
  auto grey = [&]() {
    server->beginFrame();
    tray->Draw();
    server->endFrame();
    return at(GameGuiTest::frame(), kDishX[0], kDishY) & 0xFFu;
  };
  EXPECT_EQ(grey(), 0u);
  round->GetDishes()[0]->SetLevel(0.5f);
  EXPECT_NEAR(static_cast<int>(grey()), 128, 2);
  round->GetDishes()[0]->SetLevel(1.0f);
  EXPECT_EQ(grey(), 255u);
}

// Once all three dishes are full the result opens and the cursor goes back to the arrow; read
// opens the question and back returns to the result.
TEST_F(NailPolish, EveryDishFilledOpensTheResultAndTheRightAnswerWins) {
  auto round = make();
  EXPECT_FALSE(shown(names::kPolishResult));
  fillAll(*round);
  EXPECT_TRUE(round->IsAllFilled());
  EXPECT_TRUE(shown(names::kPolishResult));
  EXPECT_TRUE(cursorIs("arrow"));
  // The test is complete: reagents are no longer taken.
  take(*round, 0);
  EXPECT_EQ(round->GetSelected(), -1);

  press(*round, kRead[0], kRead[1]);
  EXPECT_FALSE(shown(names::kPolishResult));
  EXPECT_TRUE(shown(names::kPolishQuestion));
  press(*round, kBack[0], kBack[1]);
  EXPECT_TRUE(shown(names::kPolishResult));
  EXPECT_FALSE(shown(names::kPolishQuestion));
  press(*round, kRead[0], kRead[1]);

  EXPECT_FALSE(round->IsWindowOpen());
  // The middle answer is the one the script marks with Tag 1, and it opens the right window; the
  // round only finishes when that window is closed.
  press(*round, kAnswer[1][0], kAnswer[1][1]);
  EXPECT_TRUE(shown(names::kPolishRight));
  EXPECT_TRUE(round->IsWindowOpen());
  EXPECT_FALSE(round->IsFinished());
  press(*round, kClose[0], kClose[1]);
  EXPECT_TRUE(round->IsFinished());
  EXPECT_FALSE(round->IsWindowOpen());
  EXPECT_FALSE(shown(names::kPolishQuestion) || shown(names::kPolishRight));
}

// Answers 0 and 2 are both wrong: closing the wrong window hides every window and empties all
// three dishes.
TEST_F(NailPolish, AWrongAnswerEmptiesTheDishesForTheTestAgain) {
  for (int answer : {0, 2}) {
    SCOPED_TRACE(answer);
    auto round = make();
    fillAll(*round);
    press(*round, kRead[0], kRead[1]);
    press(*round, kAnswer[answer][0], kAnswer[answer][1]);
    EXPECT_TRUE(shown(names::kPolishWrong));
    EXPECT_FALSE(shown(names::kPolishRight));
    EXPECT_TRUE(round->IsWindowOpen());
    press(*round, kClose[0], kClose[1]);
    EXPECT_FALSE(round->IsFinished());
    EXPECT_FALSE(round->IsAllFilled());
    EXPECT_FALSE(shown(names::kPolishWrong) || shown(names::kPolishQuestion) || shown(names::kPolishResult));
    for (const Dish* dish : round->GetDishes()) EXPECT_LT(dish->GetLevel(), 0.0f);
    // And the test goes as before.
    fillAll(*round);
    EXPECT_TRUE(shown(names::kPolishResult));
  }
}

// The note beside the board counts the dishes that hold their reagent while the round is on: a wrong
// dish adds nothing, emptied dishes count again from none.
TEST_F(NailPolish, TheNoteCountsTheDishesTriedWhileTheRoundIsOn) {
  // The note is looked up before the round is made, and it follows the round's life: shown at
  // Start, hidden at Stop and again when the round is destroyed.
  GUI::Widget* note = widget(names::kPolishCounter);
  auto round = make();
  EXPECT_TRUE(note->IsVisible(false));
  EXPECT_EQ(note->GetText(), L"Tried 0");
  take(*round, 1);
  treat(*round, 1);
  EXPECT_EQ(note->GetText(), L"Tried 1");
  gameFrame(*round);
  take(*round, 2);
  // Bottle 2 on dish 0 is a wrong treatment, so the count stays at 1 until dish 2 takes it.
  treat(*round, 0);
  EXPECT_EQ(note->GetText(), L"Tried 1");
  treat(*round, 2);
  EXPECT_EQ(note->GetText(), L"Tried 2");
  press(*round, kRestart[0], kRestart[1]);
  EXPECT_EQ(note->GetText(), L"Tried 0");
  round->Stop();
  EXPECT_FALSE(note->IsVisible(false));
  round->Start();
  EXPECT_TRUE(note->IsVisible(false));
  round.reset();
  EXPECT_FALSE(note->IsVisible(false));
}

// Restart works even in the middle of a selection: the reagent in hand is dropped and every level
// goes back below zero.
TEST_F(NailPolish, TheRestartButtonEmptiesTheDishesAtAnyTime) {
  auto round = make();
  take(*round, 1);
  treat(*round, 1);
  take(*round, 2);
  press(*round, kRestart[0], kRestart[1]);
  EXPECT_EQ(round->GetSelected(), -1);
  for (const Dish* dish : round->GetDishes()) EXPECT_LT(dish->GetLevel(), 0.0f);
}

TEST_F(NailPolish, OverTheBoardTheCursorShowsTheReagentInHand) {
  auto round = make();
  // The point 600, 200 lies over the board, where the round sets the cursor; 60, 200 lies outside
  // it, where the round leaves the cursor alone.
  moveTo(600, 200);
  gameFrame(*round);
  EXPECT_TRUE(cursorIs("reagent0"));
  take(*round, 2);
  gameFrame(*round);
  EXPECT_TRUE(cursorIs("reagent3"));
  // Over the game's panel the cursor is left to the widgets there.
  gui->SetMouseCursor("arrow");
  moveTo(60, 200);
  gameFrame(*round);
  EXPECT_TRUE(cursorIs("arrow"));
  // Leaving the room puts the reagent down.
  round->Stop();
  EXPECT_TRUE(cursorIs("arrow"));
}

// The first round has already treated dish 0 when it is destroyed; the second round, on the same
// script widgets, finds every dish untreated and handles the clicks itself.
TEST_F(NailPolish, ASecondRoundOnTheSameWidgetsStartsCleanAndTheFirstIsNoLongerCalled) {
  auto first = make();
  take(*first, 0);
  treat(*first, 0);
  first.reset();
  auto second = make();
  EXPECT_LT(dish(*second, 0).GetLevel(), 0.0f);
  EXPECT_FALSE(shown(names::kPolishResult));
  take(*second, 1);
  treat(*second, 1);
  EXPECT_EQ(dish(*second, 1).GetLevel(), 1.0f);
  second.reset();
  // Clicks with no round at all reach nothing.
  take(*make(), 0);
}

}  // namespace
