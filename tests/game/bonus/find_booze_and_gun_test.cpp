// The search of the scene: the round's own script and board, the two tools and the two objects, the
// objects' end, the spots and their dwell, the finish after the last box, the lens view, the
// counter, and the board going with the round.
#include "game/bonus/find_booze_and_gun.h"
#include "engine/locale/a_localeserver.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guistaticanim.h"
#include "platform/testing.h"
#include "tests/game/bonus/bonus_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

typedef FindBoozeAndGun Round;

// Screen centres of the board's widgets in the script below (the board lies at 140, 0).
const int kClockCase[] = {650, 200};
const int kDrawer[] = {390, 380};
const int kKeys[] = {180, 560};
const int kGlass[] = {240, 560};
const int kBareBoard[] = {400, 60};
const uint32_t kWorkedColour = 0xFFC03020u;
const uint32_t kPlainColour = 0xFF2040C0u;

// The spot's centre on the screen: the lens pictures are twice the board's size.
std::pair<int, int> spotOnScreen(int i) {
  return {140 + static_cast<int>(names::kDeskSpots[i].x) / 2, static_cast<int>(names::kDeskSpots[i].y) / 2};
}

// The point of the screen that brings the lens's centre to that fraction of spot i's radius from
// its centre, in that direction.
std::pair<int, int> onCircle(int i, float fraction, float degrees) {
  const names::DeskSpot& spot = names::kDeskSpots[i];
  const float angle = degrees * 3.14159265f / 180.0f;
  return {140 + static_cast<int>(std::lround((spot.x + fraction * spot.radius * std::cos(angle)) / 2.0f)),
          static_cast<int>(std::lround((spot.y + fraction * spot.radius * std::sin(angle)) / 2.0f))};
}

class DeskSearch : public gametest::BonusRoundTest {
 protected:
  void SetUp() override {
    BonusRoundTest::SetUp();
    g_player.level = 3;
    load("cursor arrow\n{\n}\ncursor keyring\n{\n}\ncursor eyeglass\n{\nHotSpot 50 50\n}\n");
    addImage("frames", 40, 10, std::vector<uint32_t>(400, 0xFFFFFFFFu));
    script("staticimage desk_search_window\n{\nAreaRect 140 0 660 600\nVisible 0\n" + objects() +
           "staticimage keyring\n{\nAreaRect 20 540 40 40\n}\n"
           "staticimage eyeglass\n{\nAreaRect 80 540 40 40\n}\n"
           "editbox note\n{\nAreaRect 560 10 80 30\n}\n"
           "window desk_search_count\n{\nAreaRect 300 560 120 30\nstatictext found\n{\nAreaRect 0 0 120 30\nFont small\n}\n}\n}\n");
    const std::string lens[] = {names::kDeskLensWorkedImage, names::kDeskLensPlainImage};
    bonusPicture(names::kDeskSearchName, lens[0] + ".png", 1320, 1200, std::vector<uint32_t>(1320 * 1200, kWorkedColour));
    bonusPicture(names::kDeskSearchName, lens[1] + ".png", 1320, 1200, std::vector<uint32_t>(1320 * 1200, kPlainColour));
    qp2dtest::writeFile(folder + "bonus/" + names::kDeskSearchName + "/ImageList.txt",
                        lens[0] + ".png 8888 8888\n" + lens[1] + ".png 8888 8888\n");
    for (const char* name : {names::kDeskFoundSound, names::kDeskSearchingSound, names::kDeskToolSound,
                             names::kDeskFirstObjectSound, names::kDeskSecondObjectSound}) {
      roundSound(name);
    }
    texts("found_count \"Traces found: %d of 6\"\n");
  }

  // The two objects: four frames at ten a second that stop at the last.
  static std::string objects() {
    const std::string anim = "NormalImage frames\nNumFrames 4\nFrameSize 10 10\nFPS 10\nStartFrame 0\nAnimType noloop\n";
    return "staticanim clock_case\n{\nAreaRect 460 100 100 200\n" + anim + "}\n" +
           "staticanim large_drawer\n{\nAreaRect 100 330 300 100\n" + anim + "}\n";
  }
  void script(const std::string& text) {
    std::filesystem::create_directories(folder + "gui");
    qp2dtest::writeFile(folder + "gui/desk_search_window.agui", text);
  }
  void texts(const std::string& lines) {
    qp2dtest::writeFile(folder + "texts.txt", lines);
    locale.reset();
    locale = std::make_unique<aLocaleServer>();
    locale->loadFile("data:texts.txt", "");
  }
  void TearDown() override {
    locale.reset();
    BonusRoundTest::TearDown();
  }

