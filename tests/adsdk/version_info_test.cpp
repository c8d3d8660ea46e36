#include "adsdk/version_info.h"
#include "tests/adsdk/adsdk_fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using qp2dtest::zeqCommonFixture;

namespace {
bool mappedIntoThisProcess(const std::string& path) {
  return qp2dtest::readFile("/proc/self/maps").find(path) != std::string::npos;
}
}  // namespace

TEST(FileVersion, IsReadFromTheFileWithoutLoadingIt) {
  struct Case {
    const char* variant;
    uint32_t fileLS, fileMS;
  } cases[] = {
      {"v1", 0x00000001, 0x00010000},
      {"v2", 0x00000002, 0x00010000},
      {"v9", 0x00000001, 0x00090009},
  };
  for (const Case& c : cases) {
    std::string path = zeqCommonFixture(c.variant);
    uint32_t fileLS = 0, fileMS = 0, productLS = 0, productMS = 0;
    EXPECT_EQ(GetFileVersionLS(path.c_str(), &fileLS, &fileMS, &productLS, &productMS), c.fileLS) << c.variant;
    EXPECT_EQ(fileLS, c.fileLS) << c.variant;
    EXPECT_EQ(fileMS, c.fileMS) << c.variant;
    EXPECT_EQ(productLS, c.fileLS) << c.variant;
    EXPECT_EQ(productMS, c.fileMS) << c.variant;
    EXPECT_EQ(GetFileVersionLS(path.c_str(), nullptr, nullptr, nullptr, nullptr), c.fileLS) << c.variant;
    EXPECT_FALSE(mappedIntoThisProcess(path)) << c.variant;
  }
}

TEST(FileVersion, IsZeroWithoutAVersionRecord) {
  std::string folder = qp2dtest::makeTempDir("versions");
  qp2dtest::writeFile(folder + "text.so", "not a library");
  for (std::string path : {zeqCommonFixture("noversion"), folder + "text.so", folder + "missing.so", folder}) {
    uint32_t untouched = 77;
    EXPECT_EQ(GetFileVersionLS(path.c_str(), &untouched, &untouched, &untouched, &untouched), 0u) << path;
    EXPECT_EQ(untouched, 77u) << path;
  }
}

// The version reader parses files that come from a download folder: damaged headers, tables and
// truncations must never make it read outside the file (the sanitizers watch) nor invent a version.
TEST(FileVersion, DamagedFilesAreReadSafely) {
  std::string original = qp2dtest::readFile(zeqCommonFixture("v1"));
  ASSERT_GT(original.size(), 64u);
  // The record itself stays intact, so any answer but 0 or its own version is a misread.
  size_t record = original.find(std::string("\xBD\x04\xEF\xFE", 4));
  ASSERT_NE(record, std::string::npos);
  std::string path = qp2dtest::makeTempDir("damaged") + "lib.so";
  const unsigned seed = 20240611;
  std::mt19937 random(seed);
  for (int round = 0; round < 400; ++round) {
    std::string bytes = original;
    switch (round % 4) {
      case 0: bytes.resize(random() % bytes.size()); break;
      case 1:  // the ELF header
        for (int i = 0; i < 4; ++i) bytes[random() % 64] = static_cast<char>(random());
        break;
      case 2:  // anywhere in the last part, where the section headers are
        for (int i = 0; i < 8; ++i) bytes[bytes.size() - 1 - random() % 2048] = static_cast<char>(random());
        break;
      default:
        for (int i = 0; i < 8; ++i) bytes[random() % bytes.size()] = static_cast<char>(0xFF);
        break;
    }
    for (size_t i = record; i < record + 52 && i < bytes.size(); ++i) bytes[i] = original[i];
    ASSERT_TRUE(qp2dtest::writeFile(path, bytes));
    uint32_t version = GetFileVersionLS(path.c_str(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(version == 0 || version == 1) << "seed " << seed << " round " << round << ": " << version;
  }
}
