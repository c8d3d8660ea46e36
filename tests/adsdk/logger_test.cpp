/*
 * Drives CShellLogger through its public calls and checks what reaches the log file, an ILogSink
 * and an observer socket. Each test gives the logger its own temp file, writes lines, then reads
 * the file back and strips each line's stamp with unstamped before comparing the text. The
 * observer tests need two things in place before the logger is constructed, because GetWindow is
 * checked right after construction. First an Observer is bound at the socket path for a window
 * number. Then publishWindow writes that number into the registry file. The Observer reads its
 * datagrams without blocking, so an empty queue shows up as a false receive.
 */
#include "adsdk/logger.h"
#include "platform/testing.h"
#include "platform/win32/internal.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using qp2dtest::fileExists;
using qp2dtest::makeTempDir;
using qp2dtest::readLines;
using qp2dtest::writeFile;

namespace {
// The message without its "[yyyymmdd hh:mm:ss]" stamp.
std::string unstamped(const std::string& line) {
  // Static, so the pattern is compiled once for all calls; match[1] is everything after the
  // closing bracket, leading characters included.
  static const std::regex stamp(R"(^\[\d{8} \d\d:\d\d:\d\d\](.*)$)");
  std::smatch match;
  // A line without a stamp comes back marked rather than unchanged, so an EXPECT_EQ against the
  // bare text fails and prints the whole line.
  return std::regex_match(line, match, stamp) ? match[1].str() : "<no stamp> " + line;
}

void publishWindow(const std::string& value) {
  std::string file = qpRegistryFile();
  // Only the file's immediate folder is made, and mkdir's result is ignored, so an existing folder
  // is fine but a missing grandparent is not created.
  mkdir(file.substr(0, file.rfind('/')).c_str(), 0700);
  // The whole registry file is rewritten on each call, so each publish replaces the last value;
  // the value goes in raw so tests can plant text that is not a number.
  writeFile(file, "[HKEY_CURRENT_USER\\Software\\Zorvane\\Logger]\nHWND=" + value + "\n");
}

// A monitoring program's observer window: a datagram socket named after its number.
class Observer {
 public:
  explicit Observer(uintptr_t number) {
    // SOCK_CLOEXEC keeps the socket out of any process started while it is open.
    m_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = qpObserverSocketPath(number);
    // snprintf cuts an over-long path to fit sun_path and always ends it with a terminator.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // A failed bind leaves the socket open but unbound; tests check bound() before relying on
    // receive.
    m_bound = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Observer() { close(m_fd); }
  bool bound() const { return m_bound; }

  // The next record and its text; false when none is waiting.
  bool receive(QpObserverRecord* record, std::string* text) {
    char packet[8192];
    // A datagram longer than the buffer is cut to 8192 bytes by recv and the rest is discarded.
    ssize_t got = recv(m_fd, packet, sizeof packet, MSG_DONTWAIT);
    // With MSG_DONTWAIT an empty queue returns -1 at once, which counts as nothing waiting, as
    // does a packet too short to hold a record.
    if (got < static_cast<ssize_t>(sizeof *record)) return false;
    // The record is copied out rather than cast, since the char buffer carries no alignment for
    // the record type.
    std::memcpy(record, packet, sizeof *record);
    // The text is whatever follows the fixed record, taken by length rather than up to a
    // terminator.
    text->assign(packet + sizeof *record, static_cast<size_t>(got) - sizeof *record);
    return true;
  }

 private:
  int m_fd = -1;
  bool m_bound = false;
};
}  // namespace

// Log returns whether it wrote the line. In the table, 8 and 4 alone are written and 1 and 0 are
// not. 4 is still written alongside 1 or 2, while 8 alongside 1 or 2 is not, and the 0x1000 bit
// does not stop 8.
TEST(Logger, FlagsDecideWhichLinesAreWritten) {
  std::string path = makeTempDir("flags") + "flags.log";
  CShellLogger logger(path.c_str());
  struct Case {
    int flags;
    bool written;
  } cases[] = {{1, false}, {8, true}, {0x0C, true}, {0x09, false}, {0x0A, false}, {0x04, true},
               {0x05, true}, {0x06, true}, {0, false}, {0x1008, true}};
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(logger.Log(c.flags, "flags %#x", c.flags), c.written) << c.flags;
    if (c.written) {
      char text[32];
      // The same format and argument as the Log call, so the text matches what the logger
      // formatted; 0x0C prints as 0xc.
      std::snprintf(text, sizeof text, "flags %#x", c.flags);
      expected.push_back(text);
    }
  }
  std::vector<std::string> lines = readLines(path);
  // Lines are compared in write order, so any case that is not written must leave no line at all.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(unstamped(lines[i]), expected[i]);
}

