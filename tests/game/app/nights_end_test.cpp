// The way from a night's last find to its round, as a player meets it in the game as it ships, and
// the cabin's seal on the way. The colonel says one note: the chapter's own, which leads into the
// cabin's round, or, when the last find leaves questions unasked, that the passengers wait in the
// salon. "Ship's Plan" always leads to the plan; the cabin's button is open whenever it shows and,
// once the night is searched, leads into the round, calling the eye once nothing is left to ask; no
// balloon sends the player back to a salon that has nothing left to ask.
// The cabin's seal shows, on whichever of its buttons is on the screen, exactly while the board
// holds evidence the player has not looked at: from the board's opening in chapter three, outside
// the cabin, on its board, in its round and after leaving it.
#include "engine/util/a_format.h"
#include "game/bonus/bonus_round.h"
#include "game/services/panel_button.h"
#include "gui/a_guibuttonbase.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class NightsEndTest : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // Longer frames than a player's keep the chapters short; the talks go by their clock.
    frameMs = 100.0;
  }

  DolbrecRoom* cabin() const { return static_cast<DolbrecRoom*>(app->GetRoom(names::kDetectiveRoom)); }
  // Of a pair of panel buttons, the one on the screen: the room's own while the player is in it.
  GUI::Widget* pairShown(const char* elsewhere, const char* here) const {
    for (const char* name : {elsewhere, here}) {
      GUI::Widget* button = inside(names::kGamePanel, name);
      if (button && button->IsVisible(true)) return button;
    }
    return nullptr;
  }
  GUI::Widget* cabinButton() const { return pairShown(names::kBtnDetective, names::kBtnDetectiveHere); }
  GUI::Widget* salonButton() const { return pairShown(names::kBtnSalon, names::kBtnSalonHere); }
  static bool sealOn(const GUI::Widget* button) {
    const GUI::Widget* seal = button ? button->FindChild(names::kNewSign, false) : nullptr;
    return seal && seal->IsVisible(true);
  }
  bool cabinPulsing() const {
    auto* button = dynamic_cast<PanelButton*>(inside(names::kGamePanel, names::kBtnDetective));
    return button && button->IsVisible(true) && button->IsPulseRunning();
  }
  void press(const char* name) {
    clickOn(inside(names::kGamePanel, name));
    frames(0.5);
  }
  // In the cabin by its button: the countdown's fade over a night searched, then what waits there.
  void pressCabin() {
    press(names::kBtnDetective);
    waitOutTheCountdown(false);
    clearTheWay();
    ASSERT_TRUE(app->IsInDetectiveRoom());
  }

  gametest::PrivateHome home;
  gametest::Screenshots shots;
};

// ---------------------------------------------------------------------------------------------
// From the last find to the round

struct NightEnd {
  const char* what;
  int chapter;
  const char* room;
  const char* thing;
  // The salon's questions of the night; none: nothing is left to ask as the thing is found.
  const char* topics;
};

void PrintTo(const NightEnd& night, std::ostream* out) { *out << night.what; }

const NightEnd kNightEnds[] = {
    {"ChapterTwoItsLastFindRaisingAQuestion", 2, "stateroom", "diary", "[Topics.ferrant]\ndiary = item:stateroom.diary\nbye = auto_end\n"},
    {"ChapterTwoNothingLeftToAsk", 2, "stateroom", "diary", ""},
    {"ChapterThreeItsLastFindRaisingAQuestion", 3, "library", "ferrant_letter",
     "[Topics.ferrant]\nletter = item:library.ferrant_letter\nbye = auto_end\n"},
    {"ChapterThreeNothingLeftToAsk", 3, "library", "ferrant_letter", ""},
};

