/*
 * Loads an object's picture and source rectangle, then reads the source once into per-pixel marks
 * that drive hit tests, holes, outlines and the drawn place. LoadProperties sets m_image and
 * m_source and calls ReadShape last. ReadShape asks the virtual HoleAreas and OutlineAreas, so
 * subclasses choose which areas get holes and outlines. ShapeAt, PictureHit, IsInHole,
 * IsInOutline, DrawnBounds and GetDrawnCircle all read m_shape, so they reflect the picture as of
 * the last LoadProperties. Drawing goes through DrawPart, which switches to a white, grown draw
 * while the object vanishes.
 */
#include "game/objects/spy_obj_image.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"
#include "gui/a_guidrawing.h"

#include <algorithm>
#include <cmath>

namespace {
const bool s_registered = SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjImageClass, &SpyObjectFactory::Create<SpyObjImage>);
}  // namespace

SpyObjImage::SpyObjImage(SpyObjectHost* room, const std::string& name) : SpyObject(room, name) {}

void SpyObjImage::LoadProperties(aOptionsFile& file) {
  SpyObject::LoadProperties(file);
  // Without an app or image manager the object has no picture. ReadShape then leaves the marks
  // empty, and PictureHit answers false.
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  m_image = images ? images->getImage(objectkeys::String(file, names::kObjectImageKey), Group()) : nullptr;
  m_source = aRect{};
  if (file.hasKey(names::kObjectRectKey)) {
    aShortRect rect;
    strToRect(rect, file.getString(names::kObjectRectKey));
    // Negative sizes from the key become 0, and ReadShape then returns without marks.
    m_source = aRect{rect.x, rect.y, static_cast<uint16_t>(rect.width < 0 ? 0 : rect.width),
                     static_cast<uint16_t>(rect.height < 0 ? 0 : rect.height)};
  } else if (m_image) {
    // Without a rect key the whole picture is the source. With neither a key nor a picture the
    // source stays empty.
    m_source = aRect{0, 0, m_image->getWidth(), m_image->getHeight()};
  }
  ReadShape();
}

// By default the whole source is one area, and its enclosed clear pixels count as holes.
std::vector<aRect> SpyObjImage::HoleAreas() const { return {m_source}; }