  std::unique_ptr<Round> make() {
    auto round = std::make_unique<Round>(level(std::string("Class = ") + names::kDeskSearchClass + "\n"));
    round->Start();
    return round;
  }
  void pressAt(Round& round, const int (&at)[2], int which = 0) { press(round, at[0], at[1], which); }
  // Every sound that is playing comes to its end.
  void drainAudio() {
    std::vector<int16_t> out(2 * 44100);
    qpTestPullAudio(out.data(), 44100);
  }
  aSound* sound(const char* name) { return sounds.getSound(name, names::kBonusSoundGroup); }
  GUI::StaticAnim* anim(const char* name) { return dynamic_cast<GUI::StaticAnim*>(widget(name)); }
  bool cursorIs(const char* name) { return gui->GetCurrentMouseCursor() == gui->GetMouseCursor(name); }
  size_t boxesWith(const std::string& suffix) {
    size_t count = 0;
    for (const gametest::QueuedBox& box : context.boxes) count += box.textKey == "lev3." + suffix;
    return count;
  }

  // With the keys: the object opens and, its sound over, is done.
  void open(Round& round, const int (&object)[2]) {
    if (!(round.GetProgress() & Round::kFirstToolHeld)) pressAt(round, kKeys);
    pressAt(round, object);
    for (int i = 0; i < 10; ++i) gameFrame(round, 0.1f);
    drainAudio();
    gameFrame(round);
  }
  // Both objects open, the keys back and the eyeglass in hand.
  void readyToSearch(Round& round) {
    open(round, kDrawer);
    open(round, kClockCase);
    pressAt(round, kBareBoard);
    pressAt(round, kGlass);
  }
  // The lens held over the point for that long, in frames of a tenth of a second.
  void dwell(Round& round, std::pair<int, int> at, float seconds) {
    moveTo(at.first, at.second);
    gameFrame(round, 0.0f);
    for (float t = 0.0f; t < seconds - 0.001f; t += 0.1f) gameFrame(round, 0.1f);
  }

  std::unique_ptr<aLocaleServer> locale;
};

TEST_F(DeskSearch, TheRoundsScriptAddsTheBoardWhichStartAndStopShowAndHide) {
  const size_t before = gui->GetRootWidget()->GetChildren().size();
  auto round = make();
  ASSERT_NE(round->GetBoard(), nullptr);
  EXPECT_EQ(gui->GetRootWidget()->GetChildren().size(), before + 1);
  EXPECT_EQ(round->GetBoard()->GetParent(), gui->GetRootWidget());
  EXPECT_TRUE(round->GetBoard()->IsVisible(false));
  EXPECT_TRUE(widget(names::kDeskSearchCounter)->IsVisible(false));
  // The instructions stay over the board.
  EXPECT_EQ(gui->GetRootWidget()->GetDrawOrder().back(), widget(names::kBonusPanel));
  EXPECT_TRUE(anim(names::kDeskSearchFirstObject)->IsPaused());
  EXPECT_EQ(round->GetProgress(), 0u);
  round->Stop();
  EXPECT_FALSE(round->GetBoard()->IsVisible(false));
  EXPECT_FALSE(widget(names::kDeskSearchCounter)->IsVisible(false));
}

