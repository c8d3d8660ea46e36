// The level flow on the whole application: level files choosing rooms, the clock with its pause
// toggle, warning and time-over box, the room step (cheats, clues passed on, rooms cleared, the
// regular end), the level's end and the next level's save, and a room saved mid-level.
#include "game/app/gameapp.h"

#include "engine/sound/a_sound.h"
#include "game/core/player_profile.h"
#include "game/core/save_load_system.h"
#include "game/objects/spy_object.h"
#include "game/rooms/dolbrec_room.h"
#include "game/rooms/spy_room.h"
#include "game/services/tip_manager.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guiwidget.h"
#include "platform/testing.h"
#include "tests/game/app/game_data_fixture.h"
#include "tests/game/app/save_test_support.h"
#include "tests/game/support/game_loop_fixture.h"
#include "tests/support/image_fixture.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using gametest::writeIn;

struct Box {
  std::string name;
  int flags;
  std::wstring text;
  std::string textKey;
  aSound* sound;
};

// The application with its message boxes noted, and shown until the test answers them.
class TestGame : public GameApp {
 public:
  using GameApp::GameApp;
  // As the game's queue does, a waiting box with flag 0x80 refuses the boxes after it.
  bool QueueMessageBox(const std::string& box, int flags, const std::wstring& text, aImage* /*image*/, aSound* sound) override {
    if (open < boxes.size() && (boxes.back().flags & 0x80)) return false;
    boxes.push_back({box, flags, text, std::string(), sound});
    return true;
  }
  bool ShowMessageBox(const std::string& box, int flags, const std::string& textKey, aImage* /*image*/, aSound* sound) override {
    if (open < boxes.size() && (boxes.back().flags & 0x80)) return false;
    boxes.push_back({box, flags, std::wstring(), textKey, sound});
    return true;
  }
  bool IsModalShown() override { return open < boxes.size() || GameApp::IsModalShown(); }
  // Every box so far is answered.
  void Answer() { open = boxes.size(); }

  void SetTimeLeft(float seconds) { m_timeLeft = seconds; }
  bool LowTimeWarningGiven() const { return m_lowTimeWarningGiven; }
  void SkipMapGreeting() { m_mapSeen = true; }
  aSound* LevelEndSound() const { return m_levelEndSound; }
  GUI::Widget* Find(const std::string& name) const { return FindWindow(name); }

  bool DetectiveFlag() const { return m_detectiveFlag; }

  std::vector<Box> boxes;
  size_t open = 0;
};

std::string saveFile() { return std::string(getenv("HOME")) + "/Saved Games/Brannock/Vesperdale/544553544552.dat"; }

// A search room's folder: 20 x 20 objects at the places given, and the items.
void writeRoom(const std::string& folder, const std::string& room, const std::string& objects, const std::string& items,
               const std::string& texts) {
  const std::string root = "rooms/" + room + "/";
  qp2dtest::Picture box;
  box.width = box.height = 20;
  box.channels = 4;
  box.samples.assign(20 * 20 * 4, 0xFF);
  writeIn(folder, root + "images/box.png", "");
  qp2dtest::writeFile(folder + root + "images/box.png", qp2dtest::encodePng(box));
  writeIn(folder, root + "images/ImageList.txt", "box.png 8888 8888\n");
  writeIn(folder, root + "sounds/SoundList.txt", "");
  writeIn(folder, root + "sounds/ambient.ini", "[still]\nmusvolume = 0.5\n");
  writeIn(folder, root + "objects.ini", objects);
  writeIn(folder, root + "items.ini", items);
  writeIn(folder, "loc/room_" + room + ".txt", texts);
}

std::string object(const std::string& name, int x, int y) {
  return "[" + name + "]\nClass = Image\nImage = box\nX = " + std::to_string(x) + "\nY = " + std::to_string(y) + "\n";
}

