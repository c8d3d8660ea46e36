/*
 * Checks a GDI+ path implementation: it adds open and closed cardinal splines and Bézier chains,
 * flattens them, and reads the points back. Reference curves are evaluated in double precision
 * (cubic Bézier, and a tension 0.5 cardinal spline in Hermite form) and sampled densely. The
 * polyline and the curve must each lie within the flatness of the other. The fixture starts the
 * library and creates a path for each test. Further tests check the order of figures, reset,
 * refused calls leaving the path intact, refusal of an oversized flatten, and how library
 * start-ups and shutdowns nest.
 */
#include "platform/gdiplus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

// Double-precision point, used for reference curves and for points read back.
struct Vec {
  double x;
  double y;
};

// Passed to GdipFlattenPath and also used as the allowed distance in both directions.
const REAL kFlatness = 0.25f;
// Float rounding of the points read back.
const double kSlack = 1e-3;

// Projects p onto ab and clamps the parameter to [0, 1]. A zero-length segment measures to a.
// Example: p (5,5), a (0,0), b (10,0) gives t = 0.5 and distance 5.
double segmentDistance(Vec p, Vec a, Vec b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::min(1.0, std::max(0.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Smallest distance to any segment. A single point is measured directly, and an empty line gives
// infinity.
double polylineDistance(Vec p, const std::vector<Vec>& line) {
  if (line.size() == 1) return std::hypot(p.x - line[0].x, p.y - line[0].y);
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, segmentDistance(p, line[i], line[i + 1]));
  return best;
}

// Bernstein form of the cubic through the four points starting at p, for t in [0, 1].
Vec cubic(const Vec* p, double t) {
  double u = 1 - t;
  return {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
          u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
}

// The exact curve as a function of a parameter running over [0, segments].
typedef std::function<Vec(double)> Curve;

// Consecutive cubics share anchors, so 3k+1 points give k segments. floor(s) picks the segment,
// clamped to the last one, so that s = k yields the final point. With 7 points and s = 2: i =
// min(2, 1) = 1, t = 1, which is point 6.
Curve bezierChain(const std::vector<Point>& points) {
  std::vector<Vec> p;
  for (const Point& q : points) p.push_back({double(q.X), double(q.Y)});
  return [p](double s) {
    size_t i = std::min(static_cast<size_t>(s), (p.size() - 1) / 3 - 1);
    return cubic(&p[i * 3], s - double(i));
  };
}

// Cardinal spline with tension 0.5 in Hermite form: the tangent at a point is half the chord
// between its neighbours; an open curve's end takes itself as its missing neighbour.
Curve cardinal(const std::vector<Point>& points, bool closed) {
  std::vector<Vec> p;
  for (const Point& q : points) p.push_back({double(q.X), double(q.Y)});
  // Closed curves have n segments, with the last one returning to point 0. Open ones have n - 1.
  return [p, closed](double s) {
    size_t n = p.size();
    size_t segments = closed ? n : n - 1;
    size_t i = std::min(static_cast<size_t>(s), segments - 1);
    double t = s - double(i);
    auto at = [&](long k) {
      // The double modulo wraps negative indices: k = -1 with n = 5 gives (-1 % 5 + 5) % 5 = 4. An
      // open curve instead clamps, repeating its end point.
      if (closed) return p[static_cast<size_t>((k % long(n) + long(n)) % long(n))];
      return p[static_cast<size_t>(std::min(std::max(k, 0L), long(n) - 1))];
    };
    long a = long(i);
    Vec p0 = at(a), p1 = at(a + 1);
    Vec m0 = {(at(a + 1).x - at(a - 1).x) / 2, (at(a + 1).y - at(a - 1).y) / 2};
    Vec m1 = {(at(a + 2).x - at(a).x) / 2, (at(a + 2).y - at(a).y) / 2};
    // Hermite basis functions. At t = 0 the result is p0 and at t = 1 it is p1, so the curve
    // passes through every point.
    double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t;
    double h01 = -2 * t * t * t + 3 * t * t, h11 = t * t * t - t * t;
    return Vec{h00 * p0.x + h10 * m0.x + h01 * p1.x + h11 * m1.x, h00 * p0.y + h10 * m0.y + h01 * p1.y + h11 * m1.y};
  };
}

class GdiplusPath : public ::testing::Test {
 protected:
  // Startup has to come first: the library test shows that path creation fails without it.
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&m_token, &input, nullptr), Ok);
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &m_path), Ok);
  }
  void TearDown() override {
    GdipDeletePath(m_path);
    GdiplusShutdown(m_token);
  }

  // count starts at -1, so a failed count call yields no points. Points are fetched only for a
  // positive count.
  std::vector<Vec> points() {
    INT count = -1;
    EXPECT_EQ(GdipGetPointCount(m_path, &count), Ok);
    std::vector<PointF> raw(static_cast<size_t>(std::max(count, 0)));
    if (count > 0) {
      EXPECT_EQ(GdipGetPathPoints(m_path, raw.data(), count), Ok);
    }
    std::vector<Vec> out;
    for (const PointF& p : raw) out.push_back({p.X, p.Y});
    return out;
  }

  // Flattens with no matrix. points() then reads the path, which now holds the polyline.
  std::vector<Vec> flatten() {
    EXPECT_EQ(GdipFlattenPath(m_path, nullptr, kFlatness), Ok);
    return points();
  }

  // Every point of the curve lies within the flatness of the polyline, and every point of the
  // polyline (its vertices and points inside its segments) within the flatness of the curve.
  static void expectWithinFlatness(const std::vector<Vec>& line, const Curve& curve, size_t segments) {
    // 1000 samples per unit of parameter, joined into a polyline that stands in for the exact
    // curve.
    const int perSegment = 1000;
    std::vector<Vec> exact;
    for (size_t i = 0; i <= segments * perSegment; ++i) exact.push_back(curve(double(i) / perSegment));
    double worst = 0;
    for (const Vec& p : exact) worst = std::max(worst, polylineDistance(p, line));
    EXPECT_LE(worst, kFlatness + kSlack) << "curve to polyline";
    worst = 0;
    // Samples each segment at t = 0, 0.25, 0.5 and 0.75 and measures to the sampled curve.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      for (int k = 0; k < 4; ++k) {
        double t = k / 4.0;
        Vec p = {line[i].x + t * (line[i + 1].x - line[i].x), line[i].y + t * (line[i + 1].y - line[i].y)};
        worst = std::max(worst, polylineDistance(p, exact));
      }
    }
    EXPECT_LE(worst, kFlatness + kSlack) << "polyline to curve";
  }

  // Exact comparison: vertices at integer control points must come back unrounded.
  static void expectAt(const Vec& p, const Point& q) {
    EXPECT_EQ(p.x, q.X);
    EXPECT_EQ(p.y, q.Y);
  }

  // Token from GdiplusStartup, returned to GdiplusShutdown in TearDown.
  ULONG_PTR m_token = 0;
  GpPath* m_path = nullptr;
};

}  // namespace

