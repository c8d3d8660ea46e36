// The whole game application driven by a test, one frame at a time: the clock manual, no audio
// device, input and window messages injected through the platform's seams, the current player
// restored afterwards. The application class is the test's own subclass of GameApp.
#pragma once

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_particlesystem.h"
#include "engine/input/a_inputserver.h"
#include "game/core/player_profile.h"
#include "gui/a_guiwidget.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

template <class App>
class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qpTestSetClockNs(1000000000LL);
    qpTestAudioWithoutDevice(true);
    aGraphServer::resetFrameStatistics();
    saved = g_player;
    g_player = PlayerProfile();
    g_player.fullscreen = false;
  }
  void TearDown() override {
    end();
    log.reset();
    aParticleSystem::sharedBuffers().reset();
    g_player = saved;
    qpTestUseRealClock();
    qpTestAudioWithoutDevice(false);
    qpTestResetInput();
  }

  // The application on the data folder (ending in "/"), started up; the log watched from then on.
  void launch(const std::string& data) {
    app = std::make_unique<App>(data);
    ASSERT_EQ(app->init("Vesperdale", nullptr, "", "Brannock"), 0);
    // An earlier capture's end would close the new one's log.
    log.reset();
    log = std::make_unique<qp2dtest::LogCapture>();
    ASSERT_TRUE(app->StartUp());
  }
  // The window's end leaves a quit message behind, which no loop takes here.
  void end() {
    if (app) app->shutdown();
    app.reset();
    pump();
  }
  // One pass of the loop: the clock moves, messages go to the window, input is polled, then the
  // frame's update and (unless it said otherwise) render.
  int frame(double ms) {
    qpTestAdvanceClockMs(ms);
    if (mixAudio) {
      // The mixer plays as long as the frame lasts, so sounds end when they would.
      std::vector<int16_t> mixed(2 * static_cast<size_t>(44.1 * ms + 1));
      qpTestPullAudio(mixed.data(), static_cast<int>(mixed.size() / 2));
    }
    pump();
    app->getInputServer()->update();
    const int result = app->update();
    if (result == 0) app->render();
    return result;
  }
  int frame() { return frame(frameMs); }
  // Frames of frameMs each (the last one shorter) until the seconds have passed.
  void frames(double seconds) {
    const double step = frameMs / 1000.0;
    for (double left = seconds; left > 1e-9; left -= step) frame(std::min(frameMs, left * 1000.0));
  }
  static void pump() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  void post(UINT message, WPARAM wParam, LPARAM lParam = 0) {
    PostMessageA(app->getWindow(), message, wParam, lParam);
    pump();
  }
  // A left click at the screen point: one frame each for moving there, pressing and letting go.
  void clickAt(int x, int y, double ms) {
    qpTestInjectMouseMove(app->getWindow(), x, y);
    frame(ms);
    qpTestInjectMouseButton(app->getWindow(), 0, true);
    frame(ms);
    qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame(ms);
  }
  void clickAt(int x, int y) { clickAt(x, y, frameMs); }
  // A card (a box, a tip, the help) takes clicks once it has been on screen a moment.
  void settle(const GUI::Widget* card) {
    for (int i = 0; i < 200 && card && !card->TakesPresses(); ++i) frame();
  }
  // A player's click on the widget, once it takes clicks.
  void clickOn(const GUI::Widget* widget) {
    settle(widget);
    clickAt(widget->GetAbsoluteX() + widget->GetWidth() / 2, widget->GetAbsoluteY() + widget->GetHeight() / 2);
  }

  // The length of a frame where the test names none.
  double frameMs = 50.0;
  // Whether each frame mixes its length of audio (without a device nothing else does).
  bool mixAudio = false;
  PlayerProfile saved;
  std::unique_ptr<App> app;
  std::unique_ptr<qp2dtest::LogCapture> log;
};

}  // namespace gametest
