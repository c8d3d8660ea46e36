// A started application with a graphics server and an input server in a test: the clock manual, input
// injected through the layer's seams, and the loop's calls to update and render counted and
// scripted.
#pragma once

#include "engine/gfx/a_graphserver.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "platform/testing.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qp2dtest {

class LoopApp : public aApplication {
 public:
  // Called with the number of the frame (from 1); the result is update's.
  std::function<int(int)> onUpdate = [](int) { return 0; };
  std::function<int(int)> onRender = [](int) { return 0; };
  int updates = 0;
  int renders = 0;
  int modeChanges = 0;

  int update() override { return onUpdate(++updates); }
  int render() override { return onRender(++renders); }
  void onDisplayModeChanged() override { ++modeChanges; }
};

class LoopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    qpTestSetClockNs(1000000000LL);
    aGraphServer::resetFrameStatistics();
    app = std::make_unique<LoopApp>();
    ASSERT_EQ(app->init("QpLoop", nullptr, "", "Maker"), 0);
    // After init, so the capture takes the log over.
    log = std::make_unique<LogCapture>();
  }

  void TearDown() override {
    // In the game's order: the servers, then the frame.
    app->deleteInputServer();
    graphics.reset();
    app->shutdown();
    aGraphServer::releaseDirectDraw();
    app.reset();
    log.reset();
    qpTestUseRealAdapterModes();
    qpTestSetRefreshRate(-1);
    qpTestFailDirectInput(QpTestInputFailures{});
    qpTestResetInput();
    qpTestUseRealClock();
  }

  // The window, its devices, and the messages their start leaves handled.
  void open(bool fullscreen = false, bool vsync = true) {
    graphics = std::make_unique<aGraphServer>(800, 600, fullscreen, true, nullptr, 0, vsync);
    input = new aInputServer;  // the application deletes it
    pump();
  }

  // Hands every waiting message to the window, as the loop does.
  void pump() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  HWND window() const { return app->getWindow(); }

  std::unique_ptr<LogCapture> log;
  std::unique_ptr<LoopApp> app;
  std::unique_ptr<aGraphServer> graphics;
  aInputServer* input = nullptr;
};

}  // namespace qp2dtest
