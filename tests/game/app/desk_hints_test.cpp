// The hint lens in chapter three's desk round, pressed as a player presses it: each press takes one
// hint and puts in the banner where to look next, with no tip saying there is nothing to show; a
// press while the banner says it already takes none. Each trace's banner names a place of the desk
// as its pictures draw it, and the glass held still at that place finds that trace.
#include "engine/locale/a_localeserver.h"
#include "game/core/level_names.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "tests/game/support/round_play_fixture.h"

#include <iterator>
#include <string>

namespace {

// Where each trace's banner sends the glass: the words naming the place, and the place on the board
// (the room's picture at the panel's right) where the drawer's and the clock case's pictures draw it.
struct NamedPlace {
  const char* words;
  int x;
  int y;
};
const NamedPlace kNamedPlaces[] = {
    // The shadow at the back of the drawer, above the grey paperweight (its top at 331, 333).
    {"just behind the grey paperweight", 331, 320},
    // The ledger's lower right-hand corner lies at 210, 400.
    {"just below the red ledger's lower right-hand corner", 209, 410},
    {"the keyhole in the front of the drawer", 250, 448},
    // The gilt label runs from 159 to 191 across, 353 to 363 down.
    {"just above the right-hand end of its gilt label", 189, 348},
    // The blotting paper's middle.
    {"the white blotting paper", 255, 394},
    // The pendulum's bob ends at 550, 355.
    {"just below the pendulum's bob", 551, 366},
};

class DeskHints : public gametest::RoundPlayTest {
 protected:
  std::wstring banner() { return app->Find(names::kBonusPanel)->GetText(); }
  static bool tipShown() {
    const TipManager* tips = TipManager::getSingleton();
    return tips && tips->IsTipShown();
  }

  gametest::PrivateHome home;
};

TEST_F(DeskHints, EachPressNamesWhereToLookNextAndTheGlassHeldThereFindsTheTrace) {
  BonusRound* reached = nullptr;
  ASSERT_NO_FATAL_FAILURE(reachRound(3, reached));
  ASSERT_EQ(reached->GetName(), names::kDeskSearchName);
  const auto& round = static_cast<const FindBoozeAndGun&>(*reached);
  // Enough hints for every step of the round.
  app->SetHintsLeft(8);

  clickTheLens();
  EXPECT_EQ(app->GetHintsLeft(), 7);
  EXPECT_EQ(banner(), localeText(makeLevelFileName(names::kDeskNudgeDrawerSuffix)));
  EXPECT_FALSE(tipShown());
  // The banner says it already: the lens takes nothing.
  clickTheLens();
  EXPECT_EQ(app->GetHintsLeft(), 7);
  EXPECT_FALSE(tipShown());

  ASSERT_NO_FATAL_FAILURE(openDeskAndTakeTheGlass(round));
  for (size_t i = 0; i < std::size(kNamedPlaces); ++i) {
    const NamedPlace& place = kNamedPlaces[i];
    SCOPED_TRACE(names::kDeskNudgeSuffixes[i]);
    const int before = app->GetHintsLeft();
    clickTheLens();
    EXPECT_EQ(app->GetHintsLeft(), before - 1);
    EXPECT_FALSE(tipShown());
    const std::wstring text = localeText(makeLevelFileName(names::kDeskNudgeSuffixes[i]));
    EXPECT_EQ(banner(), text);
    EXPECT_NE(text.find(toWideString(place.words)), std::wstring::npos) << "the banner does not say " << place.words;
    // The glass held still there for as long as a trace takes to find, and a little more.
    moveTo({kBoardLeft + place.x, place.y});
    ASSERT_TRUE(waitForBox(names::kDeskDwellFound + 1.0)) << "nothing found " << place.words;
    EXPECT_TRUE(round.GetProgress() & (FindBoozeAndGun::kFirstSpot << i)) << "another trace found " << place.words;
    ASSERT_NO_FATAL_FAILURE(closeBox());
  }
  EXPECT_EQ(round.GetFoundCount(), 6);
}

}  // namespace