std::string roomButton(const std::string& name, int x) {
  return "  roombutton " + name + "\n  {\n    AreaRect " + std::to_string(x) +
         " 100 100 80\n    statictext\n    {\n      AreaRect 0 0 10 10\n    }\n"
         "    staticimage done\n    {\n      AreaRect 0 0 10 10\n    }\n"
         "    statictext counter\n    {\n      AreaRect 0 0 10 10\n    }\n  }\n";
}

class Level : public gametest::GameLoopTest<TestGame> {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    g_player.name = "TESTER";
  }

  // Three rooms on the map; two levels: the cabin, then the cabin and the deck.
  void writeData() {
    folder = gametest::writeGameData();
    writeIn(folder, "levels/level1.ini",
            "[General]\nTime = 300\nHintsCount = 3\nRandomLeft = 0\n[Room.cabin]\nMustBeItems = cup, ring\nItemsCount = 0 0 0\n");
    writeIn(folder, "levels/level2.ini",
            "[General]\nTime = 200\nHintsCount = 1\nRandomLeft = 1\n[Room.]\n[Room.deck]\nMustBeItems = rope, anchor\n"
            "ItemsCount = 0 0 0\n[Room.cabin]\nMustBeItems = key\nItemsCount = 0 0 0\n[Room.deck]\n");
    writeRoom(folder, "cabin", object("cup", 0, 0) + object("ring", 100, 0) + object("key", 200, 0),
              "[cup]\nObject = cup\n[ring]\nObject = ring\nClue = 1\n[key]\nObject = key\n",
              "cup \"Cup\"\nring \"Ring\"\nkey \"Key\"\n");
    writeRoom(folder, "deck", object("rope", 0, 0) + object("anchor", 100, 0), "[rope]\nObject = rope\n[anchor]\nObject = anchor\n",
              "rope \"Rope\"\nanchor \"Anchor\"\n");
    writeRoom(folder, "hold", "", "", "");
    writeIn(folder, "music/playlist.txt", "first.ogg\r\n\r\nsecond.ogg\n");
    writeIn(folder, "loc/game.txt",
            "level_header \"Chapter %d\"\ntime_paused \"Paused\"\nmap_rooms_left \"Rooms: %d\"\nmap_items_left \"Hidden: %d\"\n");
    writeIn(folder, "loc/levels.txt", "lev1.title \"First\"\nlev1.regular_end \"Done: %d\"\nlev2.title \"Second\"\n");
    writeIn(folder, "loc/boxes.txt", "msgbox_timeover \"Too late.\"\n");
    // Sounds of the shell; the level's end sound lasts four seconds.
    const std::vector<int16_t> tenth(4410, 1000), long4(4 * 44100, 1000);
    std::filesystem::create_directories(folder + "sounds");
    std::string list;
    for (const char* sound : {"level_failed", "low_time", "room_enter", "room_exit", "room_clear", "show_hint", "multiclick",
                              "object_click_bad", "object_click_good", "found_clue", "level_end"}) {
      const bool isEnd = std::string(sound) == "level_end";
      qp2dtest::writeFile(folder + "sounds/" + sound + ".wav",
                          qp2dtest::encodeSound(qp2dtest::SoundFormat::Wav, isEnd ? long4 : tenth, 1, 44100));
      list += std::string(sound) + ".wav 1.0\n";
    }
    writeIn(folder, "sounds/SoundList.txt", list);
    std::string lines;
    for (int line = 0; line < 4; ++line) {
      lines += "  crossbutton line" + std::to_string(line) + "\n  {\n    AreaRect 4 " + std::to_string(100 + 20 * line) +
               " 130 12\n  }\n";
    }
    writeIn(folder, "gui/main.agui",
            "window title_screen\n{\n  AreaRect 550 0 250 600\n  imagebutton btn_quit\n  {\n    AreaRect 20 500 200 40\n  }\n}\n"
            "window overlay\n{\n  AreaRect 0 0 800 600\n  Visible 0\n}\n"
            "window game_panel\n{\n  AreaRect 0 0 140 600\n  Visible 0\n"
            "  statictext timer_text\n  {\n    AreaRect 10 10 120 20\n  }\n}\n"
            "window info_spyroom\n{\n  AreaRect 0 0 140 600\n  Visible 0\n" + lines + "}\n"
            "window ship_map\n{\n  AreaRect 140 0 660 600\n  Visible 0\n" + roomButton("cabin", 10) + roomButton("deck", 200) +
            roomButton("hold", 400) + "}\n"
            "window map_info\n{\n  AreaRect 140 440 660 160\n  Visible 0\n"
            "  statictext map_level_title\n  {\n    AreaRect 0 0 100 20\n  }\n"
            "  statictext map_level_num\n  {\n    AreaRect 0 20 100 20\n  }\n"
            "  statictext map_rooms_left\n  {\n    AreaRect 0 40 100 20\n  }\n"
            "  statictext map_items_left\n  {\n    AreaRect 0 60 100 20\n  }\n}\n"
            // The cabin's evidence in the detective's room: the ring's two pieces.
            "window evidence_room\n{\n  AreaRect 140 0 660 600\n  Visible 0\n  window cabin\n  {\n    AreaRect 0 0 660 600\n"
            "    evidence ring\n    {\n      AreaRect 0 0 20 20\n    }\n    evidence ring_1\n    {\n      AreaRect 30 0 20 20\n    }\n"
            "  }\n}\n");
  }
  void start() {
    writeData();
    launch(folder);
    // A profiles file left by an earlier test may have named another player.
    g_player.name = "TESTER";
    frame();
    ASSERT_TRUE(app->AreResourcesLoaded());
    app->SkipMapGreeting();
  }
  // The level loaded as a save's game would be, with saving on.
  void play(int level) {
    g_player.level = level;
    g_player.stage = 0;
    app->LoadLevel(false, false);
  }
  SpyRoom* room(const std::string& name) const { return dynamic_cast<SpyRoom*>(app->GetRoom(name)); }
  std::wstring text(const std::string& widget) const { return app->Find(widget)->GetText(); }
  // Clicks take short frames: three quick misses are a cheat.
  void clickAt(int x, int y) { GameLoopTest::clickAt(x, y, 10); }
  // A click inside the object of the current room.
  void clickOn(const std::string& name) {
    const SpyObject* target = room(app->GetCurrentRoom()->GetName())->FindObjectByName(name, false);
    ASSERT_NE(target, nullptr);
    clickAt(static_cast<int>(target->GetX()) + 10, static_cast<int>(target->GetY()) + 10);
  }

  std::string folder;
};