namespace {

// The convex outline of the opaque pixels of one area (marks 1 where opaque), by their corners,
// and, for each row, the pixels whose centres it holds are marked.
void markOutline(const std::vector<uint8_t>& opaque, int width, int left, int top, int right, int bottom,
                 std::vector<uint8_t>& inside) {
  struct Point {
    long x, y;
    bool operator<(const Point& other) const { return x != other.x ? x < other.x : y < other.y; }
  };
  std::vector<Point> corners;
  // Each row adds the four corners of the span from its first to its last opaque pixel, so the
  // hull of these corners covers every opaque pixel. For example, a row 3 opaque at x 2..5 adds
  // (2,3), (2,4), (6,3) and (6,4).
  for (int y = top; y < bottom; ++y) {
    int first = -1, last = -1;
    for (int x = left; x < right; ++x) {
      if (!opaque[static_cast<size_t>(y) * width + x]) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    corners.push_back({first, y});
    corners.push_back({first, y + 1});
    corners.push_back({last + 1, y});
    corners.push_back({last + 1, y + 1});
  }
  if (corners.empty()) return;
  // A monotone chain hull: the points are sorted by x then y, and a lower chain and then an upper
  // chain are built. Each chain pops points that do not turn left, and turn <= 0 drops collinear
  // points too.
  std::sort(corners.begin(), corners.end());
  auto turn = [](const Point& o, const Point& a, const Point& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  // Sized at twice the points, which neither chain can outgrow.
  std::vector<Point> hull(2 * corners.size());
  size_t k = 0;
  for (const Point& p : corners) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain walks the points backwards and never pops below the lower chain's end, which
  // is why lower is k + 1.
  for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
    hull[k++] = corners[i];
  }
  // The last point repeats the first, so it is dropped.
  hull.resize(k - 1);
  for (int y = top; y < bottom; ++y) {
    // Each row is cut at its centre line. The hull edges crossing that line give the span
    // from..to, and a pixel is marked when its centre lies within the span.
    const double middle = y + 0.5;
    double from = 1e9, to = -1e9;
    for (size_t i = 0; i < hull.size(); ++i) {
      const Point& a = hull[i];
      const Point& b = hull[(i + 1) % hull.size()];
      // Edges with both ends on the same side of the line, horizontal ones included, are skipped,
      // so the division below never has a zero divisor.
      if ((a.y <= middle) == (b.y <= middle)) continue;
      const double x = a.x + (middle - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    for (int x = left; x < right; ++x) {
      // If no edge crosses the line, from stays above to and nothing in the row is marked.
      if (x + 0.5 >= from && x + 0.5 <= to) inside[static_cast<size_t>(y) * width + x] = 1;
    }
  }
}

}  // namespace

void SpyObjImage::ReadShape() {
  m_shape.clear();
  m_colours.clear();
  const int width = m_source.width, height = m_source.height;
  // No picture or an empty source leaves both vectors empty, which ShapeAt and ColourAt read as 0.
  if (!m_image || width <= 0 || height <= 0) return;
  std::vector<uint32_t> pixels;
  // A failed pixel read also leaves them empty.
  if (!m_image->getPixels(m_source.x, m_source.y, width, height, pixels)) return;
  m_shape.assign(pixels.size(), 0);
  std::vector<uint8_t> opaque(pixels.size());
  for (size_t at = 0; at < pixels.size(); ++at) {
    opaque[at] = IsOpaque(pixels[at]) ? 1 : 0;
    if (opaque[at]) m_shape[at] |= kShapeOpaque;
    // The drawn mark uses the lower of the two alpha levels, compared with the top byte of the
    // ARGB pixel.
    if (static_cast<int>(pixels[at] >> 24) >= std::min(names::kPlaceDrawnAlpha, m_alphaThreshold)) m_shape[at] |= kShapeDrawn;
  }
  // Clamps an area given in picture coordinates to a half-open, source-relative range. An area
  // wholly outside the source gives an empty range.
  auto clip = [&](const aRect& area, int& left, int& top, int& right, int& bottom) {
    left = std::max(0, area.x - m_source.x);
    top = std::max(0, area.y - m_source.y);
    right = std::min(width, area.x - m_source.x + area.width);
    bottom = std::min(height, area.y - m_source.y + area.height);
  };

  // 1 clear and not reached yet, 2 clear and reached from its area's border.
  std::vector<uint8_t> marks(pixels.size());
  std::vector<int> pending;
  // Each area is flooded on its own and only within its own bounds, so clear pixels of one cell
  // never reach into a neighbouring cell.
  for (const aRect& area : HoleAreas()) {
    int left, top, right, bottom;
    clip(area, left, top, right, bottom);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const size_t at = static_cast<size_t>(y) * width + x;
        if (opaque[at]) continue;
        // Every clear pixel on the area's edge seeds the fill.
        const bool border = x == left || y == top || x == right - 1 || y == bottom - 1;
        marks[at] = border ? 2 : 1;
        if (border) pending.push_back(static_cast<int>(at));
      }
    }
    // Through clear pixels side by side only: a ring's pixels that touch at their corners close it.
    while (!pending.empty()) {
      // A stack-based fill: each reached pixel pushes its side neighbours that are still marked 1.
      const int at = pending.back();
      pending.pop_back();
      const int x = at % width, y = at / width;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& point : next) {
        if (point[0] < left || point[1] < top || point[0] >= right || point[1] >= bottom) continue;
        const size_t neighbour = static_cast<size_t>(point[1]) * width + point[0];
        if (marks[neighbour] != 1) continue;
        marks[neighbour] = 2;
        pending.push_back(static_cast<int>(neighbour));
      }
    }
  }
  // An edge drawn half opaque or more inside a ring is the ring's, not the hole's.
  for (size_t at = 0; at < marks.size(); ++at) {
    if (marks[at] == 1 && static_cast<int>(pixels[at] >> 24) < names::kShadowAlpha) m_shape[at] |= kShapeHole;
  }

