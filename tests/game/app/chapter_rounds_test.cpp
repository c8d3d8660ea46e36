// The bonus round of each shipped chapter, reached as the game reaches it: the level started by the
// private message, its end met in a search room, the colonel's box closed into the detective's
// cabin. There the round is played to its win with the mouse alone, its file closed by the player,
// and the game goes on to the next chapter (after the last, to the denouement). A frame of each won
// round goes to the build folder for a reviewer.
#include "engine/locale/a_localeserver.h"
#include "game/core/gui_helpers.h"
#include "game/core/level_names.h"
#include "game/rooms/dolbrec_room.h"
#include "game/screens/scene_player.h"
#include "game/services/lookup_helpers.h"
#include "tests/game/support/round_play_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    shots = std::make_unique<gametest::Screenshots>();
  }
  void onSolved() override { shots->Take("solved"); }
  // The box lies over none of what the round shows solved, and that shows as it did when the round
  // ended (but for the pointer).
  void expectClearOf(const BonusRound& round, const char* box) {
    const GUI::Widget* shownBox = app->Find(box);
    ASSERT_NE(shownBox, nullptr);
    const aRect at = guiutil::screenRect(*shownBox);
    const std::vector<uint32_t> now = frontBuffer();
    long pixels = 0, same = 0;
    for (const aRect& area : round.GetShownAreas()) {
      const aRect over = at.intersect(area);
      EXPECT_TRUE(over.width == 0 || over.height == 0) << box << " covers what the round solved at " << area.x << ", " << area.y;
      for (int y = std::max<int>(area.y, 0); y < std::min(area.y + area.height, 600); ++y) {
        for (int x = std::max<int>(area.x, 0); x < std::min(area.x + area.width, 800); ++x) {
          const size_t i = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
          ++pixels;
          bool close = i < endedFrame.size();
          for (int shift = 0; close && shift < 24; shift += 8) {
            close = std::abs(static_cast<int>((now[i] >> shift) & 0xFF) - static_cast<int>((endedFrame[i] >> shift) & 0xFF)) <= 24;
          }
          same += close;
        }
      }
    }
    EXPECT_GE(same * 10, pixels * 9) << box << ": " << same << " of the " << pixels << " pixels the round solved show as they did";
  }
  // The box leaves every stroke of the letter's ink to read, wherever the letter lies.
  void expectLetterReadable(const char* box) {
    const aImage* letter = app->GetImageManager()->getImage(names::kPuzzleBoxLetterImage, names::kBonusImageGroup);
    ASSERT_NE(letter, nullptr);
    const aRect at = guiutil::screenRect(*app->Find(box));
    const int left = static_cast<int>(names::kRoomPictureLeft);
    long ink = 0, covered = 0;
    for (int32_t y = 0; y < letter->getHeight(); ++y) {
      for (int32_t x = 0; x < letter->getWidth(); ++x) {
        const uint32_t pixel = letter->getPixel(x, y);
        const uint32_t luma = (((pixel >> 16) & 0xFF) * 3 + ((pixel >> 8) & 0xFF) * 6 + (pixel & 0xFF)) / 10;
        if ((pixel >> 24) < 200 || luma >= 140) continue;
        ++ink;
        covered += left + x >= at.x && left + x < at.x + at.width && y >= at.y && y < at.y + at.height;
      }
    }
    EXPECT_GT(ink, 1000) << "the letter shows no writing";
    EXPECT_EQ(covered, 0) << box << " covers " << covered << " of the letter's " << ink << " points of ink";
  }
  // The frame in which the round ended, before anything of the cabin came over it.
  std::vector<uint32_t> endedFrame;
  void onMoment(const std::string& what) override { shots->Take(what); }

  gametest::PrivateHome home;
  std::unique_ptr<gametest::Screenshots> shots;
};

TEST_P(ChapterRounds, IsWonByThePlayersMouseAndItsFileClosed) {
  const ChapterRound& chapter = GetParam();
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Ada Quill"));
  DolbrecRoom* cabin = nullptr;
  ASSERT_NO_FATAL_FAILURE(toChapterRound(chapter.level, &cabin));
  BonusRound* round = cabin->GetBonusRound();
  ASSERT_EQ(round->GetName(), chapter.round);
  ASSERT_FALSE(round->IsFinished());

  log->clear();
  ASSERT_NO_FATAL_FAILURE(playToWin(*round));
  ASSERT_TRUE(round->IsFinished());
  // What the round leaves once its last light has run (the rosary's runs on past its end), taken
  // before any box may come: a box that takes no click in its first moment keeps the next one later.
  endedFrame = frontBuffer();
  for (int i = 0; i < 60 && !shown(names::kMsgCompleted); ++i) {
    frame();
    std::vector<uint32_t> next = frontBuffer();
    if (next == endedFrame) break;
    endedFrame = std::move(next);
  }
  // Every round leaves something solved in view: the slips' round, the pairs its verdict speaks of.
  EXPECT_FALSE(round->GetShownAreas().empty());
  // The chapter's verdict, then its closing box and the file to close.
  for (int i = 0; i < 100 && !shown(names::kMsgCompleted); ++i) frame();
  ASSERT_TRUE(shown(names::kMsgCompleted));
  shots->Take("verdict");
  expectClearOf(*round, names::kMsgCompleted);
  if (chapter.round == std::string(names::kPuzzleBoxName)) expectLetterReadable(names::kMsgCompleted);
  for (int i = 0; i < 100 && !shown(names::kBonusComplete); ++i) {
    clearTheWay();
    frame();
  }
  ASSERT_TRUE(shown(names::kBonusComplete));
  expectClearOf(*round, names::kBonusComplete);
  if (chapter.round == std::string(names::kPuzzleBoxName)) expectLetterReadable(names::kBonusComplete);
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