// Cases cover a sharp turn, coordinates in the thousands, collinear points, a repeated point and
// the two-point minimum. Each is run open and closed.
TEST_F(GdiplusPath, CardinalSplinesRunThroughEveryPointWithinTheFlatness) {
  struct Case {
    const char* name;
    std::vector<Point> points;
  } cases[] = {
      {"zigzag", {{100, 100}, {200, 300}, {300, 90}, {420, 310}, {500, 120}}},
      {"hairpin", {{0, 0}, {600, 2}, {0, 5}}},
      {"wide", {{-3000, -2000}, {4000, 2500}, {-1000, 3000}, {2500, -2900}}},
      {"straight", {{10, 10}, {20, 20}, {30, 30}}},
      {"repeated point", {{50, 60}, {50, 60}, {300, 400}, {10, 400}}},
      {"two points", {{3, 4}, {700, 500}}},
  };
  for (bool closed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (closed ? " closed" : " open"));
      GdipResetPath(m_path);
      INT count = static_cast<INT>(c.points.size());
      ASSERT_EQ(closed ? GdipAddPathClosedCurveI(m_path, c.points.data(), count)
                       : GdipAddPathCurveI(m_path, c.points.data(), count),
                Ok);
      std::vector<Vec> line = flatten();
      ASSERT_GE(line.size(), 2u);
      expectAt(line.front(), c.points.front());
      // A closed curve ends back on its first point.
      expectAt(line.back(), closed ? c.points.front() : c.points.back());
      // Every control point is a vertex, in order.
      size_t at = 0;
      for (const Point& q : c.points) {
        while (at < line.size() && (line[at].x != q.X || line[at].y != q.Y)) ++at;
        EXPECT_LT(at, line.size()) << "control point " << q.X << "," << q.Y;
      }
      // The closed form has one extra segment, back to the start.
      size_t segments = closed ? c.points.size() : c.points.size() - 1;
      expectWithinFlatness(line, cardinal(c.points, closed), segments);
    }
  }
}

