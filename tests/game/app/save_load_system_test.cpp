// The save container: checksum, scrambling, writing, reading, refusing damaged files, and the
// write that replaces the previous file only once it is complete.
#include "game/core/player_profile.h"
#include "game/core/save_load_system.h"
#include "tests/game/app/save_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using savetest::BytesEntity;
using savetest::Bytes;
using savetest::Record;

namespace {

// This is the tail of the log line a refused load writes after the quoted path.
const char kLoadFailed[] = "load failed!";

// While set, the file system calls below are noted in order: the program's own calls reach these
// definitions first, which pass them on.
std::vector<std::string>* s_fileCalls = nullptr;

// This resolves an open descriptor to its path through the /proc/self/fd link. readlink writes no
// terminator, so its returned length builds the string. A failed lookup yields "?" so the call is
// still recorded.
std::string pathOfHandle(int handle) {
  char path[4096];
  const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(handle)).c_str(), path, sizeof path - 1);
  return size > 0 ? std::string(path, static_cast<size_t>(size)) : std::string("?");
}

}  // namespace

// Defining fsync with C linkage here puts it in front of the C library's. dlsym(RTLD_NEXT) finds
// the library's definition once, and a static keeps it, so every call still reaches the disk.
// Calls are noted only while s_fileCalls points at a list.
extern "C" int fsync(int handle) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  if (s_fileCalls) s_fileCalls->push_back("fsync " + pathOfHandle(handle));
  return real(handle);
}

// The paths are noted exactly as passed, unresolved. That is why the expected rename uses the
// plain path while the fsyncs, resolved through /proc, use the canonical folder.
extern "C" int rename(const char* from, const char* to) {
  static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  if (s_fileCalls) s_fileCalls->push_back(std::string("rename ") + from + " " + to);
  return real(from, to);
}

namespace {

// TearDown clears the interrupt switch, so a test ended early by a failed ASSERT cannot leave
// later saves interrupted.
class SaveContainerTest : public ::testing::Test {
 protected:
  void TearDown() override { SaveLoadSystem::SetInterruptBeforeReplaceForTest(false); }

  std::string folder = qp2dtest::makeTempDir("saves");
  std::string path = folder + "game.dat";
  qp2dtest::LogCapture log;
};

}  // namespace

TEST(SaveChecksum, RunsFromTheLastByteToTheFirst) {
  struct Case {
    std::string bytes;
    uint32_t sum;
  };
  // From the last byte, each byte is XORed into an 8-bit accumulator that is then added to the
  // sum. For "abc": 0x63; then 0x63^0x62=0x01, sum 0x64; then 0x01^0x61=0x60, sum 0xC4.
  const Case cases[] = {
      {"", 0},
      {"abc", 0xC4},
      // Order matters: "ab" takes 0x62 then 0x03, "ba" 0x61 then 0x03.
      {"ab", 0x65},
      {"ba", 0x64},
      {std::string(1, '\xFF'), 0xFF},
      // The accumulator is 8 bits: 0xFF ^ 0x01 = 0xFE, not a wider value.
      {std::string("\x01\xFF", 2), 0xFF + 0xFE},
  };
  for (const Case& c : cases) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    // Reading as unsigned makes 0xFF count as 255, not as a negative char.
    EXPECT_EQ(saveChecksum(data, c.bytes.size()), c.sum) << c.bytes;
  }
}

TEST(SaveScramble, RepeatsEvery255BytesAndUndoesItself) {
  // Scrambling zeros leaves the key stream itself. 600 bytes span two full 255-byte periods and
  // part of a third.
  Bytes zeros(600, 0);
  saveScramble(zeros.data(), zeros.size());
  // Within a period, position i takes i ^ 0x3C: 0 gives 0x3C, 1 gives 0x3D.
  EXPECT_EQ(zeros[0], 0x3C);
  EXPECT_EQ(zeros[1], 0x3D);
  EXPECT_EQ(zeros[254], 254 ^ 0x3C);
  // Position 255 takes the key of position 0, not 255 ^ 0x3C.
  EXPECT_EQ(zeros[255], zeros[0]);
  EXPECT_EQ(zeros[256], zeros[1]);
  EXPECT_EQ(zeros[510], zeros[0]);
  // A second pass XORs the same key stream again, so scrambling is its own inverse.
  saveScramble(zeros.data(), zeros.size());
  EXPECT_EQ(zeros, Bytes(600, 0));
}

