// Our crash report in place of a minidump. Everything here may run inside a signal handler on a
// damaged process: only async-signal-safe calls (open, read, write, close, getpid), a fixed
// buffer on the stack, and backtrace, whose unwinder the crash filter loads ahead of time.
#include "platform/dbghelp.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"

#include <cerrno>
#include <csignal>
#include <execinfo.h>  // Required for: backtrace, backtrace_symbols_fd
#include <fcntl.h>     // Required for: open
#include <ucontext.h>  // Required for: ucontext_t
#include <unistd.h>    // Required for: write, read, close, getpid

namespace {
// Text gathered in a fixed buffer and written out whole.
class ReportWriter {
 public:
  explicit ReportWriter(int fd) : m_fd(fd) {}
  ~ReportWriter() { flush(); }
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  void text(const char* s) {
    while (*s) byte(*s++);
  }
  void bytes(const char* s, size_t count) {
    for (size_t i = 0; i < count; ++i) byte(s[i]);
  }
  void decimal(uint64_t value) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value);
    while (n) byte(digits[--n]);
  }
  void hex(uint64_t value, int width) {
    static const char kDigits[] = "0123456789abcdef";
    text("0x");
    for (int shift = (width - 1) * 4; shift >= 0; shift -= 4) byte(kDigits[(value >> shift) & 0xF]);
  }
  void flush() {
    size_t done = 0;
    while (done < m_used) {
      ssize_t put = write(m_fd, m_buffer + done, m_used - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        m_failed = true;
        break;
      }
      done += static_cast<size_t>(put);
    }
    m_used = 0;
  }
  bool failed() const { return m_failed; }

 private:
  void byte(char c) {
    if (m_used == sizeof m_buffer) flush();
    m_buffer[m_used++] = c;
  }

  int m_fd;
  char m_buffer[1024];
  size_t m_used = 0;
  bool m_failed = false;
};

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

uint64_t instructionAddress(const void* context) {
  if (!context) return 0;
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<uint64_t>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return 0;
#endif
}

// The executable mappings of /proc/self/maps: the program and the libraries it had loaded.
void writeModules(ReportWriter& out) {
  int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) {
    out.text("  (unreadable)\n");
    return;
  }
  char chunk[512];
  char line[512];
  size_t length = 0;
  bool overlong = false;
  for (;;) {
    ssize_t got = read(maps, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      char c = chunk[i];
      if (c != '\n') {
        if (length < sizeof line) {
          line[length++] = c;
        } else {
          overlong = true;
        }
        continue;
      }
      // "start-end perms offset dev inode path": the permissions are the second field.
      size_t field = 0;
      while (field < length && line[field] != ' ') ++field;
      if (field + 3 < length && line[field + 3] == 'x') {
        out.text("  ");
        out.bytes(line, length);
        out.text(overlong ? "...\n" : "\n");
      }
      length = 0;
      overlong = false;
    }
  }
  close(maps);
}
}  // namespace

BOOL MiniDumpWriteDump(HANDLE process, DWORD processId, HANDLE file, MINIDUMP_TYPE,
                       PMINIDUMP_EXCEPTION_INFORMATION exception, PMINIDUMP_USER_STREAM_INFORMATION,
                       PMINIDUMP_CALLBACK_INFORMATION) {
  int fd = qpFileDescriptor(file);
  if (!process || fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (processId != static_cast<DWORD>(getpid())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ReportWriter out(fd);
  out.text("qp2d crash report\n");
  out.text("process: ");
  out.decimal(processId);
  out.text("\nthread: ");
  out.decimal(exception ? exception->ThreadId : 0);
  out.text("\n");
  const EXCEPTION_POINTERS* pointers = exception ? exception->ExceptionPointers : nullptr;
  const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
  if (record) {
    out.text("signal: ");
    out.decimal(static_cast<uint64_t>(record->Signal));
    out.text(" (");
    out.text(signalName(record->Signal));
    out.text(")\nexception code: ");
    out.hex(record->ExceptionCode, 8);
    out.text("\nfault address: ");
    out.hex(reinterpret_cast<uintptr_t>(record->ExceptionAddress), 16);
    out.text("\ninstruction: ");
    out.hex(instructionAddress(pointers->ContextRecord), 16);
    out.text("\n");
  }
  out.text("backtrace:\n");
  out.flush();
  void* frames[64];
  int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, fd);
  out.text("modules:\n");
  writeModules(out);
  out.flush();
  if (out.failed()) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}
