/*
 * Checks what aApplication does around one start and stop. init builds the user, shared and
 * saved-games folders from the maker and the title, takes a lock named by the title, and appends a
 * banner and a system block to the log under XDG_DATA_HOME. shutdown appends the closing lines,
 * frees the lock and closes the log, so each test reads the log file only after shutdown. Other
 * tests cover the log's size limit, a log that cannot be opened, a second process, error texts by
 * code, priorities, message forwarding, pausing and deleting the input server.
 */
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "engine/kernel/a_errors.h"
#include "engine/util/a_log.h"
#include "platform/testing.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using qp2dtest::fileExists;
using qp2dtest::readFile;

namespace {
std::string dataHome() { return getenv("XDG_DATA_HOME"); }
std::string home() { return getenv("HOME"); }
// Example: ("Maker", "QpGame") gives dataHome() + "/Maker/QpGame/qp2d.log", and an empty maker
// gives dataHome() + "/Solo/qp2d.log" for "Solo", with no empty folder level.
std::string logPath(const std::string& maker, const std::string& title) {
  return dataHome() + "/" + (maker.empty() ? "" : maker + "/") + title + "/qp2d.log";
}

// Returns twice wParam and records the message, so a forwarded call can be told apart from the
// default result of 0: 21 comes back as 42.
class RecordingApp : public aApplication {
 public:
  LRESULT windowProc(HWND, UINT message, WPARAM wParam, LPARAM) override {
    lastMessage = message;
    return static_cast<LRESULT>(wParam * 2);
  }
  UINT lastMessage = 0;
};
}  // namespace

TEST(Application, InitMakesTheFoldersAndWritesBannerAndSystemBlock) {
  aApplication app;
  ASSERT_EQ(app.init("QpGame", nullptr, "", "Maker"), 0);
  EXPECT_EQ(app.getUserDataFolder(), "userappdata:Maker/QpGame/");
  EXPECT_EQ(app.getSharedDataFolder(), "allappdata:Maker/QpGame/");
  EXPECT_EQ(app.getSavedGamesFolder(), "userprof:Saved Games/Maker/QpGame/");
  EXPECT_EQ(app.getScreenshotsFolder(), "userappdata:Maker/QpGame/ScreenShots/");
  EXPECT_TRUE(app.getFileServer().isDirectory(app.getUserDataFolder()));
  EXPECT_TRUE(app.getFileServer().isDirectory(app.getSharedDataFolder()));
  EXPECT_TRUE(app.getFileServer().isDirectory(home() + "/Saved Games/Maker/QpGame"));
  // The screenshots folder is named at init but not created; the earlier three folders do exist.
  EXPECT_FALSE(app.getFileServer().isDirectory(app.getScreenshotsFolder()));
  EXPECT_EQ(app.getName(), "QpGame");
  app.shutdown();

  std::string text = readFile(logPath("Maker", "QpGame"));
  // Each start opens with five blank lines and then the bracket of the first line's stamp.
  ASSERT_EQ(text.compare(0, 6, "\n\n\n\n\n["), 0) << text;
  std::vector<std::string> lines;
  // Starting at 5 skips the five blank lines. Each line is cut at '\n' and its stamp is stripped,
  // so text after the last newline is not kept.
  size_t start = 5;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(qp2dtest::stripStamp(text.substr(start, end - start)));
  }
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], "qp2d Engine v1.4 started");
  EXPECT_EQ(lines[1], std::string(65, '-'));
  EXPECT_EQ(lines[2], "Application: QpGame");
  EXPECT_EQ(lines[3].rfind("Launched on: ", 0), 0u);
  // Only the prefix and the length are checked, because the date and time change with each run;
  // the sample only fixes the width of that format.
  EXPECT_EQ(lines[3].size(), std::string("Launched on: 12.12.2026, 19:28:04").size());
  EXPECT_EQ(lines[4], aApplication::kSeparatorLine);
  EXPECT_EQ(lines[5], "----------------- System configuration --------------------------");
  EXPECT_EQ(lines[6].rfind("    Operating System: Linux ", 0), 0u);
  size_t n = lines.size();
  // The last four lines close the system block and then the run: a rule, a second rule, the stop
  // message and the separator.
  EXPECT_EQ(lines[n - 4], std::string(65, '-'));  // the system block's end
  EXPECT_EQ(lines[n - 3], std::string(65, '-'));
  EXPECT_EQ(lines[n - 2], "qp2d Engine stopped");
  EXPECT_EQ(lines[n - 1], aApplication::kSeparatorLine);
  // Shut down: the lock is free and nothing more is logged.
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "QpGame"), nullptr);
  EXPECT_EQ(logGetFile(), nullptr);
}

