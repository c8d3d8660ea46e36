// The salon's seal on the game panel and the "?" over each passenger, in the game as it ships,
// played chapter after chapter: at each chapter's start, after every clue find of the chapter in
// the order of its rooms' lists, on the first frame of the game brought back by Play, and after the
// salon is finished, the seal shows exactly while a question is left unasked. In the salon each
// passenger's sign promises exactly the questions the card offers new, each is asked and followed
// with On to its end, and a good-bye comes only when the passenger has nothing more to tell. A night
// whose last find leaves questions unasked sends the player to the salon before the cabin's round,
// and the way out of the salon leads on to the round, asked or not.
#include "engine/util/a_format.h"
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guibuttonbase.h"
#include "tests/game/support/real_game_fixture.h"

#include <string>
#include <vector>

namespace {

class SalonNews : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // Longer frames than a player's keep the six chapters short; the talks go by their clock.
    frameMs = 100.0;
  }

  Salon* salon() const { return dynamic_cast<Salon*>(app->GetRoom(names::kSalonRoom)); }
  // The salon's button on the panel, with its seal.
  bool sealShown() const {
    GUI::Widget* button = inside(names::kGamePanel, names::kBtnSalon);
    GUI::Widget* seal = button ? button->FindChild(names::kNewSign, false) : nullptr;
    return seal && seal->IsVisible(true);
  }
  int unasked() const {
    int count = 0;
    for (const auto& entry : salon()->GetSuspects()) count += entry.second->CountNewQuestions();
    return count;
  }
  // The seal as the frame shows it, and over the frames that follow: one that comes back after a
  // moment is caught too.
  void expectSealTellsTheTruth(const std::string& when) {
    EXPECT_EQ(sealShown(), unasked() > 0) << when << ": " << unasked() << " questions unasked";
    for (int i = 0; i < 3; ++i) {
      frame();
      EXPECT_EQ(sealShown(), unasked() > 0) << when << ", a moment later: " << unasked() << " questions unasked";
    }
  }
  // The question lines of the card that show a question not yet asked.
  std::vector<GUI::Widget*> newLines() const {
    std::vector<GUI::Widget*> lines;
    for (GUI::Widget* child : app->Find(names::kSuspectsInfo)->GetChildren()) {
      auto* line = dynamic_cast<GUI::ButtonBase*>(child);
      if (line && child->IsA(names::kQuestionButtonClass) && child->IsVisible(true) &&
          line->GetNormalTextColor() == names::kNewQuestionColour) {
        lines.push_back(child);
      }
    }
    return lines;
  }
  // The talk followed with On, each line once its first moment is over, to its end. A talk that
  // ends in the passenger's good-bye leaves the passenger nothing new to tell.
  void followTalk(const Suspect& passenger, const std::string& when) {
    GUI::Widget* on = inside(names::kTalkFrame, names::kNextReplica);
    bool goodBye = false;
    for (int i = 0; i < 400 && salon()->IsTalking(); ++i) {
      goodBye = goodBye || salon()->IsClosingPhase();
      if (salon()->GetReplicaTimer() < names::kCardClickDelay) {
        frame();
        continue;
      }
      clickOn(on);
    }
    ASSERT_FALSE(salon()->IsTalking()) << when;
    if (goodBye) {
      EXPECT_EQ(passenger.CountNewQuestions(), 0)
          << when << ": " << passenger.GetName() << " said good-bye with questions left";
    }
    clearTheWay();
  }
  // Every passenger chosen in turn, and again while asking one has opened another's questions: the
  // sign over each promises exactly the new lines of the card, and each of them is asked.
  void askEverything(const std::string& when) {
    ASSERT_TRUE(app->IsInSalon()) << when;
    for (int round = 0; round < 4 && unasked() > 0; ++round) ASSERT_NO_FATAL_FAILURE(askEveryPassenger(when));
    EXPECT_EQ(unasked(), 0) << when;
  }
  void askEveryPassenger(const std::string& when) {
    for (const auto& entry : salon()->GetSuspects()) {
      Suspect* passenger = entry.second;
      const std::string who = when + ", " + entry.first;
      if (salon()->GetCurrentSuspect()) {
        clickOn(app->Find(names::kExitQuestions));
        frames(0.3);
      }
      clickOn(passenger);
      frames(0.5);
      clearTheWay();
      ASSERT_EQ(salon()->GetCurrentSuspect(), passenger) << who;
      for (int asked = 0; asked < 20 && salon()->GetCurrentSuspect() == passenger; ++asked) {
        const std::vector<GUI::Widget*> lines = newLines();
        EXPECT_EQ(passenger->HasNewQuestions(), !lines.empty()) << who << ": the sign and the card disagree";
        if (lines.empty()) break;
        // A tip that opens as the click comes takes it; the player clicks again.
        for (int tries = 0; tries < 3 && !salon()->IsTalking(); ++tries) {
          clearTheWay();
          clickOn(lines.front());
          frames(0.2);
        }
        ASSERT_TRUE(salon()->IsTalking()) << who;
        ASSERT_NO_FATAL_FAILURE(followTalk(*passenger, who));
      }
      EXPECT_FALSE(passenger->HasNewQuestions()) << who << ": the sign stays after every question was asked";
    }
  }
  void enterSalonByItsButton() {
    clickOn(inside(names::kGamePanel, names::kBtnSalon));
    frames(1.0);
    clearTheWay();
    frames(names::kRoomTipDelay + 0.5);
    clearTheWay();
  }
  void goToMap() {
    for (int tries = 0; tries < 2 && app->GetState() != GameApp::kStateMap; ++tries) {
      clickOn(inside(names::kGamePanel, names::kBtnMap));
      frames(0.5);
      clearTheWay();
    }
  }
  // The box on the screen: its words.
  std::wstring boxShown() const {
    for (const char* name : names::kMessageBoxes) {
      GUI::Widget* box = app->Find(name);
      if (box && box->IsVisible()) return box->FindChild(names::kMsgBoxTextChild, true)->GetText();
    }
    return std::wstring();
  }
  void closeBox() {
    for (const char* name : names::kMessageBoxes) {
      GUI::Widget* box = app->Find(name);
      if (box && box->IsVisible()) {
        clickOn(box->FindChild(names::kMsgBoxButtonChild, true));
        frames(0.5);
        return;
      }
    }
  }

  gametest::PrivateHome home;
};

