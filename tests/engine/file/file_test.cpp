/*
 * Tests the engine's whole-file helpers and aFileBuffer against a temporary data folder reached
 * through the "data:" assign of an aFileServer. The fixture builds loose files and zip or pak
 * packages for each test. The tests call file_readFullAndMalloc (through readWhole where only the
 * text matters), file_exists, file_writeFull, file_getDirectory and file_getExtension, then check
 * the results and what LogCapture recorded. A package answers for the folder named like its file
 * without the extension, so "data:gui/x" can come from a loose gui/x or from member x of gui.zip,
 * and the loose file is tried first. Assigns are resolved only while an aFileServer is alive.
 */
#include "engine/file/a_file.h"
#include "engine/file/a_filebuffer.h"
#include "engine/file/a_fileserver.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using qp2dtest::LogCapture;
using qp2dtest::makeZip;
using qp2dtest::writeFile;

namespace {

// Turns the malloc'd block into a std::string and frees it at once. length starts at -1 so a test
// passing size can tell whether the helper wrote it; the tests expect 0 whenever nothing is
// returned.
std::string readWhole(const std::string& path, int32_t* size = nullptr) {
  int32_t length = -1;
  char* data = file_readFullAndMalloc(path, &length);
  if (size) *size = length;
  // length is used only when data is non-null, so a failed or empty read becomes an empty string.
  std::string text = data ? std::string(data, static_cast<size_t>(length)) : std::string();
  std::free(data);
  return text;
}

// A data folder "box/data/" with loose files and packages, named "data:" through the file server.
class FileHelpers : public ::testing::Test {
 protected:
  // Each test gets a fresh box. The package members differ in case from the names the tests look
  // up, one is stored uncompressed (the false flag), one is 70000 bytes and one is empty.
  void SetUp() override {
    m_box = qp2dtest::makeTempDir("box");
    m_data = m_box + "data/";
    mkdir(m_data.c_str(), 0755);
    mkdir((m_data + "gui").c_str(), 0755);
    // m_data ends in '/', so "data:gui/main.agui" resolves by plain concatenation to m_data +
    // "gui/main.agui".
    m_server.setAssign("data", m_data);
    writeFile(m_data + "gui/main.agui", "loose");
    writeFile(m_data + "empty.txt", "");
    writeFile(m_data + "gui.zip", makeZip({{"Main.AGUI", "packed main"},
                                          {"Stored.TXT", "stored bytes", false},
                                          {"sub/Deep.txt", std::string(70000, 'd')},
                                          {"nothing.txt", ""}}));
    // A ".pak" file is opened as a package too: "data:sounds/a/b.wav" finds member a/b.wav of
    // sounds.pak.
    writeFile(m_data + "sounds.pak", makeZip({{"a/b.wav", "pak member"}}));
    // A package named after the data folder itself, beside it.
    writeFile(m_box + "data.zip", makeZip({{"levels/one.txt", "from data.zip"}}));
  }

  // While it lives, this server is the singleton through which the helpers resolve "data:".
  aFileServer m_server;
  std::string m_box;
  std::string m_data;
};

// Each case checks the bytes, the reported size and file_exists. The log must stay empty, so
// failing to find a loose name before falling back to a package must not log.
TEST_F(FileHelpers, ReadsLooseFilesBeforePackagesAndMembersWithoutRegardToCase) {
  LogCapture log;
  struct Case {
    const char* path;
    std::string expected;
  } cases[] = {
      {"data:gui/main.agui", "loose"},                  // plain file beside gui.zip holding the same name
      {"data:gui/MAIN.agui", "packed main"},            // loose names are case-sensitive, members are not
      {"data:gui/stored.txt", "stored bytes"},          // a stored member
      {"data:gui/SUB/deep.TXT", std::string(70000, 'd')},
      {"data:sounds/a/b.wav", "pak member"},            // ".pak" package
      {"data:levels/one.txt", "from data.zip"},         // the package beside the data folder
  };
  for (const Case& c : cases) {
    int32_t size = -1;
    EXPECT_EQ(readWhole(c.path, &size), c.expected) << c.path;
    EXPECT_EQ(size, static_cast<int32_t>(c.expected.size())) << c.path;
    EXPECT_TRUE(file_exists(c.path)) << c.path;
  }
  EXPECT_TRUE(log.lines().empty());
}

// An empty file, loose or packed, gives null and size 0 without a log line, just like a missing
// one; only file_exists tells the two apart.
TEST_F(FileHelpers, EmptyFilesGiveNothingSilently) {
  LogCapture log;
  for (const char* path : {"data:empty.txt", "data:gui/nothing.txt"}) {
    int32_t size = -1;
    char* data = file_readFullAndMalloc(path, &size);
    EXPECT_EQ(data, nullptr) << path;
    EXPECT_EQ(size, 0) << path;
    EXPECT_TRUE(file_exists(path)) << path;
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileHelpers, MissingFilesAndFoldersAreLoggedWithTheNameAsGiven) {
  LogCapture log;
  // Folders, a bare assign and the empty name all count as missing. The message quotes the path
  // exactly as passed, before the assign is resolved.
  for (const char* path : {"data:missing.txt", "data:gui/missing.agui", "data:gui", "data:", ""}) {
    log.clear();
    int32_t size = -1;
    EXPECT_EQ(file_readFullAndMalloc(path, &size), nullptr) << path;
    EXPECT_EQ(size, 0) << path;
    EXPECT_FALSE(file_exists(path)) << path;
    EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("file_readFullAndMalloc. Error open file: ") + path});
  }
  // No size asked for.
  EXPECT_EQ(file_readFullAndMalloc("data:missing.txt"), nullptr);
}

