// The whole game as it ships, played headless from a first start to the credits: a new player
// named in the register, the six chapters with their search rooms, talks, evidence and bonus
// rounds, the denouement and the credits. Frames of every screen and every tip go to the build folder.
#include "engine/file/a_fileserver.h"
#include "game/core/save_load_system.h"
#include "game/bonus/bonus_round.h"
#include "game/rooms/dolbrec_room.h"
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "tests/game/support/round_play_fixture.h"

#include <algorithm>
#include <set>

namespace {

class WholeGame : public gametest::RoundPlayTest {
 protected:
  void SetUp() override {
    RoundPlayTest::SetUp();
    // Longer frames than a player's: the game is timed by its clock, and the test keeps to CI's time.
    frameMs = 100.0;
    // Every tip the player meets, as it opens beside what it explains.
    onTip = [this] {
      frames(0.5);
      shot(chapter() + "tip");
    };
  }

  void shot(const std::string& label) { shots.Take(label); }
  // The help a room opens on the player's first visit.
  void shotOfHelp() {
    if (shown(names::kGameHelp)) shot(chapter() + "help");
  }
  std::string chapter() const { return "level" + std::to_string(g_player.level) + "_"; }

  void goToMap() {
    clickOn(inside(names::kGamePanel, names::kBtnMap));
    frames(0.5);
    clearTheWay();
  }

  // In through the room's button on the ship map; every item it chose found.
  void search(const std::string& name) {
    enterFromMap(name);
    shot(chapter() + name);
    findEverything();
    frames(2.0);
    clearTheWay();
  }

  // The salon through its panel button: a suspect with something new to tell, the first question
  // not yet asked, followed replica by replica to its end.
  void talk() {
    clickOn(inside(names::kGamePanel, names::kBtnSalon));
    frames(1.0);
    shotOfHelp();
    clearTheWay();
    ASSERT_TRUE(app->IsInSalon());
    // A moment's wait for the room's own tip: the passenger who has something new to tell.
    frames(names::kRoomTipDelay + 0.5f);
    clearTheWay();
    auto* salon = static_cast<Salon*>(app->GetCurrentRoom());
    ASSERT_GT(salon->GetNewQuestionCount(), 0) << "nothing to ask in chapter " << g_player.level;
    shot(chapter() + "salon");
    Suspect* suspect = passengerWithNews(*salon);
    ASSERT_NE(suspect, nullptr);
    clickOn(suspect);
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(salon->GetCurrentSuspect(), suspect);

    // The question lines list the open questions in order; the line's tag is the question's index.
    GUI::Widget* line = nullptr;
    const SuspectQuestion* question = nullptr;
    for (GUI::Widget* child : app->Find(names::kSuspectsInfo)->GetChildren()) {
      if (line || !child->IsVisible(true) || !child->IsA(names::kQuestionButtonClass)) continue;
      const auto& questions = suspect->GetQuestions();
      const size_t index = static_cast<size_t>(child->GetTag());
      if (index < questions.size() && !questions[index]->asked) {
        line = child;
        question = questions[index].get();
      }
    }
    ASSERT_NE(line, nullptr);
    shot(chapter() + "questions");
    clickOn(line);
    frames(1.0);
    ASSERT_TRUE(salon->IsTalking());
    shot(chapter() + "talk");
    for (int replicas = 0; replicas < 40 && salon->IsTalking(); ++replicas) {
      clearTheWay();
      clickOn(inside(names::kTalkFrame, names::kNextReplica));
      frames(1.2);
    }
    EXPECT_FALSE(salon->IsTalking());
    EXPECT_TRUE(question->asked);
    goToMap();
  }