TEST_F(Level, TheLevelFileChoosesRoomsTimeHintsAndTexts) {
  start();
  EXPECT_EQ(app->GetLevelCount(), 2);
  ASSERT_NE(room("cabin"), nullptr);
  ASSERT_NE(room("deck"), nullptr);
  ASSERT_NE(room("hold"), nullptr);
  EXPECT_TRUE(log->contains("Constructing room [") && log->contains("] 'hold' "));

  post(GameApp::kStartLevelMessage, 1);
  EXPECT_EQ(app->GetLevelRooms(), std::vector<std::string>({"salon", "dolbrec", "cabin"}));
  EXPECT_FLOAT_EQ(app->GetTimeLeft(), 300.0f);
  EXPECT_EQ(app->GetHintsLeft(), 3);
  EXPECT_TRUE(app->Find("cabin")->IsVisible(true));
  EXPECT_FALSE(app->Find("deck")->IsVisible(true));
  EXPECT_EQ(text("map_level_title"), L"First");
  EXPECT_EQ(text("map_level_num"), L"Chapter 1");
  EXPECT_EQ(text("map_rooms_left"), L"Rooms: 1");
  EXPECT_EQ(text("map_items_left"), L"Hidden: 2");
  EXPECT_TRUE(room("cabin")->IsLoaded());
  EXPECT_FALSE(room("deck")->IsLoaded());
  EXPECT_EQ(room("cabin")->GetItemsTotal(), 2);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);

  // A room outside the level, or none of that name: logged, nothing changes.
  app->EnterRoom("deck");
  app->EnterRoom("attic");
  EXPECT_TRUE(log->contains("GameApp: room \"deck\" is not open in level 1"));
  EXPECT_TRUE(log->contains("GameApp: there is no room \"attic\""));
  EXPECT_EQ(app->GetCurrentRoom(), nullptr);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);

  // "Room." alone names no room; a room named twice is listed twice.
  post(GameApp::kStartLevelMessage, 2);
  EXPECT_EQ(app->GetLevelRooms(), std::vector<std::string>({"salon", "dolbrec", "deck", "cabin", "deck"}));
  EXPECT_TRUE(room("deck")->IsLoaded());
  EXPECT_EQ(text("map_level_title"), L"Second");
  EXPECT_EQ(text("map_rooms_left"), L"Rooms: 2");
  EXPECT_EQ(app->GetHintsLeft(), 1);
  // The music list is two lines long: level 3 would take the first again.
  EXPECT_EQ(app->GetLevelMusic(1), "first.ogg");
  EXPECT_EQ(app->GetLevelMusic(2), "second.ogg");
  EXPECT_EQ(app->GetLevelMusic(3), "first.ogg");
}

