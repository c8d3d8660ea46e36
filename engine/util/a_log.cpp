// The engine log. One mutex keeps lines from two threads whole; the stamp's seconds and
// milliseconds come from one timer reading.
#include "engine/util/a_log.h"

#include "engine/util/a_timer.h"
#include "platform/crt.h"
#include "platform/win32.h"

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>

namespace {
const size_t kLineBufferSize = 2000;

struct LogState {
  std::mutex lock;
  FILE* file = nullptr;
  char line[kLineBufferSize] = {};
  // The file's descriptor, for the crash handler, which takes no lock.
  std::atomic<int> descriptor{-1};
};
LogState& logState() {
  static LogState state;
  return state;
}

// Seconds the process had run when the log timer started; the system knows its start to a clock
// tick.
double processAge() {
  FILETIME created{}, ended{}, kernel{}, user{}, now{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
  GetSystemTimeAsFileTime(&now);
  auto value = [](const FILETIME& time) {
    return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
  };
  return value(now) > value(created) ? static_cast<double>(value(now) - value(created)) / 1e7 : 0.0;
}

// Time since process start: the log timer is made on first use, which the static initialisation of
// this file forces at start-up, and counts on from the process's age then.
double g_logTimerOffset = 0.0;
aTimer& logTimer() {
  static aTimer timer(false);
  return timer;
}
const bool g_logTimerStarted = (logTimer(), g_logTimerOffset = processAge(), true);

// Called with the lock held.
void writeStamped(LogState& state, const char* message) {
  double t = g_logTimerOffset + logTimer().getTimeExact();
  long long totalMs = static_cast<long long>(t * 1000.0);
  long long s = totalMs / 1000;
  int ms = static_cast<int>(totalMs - s * 1000);
  std::fprintf(state.file, "[%.2lli:%.2lli:%.2lli:%.3i] %s\n", s / 3600, (s % 3600) / 60, s % 60, ms, message);
  std::fflush(state.file);
}
}  // namespace

void writeLog(const char* format, ...) {
  (void)g_logTimerStarted;
  LogState& state = logState();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.file) return;
  if (!format) {
    writeStamped(state, "writeLog. NULL log string");
    return;
  }
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(state.line, sizeof state.line, format, args);
  va_end(args);
  if (written < 0) return;  // the line is lost; the caller goes on
  writeStamped(state, state.line);
}

void writeLogThunk(const char* text) {
  LogState& state = logState();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.file) return;
  if (!text) text = "writeLog. NULL log string";
  // Same bound as formatted lines.
  if (std::strlen(text) >= kLineBufferSize) {
    std::memcpy(state.line, text, kLineBufferSize - 1);
    state.line[kLineBufferSize - 1] = '\0';
    text = state.line;
  }
  writeStamped(state, text);
}

void writeLogInCrash(const char* text) {
  int fd = logState().descriptor.load();
  if (fd < 0 || !text) return;
  // "[hh:mm:ss:mmm] " by hand: the formatting functions may take locks or memory.
  long long totalMs = static_cast<long long>(logTimer().getTimeExact() * 1000.0);
  if (totalMs < 0) totalMs = 0;
  long long fields[] = {totalMs / 3600000, totalMs / 60000 % 60, totalMs / 1000 % 60, totalMs % 1000};
  char stamp[48];
  size_t used = 0;
  stamp[used++] = '[';
  for (int field = 0; field < 4; ++field) {
    char digits[24];
    int count = 0;
    long long value = fields[field];
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < 20);
    for (int pad = count; pad < (field == 3 ? 3 : 2); ++pad) stamp[used++] = '0';
    while (count > 0) stamp[used++] = digits[--count];
    stamp[used++] = field == 3 ? ']' : ':';
  }
  stamp[used++] = ' ';
  _write(fd, stamp, static_cast<unsigned>(used));
  _write(fd, text, static_cast<unsigned>(std::strlen(text)));
  _write(fd, "\n", 1);
}

const char* formatSourceLocation(const char* path, unsigned line) {
  thread_local char buffer[300];
  const char* name = path ? path : "";
  for (const char* p = name; *p; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  std::snprintf(buffer, sizeof buffer, "(%s, line %u)", name, line);
  return buffer;
}

void writeLogAssert(const char* operation, const char* condition, const char* file, unsigned line) {
  writeLog("%s: assertion failed: %s %s", operation ? operation : "", condition ? condition : "",
           formatSourceLocation(file, line));
}

void logSetFile(FILE* file) {
  LogState& state = logState();
  std::lock_guard<std::mutex> guard(state.lock);
  state.descriptor = -1;
  if (state.file && state.file != file) std::fclose(state.file);
  state.file = file;
  state.descriptor = _fileno(file);
}

FILE* logGetFile() {
  LogState& state = logState();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.file;
}

void logClose() { logSetFile(nullptr); }

void logResetTimer() {
  LogState& state = logState();
  std::lock_guard<std::mutex> guard(state.lock);
  logTimer().reset();
  g_logTimerOffset = 0.0;
}
