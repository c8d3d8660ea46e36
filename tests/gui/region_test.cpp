/*
 * Writes 1-bit BMP files into a temporary folder, loads them into GUI::Region and compares the
 * hit-test mask with the picture each file was made from. The fixture maps that folder to the
 * "data" assign of its own file server, so files load by "data:name" paths. Valid files cover both
 * palette orders, top-down rows and a larger header. Each invalid file must fail, log one line
 * naming its path and leave the region's earlier mask in place.
 */
#include "engine/file/a_fileserver.h"
#include "gui/a_guiregion.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using qp2dtest::LogCapture;
using Bytes = std::vector<uint8_t>;
using guitest::makeBitmap;
using guitest::Picture;
using guitest::put32;

namespace {

// Builds one string per row, with '#' where HitTest is true, so a region compares directly with a
// Picture such as kShape.
Picture maskOf(const GUI::Region& region) {
  Picture out;
  for (uint32_t y = 0; y < region.GetHeight(); ++y) {
    std::string row;
    for (uint32_t x = 0; x < region.GetWidth(); ++x) row += region.HitTest(x, y) ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

class RegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = qp2dtest::makeTempDir("regions");
    m_files.setAssign("data", m_dir);
  }
  std::string write(const std::string& name, const Bytes& bytes) {
    qp2dtest::writeFile(m_dir + name, bytes);
    return "data:" + name;
  }

  aFileServer m_files;
  std::string m_dir;
};

// Wider than 32 pixels, so rows take 8 bytes and a bit from the second word is read.
const Picture kShape = {
    "#................................",
    ".##.............................#",
    "..#####.........................#",
};

}  // namespace

TEST_F(RegionTest, WhitePixelsAreInsideWhicheverColourComesFirst) {
  // The palette is written black-first and then white-first, and in both cases only the white
  // pixels hit, so loading goes by colour and not by palette index.
  for (bool blackFirst : {true, false}) {
    GUI::Region region;
    ASSERT_TRUE(region.LoadFromBitmap(write("shape.bmp", makeBitmap(kShape, blackFirst))));
    EXPECT_EQ(region.GetWidth(), 33u);
    EXPECT_EQ(region.GetHeight(), 3u);
    EXPECT_EQ(maskOf(region), kShape) << "black first: " << blackFirst;
    // A point one past the width or the height misses.
    EXPECT_FALSE(region.HitTest(33, 1));
    EXPECT_FALSE(region.HitTest(0, 3));
  }
}

TEST_F(RegionTest, TopDownRowsAndLargerHeadersAreRead) {
  GUI::Region down;
  ASSERT_TRUE(down.LoadFromBitmap(write("down.bmp", makeBitmap(kShape, true, 1, true))));
  EXPECT_EQ(maskOf(down), kShape);
  GUI::Region v5;
  ASSERT_TRUE(v5.LoadFromBitmap(write("v5.bmp", makeBitmap(kShape, true, 1, false, 124))));
  EXPECT_EQ(maskOf(v5), kShape);
}

TEST_F(RegionTest, InvalidFilesAreLoggedAndLeaveTheRegionAsItWas) {
  // Each broken file is the good one with one field overwritten; as the case names show, offset 22
  // is the height, 18 the width, 14 the header size and 10 where pixel data begins. 0x80000000 is
  // the most negative 32-bit height, and 0xFFFFFFF0 is -16 as a signed width.
  const Bytes good = makeBitmap(kShape);
  Bytes notBm = good;
  notBm[0] = 'X';
  Bytes shortRows = good;
  shortRows.resize(good.size() - 1);
  Bytes hugeHeight = good;
  put32(hugeHeight, 22, 0x7FFFFFFF);
  Bytes lowestHeight = good;
  put32(lowestHeight, 22, 0x80000000u);
  Bytes zeroWidth = good;
  put32(zeroWidth, 18, 0);
  Bytes negativeWidth = good;
  put32(negativeWidth, 18, 0xFFFFFFF0u);
  Bytes smallHeader = good;
  put32(smallHeader, 14, 12);
  Bytes pastTheEnd = good;
  put32(pastTheEnd, 10, static_cast<uint32_t>(good.size()));
  Bytes headerOnly(good.begin(), good.begin() + 40);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"4bit.bmp", makeBitmap(kShape, true, 4)},
      {"24bit.bmp", makeBitmap(kShape, true, 24)},
      {"notbm.bmp", notBm},
      {"truncated.bmp", shortRows},
      {"hugeheight.bmp", hugeHeight},
      {"lowestheight.bmp", lowestHeight},
      {"zerowidth.bmp", zeroWidth},
      {"negativewidth.bmp", negativeWidth},
      {"smallheader.bmp", smallHeader},
      {"pasttheend.bmp", pastTheEnd},
      {"headeronly.bmp", headerOnly},
      {"nine.bmp", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0}},
      {"empty.bmp", Bytes{}},
  };
  for (const auto& c : cases) {
    GUI::Region region;
    // A good load comes first, so the checks below show that a failed load leaves the earlier
    // shape untouched.
    ASSERT_TRUE(region.LoadFromBitmap(write("shape.bmp", good)));
    std::string path = write(c.name, c.bytes);
    LogCapture log;
    EXPECT_FALSE(region.LoadFromBitmap(path)) << c.name;
    EXPECT_TRUE(log.contains("Region::LoadFromBitmap - invalid bitmap file '" + path + "'")) << c.name;
    EXPECT_EQ(maskOf(region), kShape) << c.name;
  }
}

TEST_F(RegionTest, MissingFileIsInvalidAndANewRegionHitsNothing) {
  GUI::Region region;
  EXPECT_FALSE(region.HitTest(0, 0));
  LogCapture log;
  EXPECT_FALSE(region.LoadFromBitmap("data:missing.bmp"));
  EXPECT_TRUE(log.contains("Region::LoadFromBitmap - invalid bitmap file 'data:missing.bmp'"));
  EXPECT_FALSE(region.HitTest(0, 0));
  EXPECT_EQ(region.GetWidth(), 0u);
}
