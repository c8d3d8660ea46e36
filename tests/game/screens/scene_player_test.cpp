// The scene player on our Flash stand-in (on a manual clock) inside a real GUI server, with movies
// written by the SWF writer and clicks injected through the platform's seams.
#include "game/screens/scene_player.h"

#include "engine/file/a_fileserver.h"
#include "engine/locale/a_localeserver.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guiwidget.h"
#include "tests/support/test_support.h"
#include "platform/testing.h"
#include "tests/gui/server_fixture.h"
#include "tools/swf/swf_writer.h"

#include <gtest/gtest.h>

#include <cstring>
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
  statictext heading
  {
    AreaRect 100 160 200 20
  }
  statictext text
  {
    AreaRect 100 180 200 60
  }
}
)";

class Scenes : public guitest::GuiServerTest {
 protected:
  void SetUp() override {
    GuiServerTest::SetUp();
    qpTestUseFlashManualClock(true);
    scenes = qp2dtest::makeTempDir("data");
    app->getFileServer().setAssign("data", scenes);
    // Three frames: 0.3 s.
    std::filesystem::create_directories(scenes + "scenes");
    writeMovie("opening.swf", 3);
    // Two frames, red then green.
    swf::Writer two(200, 100, 10.0);
    for (uint16_t id = 1; id <= 2; ++id) {
      swf::Shape band;
      band.rectangle(0, 0, 200 * 20, 100 * 20,
                     band.addSolidFill(id == 1 ? swf::Rgba{0xFF, 0, 0, 255} : swf::Rgba{0, 0xFF, 0, 255}));
      two.defineShape(id, band, 1);
      two.placeObject2(1, id);
      two.showFrame();
    }
    ASSERT_TRUE(swf::writeFile(scenes + "scenes/two.swf", two.finish(true)));
    folder = scenes + "scenes/";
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
  // A movie of one colour, `frames` long at 10 frames a second.
  void writeMovie(const std::string& name, int frames) {
    swf::Writer movie(200, 100, 10.0);
    swf::Shape shape;
    shape.rectangle(0, 0, 200 * 20, 100 * 20, shape.addSolidFill(swf::Rgba{0x20, 0x80, 0xC0, 255}));
    movie.defineShape(1, shape, 1);
    movie.placeObject2(1, 1);
    for (int i = 0; i < frames; ++i) movie.showFrame();
    ASSERT_TRUE(swf::writeFile(scenes + "scenes/" + name, movie.finish(true)));
  }
  // The buttons as (skip, replay, continue).
  std::string buttons() const {
    return std::string(shown("skip") ? "S" : "-") + (shown("replay") ? "R" : "-") + (shown("continue") ? "C" : "-");
  }

  // The texel of the player's texture at x, y as ARGB; 0 without a texture.
  uint32_t texel(int x, int y) const {
    IDirect3DTexture8* texture = player->getTexture();
    D3DLOCKED_RECT locked{};
    if (!texture || FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return 0;
    uint32_t value = 0;
    std::memcpy(&value, static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch + x * 4, 4);
    texture->UnlockRect(0);
    return value | 0xFF000000u;
  }

  std::unique_ptr<ScenePlayer> player;
  std::string scenes;
  std::string folder;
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

TEST_F(Scenes, ThePointerIsNotSeenOverAPlayingSceneUntilTheMouseMovesOrTheSceneEnds) {
  moveTo(400, 300);
  update();
  player->Play("opening.swf");
  EXPECT_FALSE(gui->IsMouseCursorShown());
  update();
  player->Update();
  EXPECT_FALSE(gui->IsMouseCursorShown());
  moveTo(404, 300);
  update();
  player->Update();
  EXPECT_TRUE(gui->IsMouseCursorShown());

  // Played again, hidden again; the scene's end shows it for the way on.
  player->Play("opening.swf");
  EXPECT_FALSE(gui->IsMouseCursorShown());
  qpTestAdvanceFlashClockMs(400);
  update();
  player->Update();
  EXPECT_EQ(buttons(), "-RC");
  EXPECT_TRUE(gui->IsMouseCursorShown());
  // Skipped, it comes back with the window gone.
  player->Play("opening.swf");
  click(740, 565);
  EXPECT_FALSE(player->IsScenePlaying());
  EXPECT_TRUE(gui->IsMouseCursorShown());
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

TEST_F(Scenes, CaptionsFollowTheMovieFadingInAndOutAndTheLastStaysOnItsEnd) {
  writeMovie("words.swf", 20);
  qp2dtest::writeFile(scenes + "scenes/words.txt",
                      std::string("; first last box text\n0 9 heading cap.first\n4 19 text cap.second\n"
                                  "2 5 nowhere cap.first\n7 3 text cap.second\nnot a caption\n"));
  qp2dtest::writeFile(scenes + "words.txt", std::string("cap.first \"First\"\ncap.second \"Second\"\n"));
  aLocaleServer locale;
  locale.loadFile("data:words.txt", "");
  GUI::Widget* heading = widget("heading");
  GUI::Widget* text = widget("text");
  // A box's text and its own alpha, or "-" when it is empty.
  auto said = [](GUI::Widget* box) {
    const std::wstring& shown = box->GetText();
    if (shown.empty()) return std::string("-");
    return std::string(shown.begin(), shown.end()) + " " + std::to_string(box->GetAlpha(true)).substr(0, 4);
  };

  player->Play("words.swf");
  EXPECT_TRUE(log->contains("no caption box \"nowhere\""));
  EXPECT_TRUE(log->contains("not a caption: \"7 3 text cap.second\""));
  EXPECT_TRUE(log->contains("not a caption: \"not a caption\""));
  // Six frames of fade at either end of a caption; the one that runs to the last frame stays there.
  const struct {
    int frame;
    const char* heading;
    const char* text;
  } kFrames[] = {
      {0, "First 0.16", "-"},      {3, "First 0.66", "-"},        {4, "First 0.83", "Second 0.16"},
      {7, "First 0.50", "Second 0.66"}, {9, "First 0.16", "Second 1.00"}, {10, "-", "Second 1.00"},
      {19, "-", "Second 1.00"},
  };
  int at = 0;
  for (const auto& f : kFrames) {
    qpTestAdvanceFlashClockMs(100.0 * (f.frame - at));
    at = f.frame;
    player->Update();
    EXPECT_EQ(said(heading), f.heading) << "frame " << f.frame;
    EXPECT_EQ(said(text), f.text) << "frame " << f.frame;
  }
  qpTestAdvanceFlashClockMs(500);
  player->Update();
  EXPECT_EQ(buttons(), "-RC");
  EXPECT_EQ(said(text), "Second 1.00");

  // Watch Again starts the words again, read with the movie; a scene without captions leaves the
  // boxes empty.
  std::filesystem::remove(scenes + "scenes/words.txt");
  player->Replay(GUI::EventArgs());
  EXPECT_EQ(said(heading), "First 0.16");
  EXPECT_EQ(said(text), "-");
  player->Play("opening.swf");
  EXPECT_EQ(said(heading), "-");

  // A scene prepared ahead brings the captions read with it.
  qp2dtest::writeFile(scenes + "scenes/words.txt", std::string("0 9 heading cap.first\n"));
  player->Prepare("words.swf");
  std::filesystem::remove(scenes + "scenes/words.txt");
  player->Play("words.swf");
  EXPECT_EQ(said(heading), "First 0.16");
}

// A scene's first frame is in its texture before the first frame of the game shows it: drawn as
// the movie loads, as a prepared scene was drawn at its preparation, or as a replay rewinds the
// movie still loaded, which is not read again.
TEST_F(Scenes, TheFirstPictureIsReadyBeforeTheFirstFrameShowsIt) {
  player->Play("two.swf");
  EXPECT_EQ(texel(10, 10), 0xFFFF0000u);

  // To its end, then replayed after its file went: it starts on its first picture again.
  qpTestAdvanceFlashClockMs(300);
  server->beginFrame();
  player->Draw();
  server->endFrame();
  EXPECT_EQ(texel(10, 10), 0xFF00FF00u);
  std::filesystem::remove(folder + "two.swf");
  player->Update();
  click(540, 565);  // replay
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->GetSceneName(), "two.swf");
  EXPECT_EQ(texel(10, 10), 0xFFFF0000u);
}

TEST_F(Scenes, APreparedScenePlaysFromWhatWasPreparedWhileAnotherPlays) {
  player->Play("opening.swf");
  player->Prepare("two.swf");
  EXPECT_EQ(player->GetPreparedName(), "two.swf");
  // The scene playing goes on as it was.
  EXPECT_EQ(player->GetSceneName(), "opening.swf");
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(texel(10, 10), 0xFF2080C0u);
  click(740, 565);  // skip

  // Prepared, it needs its file no more and shows its first picture at once.
  std::filesystem::remove(folder + "two.swf");
  player->Play("two.swf");
  ASSERT_TRUE(player->IsScenePlaying());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->GetPreparedName(), "");
  EXPECT_EQ(texel(10, 10), 0xFFFF0000u);
  server->setClearColor(0xFF000000);
  server->beginFrame();
  player->Draw();
  server->endFrame();
  EXPECT_EQ(at(frame(), 150, 100), 0xFFFF0000u);
  qpTestAdvanceFlashClockMs(150);
  server->beginFrame();
  player->Draw();
  server->endFrame();
  EXPECT_EQ(at(frame(), 150, 100), 0xFF00FF00u);

  // A scene that cannot be prepared leaves nothing prepared, and is then not played either.
  player->Prepare("nothing.swf");
  EXPECT_EQ(player->GetPreparedName(), "");
  EXPECT_TRUE(log->contains("ScenePlayer: scene \"nothing.swf\" cannot be prepared"));
}

}  // namespace
