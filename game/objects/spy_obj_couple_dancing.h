// Two dancers: a front strip (the object that can be found) over a back strip, both danced once
// after every pause, with music of their own.
#pragma once

#include "engine/gfx/a_anim.h"
#include "game/objects/spy_object.h"

class SpyObjCoupleDancing : public SpyObject {
 public:
  SpyObjCoupleDancing(SpyObjectHost* room, const std::string& name);

  void LoadProperties(aOptionsFile& file) override;
  void ReleaseResources() override;
  bool IsKindOf(const std::string& key) const override;
  void Update(float dt) override;
  bool HitTest(int x, int y) override;
  bool Click(bool picked, SpyObject* partner) override;
  void FinishVanish() override;
  // Switching it on starts the dance at once.
  void SetHighlight(bool on) override;
  float GetWidth() const override { return m_front.getFrameWidth(); }
  float GetHeight() const override { return m_front.getFrameHeight(); }
  void Draw(uint32_t colour) override;

  bool IsDancing() const { return !m_front.m_stopped; }
  const aAnim& GetFront() const { return m_front; }
  const aAnim& GetBack() const { return m_back; }
  aSound* GetMusic() const { return m_music; }

 private:
  void StartDance();
  void StopMusic();

  aAnim m_front;
  aAnim m_back;
  float m_pauseMin = 0.0f;
  float m_pauseMax = 0.0f;
  float m_pauseLength = 0.0f;
  float m_pauseTimer = 0.0f;
  aSound* m_music = nullptr;
};
