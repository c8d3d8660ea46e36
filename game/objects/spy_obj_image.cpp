#include "game/objects/spy_obj_image.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"

#include <algorithm>

namespace {
const bool s_registered = SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjImageClass, &SpyObjectFactory::Create<SpyObjImage>);
}  // namespace

SpyObjImage::SpyObjImage(SpyObjectHost* room, const std::string& name) : SpyObject(room, name) {}

void SpyObjImage::LoadProperties(aOptionsFile& file) {
  SpyObject::LoadProperties(file);
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  m_image = images ? images->getImage(objectkeys::String(file, names::kObjectImageKey), Group()) : nullptr;
  m_source = aRect{};
  if (file.hasKey(names::kObjectRectKey)) {
    aShortRect rect;
    strToRect(rect, file.getString(names::kObjectRectKey));
    m_source = aRect{rect.x, rect.y, static_cast<uint16_t>(rect.width < 0 ? 0 : rect.width),
                     static_cast<uint16_t>(rect.height < 0 ? 0 : rect.height)};
  } else if (m_image) {
    m_source = aRect{0, 0, m_image->getWidth(), m_image->getHeight()};
  }
  FindHoles(HoleAreas());
}

std::vector<aRect> SpyObjImage::HoleAreas() const { return {m_source}; }

void SpyObjImage::FindHoles(const std::vector<aRect>& areas) {
  m_holes.clear();
  const int width = m_source.width, height = m_source.height;
  if (areas.empty() || !m_image || width <= 0 || height <= 0) return;
  std::vector<uint32_t> pixels;
  if (!m_image->getPixels(m_source.x, m_source.y, width, height, pixels)) return;
  // 0 opaque, 1 clear and not reached yet, 2 clear and reached from its area's border.
  std::vector<uint8_t> marks(pixels.size());
  std::vector<int> pending;
  for (const aRect& area : areas) {
    const int left = std::max(0, area.x - m_source.x), top = std::max(0, area.y - m_source.y);
    const int right = std::min(width, area.x - m_source.x + area.width);
    const int bottom = std::min(height, area.y - m_source.y + area.height);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const size_t at = static_cast<size_t>(y) * width + x;
        if (IsOpaque(pixels[at])) continue;
        const bool border = x == left || y == top || x == right - 1 || y == bottom - 1;
        marks[at] = border ? 2 : 1;
        if (border) pending.push_back(static_cast<int>(at));
      }
    }
    // Through clear pixels side by side only: a ring's pixels that touch at their corners close it.
    while (!pending.empty()) {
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
  if (std::find(marks.begin(), marks.end(), 1) == marks.end()) return;
  for (uint8_t& mark : marks) mark = mark == 1 ? 1 : 0;
  m_holes = std::move(marks);
}

bool SpyObjImage::HoleAt(int sx, int sy) const {
  const int x = sx - m_source.x, y = sy - m_source.y;
  if (m_holes.empty() || x < 0 || y < 0 || x >= m_source.width || y >= m_source.height) return false;
  return m_holes[static_cast<size_t>(y) * m_source.width + x] != 0;
}

bool SpyObjImage::IsInHole(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_source.width || y >= m_source.height) return false;
  return HoleAt(m_source.x + x, m_source.y + y);
}

bool SpyObjImage::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjImageClass || SpyObject::IsKindOf(key);
}

bool SpyObjImage::PictureHit(int sx, int sy) const { return m_image && IsOpaque(m_image->getPixel(sx, sy)); }

int SpyObjImage::ReadCellCount(const aOptionsFile& file) const {
  const int cells = objectkeys::Int(file, names::kContainerCellsKey, 0);
  if (cells >= 1) return cells;
  writeLog("SpyObjImage: '%s' has %d cells, taken as one", m_name.c_str(), cells);
  return 1;
}

aRect SpyObjImage::Cell(int cells, int index) const {
  const uint16_t width = static_cast<uint16_t>(m_source.width / cells);
  return aRect{static_cast<int16_t>(m_source.x + index * width), m_source.y, width, m_source.height};
}

bool SpyObjImage::HitTest(int x, int y) {
  if (m_vanishing || m_silhouette) return false;
  if (x < 0 || y < 0 || x >= m_source.width || y >= m_source.height) return false;
  return PictureHit(m_source.x + x, m_source.y + y) || IsInHole(x, y);
}

bool SpyObjImage::Click(bool picked, SpyObject* partner) {
  if (!picked) return false;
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
