// The main loop, the window procedure, the error box, the loading thread and the crash handler.
#include "engine/gfx/a_anim.h"
#include "engine/kernel/a_application.h"
#include "engine/kernel/a_errors.h"
#include "engine/util/a_log.h"
#include "tests/engine/input/loop_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/mman.h>
#include <thread>

using qp2dtest::fileExists;
using qp2dtest::LoopFixture;

namespace {
std::string userData() { return std::string(getenv("XDG_DATA_HOME")) + "/Maker/QpLoop/"; }

// A loading routine that works until the test lets it end.
std::atomic<bool> g_holdLoading{false};
DWORD WINAPI heldRoutine(LPVOID) {
  while (g_holdLoading.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}
DWORD WINAPI returnsArgument(LPVOID argument) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(argument)); }

using MainLoop = LoopFixture;
}  // namespace

TEST_F(MainLoop, WithoutAGraphicsServerItEndsAtOnce) {
  EXPECT_EQ(app->run(), 1);
  EXPECT_TRUE(log->contains("aApplication: Error, aGraphServer object not created!"));
  EXPECT_EQ(app->updates, 0);
}

TEST_F(MainLoop, ANegativeUpdateClosesTheWindowAndRunReturns) {
  open();
  app->onUpdate = [](int frame) { return frame == 3 ? -1 : 0; };
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(app->updates, 3);
  // The frame that closed still drew nothing after its update.
  EXPECT_EQ(app->renders, 2);
  EXPECT_FALSE(app->isRunning());
}

TEST_F(MainLoop, APositiveUpdateSkipsRenderAndPrintScreenSavesOncePerPress) {
  open();
  app->onUpdate = [](int frame) {
    if (frame == 1) qpTestInjectDik(DIK_SYSRQ, true);
    return frame == 5 ? -1 : 5;
  };
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(app->renders, 0);
  std::string shots = userData() + "ScreenShots/";
  EXPECT_TRUE(fileExists(shots + "ScreenShot000.bmp"));
  EXPECT_FALSE(fileExists(shots + "ScreenShot001.bmp"));
}

TEST_F(MainLoop, ANegativeRenderClosesToo) {
  open();
  app->onRender = [](int frame) { return frame == 2 ? -1 : 0; };
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(app->updates, 2);
}

TEST_F(MainLoop, PausedRendersWithoutUpdating) {
  open();
  app->setPaused(true);
  app->onRender = [](int frame) { return frame == 4 ? -1 : 0; };
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(app->updates, 0);
  EXPECT_EQ(app->renders, 4);
}

TEST_F(MainLoop, AltEnterSwitchesFullScreenOncePerPress) {
  open();
  app->onUpdate = [](int frame) {
    if (frame == 1) {
      qpTestInjectDik(DIK_LMENU, true);
      qpTestInjectDik(DIK_RETURN, true);
    }
    return frame == 4 ? -1 : 0;
  };
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(app->modeChanges, 1);
  EXPECT_TRUE(graphics->isFullscreen());
  // The frame of the switch had no update: five frames, four updates, and no render in the last.
  EXPECT_EQ(app->updates, 4);
  EXPECT_EQ(app->renders, 4);
}

namespace {
// While the loop waits for the window to come back: the mouse moved over it, a key pressed, then
// the window closed.
HWND g_awayWindow = nullptr;
int g_waits = 0;
void whileAway() {
  switch (++g_waits) {
    case 1: qpTestInjectMouseMove(g_awayWindow, 40, 30); break;
    case 2:
      qpTestInjectDik(DIK_SPACE, true);
      qpTestInjectDik(DIK_SPACE, false);
      break;
    case 3: qpTestInjectWindowEvent(g_awayWindow, QpTestWindowEvent::Close); break;
    default: break;
  }
}
}  // namespace