class NightsEnd : public NightsEndTest, public ::testing::WithParamInterface<NightEnd> {
 protected:
  void SetUp() override {
    NightsEndTest::SetUp();
    // No balloon sends the player to a salon where nothing is left to ask.
    onTip = [this] {
      const std::wstring said = inside(names::kGameTip, names::kTipText)->GetText();
      if (unasked() == 0) {
        EXPECT_NE(said, localeText(std::string(names::kTipTextPrefix) + names::kTipNewQuestions)) << "nothing is left to ask";
      }
    };
  }
  // The chapter as it ships, its time and its round, but with one room where one thing (a clue with
  // its card on the board) is the night's whole list, and the salon's questions given; started by
  // the private message.
  void startNightOfOneFind(const NightEnd& night) {
    const std::string path = data + "levels/level" + std::to_string(night.chapter) + ".ini";
    std::string level;
    bool kept = false;
    for (const std::string& line : qp2dtest::readLines(path)) {
      if (line.compare(0, 1, "[") == 0) kept = line == "[General]" || line == "[BonusRound]";
      if (kept && line.compare(0, 8, "#include") != 0) level += line + "\n";
    }
    level += "[Room.salon]\nItemsCount = 0 0 0\n[Room." + std::string(night.room) + "]\nMustBeItems = " + night.thing +
             "\nItemsCount = 0 0 0\n" + night.topics;
    ASSERT_TRUE(qp2dtest::writeFile(path, level));
    post(GameApp::kStartLevelMessage, static_cast<WPARAM>(night.chapter));
    frames(0.5);
    // The plan's own tips, read once as a player meets them.
    clearTheWayAndWaitOut();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }
  // The cabin's button on the screen: open, with its seal as given, and, outside the cabin,
  // pulsing as given.
  void expectCabinButton(const std::string& when, bool seal, bool pulsing) {
    GUI::Widget* button = cabinButton();
    ASSERT_NE(button, nullptr) << when << ": no button of the cabin";
    EXPECT_TRUE(button->IsEnabled()) << when << ": " << button->GetName() << " is shut";
    EXPECT_EQ(sealOn(button), seal) << when << ": " << button->GetName();
    if (button->GetName() == names::kBtnDetective) {
      EXPECT_EQ(cabinPulsing(), pulsing) << when;
    }
  }
  // The salon's button on the screen: open while questions wait, its seal with them.
  void expectSalonButton(const std::string& when, bool questions) {
    GUI::Widget* button = salonButton();
    ASSERT_NE(button, nullptr) << when << ": no button of the salon";
    EXPECT_EQ(button->IsEnabled(), questions) << when << ": " << button->GetName();
    EXPECT_EQ(sealOn(button), questions) << when << ": " << button->GetName();
  }
  void expectAtTheRound(const std::string& when, bool seal) {
    ASSERT_TRUE(app->IsInDetectiveRoom()) << when;
    ASSERT_TRUE(cabin()->IsBonusMode()) << when;
    ASSERT_NE(cabin()->GetBonusRound(), nullptr);
    EXPECT_FALSE(cabin()->GetBonusRound()->IsFinished()) << when;
    expectCabinButton(when, seal, false);
  }
  // Ship's Plan from a room: the plan, and no room; a moment there for what the plan offers.
  void pressShipsPlan(const std::string& when) {
    press(names::kBtnMap);
    frames(2.0);
    clearTheWay();
    EXPECT_EQ(app->GetState(), GameApp::kStateMap) << when << ": Ship's Plan leads elsewhere";
    EXPECT_EQ(app->GetCurrentRoom(), nullptr) << when;
  }
};

TEST_P(NightsEnd, LeadsFromTheLastFindToTheRoundByTheButtonsAPlayerSees) {
  const NightEnd& night = GetParam();
  const bool questions = night.topics[0] != '\0';
  // The board opens in chapter three: before it the cabin is only where the round is played, and
  // its button carries no seal.
  const bool board = night.chapter >= 3;
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Nell Ashby"));
  ASSERT_NO_FATAL_FAILURE(startNightOfOneFind(night));
  EXPECT_EQ(cabinButton() != nullptr, board) << "the night begun";

  // The last find, and the colonel's one note.
  ASSERT_NO_FATAL_FAILURE(enterFromMap(night.room));
  ASSERT_NO_FATAL_FAILURE(findEverything(SIZE_MAX, names::kMsgColonelQuist));
  ASSERT_TRUE(app->IsRegularEndReached());
  ASSERT_TRUE(shown(names::kMsgColonelQuist));
  ASSERT_EQ(unasked() > 0, questions);
  const std::string note = questions ? names::kSalonWaitsKey : "lev" + std::to_string(night.chapter) + "." + names::kRegularEndSuffix;
  EXPECT_EQ(boxShown(), formatText(localeText(note), {aFormatArg(1)}));
  shots.Take("note");
  closeBoxOnScreen();
  for (double waited = 0.0; waited < 4.0; waited += frameMs / 1000.0) {
    ASSERT_FALSE(shown(names::kMsgColonelQuist)) << "a second note";
    frame();
  }
  clearTheWay();
  // The find is pinned to the board, not yet looked at.
  ASSERT_EQ(cabin()->GetEvidence().size(), 1u);

  if (questions) {
    ASSERT_TRUE(app->IsInSalon());
    expectSalonButton("in the salon, the question waiting", true);
    expectCabinButton("in the salon, the question waiting", board, false);
    ASSERT_NO_FATAL_FAILURE(askEverything("the night's question"));
    frames(0.5);
    EXPECT_EQ(inside(names::kSuspectsRoom, names::kNoQuestionsLine)->GetText(), localeText(names::kNoMoreQuestionsKey));
    expectSalonButton("the salon finished", false);
    expectCabinButton("the salon finished", board, true);
    shots.Take("salon_finished");
    ASSERT_NO_FATAL_FAILURE(pressShipsPlan("from the salon finished"));
  } else {
    ASSERT_NO_FATAL_FAILURE(waitOutTheCountdown(false));
    clearTheWay();
    ASSERT_NO_FATAL_FAILURE(expectAtTheRound("after the note", board));
    expectSalonButton("at the round", false);
    shots.Take("round");
    ASSERT_NO_FATAL_FAILURE(pressShipsPlan("from the round"));
  }
  // On the plan the salon is done and the cabin's button calls; it leads to the round.
  expectSalonButton("on the plan", false);
  expectCabinButton("on the plan", board, true);
  shots.Take("plan");
  ASSERT_NO_FATAL_FAILURE(pressCabin());
  ASSERT_NO_FATAL_FAILURE(expectAtTheRound("by the cabin's button", board));
  shots.Take("round_by_the_cabins_button");
  clickOn(app->Find(names::kSkipBonusRound));
  frames(0.5);
  EXPECT_TRUE(app->IsLevelClosed());
}

