/*
 * Tests how aImageManager loads picture lists. Each line names a picture file and two format
 * codes, and the picture is stored under a case-insensitive key: its path without the extension,
 * inside an optional group. The fixture opens the server, clears the recorded progress and writes
 * red.png before every test. list() writes a list file into the same folder, and picture names are
 * resolved against that folder.
 */
#include "engine/gfx/a_imagemanager.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

namespace {
// Remaining counts reported by the progress callback. The callback is a free function with no
// context, so it records here, and SetUp clears this vector for each test.
std::vector<int32_t> g_progress;
void recordProgress(int32_t remaining) { g_progress.push_back(remaining); }

class ImageManager : public qp2dtest::ServerFixture {
 protected:
  // open() must come first, since a load without a server only logs an error.
  void SetUp() override {
    ServerFixture::SetUp();
    open();
    g_progress.clear();
    red = writePicture("red.png", 1, 1, {0xFFFF0000});
  }

  std::string list(const std::string& name, const std::string& text) {
    std::string path = folder + name;
    qp2dtest::writeFile(path, text);
    return path;
  }

  std::string red;
  aImageManager manager;
};
}  // namespace

TEST_F(ImageManager, ListLinesGiveKeysAndFormatCodes) {
  writePicture("doors/red.png", 1, 1, {0xFFFF0000});
  writePicture("my.logo.png", 1, 1, {0xFF00FF00});
  writePicture("a b.png", 1, 1, {0xFF0000FF});
  std::string path = list("ImageList.txt",
                          "red.png 1555 4444\n"
                          "doors/red.png 0565 8888\n"
                          "my.logo.png 0565 8888 extra words\n"
                          "a b.png   0565   8888\n");
  manager.loadImageList(path, "");
  struct Case {
    const char* key;
    int32_t fmt16, fmt32;
  } cases[] = {{"red", 25, 26}, {"doors/red", 23, 21}, {"my.logo", 23, 21}, {"a b", 23, 21}};
  // The written codes map to numbers: 1555 to 25, 4444 to 26, 0565 to 23 and 8888 to 21. Keys drop
  // only the last extension, so my.logo keeps its inner dot and a b its space; runs of spaces and
  // trailing words are tolerated.
  for (const Case& c : cases) {
    aImage* image = manager.getImage(c.key, "");
    ASSERT_NE(image, nullptr) << c.key;
    EXPECT_EQ(image->getData()->getFormat16(), c.fmt16) << c.key;
    EXPECT_EQ(image->getData()->getFormat32(), c.fmt32) << c.key;
    EXPECT_EQ(image->getWidth(), 1) << c.key;
  }
  EXPECT_EQ(manager.getImage("DOORS/Red", "")->getPixel(0, 0), 0xFFFF0000u);  // keys ignore case
  EXPECT_EQ(manager.getImage("red", "")->getData()->getName(), folder + "red.png");
  EXPECT_FALSE(log->contains("aImageManager"));
}

TEST_F(ImageManager, BadLinesAreLoggedAndTheLoadGoesOn) {
  std::string path = list("ImageList.txt",
                          "a.png 0565\n"
                          "a.png\n"
                          "no dot here\n"
                          "red.png 0565 9999\n"
                          "Logo.PNG 0565 8888\n"
                          "logo.png 0565 8888\n"
                          "missing.png 0565 8888\n");
  writePicture("Logo.PNG", 1, 1, {0xFF00FF00});
  manager.setProgressCallback(&recordProgress);
  manager.loadImageList(path, "");
  // A line with fewer than three fields, or a name with no dot, is logged and skipped without
  // ending the load.
  EXPECT_TRUE(log->contains("aImageManager: Error in line: a.png 0565"));
  EXPECT_TRUE(log->contains("aImageManager: Error in line: a.png"));
  EXPECT_TRUE(log->contains("aImageManager: Error in line: no dot here"));
  // An unknown format is logged, but the picture still loads, with that code stored as 0.
  EXPECT_TRUE(log->contains("aImageManager. Unknown image format: red.png 0565 9999"));
  EXPECT_EQ(manager.getImage("red", "")->getData()->getFormat32(), 0);
  // Logo.PNG and logo.png give the same key, so the second is refused and the first entry keeps
  // its picture.
  EXPECT_TRUE(log->contains("aImageManager. Image with name \"logo.png\" already loaded!"));
  EXPECT_EQ(manager.getImage("LOGO", "")->getPixel(0, 0), 0xFF00FF00u);
  // A missing picture is logged; its entry stays and draws nothing.
  EXPECT_TRUE(log->contains("Texture \"" + folder + "missing.png\" load failed"));
  ASSERT_NE(manager.getImage("missing", ""), nullptr);
  EXPECT_EQ(manager.getImage("missing", "")->getWidth(), 0);
  EXPECT_EQ(g_progress, (std::vector<int32_t>{3, 2, 0}));
}

