// The scene player on our Flash stand-in (on a manual clock) inside a real GUI server, with movies
// written by the SWF writer and clicks injected through the platform's seams.
#include "game/screens/scene_player.h"

#include "engine/file/a_fileserver.h"
#include "gui/a_guiwidget.h"
#include "platform/testing.h"
#include "tests/gui/server_fixture.h"
#include "tools/swf/swf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char kScript[] = R"(window cut_scene
{
  AreaRect 0 0 800 600
  widget frame
  {
    AreaRect 100 50 200 100
    NotifyRender 1
  }
  widget skip
  {
    AreaRect 700 550 80 30
  }
  widget replay
  {
    AreaRect 500 550 80 30
  }
  widget continue
  {
    AreaRect 600 550 80 30
  }
}
)";

class Scenes : public guitest::GuiServerTest {
 protected:
  void SetUp() override {
    GuiServerTest::SetUp();
    qpTestUseFlashManualClock(true);
    const std::string scenes = qp2dtest::makeTempDir("data");
    app->getFileServer().setAssign("data", scenes);
    // Three frames of one colour at 10 frames a second: 0.3 s.
    swf::Writer movie(200, 100, 10.0);
    swf::Shape shape;
    shape.rectangle(0, 0, 200 * 20, 100 * 20, shape.addSolidFill(swf::Rgba{0x20, 0x80, 0xC0, 255}));
    movie.defineShape(1, shape, 1);
    movie.placeObject2(1, 1);
    for (int i = 0; i < 3; ++i) movie.showFrame();
    std::filesystem::create_directories(scenes + "scenes");
    ASSERT_TRUE(swf::writeFile(scenes + "scenes/opening.swf", movie.finish(true)));
    load(kScript);
    gui->InitializeWidgets();
    player = std::make_unique<ScenePlayer>();
    player->SetupGui(gui->GetRootWidget());
  }
  void TearDown() override {
    player.reset();
    qpTestUseFlashManualClock(false);
    GuiServerTest::TearDown();
  }

  bool shown(const char* name) const { return widget(name)->IsVisible(); }
  // The buttons as (skip, replay, continue).
  std::string buttons() const {
    return std::string(shown("skip") ? "S" : "-") + (shown("replay") ? "R" : "-") + (shown("continue") ? "C" : "-");
  }

  std::unique_ptr<ScenePlayer> player;
};

TEST_F(Scenes, AMissingSceneLeavesThePlayerIdle) {
  EXPECT_FALSE(shown("cut_scene"));
  player->Play("nothing.swf");
  EXPECT_FALSE(player->IsScenePlaying());
  EXPECT_FALSE(shown("cut_scene"));
  EXPECT_TRUE(log->contains("nothing.swf"));
}

TEST_F(Scenes, ASceneEndsWithReplayAndContinueAndReplayPlaysItAgain) {
  player->Play("opening.swf");
  ASSERT_TRUE(player->IsScenePlaying());
  EXPECT_TRUE(shown("cut_scene"));
  EXPECT_EQ(buttons(), "S--");
  player->Update();
  EXPECT_EQ(buttons(), "S--");

  qpTestAdvanceFlashClockMs(400);
  player->Update();
  EXPECT_EQ(buttons(), "-RC");
  EXPECT_TRUE(player->IsScenePlaying());  // the window waits for the player's choice

  click(540, 565);  // replay
  EXPECT_EQ(buttons(), "S--");
  EXPECT_EQ(player->GetSceneName(), "opening.swf");
  EXPECT_TRUE(player->isPlaying());

  qpTestAdvanceFlashClockMs(400);
  player->Update();
  click(640, 565);  // continue
  EXPECT_FALSE(player->IsScenePlaying());
  EXPECT_FALSE(shown("cut_scene"));
}

TEST_F(Scenes, SkipClosesTheWindowAtOnce) {
  player->Play("opening.swf");
  click(740, 565);
  EXPECT_FALSE(player->IsScenePlaying());
  EXPECT_FALSE(shown("cut_scene"));
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(Scenes, APausedSceneHasNotEnded) {
  player->Play("opening.swf");
  aFlashPlayer::pauseAll(true);
  player->Update();
  EXPECT_EQ(buttons(), "S--");
  aFlashPlayer::pauseAll(false);
}

TEST_F(Scenes, DrawShowsTheMovieAtTheFrameWidget) {
  player->Play("opening.swf");
  server->setClearColor(0xFF000000);
  server->beginFrame();
  player->Draw();
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  EXPECT_EQ(at(pixels, 100, 50), 0xFF2080C0u);
  EXPECT_EQ(at(pixels, 299, 149), 0xFF2080C0u);
  EXPECT_EQ(at(pixels, 99, 50), 0xFF000000u);
}

}  // namespace