TEST_F(Level, TheClockRunsInARoomWarnsAndEndsInTheTimeOverBox) {
  start();
  post(GameApp::kStartLevelMessage, 1);
  frame();
  EXPECT_TRUE(app->IsClockPaused());
  EXPECT_EQ(text("timer_text"), L"Paused");
  app->SetTimeLeft(121.5f);
  app->EnterRoom("cabin");
  EXPECT_EQ(app->GetState(), GameApp::kStateRoom);
  EXPECT_FALSE(app->Find("ship_map")->IsVisible(true));
  // A change of the pause goes through when the one-bit toggle turns to 1: the map's pause took the
  // first turn, so the room's takes two frames.
  frame(100);
  EXPECT_TRUE(app->IsClockPaused());
  EXPECT_FLOAT_EQ(app->GetTimeLeft(), 121.5f);
  frame(100);
  EXPECT_FALSE(app->IsClockPaused());
  EXPECT_EQ(text("timer_text"), L"02:01");
  EXPECT_NEAR(app->GetTimeLeft(), 121.4f, 1e-3);
  // A box shown for one frame only turns the toggle to 0 ...
  app->boxes.push_back({"msgbox_text", 0, L"", "", nullptr});
  frame(100);
  EXPECT_FALSE(app->IsClockPaused());
  app->Answer();
  frame(100);
  EXPECT_NEAR(app->GetTimeLeft(), 121.2f, 1e-3);
  // ... so the next box stops the clock at once.
  app->boxes.push_back({"msgbox_text", 0, L"", "", nullptr});
  frame(100);
  EXPECT_TRUE(app->IsClockPaused());
  EXPECT_EQ(text("timer_text"), L"Paused");
  EXPECT_NEAR(app->GetTimeLeft(), 121.2f, 1e-3);
  app->Answer();
  frame(100);
  EXPECT_TRUE(app->IsClockPaused());
  frame(100);
  EXPECT_FALSE(app->IsClockPaused());
  EXPECT_NEAR(app->GetTimeLeft(), 121.1f, 1e-3);

  // At 120 s the warning, once.
  EXPECT_FALSE(app->LowTimeWarningGiven());
  frames(1.05);
  EXPECT_TRUE(app->LowTimeWarningGiven());
  EXPECT_EQ(text("timer_text"), L"02:00");
  const size_t before = app->boxes.size();
  // At 0 the time-over box, once: it stops the clock.
  app->SetTimeLeft(1.3f);
  frames(1.0);
  EXPECT_LT(app->GetTimeLeft(), 1.0f);
  ASSERT_EQ(app->boxes.size(), before + 1);
  EXPECT_EQ(app->boxes.back().name, "msgbox_timeover");
  EXPECT_EQ(app->boxes.back().flags, 0x85);
  EXPECT_EQ(app->boxes.back().text, L"Too late.");
  EXPECT_NE(app->boxes.back().sound, nullptr);
  EXPECT_TRUE(app->IsClockPaused());
}

