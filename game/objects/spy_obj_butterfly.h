// An animation that rests, then flutters through its frames to one end or the other at a random
// speed, and rests again: a butterfly opening and closing its wings.
#pragma once

#include "game/objects/spy_obj_anim.h"

class SpyObjButterfly : public SpyObjAnim {
 public:
  SpyObjButterfly(SpyObjectHost* room, const std::string& name);

  void LoadProperties(aOptionsFile& file) override;
  void ResetState() override;
  bool IsKindOf(const std::string& key) const override;
  void Update(float dt) override;

  bool IsResting() const { return m_anim.m_stopped != 0; }
  float GetRestLength() const { return m_restLength; }

 private:
  void StartFlight();

  float m_restTimer = 0.0f;
  float m_restLength = 0.0f;
  float m_restMin = 0.0f;
  float m_restMax = 0.0f;
  float m_intervalMin = 0.0f;
  float m_intervalMax = 0.0f;
  int32_t m_slack = 0;
};
