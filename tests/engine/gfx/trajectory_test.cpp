/*
 * Tests aTrajectory: editing curve and Bezier paths, sampling the flattened polyline by length
 * fraction and by equal chords, playback by distance, copies and the GDI+ lifetime, the binary
 * file format, and drawing. Helpers compare points and node kinds, measure a point's distance to
 * the polyline, and build a 300-400-500 line and a wave. TrajectoryFile builds file images byte by
 * byte: a little-endian section count, one size per section, then a header and 8-byte records.
 * TrajectoryDrawing draws one frame and reads it back to test for lit pixels.
 */
#include "engine/gfx/a_trajectory.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using Gdiplus::Point;
using Gdiplus::PointF;
using qp2dtest::LogCapture;

namespace {

std::vector<Point> pointsOf(const aTrajectory& t) { return t.getPoints(); }

std::vector<int32_t> kindsOf(const aTrajectory& t) {
  std::vector<int32_t> kinds;
  for (const aPathNode& n : t.getNodes()) kinds.push_back(n.kind);
  return kinds;
}

void expectPoints(const aTrajectory& t, const std::vector<Point>& expected) {
  std::vector<Point> actual = pointsOf(t);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].X, expected[i].X) << "point " << i;
    EXPECT_EQ(actual[i].Y, expected[i].Y) << "point " << i;
  }
  // Every point has exactly one node, so the two lists must be the same length.
  EXPECT_EQ(t.getNodes().size(), actual.size());
}

void addAll(aTrajectory& t, const std::vector<Point>& points) {
  for (const Point& p : points) t.addPoint(p.X, p.Y);
}

// Projects the point onto each segment, clamps the projection to [0, 1] so it stays inside that
// segment, and keeps the smallest distance. A segment of length zero is measured from its start.
double distanceToPolyline(float x, float y, const std::vector<PointF>& line) {
  double best = 1e300;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    double ax = line[i].X, ay = line[i].Y, dx = line[i + 1].X - ax, dy = line[i + 1].Y - ay;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::fmin(1, std::fmax(0, ((x - ax) * dx + (y - ay) * dy) / len2)) : 0;
    best = std::fmin(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
  }
  return best;
}

// A 300-400-500 straight path from (0, 0) to (300, 400).
void makeLine(aTrajectory& t) {
  t.addPoint(0, 0);
  t.addPoint(300, 400);
}

// A wavy open curve, flattened into many points.
void makeWave(aTrajectory& t) { addAll(t, {{50, 300}, {200, 100}, {350, 500}, {500, 100}, {650, 500}, {750, 300}}); }

std::string tempFile(const std::string& name) { return qp2dtest::makeTempDir("traj") + name; }

// Low byte first: 70000 is 0x00011170, so the bytes written are 0x70, 0x11, 0x01, 0x00.
void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

TEST(TrajectoryEditing, BezierAnchorsComeWithHandlesPlacedBetweenTheirNeighbours) {
  aTrajectory t;
  t.setType(aTrajectory::kTypeBezier);
  t.addPoint(0, 0);
  expectPoints(t, {{0, 0}});
  EXPECT_EQ(kindsOf(t), (std::vector<int32_t>{aPathNode::kSmooth}));
  t.addPoint(100, 10);
  // With one segment, both handles sit at the midpoint: (50, 5).
  expectPoints(t, {{0, 0}, {50, 5}, {50, 5}, {100, 10}});
  // The previous anchor's handles: (dx, dy) / 6 of the line from (0, 0) to the new anchor,
  // truncated toward zero; the new segment's first handle halfway to the new anchor.
  t.addPoint(-151, -190);
  // Worked case: from (0, 0) to (-151, -190), one sixth is (-25.17, -31.67), truncated to (-25,
  // -31). The anchor (100, 10) then gets handles (125, 41) and (75, -21). Halfway from (75, -21)
  // to (-151, -190) is (-38, -105.5), truncated to (-38, -105). Anchors have kind 0 and handles
  // kind 3.
  expectPoints(t, {{0, 0}, {50, 5}, {125, 41}, {100, 10}, {75, -21}, {-38, -105}, {-151, -190}});
  EXPECT_EQ(kindsOf(t), (std::vector<int32_t>{0, 3, 3, 0, 3, 3, 0}));
  const std::vector<PointF>& line = t.getFlattened();
  ASSERT_GE(line.size(), 2u);
  EXPECT_EQ(line.front().X, 0);
  EXPECT_EQ(line.back().X, -151);
  EXPECT_EQ(line.back().Y, -190);

  // A Bezier path ignores setPoint and its closed flag.
  EXPECT_TRUE(t.setPoint(3, 999, 999));
  EXPECT_EQ(pointsOf(t)[3].X, 100);
  EXPECT_FALSE(t.setPoint(7, 1, 1));
  std::vector<PointF> open = t.getFlattened();
  t.setClosed(1);
  ASSERT_EQ(t.getFlattened().size(), open.size());
  for (size_t i = 0; i < open.size(); ++i) EXPECT_TRUE(t.getFlattened()[i].X == open[i].X && t.getFlattened()[i].Y == open[i].Y);
}