// The window going to the background is drawn once more, paused, for what it shows while the loop
// waits; then no frame runs, whatever comes meanwhile. A loop that ran frames while away would end
// itself at its fourth drawing.
TEST_F(MainLoop, GoingInactiveDrawsThePausedScreenOnceThenNoFramesRun) {
  open();
  bool pausedWhenDrawn = false;
  app->onRender = [&](int frame) {
    if (frame == 1) pausedWhenDrawn = app->isPaused() && !app->isActive();
    return frame >= 4 ? -1 : 0;
  };
  g_awayWindow = window();
  g_waits = 0;
  qpTestOnMessageWait(&whileAway);
  qpTestInjectWindowEvent(window(), QpTestWindowEvent::FocusLost);
  EXPECT_EQ(app->run(), 0);
  qpTestOnMessageWait(nullptr);
  EXPECT_EQ(g_waits, 3) << "the loop did not wait for what came while it was away";
  EXPECT_EQ(app->updates, 0);
  EXPECT_EQ(app->renders, 1);
  EXPECT_TRUE(pausedWhenDrawn);
  EXPECT_TRUE(app->isPaused());
}

TEST_F(MainLoop, PaintRendersWhileRunningInAWindow) {
  open();
  app->onUpdate = [this](int frame) {
    if (frame == 1) qpTestInjectWindowEvent(window(), QpTestWindowEvent::Exposed);
    return frame == 3 ? -1 : 1;
  };
  SendMessageA(window(), WM_PAINT, 0, 0);  // not running yet
  EXPECT_EQ(app->renders, 0);
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(app->renders, 1);
}

namespace {
// Runs the loop for four frames of 5 ms work each; the milliseconds slept.
uint64_t sleptInFourFrames(qp2dtest::LoopApp& app) {
  app.onUpdate = [](int frame) {
    qpTestAdvanceClockMs(5);
    return frame % 4 == 0 ? -1 : 0;
  };
  qpTestResetSleptMs();
  EXPECT_EQ(app.run(), 0);
  return qpTestSleptMs();
}
}  // namespace

TEST_F(MainLoop, PacingSleepsForTheRefreshRateAndTheLoadingCap) {
  struct Case {
    const char* name;
    bool fullscreen;
    bool vsync;
    bool loading;
    // At 60 Hz; the first frame follows no work.
    uint64_t firstFrame;
    uint64_t laterFrames;
  } cases[] = {
      {"window with vsync", false, true, false, 16, 11},
      {"window without vsync", false, false, false, 0, 0},
      {"full screen with vsync", true, true, false, 0, 0},
      {"loading", false, false, true, 33, 28},
      {"loading in a window with vsync", false, true, true, 16 + 17, 11 + 17},
  };
  qpTestSetRefreshRate(60);
  open();
  for (const Case& c : cases) {
    graphics->setFullscreen(c.fullscreen);
    graphics->setVSync(c.vsync);
    g_holdLoading = true;
    if (c.loading) app->startLoadingThread(&heldRoutine, nullptr);
    EXPECT_EQ(sleptInFourFrames(*app), c.firstFrame + 3 * c.laterFrames) << c.name;
    g_holdLoading = false;
    EXPECT_TRUE(qp2dtest::waitUntil([&] { return app->isLoadingThreadDone(); }));
  }
}

TEST_F(MainLoop, AnUnknownRefreshRateLeavesThePaceToTheDevice) {
  qpTestSetRefreshRate(0);
  open(false, true);
  EXPECT_EQ(sleptInFourFrames(*app), 0u);
}

TEST_F(MainLoop, ALoadingRoutineThatFailsShowsTheBoxAndClosesTheWindow) {
  open();
  qpTestResetMessageBoxes();
  testing::internal::CaptureStderr();
  app->startLoadingThread(&returnsArgument, reinterpret_cast<void*>(2));
  EXPECT_EQ(app->run(), 0);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(qpTestMessageBoxCount(), 1);
  EXPECT_NE(printed.find("Error!: Could not load required media."), std::string::npos);
  EXPECT_EQ(app->getLoadingThread(), nullptr);
}

