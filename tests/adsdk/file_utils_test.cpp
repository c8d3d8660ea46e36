/*
 * Tests the file helpers on a POSIX system: making nested folders, splitting and building
 * CFilePath, CFileHandle's mode word and its reads, writes and seeks, a file CRC, saving a memory
 * stream to a file, moving the files of a folder, and loading with CLibrary. Each test builds its
 * files under a fresh temporary folder, calls the helper, and checks the result with stat,
 * readFile or fileExists rather than through the helper under test. Many cases sit at MAX_PATH: a
 * path of MAX_PATH characters is expected to be refused, and one a character shorter to be
 * accepted.
 */
#include "adsdk/file_handle.h"
#include "adsdk/file_path.h"
#include "adsdk/folders.h"
#include "adsdk/library.h"
#include "tests/adsdk/adsdk_fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <sys/stat.h>

using qp2dtest::fileExists;
using qp2dtest::makeTempDir;
using qp2dtest::readFile;
using qp2dtest::writeFile;

namespace {
// Uses stat, so a link to a folder also counts as a folder; a missing path gives false.
bool isFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

TEST(CreateDirectories, MakesEveryFolderBeforeTheLastSeparatorOfAnAbsolutePath) {
  std::string base = makeTempDir("dirs");
  // Each case gives the path, whether every folder along it is made or only the last, the expected
  // return, and the folders that must or must not exist afterwards.
  struct Case {
    std::string path;
    bool walk;
    bool result;
    std::vector<std::string> made;
    std::vector<std::string> notMade;
  } cases[] = {
      {base + "a/b/c/", true, true, {"a", "a/b", "a/b/c"}, {}},
      {base + "d/e/f", true, true, {"d", "d/e"}, {"d/e/f"}},
      {base + "g//  h/", true, true, {"g", "g//  h"}, {}},
      {base + "a", false, false, {}, {}},  // exists already
      {base + "new", false, true, {"new"}, {}},
      {base + "x/y", false, false, {}, {"x"}},  // no walk: the parent is not made
  };
  // Cases run in order and share base, so the fourth case meets the a made by the first and fails.
  // With walk, only the folders before the last separator are made, so f in d/e/f is never made.
  // Without walk, the whole path is the one folder to make. An empty part between doubled slashes
  // does not stop the walk, and spaces stay part of a name.
  for (const Case& c : cases) {
    EXPECT_EQ(CreateDirectories(c.path.c_str(), c.walk), c.result) << c.path;
    for (const std::string& folder : c.made) EXPECT_TRUE(isFolder(base + folder)) << c.path << ": " << folder;
    for (const std::string& folder : c.notMade) EXPECT_FALSE(fileExists(base + folder)) << c.path << ": " << folder;
  }
  // A prefix that does not fit a path buffer fails instead of making a cut name.
  std::string deep = base + std::string(300, 'z') + "/w/";
  // Base plus 300 characters is far past MAX_PATH.
  EXPECT_FALSE(CreateDirectories(deep.c_str(), true));
  // A file in the way.
  writeFile(base + "file", "");
  EXPECT_FALSE(CreateDirectories((base + "file/sub/").c_str(), true));
}

TEST(FilePath, SplitsAndBuildsWithoutEverCuttingAPart) {
  CFilePath windows("c:\\x\\lib.dll");
  // A path given whole is split and has state 0, a path built from parts has state 1, and -1 marks
  // any part or total that is too long.
  EXPECT_EQ(windows.GetState(), 0);
  EXPECT_STREQ(windows.GetDrive(), "c:");
  EXPECT_STREQ(windows.GetFolder(), "\\x\\");
  // The name excludes the extension, and HasExtension needs the leading dot but ignores case.
  EXPECT_STREQ(windows.GetName(), "lib");
  EXPECT_TRUE(windows.HasExtension(".DLL"));
  EXPECT_FALSE(windows.HasExtension("DLL"));

  CFilePath linux("/opt/game/data.tar.gz");
  EXPECT_STREQ(linux.GetDrive(), "");
  EXPECT_STREQ(linux.GetFolder(), "/opt/game/");
  // Only the last dot starts the extension, so data.tar.gz has the name data.tar.
  EXPECT_STREQ(linux.GetName(), "data.tar");
  EXPECT_TRUE(linux.HasExtension(".gz"));

  CFilePath built("", "/opt/game", "host", ".exe");
  EXPECT_EQ(built.GetState(), 1);
  // Building adds the separator the folder lacks: /opt/game and host become /opt/game/host.exe.
  EXPECT_STREQ(built.GetFullPath(), "/opt/game/host.exe");

  std::string longPart(256, 'p');
  std::string fitting(200, 'f');
  struct Case {
    const char* label;
    CFilePath path;
    int state;
  };
  // Worked lengths, with MAX_PATH 260: the 259 case is 1 + 200 + 1 + 57. The name of 256 fits as a
  // whole path of 257 but not as a name part. A drive of three characters is too long. The two
  // 200-character parts plus .e come to 402. The fitting parts come to 3 + 200 + 2 = 205.
  Case cases[] = {
      {"whole path of 260", CFilePath(std::string(MAX_PATH, 'a').c_str()), -1},
      {"whole path of 259", CFilePath(("/" + fitting + "/" + std::string(MAX_PATH - 203, 'a')).c_str()), 0},
      {"name of 256 in a whole path", CFilePath(("/" + longPart).c_str()), -1},
      {"folder of 256", CFilePath("", longPart.c_str(), "n", ".e"), -1},
      {"name of 256", CFilePath("", "/", longPart.c_str(), ".e"), -1},
      {"extension of 256", CFilePath("", "/", "n", longPart.c_str()), -1},
      {"drive of 3", CFilePath("c:\\", "/", "n", ".e"), -1},
      {"parts too long together", CFilePath("", fitting.c_str(), fitting.c_str(), ".e"), -1},
      {"parts that fit", CFilePath("", "/a/", fitting.c_str(), ".e"), 1},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.path.GetState(), c.state) << c.label;
    // A refused path never exposes part of a full path.
    if (c.state == -1) {
      EXPECT_STREQ(c.path.GetFullPath(), "") << c.label;
    }
  }
  // A name of 255 characters with its folder still splits (the name part holds 255).
  CFilePath wide(("/" + std::string(250, 'w') + ".ext").c_str());
  EXPECT_EQ(wide.GetState(), 0);
  EXPECT_EQ(std::string(wide.GetName()), std::string(250, 'w'));
}

