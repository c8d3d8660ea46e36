// The bonus round of each shipped chapter, reached as the game reaches it: the level started by the
// private message, its end met in a search room, the colonel's box closed into the detective's
// cabin. There the round is played to its win with the mouse alone, its file closed by the player,
// and the game goes on to the next chapter (after the last, to the denouement), the round's banner
// gone for good from the file's close. Chapter six's letter
// is read whole wherever it shows: on the board, clear of the glass lying beside it, of the round's
// way out and note, and of the strips that follow the round. A frame of each won round goes to the
// build folder for a reviewer.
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
#include <string>
#include <vector>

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
  // What may lie over the letter: a rectangle of the screen and, where a picture is given, only that
  // picture's pixels in it that are not see-through.
  struct Cover {
    std::string what;
    aRect at;
    const aImage* picture = nullptr;
  };
  Cover widgetCover(const char* name) {
    const GUI::Widget* widget = app->Find(name);
    EXPECT_NE(widget, nullptr) << name;
    return {name, widget ? guiutil::screenRect(*widget) : aRect{}};
  }
  // The letter is read whole: its sheet lies on the board with none of its paper at the picture's
  // edges, and none of the covers lies over a stroke of its ink.
  void expectLetterReadable(const std::vector<Cover>& covers) {
    const aImage* letter = app->GetImageManager()->getImage(names::kPuzzleBoxLetterImage, names::kBonusImageGroup);
    ASSERT_NE(letter, nullptr);
    const int left = static_cast<int>(names::kRoomPictureLeft);
    const int32_t width = letter->getWidth(), height = letter->getHeight();
    long ink = 0, paperAtEdge = 0;
    std::vector<long> covered(covers.size(), 0);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const uint32_t pixel = letter->getPixel(x, y);
        if ((pixel >> 24) < 200) continue;
        const uint32_t luma = (((pixel >> 16) & 0xFF) * 3 + ((pixel >> 8) & 0xFF) * 6 + (pixel & 0xFF)) / 10;
        paperAtEdge += luma >= 140 && (x == 0 || y == 0 || x == width - 1 || y == height - 1);
        if (luma >= 140) continue;
        ++ink;
        const int sx = left + x, sy = y;
        for (size_t i = 0; i < covers.size(); ++i) {
          const Cover& cover = covers[i];
          if (sx < cover.at.x || sx >= cover.at.x + cover.at.width || sy < cover.at.y || sy >= cover.at.y + cover.at.height) continue;
          covered[i] += !cover.picture || (cover.picture->getPixel(sx - cover.at.x, sy - cover.at.y) >> 24) != 0;
        }
      }
    }
    EXPECT_GT(ink, 1000) << "the letter shows no writing";
    EXPECT_EQ(paperAtEdge, 0) << "the letter runs off the board";
    for (size_t i = 0; i < covers.size(); ++i) {
      EXPECT_EQ(covered[i], 0) << covers[i].what << " covers " << covered[i] << " of the letter's " << ink << " points of ink";
    }
  }
  // Points of the screen's rectangle (a strip of paper, its edges left out) much darker than the
  // strip's middling shade, as writing is: under half as bright and darker by a good step, which the
  // grain of the paper never is, nor anything once the fade has darkened the whole strip.
  static long writingIn(const aRect& strip) {
    const std::vector<uint32_t> pixels = frontBuffer();
    std::vector<int> lumas;
    for (int y = strip.y + 4; y < strip.y + strip.height - 4; ++y) {
      for (int x = strip.x + 4; x < strip.x + strip.width - 4; ++x) {
        const uint32_t p = pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
        lumas.push_back(static_cast<int>((((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10));
      }
    }
    if (lumas.empty()) return 0;
    std::vector<int> sorted = lumas;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const int middle = sorted[sorted.size() / 2];
    return std::count_if(lumas.begin(), lumas.end(), [&](int luma) { return luma * 2 < middle && middle - luma > 40; });
  }
  // The grain of the paper itself.
  static constexpr long kPaperSpecks = 20;
  // The round's own covers: the way out and the note of details noted, whenever the letter shows.
  std::vector<Cover> roundCovers() { return {widgetCover(names::kSkipBonusRound), widgetCover(names::kPuzzleBoxCounter)}; }
  // The frame in which the round ended, before anything of the cabin came over it.
  std::vector<uint32_t> endedFrame;
  void onMoment(const std::string& what) override {
    shots->Take(what);
    // The letter out of the box, the glass lying beside it until it is taken up.
    if (what == "letter_shown") {
      const auto* box = static_cast<const OpenPuzzleBox*>(static_cast<DolbrecRoom*>(app->GetCurrentRoom())->GetBonusRound());
      const aImage* glass = app->GetImageManager()->getImage(names::kPuzzleBoxLensImage, names::kBonusImageGroup);
      ASSERT_NE(glass, nullptr);
      std::vector<Cover> covers = roundCovers();
      covers.push_back({"the glass at rest",
                        aRect{static_cast<int16_t>(box->GetLensX()), static_cast<int16_t>(box->GetLensY()), static_cast<uint16_t>(glass->getWidth()),
                              static_cast<uint16_t>(glass->getHeight())},
                        glass});
      expectLetterReadable(covers);
    }
  }

  gametest::PrivateHome home;
  std::unique_ptr<gametest::Screenshots> shots;
};

TEST_P(ChapterRounds, IsWonByThePlayersMouseAndItsFileClosed) {
  const ChapterRound& chapter = GetParam();
  BonusRound* round = nullptr;
  ASSERT_NO_FATAL_FAILURE(reachRound(chapter.level, round));
  auto* cabin = static_cast<DolbrecRoom*>(app->GetCurrentRoom());
  ASSERT_EQ(round->GetName(), chapter.round);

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
  if (chapter.round == std::string(names::kPuzzleBoxName)) {
    std::vector<Cover> covers = roundCovers();
    covers.push_back(widgetCover(names::kMsgCompleted));
    expectLetterReadable(covers);
  }
  for (int i = 0; i < 100 && !shown(names::kBonusComplete); ++i) {
    clearTheWay();
    frame();
  }
  ASSERT_TRUE(shown(names::kBonusComplete));
  expectClearOf(*round, names::kBonusComplete);
  if (chapter.round == std::string(names::kPuzzleBoxName)) {
    std::vector<Cover> covers = roundCovers();
    covers.push_back(widgetCover(names::kBonusComplete));
    expectLetterReadable(covers);
  }
  // The chapter's own closing line where it has one (the last night has), else the common one.
  const std::wstring* own = aLocaleServer::lpSingleton->findString(makeLevelFileName(names::kCloseFileSuffix));
  EXPECT_EQ(inside(names::kBonusComplete, names::kBonusCompleteText)->GetText(), own ? *own : localeText(names::kBonusCompleteKey));
  shots->Take("won");
  // From the file's close to the next chapter the round's banner is not drawn again: in no frame of
  // the fade does its strip show writing.
  const GUI::Widget* banner = app->Find(names::kBonusPanel);
  ASSERT_NE(banner, nullptr);
  const aRect strip = guiutil::screenRect(*banner);
  int framesWithBanner = 0;
  std::string firstBanner;
  auto expectNoBanner = [&](const char* when) {
    const long ink = writingIn(strip);
    if (!banner->IsVisible(true) && ink <= kPaperSpecks) return;
    if (framesWithBanner++ == 0) {
      firstBanner = std::string(banner->IsVisible(true) ? "the banner is up" : "the banner is down") + " and its strip shows " +
                    std::to_string(ink) + " points of writing " + when;
      shots->Take("banner_again");
    }
  };
  clickOn(inside(names::kBonusComplete, names::kFinalizeBonusRound));
  expectNoBanner("as the file is closed");
  for (double waited = 0.0; waited < 0.5; waited += frameMs / 1000.0) {
    frame();
    expectNoBanner("as the chapter fades out");
  }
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
  for (int i = 0; i < 100 && app->IsLevelClosed(); ++i) {
    frame();
    if (app->IsLevelClosed()) expectNoBanner("as the chapter fades out");
  }
  EXPECT_EQ(framesWithBanner, 0) << "frames with the banner from the file's close; the first: " << firstBanner;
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