TEST_F(MainLoop, LoadingEndsByItsThreadNotByItsExitCode) {
  open();
  // 259 is the value Windows reports for a running thread; here it is an ordinary failure.
  struct Case {
    uintptr_t exitCode;
    int boxes;
  } cases[] = {{0, 0}, {2, 1}, {259, 1}};
  for (const Case& c : cases) {
    qpTestResetMessageBoxes();
    app->startLoadingThread(&returnsArgument, reinterpret_cast<void*>(c.exitCode));
    ASSERT_NE(app->getLoadingThread(), nullptr);
    EXPECT_TRUE(qp2dtest::waitUntil([&] { return app->isLoadingThreadDone(); })) << c.exitCode;
    EXPECT_EQ(app->getLoadingThread(), nullptr);
    EXPECT_EQ(qpTestMessageBoxCount(), c.boxes) << c.exitCode;
    if (c.boxes) {
      EXPECT_EQ(qpTestLastMessageBox().text, "Could not load required media.");
    }
    // A failure closes the window: the quit message waits.
    MSG msg{};
    bool quit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) quit = quit || msg.message == WM_QUIT;
    EXPECT_EQ(quit, c.boxes == 1) << c.exitCode;
  }
}

TEST_F(MainLoop, ASecondLoadingThreadIsRefused) {
  g_holdLoading = true;
  app->startLoadingThread(&heldRoutine, nullptr);
  HANDLE first = app->getLoadingThread();
  app->startLoadingThread(&returnsArgument, reinterpret_cast<void*>(2));
  EXPECT_TRUE(log->contains("Error: thread for loading already created!"));
  EXPECT_EQ(app->getLoadingThread(), first);
  EXPECT_FALSE(app->isLoadingThreadDone());
  g_holdLoading = false;
  EXPECT_TRUE(qp2dtest::waitUntil([&] { return app->isLoadingThreadDone(); }));
}

TEST_F(MainLoop, ActivationFollowsWmActivate) {
  open();
  struct Case {
    const char* name;
    bool activeBefore;
    WPARAM wParam;
    bool activeAfter;
  } cases[] = {
      {"deactivated", true, MAKEWPARAM(WA_INACTIVE, 0), false},
      {"activated", false, MAKEWPARAM(WA_ACTIVE, 0), true},
      {"activated by a click", false, MAKEWPARAM(WA_CLICKACTIVE, 0), true},
      {"activated while minimised", true, MAKEWPARAM(WA_ACTIVE, 1), false},
      {"inactive while minimised", false, MAKEWPARAM(WA_CLICKACTIVE, 1), false},
      {"already active", true, MAKEWPARAM(WA_ACTIVE, 0), true},
      {"unknown state", true, MAKEWPARAM(7, 0), true},
  };
  for (const Case& c : cases) {
    app->setActive(c.activeBefore);
    app->setPaused(!c.activeBefore);
    EXPECT_EQ(SendMessageA(window(), WM_ACTIVATE, c.wParam, 0), 0) << c.name;
    EXPECT_EQ(app->isActive(), c.activeAfter) << c.name;
    EXPECT_EQ(app->isPaused(), !c.activeAfter) << c.name;
  }
}

