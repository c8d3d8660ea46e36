/*
 * Keeps m_points and m_nodes as the control part, and the editing methods other than placeHandles
 * end in rebuildPath. That call resets a GDI+ path to a Bezier chain or a closed or open cardinal
 * curve, flattens it and copies the result into m_flattened. Playback (start, update), sampling
 * (getPointAt) and cursor stepping (advance) read only m_flattened, so they see an edit only after
 * that rebuild. GDI+ is started by the first live trajectory and shut down by the last through a
 * file-wide count. save and load use little-endian records.
 */
#include "engine/gfx/a_trajectory.h"

#include "engine/file/a_file.h"
#include "engine/file/a_filebuffer.h"
#include "engine/util/a_log.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Gdiplus;

namespace {

// The graphics-path library runs while any trajectory lives.
ULONG_PTR g_gdiplusToken = 0;
// Counts live trajectories: the first constructor starts GDI+ and the last destructor shuts it
// down with the token saved above.
int32_t g_liveTrajectories = 0;

// Trajectory file: section count, three section sizes, an 8-byte header (type, closed flag,
// padding), then 8 bytes per point and per node.
const uint32_t kSectionCount = 3;
const uint32_t kHeaderSize = 8;
// With a header of kHeaderSize, the points section starts at byte 24 of a saved file.
const uint32_t kRecordSize = 8;

// A path shorter than this has no length to sample.
const double kMinLength = 1e-6;
// Halving factor of the stepping bisection and its stop distance in pixels.
const double kBisection = 0.5;
// Caps the bisection when the half-pixel tolerance is never reached; after the cap the last
// midpoint is used as it is.
const int kMaxBisections = 64;

void putU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t getU32(const uint8_t* in) {
  return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

double segmentLength(const PointF& a, const PointF& b) { return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y); }

}  // namespace

aTrajectory::aTrajectory() {
  if (g_liveTrajectories == 0) {
    GdiplusStartupInput input;
    GdiplusStartup(&g_gdiplusToken, &input, nullptr);
  }
  ++g_liveTrajectories;
  track(GdipCreatePath(FillModeAlternate, &m_path));
}

// Delegates to the default constructor first, so the copy gets its own GDI+ path and counts as
// live before the fields are assigned.
aTrajectory::aTrajectory(const aTrajectory& other) : aTrajectory() { *this = other; }

// m_path is not copied, so this object's GDI+ path keeps what it held until its next rebuildPath;
// m_flattened carries the shape meanwhile.
aTrajectory& aTrajectory::operator=(const aTrajectory& other) {
  if (this == &other) return *this;
  m_type = other.m_type;
  m_closed = other.m_closed;
  m_points = other.m_points;
  m_nodes = other.m_nodes;
  m_showControlPoints = other.m_showControlPoints;
  m_pathDrawMode = other.m_pathDrawMode;
  m_totalLength = other.m_totalLength;
  m_playing = other.m_playing;
  m_positionX = other.m_positionX;
  m_positionY = other.m_positionY;
  m_angle = other.m_angle;
  m_segmentLength = other.m_segmentLength;
  m_segmentDistance = other.m_segmentDistance;
  m_segmentIndex = other.m_segmentIndex;
  m_flattened = other.m_flattened;
  return *this;
}

aTrajectory::~aTrajectory() {
  if (m_path) GdipDeletePath(m_path);
  if (--g_liveTrajectories == 0) GdiplusShutdown(g_gdiplusToken);
}

void aTrajectory::track(GpStatus status) {
  if (status != Ok) m_pathStatus = status;
}

int32_t aTrajectory::clampToInt(double value) {
  // Written as !(value > min) so that NaN also lands here and maps to 0; -3e9 gives INT32_MIN, and
  // 3e9 gives INT32_MAX on the next line.
  if (!(value > std::numeric_limits<int32_t>::min())) {
    return std::isnan(value) ? 0 : std::numeric_limits<int32_t>::min();
  }
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

int32_t aTrajectory::addClamped(int32_t a, int64_t b) {
  // b is first held within plus or minus INT64_MAX/2, so adding an int32 cannot overflow int64;
  // then the sum saturates: 2000000000 plus 1000000000 gives 2147483647.
  int64_t sum = int64_t(a) + std::max<int64_t>(std::min<int64_t>(b, INT64_MAX / 2), INT64_MIN / 2);
  return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(sum, INT32_MIN), INT32_MAX));
}