TEST_F(GdiplusPath, BezierChainsFlattenWithinTheFlatness) {
  struct Case {
    const char* name;
    std::vector<Point> points;
  } cases[] = {
      {"s-curve", {{100, 100}, {100, 400}, {400, 100}, {400, 400}, {400, 700}, {700, 700}, {800, 100}}},
      {"loop", {{0, 0}, {800, 600}, {-200, 600}, {600, 0}}},
      {"cusp", {{0, 0}, {500, 300}, {0, 300}, {500, 0}}},
      {"handles on the anchors", {{7, 9}, {7, 9}, {300, 200}, {300, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GdipResetPath(m_path);
    ASSERT_EQ(GdipAddPathBeziersI(m_path, c.points.data(), static_cast<INT>(c.points.size())), Ok);
    std::vector<Vec> line = flatten();
    ASSERT_GE(line.size(), 2u);
    expectAt(line.front(), c.points.front());
    expectAt(line.back(), c.points.back());
    // Indices 3, 6 ... are anchors, which lie on the curve and must appear as vertices.
    for (size_t a = 3; a < c.points.size(); a += 3) {
      EXPECT_TRUE(std::any_of(line.begin(), line.end(),
                              [&](const Vec& p) { return p.x == c.points[a].X && p.y == c.points[a].Y; }))
          << "anchor " << a;
    }
    // (7 - 1) / 3 = 2 segments for the s-curve. Every other case has one.
    expectWithinFlatness(line, bezierChain(c.points), (c.points.size() - 1) / 3);
  }
}

TEST_F(GdiplusPath, CoincidentPointsStillGiveTwoPointsThere) {
  std::vector<Point> same = {{40, 70}, {40, 70}, {40, 70}, {40, 70}};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    GdipResetPath(m_path);
    // Kind 0 is an open curve, 1 a closed curve and 2 a Bézier, each with all points identical.
    GpStatus added = kind == 0   ? GdipAddPathCurveI(m_path, same.data(), 2)
                     : kind == 1 ? GdipAddPathClosedCurveI(m_path, same.data(), 2)
                                 : GdipAddPathBeziersI(m_path, same.data(), 4);
    ASSERT_EQ(added, Ok);
    std::vector<Vec> line = flatten();
    ASSERT_GE(line.size(), 2u);
    // Even a degenerate figure yields at least two vertices, all at that one point.
    for (const Vec& p : line) expectAt(p, same[0]);
  }
}

TEST_F(GdiplusPath, FiguresKeepTheirOrderAndResetEmpties) {
  std::vector<Point> first = {{0, 0}, {100, 0}};
  std::vector<Point> second = {{500, 500}, {500, 600}, {600, 600}, {600, 500}};
  ASSERT_EQ(GdipAddPathCurveI(m_path, first.data(), 2), Ok);
  ASSERT_EQ(GdipAddPathBeziersI(m_path, second.data(), 4), Ok);
  std::vector<Vec> line = flatten();
  expectAt(line.front(), first.front());
  expectAt(line.back(), second.back());
  size_t joint = 0;
  while (joint < line.size() && !(line[joint].x == 100 && line[joint].y == 0)) ++joint;
  ASSERT_LT(joint + 1, line.size());
  expectAt(line[joint + 1], second.front());
  // Flattening a polyline again changes nothing.
  EXPECT_EQ(flatten().size(), line.size());
  ASSERT_EQ(GdipResetPath(m_path), Ok);
  EXPECT_TRUE(points().empty());
  // Flattening an empty path succeeds and leaves it empty.
  EXPECT_TRUE(flatten().empty());
}

TEST_F(GdiplusPath, RefusedFiguresLeaveThePathUnchanged) {
  std::vector<Point> p = {{0, 0}, {10, 0}, {20, 5}, {30, 0}, {40, 9}, {50, 0}, {60, 2}};
  struct Case {
    const char* name;
    // Each call must return InvalidParameter. Bézier counts other than 3k+1 of at least 4 are
    // refused, as are curves with fewer than two points, non-positive counts, null pointers, and
    // zero or NaN flatness.
    std::function<GpStatus()> call;
  } cases[] = {
      {"bezier of 3", [&] { return GdipAddPathBeziersI(m_path, p.data(), 3); }},
      {"bezier of 5", [&] { return GdipAddPathBeziersI(m_path, p.data(), 5); }},
      {"bezier of 1", [&] { return GdipAddPathBeziersI(m_path, p.data(), 1); }},
      {"curve of 1", [&] { return GdipAddPathCurveI(m_path, p.data(), 1); }},
      {"closed curve of 0", [&] { return GdipAddPathClosedCurveI(m_path, p.data(), 0); }},
      {"negative count", [&] { return GdipAddPathCurveI(m_path, p.data(), -4); }},
      {"null points", [&] { return GdipAddPathBeziersI(m_path, nullptr, 4); }},
      {"null path", [&] { return GdipAddPathCurveI(nullptr, p.data(), 3); }},
      {"zero flatness", [&] { return GdipFlattenPath(m_path, nullptr, 0.0f); }},
      {"NaN flatness", [&] { return GdipFlattenPath(m_path, nullptr, std::nanf("")); }},
      {"short point buffer", [&] {
         // A 3-point buffer is too small for this path's points.
         std::vector<PointF> out(3);
         return GdipGetPathPoints(m_path, out.data(), 3);
       }},
  };
  // The path holds a curve before the cases, so "unchanged" compares real content.
  ASSERT_EQ(GdipAddPathCurveI(m_path, p.data(), 4), Ok);
  std::vector<Vec> before = points();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), InvalidParameter);
    std::vector<Vec> after = points();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].x == before[i].x && after[i].y == before[i].y);
  }
}

