// A spy object drawn from one picture of the room (or a part of it), hit where the picture is
// opaque and inside the holes its opaque pixels enclose (a ring is clicked in its middle too); the
// room gives it, too, the clicks within its outline where nothing else lies. The base of every kind
// with a picture of its own.
#pragma once

#include "engine/gfx/a_rect.h"
#include "game/objects/spy_object.h"

#include <cstdint>
#include <vector>

class aImage;

class SpyObjImage : public SpyObject {
 public:
  SpyObjImage(SpyObjectHost* room, const std::string& name);

  void LoadProperties(aOptionsFile& file) override;
  bool IsKindOf(const std::string& key) const override;
  bool HitTest(int x, int y) override;
  bool Click(bool picked, SpyObject* partner) override;
  float GetWidth() const override { return m_source.width; }
  float GetHeight() const override { return m_source.height; }
  void Draw(uint32_t colour) override;

  aImage* GetImage() const { return m_image; }
  const aRect& GetSource() const { return m_source; }
  // A point of the thing as shown that is not opaque but closed in by opaque pixels on every side.
  bool IsInHole(int x, int y) const override;
  // A point of the thing's convex outline that is neither opaque nor a hole.
  bool IsInOutline(int x, int y) const override;
  bool GetDrawnCircle(float centre[2], float& radius) const override;
  uint32_t ColourAt(int x, int y) const override;

 protected:
  // A part of the picture at (x + dx, y + dy); while the object vanishes, in white and grown about
  // the object's centre.
  void DrawPart(const aRect& source, float dx, float dy, uint32_t colour) const;
  // The picture's pixel at (sx, sy) of the picture is opaque enough.
  bool PictureHit(int sx, int sy) const;
  // Kinds whose source is a row of equal cells: the count the key gives (a count below 1 is
  // logged and taken as 1), and cell index of the row.
  int ReadCellCount(const aOptionsFile& file) const;
  aRect Cell(int cells, int index) const;
  // The part of the picture drawn now at the object's corner (a frame of a strip, a base cell).
  virtual aRect ShownSource() const { return m_source; }
  // The parts of the source hit as a whole, each with holes of its own (a frame, a cell); none for
  // a kind whose hit test takes no holes.
  virtual std::vector<aRect> HoleAreas() const;
  // The parts of the source each with an outline of its own: those with holes, unless a kind says.
  virtual std::vector<aRect> OutlineAreas() const { return HoleAreas(); }
  // Reads the source once and marks every pixel: opaque, drawn at all (the place it shows), in a
  // hole of its area (what a fill of the clear pixels from the area's border does not reach), or
  // within its area's outline.
  void ReadShape();
  // The marks of the picture's point (sx, sy); 0 outside the source or without a picture.
  uint8_t ShapeAt(int sx, int sy) const;
  // The smallest rectangle holding the pixels of the area (of the picture) a player sees drawn,
  // relative to the area's corner; empty when none.
  aRect DrawnBounds(const aRect& area) const;

  // Rectangles relative to the object's corner joined into one on the screen; the object's own
  // rectangle when all are empty.
  aRect PlaceOf(const std::vector<aRect>& drawn) const;

  static constexpr uint8_t kShapeOpaque = 1;
  static constexpr uint8_t kShapeDrawn = 2;
  static constexpr uint8_t kShapeHole = 4;
  static constexpr uint8_t kShapeOutline = 8;

  aImage* m_image = nullptr;
  aRect m_source;
  // One byte of marks a pixel of the source, row by row; empty without a picture.
  std::vector<uint8_t> m_shape;
  // The source's pixels (ARGB), row by row as the marks.
  std::vector<uint32_t> m_colours;
};
