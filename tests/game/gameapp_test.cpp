// The game's start, loop and end driven through its input-log switches.
#include "game/app/gameapp.h"
#include "game/core/player_profile.h"
#include "platform/dinput8.h"
#include "platform/testing.h"
#include "tests/game/app/game_data_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using gametest::gameLog;

// Three frames with the pointer on the main menu's quit button: still, pressed, released.
std::string quitLog() {
  std::string bytes;
  auto put = [&bytes](int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
  };
  for (int frame = 0; frame < 3; ++frame) {
    put(256);
    if (frame > 0) {
      put(0);
      bytes.push_back(static_cast<char>(frame == 1 ? 0x80 : 0));
    }
    for (int32_t value : {3, 0, 0, 0, gametest::kQuitX, gametest::kQuitY}) put(value);
  }
  return bytes;
}

// The game in a window, on the small data folder; ends after frames frames when that is not 0.
class WindowedGame : public GameApp {
 public:
  WindowedGame(const std::string& data, int frames) : GameApp(data), m_frames(frames) {
    m_saved = g_player;
    g_player.fullscreen = false;
  }
  ~WindowedGame() override { g_player = m_saved; }
  int update() override {
    int result = GameApp::update();
    return m_frames != 0 && ++m_done >= m_frames ? -1 : result;
  }

 private:
  PlayerProfile m_saved;
  int m_frames;
  int m_done = 0;
};

// The whole program's life with that command line; run's result.
int runGame(const std::string& commandLine, int frames = 0) {
  WindowedGame app(gametest::writeGameData(), frames);
  if (app.init("Vesperdale", nullptr, commandLine.c_str(), "Brannock") != 0) return -100;
  int result = app.run();
  app.shutdown();
  return result;
}

class GameInputLog : public ::testing::Test {
 protected:
  // Escape pressed for the game, the sound system without a device and logs saved beside the
  // program stay with the test.
  void TearDown() override {
    qpTestResetInput();
    qpTestAudioWithoutDevice(false);
    qp2dtest::clearProgramFolder();
  }
};
}  // namespace

TEST_F(GameInputLog, PlayingALogDrivesTheGameToItsEnd) {
  qpTestAudioWithoutDevice(true);
  std::string path = qp2dtest::makeTempDir("logs") + "quit.input";
  qp2dtest::writeFile(path, quitLog());
  EXPECT_EQ(runGame("-play \"" + path + "\""), 0);
  std::string log = qp2dtest::readFile(gameLog());
  EXPECT_NE(log.find("Input log played to its end"), std::string::npos) << log;
  EXPECT_NE(log.find("qp2d Engine stopped"), std::string::npos);
}

TEST_F(GameInputLog, RecordingSavesTheLogBesideTheProgram) {
  std::string program = qp2dtest::programFolder();
  // The player presses Escape in the first frame, which is the last.
  qpTestAudioWithoutDevice(true);
  qpTestInjectDik(DIK_ESCAPE, true);
  EXPECT_EQ(runGame("-record", 1), 0);
  std::string saved = qp2dtest::readFile(program + "record000.input");
  ASSERT_EQ(saved.size(), 33u);
  EXPECT_EQ(saved.substr(0, 5), std::string("\x01\0\0\0\x80", 5));
  EXPECT_NE(qp2dtest::readFile(gameLog()).find("Input log saved: " + program + "record000.input"), std::string::npos);
}

TEST_F(GameInputLog, PlayWithoutALogNameRunsLive) {
  qpTestAudioWithoutDevice(true);
  EXPECT_EQ(runGame("-play", 1), 0);
  EXPECT_NE(qp2dtest::readFile(gameLog()).find("-play needs the name of an input log"), std::string::npos);
}