TEST_F(Level, FindsPassCluesOnCheatsCostTimeAndTheLastFindEndsTheLevel) {
  start();
  post(GameApp::kStartLevelMessage, 1);
  app->EnterRoom("cabin");
  frame();
  // Three quick misses: thirty seconds and the warning.
  const float time = app->GetTimeLeft();
  for (int miss = 0; miss < 3; ++miss) clickAt(700, 500);
  EXPECT_NEAR(app->GetTimeLeft(), time - 30.0f - 0.13f, 0.1f);
  ASSERT_FALSE(app->boxes.empty());
  EXPECT_EQ(app->boxes.back().name, "msgbox_cheater_warning");
  EXPECT_EQ(app->boxes.back().flags, 0);
  app->Answer();

  // The cup is no clue; the ring is, and it goes on to the detective's room as evidence.
  auto* detective = dynamic_cast<DolbrecRoom*>(app->GetRoom("dolbrec"));
  ASSERT_NE(detective, nullptr);
  clickOn("cup");
  EXPECT_TRUE(detective->GetEvidence().empty());
  EXPECT_FALSE(app->DetectiveFlag());
  EXPECT_EQ(room("cabin")->GetItemsFound(), 1);
  EXPECT_EQ(text("map_items_left"), L"Hidden: 1");
  clickOn("ring");
  frames(1.5);
  ASSERT_EQ(detective->GetEvidence().size(), 2u);
  EXPECT_EQ(detective->GetEvidence()[0].item, "ring");
  EXPECT_EQ(detective->GetEvidence()[1].item, "ring_1");
  EXPECT_EQ(detective->GetEvidence()[0].room, "cabin");
  EXPECT_TRUE(app->DetectiveFlag());
  // The room's and the level's end at once: the colonel's box, the countdown starts.
  EXPECT_TRUE(app->IsRegularEndReached());
  EXPECT_TRUE(app->IsLevelComplete());
  EXPECT_EQ(app->boxes.back().name, "msgbox_colonel_quist");
  EXPECT_EQ(app->boxes.back().flags, 4);
  EXPECT_EQ(app->boxes.back().text, L"Done: 2");
  EXPECT_EQ(app->GetRegularEndCountdown(), 0.0f);
  EXPECT_TRUE(app->Find("done")->IsVisible(true));
  EXPECT_TRUE(log->contains("GameApp: level 1 reached its regular end"));
}

TEST_F(Level, ACheatCostsNoMoreThanTheTimeLeft) {
  start();
  post(GameApp::kStartLevelMessage, 1);
  app->EnterRoom("cabin");
  frames(0.2);
  app->SetTimeLeft(12.0f);
  for (int miss = 0; miss < 3; ++miss) clickAt(700, 500);
  EXPECT_EQ(app->GetTimeLeft(), 0.0f);
  frame();
  EXPECT_EQ(app->GetTimeLeft(), 0.0f);
}

TEST_F(Level, ARoomClearedBeforeTheLevelEndsSaysSoAndObjectsMayBeLeft) {
  start();
  post(GameApp::kStartLevelMessage, 2);
  app->EnterRoom("cabin");
  frame();
  clickOn("key");
  frames(1.5);
  // The deck is still to search: the room's own box.
  EXPECT_FALSE(app->IsRegularEndReached());
  ASSERT_FALSE(app->boxes.empty());
  EXPECT_EQ(app->boxes.back().name, "msgbox_roomclear");
  EXPECT_EQ(app->boxes.back().flags, 1);
  app->Answer();
  EXPECT_EQ(text("map_rooms_left"), L"Rooms: 1");
  // The level leaves one object to chance: one of the deck's two is enough.
  app->EnterRoom("deck");
  frame();
  clickOn("rope");
  frames(1.5);
  EXPECT_TRUE(app->IsRegularEndReached());
  EXPECT_FALSE(room("deck")->IsCompleted());
}

