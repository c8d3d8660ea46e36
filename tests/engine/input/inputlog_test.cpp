// Recording input logs, saving them under numbered names, and playing them back.
#include "engine/input/a_inputserver.h"
#include "tests/engine/input/loop_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using qp2dtest::LoopFixture;

namespace {
// A log written the way the format is documented: little-endian 32-bit values, single change bytes.
class LogBytes {
 public:
  // One recorded change: a key or button code and the byte stored for it, which these tests give
  // as 0x80 for down and 0x00 for up.
  struct Change {
    int32_t code;
    uint8_t value;
  };

  // Writes one frame: the key changes, the 256 that ends them, the button changes, the 3 that ends
  // them, then the mouse deltas and the cursor position. With no changes that is 4 + 4 + 5 × 4 =
  // 28 bytes; one key change adds 4 + 1, so 33 bytes.
  LogBytes& frame(std::vector<Change> keys, std::vector<Change> buttons, int32_t dx, int32_t dy, int32_t dz,
                  int32_t x, int32_t y) {
    for (const Change& key : keys) change(key);
    // 256 is one past the last key code, so it cannot be mistaken for a key; a code above 255 in
    // the key list is read as corrupt.
    put(256);
    for (const Change& button : buttons) change(button);
    // The button list ends at 3; BrokenLogsEndPlaybackCleanly expects a 7 in that list to be
    // reported as a corrupt button.
    put(3);
    for (int32_t value : {dx, dy, dz, x, y}) put(value);
    return *this;
  }
  // Appends the value least significant byte first; put(256) gives 00 01 00 00 and put(-1) gives
  // FF FF FF FF. Returning *this lets calls chain, as in LogBytes().put(256).put(7).
  LogBytes& put(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
    return *this;
  }
  // The log written so far, kept public so tests can compare it, cut it or append raw bytes to it.
  std::string bytes;

 private:
  // A change is a 4-byte code followed by a single value byte, with no padding between them.
  void change(const Change& c) {
    put(c.code);
    bytes.push_back(static_cast<char>(c.value));
  }
};

// Counts the calls to the playback-end callback; SetUp resets it before each test.
int g_playbackEnds = 0;
void countPlaybackEnd() { ++g_playbackEnds; }

class InputLog : public LoopFixture {
 protected:
  void SetUp() override {
    // Logs are saved beside the program: in tests, a folder of the test process's own.
    programFolder = qp2dtest::programFolder();
    // Reset before the fixture starts, so no count carries over from a previous test.
    g_playbackEnds = 0;
    LoopFixture::SetUp();
    // The saving tests build their expected paths from programFolder, so they rely on it matching
    // the application's folder.
    ASSERT_EQ(app->getAppFolder(), programFolder);
    open();
  }
  void TearDown() override {
    LoopFixture::TearDown();
    // The next test finds the program folder as empty as this one did.
    qp2dtest::clearProgramFolder();
  }

  void moveTo(int x, int y) {
    qpTestInjectMouseMove(window(), x, y);
    pump();
  }
  // Plays the bytes from a file.
  void play(const std::string& bytes) {
    // Every call reuses this one name and overwrites the file, so each case in a loop plays only
    // its own bytes.
    std::string path = programFolder + "played.input";
    qp2dtest::writeFile(path, bytes);
    // countPlaybackEnd runs once, when playback stops at the end of the log or at a broken frame.
    ASSERT_TRUE(input->startPlayback(path, &countPlaybackEnd));
  }

  std::string programFolder;
};
}  // namespace

TEST_F(InputLog, FramesHoldOnlyTheChanges) {
  moveTo(5, 7);
  input->update();  // the motion so far is not the log's
  // Recording starts with the next update, and only changes are written, so the untouched mouse
  // gives empty frames that still hold the cursor at 5,7.
  input->startRecording();
  input->update();
  qpTestInjectDik(DIK_A, true);
  for (int frame = 0; frame < 10; ++frame) input->update();
  qpTestInjectDik(DIK_A, false);
  input->update();
  input->saveInputLog("rec");

  LogBytes expected;
  expected.frame({}, {}, 0, 0, 0, 5, 7);  // an empty frame: 28 bytes
  // 28 bytes: the two 4-byte list ends and five 4-byte mouse values.
  ASSERT_EQ(expected.bytes.size(), 28u);
  // Ten updates after the key goes down: the first frame holds the press, and the other nine hold
  // nothing, because the key stays down.
  expected.frame({{DIK_A, 0x80}}, {}, 0, 0, 0, 5, 7);
  for (int frame = 1; frame < 10; ++frame) expected.frame({}, {}, 0, 0, 0, 5, 7);
  expected.frame({{DIK_A, 0x00}}, {}, 0, 0, 0, 5, 7);
  EXPECT_EQ(qp2dtest::readFile(programFolder + "rec000.input"), expected.bytes);
  EXPECT_TRUE(log->contains("Input log saved: " + programFolder + "rec000.input"));
  EXPECT_EQ(input->getMode(), aInputServer::kLive);
}

