/*
 * Keeps a heap of cells taken from a row of equal cells in the source picture. A partner clicked
 * onto it pushes its container position as a cell index, and each placed cell is drawn and
 * hit-tested at the offset with the same index, over base cell 0. LoadProperties reads the cell
 * count, the base-visible flag and the offset pairs, then trims any heap kept from before to fit
 * them. Load, Click and LoadProperties all keep the heap no longer than the offset list, with
 * every cell below the count; HitTest, GetPlaceRect and Draw rely on that when they index the
 * offsets by heap position.
 */
#include "game/objects/spy_obj_heap_container.h"

#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"

#include <algorithm>
#include <cmath>

namespace {
// The call runs during static initialisation, so the class name is known to the factory before any
// room asks for it.
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjHeapContainerClass, &SpyObjectFactory::Create<SpyObjHeapContainer>);
}  // namespace

SpyObjHeapContainer::SpyObjHeapContainer(SpyObjectHost* room, const std::string& name) : SpyObjImage(room, name) {}

bool SpyObjHeapContainer::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  const uint32_t count = record.GetCount(4);
  // A failed count read gives an empty heap rather than one sized from an unread value. The loop
  // then fills from the end, so the first value written lands last.
  std::vector<int32_t> placed(record.Ok() ? count : 0);
  // Written last-placed first.
  for (auto cell = placed.rbegin(); cell != placed.rend(); ++cell) *cell = record.GetI32();
  Record common = ReadRecord(record);
  // Every check runs before anything is applied, so a bad record leaves the object as it was. With
  // no offsets loaded yet, any non-empty heap fails, so LoadProperties must have run first.
  if (!RecordComplete(record) || placed.size() > m_offsets.size()) return false;
  for (int32_t cell : placed) {
    if (cell < 0 || cell >= m_cells) return false;
  }
  m_placed = std::move(placed);
  ApplyRecord(common);
  return true;
}

void SpyObjHeapContainer::Save(SaveLoadSystem& /*system*/, SaveWriter& out) {
  out.PutI32(static_cast<int32_t>(m_placed.size()));
  // Mirrors Load: the count, then the cells from the last placed back to the first, then the
  // common record.
  for (auto cell = m_placed.rbegin(); cell != m_placed.rend(); ++cell) out.PutI32(*cell);
  WriteRecord(out);
}

void SpyObjHeapContainer::LoadProperties(aOptionsFile& file) {
  SpyObjImage::LoadProperties(file);
  m_cells = ReadCellCount(file);
  m_baseVisible = objectkeys::Flag(file, names::kHeapBaseVisibleKey, false);
  m_offsets.clear();
  const std::vector<std::string> words = objectkeys::Words(file, names::kHeapOffsetsKey);
  // Offsets come as x y word pairs, and an odd trailing word is ignored. For example, words "0 -4
  // 2 -8 5" give (0,-4) and (2,-8), so at most two cells can be heaped.
  for (size_t i = 0; i + 1 < words.size(); i += 2) m_offsets.emplace_back(strToFloat(words[i]), strToFloat(words[i + 1]));
  // A heap kept from before must fit the keys read now.
  m_placed.erase(std::remove_if(m_placed.begin(), m_placed.end(), [this](int32_t cell) { return cell >= m_cells; }),
                 m_placed.end());
  // Cells beyond the new count go first. Then the heap is cut to the number of offsets, keeping
  // the earliest placed.
  if (m_placed.size() > m_offsets.size()) m_placed.resize(m_offsets.size());
}

void SpyObjHeapContainer::ResetState() {
  SpyObjImage::ResetState();
  m_placed.clear();
}

bool SpyObjHeapContainer::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjHeapContainerClass || SpyObjImage::IsKindOf(key);
}

// The cell's own width bounds x and y, so a point past one cell never reads the neighbouring cell
// of the row.
bool SpyObjHeapContainer::CellHit(int cell, int x, int y) const {
  const aRect source = Cell(m_cells, cell);
  if (x < 0 || y < 0 || x >= source.width || y >= source.height) return false;
  return PictureHit(source.x + x, source.y + y);
}

bool SpyObjHeapContainer::HitTest(int x, int y) {
  if (m_vanishing || m_silhouette) return false;
  // The base cell is hit at the object's corner whether or not it is drawn.
  if (CellHit(0, x, y)) return true;
  for (size_t k = 0; k < m_placed.size(); ++k) {
    // Floored to whole pixels: an offset of (2.5, -0.5) shifts the test point by 2 and -1.
    const int dx = static_cast<int>(std::floor(m_offsets[k].first));
    const int dy = static_cast<int>(std::floor(m_offsets[k].second));
    if (CellHit(m_placed[k], x - dx, y - dy)) return true;
  }
  return false;
}

bool SpyObjHeapContainer::Click(bool picked, SpyObject* partner) {
  if (!partner) return SpyObjImage::Click(picked, partner);
  if (!picked) return false;
  const int cell = partner->GetPosInContainer();
  // An out-of-range position is logged, and the click still counts as handled with nothing placed.
  if (cell < 0 || cell >= m_cells) {
    writeLog("SpyObjHeapContainer: '%s' has no cell %d for '%s'", m_name.c_str(), cell, partner->GetName().c_str());
    return true;
  }
  // Once every offset holds a cell, further partners are taken but not heaped.
  if (m_placed.size() < m_offsets.size()) m_placed.push_back(cell);
  return true;
}

aRect SpyObjHeapContainer::GetPlaceRect() const {
  // The base cell is hit, drawn or not: it is the place's ground (a board drawn in the room).
  std::vector<aRect> drawn{DrawnBounds(Cell(m_cells, 0))};
  for (size_t k = 0; k < m_placed.size(); ++k) {
    const aRect bounds = DrawnBounds(Cell(m_cells, m_placed[k]));
    // Each placed cell's drawn bounds move by its floored offset. All the rectangles stay relative
    // to the object's corner, which PlaceOf then adds.
    drawn.push_back(aRect{static_cast<int16_t>(bounds.x + std::floor(m_offsets[k].first)),
                          static_cast<int16_t>(bounds.y + std::floor(m_offsets[k].second)), bounds.width, bounds.height});
  }
  return PlaceOf(drawn);
}

void SpyObjHeapContainer::Draw(uint32_t colour) {
  if (m_state != kInPicture) return;
  // The base cell is drawn only when the key asks, though it is always hit.
  if (m_baseVisible) DrawPart(Cell(m_cells, 0), 0.0f, 0.0f, colour);
  for (size_t k = 0; k < m_placed.size(); ++k) {
    DrawPart(Cell(m_cells, m_placed[k]), m_offsets[k].first, m_offsets[k].second, colour);
  }
}