// ---- Editing ----

void aTrajectory::addPoint(int32_t x, int32_t y) {
  m_lastX = x;
  m_lastY = y;
  // A Bezier point after the first is pushed as handle, handle, anchor, all at the new position,
  // keeping the 3k+1 layout; placeHandles then moves the handles. The first point, or any curve
  // point, is a lone smooth anchor.
  if (m_type == kTypeBezier && !m_points.empty()) {
    for (int i = 0; i < 3; ++i) m_points.push_back({x, y});
    m_nodes.push_back({aPathNode::kHandle, 0});
    m_nodes.push_back({aPathNode::kHandle, 0});
    m_nodes.push_back({aPathNode::kSmooth, 0});
    placeHandles(static_cast<int32_t>(m_points.size()) - 1);
  } else {
    m_points.push_back({x, y});
    m_nodes.push_back({aPathNode::kSmooth, 0});
  }
  rebuildPath();
}

void aTrajectory::placeHandles(int32_t i) {
  if (m_type == kTypeCurve || i < 3 || i >= static_cast<int32_t>(m_points.size())) return;
  std::vector<Point>& p = m_points;
  // Second anchor: both handles sit at the midpoint of anchors 0 and 3, which makes the first
  // segment a straight line.
  if (i == 3) {
    Point mid = {midpoint(p[0].X, p[3].X), midpoint(p[0].Y, p[3].Y)};
    p[1] = mid;
    p[2] = mid;
    return;
  }
  // An anchor off the 3k grid (a foreign file) has no anchor two groups back.
  if (i < 6) return;
  // Example: anchors p0=(0,0), p3=(60,0) and p6=(120,0) give length 120 and angle 0, so an offset
  // of (20,0); then p4=(80,0) and p2=(40,0) around p3, and p5=(100,0) halfway between p4 and p6.
  double dx = double(p[i].X) - p[i - 6].X;
  double dy = double(p[i].Y) - p[i - 6].Y;
  float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  double angle = std::atan2(dy, dx);
  int32_t ox = clampToInt(std::cos(angle) * length / kHandleDivisor);
  int32_t oy = clampToInt(std::sin(angle) * length / kHandleDivisor);
  p[i - 2] = {addClamped(p[i - 3].X, ox), addClamped(p[i - 3].Y, oy)};
  p[i - 4] = {addClamped(p[i - 3].X, -int64_t(ox)), addClamped(p[i - 3].Y, -int64_t(oy))};
  p[i - 1] = {midpoint(p[i - 2].X, p[i].X), midpoint(p[i - 2].Y, p[i].Y)};
}

bool aTrajectory::removePoint(uint32_t index) {
  bool removed = index < m_points.size();
  if (removed) {
    int64_t count = static_cast<int64_t>(m_points.size());
    if (m_type == kTypeBezier) {
      // Signed, so that a path shorter than a segment never wraps round.
      int64_t first = index;
      // Picks the three points to erase around index. With 7 points, index 3 erases 2..4, index 6
      // erases 4..6 and index 0 erases 0..2; each leaves 4 points, one segment.
      if (first == count - 1) --first;
      if (first != 0) --first;
      first = std::max<int64_t>(first, 0);
      int64_t last = std::min<int64_t>(first + 3, count);
      m_points.erase(m_points.begin() + first, m_points.begin() + last);
      m_nodes.erase(m_nodes.begin() + std::min<int64_t>(first, m_nodes.size()),
                    m_nodes.begin() + std::min<int64_t>(last, m_nodes.size()));
      if (m_points.size() < 4) {
        m_points.clear();
        m_nodes.clear();
      }
    } else {
      m_points.erase(m_points.begin() + index);
      if (index < m_nodes.size()) m_nodes.erase(m_nodes.begin() + index);
      if (m_points.size() == 1) {
        m_points.clear();
        m_nodes.clear();
      }
    }
  }
  rebuildPath();
  return removed;
}

