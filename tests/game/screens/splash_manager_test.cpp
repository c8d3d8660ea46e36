// Splash sequences from lists written by the test, on a real graphics server and input server
// (keys and clicks through the platform's injection seam).
#include "game/screens/splash_manager.h"

#include "engine/gfx/a_image.h"
#include "engine/input/a_inputserver.h"
#include "platform/dinput8.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A picture fading in from 0xFF112233 for 1 s, standing 2 s, fading out to 0xFF445566 for 1 s.
std::string splash(const std::string& file, int skip, float fadeIn = 1, float show = 2, float fadeOut = 1) {
  return "[splash]\nfile = " + file + "\nfadeincolor = ff112233\nfadeoutcolor = ff445566\nfadeintime = " +
         std::to_string(fadeIn) + "\nshowtime = " + std::to_string(show) + "\nfadeouttime = " + std::to_string(fadeOut) +
         "\nskip = " + std::to_string(skip) + "\n";
}

class Splashes : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    open();
    new aInputServer;  // the application owns it
    picture = writePicture("logo.png", 100, 50, std::vector<uint32_t>(5000, 0xFFFF0000u));
  }
  void TearDown() override {
    splashes.reset();
    app->deleteInputServer();
    ServerFixture::TearDown();
  }

  SplashManager& load(const std::string& list) {
    qp2dtest::writeFile(folder + "splash.ini", list);
    splashes = std::make_unique<SplashManager>(folder + "splash.ini");
    return *splashes;
  }
  // One frame: the input polled, then the update.
  bool step(float dt) {
    app->getInputServer()->update();
    return splashes->Update(dt);
  }
  // Runs frames of dt until the picture index changes or the sequence ends; the frames it took.
  int untilNextPicture(float dt) {
    const int32_t index = splashes->GetIndex();
    int frames = 0;
    while (splashes->GetIndex() == index && frames < 1000) {
      step(dt);
      ++frames;
    }
    return frames;
  }

  std::string picture;
  std::unique_ptr<SplashManager> splashes;
};

TEST_F(Splashes, APictureFadesInStandsAndFadesOutThenTheNextFollows) {
  SplashManager& s = load("[other]\nfile = x\n" + splash(picture, 0) + splash(picture, 0, 0, 0, 0));
  ASSERT_EQ(s.GetEntries().size(), 2u);
  EXPECT_FALSE(s.Update(0.1f));  // not started
  s.Next(true);
  EXPECT_EQ(s.GetIndex(), 0);
  EXPECT_EQ(server->getClearColor(), 0xFF112233u);

  const struct {
    float dt;
    bool running;
    int32_t index;
    float alpha;
    uint32_t clear;
  } frames[] = {
      {0.5f, true, 0, 0.5f, 0xFF112233u},   // fade-in
      {0.5f, true, 0, 1.0f, 0xFF112233u},   // its end
      {1.0f, true, 0, 1.0f, 0xFF112233u},   // shown
      {1.0f, true, 0, 1.0f, 0xFF112233u},
      {0.25f, true, 0, 0.75f, 0xFF445566u},  // fade-out
      {0.75f, true, 0, 0.0f, 0xFF445566u},
      {0.1f, true, 1, 0.0f, 0xFF445566u},   // the next picture
      {0.1f, false, -1, 0.0f, 0xFF000000u},  // all its times 0: over in one frame
  };
  for (const auto& expected : frames) {
    EXPECT_EQ(step(expected.dt), expected.running);
    EXPECT_EQ(s.GetIndex(), expected.index);
    EXPECT_FLOAT_EQ(s.GetAlpha(), expected.alpha);
    EXPECT_EQ(server->getClearColor(), expected.clear);
  }
  EXPECT_EQ(s.GetPicture(), nullptr);
}

