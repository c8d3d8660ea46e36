// A spy object drawn as an animation cut from its picture: looping, ping-pong, or played once on
// the first click (a door that opens to show what it hid, the object shown at its end).
#pragma once

#include "engine/gfx/a_anim.h"
#include "game/objects/spy_obj_image.h"

class SpyObjAnim : public SpyObjImage {
 public:
  static constexpr int kModeLoop = 0;
  static constexpr int kModePingPong = 1;
  static constexpr int kModeOnce = 2;

  SpyObjAnim(SpyObjectHost* room, const std::string& name);

  // pending, started, end reached (a byte each), frame (int16), playing (a byte), then the
  // common record: 27 bytes.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  void LoadProperties(aOptionsFile& file) override;
  void ReleaseResources() override;
  void ResetState() override;
  bool IsKindOf(const std::string& key) const override;
  void Update(float dt) override;
  bool HitTest(int x, int y) override;
  // In the hole, or the outline, of the frame shown.
  bool IsInHole(int x, int y) const override;
  bool IsInOutline(int x, int y) const override;
  // A played-once animation hides the object shown at its end until that end is reached.
  bool Hides(const SpyObject* object) const override;
  void Reset() override;
  // Also while a played-once animation runs.
  bool IsVanishing() const override;
  bool Click(bool picked, SpyObject* partner) override;
  void Enter() override;
  float GetWidth() const override { return m_anim.getFrameWidth(); }
  float GetHeight() const override { return m_anim.getFrameHeight(); }
  void Draw(uint32_t colour) override;

  const aAnim& GetAnim() const { return m_anim; }
  int GetMode() const { return m_mode; }
  bool IsStarted() const { return m_started; }
  bool IsEndReached() const { return m_endReached; }
  bool IsPending() const { return m_pending; }
  SpyObject* GetEndObject() const { return m_endObject; }

 protected:
  // The frame shown.
  aRect ShownSource() const override;
  // Each frame has holes of its own.
  std::vector<aRect> HoleAreas() const override;
  // The marks of the frame shown at a point relative to the object's corner.
  uint8_t FrameShapeAt(int x, int y) const;
  // The picture grown about the object's centre while the vanish runs (its timer not below 0).
  bool Growing() const { return m_vanishing && m_timer >= 0.0f; }

  aAnim m_anim;
  float m_interval;
  int32_t m_loopFlags = aAnim::kLoop;
  int32_t m_mode = kModeLoop;
  bool m_started = false;
  bool m_endReached = false;
  SpyObject* m_endObject = nullptr;
  bool m_replay = true;
  // A played-once animation was started: it plays again (and ends at once) when the room restarts.
  bool m_pending = false;
};
