// Tests run side by side, each emptying its screenshots' folder as it starts: no two may share one.
#include "tests/game/support/real_game_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScreenshotsFolder, IsNamedAfterTheSuiteAndTheTestRunningNow) {
  const std::string folder = gametest::Screenshots::TestFolder();
  const std::string own = "/screenshots/ScreenshotsFolder/IsNamedAfterTheSuiteAndTheTestRunningNow/";
  ASSERT_GE(folder.size(), own.size());
  EXPECT_EQ(folder.substr(folder.size() - own.size()), own);
}

}  // namespace
