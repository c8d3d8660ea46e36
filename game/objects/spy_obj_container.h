// A container that shows what has been put into it: its picture is a row of equal cells drawn over
// each other, the base cell while empty and one more cell for every part placed.
#pragma once

#include "game/objects/spy_obj_image.h"

class SpyObjContainer : public SpyObjImage {
 public:
  SpyObjContainer(SpyObjectHost* room, const std::string& name);

  // The filled mask (uint32), then the common record: 25 bytes.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  void LoadProperties(aOptionsFile& file) override;
  void ResetState() override;
  bool IsKindOf(const std::string& key) const override;
  bool HitTest(int x, int y) override;
  // With a partner: the partner's cell is shown from now on.
  bool Click(bool picked, SpyObject* partner) override;
  bool IsEmpty() const override { return m_mask == BaseMask(); }
  // Its cells as drawn now.
  aRect GetPlaceRect() const override;
  float GetWidth() const override { return Cell(m_cells, 0).width; }
  void Draw(uint32_t colour) override;

  uint32_t GetMask() const { return m_mask; }
  int GetCellCount() const { return m_cells; }

 private:
  // Its base cell, the one always drawn.
  aRect ShownSource() const override { return Cell(m_cells, 0); }
  // Hit by its cells' own pixels: no holes.
  std::vector<aRect> HoleAreas() const override { return {}; }
  uint32_t BaseMask() const { return 1u << m_base; }
  // Cells the mask can hold.
  int Usable() const { return m_cells < 32 ? m_cells : 32; }

  int32_t m_cells = 1;
  int32_t m_base = 0;
  uint32_t m_mask = 1;
};
