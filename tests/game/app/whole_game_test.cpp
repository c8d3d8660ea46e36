// The whole game as it ships, played headless from a first start to the credits: a new player
// named in the register, the six chapters with their search rooms, talks, evidence and bonus
// rounds, the denouement and the credits. Frames of every screen go to the build folder.
#include "game/bonus/bonus_round.h"
#include "game/rooms/dolbrec_room.h"
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

class WholeGame : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    home = std::make_unique<gametest::PrivateHome>();
    RealGameTest::SetUp();
    frameMs = 50.0;
    shots = std::make_unique<gametest::Screenshots>("whole_game");
  }
  void TearDown() override {
    RealGameTest::TearDown();
    home.reset();
  }

  void shot(const std::string& label) {
    shots->Take(label);
    static auto t0 = std::chrono::steady_clock::now();
    fprintf(stderr, "TIMING %s %.1f\n", label.c_str(), std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::string chapter() const { return "level" + std::to_string(g_player.level) + "_"; }

  // The search rooms of the level, in the level file's order.
  std::vector<std::string> searchRooms() const {
    std::vector<std::string> rooms;
    for (const std::string& name : app->GetLevelRooms()) {
      if (name != names::kSalonRoom && name != names::kDetectiveRoom) rooms.push_back(name);
    }
    return rooms;
  }

  void goToMap() {
    clickOn(inside(names::kGamePanel, names::kBtnMap));
    frames(0.5);
    clearTheWay();
  }

  // In through the room's button on the ship map; every item it chose found.
  void search(const std::string& name) {
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    GUI::Widget* button = inside(names::kShipMap, name.c_str());
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->IsVisible(true)) << name;
    clickOn(button);
    frames(1.0);
    ASSERT_NE(currentSearchRoom(), nullptr) << name;
    ASSERT_EQ(currentSearchRoom()->GetName(), name);
    clearTheWay();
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
    clearTheWay();
    ASSERT_TRUE(app->IsInSalon());
    auto* salon = static_cast<Salon*>(app->GetCurrentRoom());
    ASSERT_GT(salon->GetNewQuestionCount(), 0) << "nothing to ask in chapter " << g_player.level;
    shot(chapter() + "salon");
    Suspect* suspect = nullptr;
    for (const auto& entry : salon->GetSuspects()) {
      if (!suspect && entry.second->CountNewQuestions() > 0) suspect = entry.second;
    }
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
    GUI::Widget* line = inside(names::kDolbrecInfo, names::kDolbrecRoomList)->GetChildren().front();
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
    clickOn(app->Find(names::kSkipBonusRound));
    frames(0.5);
    EXPECT_TRUE(cabin->IsBonusHandled());
    EXPECT_TRUE(app->IsLevelClosed());
  }

  std::unique_ptr<gametest::PrivateHome> home;
  std::unique_ptr<gametest::Screenshots> shots;
};

TEST_F(WholeGame, IsPlayedFromANewPlayerToTheCredits) {
  startAsNewPlayer("Ivy Marchetti");
  shot("main_menu");
  clickOn(inside(names::kTitleScreen, names::kBtnStart));
  frames(1.0);
  ASSERT_TRUE(app->GetScenePlayer()->IsScenePlaying());
  shot("opening_scene");
  endScene();
  frames(0.5);
  shot("map_first_visit");
  clearTheWay();

  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("chapter " + std::to_string(level));

    ASSERT_EQ(g_player.level, level);
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    shot(chapter() + "map");
    const std::vector<std::string> rooms = searchRooms();
    ASSERT_FALSE(rooms.empty());
    search(rooms[0]);
    if (level >= 2) {
      if (app->GetState() != GameApp::kStateMap) goToMap();
      talk();
    }
    if (level >= 3) reviewEvidence({"stateroom.torn_photo_1", "stateroom.photograph"});
    for (size_t i = 1; i < rooms.size() && !app->IsRegularEndReached(); ++i) {
      if (app->GetState() != GameApp::kStateMap) goToMap();
      search(rooms[i]);
    }
    ASSERT_TRUE(app->IsRegularEndReached());
    bonusRound();
    frames(5.0);
    clearTheWay();
  }
  EXPECT_TRUE(app->GetScenePlayer()->IsScenePlaying());
  shot("denouement");
  endScene();
  EXPECT_EQ(app->GetState(), GameApp::kStateTitle);
  EXPECT_TRUE(shown(names::kTitleScreen));
  clickOn(inside(names::kTitleScreen, names::kBtnCredits));
  frames(6.0);
  shot("credits");
  std::filesystem::copy_file(log->path(), "/tmp/whole_log.txt", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