TEST_F(InputLog, KeysAndButtonsAlreadyDownOpenTheLog) {
  moveTo(0, 0);
  qpTestInjectDik(DIK_LSHIFT, true);
  qpTestInjectMouseButton(window(), 2, true);
  input->update();
  input->startRecording();
  input->update();
  input->saveInputLog("held");
  LogBytes expected;
  // Keys and buttons that are down when recording starts are written as changes in the first
  // frame, so playback can rebuild the state from the log alone.
  expected.frame({{DIK_LSHIFT, 0x80}}, {{2, 0x80}}, 0, 0, 0, 0, 0);
  EXPECT_EQ(qp2dtest::readFile(programFolder + "held000.input"), expected.bytes);
}

TEST_F(InputLog, SavedUnderTheFirstFreeNumber) {
  // Files that already exist take numbers 000 and 001, even empty ones, so the next free number is
  // 002.
  for (const char* name : {"rec000.input", "rec001.input"}) qp2dtest::writeFile(programFolder + name, "");
  input->saveInputLog("rec");  // not recording: nothing, not even a log line
  EXPECT_FALSE(qp2dtest::fileExists(programFolder + "rec002.input"));
  EXPECT_FALSE(log->contains("Input log"));
  input->startRecording();
  input->update();
  input->saveInputLog("rec");
  // Saving ends the recording, so startRecording is needed again before the next save.
  EXPECT_TRUE(qp2dtest::fileExists(programFolder + "rec002.input"));
  // Past 999 the number takes the digits it needs.
  for (int n = 3; n < 1000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "rec%03d.input", n);
    qp2dtest::writeFile(programFolder + name, "");
  }
  input->startRecording();
  input->update();
  input->saveInputLog("rec");
  // With 000 to 999 all taken, the name gets a fourth digit; one empty frame makes the file 28
  // bytes.
  EXPECT_EQ(qp2dtest::readFile(programFolder + "rec1000.input").size(), 28u);
}

TEST_F(InputLog, ALogThatCannotBeWrittenSaysSo) {
  input->startRecording();
  input->update();
  // The subfolder does not exist, so the write fails; the log line still gives the full path
  // tried, and the server goes back to live input.
  input->saveInputLog("missing/rec");
  EXPECT_TRUE(log->contains("Input log not saved: " + programFolder + "missing/rec000.input"));
  EXPECT_FALSE(log->contains("Input log saved"));
  EXPECT_EQ(input->getMode(), aInputServer::kLive);
}

TEST_F(InputLog, AProgramFolderThatCannotBeWrittenSendsTheLogToTheUserDataFolder) {
  // An installed program's folder: here a file stands where the folder is, which no one can write
  // into, the system's administrator neither.
  qp2dtest::removeTree(programFolder);
  // Dropping the trailing separator puts a plain file at the folder's own path, so nothing can be
  // created under it.
  qp2dtest::writeFile(programFolder.substr(0, programFolder.size() - 1), "not a folder");  // back in TearDown
  // The expected paths are built from the same mangled user-data path the server saves to.
  const std::string userData = app->getFileServer().manglePath(app->getUserDataFolder());
  for (const char* saved : {"rec000.input", "rec001.input"}) {
    input->startRecording();
    input->update();
    input->saveInputLog("rec");
    EXPECT_EQ(qp2dtest::readFile(userData + saved).size(), 28u) << saved;
    EXPECT_TRUE(log->contains("Input log saved: " + userData + saved)) << saved;
  }
  EXPECT_FALSE(log->contains("not saved"));
  qp2dtest::removeTree(userData + "rec000.input");
  qp2dtest::removeTree(userData + "rec001.input");
}