TEST_F(SalonNews, TheSealAndTheSignsShowExactlyWhatIsLeftToAskChapterAfterChapter) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  ASSERT_NO_FATAL_FAILURE(startNewGame());
  const int chapters = app->GetLevelCount();
  int salonFirst = 0, cabinFirst = 0;
  for (int chapter = 1; chapter <= chapters; ++chapter) {
    const std::string night = "chapter " + std::to_string(chapter);
    SCOPED_TRACE(night);
    ASSERT_EQ(g_player.level, chapter);
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    expectSealTellsTheTruth(night + " begun");
    // Every other night the salon is finished first; the others keep their first questions to the end.
    if (chapter % 2 == 0) {
      ASSERT_NO_FATAL_FAILURE(enterSalonByItsButton());
      ASSERT_NO_FATAL_FAILURE(askEverything(night + ", at its start"));
      goToMap();
      expectSealTellsTheTruth(night + ", the salon finished");
    }

    // The night's clue finds in the order of its rooms' lists, each passed on as a find is.
    for (const std::string& name : searchRooms()) {
      for (const SpyItem& item : dynamic_cast<SpyRoom*>(app->GetRoom(name))->GetActiveItems()) {
        if (!item.clue) continue;
        app->PassClueOn(name + "." + item.name);
        frames(0.3);
        clearTheWay();
        expectSealTellsTheTruth(night + ", " + name + "." + item.name + " found");
      }
    }

    // The game brought back by Play shows its seal from the first frame.
    ASSERT_NO_FATAL_FAILURE(startAgain());
    clickOn(inside(names::kTitleScreen, names::kBtnStart));
    ASSERT_EQ(g_player.level, chapter);
    EXPECT_EQ(sealShown(), unasked() > 0) << night << ", the first frame after Play";
    frames(0.5);
    clearTheWay();
    expectSealTellsTheTruth(night + ", brought back");

    // The night's last find: with questions left the colonel sends the player to the salon, and the
    // way out of it leads to the cabin's round; without, straight to the cabin.
    const bool questionsWait = unasked() > 0;
    app->roomsSearched = true;
    app->EnterRoom(searchRooms().front());
    frames(0.5);
    ASSERT_TRUE(app->IsRegularEndReached());
    int found = 0;
    for (const std::string& name : searchRooms()) found += dynamic_cast<SpyRoom*>(app->GetRoom(name))->GetItemsFound();
    EXPECT_EQ(boxShown(), formatText(localeText("lev" + std::to_string(chapter) + "." + names::kRegularEndSuffix),
                                     {aFormatArg(found)}));
    closeBox();
    if (questionsWait) {
      ++salonFirst;
      EXPECT_EQ(boxShown(), localeText(names::kSalonWaitsKey));
      closeBox();
      frames(0.5);
      clearTheWay();
      ASSERT_TRUE(app->IsInSalon());
      // Every other night the player asks everything; on the others leaves at once, the questions
      // kept for the night after.
      if (chapter % 2 == 0) {
        ASSERT_NO_FATAL_FAILURE(askEverything(night + ", after its last find"));
      }
      const bool left = unasked() > 0;
      clickOn(inside(names::kGamePanel, names::kBtnMap));
      frames(0.5);
      ASSERT_TRUE(app->IsInDetectiveRoom()) << night << ": the way out of the salon leads to the cabin";
      // From the cabin the salon is still open while it has something to ask.
      GUI::Widget* salonButton = inside(names::kGamePanel, names::kBtnSalon);
      EXPECT_EQ(salonButton->IsEnabled(), left);
      EXPECT_EQ(sealShown(), left);
    } else {
      ++cabinFirst;
    }
    onToTheCabin();
    ASSERT_NO_FATAL_FAILURE(skipTheRound());
    if (chapter == chapters) break;
    frames(0.5);
    clearTheWay();
  }
  // Both ways of the night's end were met.
  EXPECT_GT(salonFirst, 0);
  EXPECT_GT(cabinFirst, 0);
}

}  // namespace
