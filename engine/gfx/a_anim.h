// A sprite that steps its frames by elapsed time: looping, backwards and ping-pong play. A new one
// stands still until reset. Owners read and set the timing fields directly; the graphics server
// steps the software cursor's animation every frame.
#pragma once

#include "engine/gfx/a_sprite.h"

#include <cstdint>

class aAnim : public aSprite {
 public:
  static constexpr int32_t kLoop = 1;
  static constexpr int32_t kBackward = 2;
  static constexpr int32_t kPingPong = 4;

  aAnim() = default;
  // Shares the frames and the timing; the copy starts its current frame with a full hold.
  aAnim(const aAnim& other);
  aAnim& operator=(const aAnim& other);

  // Seconds per step, greater than 0 (anything else is logged and kept).
  void setFrameTime(float seconds);
  // Restarts the timing with the start flags from the current frame.
  void reset();
  // Steps as many whole frame times as have passed.
  void update(float seconds);

  uint8_t m_stopped = 1;
  float m_frameTime = 0.025f;
  float m_elapsed = 0.0f;
  int32_t m_startFlags = kLoop;
  int32_t m_flags = 0;

 private:
  void copyTiming(const aAnim& other);
  // One step; false when the animation stopped.
  bool step();
};