bool aTrajectory::setPoint(uint32_t index, int32_t x, int32_t y) {
  bool inRange = index < m_points.size();
  if (inRange && m_type != kTypeBezier) m_points[index] = {x, y};
  rebuildPath();
  return inRange;
}

void aTrajectory::clear() {
  m_points.clear();
  m_nodes.clear();
  m_closed = 0;
  rebuildPath();
}

void aTrajectory::setType(int32_t type) {
  if (m_type != type) m_type = type;
  rebuildPath();
}

void aTrajectory::setClosed(uint8_t closed) {
  m_closed = closed;
  rebuildPath();
}

void aTrajectory::copyPath(const aTrajectory& other) {
  m_type = other.m_type;
  m_closed = other.m_closed;
  m_points = other.m_points;
  m_nodes = other.m_nodes;
  // Keeps one node per point even when the other's nodes were out of step with its points.
  m_nodes.resize(m_points.size());
  rebuildPath();
}

bool aTrajectory::getPoint(uint32_t index, int32_t& x, int32_t& y) const {
  if (index >= m_points.size()) return false;
  x = m_points[index].X;
  y = m_points[index].Y;
  return true;
}

// ---- Files ----

bool aTrajectory::save(const std::string& path) const {
  size_t points = m_points.size();
  size_t nodes = m_nodes.size();
  // 24 fixed bytes: offsets 0, 4, 8 and 12 hold the section count, the header size and the two
  // section byte sizes; 16 holds the type, 20 the closed flag, and 21-23 stay zero. Example: 2
  // points and 2 nodes make 24 + 32 = 56 bytes.
  std::vector<uint8_t> image(24 + kRecordSize * (points + nodes), 0);
  putU32(image, 0, kSectionCount);
  putU32(image, 4, kHeaderSize);
  putU32(image, 8, static_cast<uint32_t>(kRecordSize * points));
  putU32(image, 12, static_cast<uint32_t>(kRecordSize * nodes));
  putU32(image, 16, static_cast<uint32_t>(m_type));
  image[20] = m_closed;
  size_t at = 24;
  for (const Point& p : m_points) {
    putU32(image, at, static_cast<uint32_t>(p.X));
    putU32(image, at + 4, static_cast<uint32_t>(p.Y));
    at += kRecordSize;
  }
  for (const aPathNode& n : m_nodes) {
    putU32(image, at, static_cast<uint32_t>(n.kind));
    image[at + 4] = n.fixed;
    at += kRecordSize;
  }
  return file_writeFull(path, image.data(), image.size());
}

