// A picture whose click takes it away and shows the objects it stood for: a body that, once
// examined, shows the things found on it.
#pragma once

#include "game/objects/spy_obj_image.h"

#include <vector>

class SpyObjAmbrineBody : public SpyObjImage {
 public:
  SpyObjAmbrineBody(SpyObjectHost* room, const std::string& name);

  void LoadProperties(aOptionsFile& file) override;
  // The body back, its parts out of sight.
  void ResetState() override;
  bool IsKindOf(const std::string& key) const override;
  bool Click(bool picked, SpyObject* partner) override;
  // Its parts, while it lies over them.
  bool Hides(const SpyObject* object) const override;

  const std::vector<SpyObject*>& GetParts() const { return m_parts; }

 private:
  std::vector<SpyObject*> m_parts;
  bool m_partsLoaded = false;
};
