// The search room: its items file, the level's choice of items, the frame's clicks (finds, composite
// parts carried onto containers, misses and the cheater rule), hints, and its saved record.
#include "game/rooms/spy_room.h"

#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/core/save_load_system.h"
#include "game/objects/spy_obj_container.h"
#include "game/objects/spy_obj_image.h"
#include "game/services/cross_button.h"
#include "platform/crt.h"
#include "platform/testing.h"
#include "tests/game/app/save_test_support.h"
#include "tests/game/support/game_gui_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {
namespace {

const float kFrame = 1.0f / 60.0f;

// Objects of the test room: pictures of 20 x 20 at these places of the room's picture.
const char kObjects[] =
    "[cup]\nClass = Image\nImage = box\nX = 0\nY = 0\n"
    "[key]\nClass = Image\nImage = box\nX = 100\nY = 0\n"
    "[coin1]\nClass = Image\nImage = box\nX = 200\nY = 0\n"
    "[coin2]\nClass = Image\nImage = box\nX = 300\nY = 0\n"
    "[lid]\nClass = Image\nImage = box\nX = 0\nY = 100\nPosInContainer = 1\n"
    "[pot]\nClass = Container\nImage = strip\nCellsNumber = 3\nX = 100\nY = 100\n"
    "[spoon]\nClass = Image\nImage = box\nX = 200\nY = 100\n"
    "[ring]\nClass = Image\nImage = box\nX = 300\nY = 100\n"
    "[#s_ring]\nClass = Image\nImage = box\nX = 300\nY = 400\n";

// One item of each sort the frame tests need.
const char kItems[] =
    "[cup]\nObject = cup\n"
    "[key]\nObject = key\nMessage0 = <none>\n"
    "[coins]\nObject = coin1, coin2\nMessage1 = <none>\n"
    "[lid]\nObject = lid\nContainers = pot\n"
    "[ring]\nObject = ring\nClue = 1\nDiffLevel = 0\n";

const char kTexts[] = "cup \"Cup\"\nkey \"Key\"\ncoins_1 \"Coin\"\ncoins_2 \"Two coins\"\nlid \"Lid\"\nring \"Ring\"\n";

class SearchRoom : public GameGuiTest {
 protected:
  void SetUp() override {
    GameGuiTest::SetUp();
    for (const char* name : {names::kObjectClickBadSound, names::kObjectClickGoodSound, names::kFoundClueSound}) addSound(name);
    addImage("clue_pic", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    std::string lines;
    for (int line = 0; line < 6; ++line) {
      lines += "crossbutton line" + std::to_string(line) + "\n{\nAreaRect 4 " + std::to_string(100 + 20 * line) +
               " 130 12\nFont small\nFontSize 1\n}\n";
    }
    load(fontList() + "window info_spyroom\n{\nAreaRect 0 0 140 600\nVisible 0\n" + lines + "}\n" +
         "imagebutton btn_hint\n{\nAreaRect 10 500 40 40\n}\n");
    gui->InitializeWidgets();
    qpTestSetClockNs(1000000000);
  }
  void TearDown() override {
    rooms.clear();
    qpTestUseRealClock();
    GameGuiTest::TearDown();
  }

  // The room's folder: pictures, an empty sound list, its ambience, objects, items and texts.
  void roomFiles(const std::string& name, const std::string& objects, const std::string& items,
                 const std::string& texts) {
    const std::string root = folder + "rooms/" + name + "/";
    std::filesystem::create_directories(root + "images");
    std::filesystem::create_directories(root + "sounds");
    std::filesystem::create_directories(folder + "loc");
    writePicture("rooms/" + name + "/images/box.png", 20, 20, std::vector<uint32_t>(400, 0xFF808080u));
    writePicture("rooms/" + name + "/images/strip.png", 60, 20, std::vector<uint32_t>(1200, 0xFF404040u));
    writePicture("rooms/" + name + "/images/background.png", 4, 4, std::vector<uint32_t>(16, 0xFF102030u));
    qp2dtest::writeFile(root + "images/ImageList.txt", "background.png 8888 8888\nbox.png 8888 8888\nstrip.png 8888 8888\n");
    qp2dtest::writeFile(root + "sounds/SoundList.txt", "");
    qp2dtest::writeFile(root + "sounds/ambient.ini", "[quiet]\nmusvolume = 0.5\n");
    qp2dtest::writeFile(root + "objects.ini", objects);
    qp2dtest::writeFile(root + "items.ini", items);
    qp2dtest::writeFile(folder + "loc/room_" + name + ".txt", texts);
  }
  SpyRoom* make(const std::string& name = "test") {
    rooms.push_back(std::make_unique<SpyRoom>(name));
    return rooms.back().get();
  }
  // The standard room, made and given a level.
  SpyRoom* standard(const std::string& roomSection) {
    roomFiles("test", kObjects, kItems, kTexts);
    SpyRoom* room = make();
    init(*room, roomSection);
    return room;
  }
  // A room made of the test room's files, given the level and entered.
  SpyRoom* entered(const std::string& roomSection) {
    SpyRoom* room = make();
    init(*room, roomSection);
    room->Enter(nullptr);
    return room;
  }
  void init(SpyRoom& room, const std::string& roomSection) {
    qp2dtest::writeFile(folder + "level.ini", "[General]\nTime = 600\n[Room.test]\n" + roomSection);
    aOptionsFile level(folder + "level.ini");
    room.Init(level);
  }
  static const char* everything() { return "MustBeItems = cup, key, coins, lid, ring\nItemsCount = 0 0 0\n"; }

  // One frame of the room with the input as it is.
  void frame(SpyRoom& room, float seconds = kFrame) {
    input()->update();
    room.Update(seconds);
  }
  void wait(SpyRoom& room, float seconds) {
    for (float left = seconds; left > 1e-6f; left -= kFrame) frame(room, std::min(kFrame, left));
  }
  // A left press at the point, taken by the room in a frame of no time; then the release.
  void press(SpyRoom& room, int x, int y) {
    moveTo(x, y);
    button(0, true);
    frame(room, 0.0f);
    button(0, false);
    frame(room, 0.0f);
  }
  void pressOn(SpyRoom& room, const std::string& object) {
    const SpyObject* target = room.FindObjectByName(object, false);
    press(room, static_cast<int>(target->GetX()) + 10, static_cast<int>(target->GetY()) + 10);
  }
  static const SpyItem* active(const SpyRoom& room, const std::string& name) {
    for (const SpyItem& item : room.GetActiveItems()) {
      if (item.name == name) return &item;
    }
    return nullptr;
  }
  static int activeIndex(const SpyRoom& room, const std::string& name) {
    const auto& items = room.GetActiveItems();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  CrossButton* line(int index) const { return dynamic_cast<CrossButton*>(widget("line" + std::to_string(index))); }
  // One more picture of the test room, width x height, each pixel's ARGB given by its place.
  void shape(const std::string& name, int width, int height, const std::function<uint32_t(int, int)>& argb) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels.push_back(argb(x, y));
    }
    writePicture("rooms/test/images/" + name + ".png", static_cast<uint32_t>(width), static_cast<uint32_t>(height), pixels);
    const std::string list = folder + "rooms/test/images/ImageList.txt";
    qp2dtest::writeFile(list, qp2dtest::readFile(list) + name + ".png 8888 8888\n");
  }
  // The name of what the room's hover takes at the point of the screen.
  std::string hoveredAt(SpyRoom& room, int x, int y) {
    moveTo(x, y);
    frame(room, 0.0f);
    const SpyObject* hovered = room.GetHovered();
    return hovered ? hovered->GetName() : std::string("nothing");
  }