TEST_F(MainLoop, SetCursorChoosesTheCursorInsideTheActiveClientArea) {
  open();
  struct Case {
    const char* name;
    bool shown;
    bool custom;
    int x, y;
    bool active;
    LRESULT result;
    uintptr_t cursor;  // 0: none seen
  } cases[] = {
      {"inside", true, false, 10, 10, true, 1, 0x7F00},
      {"last column", true, false, 799, 599, true, 1, 0x7F00},
      {"one past the width", true, false, 800, 10, true, 0, 0x7F00},
      {"above", true, false, 10, -1, true, 0, 0x7F00},
      {"inactive", true, false, 10, 10, false, 0, 0x7F00},
      {"custom inside", true, true, 10, 10, true, 1, 0},
      {"custom outside", true, true, 10, 600, true, 0, 0x7F00},
      {"hidden", false, false, 10, 10, true, 1, 0},
  };
  aAnim animation;
  for (const Case& c : cases) {
    if (input->isCursorShown() != c.shown) input->createMouse(c.shown);
    if ((app->getCustomCursor() != nullptr) != c.custom) input->setCursorImage(c.custom ? &animation : nullptr, 0, 0);
    qpTestInjectMouseMove(window(), c.x, c.y);
    pump();
    app->setActive(c.active);
    app->setCursorId(0x7F03);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(0x7F89)));
    EXPECT_EQ(SendMessageA(window(), WM_SETCURSOR, 0, 0), c.result) << c.name;
    // The default handling shows the class's arrow; the procedure the cross asked for.
    uintptr_t expected = c.result == 1 && c.cursor ? 0x7F03 : c.cursor;
    EXPECT_EQ(qpTestCursor().id, expected) << c.name;
  }
  app->setActive(true);
  input->createMouse(true);
  // Once the game has let its graphics server go there is no area: the default handling.
  qpTestInjectMouseMove(window(), 10, 10);
  pump();
  app->setGraphServer(nullptr);
  EXPECT_EQ(SendMessageA(window(), WM_SETCURSOR, 0, 0), 0);
  app->setGraphServer(graphics.get());
}