// Every picture is loaded as the sequence starts: the frame that passes to the next picture reads
// no file.
TEST_F(Splashes, EveryPictureIsReadyBeforeItsTurn) {
  const std::string second = writePicture("second.png", 20, 10, std::vector<uint32_t>(200, 0xFF00FF00u));
  SplashManager& s = load(splash(picture, 0, 0, 1, 0) + splash(second, 0, 0, 1, 0));
  s.Next(true);
  std::remove(second.c_str());
  untilNextPicture(0.5f);
  ASSERT_EQ(s.GetIndex(), 1);
  ASSERT_NE(s.GetPicture(), nullptr);
  EXPECT_EQ(s.GetPicture()->getWidth(), 20);
  step(0.1f);  // shown
  s.Draw();
  EXPECT_EQ(at(frame(), 400, 300), 0xFF00FF00u);
}

TEST_F(Splashes, TheKeyOrClickSkipsThePictureOrTheRestAsTheEntrySays) {
  struct Case {
    int skip;
    void (*press)(HWND);
    bool thirdShown;
  };
  const Case cases[] = {
      {1, [](HWND) { qpTestInjectDik(DIK_SPACE, true); }, true},
      {1, [](HWND) { qpTestInjectDik(DIK_ESCAPE, true); }, true},
      {1, [](HWND window) { qpTestInjectMouseButton(window, 0, true); }, true},
      {2, [](HWND) { qpTestInjectDik(DIK_SPACE, true); }, false},
      {2, [](HWND window) { qpTestInjectMouseButton(window, 0, true); }, false},
  };
  for (const Case& c : cases) {
    SplashManager& s = load(splash(picture, 1) + splash(picture, c.skip) + splash(picture, 0));
    s.Next(true);
    untilNextPicture(0.1f);
    ASSERT_EQ(s.GetIndex(), 1);
    step(0.5f);  // into the fade-in
    step(0.6f);  // shown
    c.press(app->getWindow());
    step(0.1f);
    qpTestInjectDik(DIK_SPACE, false);
    qpTestInjectDik(DIK_ESCAPE, false);
    qpTestInjectMouseButton(app->getWindow(), 0, false);
    // Fade-out at once: 1 s at 0.1 s a frame, then the next picture or the end.
    EXPECT_LE(untilNextPicture(0.1f), 12) << c.skip;
    EXPECT_EQ(s.GetIndex(), c.thirdShown ? 2 : -1) << c.skip;
  }
}

TEST_F(Splashes, AKeyHeldSinceTheFadeInSkipsNothing) {
  SplashManager& s = load(splash(picture, 2) + splash(picture, 0));
  s.Next(true);
  step(0.5f);
  qpTestInjectDik(DIK_SPACE, true);
  step(0.1f);  // pressed during the fade-in: nothing
  EXPECT_EQ(s.GetIndex(), 0);
  // Held through the show time: 1 s fade-in, 2 s shown, 1 s fade-out at 0.1 s a frame.
  EXPECT_GE(untilNextPicture(0.1f), 33);
  EXPECT_EQ(s.GetIndex(), 1);
  qpTestInjectDik(DIK_SPACE, false);
}

TEST_F(Splashes, AMissingOrEmptyListLeavesTheManagerIdle) {
  for (const char* list : {"", "[notsplash]\nfile = x\n"}) {
    SplashManager& s = load(list);
    s.Next(true);
    EXPECT_FALSE(s.IsRunning());
    EXPECT_FALSE(s.Update(0.1f));
  }
  SplashManager missing(folder + "nothing.ini");
  missing.Next(true);
  EXPECT_FALSE(missing.Update(0.1f));
}

TEST_F(Splashes, ThePictureIsDrawnCentredAtItsAlphaOnTheClearColour) {
  SplashManager& s = load(splash(picture, 0));
  s.Next(true);
  step(1.0f);
  s.Draw();
  std::vector<uint32_t> pixels = frame();
  // 100 x 50 centred: (350, 275) to (449, 324).
  EXPECT_EQ(at(pixels, 350, 275), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 449, 324), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 349, 275), 0xFF112233u);
  EXPECT_EQ(at(pixels, 450, 324), 0xFF112233u);

  s.Next(false);
  EXPECT_EQ(server->getClearColor(), 0xFF000000u);
  const int presents = qpTestDeviceCounts().presents;
  s.Draw();  // nothing runs: no frame of its own
  EXPECT_EQ(qpTestDeviceCounts().presents, presents);
}

}  // namespace