TEST_F(DeskSearch, ToolsAreTakenOneAtATimeAndOnlyTheKeysWorkTheObjects) {
  auto round = make();
  // No tool: the objects do not answer; the right button takes nothing.
  pressAt(*round, kDrawer);
  pressAt(*round, kGlass, 1);
  EXPECT_EQ(round->GetProgress(), 0u);

  pressAt(*round, kGlass);
  EXPECT_EQ(round->GetProgress(), Round::kSecondToolHeld);
  EXPECT_FALSE(widget(names::kDeskSearchSecondTool)->IsVisible(false));
  EXPECT_TRUE(sound(names::kDeskToolSound)->isPlaying());
  // The eyeglass opens nothing: a press on the shut drawer is the desk's and lays it down.
  pressAt(*round, kDrawer);
  EXPECT_EQ(round->GetProgress(), 0u);
  EXPECT_TRUE(anim(names::kDeskSearchSecondObject)->IsPaused());
  EXPECT_TRUE(widget(names::kDeskSearchSecondTool)->IsVisible(false));
  EXPECT_TRUE(cursorIs("arrow"));

  pressAt(*round, kKeys);
  EXPECT_EQ(round->GetProgress(), Round::kFirstToolHeld);
  EXPECT_TRUE(cursorIs(names::kDeskSearchFirstTool));
  drainAudio();
  pressAt(*round, kDrawer, 1);
  EXPECT_EQ(round->GetProgress(), Round::kFirstToolHeld);
  pressAt(*round, kDrawer);
  EXPECT_EQ(round->GetProgress(), Round::kFirstToolHeld | Round::kSecondObjectWorked);
  EXPECT_FALSE(anim(names::kDeskSearchSecondObject)->IsPaused());
  EXPECT_TRUE(sound(names::kDeskSecondObjectSound)->isPlaying());
  // A worked object is not worked again: the press lays the keys down.
  drainAudio();
  pressAt(*round, kDrawer);
  EXPECT_FALSE(sound(names::kDeskSecondObjectSound)->isPlaying());
  EXPECT_EQ(round->GetProgress(), Round::kSecondObjectWorked);
  EXPECT_TRUE(widget(names::kDeskSearchFirstTool)->IsVisible(false));
}

