// The curve maths behind the path calls: cardinal splines turned into cubic Bezier chains, and
// Bezier chains cut into polylines within a tolerance. Doubles throughout; the path rounds to float
// only when points are read.
#pragma once

#include <cstddef>
#include <vector>

struct QpVec2 {
  double x = 0;
  double y = 0;
};

// The Bezier chain (3k+1 points) of a cardinal spline through count points (at least 2). Closed:
// one more segment from the last point back to the first, whose end point repeats the first.
std::vector<QpVec2> qpCardinalToBezier(const QpVec2* points, size_t count, bool closed, double tension);

// How many equal parameter steps keep one cubic segment within tolerance of its polyline; at least
// 1, at most maxPieces.
size_t qpBezierPieces(const QpVec2* segment, double tolerance, size_t maxPieces);

// Appends the points after the segment's start at parameters 1/pieces ... 1; the last one is the
// end point exactly.
void qpAppendBezierPoints(const QpVec2* segment, size_t pieces, std::vector<QpVec2>& out);