TEST(Logger, LinesAreStampedCutAndPrefixed) {
  std::string path = makeTempDir("format") + "format.log";
  CShellLogger logger(path.c_str());
  // GetPath returns the constructor's path unchanged.
  EXPECT_EQ(logger.GetPath(), path);
  logger.Log(8, "SDK Start: %s!", "DONE");
  // LogAt puts "[file name, line]" before the text and keeps only the last part of the source
  // path, as lines[1] shows.
  logger.LogAt(12, "/src/adsdk/a_file.cpp", "at %d", 7);
  // LogText takes no format arguments but is still stamped.
  logger.LogText("plain");
  logger.Log(8, "%s", std::string(5000, 'x').c_str());
  std::vector<std::string> lines = readLines(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(unstamped(lines[0]), "SDK Start: DONE!");
  EXPECT_EQ(unstamped(lines[1]), "[a_file.cpp, 12]at 7");
  EXPECT_EQ(unstamped(lines[2]), "plain");
  // The 5000-character message is cut so that the whole line, stamp included, is 4095 characters.
  EXPECT_EQ(lines[3].size(), 4095u);
}

TEST(Logger, SinkGetsUnstampedTextOfFlaggedLines) {
  struct Sink : ILogSink {
    std::vector<std::string> texts;
    void Text(int level, const char* text) override { texts.push_back(std::to_string(level) + ":" + text); }
  } sink;
  std::string path = makeTempDir("sink") + "sink.log";
  CShellLogger logger(path.c_str());
  logger.SetSink(&sink);
  // The sink gets level 0 for both lines it receives. 0x1001 reaches the sink but not the file,
  // and 0x1004 the file but not the sink, so the file holds three lines.
  logger.Log(0x1008, "to both");
  logger.Log(0x1001, "to the sink only");
  logger.Log(0x1004, "not to the sink");
  logger.Log(8, "file only");
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"0:to both", "0:to the sink only"}));
  EXPECT_EQ(readLines(path).size(), 3u);
}

