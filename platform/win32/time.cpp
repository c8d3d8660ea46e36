// Clocks and sleeping. One monotonic source feeds every clock; tests can make it manual, and then
// Sleep moves the manual clock instead of sleeping.
#include "platform/win32/kernel.h"
#include "platform/win32/internal.h"
#include "platform/testing.h"

#include <atomic>
#include <ctime>   // Required for: clock_gettime, nanosleep, localtime_r
#include <sys/time.h>  // Required for: gettimeofday

namespace {
struct ClockState {
  std::atomic<bool> manual{false};
  std::atomic<int64_t> manualNs{0};
  std::atomic<uint64_t> sleptMs{0};
};
ClockState& clockState() {
  static ClockState state;
  return state;
}

int64_t realNowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
}  // namespace

int64_t qpNowNs() {
  ClockState& state = clockState();
  return state.manual.load() ? state.manualNs.load() : realNowNs();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = qpNowNs();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000000LL;
  return TRUE;
}

DWORD timeGetTime() { return static_cast<DWORD>(static_cast<uint64_t>(qpNowNs() / 1000000)); }
DWORD GetTickCount() { return timeGetTime(); }
UINT timeBeginPeriod(UINT) { return 0; }
UINT timeEndPeriod(UINT) { return 0; }

void Sleep(DWORD milliseconds) {
  ClockState& state = clockState();
  state.sleptMs += milliseconds;
  if (state.manual.load()) {
    state.manualNs += static_cast<int64_t>(milliseconds) * 1000000LL;
    return;
  }
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void GetLocalTime(LPSYSTEMTIME out) {
  if (!out) return;
  timeval tv{};
  gettimeofday(&tv, nullptr);
  tm local{};
  time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &local);
  out->wYear = static_cast<WORD>(local.tm_year + 1900);
  out->wMonth = static_cast<WORD>(local.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  out->wDay = static_cast<WORD>(local.tm_mday);
  out->wHour = static_cast<WORD>(local.tm_hour);
  out->wMinute = static_cast<WORD>(local.tm_min);
  out->wSecond = static_cast<WORD>(local.tm_sec);
  out->wMilliseconds = static_cast<WORD>(tv.tv_usec / 1000);
}

// ---- Test seams ----
void qpTestSetClockNs(int64_t ns) {
  clockState().manualNs = ns;
  clockState().manual = true;
}
void qpTestAdvanceClockMs(double ms) { clockState().manualNs += static_cast<int64_t>(ms * 1e6); }
void qpTestUseRealClock() { clockState().manual = false; }
bool qpTestClockIsManual() { return clockState().manual; }
uint64_t qpTestSleptMs() { return clockState().sleptMs.load(); }
void qpTestResetSleptMs() { clockState().sleptMs = 0; }