  // The detective's cabin through its panel button: a room of the list, then a piece of its
  // evidence with Dolbrec's comment.
  void reviewEvidence(const std::vector<std::string>& expected) {
    clickOn(inside(names::kGamePanel, names::kBtnDetective));
    frames(1.0);
    // The board's first visit comes with the help, though the rounds were played on its desk.
    if (g_player.level == 3) {
      EXPECT_TRUE(shown(names::kGameHelp));
    }
    shotOfHelp();
    clearTheWay();
    ASSERT_TRUE(app->IsInDetectiveRoom());
    auto* cabin = static_cast<DolbrecRoom*>(app->GetCurrentRoom());
    ASSERT_FALSE(cabin->IsBonusMode());
    std::vector<std::string> pinned;
    for (const EvidenceEntry& entry : cabin->GetEvidence()) pinned.push_back(entry.room + "." + entry.item);
    for (const std::string& piece : expected) {
      EXPECT_NE(std::find(pinned.begin(), pinned.end(), piece), pinned.end()) << piece;
    }
    shot(chapter() + "cabin");
    // A moment's wait for the room's own tip: the list of rooms searched.
    frames(names::kRoomTipDelay + 0.5f);
    clearTheWay();
    // The case notes list every room that holds evidence, one line each.
    std::set<std::string> searched;
    for (const EvidenceEntry& entry : cabin->GetEvidence()) searched.insert(entry.room);
    const std::vector<GUI::Widget*>& lines = inside(names::kDolbrecInfo, names::kDolbrecRoomList)->GetChildren();
    EXPECT_EQ(static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](GUI::Widget* w) { return w->IsVisible(true); })),
              searched.size());
    GUI::Widget* line = lines.front();
    ASSERT_TRUE(line->IsVisible(true));
    clickOn(line);
    frames(0.5);
    clearTheWay();
    GUI::Widget* panel = cabin->GetShownPanel();
    ASSERT_NE(panel, nullptr);
    GUI::Widget* evidence = nullptr;
    for (GUI::Widget* button : panel->GetChildren()) {
      if (!evidence && button->IsVisible(true) && button->IsA(names::kEvidenceClass)) evidence = button;
    }
    ASSERT_NE(evidence, nullptr);
    shot(chapter() + "evidence");
    clickOn(evidence);
    frames(0.5);
    EXPECT_TRUE(shown(names::kMsgComment) || shown(names::kMsgComment2));
    shot(chapter() + "comment");
    clearTheWay();
    goToMap();
  }

  // The round after the regular end: won, or skipped with its button; then the level closed and
  // the next one on the map.
  void bonusRound() {
    ASSERT_TRUE(app->IsInDetectiveRoom());
    auto* cabin = static_cast<DolbrecRoom*>(app->GetCurrentRoom());
    ASSERT_TRUE(cabin->IsBonusMode());
    // The countdown's fade over the cabin, then the round.
    frames(3.5);
    clearTheWay();
    BonusRound* round = cabin->GetBonusRound();
    ASSERT_NE(round, nullptr);
    shot(chapter() + round->GetName());
    if (round->GetName() == names::kMemoryName) {
      // The memory round is played: each pair turned up, then the round's own button.
      ASSERT_NO_FATAL_FAILURE(playToWin(*round));
      EXPECT_TRUE(round->IsFinished());
      // The verdict comes in the frame after the round ends.
      for (int i = 0; i < 100 && !shown(names::kMsgCompleted); ++i) frame();
      clearTheWay();
      ASSERT_TRUE(shown(names::kBonusComplete));
      shot(chapter() + "won");
      clickOn(inside(names::kBonusComplete, names::kFinalizeBonusRound));
    } else {
      clickOn(app->Find(names::kSkipBonusRound));
    }
    frames(0.5);
    EXPECT_TRUE(cabin->IsBonusHandled());
    EXPECT_TRUE(app->IsLevelClosed());
  }

  gametest::PrivateHome home;
  gametest::Screenshots shots;
};