// Going away and coming back change the pointer over the window at once, before the mouse moves:
// away it is the system's arrow, back the game's own (none of the system's where the game draws
// its cursor).
TEST_F(MainLoop, ThePointerChangesWithTheActivationAtOnce) {
  open();
  struct Case {
    const char* name;
    bool custom;
    QpTestCursor away, back;
  } cases[] = {
      {"the game's own cursor", true, {true, 0x7F00}, {false, 0}},
      {"a system cursor", false, {true, 0x7F00}, {true, 0x7F03}},
  };
  aAnim animation;
  app->setCursorId(0x7F03);
  qpTestInjectMouseMove(window(), 10, 10);
  pump();
  for (const Case& c : cases) {
    if ((app->getCustomCursor() != nullptr) != c.custom) input->setCursorImage(c.custom ? &animation : nullptr, 0, 0);
    SendMessageA(window(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    EXPECT_EQ(qpTestCursor().visible, c.away.visible) << c.name;
    EXPECT_EQ(qpTestCursor().id, c.away.id) << c.name;
    SendMessageA(window(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    EXPECT_EQ(qpTestCursor().visible, c.back.visible) << c.name;
    EXPECT_EQ(qpTestCursor().id, c.back.id) << c.name;
  }
}

TEST_F(MainLoop, CloseAndDestroyAskTheLoopToEnd) {
  for (UINT message : {WM_CLOSE, WM_DESTROY}) {
    EXPECT_EQ(app->windowProc(nullptr, message, 0, 0), 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 0u);
  }
  EXPECT_EQ(app->windowProc(nullptr, WM_MOUSEMOVE, 0, 0), 0);
}

TEST_F(MainLoop, TheErrorBoxShowsOverAWindowedGame) {
  qpTestResetMessageBoxes();
  testing::internal::CaptureStderr();
  app->showError(AERR_DEVICE_CREATE);  // before the window: no owner
  EXPECT_EQ(qpTestLastMessageBox().owner, nullptr);
  open(true);
  LONG fullscreenStyle = GetWindowLongA(window(), GWL_STYLE);
  app->showError(0x1234);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Error!: Could not initialize Direct3D."), std::string::npos);
  QpTestMessageBox box = qpTestLastMessageBox();
  EXPECT_EQ(box.caption, "Error!");
  EXPECT_EQ(box.text, "Unknown error. Please reinstall or contact user support.");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONHAND | MB_SYSTEMMODAL));
  EXPECT_EQ(box.owner, window());
  EXPECT_EQ(box.ownerStyle, 0x00CA0000u);
  EXPECT_EQ(GetWindowLongA(window(), GWL_STYLE), fullscreenStyle);
}

namespace {
class CrashingApp : public aApplication {
 public:
  void onCrash() override { qp2dtest::writeFile(std::string(getenv("HOME")) + "/onCrash.ran", "yes"); }
};

void crash() {
  CrashingApp app;
  // A maker's name that printf would read as a directive.
  if (app.init("Crashy", nullptr, "", "Ma%sker") != 0) return;
  app.setSupportText("Write to us\\nsupport@example.org");
  // A store into a page that may only be read.
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}
}  // namespace

TEST(CrashHandler, WritesTheReportCallsOnCrashAndShowsTheBox) {
  std::string folder = std::string(getenv("XDG_DATA_HOME")) + "/Ma%sker/Crashy/";
  EXPECT_EXIT(crash(), testing::KilledBySignal(SIGSEGV),
              "Error!: Critical error. File \"crash.dmp\" has been saved to \n\"" + folder +
                  "\"\nWrite to us\nsupport@example.org");
  std::string report = qp2dtest::readFile(folder + "crash.dmp");
  EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos) << report;
  EXPECT_TRUE(fileExists(std::string(getenv("HOME")) + "/onCrash.ran"));
  std::string log = qp2dtest::readFile(folder + "qp2d.log");
  EXPECT_NE(log.find("Critical Error. File \"crash.dmp\" has been saved to\n" + folder + "\n"), std::string::npos);
}

namespace {
std::string crashBoxText(const std::string& folder) {
  return "Error!: Critical error. File \"crash.dmp\" has been saved to \n\"" + folder + "\"\n";
}

// A page that may not be read at all.
const char* unreadable() {
  return static_cast<const char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
}

void crashInsideALogCall() {
  aApplication app;
  if (app.init("Crashy", nullptr, "", "Maker") != 0) return;
  // The fault comes while the log's lock (and its stream's) is held.
  writeLog("%s", unreadable());
}

// Deeper than any thread's stack, one page of locals at a time.
volatile bool g_deeper = true;
int recurse(int depth) {
  volatile char page[4096];
  page[0] = static_cast<char>(depth);
  return (g_deeper ? recurse(depth + 1) : 0) + page[0];
}

DWORD WINAPI overflowingRoutine(LPVOID) { return static_cast<DWORD>(recurse(0)); }

void overflowTheLoadingThread() {
  aApplication app;
  if (app.init("Crashy", nullptr, "", "Maker") != 0) return;
  app.startLoadingThread(&overflowingRoutine, nullptr);
  while (!app.isLoadingThreadDone()) Sleep(10);
}
}  // namespace

TEST(CrashHandler, ACrashInsideALogCallIsReportedAndEndsTheProgram) {
  std::string folder = std::string(getenv("XDG_DATA_HOME")) + "/Maker/Crashy/";
  EXPECT_EXIT(crashInsideALogCall(), testing::KilledBySignal(SIGSEGV), crashBoxText(folder));
  EXPECT_NE(qp2dtest::readFile(folder + "crash.dmp").find("signal: 11 (SIGSEGV)"), std::string::npos);
  EXPECT_NE(qp2dtest::readFile(folder + "qp2d.log").find("Critical Error. File \"crash.dmp\" has been saved to\n" + folder),
            std::string::npos);
}

TEST(CrashHandler, AStackOverflowOnTheLoadingThreadIsReported) {
  std::string folder = std::string(getenv("XDG_DATA_HOME")) + "/Maker/Crashy/";
  // The address sanitizer gives every thread a signal stack of its own: the child that dies does
  // without, as a build without it does.
  const char* sanitizer = getenv("ASAN_OPTIONS");
  qp2dtest::ScopedEnv noSignalStacks("ASAN_OPTIONS",
                                     ((sanitizer ? std::string(sanitizer) + ":" : std::string()) + "use_sigaltstack=0").c_str());
  EXPECT_EXIT(overflowTheLoadingThread(), testing::KilledBySignal(SIGSEGV), crashBoxText(folder));
  EXPECT_NE(qp2dtest::readFile(folder + "crash.dmp").find("signal: 11 (SIGSEGV)"), std::string::npos);
}
