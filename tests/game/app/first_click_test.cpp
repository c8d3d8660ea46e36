// The first click in a room, with tips on as a new player has them: whatever the game has to say,
// the press or tap the player makes as a room shows, as its own tip falls due or just after a balloon
// was closed does what it is on, and the clock runs from the moment the room shows unless something
// on the screen stands it still and the clock says so.
#include "game/rooms/dolbrec_room.h"
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "tests/game/support/real_game_fixture.h"

#include <string>
#include <vector>

namespace {

class FirstClick : public gametest::RealGameTest {
 protected:
  // A left click on the point the pointer rests on: a press held over a frame, or a tap quicker than
  // one.
  void clickHere(bool tap) {
    qpTestInjectMouseButton(app->getWindow(), 0, true);
    if (tap) qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame();
    if (!tap) qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame();
  }
  // The player reads the balloon open now, closes it and, a moment later, clicks on.
  void closeTheBalloon() {
    ASSERT_TRUE(TipManager::getSingleton()->IsTipShown());
    clickOn(app->Find(names::kTipClose));
    frame();
  }
  void settleOnThePlan() {
    clearTheWayAndWaitOut();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }
  // When the first click in a room comes: as the room's own tip falls due, the pointer on its way
  // to the thing; or the pointer resting on the thing from the start, just after the room's tip
  // came up (or a while after entering when none comes).
  enum class Moment { kTipDue, kJustAfterTheTip };
  // In through the room's button on the plan; a balloon the room opened with is read and closed,
  // and the first press or tap falls at the moment given. The thing clicked is found, and the clock
  // runs.
  void firstClickIn(const std::string& name, bool tap, Moment moment) {
    SCOPED_TRACE(name + (tap ? ", a tap" : ", a press") + (moment == Moment::kTipDue ? " as the tip falls due" : " just after the tip"));
    ASSERT_NO_FATAL_FAILURE(settleOnThePlan());
    GUI::Widget* button = inside(names::kShipMap, name.c_str());
    ASSERT_NE(button, nullptr);
    clickOn(button);
    SpyRoom* room = currentSearchRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->GetName(), name);
    const float entered = app->GetTimeLeft();
    TipManager* tips = TipManager::getSingleton();
    bool fromTheDoor = true;
    if (tips->IsTipShown()) {
      frames(1.0);
      ASSERT_NO_FATAL_FAILURE(closeTheBalloon());
      fromTheDoor = false;
    }
    const std::vector<SpyObject*> things = plainThings(*room);
    ASSERT_FALSE(things.empty());
    SpyObject* thing = things.front();
    const int found = room->GetItemsFound();
    ASSERT_TRUE(pointAt(thing)) << thing->GetName();
    const double step = frameMs / 1000.0;
    if (!fromTheDoor) {
      // Just after the balloon closed, as it fades.
    } else if (moment == Moment::kTipDue) {
      // The room's first frame came after the click on its button; the press falls in the frame its
      // own tip falls due.
      for (double elapsed = step; elapsed + step < names::kRoomTipDelay - 1e-6; elapsed += step) frame();
    } else {
      // The tip comes up, to be clicked through in its first moment, wherever a thing to find has a
      // word of its own and the chapter has one left to say.
      const TipManager::Tip* itemTip = tips->FindTip(names::kTipItem);
      ASSERT_NE(itemTip, nullptr);
      bool told = false;
      for (const SpyItem& item : room->GetActiveItems()) told = told || (item.hasTip && !item.IsComplete() && !item.objects.empty());
      const bool tells = told && itemTip->remaining != 0 && itemTip->levelsLeft != 0;
      for (double elapsed = 0.0; elapsed < 2 * names::kRoomTipDelay && !tips->IsTipShown(); elapsed += step) frame();
      const std::wstring said = tips->IsTipShown() ? inside(names::kGameTip, names::kTipText)->GetText() : std::wstring();
      ASSERT_EQ(tips->IsTipShown(), tells) << (tells ? "the room's tip never came up" : "a tip came up where none was due: ")
                                           << std::string(said.begin(), said.end());
      if (tells) ++tipsClickedThrough;
    }
    clickHere(tap);
    EXPECT_TRUE(thing->IsVanishing() || thing->GetState() != SpyObject::kInPicture) << thing->GetName();
    EXPECT_EQ(room->GetItemsFound(), found + 1) << thing->GetName();
    EXPECT_LT(app->GetTimeLeft(), entered) << "the clock stood still";
    if (!tips->IsTipShown()) {
      EXPECT_FALSE(clockReadsPaused());
    }
  }
  void backToThePlan() {
    clearTheWay();
    clickOn(inside(names::kGamePanel, names::kBtnMap));
    frames(1.0);
  }

  gametest::PrivateHome home;
  // Rows whose click came just after the room's own tip came up.
  int tipsClickedThrough = 0;
};

