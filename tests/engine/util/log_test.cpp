/*
 * Tests for the engine log: each line is stamped with the time since logResetTimer, writes with no
 * open file are dropped, a null format and very long text are handled, lines from two threads stay
 * whole, and source locations and assertion lines have a fixed shape. LogCapture sends the log to
 * a file that can be read raw, with its stamps, or through lines() and the count and contains
 * helpers. The singleton tests use the same capture to see what aSingleton reports. The clock test
 * drives a test clock and must hand back the real one and reset the timer, because later tests
 * share the same stamp timer.
 */
#include "engine/util/a_log.h"
#include "engine/util/a_singleton.h"
#include "platform/testing.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <thread>

using qp2dtest::LogCapture;

TEST(Log, StampIsTimeSinceStart) {
  LogCapture log;
  // The clock starts away from zero, so the expected stamp proves the time is measured from the
  // reset and not from the clock's origin.
  qpTestSetClockNs(1'000'000'000LL);
  logResetTimer();
  // 3725500 ms is 1 h, 2 min and 5.5 s, which gives the stamp 01:02:05:500 as hours, minutes,
  // seconds and milliseconds.
  qpTestAdvanceClockMs(3725500.0);
  writeLog("x");
  std::string raw = qp2dtest::readFile(log.path());
  EXPECT_EQ(raw, "[01:02:05:500] x\n");
  // Hours are not wrapped at 24.
  qpTestAdvanceClockMs(100.0 * 3600 * 1000);
  // Another 100 hours on top of 01:02:05:500 must read 101:02:05:500.
  writeLog("later");
  EXPECT_NE(qp2dtest::readFile(log.path()).find("[101:02:05:500] later\n"), std::string::npos);
  // Stamps after this test count on the real clock again.
  qpTestUseRealClock();
  logResetTimer();
}

TEST(Log, NothingWithoutAFile) {
  // The close makes sure no file is open, whatever earlier tests left behind.
  logClose();
  writeLog("%s", "dropped");  // must not crash or format into anything
  writeLogThunk("dropped");
  EXPECT_EQ(logGetFile(), nullptr);
}

TEST(Log, NullFormatAndThunkTextAreWrittenSafely) {
  LogCapture log;
  const char* nullFormat = nullptr;
  writeLog(nullFormat);
  // The thunk text is written as it stands and not used as a format, so "%s" and "%n" reach the
  // file unchanged.
  writeLogThunk("100% %s %n literal");
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "writeLog. NULL log string");
  EXPECT_EQ(lines[1], "100% %s %n literal");
}

TEST(Log, LongMessagesAreBoundedTo1999Characters) {
  LogCapture log;
  std::string huge(5000, 'a');
  writeLog("%s", huge.c_str());
  writeLogThunk(huge.c_str());
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  // 5000 characters come out as 1999, on both the formatting path and the thunk path.
  EXPECT_EQ(lines[0].size(), 1999u);
  EXPECT_EQ(lines[1].size(), 1999u);
}

TEST(Log, LinesFromTwoThreadsStayWhole) {
  LogCapture log;
  auto writer = [](char tag) {
    std::string text(100, tag);
    for (int i = 0; i < 500; ++i) writeLog("%s", text.c_str());
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  a.join();
  b.join();
  auto lines = log.lines();
  // Two writers of 500 lines each give 1000 lines, and each line must be 100 copies of one letter,
  // so a mixed or split line fails.
  ASSERT_EQ(lines.size(), 1000u);
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 100u);
    EXPECT_EQ(line.find_first_not_of(line[0]), std::string::npos);
  }
}

TEST(Log, SourceLocationKeepsTheFileName) {
  struct Case {
    const char* path;
    unsigned line;
    const char* expected;
  } cases[] = {
      {"a_application", 73, "(a_application, line 73)"},
      {"C:\\src\\engine\\a_fileserver.cpp", 50, "(a_fileserver.cpp, line 50)"},
      {"/src/gui/a_guiscrollbar.cpp", 330, "(a_guiscrollbar.cpp, line 330)"},
      {"", 1, "(, line 1)"},
      {nullptr, 2, "(, line 2)"},
  };
  // Only the part after the last slash or backslash is kept, and an empty or null path gives an
  // empty name.
  for (const Case& c : cases) EXPECT_STREQ(formatSourceLocation(c.path, c.line), c.expected);
}

TEST(Log, AssertionLineNamesOperationConditionAndPlace) {
  LogCapture log;
  writeLogAssert("GUI::Scrollbar::SetPageSize", "size", "a_guiscrollbar", 330);
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "GUI::Scrollbar::SetPageSize: assertion failed: size (a_guiscrollbar, line 330)");
}

namespace {
class Service : public aSingleton<Service> {};
namespace inner {
class Nested : public aSingleton<Nested> {};
}  // namespace inner
}  // namespace

TEST(Singleton, SecondInstanceAndDoubleClearAreLoggedAndGoOn) {
  LogCapture log;
  {
    Service first;
    EXPECT_EQ(Service::getSingleton(), &first);
    {
      Service second;
      EXPECT_EQ(Service::getSingleton(), &second);
      // Building the second instance while the first is registered logs the check once, and the
      // pointer moves to the new instance.
      EXPECT_EQ(log.count("lpSingleton == 0"), 1);
    }
    // Destroying the second instance clears the pointer even though the first is still alive.
    EXPECT_EQ(Service::getSingleton(), nullptr);
  }
  // The first instance goes when the pointer is already clear.
  EXPECT_TRUE(log.contains("aSingleton<class (anonymous namespace)::Service>::~aSingleton"));
  {
    inner::Nested nested;
    // Clearing the static pointer by hand makes the destructor find it already clear, and that
    // case is logged with the full class name, namespaces included.
    inner::Nested::lpSingleton = nullptr;
  }
  EXPECT_TRUE(log.contains("aSingleton<class (anonymous namespace)::inner::Nested>::~aSingleton"));
}