// Whichever tool is in hand, taking up the other lays it back in its place on the desk: no step
// waits on the player finding where to put the first one down.
TEST_F(DeskSearch, TakingUpOneToolLaysTheOtherBackInItsPlace) {
  struct Case {
    const int* holding;
    const char* held;
    uint32_t heldBit;
    const int* taking;
    const char* taken;
    uint32_t takenBit;
  };
  const Case cases[] = {
      {kKeys, names::kDeskSearchFirstTool, Round::kFirstToolHeld, kGlass, names::kDeskSearchSecondTool, Round::kSecondToolHeld},
      {kGlass, names::kDeskSearchSecondTool, Round::kSecondToolHeld, kKeys, names::kDeskSearchFirstTool, Round::kFirstToolHeld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    auto round = make();
    press(*round, c.holding[0], c.holding[1]);
    ASSERT_EQ(round->GetProgress(), c.heldBit);
    press(*round, c.taking[0], c.taking[1]);
    EXPECT_EQ(round->GetProgress(), c.takenBit);
    EXPECT_TRUE(widget(c.held)->IsVisible(false));
    EXPECT_FALSE(widget(c.taken)->IsVisible(false));
    EXPECT_TRUE(cursorIs(c.taken));
    // The one laid down is taken up again the same way.
    press(*round, c.holding[0], c.holding[1]);
    EXPECT_EQ(round->GetProgress(), c.heldBit);
    EXPECT_TRUE(widget(c.taken)->IsVisible(false));
  }
}

TEST_F(DeskSearch, AnObjectIsDoneWhenItsAnimationAndItsSoundHaveEnded) {
  auto round = make();
  pressAt(*round, kKeys);
  pressAt(*round, kClockCase);
  for (int i = 0; i < 10; ++i) gameFrame(*round, 0.1f);
  // The animation stopped at its end; the sound still plays.
  EXPECT_TRUE(anim(names::kDeskSearchFirstObject)->GetNormalAnim().m_stopped);
  EXPECT_EQ(round->GetProgress() & (Round::kFirstObjectWorked | Round::kFirstObjectDone), Round::kFirstObjectWorked);
  EXPECT_EQ(boxesWith(names::kDeskFirstObjectSuffix), 0u);
  drainAudio();
  gameFrame(*round);
  EXPECT_EQ(round->GetProgress() & (Round::kFirstObjectWorked | Round::kFirstObjectDone), Round::kFirstObjectDone);
  EXPECT_TRUE(anim(names::kDeskSearchFirstObject)->IsStatic());
  ASSERT_EQ(boxesWith(names::kDeskFirstObjectSuffix), 1u);
  EXPECT_EQ(context.boxes.back().box, names::kDeskSearchBox);
  EXPECT_EQ(context.boxes.back().flags, 0);

  // The other way round: the sound ends first, the animation runs on.
  pressAt(*round, kDrawer);
  drainAudio();
  gameFrame(*round, 0.1f);
  EXPECT_EQ(round->GetProgress() & Round::kSecondObjectDone, 0u);
  for (int i = 0; i < 10; ++i) gameFrame(*round, 0.1f);
  EXPECT_NE(round->GetProgress() & Round::kSecondObjectDone, 0u);
  EXPECT_EQ(boxesWith(names::kDeskSecondObjectSuffix), 1u);

  // A done object lets a press through to the board, which takes the keys back.
  pressAt(*round, kClockCase);
  EXPECT_EQ(round->GetProgress() & Round::kFirstToolHeld, 0u);
  EXPECT_TRUE(widget(names::kDeskSearchFirstTool)->IsVisible(false));
}

TEST_F(DeskSearch, NothingMovesWhileABoxIsShown) {
  auto round = make();
  pressAt(*round, kKeys);
  pressAt(*round, kClockCase);
  for (int i = 0; i < 10; ++i) gameFrame(*round, 0.1f);
  drainAudio();
  EXPECT_TRUE(cursorIs(names::kDeskSearchFirstTool));
  context.modal = true;
  gameFrame(*round);
  EXPECT_EQ(round->GetProgress() & Round::kFirstObjectDone, 0u);
  // The keys in hand are not drawn over the box.
  EXPECT_TRUE(cursorIs("arrow"));
  context.modal = false;
  gameFrame(*round);
  EXPECT_NE(round->GetProgress() & Round::kFirstObjectDone, 0u);
  EXPECT_TRUE(cursorIs(names::kDeskSearchFirstTool));
}

TEST_F(DeskSearch, ARoundStandingStillSaysWhereToLookNextUntilTheNextStep) {
  texts("found_count \"%d\"\nlev3.bonus_info \"Search the desk.\"\nlev3.desk_nudge_drawer \"The drawer.\"\n"
        "lev3.desk_nudge_clock \"The clock.\"\nlev3.desk_nudge1 \"The baize.\"\nlev3.desk_nudge2 \"Below the ledger.\"\n");
  auto round = make();
  GUI::Widget* banner = widget(names::kBonusPanel);
  auto standStill = [&](float seconds) {
    for (float t = 0.0f; t < seconds - 0.001f; t += 0.5f) gameFrame(*round, 0.5f);
  };
  standStill(names::kDeskNudgeDelay - 1.0f);
  EXPECT_EQ(banner->GetText(), L"Search the desk.");
  EXPECT_EQ(round->GetNudge(), nullptr);
  standStill(1.0f);
  EXPECT_EQ(banner->GetText(), L"The drawer.");

  // A step forward brings the instructions back; standing still again, the next place.
  open(*round, kDrawer);
  EXPECT_EQ(banner->GetText(), L"Search the desk.");
  standStill(names::kDeskNudgeDelay);
  EXPECT_EQ(banner->GetText(), L"The clock.");
  open(*round, kClockCase);
  pressAt(*round, kBareBoard);
  pressAt(*round, kGlass);
  // Taking up a tool is no step: the time runs on.
  standStill(names::kDeskNudgeDelay);
  EXPECT_EQ(banner->GetText(), L"The baize.");
  EXPECT_STREQ(round->GetNudge(), names::kDeskNudgeSuffixes[0]);

  // A box up holds the time still.
  dwell(*round, spotOnScreen(0), names::kDeskDwellFound + 0.2f);
  EXPECT_EQ(banner->GetText(), L"Search the desk.");
  context.modal = true;
  standStill(2.0f * names::kDeskNudgeDelay);
  EXPECT_EQ(banner->GetText(), L"Search the desk.");
  context.modal = false;
  standStill(names::kDeskNudgeDelay);
  EXPECT_EQ(banner->GetText(), L"Below the ledger.");
}

// The panel's hint lens asks the round: a hint is the banner's next step at once. None is taken while
// the banner says it already, whoever put it there; a hint asked before the round has seen the step
// just made names the step after it and stays; once every trace is found the round has none at all.
TEST_F(DeskSearch, AHintPutsTheNextStepInTheBannerAtOnceUnlessTheBannerSaysItAlready) {
  texts("found_count \"%d\"\nlev3.bonus_info \"Search the desk.\"\nlev3.desk_nudge_drawer \"The drawer.\"\n"
        "lev3.desk_nudge_clock \"The clock.\"\nlev3.desk_nudge1 \"The baize.\"\nlev3.desk_nudge2 \"Below the ledger.\"\n");
  auto round = make();
  GUI::Widget* banner = widget(names::kBonusPanel);
  EXPECT_EQ(round->CanGiveHint(), 1);
  round->ShowHint();
  EXPECT_EQ(banner->GetText(), L"The drawer.");
  EXPECT_EQ(round->CanGiveHint(), 0);
  gameFrame(*round, 0.5f);
  EXPECT_EQ(banner->GetText(), L"The drawer.");

  // A step brings the instructions back and a hint for the next one; standing still puts that in
  // the banner of its own accord, and then there is no hint to take for it.
  open(*round, kDrawer);
  EXPECT_EQ(banner->GetText(), L"Search the desk.");
  EXPECT_EQ(round->CanGiveHint(), 1);
  for (float t = 0.0f; t < names::kDeskNudgeDelay; t += 0.5f) gameFrame(*round, 0.5f);
  EXPECT_EQ(banner->GetText(), L"The clock.");
  EXPECT_EQ(round->CanGiveHint(), 0);

  open(*round, kClockCase);
  pressAt(*round, kBareBoard);
  pressAt(*round, kGlass);
  context.boxesAreModal = true;
  dwell(*round, spotOnScreen(0), names::kDeskDwellFound + 0.2f);
  ASSERT_EQ(boxesWith(names::kDeskSpotSuffixes[0]), 1u);
  EXPECT_EQ(round->CanGiveHint(), 1);
  round->ShowHint();
  context.modal = false;
  gameFrame(*round);
  EXPECT_EQ(banner->GetText(), L"Below the ledger.");
  EXPECT_EQ(round->CanGiveHint(), 0);

  for (int i = 1; i < 6; ++i) {
    dwell(*round, spotOnScreen(i), names::kDeskDwellFound + 0.2f);
    context.modal = false;
  }
  gameFrame(*round);
  ASSERT_TRUE(round->IsFinished());
  EXPECT_EQ(round->CanGiveHint(), -1);
}

TEST_F(DeskSearch, SpotsAreFoundOnlyAfterTheirObjectAndTheDwellStartsAfreshOnEachVisit) {
  auto round = make();
  // With the eyeglass but nothing opened, no spot is found however long the lens stays.
  pressAt(*round, kGlass);
  dwell(*round, spotOnScreen(0), 3.0f);
  EXPECT_EQ(round->GetFoundCount(), 0);
  pressAt(*round, kBareBoard);

  // With only the drawer open, spots 1 to 5 can be found, spot 6 not.
  open(*round, kDrawer);
  pressAt(*round, kBareBoard);
  pressAt(*round, kGlass);
  dwell(*round, spotOnScreen(5), 3.0f);
  EXPECT_EQ(round->GetProgress() & (Round::kFirstSpot << 5), 0u);

  // Off the spot before the time: the search ends, its sound stops, and the next visit starts at 0.
  dwell(*round, spotOnScreen(1), 0.6f);
  EXPECT_EQ(round->GetSearchedSpot(), Round::kFirstSpot << 1);
  EXPECT_TRUE(sound(names::kDeskSearchingSound)->isPlaying());
  dwell(*round, {kBareBoard[0], kBareBoard[1] + 100}, 0.1f);
  EXPECT_EQ(round->GetSearchedSpot(), 0u);
  EXPECT_FALSE(sound(names::kDeskSearchingSound)->isPlaying());
  dwell(*round, spotOnScreen(1), names::kDeskDwellFound - 0.2f);
  EXPECT_EQ(round->GetFoundCount(), 0);
  gameFrame(*round, 0.2f);
  EXPECT_EQ(round->GetFoundCount(), 1);
  EXPECT_NE(round->GetProgress() & (Round::kFirstSpot << 1), 0u);
  EXPECT_TRUE(sound(names::kDeskFoundSound)->isPlaying());
  EXPECT_FALSE(sound(names::kDeskSearchingSound)->isPlaying());
  EXPECT_EQ(boxesWith(names::kDeskSpotSuffixes[1]), 1u);
  // Found once: staying on it finds nothing more.
  dwell(*round, spotOnScreen(1), 3.0f);
  EXPECT_EQ(round->GetFoundCount(), 1);
  EXPECT_EQ(boxesWith(names::kDeskSpotSuffixes[1]), 1u);
}

// A trace is found wherever on its circle the lens's centre rests, not only at its middle; a rest
// just outside the circle finds nothing.
TEST_F(DeskSearch, ARestAnywhereOnASpotsCircleFindsItAndJustOutsideItDoesNot) {
  for (float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
    auto round = make();
    readyToSearch(*round);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(testing::Message() << "spot " << i + 1 << " at " << degrees << " degrees");
      const uint32_t bit = Round::kFirstSpot << i;
      dwell(*round, onCircle(i, 1.15f, degrees), names::kDeskDwellFound + 0.5f);
      EXPECT_EQ(round->GetProgress() & bit, 0u) << "found from outside its circle";
      dwell(*round, onCircle(i, 0.8f, degrees), names::kDeskDwellFound + 0.2f);
      EXPECT_NE(round->GetProgress() & bit, 0u) << "not found from inside its circle";
    }
  }
}

