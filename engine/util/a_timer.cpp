/*
 * Measures time with either the performance counter or timeGetTime milliseconds. A start reading
 * gives totals and a lap reading gives getLapTime; reset sets both.
 */
#include "engine/util/a_timer.h"

#include "platform/win32.h"

namespace {
// The counter frequency is read once for the whole process.
int64_t counterFrequency() {
  static const int64_t frequency = [] {
    LARGE_INTEGER value{};
    QueryPerformanceFrequency(&value);
    // A zero or failed frequency becomes 1, so the divisions below never divide by zero.
    return value.QuadPart > 0 ? value.QuadPart : 1;
  }();
  return frequency;
}

int64_t counterNow() {
  LARGE_INTEGER value{};
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}
}  // namespace

aTimer::aTimer(bool useTimeGetTime) : m_useTimeGetTime(useTimeGetTime) {
  // Queries the frequency now, so the one-time static setup is not done during the first reading.
  if (!m_useTimeGetTime) counterFrequency();
  reset();
}

void aTimer::reset() {
  if (m_useTimeGetTime) {
    m_startMs = m_lapMs = timeGetTime();
  } else {
    m_startCount = m_lapCount = counterNow();
  }
}

double aTimer::getTimeExact() const {
  // Subtracting in uint32_t stays right across the 32-bit wrap: a start of 0xFFFFFFF0 and a now of
  // 0x10 give 32 ms.
  if (m_useTimeGetTime) return static_cast<uint32_t>(timeGetTime() - m_startMs) / 1000.0;
  return static_cast<double>(counterNow() - m_startCount) / static_cast<double>(counterFrequency());
}

float aTimer::getTime() const { return static_cast<float>(getTimeExact()); }

int aTimer::getTimeMs() const {
  if (m_useTimeGetTime) return static_cast<int>(static_cast<uint32_t>(timeGetTime() - m_startMs));
  // The counter mode goes through the float seconds of getTime, so the result loses precision on
  // long runs.
  return static_cast<int>(getTime() * 1000.0f);
}

float aTimer::getLapTime() {
  if (m_useTimeGetTime) {
    uint32_t now = timeGetTime();
    float seconds = static_cast<float>(static_cast<uint32_t>(now - m_lapMs) / 1000.0);
    m_lapMs = now;
    return seconds;
  }
  int64_t now = counterNow();
  float seconds = static_cast<float>(static_cast<double>(now - m_lapCount) / static_cast<double>(counterFrequency()));
  m_lapCount = now;
  return seconds;
}

void aTimer::wait(unsigned ms) const {
  float start = getTime();
  const float limit = static_cast<float>(ms) / 1000.0f;
  // Busy-waits; with ms of 0 the loop never runs.
  while (getTime() - start < limit) {
  }
}