TEST(TrajectoryEditing, RemovingFromABezierPathTakesWholeGroups) {
  const std::vector<Point> seven = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
  struct Case {
    uint32_t index;
    std::vector<Point> left;
  } cases[] = {
      {0, {{3, 3}, {4, 4}, {5, 5}, {6, 6}}},  // first anchor with its handles
      {3, {{0, 0}, {1, 1}, {5, 5}, {6, 6}}},  // inner anchor with both its handles
      {6, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},  // last anchor with the two before it
      {5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    aTrajectory t;
    addAll(t, seven);  // as a curve, then switched: the points stay exactly as given
    t.setType(aTrajectory::kTypeBezier);
    // Seven points form three segments, with anchors at 0, 3 and 6. Removing a handle (index 5)
    // removes the same group as removing its anchor (index 6).
    EXPECT_TRUE(t.removePoint(c.index));
    expectPoints(t, c.left);
  }
}

TEST(TrajectoryEditing, PathsShorterThanASegmentEmptyWithoutWrappingAnIndex) {
  struct Case {
    const char* name;
    int32_t type;
    size_t points;
    uint32_t index;
  } cases[] = {
      {"bezier of 1", aTrajectory::kTypeBezier, 1, 0}, {"bezier of 2, first", aTrajectory::kTypeBezier, 2, 0},
      {"bezier of 2, last", aTrajectory::kTypeBezier, 2, 1}, {"bezier of 4", aTrajectory::kTypeBezier, 4, 2},
      {"curve of 2", aTrajectory::kTypeCurve, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aTrajectory t;
    for (size_t i = 0; i < c.points; ++i) t.addPoint(int32_t(10 * i), 5);
    t.setType(c.type);
    // An index equal to the count is refused and changes nothing.
    EXPECT_FALSE(t.removePoint(uint32_t(c.points)));
    EXPECT_EQ(t.pointCount(), c.points);
    // Removing any point from a path too short to keep a segment empties it entirely: points,
    // nodes and polyline.
    EXPECT_TRUE(t.removePoint(c.index));
    EXPECT_EQ(t.pointCount(), 0u);
    EXPECT_TRUE(t.getNodes().empty());
    EXPECT_TRUE(t.getFlattened().empty());
  }
}

TEST(TrajectoryEditing, CurvesTakeEveryPointAndCloseWithAnArc) {
  aTrajectory t;
  addAll(t, {{0, 0}, {100, 0}, {100, 100}});
  // A curve accepts setPoint at any index below the count. Index 3 of three points is refused by
  // both getPoint and setPoint.
  EXPECT_TRUE(t.setPoint(1, 200, 0));
  int32_t x = 0, y = 0;
  EXPECT_TRUE(t.getPoint(1, x, y));
  EXPECT_EQ(x, 200);
  EXPECT_FALSE(t.getPoint(3, x, y));
  EXPECT_FALSE(t.setPoint(3, 1, 1));
  EXPECT_EQ(t.getFlattened().back().Y, 100);
  t.setClosed(1);
  // The closing arc returns to the start.
  EXPECT_EQ(t.getFlattened().back().X, 0);
  EXPECT_EQ(t.getFlattened().back().Y, 0);
  EXPECT_TRUE(t.removePoint(1));
  expectPoints(t, {{0, 0}, {100, 100}});
  // clear also resets the closed flag. A single point afterwards gives no polyline.
  t.clear();
  EXPECT_EQ(t.pointCount(), 0u);
  EXPECT_EQ(t.isClosed(), 0);
  t.addPoint(4, 4);
  EXPECT_TRUE(t.getFlattened().empty());
}

TEST(TrajectorySampling, LengthAndPointsAtFractions) {
  aTrajectory t;
  makeLine(t);
  // The line is a 3-4-5 triangle scaled by 100, so its length is 500.
  EXPECT_NEAR(t.computeLength(), 500.0, 1e-3);
  aPathCursor c;
  c.angle = 7;
  struct Case {
    float fraction;
    float x, y;
    int32_t segment;  // -1: any
    float angle;
  } cases[] = {
      {0.0f, 0, 0, 0, 7},        // the angle is left alone at the ends
      {1.5f, 300, 400, -2, 7},   // -2: the last index
      {0.5f, 150, 200, -1, std::atan2(400.0f, 300.0f)},
      {-0.1f, -30, -40, 0, std::atan2(400.0f, 300.0f)},  // on the first segment's line, before it
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fraction);
    // The angle is set to 7 each time, so a case that leaves it untouched still reads 7.
    c.angle = 7;
    // A fraction past 1 stops at the end point (300, 400). A negative one is extended along the
    // first segment: -0.1 of 500 gives (-30, -40).
    ASSERT_TRUE(t.getPointAt(k.fraction, c));
    EXPECT_NEAR(c.x, k.x, 1e-3);
    EXPECT_NEAR(c.y, k.y, 1e-3);
    EXPECT_NEAR(c.angle, k.angle, 1e-5);
    // The expected last index is the polyline's last point index, which is 1 for a straight line.
    int32_t segment = k.segment == -2 ? int32_t(t.getFlattened().size()) - 1 : k.segment;
    if (segment >= 0) {
      EXPECT_EQ(c.segment, segment);
    }
  }

  // On a curve: the point lies on the polyline, the given share of its length from the start.
  aTrajectory wave;
  makeWave(wave);
  double total = wave.computeLength();
  const std::vector<PointF>& line = wave.getFlattened();
  for (float fraction : {0.1f, 0.37f, 0.5f, 0.93f}) {
    SCOPED_TRACE(fraction);
    ASSERT_TRUE(wave.getPointAt(fraction, c));
    EXPECT_LT(distanceToPolyline(c.x, c.y, line), 1e-3);
    double along = 0;
    for (int32_t i = 0; i < c.segment; ++i) along += std::hypot(line[i + 1].X - line[i].X, line[i + 1].Y - line[i].Y);
    along += std::hypot(c.x - line[c.segment].X, c.y - line[c.segment].Y);
    // The arc length up to the cursor, divided by the total, must equal the fraction asked for.
    EXPECT_NEAR(along / total, fraction, 1e-4);
  }
}

TEST(TrajectorySampling, PathsWithoutLengthGiveNoPoint) {
  aTrajectory t;
  t.addPoint(5, 5);
  EXPECT_EQ(t.computeLength(), 0.0);
  aPathCursor c;
  c.x = 11;
  EXPECT_FALSE(t.getPointAt(0.5f, c));
  t.addPoint(5, 5);
  // Two points at one place still have no length. The failed call leaves the cursor as it was (x
  // stays 11).
  EXPECT_FALSE(t.getPointAt(0.0f, c));
  EXPECT_EQ(c.x, 11);
}

TEST(TrajectoryPlayback, UpdateAnswersUnderWayEndAndNotPlaying) {
  aTrajectory t;
  // update returns 2 when not playing, 0 while under way, and 1 on the step that reaches the end.
  EXPECT_EQ(t.update(10), 2);
  t.start();  // no polyline: nothing starts
  EXPECT_EQ(t.update(10), 2);
  makeLine(t);
  EXPECT_EQ(t.update(10), 2);
  t.start();
  EXPECT_TRUE(t.isPlaying());
  float x = -1, y = -1, angle = -1;
  EXPECT_EQ(t.update(100), 0);
  t.getPosition(x, y, &angle);
  // 100 of 500 is one fifth of (300, 400): (60, 80).
  EXPECT_NEAR(x, 60, 1e-3);
  EXPECT_NEAR(y, 80, 1e-3);
  EXPECT_NEAR(angle, std::atan2(4.0, 3.0), 1e-5);
  EXPECT_EQ(t.update(0), 0);
  EXPECT_EQ(t.update(1000), 1);
  t.getPosition(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 400);
  EXPECT_FALSE(t.isPlaying());
  EXPECT_EQ(t.update(1), 2);

  // Along a curve the position stays on the polyline and ends on its last point.
  aTrajectory wave;
  makeWave(wave);
  double total = wave.computeLength();
  wave.start();
  int steps = 0;
  while (wave.update(7.5f) == 0) {
    wave.getPosition(x, y);
    EXPECT_LT(distanceToPolyline(x, y, wave.getFlattened()), 1e-3);
    ++steps;
  }
  // Each step covers 7.5 of the length, so the step count is about the total divided by 7.5.
  EXPECT_NEAR(steps, total / 7.5, 1.0);
  wave.getPosition(x, y);
  EXPECT_EQ(x, 750);
  EXPECT_EQ(y, 300);
}

TEST(TrajectoryPlayback, EditsSnapToTheStartOnlyWhileStopped) {
  // Two points set to one place, not played since: the position is that place.
  aTrajectory t;
  t.addPoint(0, 0);
  t.addPoint(0, 0);
  t.setPoint(0, 40, 70);
  t.setPoint(1, 40, 70);
  float x = 0, y = 0;
  // While stopped, edits move the position to the path's start, here (40, 70).
  t.getPosition(x, y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 70);
  t.start();
  // A path of zero length ends on its first update.
  EXPECT_EQ(t.update(3), 1);

  // The wave's points are added after the two existing ones.
  makeWave(t);
  t.start();
  EXPECT_EQ(t.update(250), 0);
  float px = 0, py = 0;
  t.getPosition(px, py);
  // While playing, an edit leaves the position where playback put it.
  t.setPoint(0, 60, 320);
  t.getPosition(x, y);
  EXPECT_EQ(x, px);
  EXPECT_EQ(y, py);
}

TEST(TrajectoryPlayback, AnEditThatShortensThePolylineEndsPlayback) {
  struct Case {
    const char* name;
    void (*edit)(aTrajectory&);
  } cases[] = {
      {"cleared", [](aTrajectory& t) { t.clear(); }},
      {"straightened", [](aTrajectory& t) {
         while (t.pointCount() > 2) t.removePoint(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aTrajectory t;
    makeWave(t);
    t.start();
    // Playback is at 90% of the length when the edit shortens the path under it. The next update
    // ends the run and returns 1.
    ASSERT_EQ(t.update(float(t.computeLength() * 0.9)), 0);
    c.edit(t);
    EXPECT_EQ(t.update(0.5f), 1);
    EXPECT_FALSE(t.isPlaying());
  }
}

TEST(TrajectorySampling, AdvanceStepsByEqualChords) {
  aTrajectory empty;
  aPathCursor c;
  EXPECT_FALSE(empty.advance(c, 10));

  aTrajectory t;
  makeWave(t);
  // Fraction 0 puts the cursor on the wave's first point.
  ASSERT_TRUE(t.getPointAt(0, c));
  int steps = 0;
  for (;;) {
    aPathCursor before = c;
    if (!t.advance(c, 40)) {
      // Nothing of the rest is 40 away: the cursor stays.
      EXPECT_EQ(c.x, before.x);
      EXPECT_EQ(c.y, before.y);
      EXPECT_EQ(c.segment, before.segment);
      break;
    }
    ++steps;
    // Each step moves 40 in a straight line from the last position, a chord rather than arc
    // length. The point stays on the polyline and the angle follows the chord.
    EXPECT_NEAR(std::hypot(c.x - before.x, c.y - before.y), 40.0, 0.5);
    EXPECT_LT(distanceToPolyline(c.x, c.y, t.getFlattened()), 1e-3);
    EXPECT_NEAR(c.angle, std::atan2(c.y - before.y, c.x - before.x), 1e-3);
    EXPECT_GE(c.segment, before.segment);
  }
  EXPECT_GT(steps, 20);
  const PointF& end = t.getFlattened().back();
  // When advance fails, what remains of the path lies less than 40 away.
  EXPECT_LT(std::hypot(end.X - c.x, end.Y - c.y), 40.0);

  // A cursor with a stray segment starts from the beginning.
  c = aPathCursor();
  c.segment = -50;
  ASSERT_TRUE(t.advance(c, 10));
  EXPECT_NEAR(std::hypot(c.x, c.y), 10.0, 0.5);
}

TEST(TrajectoryLifetime, CopiesTakePointsAndPlaybackAndTheLibraryLivesWithTheLast) {
  Gdiplus::GpPath* probe = nullptr;
  {
    aTrajectory a;
    makeLine(a);
    a.start();
    a.update(250);
    // The copy takes the playback position too: 250 of 500 puts b at (150, 200). After that, b
    // ends on its own while a is still under way.
    aTrajectory b(a);
    float x = 0, y = 0;
    b.getPosition(x, y);
    EXPECT_NEAR(x, 150, 1e-3);
    EXPECT_EQ(b.update(1000), 1);
    EXPECT_EQ(a.update(50), 0);
    {
      aTrajectory c;
      c = a;
      expectPoints(c, {{0, 0}, {300, 400}});
    }
    // While any trajectory lives, GDI+ is usable.
    ASSERT_EQ(Gdiplus::GdipCreatePath(Gdiplus::FillModeAlternate, &probe), Gdiplus::Ok);
    Gdiplus::GdipDeletePath(probe);
    probe = nullptr;
  }
  // Once the last trajectory is gone, GDI+ is shut down and refuses to create a path.
  EXPECT_EQ(Gdiplus::GdipCreatePath(Gdiplus::FillModeAlternate, &probe), Gdiplus::GdiplusNotInitialized);
}

class TrajectoryFile : public ::testing::Test {
 protected:
  // A file image: the given section count and sizes, the header and the records.
  static std::string image(uint32_t sections, std::vector<uint32_t> sizes, const std::string& body) {
    std::string out;
    putU32(out, sections);
    for (uint32_t s : sizes) putU32(out, s);
    return out + body;
  }
  // Type as 4 bytes, the closed byte, then three padding bytes. Images built here fill the padding
  // with non-zero bytes, while save writes zeros.
  static std::string header(int32_t type, uint8_t closed) {
    std::string out;
    putU32(out, static_cast<uint32_t>(type));
    out += std::string(1, char(closed)) + std::string("\xAA\xBB\xCC", 3);
    return out;
  }
  // A point is (x, y) and a node is (kind, fixed), both as two 32-bit values.
  static std::string record(int32_t a, int32_t b) {
    std::string out;
    putU32(out, static_cast<uint32_t>(a));
    putU32(out, static_cast<uint32_t>(b));
    return out;
  }

  // A trajectory holding something, to see that a refused file changes nothing.
  void SetUp() override {
    m_t.setType(aTrajectory::kTypeBezier);
    addAll(m_t, {{1, 2}, {30, 40}});
  }

  LogCapture m_log;
  aTrajectory m_t;
};

TEST_F(TrajectoryFile, SavesFieldByFieldLittleEndianAndReadsItBack) {
  aTrajectory t;
  addAll(t, {{1, -2}, {70000, 3}});
  t.setClosed(1);
  std::string path = tempFile("curve.trj");
  ASSERT_TRUE(t.save(path));
  // Three sections: an 8-byte header and two 16-byte sections, one holding the two points and one
  // the two nodes.
  std::string expected = image(3, {8, 16, 16}, header(0, 1)) + record(1, -2) + record(70000, 3) + record(0, 0) +
                         record(0, 0);
  // Offset 21 follows the 4-byte count, the three 4-byte sizes, the 4-byte type and the closed
  // byte.
  expected.replace(21, 3, 3, '\0');  // padding written as zeros
  EXPECT_EQ(qp2dtest::readFile(path), expected);

  ASSERT_TRUE(m_t.load(path));
  EXPECT_EQ(m_t.getType(), 0);
  EXPECT_EQ(m_t.isClosed(), 1);
  expectPoints(m_t, {{1, -2}, {70000, 3}});
  m_t.rebuildPath();
  EXPECT_EQ(m_t.getFlattened().back().X, 1);  // closed: back at the start

  // Node kinds and fixed flags survive.
  aTrajectory b;
  b.setType(aTrajectory::kTypeBezier);
  addAll(b, {{0, 0}, {60, 0}});
  ASSERT_TRUE(b.save(path));
  std::string bytes = qp2dtest::readFile(path);
  // The offset is 24 for the count, sizes and header, plus 32 for four points, plus 24 for three
  // nodes, plus 4 to reach the fourth node's fixed field.
  bytes[24 + 4 * 8 + 3 * 8 + 4] = 1;  // the last anchor fixed
  qp2dtest::writeFile(path, bytes);
  ASSERT_TRUE(m_t.load(path));
  EXPECT_EQ(kindsOf(m_t), (std::vector<int32_t>{0, 3, 3, 0}));
  EXPECT_EQ(m_t.getNodes()[3].fixed, 1);
  EXPECT_EQ(m_t.getNodes()[0].fixed, 0);
  EXPECT_EQ(m_t.getType(), aTrajectory::kTypeBezier);
}

// Each case still loads. Nodes not present in the file come back with kind 0, and the loaded type
// replaces m_t's Bezier type.
TEST_F(TrajectoryFile, OddButWholeFilesAreReadWithTheirNotes) {
  const std::string points = record(5, 6) + record(7, 8);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Point> points;
    std::vector<int32_t> kinds;
    std::vector<std::string> notes;
  } cases[] = {
      {"four sections", image(4, {8, 16, 8, 999}, header(0, 0) + points + record(2, 0)), {{5, 6}, {7, 8}}, {2, 0},
       {"aTrajectory. Possibly incorrect file, try converting..."}},
      {"long header", image(3, {12, 16, 16}, header(0, 0) + "pad!" + points + record(1, 0) + record(2, 0)),
       {{5, 6}, {7, 8}}, {1, 2}, {"aTrajectory. Incorrect structure size, try converting..."}},
      {"more nodes than points", image(3, {8, 8, 24}, header(0, 0) + record(5, 6) + record(1, 0) + record(2, 0) +
                                                          record(3, 0)),
       {{5, 6}}, {1}, {" has more nodes than points; the rest are left out", " has 1 point(s), too few for a path"}},
      {"no nodes", image(3, {8, 16, 0}, header(0, 0) + points), {{5, 6}, {7, 8}}, {0, 0}, {}},
      {"ragged sizes", image(3, {8, 19, 9}, header(0, 0) + points + "xyz" + record(3, 0) + "q"), {{5, 6}, {7, 8}},
       {3, 0}, {" ends a section inside a record; the part is left out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.clear();
    std::string path = tempFile("odd.trj");
    qp2dtest::writeFile(path, c.bytes);
    ASSERT_TRUE(m_t.load(path));
    expectPoints(m_t, c.points);
    EXPECT_EQ(kindsOf(m_t), c.kinds);
    EXPECT_EQ(m_t.getType(), 0);
    // Whatever was left out, or makes the file of no use, is said; a file read whole says nothing.
    EXPECT_EQ(m_log.lines().size(), c.notes.size());
    for (const std::string& note : c.notes) EXPECT_TRUE(m_log.contains(note)) << note;
  }
}

TEST_F(TrajectoryFile, FilesWhoseSectionsRunPastTheirEndAreRefused) {
  const std::string points = record(5, 6) + record(7, 8);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the sizes", image(3, {8, 16}, "")},
      {"cut in the header", image(3, {8, 0, 0}, "\x01\x00")},
      {"points past the end", image(3, {8, 24, 0}, header(0, 0) + points)},
      {"nodes past the end", image(3, {8, 16, 16}, header(0, 0) + points + record(0, 0))},
      {"huge header", image(3, {0xFFFFFFF0u, 16, 0}, header(0, 0) + points)},
      {"huge section count", image(0xFFFFFFFFu, {8, 16, 0}, header(0, 0) + points)},
      {"huge points", image(3, {8, 0xFFFFFFF8u, 0}, header(0, 0) + points)},
  };
  std::vector<Point> before = pointsOf(m_t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tempFile("broken.trj");
    qp2dtest::writeFile(path, c.bytes);
    EXPECT_FALSE(m_t.load(path));
    // A refused file leaves the earlier points and type as they were, and so does a missing file.
    expectPoints(m_t, before);
    EXPECT_EQ(m_t.getType(), aTrajectory::kTypeBezier);
  }
  EXPECT_FALSE(m_t.load(tempFile("missing.trj")));
  expectPoints(m_t, before);
}

namespace {
class TrajectoryDrawing : public qp2dtest::ServerFixture {
 protected:
  // One frame holding only the trajectory, read back from the front buffer.
  std::vector<uint32_t> drawn(aTrajectory& t) {
    server->beginFrame();
    t.draw();
    server->endFrame();
    return frame();
  }
  // Alpha is ignored: only the colour bytes count.
  static bool lit(const std::vector<uint32_t>& pixels, int x, int y) { return (at(pixels, x, y) & 0xFFFFFF) != 0; }
};
}  // namespace

TEST_F(TrajectoryDrawing, ThePathInItsDrawModeAndTheControlPointSquares) {
  open();
  aTrajectory t;
  t.addPoint(100, 100);
  t.addPoint(300, 100);
  t.addPoint(300, 300);

  // Defaults: dots, with the squares.
  std::vector<uint32_t> pixels = drawn(t);
  // The square around (100, 100) is a 6x6 outline from 97 to 102, so its corners are lit but (99,
  // 98) inside it is not.
  EXPECT_EQ(at(pixels, 97, 97), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 102, 102), 0xFFFFFFFFu);
  EXPECT_FALSE(lit(pixels, 99, 98));
  for (const PointF& p : t.getFlattened()) {
    // In dot mode, every polyline point is lit.
    EXPECT_TRUE(lit(pixels, int(std::lround(p.X)), int(std::lround(p.Y)))) << p.X << "," << p.Y;
  }
  int dots = 0;
  for (uint32_t p : pixels) dots += (p & 0xFFFFFF) != 0;

  // Lines: every segment is connected, and far more is lit than the dots.
  t.setPathDrawMode(1);
  t.setShowControlPoints(0);
  pixels = drawn(t);
  EXPECT_FALSE(lit(pixels, 97, 97));
  const std::vector<PointF>& line = t.getFlattened();
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    // Each segment's midpoint, or a pixel next to it, must be lit to show the segment is drawn as
    // a line.
    int x = int(std::lround((line[i].X + line[i + 1].X) / 2)), y = int(std::lround((line[i].Y + line[i + 1].Y) / 2));
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) near = near || lit(pixels, x + dx, y + dy);
    }
    EXPECT_TRUE(near) << "segment " << i;
  }
  int lines = 0;
  for (uint32_t p : pixels) lines += (p & 0xFFFFFF) != 0;
  EXPECT_GT(lines, 2 * dots);

  t.setPathDrawMode(2);
  t.setShowControlPoints(1);
  pixels = drawn(t);
  // No path: only the squares.
  int squares = 0;
  for (uint32_t p : pixels) squares += (p & 0xFFFFFF) != 0;
  // Mode 2 draws no path. Each 6x6 outline has 6 * 4 - 4 = 20 pixels, so three points light 60.
  EXPECT_EQ(squares, 3 * 20);
}