TEST_F(DeskSearch, ASpotCrossedToItsTimeInOneFrameIsFoundWithoutASound) {
  auto round = make();
  readyToSearch(*round);
  drainAudio();
  moveTo(spotOnScreen(3).first, spotOnScreen(3).second);
  gameFrame(*round, 0.0f);
  gameFrame(*round, names::kDeskDwellFound);
  EXPECT_NE(round->GetProgress() & (Round::kFirstSpot << 3), 0u);
  EXPECT_FALSE(sound(names::kDeskSearchingSound)->isPlaying());
  EXPECT_FALSE(sound(names::kDeskFoundSound)->isPlaying());
}

TEST_F(DeskSearch, TakingTheEyeglassAgainEndsASearch) {
  auto round = make();
  readyToSearch(*round);
  dwell(*round, spotOnScreen(2), 0.5f);
  EXPECT_NE(round->GetSearchedSpot(), 0u);
  pressAt(*round, kBareBoard);
  pressAt(*round, kGlass);
  EXPECT_EQ(round->GetSearchedSpot(), 0u);
}

TEST_F(DeskSearch, TheRoundEndsOnlyAfterTheLastBoxIsClosedWithTheEyeglassPutBack) {
  auto round = make();
  readyToSearch(*round);
  context.boxesAreModal = true;
  for (int i = 0; i < 6; ++i) {
    dwell(*round, spotOnScreen(i), names::kDeskDwellFound + 0.2f);
    ASSERT_EQ(boxesWith(names::kDeskSpotSuffixes[i]), 1u);
    // The game holds the round while the box is up.
    gameFrame(*round);
    EXPECT_FALSE(round->IsFinished());
    context.modal = false;
    if (i < 5) gameFrame(*round);
  }
  EXPECT_EQ(round->GetFoundCount(), 6);
  EXPECT_EQ(round->GetProgress() & Round::kAllSpots, Round::kAllSpots);
  EXPECT_EQ(boxesWith(names::kDeskSpotSuffixes[5]), 1u);
  EXPECT_NE(round->GetProgress() & Round::kSecondToolHeld, 0u);
  gameFrame(*round);
  EXPECT_TRUE(round->IsFinished());
  EXPECT_EQ(round->GetProgress() & Round::kSecondToolHeld, 0u);
  EXPECT_TRUE(widget(names::kDeskSearchSecondTool)->IsVisible(false));
  EXPECT_TRUE(cursorIs("arrow"));
}

