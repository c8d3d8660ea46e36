/*
 * Exercises aCacheServer, which reads list files whose lines name a target, a colour JPEG and an
 * alpha PNG. Its cacheAll turns each entry into an RGBA PNG target. The fixture maps the data:
 * assign to a fresh temporary folder, so list paths and expected absolute paths agree. Progress
 * goes to a callback that receives the number of entries left, with the top bit set when an entry
 * did work, and a false return from it aborts the run. Tests cover composition, skipping,
 * failures, aborts, nested lists, path checks and the singleton pointer.
 */
#include "engine/file/a_file.h"
#include "engine/file/a_fileserver.h"
#include "engine/util/a_cacheserver.h"
#include "engine/util/a_includelimit.h"
#include "tests/support/image_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>  // Required for: setrlimit (a file size limit makes writes fail part-way)

using qp2dtest::LogCapture;
using qp2dtest::Picture;
using Lines = std::vector<std::string>;

namespace {

// The top bit of a report. It is set for entries that were built or that failed, and clear for
// targets already present. As a signed value it is the most negative int32_t, so expected reports
// are written with it OR-ed in.
const int32_t kWorkBit = static_cast<int32_t>(0x80000000u);

// Reports received, in order; SetUp clears them.
std::vector<int32_t> g_reports;
// The report count at which recordReport starts returning false. SIZE_MAX never stops a run.
size_t g_allowedReports = SIZE_MAX;

// Returns true while fewer than g_allowedReports reports are stored. With a limit of 1, the very
// first report returns false.
bool recordReport(int32_t remaining) {
  g_reports.push_back(remaining);
  return g_reports.size() < g_allowedReports;
}

// Installed with setProgressCallback when cacheAll is handed its own callback, to show that the
// callback passed to the call is the one used.
bool failIfCalled(int32_t) {
  ADD_FAILURE() << "the callback set was called although another was given";
  return false;
}

// Colour, alpha and target of each object, in list order.
Lines objectPaths(const aCacheServer& server) {
  Lines out;
  for (const auto& object : server.getObjects()) {
    // Objects that are not images show as ?, so a mixed list still compares line by line.
    auto* image = dynamic_cast<const aCacheServer::CacheImage*>(object.get());
    if (!image) {
      out.push_back("?");
      continue;
    }
    out.push_back(image->m_colorFile + " " + image->m_alphaFile + " " + image->m_targetFile);
  }
  return out;
}

class CacheServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, and data: resolves into it.
    m_dir = qp2dtest::makeTempDir("cache");
    m_files.setAssign("data", m_dir);
    g_reports.clear();
    g_allowedReports = SIZE_MAX;
  }

  template <typename Bytes>
  void write(const std::string& name, const Bytes& bytes) {
    // Creates the parent folders first, so names such as src/a.jpg can be written directly.
    ASSERT_TRUE(m_files.makeDir(file_getDirectory(m_dir + name)));
    ASSERT_TRUE(qp2dtest::writeFile(m_dir + name, bytes));
  }
  // Literals pick this overload and are written as their characters, without the terminating zero.
  void write(const std::string& name, const char* text) { write(name, std::string(text)); }
  // A colour picture and its mask, alike in size, under name + ".jpg" and name + "_mask.png".
  void writeSources(const std::string& name, uint32_t width = 7, uint32_t height = 5) {
    // A colour picture with three channels and a mask with one, so the pair passes the size and
    // channel checks that cacheAll applies.
    write(name + ".jpg", qp2dtest::encodeJpeg(qp2dtest::patternPicture(width, height, 3)));
    write(name + "_mask.png", qp2dtest::encodePng(qp2dtest::patternPicture(width, height, 1, 5)));
  }
  std::string path(const std::string& name) const { return m_dir + name; }

  aFileServer m_files;
  std::string m_dir;
};

