// The tips as a player meets them in the game as it ships: a tip that comes after another leaves the
// player's next click to what it was meant for, and a tip that explains a screen or a sign is shown
// once in a game, however many chapters raise it again.
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "tests/game/support/real_game_fixture.h"

#include <map>
#include <string>

namespace {

class TipsInPlay : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    frameMs = 50.0;
  }
  // The chapter begun on the ship's plan, past its boxes and tips and the wait that follows them.
  void startChapter(int level) {
    post(GameApp::kStartLevelMessage, level);
    frames(0.5);
    clearTheWayAndWaitOut();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }
  std::wstring openText() const {
    TipManager* tips = TipManager::getSingleton();
    return tips->IsTipShown() ? inside(names::kGameTip, names::kTipText)->GetText() : std::wstring();
  }
  static std::wstring tipText(const char* tip) { return localeText(std::string(names::kTipTextPrefix) + tip); }
  // The player reads the open balloon and closes it; a moment later clicks the widget.
  void closeTipThenClick(GUI::Widget* target) {
    ASSERT_TRUE(TipManager::getSingleton()->IsTipShown());
    clickOn(app->Find(names::kTipClose));
    frames(1.0);
    clickOn(target);
    frames(0.5);
  }

  gametest::PrivateHome home;
};

// Back on the plan with new questions and new evidence: the salon's tip comes first; once the player
// has closed it, the cabin's does not come up under the pointer to take the click on a room.
TEST_F(TipsInPlay, TheTipAfterAnotherLeavesThePlayersClickToThePlan) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  ASSERT_NO_FATAL_FAILURE(startChapter(3));
  app->PassClueOn("library.ferrant_letter");
  frames(0.5);
  EXPECT_EQ(openText(), tipText(names::kTipNewQuestions));
  const std::string room = searchRooms().front();
  ASSERT_NO_FATAL_FAILURE(closeTipThenClick(inside(names::kShipMap, room.c_str())));
  ASSERT_NE(currentSearchRoom(), nullptr);
  EXPECT_EQ(currentSearchRoom()->GetName(), room);
  // Its turn comes back on the plan.
  clearTheWay();
  clickOn(inside(names::kGamePanel, names::kBtnMap));
  frames(1.0);
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  EXPECT_EQ(openText(), tipText(names::kTipExamineClues));
}

// A passenger chosen: the tip on the passenger's name is read and closed; the click on a question
// that follows asks it, instead of being taken by the tip on the questions.
TEST_F(TipsInPlay, TheTipAfterAnotherLeavesThePlayersClickToTheQuestions) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  ASSERT_NO_FATAL_FAILURE(startChapter(4));
  enterSalonPastItsFirstTip();
  auto* salon = dynamic_cast<Salon*>(app->GetCurrentRoom());
  ASSERT_NE(salon, nullptr);
  Suspect* chosen = salon->GetSuspects().begin()->second;
  ASSERT_GT(chosen->CountNewQuestions(), 0);
  clickOn(chosen);
  frames(0.5);
  ASSERT_EQ(salon->GetCurrentSuspect(), chosen);
  EXPECT_EQ(openText(), tipText(names::kTipClickBio));
  GUI::Widget* question = nullptr;
  for (GUI::Widget* child : app->Find(names::kSuspectsInfo)->GetChildren()) {
    if (!question && child->IsA(names::kQuestionButtonClass) && child->IsVisible(true)) question = child;
  }
  ASSERT_NE(question, nullptr);
  ASSERT_NO_FATAL_FAILURE(closeTipThenClick(question));
  EXPECT_TRUE(salon->IsTalking());
  EXPECT_NE(openText(), tipText(names::kTipClickTopic));
}

// Every tip that explains a screen or a sign (Once = 1 in the tips as they ship) is met where it
// belongs in chapters two to four, which raise each of them again: the plan's salon and its new
// questions, the cabin's new evidence, the list of a room, the hint button, the passengers, a
// passenger's name and questions, the cabin's rooms and cards. Each is shown the first time only.
TEST_F(TipsInPlay, ATipOnAScreenOrASignIsShownOnceInAGame) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  std::map<std::wstring, int> shows;
  onTip = [&] { ++shows[openText()]; };
  auto toThePlan = [&] {
    clearTheWay();
    clickOn(inside(names::kGamePanel, names::kBtnMap));
    frames(1.0);
    clearTheWayAndWaitOut();
  };
  // Through its panel button, past the help of a first visit, and a while for its own tips.
  auto enterByPanel = [&](const char* button) {
    clickOn(inside(names::kGamePanel, button));
    frames(1.0);
    clearTheWay();
    frames(names::kRoomTipDelay + 1.0);
    clearTheWay();
  };
  const struct {
    int level;
    const char* clue;
  } chapters[] = {{2, "stateroom.diary"}, {3, "library.ferrant_letter"}, {4, "chapel.visitors_book"}};
  for (const auto& chapter : chapters) {
    SCOPED_TRACE(chapter.level);
    ASSERT_NO_FATAL_FAILURE(startChapter(chapter.level));
    app->PassClueOn(chapter.clue);
    frames(0.5);
    clearTheWayAndWaitOut();

    // A room's list as it opens, the hint button once the player has idled a while.
    ASSERT_NO_FATAL_FAILURE(enterFromMap(searchRooms().front()));
    const double frame = frameMs;
    frameMs = 250.0;
    frames(names::kIdleHintDelay + 1.0);
    frameMs = frame;
    clearTheWayAndWaitOut();
    toThePlan();

    // The passengers, the one chosen and the questions to put.
    enterByPanel(names::kBtnSalon);
    auto* salon = dynamic_cast<Salon*>(app->GetCurrentRoom());
    ASSERT_NE(salon, nullptr);
    Suspect* chosen = passengerWithNews(*salon);
    ASSERT_NE(chosen, nullptr);
    clickOn(chosen);
    frames(0.5);
    clearTheWayAndWaitOut();
    toThePlan();

    // The cabin's rooms and the cards of one.
    if (chapter.level >= 3) {
      enterByPanel(names::kBtnDetective);
      ASSERT_TRUE(app->IsInDetectiveRoom());
      clickOn(inside(names::kDolbrecInfo, names::kDolbrecRoomList)->GetChildren().front());
      frames(0.5);
      clearTheWayAndWaitOut();
      toThePlan();
    }
  }
  for (const char* tip : {names::kTipThisIsSalon, names::kTipNewQuestions, names::kTipExamineClues,
                          names::kTipRoomFirstTime, names::kTipUseHint, names::kTipClickSuspect, names::kTipClickBio,
                          names::kTipClickTopic, names::kTipDolbrecSelRoom, names::kTipDolbrecClickClue}) {
    EXPECT_EQ(shows[tipText(tip)], 1) << tip;
  }
}

}  // namespace
