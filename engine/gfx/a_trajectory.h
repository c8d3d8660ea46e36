// A movement path: integer control points (a cardinal spline through them, or a chain of cubic
// Bezier segments), flattened into a polyline by the platform's graphics paths, and three ways of
// walking that polyline: playback by a distance per call, sampling at a fraction of the length and
// stepping a cursor by a straight-line distance. Objects of the game and the credits letters own
// one each; the curve editor derives from it. Reads and writes trajectory files, and draws itself
// with its own 2D primitives inside the graphics server's frame. Main thread only.
#pragma once

#include "engine/gfx/a_gdi.h"
#include "platform/gdiplus.h"

#include <cstdint>
#include <string>
#include <vector>

struct aPathNode {
  static constexpr int32_t kSmooth = 0;    // dragging one handle mirrors the other
  static constexpr int32_t kStraight = 1;  // the other handle keeps its length on the same line
  static constexpr int32_t kCorner = 2;    // the handles move independently
  static constexpr int32_t kHandle = 3;    // a Bezier control point that is no anchor

  int32_t kind = kSmooth;
  uint8_t fixed = 0;  // stays put when the editor moves the whole path
};

struct aPathCursor {
  float x = 0;
  float y = 0;
  float angle = 0;  // radians
  // Index of the flattened point that starts the segment the position lies on.
  int32_t segment = 0;
};

class aTrajectory {
 public:
  static constexpr int32_t kTypeCurve = 0;   // cardinal spline through every point
  static constexpr int32_t kTypeBezier = 1;  // anchor, handle, handle, anchor ...: 3k+1 points
  // The handles placed for a new Bezier anchor are the distance between its neighbouring anchors
  // divided by this: the tangent of a cardinal spline of tension 0.5.
  static constexpr double kHandleDivisor = 6.0;
  // Flatness of the polyline, in pixels.
  static constexpr float kFlatness = 0.25f;

  aTrajectory();
  aTrajectory(const aTrajectory& other);
  // Copies the control part, the playback state and the polyline; each keeps its own path object.
  aTrajectory& operator=(const aTrajectory& other);
  virtual ~aTrajectory();

  // ---- Editing: each rebuilds the polyline after its change ----
  // On a Bezier path every point after the first comes with the two handles before it.
  void addPoint(int32_t x, int32_t y);
  // On a Bezier path removes the anchor's group of three; a path left without a whole segment (or
  // a curve left with one point) is emptied. False when the index is out of range.
  bool removePoint(uint32_t index);
  // Moves a point of a curve; a Bezier path is left unchanged (true). False out of range.
  bool setPoint(uint32_t index, int32_t x, int32_t y);
  void clear();
  void setType(int32_t type);
  void setClosed(uint8_t closed);
  void copyPath(const aTrajectory& other);

  // Places the handles around Bezier anchor index after it moved: the first segment straight, later
  // anchors with handles parallel to the line between their neighbouring anchors.
  void placeHandles(int32_t index);

  uint32_t pointCount() const { return static_cast<uint32_t>(m_points.size()); }
  bool getPoint(uint32_t index, int32_t& x, int32_t& y) const;
  int32_t getType() const { return m_type; }
  uint8_t isClosed() const { return m_closed; }
  const std::vector<Gdiplus::Point>& getPoints() const { return m_points; }
  const std::vector<aPathNode>& getNodes() const { return m_nodes; }
  const std::vector<Gdiplus::PointF>& getFlattened() const { return m_flattened; }

  // ---- Trajectory files ----
  bool save(const std::string& path) const;
  // Replaces type, closed flag, points and nodes; the caller rebuilds. A file whose sections run
  // past its end is refused and changes nothing.
  bool load(const std::string& path);
  void rebuildPath();

  // ---- Playback ----
  // Needs two flattened points; does nothing otherwise.
  void start();
  // Moves on by distance (never negative). 0 under way, 1 the end reached (the position is the last
  // point and playback stops), 2 not playing.
  int32_t update(float distance);
  void getPosition(float& x, float& y, float* angle = nullptr) const;
  bool isPlaying() const { return m_playing != 0; }

  // ---- Sampling ----
  // Sum of the polyline's segments, stored; 0 (nothing stored) without a polyline.
  double computeLength();
  // The point at a fraction of the length; false for a path without length.
  bool getPointAt(float fraction, aPathCursor& out);
  // Moves the cursor forward to the next place at exactly distance (to half a pixel) in a straight
  // line from where it is. False, with the cursor unchanged, when the rest of the path is nearer.
  bool advance(aPathCursor& cursor, uint32_t distance) const;

  // ---- Drawing, inside a frame ----
  // The polyline in white (dots or lines, by the path draw mode), then the control points when
  // they are shown.
  void draw();
  // An outline square of 6 pixels around each control point, in the current colour.
  void drawControlPoints();
  void setPathDrawMode(int32_t mode) { m_pathDrawMode = mode; }
  int32_t getPathDrawMode() const { return m_pathDrawMode; }
  void setShowControlPoints(uint8_t show) { m_showControlPoints = show; }
  uint8_t getShowControlPoints() const { return m_showControlPoints; }

 protected:
  // Arithmetic on coordinates from files and the mouse saturates instead of overflowing.
  static int32_t clampToInt(double value);
  static int32_t addClamped(int32_t a, int64_t b);
  static int32_t midpoint(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t(a) + b) / 2); }
  // The 6 x 6 square around a control point, outline or filled.
  void drawPointBox(const Gdiplus::Point& p, bool filled);

  int32_t m_lastX = 0;
  int32_t m_lastY = 0;
  int32_t m_type = kTypeCurve;
  uint8_t m_closed = 0;
  std::vector<Gdiplus::Point> m_points;
  std::vector<aPathNode> m_nodes;
  Gdiplus::GpPath* m_path = nullptr;
  // Nobody reads it: kept for inspection in a debugger.
  Gdiplus::GpStatus m_pathStatus = Gdiplus::Ok;
  std::vector<Gdiplus::PointF> m_flattened;
  aGDI m_gdi;
  double m_totalLength = 0;  // 0: to be computed
  float m_positionX = 0;
  float m_positionY = 0;
  double m_angle = 0;
  double m_segmentLength = 0;
  double m_segmentDistance = 0;
  int32_t m_segmentIndex = 0;
  uint8_t m_playing = 0;
  uint8_t m_showControlPoints = 1;
  int32_t m_pathDrawMode = 0;  // 0 dots, 1 lines, else nothing

 private:
  void track(Gdiplus::GpStatus status);
  void snapToStart();
};