bool aTrajectory::load(const std::string& path) {
  aFileBuffer file;
  if (!file.load(path)) return false;
  const uint8_t* data = reinterpret_cast<const uint8_t*>(file.getData());
  const uint64_t fileSize = static_cast<uint64_t>(file.getSize());
  // Sixteen bytes are needed to read the count and the three sizes, which are always read at
  // offsets 4, 8 and 12.
  bool fits = fileSize >= 16;
  uint32_t sections = fits ? getU32(data) : 0;
  // The header follows the size table, so its offset depends on the stored count: 3 sections put
  // it at 16. The 64-bit sum below cannot overflow.
  uint64_t headerAt = 4 + 4 * uint64_t(sections);
  uint32_t headerSize = fits ? getU32(data + 4) : 0;
  uint32_t pointsSize = fits ? getU32(data + 8) : 0;
  uint32_t nodesSize = fits ? getU32(data + 12) : 0;
  fits = fits && headerAt + headerSize + pointsSize + nodesSize <= fileSize;
  if (!fits) {
    writeLog("aTrajectory. File %s is shorter than its sections, not loaded", path.c_str());
    return false;
  }
  // A mismatch is only logged; loading goes on with the layout as stored.
  if (sections != kSectionCount) writeLog("aTrajectory. Possibly incorrect file, try converting...");
  if (headerSize != kHeaderSize) writeLog("aTrajectory. Incorrect structure size, try converting...");

  // A short header leaves the fields it does not reach as they were.
  const uint8_t* header = data + headerAt;
  if (headerSize >= 4) m_type = static_cast<int32_t>(getU32(header));
  if (headerSize >= 5) m_closed = header[4];

  const uint8_t* pointData = header + headerSize;
  // Whole records only: a pointsSize of 20 gives 2 points, and the last 4 bytes are skipped.
  m_points.assign(pointsSize / kRecordSize, Point{0, 0});
  for (size_t i = 0; i < m_points.size(); ++i) {
    m_points[i].X = static_cast<int32_t>(getU32(pointData + i * kRecordSize));
    m_points[i].Y = static_cast<int32_t>(getU32(pointData + i * kRecordSize + 4));
  }
  const uint8_t* nodeData = pointData + pointsSize;
  m_nodes.assign(nodesSize / kRecordSize, aPathNode{});
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    m_nodes[i].kind = static_cast<int32_t>(getU32(nodeData + i * kRecordSize));
    m_nodes[i].fixed = nodeData[i * kRecordSize + 4];
  }
  // What is read in part is left out, and said.
  if (pointsSize % kRecordSize != 0 || nodesSize % kRecordSize != 0) {
    writeLog("aTrajectory. File %s ends a section inside a record; the part is left out", path.c_str());
  }
  // Extra nodes are dropped, and missing ones are added as default smooth nodes, by the resize
  // below.
  if (m_nodes.size() > m_points.size()) {
    writeLog("aTrajectory. File %s has more nodes than points; the rest are left out", path.c_str());
  }
  if (m_points.size() < 2) {
    writeLog("aTrajectory. File %s has %u point(s), too few for a path", path.c_str(),
             static_cast<unsigned>(m_points.size()));
  }
  // Everything indexes nodes by point.
  m_nodes.resize(m_points.size());
  return true;
}

// ---- Building ----

void aTrajectory::rebuildPath() {
  // Resets the stored length so that getPointAt measures the new polyline.
  m_totalLength = 0;
  track(GdipResetPath(m_path));
  if (m_points.size() < 2) {
    m_flattened.clear();
    return;
  }
  INT count = static_cast<INT>(std::min<size_t>(m_points.size(), std::numeric_limits<INT>::max()));
  // The closed flag only changes a curve; a Bezier chain is added as it is.
  if (m_type == kTypeBezier) {
    track(GdipAddPathBeziersI(m_path, m_points.data(), count));
  } else if (m_closed) {
    track(GdipAddPathClosedCurveI(m_path, m_points.data(), count));
  } else {
    track(GdipAddPathCurveI(m_path, m_points.data(), count));
  }
  track(GdipFlattenPath(m_path, nullptr, kFlatness));
  INT flattened = 0;
  GpStatus status = GdipGetPointCount(m_path, &flattened);
  track(status);
  // A failed count leaves the polyline empty instead of sizing it by a stale value.
  m_flattened.assign(status == Ok ? static_cast<size_t>(std::max(flattened, 0)) : 0, PointF{0, 0});
  if (!m_flattened.empty()) track(GdipGetPathPoints(m_path, m_flattened.data(), flattened));
  // During playback the position is left where update put it.
  if (!m_playing) snapToStart();
}

void aTrajectory::snapToStart() {
  if (m_flattened.size() < 2) return;
  m_positionX = m_flattened[0].X;
  m_positionY = m_flattened[0].Y;
  m_angle = std::atan2(m_flattened[1].Y - m_flattened[0].Y, m_flattened[1].X - m_flattened[0].X);
}

// ---- Playback ----