  // Outline marks are gathered apart first. Only pixels that are neither opaque nor in a hole then
  // get kShapeOutline, so those three regions never overlap.
  std::vector<uint8_t> outline(pixels.size());
  for (const aRect& area : OutlineAreas()) {
    int left, top, right, bottom;
    clip(area, left, top, right, bottom);
    markOutline(opaque, width, left, top, right, bottom, outline);
  }
  for (size_t at = 0; at < outline.size(); ++at) {
    if (outline[at] && !(m_shape[at] & (kShapeOpaque | kShapeHole))) m_shape[at] |= kShapeOutline;
  }
  // Kept after the marks are built, and both use the same row layout of the source.
  m_colours = std::move(pixels);
}

uint32_t SpyObjImage::ColourAt(int x, int y) const {
  if (m_vanishing || m_silhouette || m_state != kInPicture) return 0;
  // x and y are relative to the shown part and are moved into source coordinates before the
  // lookup. A kind showing one cell therefore returns that cell's colours.
  const aRect shown = ShownSource();
  if (x < 0 || y < 0 || x >= shown.width || y >= shown.height) return 0;
  const int sx = shown.x + x - m_source.x, sy = shown.y + y - m_source.y;
  if (m_colours.empty() || sx < 0 || sy < 0 || sx >= m_source.width || sy >= m_source.height) return 0;
  return m_colours[static_cast<size_t>(sy) * m_source.width + sx];
}

uint8_t SpyObjImage::ShapeAt(int sx, int sy) const {
  const int x = sx - m_source.x, y = sy - m_source.y;
  if (m_shape.empty() || x < 0 || y < 0 || x >= m_source.width || y >= m_source.height) return 0;
  return m_shape[static_cast<size_t>(y) * m_source.width + x];
}

aRect SpyObjImage::DrawnBounds(const aRect& area) const {
  // Starts from an inverted box, and right stays -1 when no pixel of the area is drawn. For
  // example, drawn pixels only at (3,1) and (5,4) give x 3, y 1, width 3, height 4.
  int left = area.width, top = area.height, right = -1, bottom = -1;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (!(ShapeAt(area.x + x, area.y + y) & kShapeDrawn)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return aRect{};
  return aRect{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<uint16_t>(right - left + 1),
               static_cast<uint16_t>(bottom - top + 1)};
}

aRect SpyObjImage::PlaceOf(const std::vector<aRect>& drawn) const {
  aRect place;
  // The union starts from a default rect and is then moved by the object's screen corner, clamped
  // to 16 bits.
  for (const aRect& rect : drawn) place = place.unite(rect);
  const aRect whole = GetScreenRect();
  if (place.width == 0 || place.height == 0) return whole;
  place.x = GUI::ClampTo16(whole.x + place.x);
  place.y = GUI::ClampTo16(whole.y + place.y);
  return place;
}

bool SpyObjImage::GetDrawnCircle(float centre[2], float& radius) const {
  const aRect shown = ShownSource();
  const aRect drawn = DrawnBounds(shown);
  if (drawn.width == 0 || drawn.height == 0) return false;
  // The centre is the middle of the drawn bounds, relative to the object's corner, and the radius
  // reaches the farthest corner of any drawn pixel. For example, a single drawn pixel at (0,0)
  // gives middle (0.5,0.5) and radius about 0.71.
  const float middle[2] = {drawn.x + drawn.width / 2.0f, drawn.y + drawn.height / 2.0f};
  float farthest = 0.0f;
  for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
    for (int x = drawn.x; x < drawn.x + drawn.width; ++x) {
      if (!(ShapeAt(shown.x + x, shown.y + y) & kShapeDrawn)) continue;
      // The pixel's far corner from the middle.
      const float dx = std::max(std::fabs(x - middle[0]), std::fabs(x + 1 - middle[0]));
      const float dy = std::max(std::fabs(y - middle[1]), std::fabs(y + 1 - middle[1]));
      farthest = std::max(farthest, dx * dx + dy * dy);
    }
  }
  centre[0] = m_x + middle[0];
  centre[1] = m_y + middle[1];
  radius = std::sqrt(farthest);
  return true;
}