TEST_F(CacheServer, ComposesTheColourAndTheMaskIntoAStoredRgbaTarget) {
  const uint32_t width = 37;
  const uint32_t height = 23;
  Picture color = qp2dtest::patternPicture(width, height, 3);
  Picture mask = qp2dtest::patternPicture(width, height, 1, 5);
  // The encoded JPEG is kept so that the lossy result can be decoded for comparison below.
  std::vector<uint8_t> jpeg = qp2dtest::encodeJpeg(color);
  write("src/a.jpg", jpeg);
  write("src/a_mask.png", qp2dtest::encodePng(mask));
  // The target's folders do not exist yet; words are separated by any run of blanks and tabs.
  write("list.txt", "out/deep/a.png\t src/a.jpg   src/a_mask.png\n");

  LogCapture log;
  aCacheServer server;
  server.loadList("data:list.txt");
  EXPECT_TRUE(server.cacheAll());
  // One target was built: a start line, one line for each target written, and a finish line.
  EXPECT_EQ(log.lines(), (Lines{"Objects caching started... 1 objects", "Cached image: " + path("out/deep/a.png"),
                                "Objects caching finished successfully"}));

  qp2dtest::PngFile target;
  ASSERT_TRUE(qp2dtest::decodePng(path("out/deep/a.png"), &target));
  // In PNG, colour type 6 is truecolour with alpha. With a depth of 8 that makes four bytes per
  // pixel.
  EXPECT_EQ(target.colorType, 6);
  EXPECT_EQ(target.bitDepth, 8);
  EXPECT_FALSE(target.interlaced);
  EXPECT_EQ(std::vector<int>(target.significantBits, target.significantBits + 4), (std::vector<int>{8, 8, 8, 8}));
  ASSERT_EQ(target.picture.width, width);
  ASSERT_EQ(target.picture.height, height);

  Picture decoded;
  ASSERT_TRUE(qp2dtest::decodeJpeg(jpeg, &decoded));
  int differences = 0;
  // Each target pixel must carry the decoded JPEG's red, green and blue, and the mask sample as
  // its alpha. The JPEG is compared after decoding because its encoding loses detail. Only the
  // first three differing pixels are reported.
  for (size_t i = 0; i < size_t{width} * height; ++i) {
    const uint8_t* out = &target.picture.samples[i * 4];
    bool same = out[0] == decoded.samples[i * 3] && out[1] == decoded.samples[i * 3 + 1] &&
                out[2] == decoded.samples[i * 3 + 2] && out[3] == mask.samples[i];
    if (!same && ++differences <= 3) ADD_FAILURE() << "pixel " << i % width << "," << i / width << " differs";
  }
  // For this 37 x 23 picture, the size check below needs at least 23 * (37 * 4 + 1) = 3427 bytes.
  EXPECT_EQ(differences, 0);

  // Stored without compression: the file holds at least every row with its filter byte.
  EXPECT_GE(qp2dtest::readFile(path("out/deep/a.png")).size(), size_t{height} * (width * 4 + 1));
}