TEST_F(FileHelpers, BrokenPackagesFailWithoutHarm) {
  std::string text;
  // Lines repeat with a period of 1000, so the member compresses and its deflate data fills the
  // bytes garbled below.
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i * 7919 % 1000) + "\n";
  std::vector<uint8_t> zip = makeZip({{"a.txt", text}});
  // Compressed bytes overwritten: the inflate fails part way.
  std::vector<uint8_t> garbled = zip;
  ASSERT_GT(zip.size(), 400u);
  // XOR with a nonzero mask changes every byte in the range, so the stream is sure to differ from
  // what was written.
  for (size_t i = 200; i < 240; ++i) garbled[i] ^= 0x5A;
  writeFile(m_data + "garbled.zip", garbled);
  // Cut inside the member: the central directory is gone.
  writeFile(m_data + "cut.zip", std::vector<uint8_t>(zip.begin(), zip.begin() + 50));
  LogCapture log;
  // A damaged stream opens but fails while reading, whereas a cut archive already fails to open;
  // each logs its own message and gives an empty string.
  EXPECT_EQ(readWhole("data:garbled/a.txt"), "");
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error read file: data:garbled/a.txt"));
  EXPECT_EQ(readWhole("data:cut/a.txt"), "");
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:cut/a.txt"));
}

// Package directories stay open between reads: more packages than are kept open, members read
// again in turn, a package replaced by another and one rewritten in place still give their bytes.
TEST_F(FileHelpers, PackagesReadAgainGiveTheirCurrentMembers) {
  const int kPackages = 12;
  for (int i = 0; i < kPackages; ++i) {
    writeFile(m_data + "p" + std::to_string(i) + ".zip",
              makeZip({{"one.txt", "first " + std::to_string(i)}, {"Two.txt", "second " + std::to_string(i), false}}));
  }
  // The second round reads every package again after all eleven others have been opened in
  // between.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kPackages; ++i) {
      std::string package = "data:p" + std::to_string(i) + "/";
      EXPECT_EQ(readWhole(package + "one.txt"), "first " + std::to_string(i));
      EXPECT_EQ(readWhole(package + "two.txt"), "second " + std::to_string(i));
      EXPECT_FALSE(file_exists(package + "three.txt"));
    }
  }
  std::string fresh = m_data + "fresh.zip";
  writeFile(fresh, makeZip({{"one.txt", "replacement"}}));
  // A new file takes the old package's name, so the reads must follow its directory: one.txt
  // changes and two.txt no longer exists.
  ASSERT_EQ(rename(fresh.c_str(), (m_data + "p0.zip").c_str()), 0);
  EXPECT_EQ(readWhole("data:p0/one.txt"), "replacement");
  EXPECT_FALSE(file_exists("data:p0/two.txt"));
  // Same name, rewritten contents, and now two.txt is compressed where Two.txt was stored.
  writeFile(m_data + "p1.zip", makeZip({{"one.txt", "rewritten 1"}, {"two.txt", "rewritten 2"}}));
  EXPECT_EQ(readWhole("data:p1/one.txt"), "rewritten 1");
  EXPECT_EQ(readWhole("data:p1/two.txt"), "rewritten 2");
  // A plain file that appears beside the package is read from then on.
  mkdir((m_data + "p2").c_str(), 0755);
  writeFile(m_data + "p2/one.txt", "loose now");
  EXPECT_EQ(readWhole("data:p2/one.txt"), "loose now");
  EXPECT_EQ(readWhole("data:p2/two.txt"), "second 2");
}