TEST_F(Level, AClosedLevelEndsAfterThreeSecondsAndItsSoundWithTheNextLevelSaved) {
  start();
  std::remove(saveFile().c_str());
  play(1);
  app->EnterRoom("cabin");
  frame();
  app->CloseLevel();
  EXPECT_TRUE(app->IsLevelClosed());
  EXPECT_TRUE(app->Find("overlay")->IsVisible(true));
  ASSERT_NE(app->LevelEndSound(), nullptr);
  EXPECT_TRUE(app->LevelEndSound()->isPlaying());
  frames(3.5);
  // The sound has not played out yet.
  EXPECT_EQ(g_player.level, 1);
  std::vector<int16_t> mixed(2 * 44100);
  for (int second = 0; second < 5; ++second) qpTestPullAudio(mixed.data(), 44100);
  EXPECT_FALSE(app->LevelEndSound()->isPlaying());
  frame();
  EXPECT_EQ(g_player.level, 2);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  EXPECT_EQ(app->GetCurrentRoom(), nullptr);
  EXPECT_FALSE(app->IsLevelClosed());
  EXPECT_FALSE(app->Find("overlay")->IsVisible(true));
  ASSERT_TRUE(qp2dtest::fileExists(saveFile()));
  SaveLoadSystem saves(1);
  ASSERT_TRUE(saves.Load(saveFile(), kSaveVersion));

  // The last level's end deletes the save and goes back to the title.
  app->CloseLevel();
  frames(3.5);
  for (int second = 0; second < 5; ++second) qpTestPullAudio(mixed.data(), 44100);
  frame();
  EXPECT_FALSE(qp2dtest::fileExists(saveFile()));
  EXPECT_EQ(app->GetState(), GameApp::kStateTitle);
}

TEST_F(Level, ARoomSavedMidLevelIsThereAgainAfterLoading) {
  start();
  std::remove(saveFile().c_str());
  play(1);
  app->EnterRoom("cabin");
  frame();
  clickOn("cup");
  EXPECT_EQ(room("cabin")->GetItemsFound(), 1);
  app->SaveGame();
  end();

  g_player.level = 0;
  start();
  ASSERT_TRUE(app->LoadGame());
  EXPECT_EQ(g_player.level, 1);
  SpyRoom* cabin = room("cabin");
  EXPECT_EQ(cabin->GetItemsFound(), 1);
  EXPECT_EQ(cabin->GetItemsTotal(), 2);
  EXPECT_EQ(cabin->GetVisitCount(), 1);
  EXPECT_EQ(cabin->FindObjectByName("cup", false)->GetState(), SpyObject::kFound);
  EXPECT_EQ(cabin->FindObjectByName("ring", false)->GetState(), SpyObject::kInPicture);
  std::remove(saveFile().c_str());
}

}  // namespace

