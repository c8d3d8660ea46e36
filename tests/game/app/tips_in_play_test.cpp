// The tips as a player meets them in the game as it ships: a tip that explains a screen or a sign is
// shown once in a game, however many chapters raise it again.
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
  // The chapter begun on the ship's plan, past its boxes and tips.
  void startChapter(int level) {
    post(GameApp::kStartLevelMessage, level);
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }
  std::wstring openText() const {
    TipManager* tips = TipManager::getSingleton();
    return tips->IsTipShown() ? inside(names::kGameTip, names::kTipText)->GetText() : std::wstring();
  }
  static std::wstring tipText(const char* tip) { return localeText(std::string(names::kTipTextPrefix) + tip); }

  gametest::PrivateHome home;
};

// The salon's new questions, raised in chapters two and three, and the cabin's new evidence, in
// chapters three and four: each tip is shown the first time only.
TEST_F(TipsInPlay, ATipOnAScreenOrASignIsShownOnceInAGame) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  std::map<std::wstring, int> shows;
  onTip = [&] { ++shows[openText()]; };
  const struct {
    int level;
    const char* clue;
  } chapters[] = {{2, "stateroom.diary"}, {3, "library.ferrant_letter"}, {4, "chapel.visitors_book"}};
  for (const auto& chapter : chapters) {
    SCOPED_TRACE(chapter.level);
    ASSERT_NO_FATAL_FAILURE(startChapter(chapter.level));
    app->PassClueOn(chapter.clue);
    frames(0.5);
    clearTheWay();
  }
  EXPECT_EQ(shows[tipText(names::kTipNewQuestions)], 1);
  EXPECT_EQ(shows[tipText(names::kTipExamineClues)], 1);
}

}  // namespace
