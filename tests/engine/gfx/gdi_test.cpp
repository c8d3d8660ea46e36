/*
 * Checks aGDI's primitives against the pixels read back from the fixture's presented 800 by 600
 * frame. Most tests call open() to create the server, draw inside one beginFrame/endFrame pair,
 * and then either compare the set of lit pixels with an expected set or read single pixels with
 * at(). The GDI fixture adds litBy, which runs a drawing callback in a fresh frame, and box, which
 * builds the expected pixel set of a rectangle. The two sets are compared for equality, so any
 * extra or missing pixel fails the test.
 */
#include "engine/gfx/a_gdi.h"
#include "platform/testing.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using qp2dtest::nearColor;

namespace {
// Adds pixel-set helpers to ServerFixture; litBy uses server, so every test that calls it calls
// open() first.
class GDI : public qp2dtest::ServerFixture {
 protected:
  // One frame cleared to black with the drawing in it; the lit pixels of the presented frame.
  std::set<std::pair<int, int>> litBy(const std::function<void(aGDI&)>& draw) {
    // The aGDI is made for this one frame only, so every litBy call starts from aGDI's default
    // state.
    aGDI gdi;
    server->beginFrame();
    draw(gdi);
    server->endFrame();
    std::vector<uint32_t> pixels = frame();
    std::set<std::pair<int, int>> out;
    for (size_t i = 0; i < pixels.size(); ++i) {
      // Alpha is masked off, so a pixel is lit when any of its red, green or blue bytes is
      // nonzero. Index i maps to column i % 800 and row i / 800, so 8010 becomes (10, 10).
      if ((pixels[i] & 0xFFFFFF) != 0) out.insert({static_cast<int>(i % 800), static_cast<int>(i / 800)});
    }
    return out;
  }

  // Gives every pixel of a width by height rectangle when filled, and otherwise only its one-pixel
  // border. A width or height of 1 makes every pixel a border pixel, so the outline and the fill
  // then agree.
  static std::set<std::pair<int, int>> box(int x, int y, int width, int height, bool filled) {
    std::set<std::pair<int, int>> out;
    for (int py = y; py < y + height; ++py) {
      for (int px = x; px < x + width; ++px) {
        if (filled || px == x || py == y || px == x + width - 1 || py == y + height - 1) out.insert({px, py});
      }
    }
    return out;
  }
};
}  // namespace

// With no server, and then with no application, drawing only logs an error. The state calls still
// work without any device: the default colour, the 50 segments and the line's end point are all
// kept.
TEST_F(GDI, WithoutAnApplicationOrAServerItLogsAndDrawsNothing) {
  {
    aGDI orphan;
    orphan.drawRect(0, 0, 10, 10, true);
  }
  EXPECT_TRUE(log->contains("aGDI. Error, aGraphServer object not created!"));
  // The application is dropped to reach the second error message, and it is rebuilt before the
  // test ends.
  app.reset();
  aGDI alone;
  alone.drawLine(0, 0, 5, 5);
  EXPECT_TRUE(log->contains("aGDI. Error, aApplication object not created!"));
  EXPECT_EQ(alone.getColor(), 0xFFFFFFFFu);
  EXPECT_EQ(alone.getSegmentCount(), 50);
  EXPECT_EQ(alone.getLastX(), 5.0f);
  app = std::make_unique<aApplication>();
}

TEST_F(GDI, RectanglesCoverTheirPixels) {
  open();
  // The one-pixel boxes, the one-column outline and the whole-screen outline cover box's edge
  // cases.
  struct Case {
    float x, y, width, height;
    bool filled;
  } cases[] = {{10, 10, 1, 1, true}, {10, 10, 1, 1, false}, {20, 30, 6, 4, true}, {20, 30, 6, 4, false},
               {40, 50, 1, 5, false}, {0, 0, 800, 600, false}};
  for (const Case& c : cases) {
    auto lit = litBy([&](aGDI& gdi) { gdi.drawRect(c.x, c.y, c.width, c.height, c.filled); });
    EXPECT_EQ(lit, box(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width),
                       static_cast<int>(c.height), c.filled))
        << c.x << "," << c.y << " " << c.width << "x" << c.height << (c.filled ? " filled" : " outline");
  }
  // The rectangle of 16-bit fields draws the same.
  auto lit = litBy([](aGDI& gdi) { gdi.drawRect(aRect{-2, 3, 7, 2}, true); });
  // The aRect starts two columns off screen, so of its seven columns x = -2..4 only 0..4 are lit,
  // which matches box(0, 3, 5, 2).
  EXPECT_EQ(lit, box(0, 3, 5, 2, true));
}

