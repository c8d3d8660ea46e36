/*
 * Tests CFileFinder, a wildcard folder search that FindFirst opens and repeated FindNext calls
 * step through. FindFirst makes no entry current. Each FindNext makes the next entry current and
 * returns whether another one follows, so the last entry stays readable after the walk ends. The
 * getters (name, size, title, root, path, URL and write time) read that current entry. The tests
 * check them before any entry, after the last one, after failed searches and when one finder runs
 * a second search.
 */
#include "adsdk/file_finder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using qp2dtest::makeTempDir;
using qp2dtest::writeFile;

namespace {
// One entry as it stands right after a FindNext: its name, whether it is a dot entry or a folder,
// and what that FindNext returned.
struct Entry {
  std::string name;
  bool dot;
  bool folder;
  bool moreFollow;
};

// Walks a search the way every folder loop of the library does.
std::vector<Entry> walk(CFileFinder& finder) {
  std::vector<Entry> entries;
  bool more = true;
  // The entry is recorded even when FindNext returns false, because false only says no entry
  // follows this one; a loop that tested first would drop the last file.
  while (more) {
    more = finder.FindNext();
    entries.push_back({finder.GetName(), finder.IsDotEntry(), finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY), more});
  }
  return entries;
}
}  // namespace

TEST(FileFinder, ListsDotEntriesThenTheFileAndEndsOnTheLastEntry) {
  std::string folder = makeTempDir("one");
  writeFile(folder + "a.txt", "abc");
  CFileFinder finder;
  // Before the first FindNext nothing is current.
  ASSERT_TRUE(finder.FindFirst((folder + "*.*").c_str()));
  EXPECT_EQ(finder.GetNamePtr(), nullptr);
  EXPECT_EQ(finder.GetName(), "");
  EXPECT_EQ(finder.GetSize(), 0u);
  EXPECT_EQ(finder.GetPath(), "");
  FILETIME time{};
  EXPECT_FALSE(finder.GetWriteTime(&time));

  std::vector<Entry> entries = walk(finder);
  // Three entries come back in order: the two dot entries, then the single file, and only the last
  // FindNext returns false.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, ".");
  EXPECT_EQ(entries[1].name, "..");
  EXPECT_EQ(entries[2].name, "a.txt");
  EXPECT_TRUE(entries[0].dot && entries[1].dot);
  EXPECT_FALSE(entries[2].dot);
  EXPECT_TRUE(entries[0].moreFollow && entries[1].moreFollow);
  EXPECT_FALSE(entries[2].moreFollow);

  // The last entry stays current after the search ended.
  EXPECT_EQ(finder.GetSize(), 3u);
  // The title is the name without its extension, and the root lacks the trailing separator, as the
  // appended slash shows.
  EXPECT_EQ(finder.GetTitle(), "a");
  EXPECT_EQ(finder.GetRoot() + "/", folder);
  EXPECT_EQ(finder.GetPath(), folder + "a.txt");
  EXPECT_EQ(finder.GetUrl(), "file://" + folder + "a.txt");
  EXPECT_TRUE(finder.GetWriteTime(&time));
  // Only shows that a real time was filled in, since the high half is nonzero for any present-day
  // FILETIME.
  EXPECT_GT(time.dwHighDateTime, 0u);
  // A null output pointer is refused even while an entry is current.
  EXPECT_FALSE(finder.GetWriteTime(nullptr));
}

TEST(FileFinder, StarDotStarFindsNamesWithoutADotAndNeverFollowsLinks) {
  std::string folder = makeTempDir("nodot");
  std::string outside = makeTempDir("outside");
  writeFile(outside + "secret.txt", "x");
  mkdir((folder + "Unzipped").c_str(), 0755);
  writeFile(folder + "README", "x");
  // The link points at a folder that holds a file, so a walk that followed it would reach
  // secret.txt.
  ASSERT_EQ(symlink(outside.c_str(), (folder + "link").c_str()), 0);

  CFileFinder finder;
  ASSERT_TRUE(finder.FindFirst((folder + "*.*").c_str()));
  std::vector<Entry> entries = walk(finder);
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  // *.* matches names without a dot, such as README and Unzipped, and the expected list fixes the
  // order of the entries after the dot entries.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "README", "Unzipped", "link"}));
  EXPECT_TRUE(entries[3].folder);
  // A link to a folder is a plain entry: no folder walk descends through it.
  EXPECT_FALSE(entries[4].folder);
  EXPECT_FALSE(entries[4].dot);
}