TEST(Application, AnEmptyMakerLeavesItOut) {
  aApplication app;
  ASSERT_EQ(app.init("Solo", nullptr, "", ""), 0);
  EXPECT_EQ(app.getUserDataFolder(), "userappdata:Solo/");
  EXPECT_EQ(app.getSavedGamesFolder(), "userprof:Saved Games/Solo/");
  app.shutdown();
  EXPECT_TRUE(fileExists(logPath("", "Solo")));
}

TEST(Application, LogKeepsGrowingUpTo50000Bytes) {
  struct Case {
    size_t size;
    bool kept;
  } cases[] = {{0, true}, {50000, true}, {50001, false}};
  for (const Case& c : cases) {
    // Each case gets its own title and folder, and an empty maker, so the log path is
    // dataHome/Size<n>/qp2d.log.
    std::string folder = dataHome() + "/Size" + std::to_string(c.size);
    mkdir(folder.c_str(), 0755);
    std::string old(c.size, 'o');
    qp2dtest::writeFile(folder + "/qp2d.log", old);
    aApplication app;
    ASSERT_EQ(app.init(("Size" + std::to_string(c.size)).c_str(), nullptr, "", ""), 0);
    app.shutdown();
    std::string text = readFile(folder + "/qp2d.log");
    std::string expected = (c.kept ? old : std::string()) + "\n\n\n\n\n[";
    EXPECT_EQ(text.compare(0, expected.size(), expected), 0) << c.size;
    EXPECT_NE(text.find("qp2d Engine stopped"), std::string::npos);
  }
}

TEST(Application, ALogThatCannotBeOpenedShowsTheBoxAndRunsWithoutLog) {
  std::string folder = dataHome() + "/NoLog";
  mkdir(folder.c_str(), 0755);
  // A directory at the log's path makes the open fail.
  mkdir((folder + "/qp2d.log").c_str(), 0755);  // a folder where the log should be
  qpTestResetMessageBoxes();
  testing::internal::CaptureStderr();
  aApplication app;
  EXPECT_EQ(app.init("NoLog", nullptr, "", ""), 0);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Error!: Game error. Please reinstall."), std::string::npos);
  EXPECT_EQ(qpTestLastMessageBox().type, static_cast<UINT>(MB_ICONHAND | MB_SYSTEMMODAL));
  EXPECT_EQ(logGetFile(), nullptr);
  // With no log file, writing must be ignored rather than fail.
  writeLog("dropped");
  app.shutdown();
}

// The child half: a second start of "QpTwice".
TEST(SecondInstanceChild, Init) {
  // Runs only when started as the child process by the test below.
  if (!qp2dtest::isTestChild()) GTEST_SKIP() << "child half of a cross-process test";
  aApplication app;
  int result = app.init("QpTwice", nullptr, "", "Maker");
  // Exits with 1 only if init reported a second instance and opened no log, and with 9 otherwise,
  // so the parent can check both from the exit code.
  _exit(result == 1 && logGetFile() == nullptr ? 1 : 9);
}