TEST(SavePlayerFileName, IsTheNameInSignExtendedHexadecimal) {
  struct Case {
    std::string name;
    std::string file;
  };
  // Each byte becomes its char value, sign-extended, in lowercase hex without zero padding. 'P' is
  // 0x50, giving "50". 0xC9 is negative as a char, giving "ffffffc9". 0x01 gives "1", so
  // "\x01\x7F" becomes "17f".
  const Case cases[] = {
      {"PLAYER", "504c41594552.dat"},
      {"\xC9mile", "ffffffc96d696c65.dat"},  // a byte above 0x7F: eight digits
      {std::string("\x01\x7F", 2), "17f.dat"},  // below 0x10: one digit
      {"a b", "612062.dat"},
  };
  for (const Case& c : cases) {
    PlayerProfile profile;
    profile.name = c.name;
    // Without an application there is no saved-games folder in front.
    EXPECT_EQ(makePlayerFileName(profile), c.file);
  }
}

TEST_F(SaveContainerTest, AnEmptyContainerIsTheScriptsTwelveBytesAndLoads) {
  SaveLoadSystem system(1);
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kIdle);
  system.BeginSave(path, kSaveVersion);
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kSaving);
  EXPECT_TRUE(system.EndSave());
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kIdle);
  // Eight header bytes plus the four that sealing appends give the twelve of an empty container.
  EXPECT_EQ(savetest::readBytes(path), savetest::fixture("empty.dat"));
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" saved, 0 entities written"));

  EXPECT_TRUE(system.Load(path, kSaveVersion));
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kLoaded);
  EXPECT_EQ(system.GetCount(), 0u);
  EXPECT_TRUE(log.contains("SaveLoadSystem: file loaded, 0 entities total"));
  // EndSave also returns a loaded system to idle, and it succeeds there.
  EXPECT_TRUE(system.EndSave());
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kIdle);
}

TEST_F(SaveContainerTest, ChildrenFollowTheirOwnerFlatAndComeBackByName) {
  BytesEntity child("o:cabin:key", {7, 8});
  BytesEntity room("r:cabin", {1, 2, 3});
  room.children = {&child};
  BytesEntity other("r:bridge");

  SaveLoadSystem system(1);
  system.BeginSave(path, kSaveVersion);
  system.SaveEntity(room);
  system.SaveEntity(other);
  EXPECT_EQ(system.GetCount(), 3u);
  ASSERT_TRUE(system.EndSave());
  EXPECT_TRUE(log.contains("saved, 3 entities written"));

  // The container has no nesting: the child's record sits between its owner's and the next root's.
  // Loading the owner reaches the child by the child's own name.
  Bytes expected = savetest::plainContainer({{"r:cabin", {1, 2, 3}}, {"o:cabin:key", {7, 8}}, {"r:bridge", {}}});
  EXPECT_EQ(savetest::readBytes(path), savetest::seal(expected));

  BytesEntity loadedChild("o:cabin:key");
  BytesEntity loadedRoom("r:cabin");
  loadedRoom.children = {&loadedChild};
  // The preset {9} shows that a record of no bytes empties the entity rather than leaving its old
  // contents.
  BytesEntity loadedOther("r:bridge", {9});
  BytesEntity absent("r:hold", {5});
  ASSERT_TRUE(system.Load(path, kSaveVersion));
  EXPECT_TRUE(log.contains("SaveLoadSystem: file loaded, 3 entities total"));
  EXPECT_TRUE(system.LoadEntity(loadedRoom));
  EXPECT_EQ(loadedRoom.bytes, (Bytes{1, 2, 3}));
  EXPECT_EQ(loadedChild.bytes, (Bytes{7, 8}));
  EXPECT_TRUE(system.LoadEntity(loadedOther));
  EXPECT_EQ(loadedOther.bytes, Bytes{});
  // No record: nothing is called and the entity keeps what it had.
  EXPECT_FALSE(system.LoadEntity(absent));
  EXPECT_EQ(absent.loads + absent.afterLoads, 0);
  EXPECT_EQ(absent.bytes, Bytes{5});
}

TEST_F(SaveContainerTest, TheFirstOfTwoRecordsOfOneNameIsDelivered) {
  savetest::writeBytes(path, savetest::seal(savetest::plainContainer({{"app", {1}}, {"app", {2}}})));
  SaveLoadSystem system(1);
  ASSERT_TRUE(system.Load(path, kSaveVersion));
  BytesEntity app("app");
  EXPECT_TRUE(system.LoadEntity(app));
  EXPECT_EQ(app.bytes, Bytes{1});
}

TEST_F(SaveContainerTest, VersionMinusOneAcceptsAnyVersion) {
  savetest::writeBytes(path, savetest::seal(savetest::plainContainer({{"app", {1}}}, 7)));
  SaveLoadSystem system(1);
  // The file was written with version 7, so an exact-version load refuses it, while
  // kAnySaveVersion skips the check.
  EXPECT_FALSE(system.Load(path, kSaveVersion));
  EXPECT_TRUE(system.Load(path, kAnySaveVersion));
  EXPECT_EQ(system.GetCount(), 1u);
}