namespace {

// The records of a player's save, in their order.
std::vector<savetest::Record> recordsOf(const std::string& path) {
  const savetest::Bytes plain = savetest::unseal(savetest::readBytes(path));
  std::vector<savetest::Record> records;
  size_t at = 8;
  for (uint32_t i = 0, count = savetest::getU32(plain, 4); i < count; ++i) {
    savetest::Record record;
    while (plain[at] != 0) record.name.push_back(static_cast<char>(plain[at++]));
    const uint32_t length = savetest::getU32(plain, at + 1);
    at += 5;
    record.data.assign(plain.begin() + static_cast<std::ptrdiff_t>(at), plain.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    records.push_back(record);
  }
  return records;
}

TEST_F(Level, ASaveWithOneRefusedRecordStartsANewGameWithNothingOfItApplied) {
  start();
  std::remove(saveFile().c_str());
  play(2);
  app->EnterRoom("cabin");
  frame();
  clickOn("key");
  frames(1.5);
  ASSERT_EQ(room("cabin")->GetItemsFound(), 1);
  app->SaveGame();
  // The last record is cut to nothing: the "app" record and the cabin's come before it and are fine.
  std::vector<savetest::Record> records = recordsOf(saveFile());
  ASSERT_GT(records.size(), 3u);
  ASSERT_EQ(records.front().name, "app");
  records.back().data.clear();
  const savetest::Bytes damaged = savetest::seal(savetest::plainContainer(records));
  end();

  start();
  savetest::writeBytes(saveFile(), damaged);
  app->OnStartClicked(GUI::EventArgs());
  EXPECT_TRUE(log->contains("SaveLoadSystem: record \"" + records.back().name + "\" is damaged"));
  EXPECT_EQ(g_player.level, 1);
  EXPECT_EQ(g_player.stage, 0);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  EXPECT_EQ(room("cabin")->GetItemsFound(), 0);
  EXPECT_EQ(room("cabin")->GetVisitCount(), 0);
  EXPECT_NE(room("cabin")->FindObjectByName("key", false)->GetState(), SpyObject::kFound);
  EXPECT_FLOAT_EQ(app->GetTimeLeft(), 300.0f);
  EXPECT_EQ(savetest::readBytes(saveFile() + ".damaged"), damaged);
  std::remove((saveFile() + ".damaged").c_str());
}

}  // namespace

namespace {

// Through the game's own level changes (a level played, closed, the next loaded by the frame), each
// tip is offered a few times per level: how often it may show depends on its levels and its shows.
TEST_F(Level, ATipsShowsAreCountedOncePerLevelByTheNextLevelsLoad) {
  struct Case {
    const char* tip;
    int levelsCount;
    int timesPerLevel;
    int shownInFirst;
    // Shows the tip takes when offered three times in the second and in the third level.
    int second;
    int third;
  };
  const Case cases[] = {
      {"one_level_shown", 1, 1, 1, 0, 0},
      {"one_level_not_shown", 1, 1, 0, 1, 0},
      {"one_level_twice", 1, 2, 1, 0, 0},
      {"two_levels_shown", 2, 1, 1, 1, 0},
      {"two_levels_twice", 2, 2, 2, 2, 0},
      {"two_levels_twice_shown_once", 2, 2, 1, 2, 0},
      {"every_level", -1, 1, 1, 1, 1},
      {"every_level_twice", -1, 2, 2, 2, 2},
  };
  writeData();
  std::string tips = "[General]\nFadeTime = 0.1\nCloseAnywhereTime = 0.1\n";
  for (const Case& c : cases) {
    tips += std::string("[") + c.tip + "]\nLevelsCount = " + std::to_string(c.levelsCount) +
            "\nTimesPerLevel = " + std::to_string(c.timesPerLevel) + "\n";
  }
  writeIn(folder, "tips.ini", tips);
  writeIn(folder, "levels/level3.ini", "[General]\nTime = 100\n[Room.cabin]\nMustBeItems = cup\nItemsCount = 0 0 0\n");
  launch(folder);
  g_player.name = "TESTER";
  frame();
  ASSERT_TRUE(app->AreResourcesLoaded());
  app->SkipMapGreeting();
  TipManager* manager = TipManager::getSingleton();
  ASSERT_NE(manager, nullptr);
  auto offer = [&](const char* tip, int times) {
    int shown = 0;
    for (int i = 0; i < times; ++i) {
      if (manager->ShowTip(tip, 400, 300, L"")) ++shown;
      manager->HideTip();
    }
    return shown;
  };
  // The level closes; the frame loads the next one once the end's sound has played out.
  auto closeLevel = [&](int next) {
    app->EnterRoom("cabin");
    frame();
    app->CloseLevel();
    frames(3.5);
    std::vector<int16_t> mixed(2 * 44100);
    for (int second = 0; second < 5; ++second) qpTestPullAudio(mixed.data(), 44100);
    frame();
    ASSERT_EQ(g_player.level, next);
  };

  play(1);
  for (const Case& c : cases) EXPECT_EQ(offer(c.tip, c.shownInFirst), c.shownInFirst) << c.tip;
  ASSERT_NO_FATAL_FAILURE(closeLevel(2));
  for (const Case& c : cases) EXPECT_EQ(offer(c.tip, 3), c.second) << c.tip << " in the second level";
  ASSERT_NO_FATAL_FAILURE(closeLevel(3));
  for (const Case& c : cases) EXPECT_EQ(offer(c.tip, 3), c.third) << c.tip << " in the third level";
}

}  // namespace