TEST(FileFinder, FailedSearchesKeepTheirReason) {
  std::string folder = makeTempDir("fail");
  CFileFinder finder;

  // The error code tells a missing folder apart from a folder in which nothing matches.
  EXPECT_FALSE(finder.FindFirst((folder + "missing/*.*").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // After a failed FindFirst there is no search to continue and nothing is current.
  EXPECT_FALSE(finder.FindNext());
  EXPECT_EQ(finder.GetNamePtr(), nullptr);

  EXPECT_FALSE(finder.FindFirst((folder + "*.dll").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // A pattern of MAX_PATH characters is refused before any search; one less is searched.
  std::string base = folder + std::string(200, 'd');
  // The pattern is base, a slash and enough p characters to make exactly MAX_PATH characters. The
  // folder does not exist yet, and the error is still ERROR_BAD_ARGUMENTS, so the length is
  // checked before the search.
  std::string tooLong = base + "/" + std::string(MAX_PATH - base.size() - 1, 'p');
  ASSERT_EQ(tooLong.size(), static_cast<size_t>(MAX_PATH));
  EXPECT_FALSE(finder.FindFirst(tooLong.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));

  ASSERT_EQ(mkdir(base.c_str(), 0755), 0);
  // The stem leaves room for the slash and the three characters of *.*, which makes MAX_PATH - 1
  // in all; the matching file, ending in .x, has a path one character shorter still.
  std::string stem(MAX_PATH - base.size() - 5, 'f');
  std::string fits = base + "/" + stem + "*.*";
  ASSERT_EQ(fits.size(), static_cast<size_t>(MAX_PATH - 1));
  writeFile(base + "/" + stem + ".x", "");
  ASSERT_TRUE(finder.FindFirst(fits.c_str()));
  EXPECT_FALSE(finder.FindNext());
  // The title drops .x and is the whole stem.
  EXPECT_EQ(finder.GetTitle(), stem);
  EXPECT_EQ(finder.GetPath(), base + "/" + stem + ".x");

  // A short pattern can match a name too long for root, separator and name: the path is empty
  // rather than cut into another file's name.
  writeFile(base + "/g" + std::string(60, 'g'), "");
  ASSERT_TRUE(finder.FindFirst((base + "/g*").c_str()));
  EXPECT_FALSE(finder.FindNext());
  EXPECT_EQ(finder.GetPath(), "");
  EXPECT_EQ(finder.GetUrl(), "file://");
}

TEST(FileFinder, OneFinderRunsSeveralSearches) {
  std::string first = makeTempDir("first");
  std::string second = makeTempDir("second");
  writeFile(first + "a.log", "");
  writeFile(second + "b.log", "");
  CFileFinder finder;
  ASSERT_TRUE(finder.FindFirst((first + "*.log").c_str()));
  EXPECT_FALSE(finder.FindNext());
  EXPECT_EQ(finder.GetName(), "a.log");
  // The pattern is in uppercase yet matches b.log, so the match ignores case. A new FindFirst also
  // clears the entry left current by the earlier search.
  ASSERT_TRUE(finder.FindFirst((second + "*.LOG").c_str()));
  EXPECT_EQ(finder.GetName(), "");
  EXPECT_FALSE(finder.FindNext());
  EXPECT_EQ(finder.GetName(), "b.log");
  finder.Close();
  // After Close there is no search, so FindNext fails.
  EXPECT_FALSE(finder.FindNext());
}