TEST(FilePath, MakesAndRemovesItsFolder) {
  std::string base = makeTempDir("filepath");
  CFilePath folder((base + "made").c_str());
  // Making a folder that exists and removing one that is gone both fail, so each call reports
  // whether it changed anything.
  EXPECT_TRUE(folder.CreateFolder());
  EXPECT_FALSE(folder.CreateFolder());
  EXPECT_TRUE(folder.RemoveFolder());
  EXPECT_FALSE(folder.RemoveFolder());
}

TEST(FileHandle, ModeWordMapsToTheOpenParameters) {
  struct Case {
    DWORD mode;
    DWORD access;
    DWORD share;
    bool inheritable;
    DWORD disposition;
    DWORD flags;
  } cases[] = {
      {0x0, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x1, GENERIC_WRITE, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x2, GENERIC_READ | GENERIC_WRITE, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x3, 0, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x10, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x20, GENERIC_READ, FILE_SHARE_READ, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x30, GENERIC_READ, FILE_SHARE_WRITE, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x40, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x50, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x70, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x80, GENERIC_READ, 0, false, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x1001, GENERIC_WRITE, 0, true, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL},
      {0x3001, GENERIC_WRITE, 0, true, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL},
      {0x2001, GENERIC_WRITE, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x8001, GENERIC_WRITE, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL},
      {0x10000, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_NO_BUFFERING},
      {0x20000, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH},
      {0x40000, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS},
      {0x80000, GENERIC_READ, 0, true, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN},
  };
  // The table fixes the mode bits. The low two bits pick read, write, both or no access. 0x20,
  // 0x30 and 0x40 give read, write or both sharing, while 0x10, 0x50 and 0x70 give none. 0x80
  // drops inheritance. 0x1000 gives create-always and 0x3000 open-always, while 0x2000 or 0x8000
  // alone keep open-existing. Each bit from 0x10000 to 0x80000 adds one flag to the normal
  // attribute.
  for (const Case& c : cases) {
    CFileHandle::OpenParameters p = CFileHandle::MapMode(c.mode);
    EXPECT_EQ(p.access, c.access) << std::hex << c.mode;
    EXPECT_EQ(p.share, c.share) << std::hex << c.mode;
    EXPECT_EQ(p.inheritable, c.inheritable) << std::hex << c.mode;
    EXPECT_EQ(p.disposition, c.disposition) << std::hex << c.mode;
    EXPECT_EQ(p.flagsAndAttributes, c.flags) << std::hex << c.mode;
  }
}

