// An invisible object that only keeps one number for its room.
#pragma once

#include "game/objects/spy_object.h"

class SpyObjZaloupe : public SpyObject {
 public:
  SpyObjZaloupe(SpyObjectHost* room, const std::string& name);

  void LoadProperties(aOptionsFile& file) override;
  bool IsKindOf(const std::string& key) const override;
  float GetWidth() const override { return 0.0f; }
  float GetHeight() const override { return 0.0f; }
  void Draw(uint32_t /*colour*/) override {}

  float GetValue() const { return m_value; }

 private:
  float m_value = 0.0f;
};