  // The room and its objects written to the test's save file as the game writes a save.
  void saveGame(SpyRoom& room) {
    saves.BeginSave(savePath(), kSaveVersion);
    saves.SaveEntity(room);
    ASSERT_TRUE(saves.EndSave());
  }
  // The save read back into the room: whether its record and every one of its objects' was taken.
  bool loadGame(SpyRoom& room) {
    if (!saves.Load(savePath(), kSaveVersion)) return false;
    const bool taken = saves.LoadEntity(room) && !saves.HasRefusedRecord();
    saves.EndSave();
    return taken;
  }
  std::string savePath() const { return folder + "save.dat"; }

  aLocaleServer locale;
  SaveLoadSystem saves{1};
  std::vector<std::unique_ptr<SpyRoom>> rooms;
};

// ---- items.ini ----

TEST_F(SearchRoom, ItemsFileGivesObjectsContainersLabelsMessagesAndFlags) {
  roomFiles("test", kObjects,
            "[plain]\nObject = cup, ghost\n"
            "[pair]\nObject = coin1, coin2\n"
            "[onto_one]\nObject = lid, spoon\nContainers = pot\n"
            "[paired]\nObject = lid, spoon\nContainers = pot, <none>\n"
            "[mismatch]\nObject = lid, spoon, cup\nContainers = pot, pot\n"
            "[boxes]\nObject = key\nMessage0 = <none>\nMessage1 = @Clue_Pic\n"
            "[clue]\nObject = ring\nClue = 1\nHasTip = 1\nDiffLevel = 0\n"
            "[once]\nObject = ring\nFindOnce = 1\nDiffLevel = 7\n",
            "plain \"A cup\"\npair_1 \"Last coin\"\npair_2 \"Two coins\"\nonto_one \"Lid and spoon\"\n");
  SpyRoom* room = make();
  const std::vector<SpyItem>& items = room->GetItems();
  ASSERT_EQ(items.size(), 8u);
  SpyObject* pot = room->FindObjectByName("POT", true);
  ASSERT_NE(pot, nullptr);

  // A missing object is logged and left out; a plain object is its own container.
  EXPECT_TRUE(log->contains("SpyRoom::FindObjectByName - object 'ghost' not found"));
  EXPECT_EQ(items[0].objects.size(), 1u);
  EXPECT_EQ(items[0].containers, items[0].objects);
  EXPECT_EQ(items[0].remaining, 1);
  EXPECT_EQ(items[0].labels, std::vector<std::wstring>({L"A cup"}));
  // Numbered labels by what remains; one text for every count.
  EXPECT_EQ(items[1].remaining, 2);
  EXPECT_EQ(items[1].labels, std::vector<std::wstring>({L"Last coin", L"Two coins"}));
  EXPECT_EQ(items[2].containers, std::vector<SpyObject*>({pot, pot}));
  EXPECT_EQ(items[2].remaining, 2);
  EXPECT_EQ(items[2].labels, std::vector<std::wstring>({L"Lid and spoon", L"Lid and spoon"}));
  // "<none>" leaves the part without a container and out of the count.
  EXPECT_EQ(items[3].containers, std::vector<SpyObject*>({pot, nullptr}));
  EXPECT_EQ(items[3].remaining, 1);
  // A list of the wrong length leaves every container null; the panel then shows the name.
  EXPECT_TRUE(log->contains("WARNING! Object count != container count for item 'mismatch'"));
  EXPECT_EQ(items[4].containers, std::vector<SpyObject*>(3, nullptr));
  EXPECT_EQ(items[4].remaining, 0);
  EXPECT_EQ(items[4].labels, std::vector<std::wstring>({L"mismatch"}));

  const ItemMessage& after = items[5].messages[0];
  EXPECT_TRUE(after.enabled);
  EXPECT_EQ(after.image, nullptr);
  EXPECT_EQ(after.textKey, "msg0.test.boxes");
  const ItemMessage& first = items[5].messages[1];
  EXPECT_TRUE(first.enabled && first.secondStyle);
  EXPECT_EQ(first.image, images.getImage("clue_pic", ""));
  EXPECT_EQ(first.textKey, "msg1.test.boxes");
  EXPECT_FALSE(items[0].messages[0].enabled || items[0].messages[1].enabled);

  // Clues are found once; difficulties stay within 0 .. 2 (1 when not given).
  EXPECT_TRUE(items[6].clue && items[6].findOnce && items[6].hasTip);
  EXPECT_EQ(items[6].difficulty, 0);
  EXPECT_TRUE(items[7].findOnce && !items[7].clue);
  EXPECT_EQ(items[7].difficulty, 2);
  EXPECT_TRUE(log->contains("WARNING! DiffLevel limited to 2 for item 'once'"));
  EXPECT_EQ(items[0].difficulty, 1);
  EXPECT_FALSE(items[0].findOnce);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].stateIndex, static_cast<int32_t>(i));
  EXPECT_EQ(room->GetItemStates(), std::vector<uint8_t>(8, SpyRoom::kItemFresh));
}

TEST_F(SearchRoom, ObjectsReadTheirOwnSectionsWhenAKindIsUnknown) {
  roomFiles("test",
            "[first]\nClass = Image\nImage = box\nX = 10\nY = 20\n"
            "[odd]\nClass = Teapot\nX = 1\nY = 1\n"
            "[second]\nClass = Image\nImage = box\nX = 30\nY = 40\n",
            "", "");
  SpyRoom* room = make();
  EXPECT_TRUE(log->contains("object class 'Teapot' not registered"));
  ASSERT_EQ(room->GetObjects().size(), 2u);
  init(*room, "ItemsCount = 0 0 0\n");
  EXPECT_FLOAT_EQ(room->FindObjectByName("second", false)->GetX(), 170.0f);
  EXPECT_FLOAT_EQ(room->FindObjectByName("second", false)->GetY(), 40.0f);
}

// ---- The choice ----

class Choice : public ::testing::Test {
 protected:
  // An item of its own object, or of the objects named.
  SpyItem& item(const std::string& name, int difficulty, int remaining = 1, bool mustBe = false) {
    objects.push_back(std::make_unique<SpyObjImage>(nullptr, name));
    SpyItem made;
    made.name = name;
    made.difficulty = difficulty;
    made.remaining = remaining;
    made.mustBe = mustBe;
    made.objects = made.containers = {objects.back().get()};
    made.stateIndex = static_cast<int32_t>(items.size());
    items.push_back(std::make_unique<SpyItem>(made));
    states.push_back(SpyRoom::kItemFresh);
    return *items.back();
  }
  std::vector<std::string> choose(std::vector<int32_t> counts, int compositeLimit, const std::function<int()>& random) {
    std::vector<const SpyItem*> candidates;
    for (const auto& made : items) candidates.push_back(made.get());
    std::vector<std::string> chosen;
    for (size_t index : ChooseActiveItems(candidates, states, counts.data(), compositeLimit, random)) {
      chosen.push_back(candidates[index]->name);
    }
    return chosen;
  }
  static int first() { return 0; }

  std::vector<std::unique_ptr<SpyObject>> objects;
  std::vector<std::unique_ptr<SpyItem>> items;
  std::vector<uint8_t> states;
};

TEST_F(Choice, WalksFromForcedItemsToTheHardestDownToTheEasiest) {
  item("easy", 0);
  item("middle", 1);
  item("hard", 2);
  item("forced", 1, 1, true);
  EXPECT_EQ(choose({1, 1, 1}, 0, first), std::vector<std::string>({"forced", "hard", "easy"}));
}