TEST_F(SaveContainerTest, ADamagedFileIsRefusedWithTheLogLineAndChangesNothing) {
  const Bytes good = savetest::plainContainer({{"app", {1, 2, 3, 4}}, {"r:cabin", {5}}});
  auto sealed = [](Bytes plain) { return savetest::seal(std::move(plain)); };
  // The value is patched into the plain bytes before sealing. The checksum therefore matches, and
  // only the record readers' bounds can refuse the file.
  auto withU32 = [&](size_t at, uint32_t value) {
    Bytes plain = good;
    for (int i = 0; i < 4; ++i) plain[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return sealed(plain);
  };
  const Bytes empty = sealed(savetest::plainContainer({}));
  Bytes flippedLast = sealed(good);
  flippedLast.back() ^= 0x01;
  Bytes flippedMiddle = sealed(good);
  // Flipping bytes after sealing leaves the checksum wrong.
  flippedMiddle[10] ^= 0x40;
  // This keeps the eight header bytes plus "ap". Sealing then puts the checksum right after, with
  // no NUL inside the record.
  Bytes nameWithoutEnd = sealed(Bytes(good.begin(), good.begin() + 8 + 2));  // "ap" and no NUL
  // This keeps the header and "app" with its NUL, then two of the length's four bytes.
  Bytes lengthCut = sealed(Bytes(good.begin(), good.begin() + 8 + 4 + 2));     // half a length
  struct Case {
    const char* what;
    Bytes file;
  };
  const Case cases[] = {
      {"empty file", {}},
      {"eleven bytes", Bytes(empty.begin(), empty.begin() + 11)},
      {"another version", sealed(savetest::plainContainer({{"app", {1}}}, kSaveVersion + 1))},
      {"last byte changed", flippedLast},
      {"byte in the middle flipped", flippedMiddle},
      {"more records counted than held", withU32(4, 3)},
      {"a count that is a negative int32", withU32(4, 0xFFFFFFFFu)},
      {"a record longer than the file", withU32(8 + 4, 1000)},
      {"a negative record length", withU32(8 + 4, 0xFFFFFFFFu)},
      {"a name running into the checksum", nameWithoutEnd},
      {"a length running into the checksum", lengthCut},
  };

  // What a good file left behind must survive every refusal.
  std::string goodPath = folder + "good.dat";
  savetest::writeBytes(goodPath, sealed(good));
  for (const Case& c : cases) {
    SaveLoadSystem system(1);
    // Each case starts from a system holding the good file's two records. The failed load that
    // follows must leave that loaded state, its count and the log line as checked below.
    ASSERT_TRUE(system.Load(goodPath, kSaveVersion));
    savetest::writeBytes(path, c.file);
    log.clear();
    EXPECT_FALSE(system.Load(path, kSaveVersion)) << c.what;
    EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" load failed!")) << c.what;
    EXPECT_EQ(system.GetState(), SaveLoadSystem::kLoaded) << c.what;
    EXPECT_EQ(system.GetCount(), 2u) << c.what;
    BytesEntity app("app", {9});
    EXPECT_FALSE(system.LoadEntity(app)) << c.what;
    EXPECT_EQ(app.bytes, Bytes{9}) << c.what;
  }

  SaveLoadSystem fresh(0);
  EXPECT_FALSE(fresh.Load(folder + "missing.dat", kSaveVersion));
  // A missing file on a fresh system leaves it idle, since nothing was loaded before.
  EXPECT_EQ(fresh.GetState(), SaveLoadSystem::kIdle);
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + folder + "missing.dat\" load failed!"));
}

TEST_F(SaveContainerTest, ARecordItsEntityRefusesIsLoggedAsAFailedLoad) {
  savetest::writeBytes(path, savetest::seal(savetest::plainContainer({{"app", {1, 2}}})));
  SaveLoadSystem system(1);
  ASSERT_TRUE(system.Load(path, kSaveVersion));
  BytesEntity app("app", {9});
  app.refuse = true;
  // The entity's own Load refuses the record. AfterLoad is then skipped, the entity keeps its
  // bytes, and two lines are logged: the damaged record and the failed file.
  EXPECT_FALSE(system.LoadEntity(app));
  EXPECT_EQ(app.afterLoads, 0);
  EXPECT_EQ(app.bytes, Bytes{9});
  EXPECT_TRUE(log.contains("SaveLoadSystem: record \"app\" is damaged"));
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" " + kLoadFailed));
}

