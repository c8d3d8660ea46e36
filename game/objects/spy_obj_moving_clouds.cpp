/*
 * Scrolls its source sideways inside a window m_visibleWidth pixels wide. Update moves the offset
 * by speed times dt and wraps it by one picture width. Draw tiles copies of the source from that
 * offset across the window, clipped by the graph server's viewport, and restores the previous
 * viewport afterwards.
 */
#include "game/objects/spy_obj_moving_clouds.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"
#include "gui/a_guidrawing.h"

namespace {
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjMovingCloudsClass, &SpyObjectFactory::Create<SpyObjMovingClouds>);
}  // namespace

SpyObjMovingClouds::SpyObjMovingClouds(SpyObjectHost* room, const std::string& name) : SpyObjImage(room, name) {}

void SpyObjMovingClouds::LoadProperties(aOptionsFile& file) {
  SpyObjImage::LoadProperties(file);
  m_visibleWidth = static_cast<float>(objectkeys::Int(file, names::kCloudsViewWidthKey, 0));
  m_speed = objectkeys::Float(file, names::kCloudsSpeedKey, 0.0f);
  m_offset = 0.0f;
}

bool SpyObjMovingClouds::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjMovingCloudsClass || SpyObjImage::IsKindOf(key);
}

void SpyObjMovingClouds::Update(float dt) {
  const float width = m_source.width;
  m_offset += dt * m_speed;
  // For a speed of zero or more, the offset is pulled back into (-width, 0]. For example, with
  // width 200, an offset of -1 plus 3 gives 2, which wraps to -198. A negative speed is pulled
  // back above -width.
  if (m_speed >= 0.0f) {
    if (m_offset > 0.0f) m_offset -= width;
  } else if (m_offset <= -width) {
    m_offset += width;
  }
  SpyObjImage::Update(dt);
}

void SpyObjMovingClouds::Draw(uint32_t colour) {
  const float width = m_source.width;
  // Without a picture there is nothing to step over the window.
  if (m_state != kInPicture || !m_image || width <= 0.0f || m_visibleWidth <= 0.0f) return;
  aGraphServer* server = GUI::GraphServer();
  aRect previous;
  if (server) {
    previous = server->getViewport();
    const aRect window{GUI::ClampTo16(static_cast<int>(m_x)), GUI::ClampTo16(static_cast<int>(m_y)),
                       static_cast<uint16_t>(m_visibleWidth), m_source.height};
    server->setViewport(window.intersect(previous));
  }
  // The first copy starts at or left of the window's left edge, and copies are laid end to end
  // until one would start past its right edge.
  for (float left = m_x + m_offset; left < m_x + m_visibleWidth; left += width) {
    const float at[2] = {left, m_y};
    m_image->draw(at, &m_source, colour);
  }
  if (server) server->setViewport(previous);
}
