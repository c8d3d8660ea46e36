// A container that heaps what is put into it: every placed part's cell is drawn at the next of a
// list of offsets, in placing order, over the base cell.
#pragma once

#include "game/objects/spy_obj_image.h"

#include <utility>
#include <vector>

class SpyObjHeapContainer : public SpyObjImage {
 public:
  SpyObjHeapContainer(SpyObjectHost* room, const std::string& name);

  // int32 count, the placed cells last-placed first (int32 each), then the common record.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  void LoadProperties(aOptionsFile& file) override;
  void ResetState() override;
  bool IsKindOf(const std::string& key) const override;
  bool HitTest(int x, int y) override;
  // With a partner: the partner's cell goes on the heap while there is an offset left for it.
  bool Click(bool picked, SpyObject* partner) override;
  bool IsEmpty() const override { return m_placed.empty(); }
  // The base cell and the cells placed, as drawn now.
  aRect GetPlaceRect() const override;
  float GetWidth() const override { return Cell(m_cells, 0).width; }
  void Draw(uint32_t colour) override;

  const std::vector<int32_t>& GetPlaced() const { return m_placed; }

 private:
  // Its base cell, the one always drawn.
  aRect ShownSource() const override { return Cell(m_cells, 0); }
  // Hit by its cells' own pixels: no holes.
  std::vector<aRect> HoleAreas() const override { return {}; }
  // The cell's picture is opaque at the point relative to where the cell is drawn.
  bool CellHit(int cell, int x, int y) const;

  std::vector<int32_t> m_placed;
  std::vector<std::pair<float, float>> m_offsets;
  bool m_baseVisible = false;
  int32_t m_cells = 1;
};