TEST_F(SaveContainerTest, EndSaveWithoutBeginSaveWritesNothing) {
  SaveLoadSystem system(1);
  BytesEntity stray("app", {1});
  // With no BeginSave the entity is not counted, and EndSave succeeds without writing or logging
  // anything.
  system.SaveEntity(stray);
  EXPECT_TRUE(system.EndSave());
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kIdle);
  EXPECT_EQ(system.GetCount(), 0u);
  EXPECT_FALSE(log.contains("SaveLoadSystem:"));
}

TEST_F(SaveContainerTest, AWriteInterruptedBeforeTheReplaceLeavesThePreviousSaveReadable) {
  SaveLoadSystem system(1);
  BytesEntity app("app", {1, 1, 1});
  system.BeginSave(path, kSaveVersion);
  system.SaveEntity(app);
  ASSERT_TRUE(system.EndSave());

  // The switch makes EndSave stop after the temporary file, before the replace. It is cleared at
  // 944 so the checks below load normally.
  SaveLoadSystem::SetInterruptBeforeReplaceForTest(true);
  app.bytes = {2, 2, 2, 2};
  system.BeginSave(path, kSaveVersion);
  system.SaveEntity(app);
  EXPECT_FALSE(system.EndSave());
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" save failed!"));
  SaveLoadSystem::SetInterruptBeforeReplaceForTest(false);

  BytesEntity loaded("app");
  ASSERT_TRUE(system.Load(path, kSaveVersion));
  ASSERT_TRUE(system.LoadEntity(loaded));
  EXPECT_EQ(loaded.bytes, (Bytes{1, 1, 1}));

  // The next complete write replaces both the leftover and the save.
  system.BeginSave(path, kSaveVersion);
  system.SaveEntity(app);
  EXPECT_TRUE(system.EndSave());
  ASSERT_TRUE(system.Load(path, kSaveVersion));
  ASSERT_TRUE(system.LoadEntity(loaded));
  EXPECT_EQ(loaded.bytes, (Bytes{2, 2, 2, 2}));
}

TEST_F(SaveContainerTest, TheFileAndThenItsFolderReachTheDiskAroundTheReplace) {
  // The folder as the system names it (the temporary folder may lie behind a link).
  const std::string real = std::filesystem::canonical(folder).string();
  std::vector<std::string> calls;
  SaveLoadSystem system(1);
  BytesEntity app("app", {1});
  system.BeginSave(path, kSaveVersion);
  system.SaveEntity(app);
  // Recording only around EndSave leaves out anything BeginSave and SaveEntity do. The list then
  // holds just the write's ending.
  s_fileCalls = &calls;
  const bool saved = system.EndSave();
  s_fileCalls = nullptr;
  ASSERT_TRUE(saved);
  // The temporary file is synced before the rename, so the save's name never points at unwritten
  // data. The folder is synced after, so the rename itself is recorded.
  const std::vector<std::string> expected = {"fsync " + real + "/game.dat.tmp", "rename " + path + ".tmp " + path,
                                             "fsync " + real};
  EXPECT_EQ(calls, expected);
}

TEST_F(SaveContainerTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
  SaveLoadSystem system(1);
  BytesEntity app("app", {1});
  system.BeginSave(path, kSaveVersion);
  system.SaveEntity(app);
  ASSERT_TRUE(system.EndSave());
  const Bytes before = savetest::readBytes(path);

  // The temporary file cannot be made: its name is taken by a folder.
  ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0700), 0);
  app.bytes = {2};
  system.BeginSave(path, kSaveVersion);
  system.SaveEntity(app);
  EXPECT_FALSE(system.EndSave());
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kIdle);
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" save failed!"));
  EXPECT_EQ(savetest::readBytes(path), before);

  // A folder that does not exist.
  system.BeginSave(folder + "gone/game.dat", kSaveVersion);
  EXPECT_FALSE(system.EndSave());
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + folder + "gone/game.dat\" save failed!"));
}

TEST_F(SaveContainerTest, BeginSaveAndLoadStartAfreshInAnyState) {
  savetest::writeBytes(path, savetest::seal(savetest::plainContainer({{"app", {1}}})));
  SaveLoadSystem system(1);
  ASSERT_TRUE(system.Load(path, kSaveVersion));
  // Saving over a loaded file forgets its records.
  system.BeginSave(folder + "other.dat", kSaveVersion);
  BytesEntity app("app", {4});
  EXPECT_FALSE(system.LoadEntity(app));
  // A load in the middle of a save drops the save.
  ASSERT_TRUE(system.Load(path, kSaveVersion));
  EXPECT_EQ(system.GetState(), SaveLoadSystem::kLoaded);
  // The Load dropped the pending save, so EndSave succeeds and no other.dat is written.
  EXPECT_TRUE(system.EndSave());
  EXPECT_FALSE(qp2dtest::fileExists(folder + "other.dat"));
}
