// A decoration that holds one pose (A) for a while, moves to another (B) through a transition
// strip (C), holds that, and moves back: a bird turning its head.
#pragma once

#include "engine/gfx/a_anim.h"
#include "game/objects/spy_object.h"

class SpyObjBird : public SpyObject {
 public:
  // 0: C backwards (B to A); 1: C forwards (A to B); 2: holds A; 3: holds B.
  static constexpr int kToA = 0;
  static constexpr int kToB = 1;
  static constexpr int kHoldA = 2;
  static constexpr int kHoldB = 3;

  SpyObjBird(SpyObjectHost* room, const std::string& name);

  void LoadProperties(aOptionsFile& file) override;
  void ReleaseResources() override;
  void ResetState() override;
  bool IsKindOf(const std::string& key) const override;
  void Update(float dt) override;
  bool HitTest(int x, int y) override;
  float GetWidth() const override { return Current().getFrameWidth(); }
  float GetHeight() const override { return Current().getFrameHeight(); }
  void Draw(uint32_t colour) override;

  int GetPhase() const { return m_phase; }
  float GetHoldTimer() const { return m_holdTimer; }
  const aAnim& Current() const { return *m_byPhase[m_phase]; }

 private:
  void LoadStrip(aOptionsFile& file, const char* key, aAnim& anim, int32_t flags);
  // Starts holding the pose the transition has reached.
  void Hold();

  aAnim m_a;
  aAnim m_b;
  aAnim m_c;
  aAnim* m_byPhase[4] = {&m_c, &m_c, &m_a, &m_b};
  int32_t m_phase = kHoldA;
  float m_holdTimer = 0.0f;
  float m_holdMin = 0.0f;
  float m_holdMax = 0.0f;
};
