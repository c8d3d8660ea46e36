// Every tip of the search rooms as they ship, opened where a player meets it: the room's first
// visit, the word on a thing worth one, each container that waits for its part, each part picked
// up, the hint button after a long wait. Each balloon says its own text and lies on the screen
// beside the thing it explains, over none of it; a frame of each goes to the build folder.
#include "engine/locale/a_localeserver.h"
#include "game/core/gui_helpers.h"
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "tests/game/support/real_game_fixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class TipPlaces : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // Longer frames than a player's, for CI's time: the rooms go by their clock.
    frameMs = 100.0;
    // clearTheWay checks each open balloon's place; here it is seen and kept.
    onTip = [this] {
      const std::wstring& text = inside(names::kGameTip, names::kTipText)->GetText();
      seen.insert(text);
      frames(0.5);
      shots.Take(room + "_" + std::to_string(++opened));
    };
  }

  // The text the tip of that key shows, or the tip's own text where the thing has none.
  static std::wstring textOf(const std::string& key, const std::string& fallback) {
    const std::wstring* own = aLocaleServer::lpSingleton->findString(key);
    return own ? *own : localeText(fallback);
  }
  // A tip just offered: open with that text; then seen, checked and closed.
  void expectOpen(const std::wstring& text, const std::string& what) {
    TipManager* tips = TipManager::getSingleton();
    ASSERT_TRUE(tips->IsTipShown()) << what;
    EXPECT_EQ(inside(names::kGameTip, names::kTipText)->GetText(), text) << what;
    clearTheWay();
    EXPECT_FALSE(tips->IsTipShown()) << what;
  }

  gametest::PrivateHome home;
  // A folder for each test: ctest runs them at once.
  gametest::Screenshots shots;
  std::string room;
  int opened = 0;
  std::set<std::wstring> seen;
};

TEST_F(TipPlaces, EveryTipOfTheSearchRoomsLiesBesideWhatItExplains) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  TipManager* tips = TipManager::getSingleton();
  std::vector<std::string> rooms;
  for (SpyRoom* found : planSearchRooms()) rooms.push_back(found->GetName());
  ASSERT_GE(rooms.size(), 3u);

  bool waitedForHint = false;
  for (const std::string& name : rooms) {
    SCOPED_TRACE(name);
    room = name;
    // A chapter that asks in this room for every thing a tip speaks of: its own word, a container
    // waiting, a part carried.
    auto* search = dynamic_cast<SpyRoom*>(app->GetRoom(name));
    const std::string prefix = search->GetTextPrefix();
    std::string wanted;
    for (const SpyItem& item : search->GetItems()) {
      bool told = item.hasTip;
      for (size_t k = 0; k < item.objects.size(); ++k) told = told || (item.containers[k] && item.containers[k] != item.objects[k]);
      if (told) wanted += (wanted.empty() ? "" : ", ") + item.name;
    }
    ASSERT_FALSE(wanted.empty());
    ASSERT_TRUE(qp2dtest::writeFile(data + "levels/level1.ini", "[General]\nTime = 3600\nHintsCount = 5\n[Room." + name +
                                                                    "]\nMustBeItems = " + wanted + "\nItemsCount = 0 0 0\n"));
    post(GameApp::kStartLevelMessage, 1);
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    tips->ResetCounters(true);
    app->EnterRoom(name);
    frames(1.0);
    clearTheWay();
    SpyRoom* current = currentSearchRoom();
    ASSERT_EQ(current, search);
    // The first visit's word on the list of things to find.
    EXPECT_EQ(seen.count(localeText(std::string(names::kTipTextPrefix) + names::kTipRoomFirstTime)), 1u);
    const std::vector<SpyItem> items = current->GetActiveItems();

    // Each thing's word, one a visit as the room offers them.
    for (const SpyItem& item : items) {
      if (!item.hasTip) continue;
      const std::wstring text = localeText(names::kItemTipPrefix + prefix + item.name);
      for (int tries = 0; tries < 40 && !seen.count(text); ++tries) {
        tips->ResetCounters(false);
        current->ShowRoomTip();
        clearTheWay();
      }
      EXPECT_EQ(seen.count(text), 1u) << item.name;
    }

    // Each container clicked before its part is found, then each part picked up and put in.
    const std::map<std::string, std::string> shownBy = revealers(name);
    for (const SpyItem& item : items) {
      SCOPED_TRACE(item.name);
      for (size_t k = 0; k < item.objects.size(); ++k) {
        SpyObject* part = item.objects[k];
        SpyObject* container = item.containers[k];
        if (!container || container == part) continue;
        if (k == 0) {
          const std::string key = names::kContainerTipPrefix + prefix + item.name;
          if (aLocaleServer::lpSingleton->findString(key)) {
            tips->ResetCounters(false);
            clickOn(container);
            expectOpen(localeText(key), container->GetName());
          }
          tips->ResetCounters(false);
        }
        ASSERT_NO_FATAL_FAILURE(pickUp(*current, part, shownBy));
        // The first part of each thing: its word beside the place it goes.
        if (k == 0) {
          expectOpen(textOf(names::kCarryTipPrefix + prefix + item.name, std::string(names::kTipTextPrefix) + names::kTipCarry),
                     part->GetName());
        }
        putInto(*current, part, container);
      }
    }

    // Left alone long enough, the player is shown the hint button (once is enough: it is the
    // panel's, the same in every room).
    if (!waitedForHint) {
      tips->ResetCounters(false);
      frames(names::kIdleHintDelay + 1.0f);
      expectOpen(localeText(std::string(names::kTipTextPrefix) + names::kTipUseHint), "the hint button");
      waitedForHint = true;
    }
    clickOn(inside(names::kGamePanel, names::kBtnMap));
    frames(0.5);
    clearTheWay();
  }
}

