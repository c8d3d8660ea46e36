// The bonus round of each shipped chapter, reached as the game reaches it: the level started by the
// private message, its end met in a search room, the colonel's box closed into the detective's
// cabin. There the round is played to its win with the mouse alone, its file closed by the player,
// and the game goes on to the next chapter (after the last, to the denouement). A frame of each won
// round goes to the build folder for a reviewer.
#include "engine/locale/a_localeserver.h"
#include "game/app/level_names.h"
#include "game/rooms/dolbrec_room.h"
#include "game/screens/scene_player.h"
#include "game/services/lookup_helpers.h"
#include "tests/game/support/round_play_fixture.h"

#include <memory>
#include <ostream>

namespace {

struct ChapterRound {
  int level;
  // The round the chapter's level file names, by its own name.
  const char* round;
};

void PrintTo(const ChapterRound& chapter, std::ostream* out) { *out << "level " << chapter.level << " " << chapter.round; }

class ChapterRounds : public gametest::RoundPlayTest, public ::testing::WithParamInterface<ChapterRound> {
 protected:
  void SetUp() override {
    RoundPlayTest::SetUp();
    // Frames as long as the whole-game test's: the rounds are timed by the game's clock.
    frameMs = 100.0;
    const ChapterRound& chapter = GetParam();
    shots = std::make_unique<gametest::Screenshots>("chapter_rounds/level" + std::to_string(chapter.level) + "_" + chapter.round);
  }
  void onSolved() override { shots->Take("solved"); }
  void onMoment(const std::string& what) override { shots->Take(what); }

  gametest::PrivateHome home;
  std::unique_ptr<gametest::Screenshots> shots;
};

TEST_P(ChapterRounds, IsWonByThePlayersMouseAndItsFileClosed) {
  const ChapterRound& chapter = GetParam();
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Ada Quill"));
  post(GameApp::kStartLevelMessage, static_cast<WPARAM>(chapter.level));
  frames(0.5);
  clearTheWay();
  ASSERT_EQ(g_player.level, chapter.level);
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);

  app->roomsSearched = true;
  const std::vector<std::string> rooms = searchRooms();
  ASSERT_FALSE(rooms.empty());
  ASSERT_NO_FATAL_FAILURE(enterFromMap(rooms.front()));
  EXPECT_TRUE(app->IsRegularEndReached());
  // The countdown's fade over the cabin, then the round.
  for (int i = 0; i < 100 && app->GetRegularEndCountdown() != GameApp::kCountdownStopped; ++i) frame();
  clearTheWay();
  ASSERT_TRUE(app->IsInDetectiveRoom());
  auto* cabin = static_cast<DolbrecRoom*>(app->GetCurrentRoom());
  ASSERT_TRUE(cabin->IsBonusMode());
  BonusRound* round = cabin->GetBonusRound();
  ASSERT_NE(round, nullptr);
  ASSERT_EQ(round->GetName(), chapter.round);
  ASSERT_FALSE(round->IsFinished());

  log->clear();
  ASSERT_NO_FATAL_FAILURE(playToWin(*round));
  EXPECT_TRUE(round->IsFinished());
  // The chapter's verdict, then its closing box and the file to close.
  for (int i = 0; i < 100 && !shown(names::kMsgCompleted); ++i) frame();
  ASSERT_TRUE(shown(names::kMsgCompleted));
  shots->Take("verdict");
  for (int i = 0; i < 100 && !shown(names::kBonusComplete); ++i) {
    clearTheWay();
    frame();
  }
  ASSERT_TRUE(shown(names::kBonusComplete));
  // The chapter's own closing line where it has one (the last night has), else the common one.
  const std::wstring* own = aLocaleServer::lpSingleton->findString(makeLevelFileName(names::kCloseFileSuffix));
  EXPECT_EQ(inside(names::kBonusComplete, names::kBonusCompleteText)->GetText(), own ? *own : localeText(names::kBonusCompleteKey));
  shots->Take("won");
  clickOn(inside(names::kBonusComplete, names::kFinalizeBonusRound));
  frames(0.5);
  app->roomsSearched = false;
  EXPECT_TRUE(cabin->IsBonusHandled());
  EXPECT_TRUE(app->IsLevelClosed());
  EXPECT_TRUE(log->contains("GameApp: level " + std::to_string(chapter.level) + " closed"));
  // The chapter's last evidence is pinned in the cabin.
  const std::string last = cabin->GetFinalEvidence();
  bool pinned = false;
  for (const EvidenceEntry& entry : cabin->GetEvidence()) pinned = pinned || entry.room + "." + entry.item == last;
  EXPECT_TRUE(pinned) << last;

  // The level's end fades in and its sound plays out; then the next chapter.
  for (int i = 0; i < 100 && app->IsLevelClosed(); ++i) frame();
  EXPECT_FALSE(app->IsLevelClosed());
  if (chapter.level < app->GetLevelCount()) {
    EXPECT_EQ(g_player.level, chapter.level + 1);
    EXPECT_EQ(g_player.stage, 0);
    EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  } else {
    EXPECT_EQ(app->GetState(), GameApp::kStateTitle);
    EXPECT_TRUE(app->GetScenePlayer()->IsScenePlaying());
  }
  const std::vector<std::string> found = complaints();
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ChapterRounds,
                         ::testing::Values(ChapterRound{1, names::kJigsawName}, ChapterRound{2, names::kMemoryName},
                                           ChapterRound{3, names::kDeskSearchName}, ChapterRound{4, names::kRosaryName},
                                           ChapterRound{5, names::kPolishName}, ChapterRound{6, names::kPuzzleBoxName}),
                         [](const ::testing::TestParamInfo<ChapterRound>& info) {
                           return "Level" + std::to_string(info.param.level) + "_" + info.param.round;
                         });

}  // namespace