TEST_F(FileHelpers, FilesBeyondThe32BitSizeAreRefused) {
  std::string path = m_data + "huge.bin";
  writeFile(path, "");
  // Sparse: no disk space is used.
  ASSERT_EQ(truncate(path.c_str(), 0x80000000LL), 0);
  LogCapture log;
  int32_t size = -1;
  EXPECT_EQ(file_readFullAndMalloc("data:huge.bin", &size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. File too large: data:huge.bin"));
}

// Writing truncates an existing file, and none of the failures below log.
TEST_F(FileHelpers, WriteFullReplacesPlainFilesAndReportsFailure) {
  LogCapture log;
  EXPECT_TRUE(file_writeFull("data:out.bin", "first content", 13));
  EXPECT_TRUE(file_writeFull("data:out.bin", "two", 3));
  EXPECT_EQ(qp2dtest::readFile(m_data + "out.bin"), "two");
  // A null pointer with length 0 still creates an empty file.
  EXPECT_TRUE(file_writeFull("data:zero.bin", nullptr, 0));
  EXPECT_TRUE(qp2dtest::fileExists(m_data + "zero.bin"));

  EXPECT_FALSE(file_writeFull("data:no/such/folder.bin", "x", 1));  // folders are not made
  EXPECT_FALSE(qp2dtest::fileExists(m_data + "no"));
  EXPECT_FALSE(file_writeFull("data:gui", "x", 1));                 // a folder
  // Buffered: the full device refuses the bytes only when the file is closed.
  EXPECT_FALSE(file_writeFull("/dev/full", "x", 1));
  EXPECT_TRUE(log.lines().empty());
}

// The directory keeps its trailing '/' or '\\'. The extension starts at the last '.' of the final
// name only, so "dir.old/file" has none. "data:" is resolved first, so its directory is the real
// folder.
TEST_F(FileHelpers, DirectoryAndExtensionOfTheResolvedName) {
  struct Case {
    const char* path;
    std::string directory;
    std::string extension;
  } cases[] = {
      {"data:x/y.png", m_data + "x/", ".png"},
      {"a/b\\c.txt", "a/b\\", ".txt"},
      {"plain", "", ""},
      {"dir.old/file", "dir.old/", ""},
      {"dir.old\\file", "dir.old\\", ""},
      {"file.tar.gz", "", ".gz"},
      {"trailing.", "", "."},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_getDirectory(c.path), c.directory) << c.path;
    EXPECT_EQ(file_getExtension(c.path), c.extension) << c.path;
  }
}

// Runs with no aFileServer alive, so "data:" stays part of the name.
TEST(FileHelpersWithoutServer, NamesAreUsedAsGiven) {
  ASSERT_EQ(aFileServer::lpSingleton, nullptr);
  std::string dir = qp2dtest::makeTempDir("plain");
  writeFile(dir + "f.txt", "text");
  EXPECT_EQ(readWhole(dir + "f.txt"), "text");
  EXPECT_TRUE(file_exists(dir + "f.txt"));
  EXPECT_EQ(file_getDirectory("data:x/y.z"), "data:x/");
  EXPECT_EQ(file_getExtension("data:x/y.z"), ".z");
}

// A default aFileBuffer is empty and owns nothing. load takes ownership of the block it reads.
TEST_F(FileHelpers, FileBufferHoldsOneFileAtATime) {
  LogCapture log;
  aFileBuffer buffer;
  EXPECT_EQ(buffer.getData(), nullptr);
  EXPECT_FALSE(buffer.isOwned());
  EXPECT_EQ(buffer.getSize(), 0);

  ASSERT_TRUE(buffer.load("data:gui/MAIN.agui"));
  EXPECT_TRUE(buffer.isOwned());
  EXPECT_EQ(std::string(buffer.getData(), buffer.getSize()), "packed main");

  // A failed reload drops the old block (the leak checker would see it otherwise).
  EXPECT_FALSE(buffer.load("data:missing.txt"));
  EXPECT_EQ(buffer.getData(), nullptr);
  EXPECT_FALSE(buffer.isOwned());
  EXPECT_EQ(buffer.getSize(), 0);
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:missing.txt"));

  // An empty file counts as a failed load too, since the read gives no block.
  EXPECT_FALSE(buffer.load("data:empty.txt"));
  EXPECT_FALSE(buffer.isOwned());

  // The move leaves the source owning nothing and the target with the bytes, and move assignment
  // hands them on again.
  aFileBuffer loaded("data:gui/main.agui");
  aFileBuffer moved(std::move(loaded));
  EXPECT_EQ(std::string(moved.getData(), moved.getSize()), "loose");
  EXPECT_FALSE(loaded.isOwned());
  buffer = std::move(moved);
  EXPECT_EQ(std::string(buffer.getData(), buffer.getSize()), "loose");
}

}  // namespace
