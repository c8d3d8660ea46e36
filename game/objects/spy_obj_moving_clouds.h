// A picture that scrolls without end inside a window of its own width: clouds passing a porthole.
// Never hit.
#pragma once

#include "game/objects/spy_obj_image.h"

class SpyObjMovingClouds : public SpyObjImage {
 public:
  SpyObjMovingClouds(SpyObjectHost* room, const std::string& name);

  void LoadProperties(aOptionsFile& file) override;
  bool IsKindOf(const std::string& key) const override;
  void Update(float dt) override;
  bool HitTest(int /*x*/, int /*y*/) override { return false; }
  // Never taken where it shows either.
  uint32_t ColourAt(int /*x*/, int /*y*/) const override { return 0; }
  void Draw(uint32_t colour) override;

  float GetOffset() const { return m_offset; }

 private:
  // Never hit: no holes to work out.
  std::vector<aRect> HoleAreas() const override { return {}; }
  float m_visibleWidth = 0.0f;
  float m_speed = 0.0f;
  float m_offset = 0.0f;
};