TEST_F(Choice, AForcedItemOfAnUnwantedDifficultyTakesTheLargestWish) {
  item("forced", 0, 1, true);
  item("middle", 1);
  item("hard", 2);
  item("hard2", 2);
  // No easy item is wanted: the forced one takes one of the two hard places.
  EXPECT_EQ(choose({0, 1, 2}, 0, first), std::vector<std::string>({"forced", "hard", "middle"}));
  // Nothing wanted at all: only the forced item.
  EXPECT_EQ(choose({0, 0, 0}, 0, first), std::vector<std::string>({"forced"}));
}

TEST_F(Choice, ShortfallMovesBetweenDifficulties) {
  struct Case {
    const char* what;
    std::vector<int32_t> counts;
    std::vector<std::string> chosen;
  };
  item("middle", 1);
  item("middle2", 1);
  item("hard", 2);
  item("hard2", 2);
  const Case cases[] = {
      // Two hard wanted, two there: the easier ones stay.
      {"enough", {0, 0, 2}, {"hard", "hard2"}},
      // Three hard wanted: the third is asked of the middle difficulty.
      {"hard short", {0, 0, 3}, {"hard", "hard2", "middle"}},
      // Easy items wanted but none there: they go to the middle, then the rest to the hard ones.
      {"easy short", {3, 0, 0}, {"middle", "middle2", "hard"}},
      // More than there are: everything, and the walk ends.
      {"all short", {5, 1, 1}, {"hard", "middle", "middle2", "hard2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(choose(c.counts, 0, first), c.chosen) << c.what;
}

TEST_F(Choice, ItemsShownLastLevelComeOnlyWhenNoFreshOneIsLeft) {
  item("shown", 1);
  item("shown2", 1);
  item("fresh", 1);
  states = {SpyRoom::kItemShown, SpyRoom::kItemShown, SpyRoom::kItemFresh};
  for (int seed = 0; seed < 20; ++seed) {
    crtSrand(static_cast<unsigned>(seed));
    EXPECT_EQ(choose({0, 1, 0}, 0, crtRand), std::vector<std::string>({"fresh"}));
    const std::vector<std::string> two = choose({0, 2, 0}, 0, crtRand);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], "fresh");
    EXPECT_NE(two[1], "fresh");
  }
}

TEST_F(Choice, CompositeLimitAndSharedObjectsKeepItemsOut) {
  item("pair", 1, 2);
  item("triple", 1, 3);
  SpyItem& sharing = item("sharing", 1);
  item("single", 1);
  // "sharing" uses the pair's object: once the pair is drawn it can no longer be.
  sharing.objects.push_back(items[0]->objects[0]);
  sharing.containers.push_back(items[0]->objects[0]);
  EXPECT_EQ(choose({0, 4, 0}, 2, first), std::vector<std::string>({"pair", "single"}));
  // A higher limit lets the triple in too.
  EXPECT_EQ(choose({0, 4, 0}, 3, first), std::vector<std::string>({"pair", "triple", "single"}));
}

TEST_F(SearchRoom, LevelSectionForbidsHidesAndCountsItems) {
  SpyRoom* room = standard("MustNotBeItems = cup\nHiddenObjects = spoon\nItemsCount = 1 9 0\nCompositeLimit = 5\n");
  std::vector<std::string> chosen;
  for (const SpyItem& item : room->GetActiveItems()) chosen.push_back(item.name);
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, std::vector<std::string>({"coins", "key", "lid", "ring"}));
  EXPECT_EQ(room->GetItemsTotal(), 4);
  EXPECT_EQ(room->GetCluesTotal(), 1);
  EXPECT_EQ(room->FindObjectByName("spoon", false)->GetState(), SpyObject::kFound);
  EXPECT_EQ(room->GetItemStates(), std::vector<uint8_t>({0, 1, 1, 1, 1}));

  // Two counts: nothing but forced items, and a warning.
  init(*room, "MustBeItems = key\nItemsCount = 1 1\n");
  EXPECT_TRUE(log->contains("WARNING! ItemsCount size != 3"));
  ASSERT_EQ(room->GetActiveItems().size(), 1u);
  EXPECT_EQ(room->GetActiveItems()[0].name, "key");
  EXPECT_EQ(room->GetItemStates(), std::vector<uint8_t>({0, 1, 0, 0, 0}));
}

