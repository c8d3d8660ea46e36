// The salon's seal on the game panel and the "?" over each passenger, in the game as it ships,
// played chapter after chapter: at each chapter's start, after every clue find of the chapter in
// the order of its rooms' lists, on the first frame of the game brought back by Play, and after the
// salon is finished, the seal shows exactly while a question is left unasked. In the salon each
// passenger's sign promises exactly the questions the card offers new, each is asked and followed
// with On to its end, and a good-bye comes only when the passenger has nothing more to tell. A night
// whose last find leaves questions unasked sends the player to the salon before the cabin's round,
// in one note; the game brought back by Play then opens on the plan, which shows the salon open
// while it has something to ask.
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

  // The salon's button on the panel, with its seal.
  bool sealShown() const {
    GUI::Widget* button = inside(names::kGamePanel, names::kBtnSalon);
    GUI::Widget* seal = button ? button->FindChild(names::kNewSign, false) : nullptr;
    return seal && seal->IsVisible(true);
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

    // The night's last find: with questions left the colonel sends the player to the salon, whence
    // the cabin's button leads to the round; without, straight to the cabin. One note either way.
    const bool questionsWait = unasked() > 0;
    app->roomsSearched = true;
    app->EnterRoom(searchRooms().front());
    frames(0.5);
    ASSERT_TRUE(app->IsRegularEndReached());
    int found = 0;
    for (const std::string& name : searchRooms()) found += dynamic_cast<SpyRoom*>(app->GetRoom(name))->GetItemsFound();
    const std::string note = questionsWait ? names::kSalonWaitsKey : "lev" + std::to_string(chapter) + "." + names::kRegularEndSuffix;
    EXPECT_EQ(boxShown(), formatText(localeText(note), {aFormatArg(found)}));
    closeBoxOnScreen();
    EXPECT_EQ(boxShown(), L"") << night << ": a second note";
    if (questionsWait) {
      ++salonFirst;
      frames(0.5);
      clearTheWay();
      ASSERT_TRUE(app->IsInSalon());
      // Every other night the player asks everything and takes Ship's Plan; on the others leaves the
      // game at once, the questions kept for the night after, and Play brings the game back on the
      // plan, not at the round.
      if (chapter % 2 == 0) {
        ASSERT_NO_FATAL_FAILURE(askEverything(night + ", after its last find"));
        clickOn(inside(names::kGamePanel, names::kBtnMap));
        frames(0.5);
        ASSERT_EQ(app->GetState(), GameApp::kStateMap) << night << ": Ship's Plan leads to the plan";
      } else {
        ASSERT_NO_FATAL_FAILURE(startAgain());
        app->roomsSearched = true;
        clickOn(inside(names::kTitleScreen, names::kBtnStart));
        frames(0.5);
        ASSERT_EQ(g_player.level, chapter);
        ASSERT_EQ(app->GetState(), GameApp::kStateMap) << night << ": brought back with questions waiting";
      }
      const bool left = unasked() > 0;
      // The plan shows the salon open while it has something to ask.
      GUI::Widget* salonButton = inside(names::kGamePanel, names::kBtnSalon);
      EXPECT_EQ(salonButton->IsEnabled(), left);
      EXPECT_EQ(sealShown(), left);
      clearTheWay();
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
