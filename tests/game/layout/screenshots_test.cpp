// Tests run side by side, each emptying its screenshots' folder as it starts: no two may share one.
#include "tests/game/support/real_game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Frames go to screenshots/<suite>/<name>/ of the test running now, numbered, and the next start of
// the same test empties that folder first.
TEST(ScreenshotsFolder, IsNamedAfterTheSuiteAndTheTestRunningNow) {
  const std::string own = "/screenshots/ScreenshotsFolder/IsNamedAfterTheSuiteAndTheTestRunningNow/";
  const std::string folder = gametest::Screenshots::TestFolder();
  ASSERT_GE(folder.size(), own.size());
  EXPECT_EQ(folder.substr(folder.size() - own.size()), own);

  const std::vector<uint32_t> pixels(4 * 3, 0xFF336699u);
  {
    gametest::Screenshots shots;
    EXPECT_EQ(shots.Folder(), folder);
    shots.Keep("first", pixels, 4, 3);
    shots.Keep("second", pixels, 4, 3);
  }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) kept.push_back(entry.path().filename().string());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"01_first.png", "02_second.png"}));

  gametest::Screenshots again;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