TEST_F(GdiplusPath, AHugePolylineIsRefusedInsteadOfAllocated) {
  std::vector<Point> wild;
  for (int i = 0; i < 200; ++i) {
    // Coordinates alternate between the INT extremes, so segments span about 2^32 units.
    // Flattening them to 0.25 would need an enormous vertex count.
    wild.push_back({i % 2 ? std::numeric_limits<INT>::max() : std::numeric_limits<INT>::min(),
                    i % 3 ? std::numeric_limits<INT>::min() : std::numeric_limits<INT>::max()});
  }
  // Adding is accepted. The refusal comes only at flatten, which must leave the point count as it
  // was.
  ASSERT_EQ(GdipAddPathCurveI(m_path, wild.data(), 200), Ok);
  INT before = 0;
  GdipGetPointCount(m_path, &before);
  EXPECT_EQ(GdipFlattenPath(m_path, nullptr, kFlatness), OutOfMemory);
  INT after = 0;
  GdipGetPointCount(m_path, &after);
  EXPECT_EQ(after, before);
}

TEST(GdiplusLibrary, PathsNeedTheLibraryUpAndStartUpsNest) {
  GpPath* path = nullptr;
  // A failed creation leaves the out pointer null.
  EXPECT_EQ(GdipCreatePath(FillModeAlternate, &path), GdiplusNotInitialized);
  EXPECT_EQ(path, nullptr);

  GdiplusStartupInput wrongVersion;
  // Version 2 is refused, and so is a null input. Neither counts as a start-up, since creation
  // still fails afterwards.
  wrongVersion.GdiplusVersion = 2;
  ULONG_PTR token = 0;
  EXPECT_EQ(GdiplusStartup(&token, &wrongVersion, nullptr), UnsupportedGdiplusVersion);
  EXPECT_EQ(GdiplusStartup(&token, nullptr, nullptr), InvalidParameter);
  EXPECT_EQ(GdipCreatePath(FillModeAlternate, &path), GdiplusNotInitialized);

  GdiplusStartupInput input;
  ULONG_PTR first = 0, second = 0;
  ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
  ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
  // Each successful start-up gets its own token.
  EXPECT_NE(first, second);
  ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
  GdiplusShutdown(first);
  // The repeated shutdown of the first token does not end the library, because the path still
  // accepts a curve while the second token is live.
  GdiplusShutdown(first);
  Point p[2] = {{0, 0}, {5, 5}};
  EXPECT_EQ(GdipAddPathCurveI(path, p, 2), Ok);
  GdiplusShutdown(second);
  // After the last shutdown, path calls fail, yet deleting the path still succeeds.
  EXPECT_EQ(GdipAddPathCurveI(path, p, 2), GdiplusNotInitialized);
  EXPECT_EQ(GdipDeletePath(path), Ok);
}