TEST_F(DeskSearch, TheCounterShowsTheFoundCountAndATextFromTheDataIsNeverAFormat) {
  auto round = make();
  GUI::Widget* count = widget(names::kDeskSearchCount);
  EXPECT_EQ(count->GetText(), L"Traces found: 0 of 6");
  readyToSearch(*round);
  dwell(*round, spotOnScreen(0), names::kDeskDwellFound + 0.2f);
  EXPECT_EQ(count->GetText(), L"Traces found: 1 of 6");

  texts("found_count \"%s traces %n%d\"\n");
  round->LoadResources();
  EXPECT_EQ(count->GetText(), L"%s traces %n1");
}

TEST_F(DeskSearch, TheLensShowsTheOpenedPictureOnlyOverAnOpenedObject) {
  auto round = make();
  auto lensColour = [&](int x, int y) {
    moveTo(x, y);
    gameFrame(*round);
    server->beginFrame();
    gui->Draw();
    server->endFrame();
    return at(GameGuiTest::frame(), x, y);
  };
  pressAt(*round, kGlass);
  EXPECT_EQ(lensColour(kDrawer[0], kDrawer[1]), kPlainColour);
  pressAt(*round, kBareBoard);
  open(*round, kDrawer);
  pressAt(*round, kBareBoard);
  pressAt(*round, kGlass);
  EXPECT_EQ(lensColour(kDrawer[0], kDrawer[1]), kWorkedColour);
  // Away from it, and over the object still shut, the lens shows the scene as it was.
  EXPECT_EQ(lensColour(kBareBoard[0], kBareBoard[1]), kPlainColour);
  EXPECT_EQ(lensColour(kClockCase[0], kClockCase[1]), kPlainColour);
  // Without the eyeglass in hand there is no lens.
  pressAt(*round, kBareBoard);
  EXPECT_NE(lensColour(kDrawer[0], kDrawer[1]), kWorkedColour);
}