TEST_F(InputLog, ARecordingNobodySavedIsSavedAtTheEnd) {
  input->startRecording();
  // 200 updates give 200 empty frames, 5600 bytes, saved under the default base name "input" when
  // the server is deleted.
  for (int frame = 0; frame < 200; ++frame) input->update();  // past the first buffer
  app->deleteInputServer();
  EXPECT_TRUE(log->contains("~aInputServer. Input log not saved. A error occurs???"));
  EXPECT_EQ(qp2dtest::readFile(programFolder + "input000.input").size(), 200u * 28u);
}

TEST_F(InputLog, ThreeFramesDriveThreeUpdatesThenLiveInputResumes) {
  LogBytes log3;
  // Frame two presses button 0 and moves the mouse by 2,-3; frame three lets go of A and button 0
  // and turns the wheel by -120.
  log3.frame({{DIK_A, 0x80}}, {}, 0, 0, 0, 10, 20)
      .frame({}, {{0, 0x80}}, 2, -3, 0, 12, 17)
      .frame({{DIK_A, 0x00}}, {{0, 0x00}}, 0, 0, -120, 40, 50);
  play(log3.bytes);
  struct Expected {
    int32_t key, button, x, y, wheel;
    int ends;
  } frames[] = {{2, 0, 10, 20, 0, 0}, {3, 2, 12, 17, 0, 0}, {1, 1, 40, 50, -120, 1}};
  for (const Expected& e : frames) {
    input->update();
    int32_t x = 0, y = 0;
    input->getCursorPos(x, y);
    EXPECT_EQ(input->getKeyState(DIK_A), e.key);
    EXPECT_EQ(input->getButtonState(0), e.button);
    EXPECT_EQ(x, e.x);
    EXPECT_EQ(y, e.y);
    EXPECT_EQ(input->getWheel(), e.wheel);
    EXPECT_EQ(g_playbackEnds, e.ends);
  }
  // After the last frame the mode is live again, with no extra update needed.
  EXPECT_EQ(input->getMode(), aInputServer::kLive);
  qpTestInjectDik(DIK_B, true);
  input->update();
  EXPECT_EQ(input->getKeyState(DIK_B), 2);
  // Live input has A up, so A goes from released (1) to up (0).
  EXPECT_EQ(input->getKeyState(DIK_A), 0);
  EXPECT_EQ(g_playbackEnds, 1);
}

TEST_F(InputLog, RecordedCursorPositionsAreHeldOnTheScreen) {
  struct Case {
    int32_t x, y;
    int32_t shownX, shownY;
  } cases[] = {
      {INT32_MAX, INT32_MIN, 799, 0}, {INT32_MIN, INT32_MAX, 0, 599}, {-5, 700, 0, 599}, {799, 599, 799, 599}, {3, 4, 3, 4},
  };
  LogBytes played;
  // Out-of-range positions are clamped to 0..799 and 0..599; for example, INT32_MAX and INT32_MIN
  // become 799 and 0.
  for (const Case& c : cases) played.frame({}, {}, 0, 0, 0, c.x, c.y);
  play(played.bytes);
  for (const Case& c : cases) {
    input->update();
    int32_t x = 0, y = 0;
    input->getCursorPos(x, y);
    EXPECT_EQ(x, c.shownX) << c.x;
    EXPECT_EQ(y, c.shownY) << c.y;
  }
}

