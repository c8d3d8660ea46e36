// Elapsed-time measurement for the frame loop, the log stamps, input and the game. All timers of the
// program use the performance counter; the millisecond timer mode is offered too.
#pragma once

#include <cstdint>

class aTimer {
 public:
  explicit aTimer(bool useTimeGetTime = false);

  // Both readings of the current mode to now.
  void reset();
  // Seconds since construction or the last reset, in single precision.
  float getTime() const;
  // The same in double precision, for long-running clocks such as the log stamp.
  double getTimeExact() const;
  // Milliseconds since construction or the last reset.
  int getTimeMs() const;
  // Seconds since the previous lap (or the start); moves the lap reading to now.
  float getLapTime();
  // Spins, reading the time again and again, until ms milliseconds have passed. Never sleeps.
  void wait(unsigned ms) const;

 private:
  bool m_useTimeGetTime = false;
  uint32_t m_startMs = 0;
  uint32_t m_lapMs = 0;
  int64_t m_startCount = 0;
  int64_t m_lapCount = 0;
};