TEST_F(GDI, LinesAndPointsMoveTheLastPoint) {
  open();
  auto lit = litBy([&](aGDI& gdi) {
    gdi.drawLine(10, 10, 14, 10);
    EXPECT_EQ(std::make_pair(gdi.getLastX(), gdi.getLastY()), std::make_pair(14.0f, 10.0f));
    gdi.drawPoint(30, 31);
    EXPECT_EQ(std::make_pair(gdi.getLastX(), gdi.getLastY()), std::make_pair(30.0f, 31.0f));
    // A line of no length still shows.
    gdi.drawLine(40, 40, 40, 40);
  });
  // The line from x 10 to 14 lights 10..13 and leaves out its end pixel, yet the last point
  // becomes the end (14, 10). The zero-length line still lights its one pixel.
  EXPECT_EQ(lit, (std::set<std::pair<int, int>>{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {30, 31}, {40, 40}}));
}

TEST_F(GDI, PointListsGoInBatchesInOrder) {
  open();
  std::vector<float> points;
  // Point i lands at (i % 200, 100 + i / 200): 200 points on row 100, 200 on row 101, and point
  // 400 alone at (0, 102).
  for (int i = 0; i < 401; ++i) {
    points.push_back(static_cast<float>(i % 200));
    points.push_back(static_cast<float>(100 + i / 200));
  }
  aGDI gdi;
  server->beginFrame();
  // The counts are reset after beginFrame, so only the draws issued by drawPoints are counted.
  qpTestResetDeviceCounts();
  gdi.drawPoints(points.data(), 401);
  EXPECT_EQ(qpTestDeviceCounts().draws, 2);
  // After 401 points in two draw calls, the last point becomes point 400, (0, 102).
  EXPECT_EQ(gdi.getLastX(), 0.0f);
  EXPECT_EQ(gdi.getLastY(), 102.0f);
  // A count of zero issues no draw at all.
  gdi.drawPoints(points.data(), 0);
  EXPECT_EQ(qpTestDeviceCounts().draws, 2);
  // Drawn after the points, the rectangle covers them.
  gdi.setColor(0xFFFF0000);
  gdi.drawRect(0, 101, 10, 2, true);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  // (199, 100) and (15, 101) are points outside the rectangle and stay white. (5, 101) and (0,
  // 102) are points overdrawn in red. (11, 102) is outside both and keeps the black clear.
  EXPECT_EQ(at(pixels, 199, 100), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 15, 101), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 5, 101), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 0, 102), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 1, 102), 0xFFFF0000u);  // not a point: the rectangle only
  EXPECT_EQ(at(pixels, 11, 102), 0xFF000000u);
}

