// Clocks and sleeping. One monotonic source feeds every clock; tests can make it manual, and then
// Sleep moves the manual clock instead of sleeping.
#include "platform/win32/kernel.h"
#include "platform/win32/internal.h"
#include "platform/testing.h"

#include <algorithm>
#include <atomic>
#include <ctime>   // Required for: clock_gettime, nanosleep, localtime_r
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>  // Required for: getrusage
#include <sys/time.h>  // Required for: gettimeofday
#include <unistd.h>    // Required for: sysconf

namespace {
// Shared by every clock and by Sleep; sleptMs counts requested milliseconds in both modes, so
// tests can check the total slept without waiting.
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

// In manual mode the monotonic clock is ignored entirely, so time moves only through the test
// seams and Sleep.
int64_t qpNowNs() {
  ClockState& state = clockState();
  return state.manual.load() ? state.manualNs.load() : realNowNs();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = qpNowNs();
  return TRUE;
}

// The counter is in nanoseconds, so the frequency is fixed at one billion ticks per second.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000000LL;
  return TRUE;
}

// Milliseconds truncated to 32 bits, so the value wraps after 2^32 ms (about 49.7 days); callers
// must compare by subtraction.
DWORD timeGetTime() { return static_cast<DWORD>(static_cast<uint64_t>(qpNowNs() / 1000000)); }
DWORD GetTickCount() { return timeGetTime(); }
UINT timeBeginPeriod(UINT) { return 0; }
UINT timeEndPeriod(UINT) { return 0; }

// Requested milliseconds are counted before the mode check, so manual sleeps are counted too.
void Sleep(DWORD milliseconds) {
  ClockState& state = clockState();
  state.sleptMs += milliseconds;
  if (state.manual.load()) {
    state.manualNs += static_cast<int64_t>(milliseconds) * 1000000LL;
    return;
  }
  // 1500 ms becomes {1 s, 500000000 ns}; when a signal interrupts nanosleep, it writes the time
  // left into ts and the loop sleeps only the remainder.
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
  // Milliseconds come from the same gettimeofday reading as the seconds, so the two fields never
  // disagree.
  out->wMilliseconds = static_cast<WORD>(tv.tv_usec / 1000);
}

namespace {
// A duration as a FILETIME.
void putDuration(uint64_t ticks, LPFILETIME out) {
  out->dwLowDateTime = static_cast<DWORD>(ticks);
  out->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

// 1.5 s (tv_sec 1, tv_usec 500000) gives 15000000 ticks of 100 ns.
uint64_t ticks100ns(const timeval& tv) {
  return static_cast<uint64_t>(tv.tv_sec) * 10000000ull + static_cast<uint64_t>(tv.tv_usec) * 10;
}

// The process's start in clock ticks since boot: the 22nd field of /proc/self/stat, counted after
// the command name, which may hold spaces and parentheses.
bool processStartTicks(unsigned long long* ticks) {
  FILE* file = std::fopen("/proc/self/stat", "r");
  if (!file) return false;
  char line[1024] = {};
  size_t length = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  line[length] = '\0';
  // The last ')' ends the command name even when the name itself contains ')'; after the
  // increment, at sits on the space before field 3.
  const char* at = std::strrchr(line, ')');
  if (!at) return false;
  ++at;
  // Each pass moves to the space before the next field; after the pass for field 21, at+1 starts
  // field 22.
  for (int field = 3; field < 22; ++field) {
    at = std::strchr(at + 1, ' ');
    if (!at) return false;
  }
  char* end = nullptr;
  *ticks = std::strtoull(at + 1, &end, 10);
  // False when field 22 holds no digits.
  return end != at + 1;
}
}  // namespace

FILETIME qpFileTime(const timespec& ts) {
  const uint64_t kEpochDifference = 11644473600ULL;  // seconds from 1601 to 1970
  // A tv_sec of 0 (the 1970 epoch) gives 116444736000000000 ticks.
  uint64_t ticks = (static_cast<uint64_t>(ts.tv_sec) + kEpochDifference) * 10000000ULL +
                   static_cast<uint64_t>(ts.tv_nsec) / 100;
  FILETIME result;
  putDuration(ticks, &result);
  return result;
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
  if (!time) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  *time = qpFileTime(now);
}

BOOL GetProcessTimes(HANDLE process, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel, LPFILETIME user) {
  // Only the current process is known, and every output pointer is required.
  if (process != GetCurrentProcess() || !creation || !exit || !kernel || !user) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  unsigned long long started = 0;
  long hertz = sysconf(_SC_CLK_TCK);
  timespec sinceBoot{}, now{};
  if (!processStartTicks(&started) || hertz <= 0 || clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  clock_gettime(CLOCK_REALTIME, &now);
  // Whole seconds and the remainder are scaled apart so large tick counts stay within int64; at
  // 100 Hz, 12345 ticks give 123 s plus 0.45 s.
  int64_t startedNs = static_cast<int64_t>(started % static_cast<unsigned long long>(hertz)) * 1000000000LL / hertz +
                      static_cast<int64_t>(started / static_cast<unsigned long long>(hertz)) * 1000000000LL;
  int64_t ageNs = std::max<int64_t>(0, static_cast<int64_t>(sinceBoot.tv_sec) * 1000000000LL + sinceBoot.tv_nsec - startedNs);
  // The age comes from the boot clock and is subtracted from the wall clock, since the start ticks
  // count from boot, not from 1970.
  int64_t createdNs = static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec - ageNs;
  *creation = qpFileTime(timespec{static_cast<time_t>(createdNs / 1000000000LL), static_cast<long>(createdNs % 1000000000LL)});
  // The process is still running, so its exit time is zero.
  putDuration(0, exit);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  putDuration(ticks100ns(usage.ru_stime), kernel);
  putDuration(ticks100ns(usage.ru_utime), user);
  return TRUE;
}

// ---- Test seams ----
void qpTestSetClockNs(int64_t ns) {
  // The time is stored before the flag, so a reader that sees manual mode already sees the new
  // time.
  clockState().manualNs = ns;
  clockState().manual = true;
}
// Only the manual time moves; in real mode the change has no effect until qpTestSetClockNs is
// called.
void qpTestAdvanceClockMs(double ms) { clockState().manualNs += static_cast<int64_t>(ms * 1e6); }
void qpTestUseRealClock() { clockState().manual = false; }
bool qpTestClockIsManual() { return clockState().manual; }
uint64_t qpTestSleptMs() { return clockState().sleptMs.load(); }
void qpTestResetSleptMs() { clockState().sleptMs = 0; }