bool SpyObjImage::IsInHole(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_source.width || y >= m_source.height) return false;
  return (ShapeAt(m_source.x + x, m_source.y + y) & kShapeHole) != 0;
}

bool SpyObjImage::IsInOutline(int x, int y) const {
  if (m_vanishing || m_silhouette || x < 0 || y < 0 || x >= m_source.width || y >= m_source.height) return false;
  return (ShapeAt(m_source.x + x, m_source.y + y) & kShapeOutline) != 0;
}

bool SpyObjImage::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjImageClass || SpyObject::IsKindOf(key);
}

bool SpyObjImage::PictureHit(int sx, int sy) const {
  const int x = sx - m_source.x, y = sy - m_source.y;
  // Within the marked source the opaque mark answers. Outside it, or with no marks, the picture's
  // own pixel is tested.
  if (!m_shape.empty() && x >= 0 && y >= 0 && x < m_source.width && y < m_source.height) {
    return (m_shape[static_cast<size_t>(y) * m_source.width + x] & kShapeOpaque) != 0;
  }
  return m_image && IsOpaque(m_image->getPixel(sx, sy));
}

int SpyObjImage::ReadCellCount(const aOptionsFile& file) const {
  const int cells = objectkeys::Int(file, names::kContainerCellsKey, 0);
  if (cells >= 1) return cells;
  writeLog("SpyObjImage: '%s' has %d cells, taken as one", m_name.c_str(), cells);
  return 1;
}

aRect SpyObjImage::Cell(int cells, int index) const {
  // The cell width is the source width divided by the count, rounded down, so leftover pixels at
  // the right of the row belong to no cell. For example, a 100-wide source with 3 cells gives
  // 33-wide cells at offsets 0, 33 and 66.
  const uint16_t width = static_cast<uint16_t>(m_source.width / cells);
  return aRect{static_cast<int16_t>(m_source.x + index * width), m_source.y, width, m_source.height};
}

bool SpyObjImage::HitTest(int x, int y) {
  if (m_vanishing || m_silhouette) return false;
  // x and y are relative to the object's corner and range over the whole source.
  if (x < 0 || y < 0 || x >= m_source.width || y >= m_source.height) return false;
  return PictureHit(m_source.x + x, m_source.y + y) || IsInHole(x, y);
}

bool SpyObjImage::Click(bool picked, SpyObject* partner) {
  if (!picked) return false;
  // With a partner, the object is found at once and passes that on through its link. Without one
  // it starts vanishing, restarting the timer Update reads, and only the linked object is marked
  // found.
  if (partner) {
    SetState(kFound, true);
    return true;
  }
  m_vanishing = true;
  m_timer = 0.0f;
  if (m_linked) m_linked->SetState(kFound, true);
  return true;
}

void SpyObjImage::DrawPart(const aRect& source, float dx, float dy, uint32_t colour) const {
  if (!m_image) return;
  if (!m_vanishing) {
    const float at[2] = {m_x + dx, m_y + dy};
    m_image->draw(at, &source, colour);
    return;
  }
  // While vanishing, the colour passed in is ignored and the part is drawn white at the pulse
  // scale.
  float at[2], scale[2];
  GrowthPlacement(at, scale);
  // Every part grows about the object's centre, so parts keep their places relative to each other.
  at[0] += dx * scale[0];
  at[1] += dy * scale[1];
  m_image->draw(at, &source, 0xFFFFFFFFu, scale);
}

void SpyObjImage::Draw(uint32_t colour) {
  if (m_state != kInPicture) return;
  DrawPart(m_source, 0.0f, 0.0f, colour);
}