TEST_F(CacheServer, ExistingTargetsAreLeftUntouchedAndCountedDown) {
  // No sources at all: an existing target is never examined.
  write("list.txt", "a.png a.jpg a_mask.png\nb.png b.jpg b_mask.png\nc.png c.jpg c_mask.png\n");
  // The existing targets hold text that is not a PNG at all, which shows they are neither read nor
  // rewritten.
  for (const char* name : {"a.png", "b.png", "c.png"}) write(name, "kept as it is");

  LogCapture log;
  aCacheServer server;
  server.setProgressCallback(recordReport);
  server.loadList("data:list.txt");
  EXPECT_TRUE(server.cacheAll());
  // One report for each entry, carrying the count left. No work bit is set, since all three
  // entries were skipped.
  EXPECT_EQ(g_reports, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(log.lines(), (Lines{"Objects caching started... 3 objects", "Objects caching finished successfully"}));
  for (const char* name : {"a.png", "b.png", "c.png"}) EXPECT_EQ(qp2dtest::readFile(path(name)), "kept as it is");
  // A finished run frees its objects.
  EXPECT_TRUE(server.getObjects().empty());
}

TEST_F(CacheServer, WorkAndFailuresSetTheTopBitOfTheReport) {
  writeSources("made");
  write("kept.png", "old");
  // made.png is built. kept.png already exists and is skipped even though its sources are absent.
  // failed.png has no mask and fails.
  write("list.txt", "made.png made.jpg made_mask.png\nkept.png x.jpg x.png\nfailed.png made.jpg missing.png\n");

  LogCapture log;
  aCacheServer server;
  server.setProgressCallback(failIfCalled);
  server.loadList("data:list.txt");
  // The callback passed here replaces the one set for this run. A failed entry makes the run
  // return false.
  EXPECT_FALSE(server.cacheAll(recordReport));
  // Built and failed entries carry the work bit: 2 for made, a plain 1 for kept, and 0 for failed.
  EXPECT_EQ(g_reports, (std::vector<int32_t>{2 | kWorkBit, 1, 0 | kWorkBit}));
  EXPECT_TRUE(log.contains("Objects caching finished with errors"));
}

TEST_F(CacheServer, AnAbortFromTheCallbackStopsTheRunAndFreesEveryObject) {
  writeSources("a");
  write("list.txt", "one.png a.jpg a_mask.png\ntwo.png a.jpg a_mask.png\nthree.png a.jpg a_mask.png\n");
  // recordReport returns false on its first call, so the run ends after one entry.
  g_allowedReports = 1;

  LogCapture log;
  aCacheServer server;
  server.loadList("data:list.txt");
  ASSERT_EQ(server.getObjects().size(), 3u);
  EXPECT_FALSE(server.cacheAll(recordReport));
  EXPECT_EQ(g_reports, (std::vector<int32_t>{2 | kWorkBit}));
  // The entry reported before the abort is written, and the next one is never started.
  EXPECT_TRUE(qp2dtest::fileExists(path("one.png")));
  EXPECT_FALSE(qp2dtest::fileExists(path("two.png")));
  EXPECT_EQ(log.lines().back(), "Objects caching finished with errors");
  // An aborted run frees every object, just as a finished one does.
  EXPECT_TRUE(server.getObjects().empty());

  // The emptied server runs again with nothing to do.
  EXPECT_TRUE(server.cacheAll());
  EXPECT_TRUE(log.contains("Objects caching started... 0 objects"));
}

TEST_F(CacheServer, BadSourcesFailTheirEntryAndTheRunGoesOn) {
  std::vector<uint8_t> jpeg = qp2dtest::encodeJpeg(qp2dtest::patternPicture(7, 5, 3));
  std::vector<uint8_t> mask = qp2dtest::encodePng(qp2dtest::patternPicture(7, 5, 1));
  // Truncated copies: the JPEG loses its last 8 bytes and the PNG its last 20.
  std::vector<uint8_t> cutJpeg(jpeg.begin(), jpeg.end() - 8);
  std::vector<uint8_t> cutMask(mask.begin(), mask.begin() + mask.size() - 20);
  std::vector<uint8_t> notAJpeg = {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G', ' ', 'f', 'i', 'l', 'e'};
  std::vector<uint8_t> none;
  // Two bytes a sample: twice the samples of an 8-bit picture.
  Picture wide = qp2dtest::patternPicture(14, 5, 1);
  // Narrowing the 14-wide 8-bit picture to a width of 7 lets its bytes stand as 7 x 5 samples of
  // 16 bits each.
  wide.width = 7;
  struct Case {
    const char* name;
    std::vector<uint8_t> color;
    std::vector<uint8_t> alpha;
    // Failing to read the colour file is the file reader's to log.
    bool cacheErrorLogged;
  } cases[] = {
      {"mask one pixel wider", jpeg, qp2dtest::encodePng(qp2dtest::patternPicture(8, 5, 1)), true},
      {"mask one pixel taller", jpeg, qp2dtest::encodePng(qp2dtest::patternPicture(7, 6, 1)), true},
      {"mask in colour", jpeg, qp2dtest::encodePng(qp2dtest::patternPicture(7, 5, 3)), true},
      {"mask of 16 bits", jpeg, qp2dtest::encodePng(wide, 16), true},
      {"mask of 4 bytes", jpeg, std::vector<uint8_t>(mask.begin(), mask.begin() + 4), true},
      {"mask cut short", jpeg, cutMask, true},
      {"mask no png", jpeg, notAJpeg, true},
      {"mask missing", jpeg, none, true},
      {"colour no jpeg", notAJpeg, mask, true},
      {"colour cut short", cutJpeg, mask, true},
      {"colour in grey", qp2dtest::encodeJpeg(qp2dtest::patternPicture(7, 5, 1)), mask, true},
      {"colour missing", none, mask, false},
      // Larger than any texture can be, however well formed.
      {"colour wider than 8192", qp2dtest::encodeJpeg(qp2dtest::patternPicture(8193, 1, 3)),
       qp2dtest::encodePng(qp2dtest::patternPicture(8193, 1, 1)), true},
  };
  // A valid pair in the parent folder, which every case's second entry reaches through ../.
  writeSources("good");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case works in its own folder, so files from earlier cases cannot satisfy later ones.
    std::string folder = std::string(c.name) + "/";
    // An empty byte vector stands for a missing file, so nothing is written for it.
    if (!c.color.empty()) write(folder + "a.jpg", c.color);
    if (!c.alpha.empty()) write(folder + "a_mask.png", c.alpha);
    write(folder + "list.txt", "bad.png a.jpg a_mask.png\ngood.png ../good.jpg ../good_mask.png\n");

    LogCapture log;
    aCacheServer server;
    server.loadList("data:" + folder + "list.txt");
    // The bad entry fails the run, yet the good entry after it is still built.
    EXPECT_FALSE(server.cacheAll());
    EXPECT_EQ(log.contains("Image cache error: " + path(folder + "bad.png")), c.cacheErrorLogged);
    // No partial target was left behind to delete, and none remains.
    EXPECT_FALSE(log.contains("deleteFile"));
    EXPECT_FALSE(qp2dtest::fileExists(path(folder + "bad.png")));
    EXPECT_TRUE(log.contains("Cached image: " + path(folder + "good.png")));
    EXPECT_TRUE(qp2dtest::fileExists(path(folder + "good.png")));
  }
}

TEST_F(CacheServer, APartlyWrittenTargetIsDeleted) {
  // 64 x 64 stored pixels need some 16 KB; the limit stops the write part-way.
  writeSources("big", 64, 64);
  write("list.txt", "big.png big.jpg big_mask.png\n");
  // Kept so the limit can be restored once the server is gone.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // Without this, exceeding the file-size limit raises SIGXFSZ, whose default action ends the
  // process. With the signal ignored, the write fails with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  LogCapture log;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool result = true;
  {
    aCacheServer server;
    server.loadList("data:list.txt");
    // The server is destroyed inside the block, before the limit is lifted.
    result = server.cacheAll();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(result);
  EXPECT_TRUE(log.contains("Image cache error: " + path("big.png")));
  // The partial file was removed after the write failed.
  EXPECT_FALSE(qp2dtest::fileExists(path("big.png")));
}

TEST_F(CacheServer, ListsOfListsJoinInOrderWithWordsRelativeToTheirOwnList) {
  // A list whose first line is [FILES] names further lists, one per line, which are loaded in
  // order. data:missing.txt adds nothing.
  write("all.txt", "[FILES]\ndata:one/list.txt\ndata:nested.txt\ndata:missing.txt\n");
  write("nested.txt", "[FILES]\ndata:two/list.txt\n");
  // Words are relative to their list's own folder, so sub/b.jpg resolves to one/sub/b.jpg and the
  // target b.png to one/b.png.
  write("one/list.txt", "a.png a.jpg a_mask.png\nb.png sub/b.jpg b_mask.png\n");
  write("two/list.txt", "c.png c.jpg c_mask.png\n");

  aCacheServer server;
  server.loadList("data:all.txt");
  EXPECT_EQ(objectPaths(server), (Lines{path("one/a.jpg") + " " + path("one/a_mask.png") + " " + path("one/a.png"),
                                        path("one/sub/b.jpg") + " " + path("one/b_mask.png") + " " + path("one/b.png"),
                                        path("two/c.jpg") + " " + path("two/c_mask.png") + " " + path("two/c.png")}));
  // Loading appends, so the one entry of two/list.txt is added a second time, making four.
  server.loadList("data:two/list.txt");
  EXPECT_EQ(server.getObjects().size(), 4u);
  server.clear();
  EXPECT_TRUE(server.getObjects().empty());
}

TEST_F(CacheServer, TargetsLeavingTheListsFolderAreLoggedAndSkipped) {
  // Targets are refused if they climb out with .. in either slash style, are absolute, or name an
  // assign or a drive. two..dots.png is kept because its dots are not a path component of their
  // own.
  struct Case {
    const char* target;
    bool kept;
  } cases[] = {
      {"sub/inside.png", true},     {"two..dots.png", true},     {"../up.png", false},
      {"sub/../../up.png", false},  {"sub\\..\\..\\up.png", false}, {"..", false},
      {"/tmp/absolute.png", false}, {"\\root.png", false},      {"userappdata:assign.png", false},
      {"C:\\drive.png", false},
  };
  for (const Case& c : cases) {
    write("cache/list.txt", std::string(c.target) + " a.jpg a_mask.png\n");
    LogCapture log;
    aCacheServer server;
    server.loadList("data:cache/list.txt");
    EXPECT_EQ(server.getObjects().size(), c.kept ? 1u : 0u) << c.target;
    Lines expected;
    if (!c.kept) {
      expected.push_back(std::string("aCacheServer. Target outside the list's folder skipped in data:cache/list.txt: ") +
                         c.target + " a.jpg a_mask.png");
    }
    // A kept target logs nothing. A refused one logs the whole line together with the list's name.
    EXPECT_EQ(log.lines(), expected) << c.target;
  }
}

TEST_F(CacheServer, LinesWithFewerThanThreeWordsAreLoggedAndSkipped) {
  // Words of 150 characters are kept whole in the parsed paths.
  std::string longWord(150, 'w');
  // [FILES] acts as a header only on a list's first line. Here it is an ordinary one-word line and
  // is skipped. Blanks and tabs before the first word are allowed.
  write("list.txt",
        "two.png words.jpg\n"
        "[FILES]\n"
        "  \t a.png\ta.jpg   a_mask.png\n"
        "   \n" +
            longWord + ".png " + longWord + ".jpg " + longWord + "_mask.png\n");
  LogCapture log;
  aCacheServer server;
  server.loadList("data:list.txt");
  EXPECT_EQ(objectPaths(server),
            (Lines{path("a.jpg") + " " + path("a_mask.png") + " " + path("a.png"),
                   path(longWord + ".jpg") + " " + path(longWord + "_mask.png") + " " + path(longWord + ".png")}));
  // The blanks-only line is logged with its blanks, and nothing is logged for the good lines.
  EXPECT_EQ(log.lines(),
            (Lines{"aCacheServer. Line with fewer than three words skipped in data:list.txt: two.png words.jpg",
                   "aCacheServer. Line with fewer than three words skipped in data:list.txt: [FILES]",
                   "aCacheServer. Line with fewer than three words skipped in data:list.txt:    "}));
}

TEST_F(CacheServer, MissingAndEmptyListsAddNothing) {
  write("empty.txt", "");
  LogCapture log;
  aCacheServer server;
  // Neither a missing list nor an empty one logs anything under aCacheServer.
  server.loadList("data:missing.txt");
  server.loadList("data:empty.txt");
  EXPECT_TRUE(server.getObjects().empty());
  EXPECT_FALSE(log.contains("aCacheServer."));
  // With no objects, the run succeeds.
  EXPECT_TRUE(server.cacheAll());
}

TEST_F(CacheServer, ListChainsStopAtAFixedDepthAndLoadsAtAFixedCount) {
  write("entry.txt", "a.png a.jpg a_mask.png\n");
  // A chain too deep costs only its own last list: the lists named after it are read.
  write("deep.txt", "[FILES]\ndata:deep.txt\n");
  // deep.txt names itself, so the walk from main.txt hits the depth limit there. entry.txt, named
  // after it, still gives one object, and the limit is logged once.
  write("main.txt", "[FILES]\ndata:deep.txt\ndata:entry.txt\n");
  {
    LogCapture log;
    aCacheServer server;
    server.loadList("data:main.txt");
    EXPECT_EQ(server.getObjects().size(), 1u);
    EXPECT_EQ(log.lines(), Lines{"aCacheServer. Lists nested too deep, not read: data:deep.txt"});
  }
  // Named twice, an unbounded walk would load the list 2^17 times: the load ends after a fixed
  // number of lists, and says so once.
  write("self.txt", "[FILES]\ndata:entry.txt\ndata:self.txt\ndata:self.txt\n");
  LogCapture log;
  aCacheServer server;
  server.loadList("data:self.txt");
  size_t loaded = server.getObjects().size();
  EXPECT_GT(loaded, 0u);
  // The load is bounded by the limit on lists read, leaving fewer objects than that limit.
  EXPECT_LT(loaded, size_t{aIncludeLimit::kMaxIncludes});
  EXPECT_EQ(log.count("aCacheServer. Too many lists in one load, no more are read: "), 1);

  // A later load starts afresh.
  server.loadList("data:self.txt");
  // The count limit resets for each load, so a second identical load adds exactly as many objects
  // again.
  EXPECT_EQ(server.getObjects().size(), 2 * loaded);
}

TEST(CacheServerSingleton, RegistersTheLatestInstanceAndLogsMisuse) {
  LogCapture log;
  // Each constructor registers its own instance, replacing any earlier one.
  auto* first = new aCacheServer;
  EXPECT_EQ(aCacheServer::lpSingleton, first);
  auto* second = new aCacheServer;
  EXPECT_EQ(aCacheServer::lpSingleton, second);
  // Deleting the later instance clears the pointer, so deleting the first then finds it null.
  delete second;
  EXPECT_EQ(aCacheServer::lpSingleton, nullptr);
  delete first;
  // Both misuses are logged as failed assertions instead of stopping the test.
  EXPECT_EQ(log.lines(), (Lines{"aCacheServer::aCacheServer: assertion failed: Singleton==0 (a_cacheserver, line 276)",
                                "aCacheServer::~aCacheServer: assertion failed: Singleton (a_cacheserver, line 283)"}));
}

}  // namespace