TEST_F(ImageManager, ProgressCountsDownAndASecondLoadMakesNothing) {
  writePicture("b.png", 1, 1, {0xFF000000});
  writePicture("c.png", 1, 1, {0xFF000000});
  // CRLF endings, a blank line and a last line without a newline all parse, giving three pictures
  // counted down 2, 1, 0.
  std::string path = list("ImageList.txt", "red.png 0565 8888\r\nb.png 0565 8888\r\n\r\nc.png 0565 8888");
  manager.setProgressCallback(&recordProgress);
  manager.loadImageList(path, "");
  EXPECT_EQ(g_progress, (std::vector<int32_t>{2, 1, 0}));
  log->clear();
  // Reading the same list into the same group again makes no entries: each line is logged as
  // already loaded and the callback is not called.
  manager.loadImageList(path, "");
  EXPECT_EQ(g_progress.size(), 3u);
  EXPECT_EQ(log->count("already loaded!"), 3);
  // A null callback is accepted, and the load into other records nothing.
  manager.setProgressCallback(nullptr);
  manager.loadImageList(path, "other");
  EXPECT_EQ(g_progress.size(), 3u);
}

TEST_F(ImageManager, GroupsSeparateKeysAndMissingNamesAreLogged) {
  std::string path = list("ImageList.txt", "red.png 0565 8888\n");
  manager.loadImageList(path, "hall");
  EXPECT_NE(manager.getImage("red", "hall"), nullptr);
  // A key is found only in the group it was loaded into; a failed lookup logs the key.
  EXPECT_EQ(manager.getImage("red", ""), nullptr);
  EXPECT_TRUE(log->contains("aImageManager. Cannot find image: red"));
  // With a group given, the log line appends " : " and the group.
  EXPECT_EQ(manager.getImage("red", "cellar"), nullptr);
  EXPECT_TRUE(log->contains("aImageManager. Cannot find image: red : cellar"));
}

TEST_F(ImageManager, UnloadingDropsTheEntriesWhileHeldCopiesKeepDrawing) {
  std::string path = list("ImageList.txt", "red.png 0565 8888\n");
  manager.loadImageList(path, "hall");
  manager.loadImageList(path, "");
  // kept copies the handle and shares its record, so it outlives the manager's entry.
  aImage kept = *manager.getImage("red", "hall");
  // Unloading names both list and group; the same keys loaded under the empty group stay.
  manager.unloadImageList(path, "hall");
  EXPECT_EQ(manager.getImage("red", "hall"), nullptr);
  EXPECT_NE(manager.getImage("red", ""), nullptr);
  EXPECT_EQ(kept.getPixel(0, 0), 0xFFFF0000u);
  server->beginFrame();
  kept.drawAt(0, 0, 0xFFFFFFFF);
  server->endFrame();
  EXPECT_EQ(at(frame(), 0, 0), 0xFFFF0000u);
}

TEST_F(ImageManager, TheListReadLastIsNotReadAgain) {
  std::string path = list("ImageList.txt", "red.png 0565 8888\n");
  manager.loadImageList(path, "one");
  writePicture("b.png", 1, 1, {0xFF000000});
  list("ImageList.txt", "b.png 0565 8888\n");
  // This path is the list read last, so its earlier parse is reused: the rewritten file's b.png is
  // not seen, and group two gets red.
  manager.loadImageList(path, "two");
  EXPECT_NE(manager.getImage("red", "two"), nullptr);
  // Another list in between makes the next load read the file again.
  std::string other = list("Other.txt", "b.png 0565 8888\n");
  manager.loadImageList(other, "");
  manager.loadImageList(path, "three");
  EXPECT_NE(manager.getImage("b", "three"), nullptr);
}