TEST(Logger, StartsItsFileAfreshAndRestartsItAtTheSizeCap) {
  std::string folder = makeTempDir("fresh");
  std::string path = folder + "fresh.log";
  writeFile(path, "old line\n");
  chmod(path.c_str(), 0444);  // read-only: cleared before the delete
  CShellLogger logger(path.c_str());
  // The constructor deletes any earlier file at its path, read-only or not, so each log starts
  // empty; the file reappears with the first line.
  EXPECT_FALSE(fileExists(path));
  logger.Log(8, "first");
  EXPECT_EQ(readLines(path).size(), 1u);

  logger.SetSizeLimit(true, 100);
  // That is 120 bytes, over the 100-byte cap, so the next Log restarts the file and keeps only its
  // own line.
  writeFile(path, std::string(119, 'y') + "\n");
  logger.Log(8, "after the cap");
  std::vector<std::string> lines = readLines(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(unstamped(lines[0]), "after the cap");
  // The single short line is under the cap, so this one is appended, giving 2 lines.
  logger.Log(8, "below the cap");
  EXPECT_EQ(readLines(path).size(), 2u);

  // Without a cap the file only grows.
  logger.SetSizeLimit(false, 0);
  writeFile(path, std::string(2000, 'z') + "\n");
  logger.Log(8, "appended");
  // The 2001-byte z line stays and "appended" joins it: 2 lines, nothing cleared.
  EXPECT_EQ(readLines(path).size(), 2u);

  // ResetFile answers 0 for an empty path, -1 when there is nothing to delete and 1 after
  // deleting.
  EXPECT_EQ(logger.ResetFile(""), 0);
  EXPECT_EQ(logger.ResetFile((folder + "missing.log").c_str()), -1);
  EXPECT_EQ(logger.ResetFile(path.c_str()), 1);
  EXPECT_FALSE(fileExists(path));
}

TEST(Logger, RunLogIsNamedAfterTheProgram) {
  std::string folder = makeTempDir("run");
  // The default constructor names the log after the module file: "host.bin" gives "host.Run.log"
  // in the same folder, and any earlier run's log is deleted.
  qpTestSetModuleFileName(folder + "host.bin");
  writeFile(folder + "host.Run.log", "previous run\n");
  CShellLogger logger;
  EXPECT_TRUE(logger.IsEnabled());
  EXPECT_EQ(logger.GetPath(), folder + "host.Run.log");
  EXPECT_FALSE(fileExists(folder + "host.Run.log"));
  logger.Log(8, "%s Starting...", "CZeqShellDLL::Close");
  EXPECT_EQ(unstamped(readLines(folder + "host.Run.log").at(0)), "CZeqShellDLL::Close Starting...");

  // A program path too long for the log's name: nothing is written anywhere.
  std::string deep = folder + std::string(240, 'd') + "/";
  mkdir(deep.c_str(), 0755);
  qpTestSetModuleFileName(deep + "hostname.bin");
  CShellLogger tooLong;
  // An empty GetPath marks a logger with no file; Log then returns false instead of writing
  // somewhere else.
  EXPECT_EQ(tooLong.GetPath(), "");
  EXPECT_FALSE(tooLong.Log(8, "lost"));
  // Puts the real module file name back for later tests.
  qp2dtest::restoreModuleFileName();
}

TEST(Logger, ObserverFromTheRegistryReceivesEveryWrittenLine) {
  Observer observer(4242);
  ASSERT_TRUE(observer.bound());
  publishWindow("4242");
  std::string folder = makeTempDir("observer");
  CShellLogger logger((folder + "observed.log").c_str());
  // The window number is read from the registry file during construction.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(logger.GetWindow()), 4242u);

  logger.Log(8, "SDK Start: DONE!");
  QpObserverRecord record{};
  std::string text;
  ASSERT_TRUE(observer.receive(&record, &text));
  std::string line = readLines(folder + "observed.log").at(0);
  // The observer gets the full file line, stamp included, not just the message.
  EXPECT_EQ(text, line);
  EXPECT_EQ(record.message, 0x87D2u);
  EXPECT_EQ(record.processId, static_cast<uint32_t>(getpid()));
  // The process id goes above the line length in 16 bits and only the low 32 bits are kept; pid 5
  // with a 30-character line gives (5<<16)|30 = 327710.
  EXPECT_EQ(record.wParam, ((static_cast<uint64_t>(getpid()) << 16) | line.size()) & 0xFFFFFFFFu);
  EXPECT_EQ(record.textLength, line.size());

  // A line the flags leave out is not sent; one the file cannot take still is.
  logger.Log(1, "filtered");
  // Nothing was sent for the filtered line, so the queue is still empty.
  EXPECT_FALSE(observer.receive(&record, &text));
  std::string blocked = folder + "blocked.log";
  CShellLogger unwritable(blocked.c_str());
  // The folder is made after construction, so the path is free when the logger starts but taken
  // when Log tries to write.
  mkdir(blocked.c_str(), 0755);  // a folder in the way
  // Log returns false for the failed file write, yet the line is still sent to the window.
  EXPECT_FALSE(unwritable.Log(8, "window only"));
  ASSERT_TRUE(observer.receive(&record, &text));
  EXPECT_EQ(unstamped(text), "window only");
}

TEST(Logger, ObserverThatIsNotThereIsNeverSet) {
  std::string folder = makeTempDir("noobserver");
  struct Case {
    const char* value;
  } cases[] = {{"12345"}, {"0"}, {"not a number"}, {"99999999999999999999999"}, {"../../etc/passwd"}};
  for (const Case& c : cases) {
    publishWindow(c.value);
    // A new logger in each pass, so it rereads the value just published; logging to the file still
    // succeeds.
    CShellLogger logger((folder + "log.log").c_str());
    EXPECT_EQ(logger.GetWindow(), nullptr) << c.value;
    EXPECT_TRUE(logger.Log(8, "still logged")) << c.value;
  }
  // A plain file planted where an observer's socket would be is not a window.
  writeFile(qpObserverSocketPath(777), "");
  publishWindow("777");
  CShellLogger logger((folder + "planted.log").c_str());
  EXPECT_EQ(logger.GetWindow(), nullptr);
}