void aTrajectory::start() {
  if (m_flattened.size() < 2) return;
  m_segmentDistance = 0;
  m_segmentLength = 0;
  // Index -1 with length 0 makes the first update enter segment 0 at once without using up any
  // distance.
  m_segmentIndex = -1;
  m_playing = 1;
  snapToStart();
}

int32_t aTrajectory::update(float distance) {
  if (!m_playing) return 2;
  const int64_t last = static_cast<int64_t>(m_flattened.size()) - 1;
  m_segmentDistance += distance;
  // An edit during playback may have shortened the polyline below the current segment.
  bool ended = m_segmentIndex >= last;
  // Example on (0,0),(10,0),(10,10): update(15) passes segment 0, enters segment 1 with 5 left and
  // returns 0 at (10,5); update(10) then reaches index 2 and returns 1 at (10,10).
  while (!ended && m_segmentLength <= m_segmentDistance) {
    ++m_segmentIndex;
    m_segmentDistance -= m_segmentLength;
    if (m_segmentIndex >= last) {
      ended = true;
      break;
    }
    const PointF& a = m_flattened[m_segmentIndex];
    const PointF& b = m_flattened[m_segmentIndex + 1];
    m_segmentLength = segmentLength(a, b);
    m_angle = std::atan2(double(b.Y) - a.Y, double(b.X) - a.X);
  }
  if (ended) {
    // last is -1 when the polyline was emptied during playback; the position then stays where it
    // was.
    if (last >= 0) {
      m_positionX = m_flattened[last].X;
      m_positionY = m_flattened[last].Y;
    }
    m_playing = 0;
    return 1;
  }
  const PointF& from = m_flattened[m_segmentIndex];
  m_positionX = static_cast<float>(from.X + std::cos(m_angle) * m_segmentDistance);
  m_positionY = static_cast<float>(from.Y + std::sin(m_angle) * m_segmentDistance);
  return 0;
}

void aTrajectory::getPosition(float& x, float& y, float* angle) const {
  x = m_positionX;
  y = m_positionY;
  if (angle) *angle = static_cast<float>(m_angle);
}

// ---- Sampling ----

double aTrajectory::computeLength() {
  if (m_flattened.empty()) return 0;
  double total = 0;
  for (size_t i = m_flattened.size() - 1; i > 0; --i) total += segmentLength(m_flattened[i - 1], m_flattened[i]);
  m_totalLength = total;
  return total;
}

bool aTrajectory::getPointAt(float fraction, aPathCursor& out) {
  // A stored length of 0 counts as not computed, so a path that rebuildPath just reset is measured
  // again here.
  if (m_totalLength == 0) computeLength();
  if (m_totalLength < kMinLength || m_flattened.size() < 2) return false;
  // The endpoints are returned directly; out.angle is left as it was for them.
  if (fraction == 0) {
    out.x = m_flattened.front().X;
    out.y = m_flattened.front().Y;
    out.segment = 0;
    return true;
  }
  if (fraction >= 1) {
    out.x = m_flattened.back().X;
    out.y = m_flattened.back().Y;
    // Here segment is the last point's index, not the start of a segment.
    out.segment = static_cast<int32_t>(m_flattened.size() - 1);
    return true;
  }
  double rest = double(fraction) * m_totalLength;
  size_t s = 0;
  // The loop stops on the last segment, so rounding leftovers land there. Example on
  // (0,0),(10,0),(10,10): fraction 0.75 gives rest 15, passes segment 0 and yields (10,5), angle
  // pi/2, segment 1.
  for (; s + 2 < m_flattened.size(); ++s) {
    double length = segmentLength(m_flattened[s], m_flattened[s + 1]);
    if (rest - length < 0) break;
    rest -= length;
  }
  const PointF& a = m_flattened[s];
  const PointF& b = m_flattened[s + 1];
  double angle = std::atan2(double(b.Y) - a.Y, double(b.X) - a.X);
  out.x = static_cast<float>(a.X + std::cos(angle) * rest);
  out.y = static_cast<float>(a.Y + std::sin(angle) * rest);
  out.angle = static_cast<float>(angle);
  out.segment = static_cast<int32_t>(s);
  return true;
}