TEST(FileHandle, OpensReadsWritesAndSeeksAsTheModeWordSays) {
  std::string folder = makeTempDir("handle");
  std::string path = folder + "data.bin";
  writeFile(path, "0123456789");

  CFileHandle file;
  ASSERT_TRUE(file.Open(path.c_str(), 0x3001));  // write, create, keep contents
  // All ten bytes are still there, so open-always does not empty the file.
  EXPECT_EQ(file.GetSize(), 10u);
  // The write lands at the end, so the two bytes are appended.
  ASSERT_TRUE(file.Seek(0, FILE_END));
  DWORD written = 0;
  EXPECT_TRUE(file.Write("ab", 2, &written));
  EXPECT_EQ(written, 2u);
  char buffer[4];
  EXPECT_FALSE(file.Read(buffer, sizeof buffer, nullptr));  // opened for writing only
  EXPECT_TRUE(file.Close());
  // The second Close fails because no handle is open any more.
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(readFile(path), "0123456789ab");

  // 0x20 opens for reading with read sharing.
  ASSERT_TRUE(file.Open(path.c_str(), 0x20));
  ASSERT_TRUE(file.Seek(-3, FILE_END));
  DWORD got = 0;
  // Seeking three bytes back from the end leaves three bytes, so the four-byte read returns 3.
  EXPECT_TRUE(file.Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(std::string(buffer, got), "9ab");
  // Moving 100 bytes back from position 12 would go before the start of the file, which fails.
  EXPECT_FALSE(file.Seek(-100, FILE_CURRENT));
  file.Close();

  ASSERT_TRUE(file.Open(path.c_str(), 0x1001));  // write, create: empties it
  file.Close();
  EXPECT_EQ(readFile(path), "");

  EXPECT_FALSE(file.Open((folder + "missing").c_str(), 0));
  EXPECT_EQ(file.GetName(), folder + "missing");  // a failed open keeps the name
  std::string tooLong(MAX_PATH, 'n');
  // A name of MAX_PATH characters is refused before any file is made, and the stored name is
  // cleared rather than kept, as it was after the missing-file failure.
  EXPECT_FALSE(file.Open(tooLong.c_str(), 0x1001));
  EXPECT_EQ(file.GetName(), "");
  EXPECT_FALSE(fileExists(tooLong));

  // The raw handle from OpenDirectoryHandle must be closed by the caller.
  HANDLE directory = OpenDirectoryHandle(folder.c_str());
  EXPECT_NE(directory, INVALID_HANDLE_VALUE);
  CloseHandle(directory);
  EXPECT_EQ(OpenDirectoryHandle((folder + "missing").c_str()), INVALID_HANDLE_VALUE);
}

TEST(FileCrc, IsTheUncomplementedCrc32OfTheBytesRead) {
  std::string folder = makeTempDir("crc");
  writeFile(folder + "abc", "abc");
  writeFile(folder + "empty", "");
  // The expected value for abc is the CRC without its final complement. Empty input, a missing
  // file and a folder all give 0, so a 0 result does not tell a failure from an empty file.
  EXPECT_EQ(GetFileCrc((folder + "abc").c_str()), 0xCADBBE3Du);
  EXPECT_EQ(GetFileCrc((folder + "empty").c_str()), 0u);
  EXPECT_EQ(GetFileCrc((folder + "missing").c_str()), 0u);
  EXPECT_EQ(GetFileCrc(folder.c_str()), 0u);  // a folder is not read
}

namespace {
// A stream that is not over a memory block.
struct PlainStream : IStream {
  // Implements only enough of IStream to be passed in; SaveStreamToFile must refuse it.
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // Reference counts stay at 1 because the object lives on the test's stack and must never be
  // deleted.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void*, ULONG, ULONG*) override { return E_FAIL; }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_FAIL; }
};
}  // namespace

TEST(SaveStreamToFile, WritesTheBlockAndNeverReadsPastIt) {
  std::string folder = makeTempDir("stream");
  IStream* stream = nullptr;
  // TRUE lets the stream free its memory block on the Release at the end of the test.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("hello", 5, &written), S_OK);

  EXPECT_TRUE(SaveStreamToFile(stream, 5, (folder + "whole").c_str()));
  EXPECT_EQ(readFile(folder + "whole"), "hello");
  // The stream's position is at 5 after the write, yet three bytes give hel, so the copy reads
  // from the start of the block.
  EXPECT_TRUE(SaveStreamToFile(stream, 3, (folder + "part").c_str()));
  EXPECT_EQ(readFile(folder + "part"), "hel");

  struct Case {
    const char* label;
    IStream* stream;
    DWORD count;
  };
  PlainStream plain;
  // Six asks for one byte more than the five the block holds.
  Case failures[] = {{"more than the block", stream, 6}, {"no stream", nullptr, 1}, {"not a memory stream", &plain, 1}};
  for (const Case& c : failures) {
    std::string path = folder + c.label;
    EXPECT_FALSE(SaveStreamToFile(c.stream, c.count, path.c_str())) << c.label;
    // An empty file is left at the path even when there is no stream, so the file is made before
    // the stream is checked.
    EXPECT_TRUE(fileExists(path)) << c.label;
    EXPECT_EQ(readFile(path), "") << c.label;
  }
  // When the file itself cannot be made, the call fails as well.
  EXPECT_FALSE(SaveStreamToFile(stream, 1, (folder + "no/such/folder").c_str()));
  stream->Release();
}

TEST(MoveFolderFiles, MovesMatchingEntriesAndTimesTakenNames) {
  std::string source = makeTempDir("in");
  std::string target = makeTempDir("out");
  writeFile(source + "a.log", "new a");
  writeFile(source + "b.log", "b");
  writeFile(source + "c.txt", "c");
  mkdir((source + "sub.log").c_str(), 0755);
  writeFile(target + "a.log", "old a");

  time_t before = time(nullptr);
  // The arguments are source, target, a suffix to match, a suffix to append, and whether folders
  // are skipped. The return counts entries moved: a.log and b.log match, c.txt does not, and
  // sub.log is a folder.
  EXPECT_EQ(MoveFolderFiles(source.c_str(), target.c_str(), ".log", nullptr, true), 2);
  time_t after = time(nullptr);
  // The a.log already in the target stays, and the moved a.log takes the name <seconds>.a.log; the
  // loop tries every second the call could have taken.
  EXPECT_EQ(readFile(target + "a.log"), "old a");
  EXPECT_EQ(readFile(target + "b.log"), "b");
  bool timed = false;
  for (time_t t = before; t <= after; ++t) {
    if (readFile(target + std::to_string(t) + ".a.log") == "new a") timed = true;
  }
  EXPECT_TRUE(timed);
  EXPECT_TRUE(fileExists(source + "c.txt"));
  EXPECT_TRUE(isFolder(source + "sub.log"));  // folders skipped

  // Folders move too when not skipped; with an appended suffix the names grow it.
  EXPECT_EQ(MoveFolderFiles(source.c_str(), target.c_str(), nullptr, ".old", false), 2);
  EXPECT_TRUE(isFolder(target + "sub.log.old"));
  EXPECT_EQ(readFile(target + "c.txt.old"), "c");
}

TEST(MoveFolderFiles, ReportsMissingFoldersAndDoesNotCountASecondCollision) {
  std::string base = makeTempDir("move");
  // A missing source gives -1 and makes no target folder.
  EXPECT_EQ(MoveFolderFiles((base + "none/").c_str(), (base + "made/").c_str(), nullptr, nullptr, true), -1);
  EXPECT_FALSE(fileExists(base + "made"));

  std::string source = base + "src/";
  mkdir(source.c_str(), 0755);
  writeFile(base + "blocker", "");
  // A target that cannot be made, because a file stands in the way, gives -2. A target made fresh
  // with nothing to move gives 0.
  EXPECT_EQ(MoveFolderFiles(source.c_str(), (base + "blocker/sub/").c_str(), nullptr, nullptr, true), -2);
  EXPECT_EQ(MoveFolderFiles(source.c_str(), (base + "made/deep/").c_str(), nullptr, nullptr, true), 0);
  EXPECT_TRUE(isFolder(base + "made/deep"));

  // The name and every timed name it could get are taken: the move fails and is not counted.
  std::string target = base + "made/deep/";
  writeFile(source + "x.dat", "x");
  writeFile(target + "x.dat", "taken");
  time_t now = time(nullptr);
  for (time_t t = now; t < now + 30; ++t) writeFile(target + std::to_string(t) + ".x.dat", "taken");
  // The failed move is not counted, and the source file stays where it was.
  EXPECT_EQ(MoveFolderFiles(source.c_str(), target.c_str(), nullptr, nullptr, true), 0);
  EXPECT_EQ(readFile(source + "x.dat"), "x");
}

TEST(Library, LoadsAndFreesAndKeepsItsPathOnlyFromASuccessfulLoad) {
  CLibrary missing("/no/such/libZeqCommon.so");
  // A failed load in the constructor keeps neither a module nor a path.
  EXPECT_EQ(missing.GetModule(), nullptr);
  EXPECT_EQ(missing.GetPath(), "");

  std::string path = qp2dtest::zeqCommonFixture("v1");
  CLibrary library(path.c_str());
  ASSERT_NE(library.GetModule(), nullptr);
  EXPECT_EQ(library.GetPath(), path);
  EXPECT_NE(GetProcAddress(library.GetModule(), "ZeqGameSDK_InitImpl"), nullptr);
  // A failed load forgets the module without freeing it: the test frees it, or the library stays
  // mapped for the tests after this one.
  HMODULE forgotten = library.GetModule();

  // Loading over a loaded library fails, clears the module and keeps the earlier path.
  EXPECT_FALSE(library.Load("/no/such/library.so"));
  EXPECT_EQ(library.GetModule(), nullptr);
  EXPECT_EQ(library.GetPath(), path);
  EXPECT_TRUE(library.Load(path.c_str()));
  // Free clears the module but keeps the path, and a second Free with nothing loaded still returns
  // true.
  EXPECT_TRUE(library.Free());
  EXPECT_EQ(library.GetModule(), nullptr);
  EXPECT_EQ(library.GetPath(), path);
  EXPECT_TRUE(library.Free());

  std::string tooLong = "/" + std::string(MAX_PATH, 'l');
  // A path of MAX_PATH + 1 characters is refused.
  EXPECT_FALSE(library.Load(tooLong.c_str()));

  // Handed over without ownership: the holder never frees it.
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr);
  { CLibrary borrowed(module, false); }
  EXPECT_NE(GetProcAddress(module, "ZeqGameSDK_InitImpl"), nullptr);
  // The two FreeLibrary calls balance the direct load and the module forgotten by the failed Load.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(FreeLibrary(forgotten));
}
