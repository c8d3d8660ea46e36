// A spy object drawn from one picture of the room (or a part of it), hit where the picture is
// opaque and inside the holes its opaque pixels enclose (a ring is clicked in its middle too). The
// base of every kind with a picture of its own.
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
  // The parts of the source hit as a whole, each with holes of its own (a frame, a cell); none for
  // a kind whose hit test takes no holes.
  virtual std::vector<aRect> HoleAreas() const;
  // Marks the holes of each area: what a fill of the clear pixels from the area's border does not
  // reach.
  void FindHoles(const std::vector<aRect>& areas);
  // The picture's point (sx, sy) lies in a hole.
  bool HoleAt(int sx, int sy) const;

  aImage* m_image = nullptr;
  aRect m_source;
  // One byte a pixel of the source, row by row; empty when the picture has no hole.
  std::vector<uint8_t> m_holes;
};