bool aTrajectory::advance(aPathCursor& cursor, uint32_t distance) const {
  if (m_flattened.empty()) return false;
  const double cx = cursor.x, cy = cursor.y;
  const double d = distance;
  auto from = [&](double x, double y) { return std::hypot(x - cx, y - cy); };
  // Searches from the point after the cursor's segment for the first flattened point at least
  // distance away in a straight line.
  int64_t j = std::max<int64_t>(int64_t(cursor.segment) + 1, 0);
  const int64_t count = static_cast<int64_t>(m_flattened.size());
  while (j < count && from(m_flattened[j].X, m_flattened[j].Y) < d) ++j;
  if (j >= count) return false;
  // The cursor lies on segment j-1 itself, or the search passed whole points before j.
  double ax = cx, ay = cy;
  // Point j-1 starts the bracket when the search passed it, so it is nearer than distance;
  // otherwise the bracket starts at the cursor itself.
  if (j > 0 && cursor.segment != j - 1) {
    ax = m_flattened[j - 1].X;
    ay = m_flattened[j - 1].Y;
  }
  double bx = m_flattened[j].X, by = m_flattened[j].Y;
  double mx = 0, my = 0;
  // Example: cursor (0,0) on segment 0, distance 12, polyline (0,0),(10,0),(10,10): j becomes 2
  // and the bracket is (10,0)-(10,10); the midpoint (10,5) lies at 11.18, then (10,7.5) at 12.5
  // stops within half a pixel.
  for (int step = 0; step < kMaxBisections; ++step) {
    mx = (ax + bx) * kBisection;
    my = (ay + by) * kBisection;
    double e = d - from(mx, my);
    if (e < 0) {
      bx = mx;
      by = my;
    } else if (e > 0) {
      ax = mx;
      ay = my;
    }
    if (std::fabs(e) <= kBisection) break;
  }
  cursor.x = static_cast<float>(mx);
  cursor.y = static_cast<float>(my);
  // The angle is the straight-line direction from the old position, not the direction of the
  // segment.
  cursor.angle = static_cast<float>(std::atan2(my - cy, mx - cx));
  cursor.segment = static_cast<int32_t>(j - 1);
  return true;
}

// ---- Drawing ----

void aTrajectory::draw() {
  if (!m_flattened.empty()) {
    m_gdi.setColor(0xFFFFFFFFu);
    if (m_pathDrawMode == 0) {
      static_assert(sizeof(PointF) == 2 * sizeof(float), "points are pairs of floats");
      // The polyline is passed as a flat x, y float array, a layout the static_assert checks.
      m_gdi.drawPoints(reinterpret_cast<const float*>(m_flattened.data()), static_cast<uint32_t>(m_flattened.size()));
    } else if (m_pathDrawMode == 1) {
      m_gdi.drawPoint(m_flattened[0].X, m_flattened[0].Y);
      for (size_t i = 1; i < m_flattened.size(); ++i) {
        // Each line starts where m_gdi reports its last position, beginning at the first point
        // drawn above.
        m_gdi.drawLine(m_gdi.getLastX(), m_gdi.getLastY(), m_flattened[i].X, m_flattened[i].Y);
      }
    }
  }
  if (m_showControlPoints) drawControlPoints();
}

void aTrajectory::drawControlPoints() {
  // Outline boxes, drawn from the last point back to the first.
  for (size_t i = m_points.size(); i-- > 0;) drawPointBox(m_points[i], false);
}

void aTrajectory::drawPointBox(const Point& p, bool filled) {
  aRect box;
  // Offsets are taken in 64 bits before narrowing to the 16-bit rectangle fields.
  box.x = static_cast<int16_t>(int64_t(p.X) - 3);
  box.y = static_cast<int16_t>(int64_t(p.Y) - 3);
  box.width = 6;
  box.height = 6;
  m_gdi.drawRect(box, filled);
}