std::string nightName(const ::testing::TestParamInfo<NightEnd>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(Shipped, NightsEnd, ::testing::ValuesIn(kNightEnds), nightName);

// ---------------------------------------------------------------------------------------------
// The cabin's seal against the board

struct SealNight {
  int chapter;
  // Every room of the board read before the night's end, or all but the first.
  bool readAll;
  // A find pinned in the room read last, once it was read: the room waits again at the round.
  bool newFindInChosen;
};

void PrintTo(const SealNight& night, std::ostream* out) { *out << "chapter " << night.chapter; }

const SealNight kSealNights[] = {{3, true, true}, {4, true, false}, {5, false, false}, {6, true, true}};

class CabinSeal : public NightsEndTest, public ::testing::WithParamInterface<SealNight> {
 protected:
  struct Clue {
    std::string room, item;
  };
  // The night's clues with a card on the board, in the order of its rooms' lists.
  std::vector<Clue> pinnedClues() const {
    std::vector<Clue> clues;
    GUI::Widget* boardPanels = app->Find(names::kEvidenceRoom);
    for (const std::string& name : searchRooms()) {
      GUI::Widget* panel = boardPanels->FindChild(name, false);
      for (const SpyItem& item : dynamic_cast<SpyRoom*>(app->GetRoom(name))->GetActiveItems()) {
        if (item.clue && panel && (panel->FindChild(item.name, false) || panel->FindChild(item.name + "_1", false))) {
          clues.push_back({name, item.name});
        }
      }
    }
    return clues;
  }
  void pass(const Clue& clue) {
    app->PassClueOn(clue.room + "." + clue.item);
    waiting.insert(clue.room);
    frames(0.3);
    clearTheWay();
    expectSealTellsTheTruth(clue.room + "." + clue.item + " found");
  }
  // The board's lines on the screen, each with its room.
  std::vector<std::pair<GUI::Widget*, std::string>> boardLines() const {
    std::vector<std::pair<GUI::Widget*, std::string>> lines;
    const std::vector<EvidenceRoom>& rooms = cabin()->GetEvidenceRooms();
    for (GUI::Widget* line : inside(names::kDolbrecInfo, names::kDolbrecRoomList)->GetChildren()) {
      if (line->IsVisible(true) && lines.size() < rooms.size()) lines.push_back({line, rooms[lines.size()].name});
    }
    return lines;
  }
  // A line written in red: evidence waits there.
  static bool red(const GUI::Widget* line) {
    const auto* button = dynamic_cast<const GUI::ButtonBase*>(line);
    const uint32_t colour = button ? button->GetNormalTextColor() : 0u;
    return ((colour >> 16) & 0xFF) > ((colour >> 8) & 0xFF) + 0x60;
  }
  // The seal on the cabin's button on the screen, now and a moment later, shows exactly while
  // evidence waits; a sealed button opens; on the board the rooms in red are those waiting.
  void expectSealTellsTheTruth(const std::string& when) {
    for (int moment = 0; moment < 2; ++moment) {
      GUI::Widget* button = cabinButton();
      ASSERT_NE(button, nullptr) << when;
      std::string rooms;
      for (const std::string& room : waiting) rooms += " " + room;
      EXPECT_EQ(sealOn(button), !waiting.empty()) << when << ", on " << button->GetName() << "; waiting:" << rooms;
      if (sealOn(button)) {
        EXPECT_TRUE(button->IsEnabled()) << when << ": a seal on a button that is shut";
      }
      if (shown(names::kDolbrecInfo)) {
        for (const auto& line : boardLines()) {
          EXPECT_EQ(red(line.first), waiting.count(line.second) == 1) << when << ": " << line.second;
        }
      }
      frames(0.3);
    }
  }
  void read(const std::pair<GUI::Widget*, std::string>& line) {
    clickOn(line.first);
    frames(0.5);
    clearTheWay();
    waiting.erase(line.second);
    expectSealTellsTheTruth("the board, " + line.second + " read");
  }

  // The rooms whose evidence the player has not looked at, as the player has seen the board.
  std::set<std::string> waiting;
};

TEST_P(CabinSeal, ShowsExactlyWhileTheBoardHoldsEvidenceNotLookedAt) {
  const SealNight& night = GetParam();
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Wren Talbot"));
  post(GameApp::kStartLevelMessage, static_cast<WPARAM>(night.chapter));
  frames(0.5);
  clearTheWay();
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  expectSealTellsTheTruth("the night begun");

  // The clues found; with a find kept for after the board is read, the last of a room that has
  // another before it.
  std::vector<Clue> clues = pinnedClues();
  Clue kept;
  if (night.newFindInChosen) {
    for (size_t i = clues.size(); i-- > 0 && kept.room.empty();) {
      for (size_t j = 0; j < i; ++j) {
        if (clues[j].room == clues[i].room) kept = clues[i];
      }
      if (!kept.room.empty()) clues.erase(clues.begin() + static_cast<long>(i));
    }
    ASSERT_FALSE(kept.room.empty()) << "no room with two clues on the board";
  }
  for (const Clue& clue : clues) ASSERT_NO_FATAL_FAILURE(pass(clue));

  // The board: entered by the cabin's button, then its rooms read one by one, the kept find's room
  // last.
  ASSERT_NO_FATAL_FAILURE(pressCabin());
  frames(names::kRoomTipDelay + 0.5);
  clearTheWay();
  ASSERT_TRUE(shown(names::kDolbrecInfo));
  expectSealTellsTheTruth("the board entered");
  std::vector<std::pair<GUI::Widget*, std::string>> lines = boardLines();
  ASSERT_GE(lines.size(), 2u);
  if (!night.readAll) lines.erase(lines.begin());
  std::stable_partition(lines.begin(), lines.end(), [&](const auto& line) { return line.second != kept.room; });
  for (const auto& line : lines) ASSERT_NO_FATAL_FAILURE(read(line));
  shots.Take("board_read");
  press(names::kBtnMap);
  clearTheWay();
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  expectSealTellsTheTruth("the board left");
  if (night.newFindInChosen) {
    ASSERT_NO_FATAL_FAILURE(pass(kept));
  }

  // The night's end: by way of the salon when questions wait there, into the round by the cabin's
  // button; then out of the round and back.
  app->roomsSearched = true;
  ASSERT_NO_FATAL_FAILURE(enterFromMap(searchRooms().front()));
  ASSERT_TRUE(app->IsRegularEndReached());
  expectSealTellsTheTruth("the night searched");
  if (!app->IsInDetectiveRoom()) {
    ASSERT_NO_FATAL_FAILURE(pressCabin());
  }
  waitOutTheCountdown(false);
  clearTheWay();
  ASSERT_TRUE(cabin()->IsBonusMode());
  expectSealTellsTheTruth("during the round");
  shots.Take("round");
  press(names::kBtnMap);
  clearTheWay();
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  expectSealTellsTheTruth("the round left");
  ASSERT_NO_FATAL_FAILURE(pressCabin());
  ASSERT_TRUE(cabin()->IsBonusMode());
  expectSealTellsTheTruth("back at the round");
}

std::string sealNightName(const ::testing::TestParamInfo<SealNight>& info) { return "Chapter" + std::to_string(info.param.chapter); }

INSTANTIATE_TEST_SUITE_P(Shipped, CabinSeal, ::testing::ValuesIn(kSealNights), sealNightName);

}  // namespace