TEST_F(SearchRoom, CluesAndPartsPutInPlaceStayFoundUntilANewGame) {
  // The cup is chosen by the count, not insisted on.
  const char* const kLevel = "MustBeItems = ring, lid\nMustNotBeItems = key, coins\nItemsCount = 1 2 0\n";
  SpyRoom* room = standard(kLevel);
  room->Enter(nullptr);
  pressOn(*room, "ring");
  pressOn(*room, "cup");
  pressOn(*room, "lid");
  pressOn(*room, "pot");
  wait(*room, 1.5f);
  EXPECT_EQ(room->GetItemsFound(), 3);
  room->OnLevelClosed();
  // The clue and the lid in its pot are found for good; the cup may come again.
  EXPECT_EQ(room->GetItemStates()[4], SpyRoom::kItemFoundForGood);
  EXPECT_EQ(room->GetItemStates()[3], SpyRoom::kItemFoundForGood);
  EXPECT_EQ(room->GetItemStates()[0], SpyRoom::kItemShown);

  // The next level asks only for the cup, though it insists on the clue and the lid.
  room->Leave(nullptr);
  init(*room, kLevel);
  ASSERT_EQ(room->GetActiveItems().size(), 1u);
  EXPECT_EQ(room->GetActiveItems()[0].name, "cup");
  // The clue starts the level found, its silhouette with it; the lid is in the pot, not where it lay.
  EXPECT_EQ(room->FindObjectByName("ring", false)->GetState(), SpyObject::kFound);
  EXPECT_EQ(room->FindObjectByName("#s_ring", false)->GetState(), SpyObject::kFound);
  EXPECT_EQ(room->FindObjectByName("lid", false)->GetState(), SpyObject::kFound);
  EXPECT_FALSE(room->FindObjectByName("pot", false)->IsEmpty());
  EXPECT_EQ(room->FindObjectByName("cup", false)->GetState(), SpyObject::kInPicture);

  // A new game: everything is to be found again, in its old place.
  room->Reset();
  const std::vector<uint8_t>& states = room->GetItemStates();
  EXPECT_EQ(std::count(states.begin(), states.end(), SpyRoom::kItemFoundForGood), 0);
  init(*room, kLevel);
  EXPECT_EQ(room->GetActiveItems().size(), 3u);
  EXPECT_EQ(room->FindObjectByName("ring", false)->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(room->FindObjectByName("lid", false)->GetState(), SpyObject::kInPicture);
  EXPECT_TRUE(room->FindObjectByName("pot", false)->IsEmpty());

  // A lid put in and the level not closed (the night lost to the clock) is asked again.
  room->Enter(nullptr);
  pressOn(*room, "lid");
  pressOn(*room, "pot");
  wait(*room, 1.5f);
  room->Leave(nullptr);
  init(*room, kLevel);
  EXPECT_EQ(room->GetActiveItems().size(), 3u);
  EXPECT_TRUE(room->FindObjectByName("pot", false)->IsEmpty());
}

// A study whose clue lies in a globe that opens (its silhouette with it) and whose letter lies under
// a rug beside a purse: each hidden again as a level starts, and shown by a click on what hides it.
const char kStudyObjects[] =
    "[globe]\nClass = Animation\nImage = strip\nFrameSize = 20 20\nFrameCount = 3\nFPS = 10\nPlayMode = 2\n"
    "EndObject = ticket\nCanReplay = 0\nVanish = 0\nItemClickOnly = 0\nX = 0\nY = 200\n"
    "[ticket]\nClass = Image\nImage = box\nX = 0\nY = 200\n"
    "[#s_ticket]\nClass = Image\nImage = box\nX = 0\nY = 400\n"
    "[rug]\nClass = RevealBody\nImage = box\nMembers = letter, purse\nX = 100\nY = 200\n"
    "[letter]\nClass = Image\nImage = box\nX = 100\nY = 200\n"
    "[purse]\nClass = Image\nImage = box\nX = 140\nY = 200\n"
    "[book]\nClass = Image\nImage = box\nX = 200\nY = 200\n"
    "[cup]\nClass = Image\nImage = box\nX = 300\nY = 200\n";
const char kStudyItems[] =
    "[ticket]\nObject = ticket\nClue = 1\n"
    "[letter]\nObject = rug, letter\nClue = 1\n"
    "[purse]\nObject = rug, purse\n"
    "[book]\nObject = book\n"
    "[cup]\nObject = cup\n";
const char kStudyTexts[] = "ticket \"Ticket\"\nletter \"Letter\"\npurse \"Purse\"\nbook \"Book\"\ncup \"Cup\"\n";

// How the next level meets what the last one found.
enum class NextLevel { PlayedOn, SavedAndStartedAgain, FromASaveHoldingTheTicketInThePicture };

TEST_F(SearchRoom, WhatALevelFoundForGoodStaysOutOfThePictureWhateverOpens) {
  const struct {
    const char* name;
    NextLevel next;
  } kCases[] = {
      {"played on", NextLevel::PlayedOn},
      {"saved and started again", NextLevel::SavedAndStartedAgain},
      {"from a save that holds the ticket in the picture", NextLevel::FromASaveHoldingTheTicketInThePicture},
  };
  // The second level asks for everything it may: the purse needs the rug, gone with the letter.
  const char* const kSecondLevel = "MustBeItems = purse\nItemsCount = 0 9 0\n";
  roomFiles("test", kStudyObjects, kStudyItems, kStudyTexts);
  for (const auto& next : kCases) {
    SCOPED_TRACE(next.name);
    rooms.clear();
    SpyRoom* room = make();
    // The clues and the book the level insists on, each found where it hides.
    init(*room, "MustBeItems = ticket, letter, book\nItemsCount = 0 0 0\n");
    room->Enter(nullptr);
    pressOn(*room, "globe");
    wait(*room, 0.5f);
    pressOn(*room, "ticket");
    wait(*room, 1.5f);
    pressOn(*room, "rug");
    pressOn(*room, "letter");
    pressOn(*room, "book");
    wait(*room, 1.5f);
    ASSERT_EQ(room->GetItemsFound(), 3);
    room->OnLevelClosed();
    room->Leave(nullptr);
    init(*room, kSecondLevel);

    if (next.next != NextLevel::PlayedOn) {
      // Saved as the level begins; the program started again makes its rooms afresh and gives them
      // the level before the save is read.
      ASSERT_NO_FATAL_FAILURE(saveGame(*room));
      if (next.next == NextLevel::FromASaveHoldingTheTicketInThePicture) {
        // As a game saved once the globe had shown the ticket again: its record's state, behind the
        // record's length and the position, says in the picture.
        savetest::Bytes plain = savetest::unseal(savetest::readBytes(savePath()));
        plain.resize(plain.size() - 4);
        const std::string name = std::string("o:test:ticket") + '\0';
        const auto at = std::search(plain.begin(), plain.end(), name.begin(), name.end());
        ASSERT_NE(at, plain.end());
        std::fill_n(at + static_cast<std::ptrdiff_t>(name.size() + 4 + 8), 4, 0);
        savetest::writeBytes(savePath(), savetest::seal(plain));
      }
      rooms.clear();
      room = make();
      init(*room, kSecondLevel);
      ASSERT_TRUE(loadGame(*room));
    }

    // Only the cup, found in no level, is asked.
    ASSERT_EQ(room->GetActiveItems().size(), 1u);
    EXPECT_EQ(room->GetActiveItems()[0].name, "cup");
    room->Enter(nullptr);
    pressOn(*room, "globe");
    wait(*room, 0.5f);
    for (const char* thing : {"ticket", "#s_ticket", "rug", "letter", "book"}) {
      EXPECT_EQ(room->FindObjectByName(thing, false)->GetState(), SpyObject::kFound) << thing;
    }
    // The open globe shows nothing in it to take.
    moveTo(static_cast<int>(room->FindObjectByName("ticket", false)->GetX()) + 10, 210);
    frame(*room);
    EXPECT_EQ(room->GetHovered(), room->FindObjectByName("globe", false));
    pressOn(*room, "cup");
    wait(*room, 1.5f);
    EXPECT_EQ(room->GetItemsFound(), 1);
    room->Leave(nullptr);
  }
}

TEST_F(SearchRoom, ARoomOutOfTheLevelComesBackFromASaveWithWhatWasPutInPlace) {
  roomFiles("test",
            "[dish]\nClass = HeapContainer\nImage = strip\nCellsNumber = 3\nBaseVisible = 1\nOffsets = 0 0 20 0\nX = 0\nY = 0\n"
            "[coin]\nClass = Image\nImage = box\nPosInContainer = 1\nX = 100\nY = 0\n"
            "[cup]\nClass = Image\nImage = box\nX = 200\nY = 0\n",
            "[coin]\nObject = coin\nContainers = dish\n[cup]\nObject = cup\n", "coin \"Coin\"\ncup \"Cup\"\n");
  SpyRoom* room = make();
  init(*room, "MustBeItems = coin\nItemsCount = 0 0 0\n");
  room->Enter(nullptr);
  pressOn(*room, "coin");
  pressOn(*room, "dish");
  wait(*room, 1.5f);
  ASSERT_EQ(room->GetItemsFound(), 1);
  room->OnLevelClosed();
  room->Leave(nullptr);
  // Saved in a level without the room; the program started again makes the room but gives it no level.
  room->Release();
  ASSERT_NO_FATAL_FAILURE(saveGame(*room));
  rooms.clear();
  room = make();
  EXPECT_TRUE(loadGame(*room));
  // The level that opens it again shows the coin in its dish and asks only for the cup.
  init(*room, "MustBeItems = coin\nItemsCount = 0 1 0\n");
  ASSERT_EQ(room->GetActiveItems().size(), 1u);
  EXPECT_EQ(room->GetActiveItems()[0].name, "cup");
  EXPECT_EQ(room->FindObjectByName("coin", false)->GetState(), SpyObject::kFound);
  EXPECT_FALSE(room->FindObjectByName("dish", false)->IsEmpty());
}

// ---- The frame ----

TEST_F(SearchRoom, EveryFindIsCountedInTheFrameOfItsClickTheLastToo) {
  SpyRoom* room = standard(everything());
  room->Enter(nullptr);
  const int cupLine = activeIndex(*room, "cup");
  ASSERT_GE(cupLine, 0);
  EXPECT_TRUE(line(cupLine)->IsVisible());
  EXPECT_EQ(line(cupLine)->GetText(), L"Cup");

  pressOn(*room, "cup");
  EXPECT_EQ(room->GetItemsFound(), 1);
  EXPECT_EQ(room->GetPendingItem(), -1);
  EXPECT_TRUE(line(cupLine)->IsAnimated());
  EXPECT_EQ(context.mapProgressCalls, 1);

  // The clue: counted, and reported for the frame it is completed in only. Then every other item
  // but one.
  const SpyObject* ring = room->FindObjectByName("ring", false);
  moveTo(static_cast<int>(ring->GetX()) + 10, static_cast<int>(ring->GetY()) + 10);
  button(0, true);
  frame(*room, 0.0f);
  EXPECT_EQ(room->GetCluesFound(), 1);
  ASSERT_NE(room->GetLastCompleted(), nullptr);
  EXPECT_EQ(room->GetLastCompleted()->name, "ring");
  button(0, false);
  frame(*room);
  EXPECT_EQ(room->GetLastCompleted(), nullptr);
  pressOn(*room, "coin1");
  wait(*room, 1.5f);
  pressOn(*room, "coin2");
  pressOn(*room, "lid");
  pressOn(*room, "pot");
  EXPECT_EQ(room->GetItemsFound(), 4);
  EXPECT_FALSE(room->IsCompleted());

  // The last item too, its box with it, while the thing still vanishes.
  pressOn(*room, "key");
  EXPECT_EQ(room->GetItemsFound(), 5);
  EXPECT_TRUE(room->IsCompleted());
  EXPECT_TRUE(room->FindObjectByName("key", false)->IsVanishing());
  // Its message: a text box, no picture.
  ASSERT_FALSE(context.boxes.empty());
  EXPECT_EQ(context.boxes.back().box, names::kMsgText);
  EXPECT_EQ(context.boxes.back().textKey, "msg0.test.key");
}

TEST_F(SearchRoom, TheFirstOfSeveralObjectsShowsItsMessageAndThePanelCountsDown) {
  SpyRoom* room = standard(everything());
  room->Enter(nullptr);
  const int coins = activeIndex(*room, "coins");
  EXPECT_EQ(line(coins)->GetText(), L"Two coins");
  pressOn(*room, "coin2");
  EXPECT_EQ(line(coins)->GetText(), L"Coin");
  ASSERT_EQ(context.boxes.size(), 1u);
  EXPECT_EQ(context.boxes[0].textKey, "msg1.test.coins");
  EXPECT_EQ(room->GetItemsFound(), 0);
  ASSERT_NE(active(*room, "coins"), nullptr);
  EXPECT_EQ(active(*room, "coins")->remaining, 1);
}

// A part picked up rides on the pointer wherever it goes, a box on the screen or not; over a wrong
// thing it stays in hand with the container's error, a click where it was taken from puts it down
// there without a word, and onto its container it is found.
TEST_F(SearchRoom, ACompositePartStaysInHandOverAWrongThingAndGoesBackWhereItWasTaken) {
  SpyRoom* room = standard(everything());
  room->Enter(nullptr);
  context.boxesAreModal = true;
  SpyObject* lid = room->FindObjectByName("lid", false);
  auto* pot = dynamic_cast<SpyObjContainer*>(room->FindObjectByName("pot", false));
  ASSERT_NE(pot, nullptr);

  // A miss, then the lid is picked up: picking up is no miss, and the count starts again.
  press(*room, 700, 500);
  EXPECT_EQ(room->GetMissCount(), 1);
  pressOn(*room, "lid");
  EXPECT_EQ(room->GetCarried(), lid);
  EXPECT_EQ(room->GetMissCount(), 0);
  EXPECT_TRUE(lid->IsInTopLayer());
  // It rides on the pointer's tip as it follows the mouse: centred over it, clear of the cursor
  // that is drawn below and right of the tip.
  EXPECT_FLOAT_EQ(lid->GetX(), 140.0f);
  EXPECT_FLOAT_EQ(lid->GetY(), 110.0f - 22.0f);
  auto expectOnThePointer = [&](int x, int y, const char* when) {
    moveTo(x, y);
    frame(*room);
    EXPECT_FLOAT_EQ(lid->GetX(), x - 10.0f) << when;
    EXPECT_FLOAT_EQ(lid->GetY(), y - 22.0f) << when;
  };
  expectOnThePointer(600, 300, "moved");

  // Onto the cup: the container's error, no miss, and still in hand, on the pointer while the box
  // is up and after.
  pressOn(*room, "cup");
  ASSERT_EQ(context.boxes.size(), 1u);
  EXPECT_EQ(context.boxes[0].box, names::kMsgContainerError);
  EXPECT_EQ(context.boxes[0].textKey, names::kContainerErrorKey);
  EXPECT_EQ(room->GetCarried(), lid);
  EXPECT_TRUE(lid->IsInTopLayer());
  EXPECT_EQ(room->GetMissCount(), 0);
  for (const int x : {420, 460, 500}) expectOnThePointer(x, 200, "while the box is up");
  context.modal = false;
  expectOnThePointer(300, 250, "after the box");
  EXPECT_EQ(room->GetItemsFound(), 0);

  // Where it was taken from: down as it lay, nothing said, still to be found.
  press(*room, 150, 112);
  EXPECT_EQ(room->GetCarried(), nullptr);
  EXPECT_FLOAT_EQ(lid->GetX(), 140.0f);
  EXPECT_FLOAT_EQ(lid->GetY(), 100.0f);
  EXPECT_FALSE(lid->IsInTopLayer());
  EXPECT_EQ(lid->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(context.boxes.size(), 1u);
  EXPECT_EQ(room->GetMissCount(), 0);

  // Onto the pot: in it, found.
  pressOn(*room, "lid");
  ASSERT_EQ(room->GetCarried(), lid);
  pressOn(*room, "pot");
  EXPECT_EQ(room->GetCarried(), nullptr);
  EXPECT_EQ(room->GetItemsFound(), 1);
  EXPECT_EQ(lid->GetState(), SpyObject::kFound);
  EXPECT_FALSE(pot->IsEmpty());
  EXPECT_TRUE(active(*room, "lid")->IsComplete());
}

TEST_F(SearchRoom, TheThirdQuickMissMarksACheater) {
  SpyRoom* room = standard(everything());
  room->Enter(nullptr);
  // Misses 1.0 s apart: the third sets the flag and the count starts again.
  press(*room, 700, 500);
  wait(*room, 1.0f);
  press(*room, 700, 500);
  wait(*room, 1.0f);
  EXPECT_FALSE(room->TakeCheaterFlag());
  press(*room, 700, 500);
  EXPECT_TRUE(room->TakeCheaterFlag());
  EXPECT_FALSE(room->TakeCheaterFlag());
  EXPECT_EQ(room->GetMissCount(), 0);

  // A pause of 1.2 s before the third: the series starts again at 1.
  press(*room, 700, 500);
  wait(*room, 1.0f);
  press(*room, 700, 500);
  wait(*room, 1.2f);
  press(*room, 700, 500);
  EXPECT_FALSE(room->TakeCheaterFlag());
  EXPECT_EQ(room->GetMissCount(), 1);
  // Clicks left of the room's picture are not the room's.
  press(*room, 100, 500);
  EXPECT_EQ(room->GetMissCount(), 1);
}

// A player keeps clicking: the next find goes on while the last still vanishes, each box shows in
// the frame of its find, and a second click on a thing still vanishing is neither a find nor a miss.
TEST_F(SearchRoom, ClicksAreTakenWhileFindsVanish) {
  SpyRoom* room = standard(everything());
  room->Enter(nullptr);
  SpyObject* key = room->FindObjectByName("key", false);
  SpyObject* coin = room->FindObjectByName("coin1", false);
  SpyObject* cup = room->FindObjectByName("cup", false);
  pressOn(*room, "key");
  ASSERT_EQ(context.boxes.size(), 1u);
  EXPECT_EQ(context.boxes[0].textKey, "msg0.test.key");
  wait(*room, 0.3f);
  pressOn(*room, "coin1");
  ASSERT_EQ(context.boxes.size(), 2u);
  EXPECT_EQ(context.boxes[1].textKey, "msg1.test.coins");
  wait(*room, 0.3f);
  pressOn(*room, "cup");
  EXPECT_TRUE(key->IsVanishing());
  EXPECT_TRUE(coin->IsVanishing());
  EXPECT_TRUE(cup->IsVanishing());
  EXPECT_EQ(room->GetItemsFound(), 2);
  EXPECT_EQ(active(*room, "coins")->remaining, 1);

  pressOn(*room, "cup");
  press(*room, static_cast<int>(key->GetX()) + 2, static_cast<int>(key->GetY()) + 2);
  EXPECT_EQ(room->GetMissCount(), 0);
  EXPECT_EQ(room->GetItemsFound(), 2);
  EXPECT_EQ(context.boxes.size(), 2u);
  // Once gone, the place is empty picture: a miss.
  wait(*room, 1.5f);
  EXPECT_EQ(key->GetState(), SpyObject::kFound);
  pressOn(*room, "key");
  EXPECT_EQ(room->GetMissCount(), 1);
}

TEST_F(SearchRoom, AHintHighlightsARemainingObjectForFourSeconds) {
  SpyRoom* room = standard("MustBeItems = cup\nItemsCount = 0 0 0\n");
  room->Enter(nullptr);
  EXPECT_EQ(room->CanGiveHint(), 1);
  room->ShowHint();
  SpyObject* cup = room->FindObjectByName("cup", false);
  EXPECT_EQ(room->GetHintObject(), cup);
  EXPECT_TRUE(cup->IsHighlighted());
  wait(*room, 3.0f);
  EXPECT_TRUE(cup->IsHighlighted());
  // The same object again: back to full strength.
  room->ShowHint();
  EXPECT_FLOAT_EQ(room->GetHintAge(), names::kHintFadeIn);
  wait(*room, 3.59f);
  EXPECT_TRUE(cup->IsHighlighted());
  wait(*room, 0.02f);
  EXPECT_FALSE(cup->IsHighlighted());
  EXPECT_EQ(room->GetHintObject(), nullptr);

  // The thing a hint shines on takes its click while it shines.
  room->ShowHint();
  pressOn(*room, "cup");
  EXPECT_EQ(room->GetItemsFound(), 1);
  wait(*room, 1.5f);
  EXPECT_EQ(room->CanGiveHint(), 0);
  room->ShowHint();
  EXPECT_EQ(room->GetHintObject(), nullptr);
}

// A ring is clicked in its hole, but a thing lying beneath it and seen through the hole is that
// thing's to click.
TEST_F(SearchRoom, AThingSeenThroughARingsHoleIsClickedThere) {
  roomFiles("test", "[coin]\nClass = Image\nImage = box\nX = 14\nY = 14\n[hoop]\nClass = Image\nImage = hoop\nX = 0\nY = 0\n",
            "[coin]\nObject = coin\n[hoop]\nObject = hoop\n", "coin \"Coin\"\nhoop \"Hoop\"\n");
  // 48 x 48, its band 8 wide round a hole of 32 x 32.
  std::vector<uint32_t> hoop(48 * 48, 0xFF804020u);
  for (int y = 8; y < 40; ++y) {
    for (int x = 8; x < 40; ++x) hoop[static_cast<size_t>(y * 48 + x)] = 0;
  }
  writePicture("rooms/test/images/hoop.png", 48, 48, hoop);
  qp2dtest::writeFile(folder + "rooms/test/images/ImageList.txt",
                      "background.png 8888 8888\nbox.png 8888 8888\nhoop.png 8888 8888\n");
  SpyRoom* room = entered("MustBeItems = coin, hoop\nItemsCount = 0 0 0\n");
  const struct {
    int x, y;
    const char* hovered;
  } points[] = {{24, 24, "coin"}, {10, 10, "hoop"}, {4, 24, "hoop"}, {37, 37, "hoop"}, {60, 24, nullptr}};
  for (const auto& point : points) {
    EXPECT_EQ(hoveredAt(*room, 140 + point.x, point.y), point.hovered ? point.hovered : "nothing") << point.x << "," << point.y;
  }
}

// A click a few pixels beside a thing is that thing's, or the nearest one's when two are near;
// where two things touch, the one under the pixel; inside the outline of tongs, theirs unless a
// thing lies there or near; far from everything, a miss that counts toward the cheater rule.
TEST_F(SearchRoom, AClickBesideAThingIsTheNearestThingsAndOneFarFromAllAMiss) {
  roomFiles("test",
            "[pen]\nClass = Image\nImage = line\nX = 100\nY = 100\n"
            "[cup]\nClass = Image\nImage = box\nX = 110\nY = 100\n"
            "[key]\nClass = Image\nImage = box\nX = 130\nY = 100\n"
            "[coin]\nClass = Image\nImage = dot\nX = 318\nY = 108\n"
            "[tongs]\nClass = Image\nImage = tongs\nX = 300\nY = 100\n",
            "[pen]\nObject = pen\n[cup]\nObject = cup\n[key]\nObject = key\n[coin]\nObject = coin\n[tongs]\nObject = tongs\n",
            "pen \"Pen\"\ncup \"Cup\"\nkey \"Key\"\ncoin \"Coin\"\ntongs \"Tongs\"\n");
  // The pen a line one pixel wide at x 241; the cup from x 250, the key against it from 270; the
  // tongs' two arms (rows 0-1 and 18-19) joined at their right end, open to the left, at 440; a coin
  // between the arms at 458..461, 108..111.
  shape("line", 3, 30, [](int x, int) { return x == 1 ? 0xFF202020u : 0u; });
  shape("dot", 4, 4, [](int, int) { return 0xFFC0A000u; });
  shape("tongs", 30, 20, [](int x, int y) { return y < 2 || y >= 18 || x >= 28 ? 0xFFB0B0B0u : 0u; });
  SpyRoom* room = entered("MustBeItems = pen, cup, key, coin, tongs\nItemsCount = 0 0 0\n");
  const struct {
    int x, y;
    const char* hovered;
    const char* why;
  } points[] = {
      {241, 110, "pen", "on it"},
      {244, 110, "pen", "3 beside it"},
      {245, 110, "pen", "4 beside the pen, 5 beside the cup"},
      {246, 110, "cup", "5 beside the pen, 4 beside the cup"},
      {236, 110, "pen", "5 beside it"},
      {235, 110, "nothing", "6 beside the pen"},
      {269, 110, "cup", "the cup's last pixel, against the key"},
      {270, 110, "key", "the key's first pixel, against the cup"},
      {445, 110, "tongs", "between the arms, far from every pixel"},
      {459, 109, "coin", "on the coin between the arms"},
      {455, 109, "coin", "3 beside the coin between the arms"},
      {435, 110, "nothing", "outside the tongs' outline, far from them"},
  };
  for (const auto& point : points) EXPECT_EQ(hoveredAt(*room, point.x, point.y), point.hovered) << point.why;

  press(*room, 244, 110);
  EXPECT_TRUE(room->FindObjectByName("pen", false)->IsVanishing());
  EXPECT_EQ(room->GetItemsFound(), 1);
  press(*room, 445, 110);
  EXPECT_EQ(room->GetItemsFound(), 2);
  EXPECT_EQ(room->GetMissCount(), 0);
  // Misses far from everything still count: the third quick one marks a cheater.
  for (int miss = 0; miss < 3; ++miss) press(*room, 700, 500);
  EXPECT_TRUE(room->TakeCheaterFlag());
}

// With a part in hand, its place takes the click on all of it as drawn and never on less than the
// part's own size about it; a thing beside the place takes the click where its own pixels are, and
// there and beyond both the part stays in hand.
TEST_F(SearchRoom, APartInHandGoesOntoAllOfItsPlaceNeverLessThanThePart) {
  roomFiles("test",
            "[inkwell]\nClass = Container\nImage = well\nCellsNumber = 2\nX = 300\nY = 300\n"
            "[blotter]\nClass = Image\nImage = box\nX = 310\nY = 300\n"
            "[pen]\nClass = Image\nImage = pen\nX = 100\nY = 400\nPosInContainer = 1\n",
            "[pen]\nObject = pen\nContainers = inkwell\n[blotter]\nObject = blotter\n", "pen \"Pen\"\nblotter \"Blotter\"\n");
  // The inkwell: cells of 6 x 6, the well a block of 4 x 4 with its shadow below; the pen in it
  // stands up from its middle. On the screen the well is at 441..444, 301..305; the pen 30 x 6.
  shape("well", 12, 6, [](int x, int y) {
    if (x < 6) return x >= 1 && x <= 4 && y >= 1 && y <= 4 ? 0xFF101018u : x >= 1 && x <= 4 && y == 5 ? 0x50000000u : 0u;
    return x == 8 && y == 0 ? 0xFF202020u : 0u;
  });
  shape("pen", 30, 6, [](int, int y) { return y >= 2 && y <= 3 ? 0xFF303030u : 0u; });
  SpyRoom* room = entered("MustBeItems = pen, blotter\nItemsCount = 0 0 0\n");
  SpyObject* pen = room->FindObjectByName("pen", false);
  const struct {
    int x, y;
    bool placed;
    const char* why;
  } drops[] = {
      {425, 302, false, "16 left of the well, beyond the pen's width about it"},
      {452, 302, false, "on the blotter beside the well"},
      {430, 302, true, "11 left of the well, inside the pen's width about it"},
  };
  press(*room, 250, 402);
  for (const auto& drop : drops) {
    ASSERT_EQ(room->GetCarried(), pen) << drop.why;
    const size_t boxes = context.boxes.size();
    press(*room, drop.x, drop.y);
    EXPECT_EQ(room->GetCarried(), drop.placed ? nullptr : pen) << drop.why;
    EXPECT_EQ(active(*room, "pen")->IsComplete(), drop.placed) << drop.why;
    EXPECT_EQ(context.boxes.size(), boxes + (drop.placed ? 0 : 1)) << drop.why;
    EXPECT_EQ(room->GetMissCount(), 0) << drop.why;
  }

  // Its place out of sight, a part in hand is given no hint: the lens would light nothing seen.
  room->Leave(nullptr);
  init(*room, "MustBeItems = pen, blotter\nHiddenObjects = inkwell\nItemsCount = 0 0 0\n");
  room->Enter(nullptr);
  press(*room, 250, 402);
  ASSERT_EQ(room->GetCarried(), pen);
  EXPECT_EQ(room->CanGiveHint(), 0);
}

// With a part in hand, a click where it was taken from, read as the part lying there (on its
// pixels, a few beside them, between its arms), puts it down there without a word; anywhere else
// but its place it stays in hand with the container's error; on its place it goes in. None is a miss.
TEST_F(SearchRoom, APartInHandGoesBackWhereItWasTakenAndStaysInHandElsewhere) {
  roomFiles("test",
            "[tongs]\nClass = Image\nImage = tongs\nX = 100\nY = 100\nPosInContainer = 1\n"
            "[cup]\nClass = Image\nImage = box\nX = 100\nY = 160\n"
            "[rack]\nClass = Container\nImage = strip\nCellsNumber = 3\nX = 400\nY = 100\n",
            "[tongs]\nObject = tongs\nContainers = rack\n[cup]\nObject = cup\n", "tongs \"Tongs\"\ncup \"Cup\"\n");
  // The tongs' two arms (rows 0-1 and 18-19) joined at their right end, on the screen at 240..269,
  // 100..119; the cup below them at 240..259, 160..179; the rack at 540..559, 100..119.
  shape("tongs", 30, 20, [](int x, int y) { return y < 2 || y >= 18 || x >= 28 ? 0xFFB0B0B0u : 0u; });
  SpyRoom* room = entered("MustBeItems = tongs, cup\nItemsCount = 0 0 0\n");
  SpyObject* tongs = room->FindObjectByName("tongs", false);
  enum Outcome { kBack, kKept, kPlaced };
  const struct {
    int x, y;
    Outcome outcome;
    const char* why;
  } clicks[] = {
      {255, 101, kBack, "on its arm where it lay"},
      {250, 110, kBack, "between its arms, within its outline"},
      {235, 101, kBack, "5 beside where it lay"},
      {232, 101, kKept, "8 beside where it lay"},
      {250, 165, kKept, "on the cup below where it lay"},
      {700, 500, kKept, "far from everything"},
      {545, 110, kPlaced, "on its rack"},
  };
  for (const auto& click : clicks) {
    if (!room->GetCarried()) press(*room, 255, 101);
    ASSERT_EQ(room->GetCarried(), tongs) << click.why;
    const size_t boxes = context.boxes.size();
    press(*room, click.x, click.y);
    EXPECT_EQ(room->GetCarried(), click.outcome == kKept ? tongs : nullptr) << click.why;
    EXPECT_EQ(context.boxes.size(), boxes + (click.outcome == kKept ? 1 : 0)) << click.why;
    if (click.outcome == kKept) {
      EXPECT_EQ(context.boxes.back().box, names::kMsgContainerError) << click.why;
    }
    if (click.outcome == kBack) {
      EXPECT_FLOAT_EQ(tongs->GetX(), 240.0f) << click.why;
      EXPECT_FLOAT_EQ(tongs->GetY(), 100.0f) << click.why;
      EXPECT_FALSE(tongs->IsInTopLayer()) << click.why;
    }
    EXPECT_EQ(active(*room, "tongs")->IsComplete(), click.outcome == kPlaced) << click.why;
    EXPECT_EQ(room->GetMissCount(), 0) << click.why;
  }
  EXPECT_EQ(room->GetItemsFound(), 1);
}

// A hint shows the thing, or what it is shut in while it is shut (the globe until it has opened,
// the rug over a letter), and never a thing out of sight: with nothing to show it gives nothing.
TEST_F(SearchRoom, AHintShowsWhatAThingIsShutInAndNeverAThingOutOfSight) {
  roomFiles("test",
            "[globe]\nClass = Animation\nImage = globe\nFrameSize = 10 10\nFrameCount = 4\nFPS = 8\nPlayMode = 2\n"
            "EndObject = ticket\nCanReplay = 0\nVanish = 0\nItemClickOnly = 0\nX = 100\nY = 100\n"
            "[ticket]\nClass = Image\nImage = box\nX = 100\nY = 100\n"
            "[rug]\nClass = RevealBody\nImage = box\nMembers = letter\nX = 300\nY = 100\n"
            "[letter]\nClass = Image\nImage = box\nX = 300\nY = 100\n",
            "[ticket]\nObject = ticket\n[letter]\nObject = letter\n", "ticket \"Ticket\"\nletter \"Letter\"\n");
  shape("globe", 40, 10, [](int, int) { return 0xFF3060A0u; });
  SpyRoom* room = make();
  SpyObject* globe = room->FindObjectByName("globe", false);
  SpyObject* ticket = room->FindObjectByName("ticket", false);
  struct Case {
    const char* level;
    const char* shown;  // null: nothing to show
  } cases[] = {
      {"MustBeItems = ticket\n", "globe"},
      {"MustBeItems = letter\n", "rug"},
      {"MustBeItems = ticket\nHiddenObjects = globe\n", nullptr},
      {"MustBeItems = letter\nHiddenObjects = rug\n", nullptr},
  };
  for (const Case& c : cases) {
    init(*room, std::string(c.level) + "ItemsCount = 0 0 0\n");
    room->Enter(nullptr);
    ASSERT_EQ(room->GetActiveItems().size(), 1u) << c.level;
    EXPECT_EQ(room->CanGiveHint(), c.shown ? 1 : 0) << c.level;
    room->ShowHint();
    const SpyObject* hint = room->GetHintObject();
    EXPECT_EQ(hint ? hint->GetName() : std::string("nothing"), c.shown ? c.shown : "nothing") << c.level;
    // What the hint shows stays lit.
    frame(*room);
    EXPECT_EQ(room->GetHintObject(), hint) << c.level;
    wait(*room, 4.0f);
    room->Leave(nullptr);
  }

  // The globe opened: while it opens there is nothing to show; then the ticket itself.
  init(*room, "MustBeItems = ticket\nItemsCount = 0 0 0\n");
  room->Enter(nullptr);
  press(*room, static_cast<int>(globe->GetX()) + 5, static_cast<int>(globe->GetY()) + 5);
  ASSERT_TRUE(globe->IsVanishing());
  EXPECT_EQ(room->CanGiveHint(), 0);
  wait(*room, 0.6f);
  ASSERT_EQ(ticket->GetState(), SpyObject::kInPicture);
  room->ShowHint();
  EXPECT_EQ(room->GetHintObject(), ticket);
}

TEST_F(SearchRoom, TheTestAidSelectsAnItemAndItsObjectsByName) {
  SpyRoom* room = standard(everything());
  room->SelectItemByName("LID");
  ASSERT_NE(room->GetSelectedItem(), nullptr);
  EXPECT_EQ(room->GetSelectedItem()->name, "lid");
  EXPECT_TRUE(room->FindObjectByName("lid", false)->IsSelected());
  EXPECT_TRUE(room->FindObjectByName("pot", false)->IsSelected());
  room->SelectItemByName("nothing");
  EXPECT_EQ(room->GetSelectedItem(), nullptr);
  EXPECT_FALSE(room->FindObjectByName("lid", false)->IsSelected());
  std::wstring names;
  room->AppendActiveItemNames(names);
  EXPECT_EQ(std::count(names.begin(), names.end(), L','), 4);
}

// ---- The record ----

TEST_F(SearchRoom, ARoomSavedMidLevelComesBackAsItWas) {
  SpyRoom* room = standard(everything());
  room->Enter(nullptr);
  pressOn(*room, "coin1");
  wait(*room, 1.5f);
  pressOn(*room, "cup");
  std::vector<uint8_t> bytes;
  SaveWriter out(bytes);
  room->Save(saves, out);

  // The counters lead the record; the visit count ends it.
  SaveReader head(bytes.data(), bytes.size());
  EXPECT_EQ(head.GetI32(), 1);  // clues total
  EXPECT_EQ(head.GetI32(), 0);
  EXPECT_EQ(head.GetI32(), 5);  // items total
  EXPECT_EQ(head.GetI32(), 1);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[bytes.size() - 4], 1);

  SpyRoom* loaded = make();
  init(*loaded, "MustBeItems = cup\nItemsCount = 0 0 0\n");
  SaveReader in(bytes.data(), bytes.size());
  ASSERT_TRUE(loaded->Load(saves, in));
  EXPECT_EQ(loaded->GetItemsTotal(), 5);
  EXPECT_EQ(loaded->GetItemsFound(), 1);
  EXPECT_EQ(loaded->GetVisitCount(), 1);
  ASSERT_EQ(loaded->GetActiveItems().size(), room->GetActiveItems().size());
  for (size_t i = 0; i < room->GetActiveItems().size(); ++i) {
    const SpyItem& a = room->GetActiveItems()[i];
    const SpyItem& b = loaded->GetActiveItems()[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.remaining, b.remaining);
    ASSERT_EQ(a.objects.size(), b.objects.size());
    for (size_t k = 0; k < a.objects.size(); ++k) {
      EXPECT_EQ(a.objects[k]->GetName(), b.objects[k]->GetName());
      EXPECT_EQ(a.containers[k] ? a.containers[k]->GetName() : "", b.containers[k] ? b.containers[k]->GetName() : "");
    }
  }
  EXPECT_EQ(active(*loaded, "coins")->objects.size(), 1u);
  EXPECT_EQ(loaded->GetItemStates(), room->GetItemStates());
  // Written again, the record is the same.
  std::vector<uint8_t> again;
  SaveWriter rewrite(again);
  loaded->Save(saves, rewrite);
  EXPECT_EQ(again, bytes);
}

TEST_F(SearchRoom, ADamagedRecordIsRefusedAndUnknownItemsAreSkipped) {
  SpyRoom* room = standard("MustBeItems = cup, key\nItemsCount = 0 0 0\n");
  std::vector<uint8_t> bytes;
  SaveWriter out(bytes);
  room->Save(saves, out);

  // Every cut is refused and changes nothing.
  SpyRoom* other = make();
  init(*other, "MustBeItems = ring\nItemsCount = 0 0 0\n");
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SaveReader in(bytes.data(), cut);
    EXPECT_FALSE(other->Load(saves, in)) << cut;
  }
  ASSERT_EQ(other->GetActiveItems().size(), 1u);
  EXPECT_EQ(other->GetActiveItems()[0].name, "ring");

  // A count far beyond the record is refused before anything is read for it.
  std::vector<uint8_t> huge = bytes;
  huge[24] = huge[25] = huge[26] = 0xFF;
  huge[27] = 0x7F;
  SaveReader big(huge.data(), huge.size());
  EXPECT_FALSE(other->Load(saves, big));

  // An item this room does not have is logged and left out; objects it does not have are dropped.
  std::vector<uint8_t> odd;
  SaveWriter write(odd);
  for (int32_t value : {0, 0, 2, 0, 0, 1, 2}) write.PutI32(value);
  write.PutString("teapot");
  write.PutI32(0);
  write.PutI32(0);
  write.PutString("cup");
  write.PutI32(2);
  write.PutString("cup");
  write.PutString("cup");
  write.PutString("ghost");
  write.PutString("");
  write.PutI32(5);
  write.PutI32(3);  // state bytes of another count are skipped
  write.PutBytes("\1\1\1", 3);
  write.PutI32(7);
  SaveReader in(odd.data(), odd.size());
  ASSERT_TRUE(other->Load(saves, in));
  EXPECT_TRUE(log->contains("ERROR! Item 'teapot' not found"));
  ASSERT_EQ(other->GetActiveItems().size(), 1u);
  const SpyItem& cup = other->GetActiveItems()[0];
  EXPECT_EQ(cup.objects.size(), 1u);
  EXPECT_EQ(cup.remaining, 1);
  // The pending item was the unknown one's neighbour: it follows its item.
  EXPECT_EQ(other->GetPendingItem(), 0);
  EXPECT_EQ(other->GetVisitCount(), 7);
  EXPECT_EQ(other->GetItemStates().size(), 5u);
}

}  // namespace
}  // namespace gametest