// The salon's tips on a first visit (the passengers to question, then a passenger's questions):
// each balloon leaves the salon's caption and the line under it to be read, and its close button
// lies beside its words, on none of them. The tip on "this passenger" ends its tail on one who has
// something new to tell, where another has nothing new.
TEST_F(TipPlaces, TheSalonsTipsLeaveItsCaptionAndTheirOwnWordsInView) {
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  // Chapter three: Madame Ferrant, the first of the passengers, has nothing new to tell until her
  // letter is found; the others have.
  post(GameApp::kStartLevelMessage, 3);
  frames(0.5);
  clearTheWay();
  {
    const auto& passengers = dynamic_cast<Salon*>(app->GetRoom(names::kSalonRoom))->GetSuspects();
    int withNews = 0;
    for (const auto& entry : passengers) withNews += entry.second->CountNewQuestions() > 0;
    ASSERT_EQ(passengers.at("ferrant")->CountNewQuestions(), 0);
    ASSERT_GT(withNews, 0);
  }
  room = names::kSalonRoom;
  GUI::Widget* caption = app->Find(names::kInfoSalon);
  ASSERT_NE(caption, nullptr);
  const aRect header = guiutil::screenRect(*caption);
  int balloons = 0;
  int pointed = 0;
  onTip = [&] {
    ++balloons;
    const std::wstring& said = inside(names::kGameTip, names::kTipText)->GetText();
    const std::string words(said.begin(), said.end());
    const aRect balloon = guiutil::screenRect(*inside(names::kGameTip, names::kBalloon));
    const aRect overHeader = balloon.intersect(header);
    EXPECT_TRUE(overHeader.width == 0 || overHeader.height == 0) << "\"" << words << "\" covers the salon's caption";
    const aRect text = guiutil::screenRect(*inside(names::kGameTip, names::kTipText));
    const aRect onText = text.intersect(guiutil::screenRect(*inside(names::kGameTip, names::kTipClose)));
    EXPECT_TRUE(onText.width == 0 || onText.height == 0) << "the close button lies on the words \"" << words << "\"";
    if (said == localeText(std::string(names::kTipTextPrefix) + names::kTipClickSuspect)) {
      const TipManager::Point tail = TipManager::getSingleton()->GetTailEnd();
      Suspect* on = nullptr;
      for (const auto& entry : dynamic_cast<Salon*>(app->GetRoom(names::kSalonRoom))->GetSuspects()) {
        Suspect* suspect = entry.second;
        const int x = tail.x - static_cast<int>(suspect->GetX()), y = tail.y - static_cast<int>(suspect->GetY());
        if (x >= 0 && y >= 0 && x < suspect->GetWidth() && y < suspect->GetHeight() && suspect->HitTest(x, y)) on = suspect;
      }
      ASSERT_NE(on, nullptr) << "the tail ends at " << tail.x << "," << tail.y << ", on no passenger";
      EXPECT_GT(on->CountNewQuestions(), 0) << on->GetName();
      ++pointed;
    }
    frames(0.5);
    shots.Take(room + "_" + std::to_string(++opened));
  };
  // The passengers to question, a few moments after the help is closed.
  enterSalonPastItsFirstTip();
  auto* salon = dynamic_cast<Salon*>(app->GetCurrentRoom());
  ASSERT_NE(salon, nullptr);
  // A passenger with something new to tell, and the card of his questions.
  Suspect* chosen = passengerWithNews(*salon);
  ASSERT_NE(chosen, nullptr);
  clickOn(chosen);
  frames(1.0);
  clearTheWay();
  // The tip on the questions waits for the player's next step, or a while.
  frames(names::kTipFollowWait);
  clearTheWay();
  EXPECT_EQ(salon->GetCurrentSuspect(), chosen);
  EXPECT_GE(balloons, 3);
  EXPECT_EQ(pointed, 1);
}

}  // namespace