TEST_F(DeskSearch, TheRoundMadeTwiceLeavesOneBoardAndNoPointerIntoTheFirst) {
  const size_t before = gui->GetRootWidget()->GetChildren().size();
  auto first = make();
  // The pointer on the eyeglass with the button held, the keys' focus in the board's edit box.
  GUI::Widget* note = widget("note");
  gui->SetFocus(note);
  ASSERT_EQ(gui->GetFocusWidget(), note);
  moveTo(kGlass[0], kGlass[1]);
  gameFrame(*first);
  button(0, true);
  gameFrame(*first);
  ASSERT_EQ(gui->GetHoverWidget(), widget(names::kDeskSearchSecondTool));
  ASSERT_NE(gui->GetPressedButton(), GUI::Server::kNoButton);

  first.reset();
  EXPECT_EQ(gui->GetRootWidget()->GetChildren().size(), before);
  EXPECT_EQ(widget(names::kDeskSearchBoard), nullptr);
  EXPECT_EQ(gui->GetHoverWidget(), nullptr);
  EXPECT_EQ(gui->GetFocusWidget(), nullptr);
  EXPECT_EQ(gui->GetPressedButton(), GUI::Server::kNoButton);
  button(0, false);
  update();

  // The next level's round: its own board, working as the first did.
  auto second = make();
  EXPECT_EQ(gui->GetRootWidget()->GetChildren().size(), before + 1);
  log->clear();
  pressAt(*second, kGlass);
  EXPECT_EQ(second->GetProgress(), Round::kSecondToolHeld);
  EXPECT_FALSE(log->contains("already"));
}

TEST_F(DeskSearch, ABoardWithoutItsWidgetsPicturesAndSoundsIsHarmless) {
  script("staticimage desk_search_window\n{\nAreaRect 140 0 660 600\n}\n");
  qp2dtest::writeFile(folder + "bonus/" + names::kDeskSearchName + "/ImageList.txt", "");
  sounds.unloadSoundList(folder + std::string(names::kDeskToolSound) + ".sounds", names::kBonusSoundGroup);
  auto round = make();
  EXPECT_TRUE(log->contains("'keyring' not found"));
  EXPECT_TRUE(log->contains("'desk_search_count' not found"));
  for (const int* at : {kKeys, kGlass, kDrawer, kBareBoard}) {
    moveTo(at[0], at[1]);
    gameFrame(*round);
    button(0, true);
    gameFrame(*round);
    button(0, false);
    gameFrame(*round);
  }
  server->beginFrame();
  gui->Draw();
  server->endFrame();
  EXPECT_EQ(round->GetProgress(), 0u);
  round->Stop();
}

}  // namespace
