// A tip the game offers of its own accord waits for the player's hands at every place that offers
// one: a room's own tip, the plan's tips on the salon and on the cabin, the hint button's after a long
// idle, and the salon's tip on a passenger's questions. At each, the tip falls due under a press made
// with the pointer still moving, or under a button held: no balloon comes until the hands have rested
// a moment, and then it comes.
#include "game/core/gui_helpers.h"
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// What the player's hands do as the tip falls due.
enum class Hands { kPressMoving, kHeld };
const Hands kBothHands[] = {Hands::kPressMoving, Hands::kHeld};

class TipsWaitForHands : public gametest::RealGameTest {
 protected:
  static const char* said(Hands hands) {
    return hands == Hands::kPressMoving ? "a press with the pointer moving" : "a button held";
  }
  struct Point {
    int x = 0, y = 0;
  };

  TipManager* tips() const { return TipManager::getSingleton(); }
  std::wstring openText() const {
    return tips()->IsTipShown() ? inside(names::kGameTip, names::kTipText)->GetText() : std::wstring();
  }
  static std::wstring tipText(const char* tip) { return localeText(std::string(names::kTipTextPrefix) + tip); }
  // The chapter begun afresh on the ship's plan, past its boxes and tips and the wait after them; the
  // tip looked for may come again however often it came before, the others named are used up.
  void startChapter(int level, const char* tip, std::initializer_list<const char*> usedUp) {
    post(GameApp::kStartLevelMessage, level);
    frames(0.5);
    clearTheWayAndWaitOut();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    TipManager::Tip* kept = tips()->FindTip(tip);
    ASSERT_NE(kept, nullptr);
    kept->enabled = true;
    kept->levelsLeft = kept->remaining = -1;
    for (const char* name : usedUp) tips()->FindTip(name)->levelsLeft = 0;
  }
  void moveTo(int x, int y) { qpTestInjectMouseMove(app->getWindow(), x, y); }
  void press(bool down) { qpTestInjectMouseButton(app->getWindow(), 0, down); }
  Point pointer() const {
    Point at;
    app->getInputServer()->getCursorPos(at.x, at.y);
    return at;
  }
  // A point of the ship's plan that is the plan's own, no room's button.
  Point bareSpotOfThePlan() {
    GUI::Widget* plan = app->Find(names::kShipMap);
    for (int y = 40; y < 560; y += 20) {
      for (int x = 40; x < 760; x += 20) {
        if (guiutil::root()->GetWidgetAt(x, y, true, true) == plan) return Point{x, y};
      }
    }
    ADD_FAILURE() << "the plan has no bare spot";
    return Point{};
  }
  // A point of the room's picture over nothing to find, with room to either side.
  Point bareSpotOf(SpyRoom& room) {
    for (int y = 80; y < 520; y += 20) {
      for (int x = names::kClickAreaLeft + 60; x < names::kClickAreaRight - 60; x += 20) {
        moveTo(x, y);
        frame();
        if (!room.GetHovered()) return Point{x, y};
      }
    }
    ADD_FAILURE() << "no bare spot in " << room.GetName();
    return Point{};
  }

  // The hands at `aim` around the frame the tip falls due in: `left` says how long it is until it
  // does (none: it falls due in the frame after `fallDue` is called, or under the press itself).
  // A press with the pointer moving: the pointer on its way across the aim, the press made there in
  // that frame, let go a little after, the pointer still moving a little longer. A button held:
  // pressed at the aim before (or, where the press is what brings the tip, in that frame) and held
  // still for a second. No balloon meanwhile, nor until the hands have rested a moment; then the tip.
  void playAsItFallsDue(Hands hands, Point aim, const std::function<double()>& left,
                        const std::function<void()>& fallDue, bool pressBringsIt, const std::wstring& expected) {
    SCOPED_TRACE(said(hands));
    const double step = frameMs / 1000.0;
    const int lead = 25;
    if (left) {
      ASSERT_GT(left(), (lead + 2) * step) << "the tip fell due before the hands were there";
      // Half a frame first, so that no frame ends just where the tip falls due.
      frame(frameMs / 2);
      for (int frames = 0; frames < 100000 && left() > (lead + 1) * step; ++frames) frame();
    }
    const int pressAt = hands == Hands::kHeld && !pressBringsIt ? -lead / 2 : 0;
    const int letGoAt = hands == Hands::kHeld ? 50 : 10;
    const int lastMove = hands == Hands::kHeld ? -lead : 15;
    for (int k = -lead; k <= std::max(letGoAt, lastMove); ++k) {
      if (k == 0 && fallDue) fallDue();
      if (k <= lastMove) moveTo(hands == Hands::kHeld ? aim.x : aim.x + k, aim.y);
      if (k == pressAt) press(true);
      if (k == letGoAt) press(false);
      frame();
      if (k >= -1 && k <= 0 && left) {
        EXPECT_EQ(left() <= 0.0, k == 0) << "the tip fell due " << k << " frames from the frame looked for";
      }
      ASSERT_FALSE(tips()->IsTipShown()) << "a balloon came up " << k << " frames from the one the tip fell due in";
    }
    // The hands at rest.
    const int rest = static_cast<int>(names::kTipQuietTime / step) - 2;
    for (int k = 0; k < rest; ++k) {
      frame();
      ASSERT_FALSE(tips()->IsTipShown()) << "a balloon came up " << k << " frames after the hands came to rest";
    }
    frames(0.3);
    ASSERT_TRUE(tips()->IsTipShown()) << "the tip never came once the hands had rested";
    EXPECT_EQ(openText(), expected);
    tips()->HideTip();
  }