TEST_F(InputLog, PlaybackRepeatsWhatWasRecorded) {
  // Live input over a few frames, and what the server made of it.
  struct Seen {
    int32_t key, button, x, y, wheel;
    bool doubleClick;
    bool operator==(const Seen& o) const {
      return key == o.key && button == o.button && x == o.x && y == o.y && wheel == o.wheel &&
             doubleClick == o.doubleClick;
    }
  };
  // Takes a snapshot of everything the server derives from a frame, the double click included, so
  // playback can be compared with live input.
  auto seen = [this] {
    int32_t x = 0, y = 0;
    input->getCursorPos(x, y);
    return Seen{input->getKeyState(DIK_SPACE), input->getButtonState(0), x, y, input->getWheel(),
                input->isDoubleClick(0)};
  };
  std::vector<Seen> live;
  input->startRecording();
  for (int frame = 0; frame < 8; ++frame) {
    if (frame == 1) qpTestInjectDik(DIK_SPACE, true);
    if (frame == 3) qpTestInjectDik(DIK_SPACE, false);
    if (frame == 2 || frame == 4) qpTestInjectMouseButton(window(), 0, true);
    if (frame == 3 || frame == 5) qpTestInjectMouseButton(window(), 0, false);
    if (frame == 5) qpTestInjectWheel(window(), 2);
    // The cursor stays put from the first press on, so the second press is a double click.
    if (frame < 2) qpTestInjectMouseMove(window(), 100 + frame, 200);
    // The clock advances the same 16 ms in recording and in playback; the double-click timing
    // depends on it.
    qpTestAdvanceClockMs(16);
    input->update();
    live.push_back(seen());
  }
  input->saveInputLog("round");
  // Press at frame 2, release at 3, press again at 4, all at 101,200 and 32 ms apart, so the
  // server reports a double click.
  ASSERT_TRUE(live[4].doubleClick);

  // A null end callback is accepted.
  ASSERT_TRUE(input->startPlayback(programFolder + "round000.input", nullptr));
  std::vector<Seen> played;
  for (size_t frame = 0; frame < live.size(); ++frame) {
    qpTestAdvanceClockMs(16);
    input->update();
    played.push_back(seen());
  }
  for (size_t frame = 0; frame < live.size(); ++frame) EXPECT_TRUE(played[frame] == live[frame]) << frame;
}

TEST_F(InputLog, BrokenLogsEndPlaybackCleanly) {
  LogBytes good;
  good.frame({{DIK_A, 0x80}}, {}, 0, 0, 0, 1, 1);
  struct Case {
    const char* name;
    std::string second;  // the bytes after a good first frame
    const char* line;
  } cases[] = {
      {"cut inside a frame", LogBytes().put(DIK_B).bytes.substr(0, 6), "Input log ends inside a frame"},
      {"key code past 255", LogBytes().put(300).bytes + "\x80", "Input log corrupt (key code)"},
      {"negative key code", LogBytes().put(-1).bytes + "\x80", "Input log corrupt (key code)"},
      {"button past 2", LogBytes().put(256).put(7).bytes + "\x80", "Input log corrupt (button)"},
  };
  for (const Case& c : cases) {
    g_playbackEnds = 0;
    log->clear();
    // The first frame is whole, so the first update presses A; the second update reads the broken
    // bytes.
    play(good.bytes + c.second);
    input->update();
    EXPECT_EQ(input->getKeyState(DIK_A), 2) << c.name;
    // The broken frame ends playback in this update; A stays as it was and moves from pressed to
    // held.
    input->update();
    EXPECT_EQ(input->getMode(), aInputServer::kLive) << c.name;
    EXPECT_TRUE(log->contains(c.line)) << c.name;
    EXPECT_EQ(log->count("playback stopped"), 1) << c.name;
    EXPECT_EQ(g_playbackEnds, 1) << c.name;
    EXPECT_EQ(input->getKeyState(DIK_A), 3) << c.name;
    // Live again: A, never pressed live, goes up.
    input->update();
    EXPECT_EQ(input->getKeyState(DIK_A), 1) << c.name;
  }
  // A missing file is refused at once with a log line, and playback never starts.
  EXPECT_FALSE(input->startPlayback(programFolder + "none.input", nullptr));
  EXPECT_TRUE(log->contains("aInputServer. Cannot read input log " + programFolder + "none.input"));
}

TEST_F(InputLog, APlayedLogDrivesTheGameLoop) {
  LogBytes escape;
  escape.frame({}, {}, 0, 0, 0, 0, 0).frame({}, {}, 0, 0, 0, 0, 0).frame({{DIK_ESCAPE, 0x80}}, {}, 0, 0, 0, 0, 0);
  play(escape.bytes);
  // Returning -1 once Escape is pressed stops run.
  app->onUpdate = [this](int) { return input->getKeyState(DIK_ESCAPE) == aInputServer::kPressed ? -1 : 0; };
  EXPECT_EQ(app->run(), 0);
  // The third update reads the frame with Escape; that same update ends playback and calls the end
  // callback once.
  EXPECT_EQ(app->updates, 3);
  EXPECT_EQ(g_playbackEnds, 1);
}