TEST_F(WholeGame, IsPlayedFromANewPlayerToTheCredits) {
  ASSERT_NO_FATAL_FAILURE(startToRegister());
  shot("register");
  ASSERT_NO_FATAL_FAILURE(registerAs("Ivy Marchetti"));
  shot("main_menu");
  clickOn(inside(names::kTitleScreen, names::kBtnStart));
  frames(1.0);
  ASSERT_TRUE(app->GetScenePlayer()->IsScenePlaying());
  shot("opening_scene");
  ASSERT_NO_FATAL_FAILURE(endScene());
  frames(0.5);
  shot("map_first_visit");
  clearTheWay();

  // The rooms searched so far: each chapter opens one of its own.
  std::set<std::string> searched;
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("chapter " + std::to_string(level));

    ASSERT_EQ(g_player.level, level);
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    // The last chapter's load made the denouement ready.
    EXPECT_EQ(app->GetScenePlayer()->GetPreparedName(), level == app->GetLevelCount() ? names::kDenouementScene : "");
    shot(chapter() + "map");
    const std::vector<std::string> rooms = searchRooms();
    ASSERT_FALSE(rooms.empty());
    EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](const std::string& name) { return !searched.count(name); }))
        << "no room searched tonight is new";
    searched.insert(rooms.begin(), rooms.end());
    ASSERT_NO_FATAL_FAILURE(search(rooms[0]));
    // The salon opens from the second chapter on, the detective's evidence board from the third.
    if (level >= 2) {
      if (app->GetState() != GameApp::kStateMap) goToMap();
      ASSERT_NO_FATAL_FAILURE(talk());
    }
    if (level >= 3) {
      ASSERT_NO_FATAL_FAILURE(reviewEvidence({"stateroom.torn_photo_1", "stateroom.photograph"}));
    }
    for (size_t i = 1; i < rooms.size() && !app->IsRegularEndReached(); ++i) {
      if (app->GetState() != GameApp::kStateMap) goToMap();
      ASSERT_NO_FATAL_FAILURE(search(rooms[i]));
    }
    ASSERT_TRUE(app->IsRegularEndReached());
    // The chapter closes on finished lists: nothing is left unstruck in any of its rooms.
    for (const std::string& name : rooms) {
      const auto* room = dynamic_cast<const SpyRoom*>(app->GetRoom(name));
      ASSERT_NE(room, nullptr) << name;
      EXPECT_EQ(room->GetItemsFound(), room->GetItemsTotal()) << name;
    }
    // Questions the night raised and left unasked wait in the salon first; the cabin's button leads
    // on to the round.
    if (app->IsInSalon()) {
      shot(chapter() + "salon_before_round");
      clickOn(inside(names::kGamePanel, names::kBtnDetective));
      frames(0.5);
    }
    ASSERT_NO_FATAL_FAILURE(bonusRound());
    frames(5.0);
    clearTheWay();
  }
  // Every search room of the ship's plan was searched on some night.
  for (SpyRoom* room : planSearchRooms()) EXPECT_EQ(searched.count(room->GetName()), 1u) << room->GetName();
  EXPECT_TRUE(app->GetScenePlayer()->IsScenePlaying());
  shot("denouement");
  ASSERT_NO_FATAL_FAILURE(endScene());
  EXPECT_EQ(app->GetState(), GameApp::kStateTitle);
  // A finished game leaves no save behind: Start begins the story again.
  EXPECT_FALSE(qp2dtest::fileExists(app->getFileServer().manglePath(makePlayerFileName(g_player))));
  EXPECT_TRUE(shown(names::kTitleScreen));
  clickOn(inside(names::kTitleScreen, names::kBtnCredits));
  frames(6.0);
  shot("credits");

  // Nothing on the way went wrong: the only complaints are that the profiles and the save of a new
  // player did not exist yet.
  std::vector<std::string> expected;
  for (const std::string& file : {app->getUserDataFolder() + names::kProfilesFile, makePlayerFileName(g_player)}) {
    expected.push_back("file_readFullAndMalloc. Error open file: " + file);
    expected.push_back("SaveLoadSystem: file \"" + file + "\" load failed!");
  }
  const std::vector<std::string> found = complaints(expected);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
  for (int level = 1; level <= 6; ++level) {
    EXPECT_TRUE(log->contains("GameApp: level " + std::to_string(level) + " closed")) << level;
  }
}

}  // namespace
