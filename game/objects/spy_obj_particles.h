// A particle effect at the object's place (smoke from a cup, dust in a sunbeam), drawn while the
// object is in the picture. Never hit.
#pragma once

#include "game/objects/spy_object.h"

class aParticleSystem;

class SpyObjParticles : public SpyObject {
 public:
  SpyObjParticles(SpyObjectHost* room, const std::string& name);
  // Hands its effect back.
  ~SpyObjParticles() override;

  void LoadProperties(aOptionsFile& file) override;
  void ReleaseResources() override;
  bool IsKindOf(const std::string& key) const override;
  float GetWidth() const override { return 0.0f; }
  float GetHeight() const override { return 0.0f; }
  void Draw(uint32_t colour) override;

  aParticleSystem* GetSystem() const { return m_system; }

 private:
  void HandBack();

  aParticleSystem* m_system = nullptr;
};
