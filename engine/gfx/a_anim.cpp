/*
 * Copies, times and steps an animation. update adds elapsed seconds and calls step once per whole
 * frame time. step moves the aSprite frame forward or back, reversing at either end in ping-pong
 * mode, and stops at an end when not looping.
 */
#include "engine/gfx/a_anim.h"

#include "engine/util/a_log.h"

aAnim::aAnim(const aAnim& other) : aSprite(other) { copyTiming(other); }

aAnim& aAnim::operator=(const aAnim& other) {
  if (this == &other) return *this;
  aSprite::operator=(other);
  copyTiming(other);
  return *this;
}

void aAnim::copyTiming(const aAnim& other) {
  m_frameTime = other.m_frameTime;
  m_elapsed = other.m_elapsed;
  m_startFlags = other.m_startFlags;
  m_flags = other.m_flags;
  m_stopped = other.m_stopped;
  setFrame(static_cast<uint16_t>(other.getFrame()), other.getFrameHold());
}

void aAnim::setFrameTime(float seconds) {
  // An invalid time is logged but still stored; update then never steps.
  if (!(seconds > 0.0f)) writeLogAssert("aAnim::setFrameTime", "seconds > 0", "a_anim", 34);
  m_frameTime = seconds;
}

void aAnim::reset() {
  m_elapsed = 0.0f;
  m_flags = m_startFlags;
  m_stopped = 0;
}

void aAnim::update(float seconds) {
  if (m_stopped) return;
  m_elapsed += seconds;
  // A frame time of 0 or less would never finish stepping.
  if (!(m_frameTime > 0.0f)) return;
  // Example: with a frame time of 0.025 and 0.06 seconds elapsed, there are two steps and 0.01
  // left over.
  while (m_elapsed >= m_frameTime) {
    m_elapsed -= m_frameTime;
    // A stop ends the loop at once and keeps the leftover time.
    if (!step()) return;
  }
}

bool aAnim::step() {
  if (getFrameCount() == 0) return true;
  bool loop = (m_flags & kLoop) != 0;
  bool pingPong = (m_flags & kPingPong) != 0;
  if (m_flags & kBackward) {
    if (getFrame() == 0 && getHold() == 1) {
      if (pingPong) {
        m_flags &= ~kBackward;
        // Without kLoop, ping-pong turns once and is then cleared, so the next end stops the
        // animation.
        if (!loop) m_flags &= ~kPingPong;
        return true;
      }
      if (!loop) {
        m_stopped = 1;
        return false;
      }
    }
    prevFrame();
    return true;
  }
  if (getFrame() == getFrameCount() - 1 && getHold() == 1) {
    if (pingPong) {
      m_flags |= kBackward;
      if (!loop) m_flags &= ~kPingPong;
      return true;
    }
    if (!loop) {
      m_stopped = 1;
      return false;
    }
  }
  nextFrame();
  return true;
}
