/*
 * An image whose picture is a row of equal cells drawn over each other, with a bit mask saying
 * which cells show. The base cell's bit is set on load and on reset. A picked click with a partner
 * adds the cell at the base plus the partner's position in the container. Drawing, hit testing and
 * the place rectangle all go over the set bits, and the mask is saved ahead of the common record.
 */
#include "game/objects/spy_obj_container.h"

#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"

namespace {
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjContainerClass, &SpyObjectFactory::Create<SpyObjContainer>);
}  // namespace

SpyObjContainer::SpyObjContainer(SpyObjectHost* room, const std::string& name) : SpyObjImage(room, name) {}

bool SpyObjContainer::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  const uint32_t mask = record.GetU32();
  Record common = ReadRecord(record);
  if (!RecordComplete(record)) return false;
  m_mask = mask;
  ApplyRecord(common);
  return true;
}

void SpyObjContainer::Save(SaveLoadSystem& /*system*/, SaveWriter& out) {
  out.PutU32(m_mask);
  WriteRecord(out);
}

void SpyObjContainer::LoadProperties(aOptionsFile& file) {
  SpyObjImage::LoadProperties(file);
  m_cells = ReadCellCount(file);
  m_base = objectkeys::Int(file, names::kContainerBaseKey, 0);
  // A base outside the usable cells is logged and moved to cell 0.
  if (m_base < 0 || m_base >= Usable()) {
    writeLog("SpyObjContainer: base cell %d of '%s' is not one of its %d cells", m_base, m_name.c_str(), m_cells);
    m_base = 0;
  }
  m_mask = BaseMask();
}

void SpyObjContainer::ResetState() {
  SpyObjImage::ResetState();
  m_mask = BaseMask();
}

bool SpyObjContainer::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjContainerClass || SpyObjImage::IsKindOf(key);
}

bool SpyObjContainer::HitTest(int x, int y) {
  if (m_vanishing || m_silhouette) return false;
  const aRect first = Cell(m_cells, 0);
  // The first cell's size bounds the test for every cell.
  if (x < 0 || y < 0 || x >= first.width || y >= first.height) return false;
  // Cells are tried from the highest down. A point hits when any shown cell has picture at that
  // offset.
  for (int cell = Usable() - 1; cell >= 0; --cell) {
    if (!(m_mask & (1u << cell))) continue;
    const aRect source = Cell(m_cells, cell);
    if (PictureHit(source.x + x, source.y + y)) return true;
  }
  return false;
}

bool SpyObjContainer::Click(bool picked, SpyObject* partner) {
  if (!partner) return SpyObjImage::Click(picked, partner);
  if (!picked) return false;
  // With base 1 and partner position 2, cell 3 is chosen, which is bit value 8 in the mask.
  const int cell = m_base + partner->GetPosInContainer();
  if (cell < 0 || cell >= Usable()) {
    writeLog("SpyObjContainer: '%s' has no cell %d for '%s'", m_name.c_str(), cell, partner->GetName().c_str());
    // A cell out of range is logged, but the click still counts as taken.
    return true;
  }
  m_mask |= 1u << cell;
  return true;
}

aRect SpyObjContainer::GetPlaceRect() const {
  std::vector<aRect> drawn;
  for (int cell = 0; cell < Usable(); ++cell) {
    // Only shown cells add to the place rectangle.
    if (m_mask & (1u << cell)) drawn.push_back(DrawnBounds(Cell(m_cells, cell)));
  }
  return PlaceOf(drawn);
}

void SpyObjContainer::Draw(uint32_t colour) {
  if (m_state != kInPicture) return;
  for (int cell = 0; cell < Usable(); ++cell) {
    if (m_mask & (1u << cell)) DrawPart(Cell(m_cells, cell), 0.0f, 0.0f, colour);
  }
}
