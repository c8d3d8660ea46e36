// Chapter one of the game as it ships, played headless: the level started by the private message,
// the stateroom entered, every item it chose named by the private message and found by clicks (the
// composite ones carried to their containers, hidden ones first brought out) to the level's regular
// end, which waits for the last thing on the list. Saving stays off after a level started by message, so the player's earlier save is untouched.
#include "engine/file/a_fileserver.h"
#include "game/core/save_load_system.h"
#include "game/rooms/dolbrec_room.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>

namespace {

class LevelOne : public gametest::RealGameTest {};

TEST_F(LevelOne, IsPlayedThroughThePrivateMessagesToItsRegularEnd) {
  start();
  const std::string save = app->getFileServer().manglePath(makePlayerFileName(g_player));
  const std::string earlier = "an earlier game of this player";
  ASSERT_TRUE(qp2dtest::writeFile(save, earlier));

  post(GameApp::kStartLevelMessage, 1);
  frames(0.5);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  EXPECT_TRUE(app->SaveDisabled());
  EXPECT_TRUE(app->IsRoomAvailable("stateroom"));
  EXPECT_FALSE(app->IsRoomAvailable("galley"));

  app->EnterRoom("stateroom");
  frames(1.0);
  SpyRoom* room = currentSearchRoom();
  ASSERT_NE(room, nullptr);
  // The chapter's clues are always among its items.
  std::vector<std::string> chosen;
  for (const SpyItem& item : room->GetActiveItems()) chosen.push_back(item.name);
  for (const char* clue : {"cocoa_cup", "sapphire_case", "torn_photo"}) {
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), clue), chosen.end()) << clue;
  }
  EXPECT_EQ(std::find(chosen.begin(), chosen.end(), "diary"), chosen.end());

  // Everything but one thing found: the chapter waits for the last, its list not yet finished.
  findEverything(chosen.size() - 1);
  frames(2.0);
  EXPECT_FALSE(app->IsRegularEndReached());
  EXPECT_EQ(currentSearchRoom(), room);
  // The last found: the regular end comes on a finished list, and its box takes the player to the
  // detective's cabin, where the countdown runs.
  findEverything();
  frames(2.0);
  for (const SpyItem& item : room->GetActiveItems()) EXPECT_TRUE(item.IsComplete()) << item.name;
  EXPECT_EQ(room->GetItemsFound(), room->GetItemsTotal());
  EXPECT_TRUE(app->IsLevelComplete());
  EXPECT_TRUE(app->IsRegularEndReached());
  EXPECT_TRUE(app->IsInDetectiveRoom());
  EXPECT_GT(app->GetRegularEndCountdown(), 0.0f);

  // The clues are pinned in the detective's cabin: the photograph in its two halves.
  auto* cabin = dynamic_cast<DolbrecRoom*>(app->GetRoom(names::kDetectiveRoom));
  ASSERT_NE(cabin, nullptr);
  std::vector<std::string> evidence;
  for (const EvidenceEntry& entry : cabin->GetEvidence()) evidence.push_back(entry.room + "." + entry.item);
  for (const char* piece : {"stateroom.cocoa_cup", "stateroom.sapphire_case", "stateroom.torn_photo_1", "stateroom.torn_photo_2"}) {
    EXPECT_NE(std::find(evidence.begin(), evidence.end(), piece), evidence.end()) << piece;
  }

  EXPECT_TRUE(log->contains("GameApp: level 1 from \"data:levels/level1.ini\""));
  EXPECT_TRUE(log->contains("GameApp: level 1 reached its regular end"));
  for (const char* fault : {"SpyRoom", "WARNING!", "ERROR!", "Cannot find image", "not registered"}) {
    EXPECT_FALSE(log->contains(fault)) << fault;
  }
  app->shutdown();
  app.reset();
  EXPECT_EQ(qp2dtest::readFile(save), earlier);
}

}  // namespace