TEST(Application, ASecondInstanceRaisesTheFirstAndEndsQuietly) {
  aApplication app;
  ASSERT_EQ(app.init("QpTwice", nullptr, "", "Maker"), 0);
  // A window of the first instance is needed for the second start to raise; it uses the
  // application's own class record and static procedure.
  WNDCLASSEXA& record = app.getWindowClass();
  record.cbSize = sizeof record;
  record.lpfnWndProc = &aApplication::staticWindowProc;
  record.lpszClassName = "QpTwice";
  ASSERT_NE(RegisterClassExA(&record), 0);
  HWND window = CreateWindowExA(0, "QpTwice", "QpTwice", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  app.setWindow(window);

  EXPECT_EQ(qp2dtest::runSelfAsChild("SecondInstanceChild.Init"), 1);
  // The raise request comes from the other process, so the count is polled until it appears.
  EXPECT_TRUE(qp2dtest::waitUntil([&] { return qpTestRaiseRequests(window) >= 1; }));
  app.shutdown();
  // The child wrote nothing to the shared log.
  std::string text = readFile(logPath("Maker", "QpTwice"));
  size_t first = text.find("started");
  // One "started" in the log shows that the child wrote no banner.
  EXPECT_EQ(text.find("started", first + 1), std::string::npos);
}

TEST(Application, ASecondObjectIsAnAssertionAndBecomesTheInstance) {
  qp2dtest::LogCapture log;
  aApplication first;
  aApplication second;
  // The failed assertion is only logged, and the second object still replaces the first as the
  // instance.
  EXPECT_EQ(aApplication::lpSingleton, &second);
  EXPECT_TRUE(log.contains("aApplication::aApplication: assertion failed: lpSingleton == 0 (a_application, line 73)"));
}

TEST(Application, ErrorMessagesByCode) {
  const std::string d3d =
      "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\nlatest version of "
      "DirectX and latest version of drivers\nfor your video card are correctly installed.";
  struct Case {
    uint32_t code;
    std::string text;
  } cases[] = {
      {AERR_NO_DIRECT3D, d3d},
      {AERR_DEVICE_CREATE, d3d},
      {AERR_DRIVER_INTERNAL, "A serious problem occurred with the display driver.\nPlease install latest drivers."},
      {AERR_LOG_OPEN, "Game error. Please reinstall."},
      {AERR_FILE_NOT_FOUND, "Could not load required media."},
      {AERR_LOADING_FAILED, "Could not load required media."},
      {0x12345678u, "Unknown error. Please reinstall or contact user support."},
  };
  // The folder and the support text do not change the text for these codes; any unknown code gets
  // the generic text.
  for (const Case& c : cases) EXPECT_EQ(aApplication::errorMessage(c.code, "/f/", ""), c.text) << std::hex << c.code;

  EXPECT_EQ(aApplication::errorMessage(AERR_CRASH, "/home/u/data/", ""),
            "Critical error. File \"crash.dmp\" has been saved to \n\"/home/u/data/\"\n");
  // The support text's escapes become line breaks; the folder keeps its own characters.
  EXPECT_EQ(aApplication::errorMessage(AERR_CRASH, "/x\\nina/", "Mail us\\nsupport@example.org\\n"),
            "Critical error. File \"crash.dmp\" has been saved to \n\"/x\\nina/\"\nMail us\nsupport@example.org\n");
}

TEST(Application, PriorityFailuresAreLogged) {
  qp2dtest::LogCapture log;
  aApplication app;
  EXPECT_TRUE(app.setPriority(NORMAL_PRIORITY_CLASS, THREAD_PRIORITY_NORMAL));
  // 0x7777 is not a valid priority class, so the call returns false and logs the error; 99 below
  // is not a valid thread priority either.
  EXPECT_FALSE(app.setPriority(0x7777, THREAD_PRIORITY_NORMAL));
  EXPECT_TRUE(log.contains("error in SetClassPriority()"));
  EXPECT_FALSE(app.setPriority(NORMAL_PRIORITY_CLASS, 99));
  EXPECT_TRUE(log.contains("error in SetThreadPriority()"));
}

TEST(Application, StaticWindowProcForwardsToTheInstance) {
  // With no application object yet, the call is not forwarded and returns 0.
  EXPECT_EQ(aApplication::staticWindowProc(nullptr, WM_PAINT, 1, 0), 0);  // no instance yet
  RecordingApp app;
  EXPECT_EQ(aApplication::staticWindowProc(nullptr, WM_USER + 1, 21, 0), 42);
  EXPECT_EQ(app.lastMessage, static_cast<UINT>(WM_USER + 1));
}

TEST(Application, PauseFollowsActivation) {
  aApplication app;
  // A new application starts active and not paused; deactivation pauses it and activation unpauses
  // it.
  EXPECT_TRUE(app.isActive());
  EXPECT_FALSE(app.isPaused());
  app.onDeactivate();
  EXPECT_TRUE(app.isPaused());
  app.onActivate();
  EXPECT_FALSE(app.isPaused());
}

TEST(Application, DeleteInputServerFreesAndClears) {
  aApplication app;
  app.deleteInputServer();  // none held: nothing happens
  // The server is not kept here; it registers with the application, and deleteInputServer frees it
  // and clears the pointer.
  new aInputServer;         // registers itself
  ASSERT_NE(app.getInputServer(), nullptr);
  app.deleteInputServer();
  EXPECT_EQ(app.getInputServer(), nullptr);
}