TEST_F(GDI, EllipsesStayInsideTheirBoxAndTouchItsEdges) {
  open();
  for (bool filled : {true, false}) {
    auto lit = litBy([&](aGDI& gdi) { gdi.drawEllipse(100, 200, 30, 20, filled); });
    ASSERT_FALSE(lit.empty());
    int left = 800, right = 0, top = 600, bottom = 0;
    for (const auto& p : lit) {
      left = std::min(left, p.first);
      right = std::max(right, p.first);
      top = std::min(top, p.second);
      bottom = std::max(bottom, p.second);
    }
    // Within the box and reaching each edge; the rim's 49 or 50 points pass the top and bottom
    // a fraction inside, and a filled shape ends before its right edge, as a filled rectangle does.
    EXPECT_EQ(left, 70) << filled;
    // The box spans x 70..130 and y 180..220. The filled shape's rightmost lit column is 129,
    // while the outline reaches 130.
    EXPECT_EQ(right, filled ? 129 : 130) << filled;
    EXPECT_GE(top, 180) << filled;
    EXPECT_LE(top, 181) << filled;
    EXPECT_LE(bottom, 220) << filled;
    EXPECT_GE(bottom, 218) << filled;
    // (100, 200) is the centre and (100, 210) lies halfway to the bottom; both are inside the
    // filled shape but off the rim.
    EXPECT_EQ(lit.count({100, 200}), filled ? 1u : 0u);
    EXPECT_EQ(lit.count({100, 210}), filled ? 1u : 0u);
    // The rim of the outline is closed: every column of the box has a pixel at its top.
    if (!filled) {
      // Each column 70..130 needs a lit pixel somewhere in rows 180..199, so no gap may open
      // between rim segments.
      for (int x = 70; x <= 130; ++x) {
        bool any = false;
        for (int y = 180; y < 200; ++y) any = any || lit.count({x, y});
        EXPECT_TRUE(any) << x;
      }
    }
  }
}

TEST_F(GDI, RingsFillTheBandBetweenTheirEllipses) {
  open();
  // Equal inner and outer ellipses leave an empty band.
  auto same = litBy([](aGDI& gdi) { gdi.drawRing(100, 100, 20, 20, 100, 100, 20, 20); });
  EXPECT_TRUE(same.empty());
  // The ring is given both ways round, outer first and inner first, and must light the same band
  // either way.
  for (bool outerFirst : {true, false}) {
    auto band = litBy([&](aGDI& gdi) {
      if (outerFirst) {
        gdi.drawRing(100, 100, 30, 30, 100, 100, 10, 10);
      } else {
        gdi.drawRing(100, 100, 10, 10, 100, 100, 30, 30);
      }
    });
    // These points lie 20 or about 19.8 from the centre, between radii 10 and 30. The centre, a
    // point 5 away and a point 35 away fall outside the band.
    for (auto inside : {std::make_pair(120, 100), std::make_pair(100, 80), std::make_pair(86, 114)}) {
      EXPECT_EQ(band.count(inside), 1u) << inside.first << "," << inside.second;
    }
    for (auto outside : {std::make_pair(100, 100), std::make_pair(105, 100), std::make_pair(135, 100)}) {
      EXPECT_EQ(band.count(outside), 0u) << outside.first << "," << outside.second;
    }
  }
}

TEST_F(GDI, ColoursBlendWithTheFrameButIgnoreTheColourMultipliers) {
  open();
  IDirect3DTexture8* blue = solid(0xFF0000FF);
  aGDI gdi;
  server->beginFrame();
  fill(blue, 0, 0, 20, 20);
  // Zero multipliers are set before the primitives are drawn; the exact green at (25, 10) shows
  // that aGDI does not take them.
  server->setColorMultipliers(0, 0, 0, 0);
  gdi.setColor(0x80FF0000);
  // The half-alpha red rectangle spans x 10..29. Over blue at (15, 5) it blends to about 0x80 red
  // and 0x7F blue, and over black at (20, 15) to about 0x80 red.
  gdi.drawRect(10, 0, 20, 20, true);
  gdi.setColor(0xFF00FF00);
  gdi.drawEllipse(25, 10, 2, 2, true);
  // A sprite drawn last goes over the primitives.
  server->setColorMultipliers(255, 255, 255, 255);
  fill(blue, 28, 0, 2, 20);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  EXPECT_EQ(at(pixels, 5, 5), 0xFF0000FFu);
  EXPECT_TRUE(nearColor(at(pixels, 15, 5), 0xFF80007F));
  EXPECT_TRUE(nearColor(at(pixels, 20, 15), 0xFF800000));
  EXPECT_EQ(at(pixels, 25, 10), 0xFF00FF00u);
  // The opaque blue strip at x 28..29 is drawn as a sprite after the primitives and shows
  // unblended at (29, 5).
  EXPECT_EQ(at(pixels, 29, 5), 0xFF0000FFu);
}