  gametest::PrivateHome home;
};

// A search room's own tip on a thing to find falls due a while after the player came in.
TEST_F(TipsWaitForHands, ARoomsOwnTip) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  for (Hands hands : kBothHands) {
    ASSERT_NO_FATAL_FAILURE(startChapter(2, names::kTipItem, {names::kTipRoomFirstTime}));
    // The first room with a thing that has a word of its own.
    SpyRoom* room = nullptr;
    const SpyItem* told = nullptr;
    for (SpyRoom* candidate : planSearchRooms()) {
      for (const SpyItem& item : candidate->GetActiveItems()) {
        if (!told && item.hasTip && !item.objects.empty()) {
          room = candidate;
          told = &item;
        }
      }
    }
    ASSERT_NE(told, nullptr);
    const std::wstring expected = localeText(names::kItemTipPrefix + room->GetTextPrefix() + told->name);
    app->EnterRoom(room->GetName());
    ASSERT_EQ(currentSearchRoom(), room);
    ASSERT_FALSE(tips()->IsTipShown());
    const Point aim = bareSpotOf(*room);
    playAsItFallsDue(hands, aim, [room] { return names::kRoomTipDelay - room->GetTipTimer(); }, nullptr, false, expected);
  }
}

// The hint button's tip falls due once the player has found nothing for a long while.
TEST_F(TipsWaitForHands, TheHintButtonsTipAfterALongIdle) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  for (Hands hands : kBothHands) {
    ASSERT_NO_FATAL_FAILURE(startChapter(1, names::kTipUseHint, {names::kTipRoomFirstTime, names::kTipItem}));
    ASSERT_GT(app->GetHintsLeft(), 0);
    SpyRoom* room = planSearchRooms().front();
    app->EnterRoom(room->GetName());
    ASSERT_EQ(currentSearchRoom(), room);
    const Point aim = bareSpotOf(*room);
    const auto left = [] { return names::kIdleHintDelay - SpyRoom::GetIdleHintTimer(); };
    // The long wait in longer frames.
    for (int frames = 0; frames < 10000 && left() > 2.0; ++frames) frame(100.0);
    playAsItFallsDue(hands, aim, left, nullptr, false, tipText(names::kTipUseHint));
  }
}

// Back on the plan, a find that raised questions brings the tip on the salon's button.
TEST_F(TipsWaitForHands, ThePlansTipOnTheSalon) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  // A find of the chapter that opens a question for each: the chapter begun again keeps the questions
  // a find opened before.
  const struct {
    Hands hands;
    const char* find;
  } rows[] = {{Hands::kPressMoving, "library.ferrant_letter"}, {Hands::kHeld, "library.sealing_wax"}};
  for (const auto& row : rows) {
    ASSERT_NO_FATAL_FAILURE(startChapter(3, names::kTipNewQuestions, {names::kTipExamineClues}));
    playAsItFallsDue(row.hands, bareSpotOfThePlan(), nullptr, [this, &row] { app->PassClueOn(row.find); }, false,
                     tipText(names::kTipNewQuestions));
  }
}

// Back on the plan, a find that raised evidence brings the tip on the cabin's button.
TEST_F(TipsWaitForHands, ThePlansTipOnTheCabin) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  for (Hands hands : kBothHands) {
    ASSERT_NO_FATAL_FAILURE(startChapter(3, names::kTipExamineClues, {names::kTipNewQuestions}));
    playAsItFallsDue(hands, bareSpotOfThePlan(), nullptr, [this] { app->PassClueOn("stateroom.diary"); }, false,
                     tipText(names::kTipExamineClues));
  }
}

// In the salon, the press on a passenger opens the passenger's card and with it the tip on the
// questions to put.
TEST_F(TipsWaitForHands, TheSalonsTipOnAPassengersQuestions) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  for (Hands hands : kBothHands) {
    ASSERT_NO_FATAL_FAILURE(startChapter(3, names::kTipClickTopic, {names::kTipClickBio}));
    enterSalonPastItsFirstTip();
    clearTheWayAndWaitOut();
    auto* salon = dynamic_cast<Salon*>(app->GetCurrentRoom());
    ASSERT_NE(salon, nullptr);
    Suspect* chosen = passengerWithNews(*salon);
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(pointAt(chosen));
    const Point aim = pointer();
    playAsItFallsDue(hands, aim, nullptr, nullptr, true, tipText(names::kTipClickTopic));
    EXPECT_EQ(salon->GetCurrentSuspect(), chosen);
  }
}

}  // namespace