TEST_F(FirstClick, InEveryRoomOfTheFirstChaptersFindsWhatItIsOnWhileTheClockRuns) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  ASSERT_TRUE(g_player.showTips);
  ASSERT_NO_FATAL_FAILURE(startNewGame());
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("chapter " + std::to_string(level));
    if (level > 1) {
      post(GameApp::kStartLevelMessage, level);
      frames(0.5);
    }
    const struct {
      bool tap;
      Moment moment;
    } visits[] = {{true, Moment::kJustAfterTheTip}, {false, Moment::kTipDue}, {true, Moment::kTipDue}};
    for (const auto& visit : visits) {
      for (const std::string& name : searchRooms()) {
        ASSERT_NO_FATAL_FAILURE(firstClickIn(name, visit.tap, visit.moment));
        backToThePlan();
      }
    }
  }
  // The rooms of chapters two and three that have a word to say said it.
  EXPECT_GT(tipsClickedThrough, 0) << "no click came just after a room's tip";
}

// A balloon the player has closed is gone for their clicks while its picture fades: a tap on a
// passenger or a question right after the salon's tips, on a room of the cabin's list right after
// its tip, and back to a room, each does what it is on.
TEST_F(FirstClick, JustAfterABalloonIsClosedTheSalonAndTheCabinTakeIt) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  post(GameApp::kStartLevelMessage, 3);
  frames(0.5);
  // Evidence of the night before for the cabin's board.
  app->PassClueOn("stateroom.diary");
  ASSERT_NO_FATAL_FAILURE(settleOnThePlan());

  clickOn(inside(names::kGamePanel, names::kBtnSalon));
  frames(1.0);
  clearTheWayBut(names::kGameTip);
  auto* salon = dynamic_cast<Salon*>(app->GetCurrentRoom());
  ASSERT_NE(salon, nullptr);
  // The salon's own tip on the passengers.
  frames(names::kRoomTipDelay + 1.0);
  Suspect* chosen = passengerWithNews(*salon);
  ASSERT_NE(chosen, nullptr);
  ASSERT_NO_FATAL_FAILURE(closeTheBalloon());
  clickOn(chosen);
  ASSERT_EQ(salon->GetCurrentSuspect(), chosen) << "the tap on the passenger went to the balloon fading out";
  frames(1.0);
  GUI::Widget* question = nullptr;
  for (GUI::Widget* child : app->Find(names::kSuspectsInfo)->GetChildren()) {
    if (!question && child->IsA(names::kQuestionButtonClass) && child->IsVisible(true)) question = child;
  }
  ASSERT_NE(question, nullptr);
  ASSERT_NO_FATAL_FAILURE(closeTheBalloon());
  clickOn(question);
  EXPECT_TRUE(salon->IsTalking()) << "the tap on the question went to the balloon fading out";
  for (int lines = 0; lines < 40 && salon->IsTalking(); ++lines) {
    clearTheWay();
    clickOn(inside(names::kTalkFrame, names::kNextReplica));
    frames(1.2);
  }
  ASSERT_FALSE(salon->IsTalking());

  clearTheWay();
  clickOn(inside(names::kGamePanel, names::kBtnDetective));
  frames(1.0);
  clearTheWayBut(names::kGameTip);
  auto* cabin = dynamic_cast<DolbrecRoom*>(app->GetCurrentRoom());
  ASSERT_NE(cabin, nullptr);
  frames(names::kRoomTipDelay + 1.0);
  ASSERT_NO_FATAL_FAILURE(closeTheBalloon());
  GUI::Widget* line = inside(names::kDolbrecInfo, names::kDolbrecRoomList)->GetChildren().front();
  clickOn(line);
  frames(0.2);
  EXPECT_NE(cabin->GetShownPanel(), nullptr) << "the tap on the room's line went to the balloon fading out";

  backToThePlan();
  const std::string room = searchRooms().front();
  ASSERT_NO_FATAL_FAILURE(firstClickIn(room, true, Moment::kTipDue));
}

// The Ship's Log stands the clock still while it is open, and the clock says so; back to the voyage
// it runs on from where it stood.
TEST_F(FirstClick, TheShipsLogStandsTheClockAndSaysSo) {
  start();
  ASSERT_NO_FATAL_FAILURE(enterStateroom());
  frames(0.5);
  ASSERT_FALSE(clockReadsPaused());
  clickOn(inside(names::kGamePanel, names::kBtnMenu));
  frames(0.5);
  ASSERT_TRUE(shown(names::kIngameMenu));
  EXPECT_TRUE(clockReadsPaused());
  const float stood = app->GetTimeLeft();
  frames(2.0);
  EXPECT_EQ(app->GetTimeLeft(), stood);
  clickOn(inside(names::kIngameMenu, names::kBtnResume));
  frames(1.0);
  EXPECT_FALSE(clockReadsPaused());
  EXPECT_LT(app->GetTimeLeft(), stood);
}

}  // namespace
