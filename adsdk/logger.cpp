/*
 * Formats messages into fixed 4096-byte buffers and funnels each one through WriteLine, which
 * prefixes a local time stamp, appends it to the file and mirrors it to the observer window. Both
 * constructors clear the file through ResetFile before anything is written, then read the window
 * number from the registry. Log filters by flag bits, while LogAt and LogText write whenever the
 * logger is enabled.
 */
#include "adsdk/logger.h"
#include "adsdk/folders.h"

#include <cstdio>

namespace {
const char kRegistryKey[] = "Software\\Zorvane\\Logger";
const char kRegistryValue[] = "HWND";
const size_t kMessageSize = 4096;

std::string stamp() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64];
  // Year followed by two-digit month and day with no separators, then the time with colons.
  std::snprintf(text, sizeof text, "[%d%02d%02d %02d:%02d:%02d]", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return text;
}

// The window number a decimal text holds; 0 for anything else. Only this number is ever used.
uintptr_t parseWindow(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '+') ++text;
  uintptr_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Stops just before value * 10 + 9 could pass UINTPTR_MAX, so an overlong number yields 0
    // instead of wrapping.
    if (value > (UINTPTR_MAX - 9) / 10) return 0;
    value = value * 10 + static_cast<uintptr_t>(*text - '0');
  }
  return value;
}
}  // namespace

CLogger::CLogger(const char* path) {
  char full[MAX_PATH];
  // When _fullpath fails the path is empty: the logger stays enabled, but WriteLine refuses every
  // line.
  std::string absolute = (path && _fullpath(full, path, sizeof full)) ? full : "";
  m_enabled = true;
  ResetFile(absolute.c_str());
  ReadWindowFromRegistry();
}

CLogger::CLogger() {
  char program[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  std::string path;
  // A length equal to the buffer size means the name was truncated, so it is not used.
  if (length > 0 && length < sizeof program) {
    char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME];
    if (_splitpath_s(program, drive, sizeof drive, folder, sizeof folder, name, sizeof name, nullptr, 0) == 0) {
      m_enabled = true;
      path = std::string(drive) + folder + name + ".Run.log";
      if (path.size() >= MAX_PATH) path.clear();
    }
  }
  ResetFile(path.c_str());
  ReadWindowFromRegistry();
}

bool CLogger::Log(int flags, const char* format, ...) {
  if (!m_enabled) return false;
  // Example: 0x8 is wanted, 0x9 is not, and 0xC is wanted because of 0x4.
  bool wanted = (flags & 0x4) || ((flags & 0x3) == 0 && (flags & 0x8));
  char message[kMessageSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  // The sink is fed whether or not the line is wanted, but never when 0x4 is set.
  if ((flags & 0x1000) && m_sink && !(flags & 0x4)) m_sink->Text(0, message);
  return wanted && WriteLine("", message);
}

bool CLogger::LogAt(int line, const char* sourcePath, const char* format, ...) {
  if (!m_enabled) return false;
  char name[_MAX_FNAME] = "", extension[_MAX_EXT] = "";
  _splitpath_s(sourcePath ? sourcePath : "", nullptr, 0, nullptr, 0, name, sizeof name, extension, sizeof extension);
  char prefix[kMessageSize];
  std::snprintf(prefix, sizeof prefix, "[%s%s, %d]", name, extension, line);
  char message[kMessageSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  // Unlike Log, no flags are checked here.
  return WriteLine(prefix, message);
}

void CLogger::LogText(const char* format, ...) {
  if (!m_enabled) return;
  char message[kMessageSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  WriteLine("", message);
}

int CLogger::ResetFile(const char* path) {
  m_path = path ? std::string(path) : std::string();
  if (m_path.empty()) return 0;
  if (GetFileAttributesA(m_path.c_str()) == INVALID_FILE_ATTRIBUTES) return -1;
  ClearReadOnly(m_path.c_str());
  return DeleteFileA(m_path.c_str()) ? 1 : 0;
}

void CLogger::SetSizeLimit(bool on, int bytes) {
  m_sizeLimitOn = on;
  // Turning the limit off keeps the previous byte count for the next time it is turned on.
  if (on) m_sizeLimit = bytes > 0 ? bytes : kDefaultSizeLimit;
}

void CLogger::ReadWindowFromRegistry() {
  try {
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, kRegistryKey, &key) != ERROR_SUCCESS) return;
    char text[MAX_PATH] = {};
    // One byte is kept back so the text always ends in NUL, even when the value fills the buffer;
    // when the query fails the text stays empty, parses to 0, and SetWindow ignores it.
    DWORD size = sizeof text - 1;
    DWORD type = REG_NONE;
    RegQueryValueExA(key, kRegistryValue, nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
    RegCloseKey(key);
    SetWindow(reinterpret_cast<HWND>(parseWindow(text)));
  } catch (...) {
  }
}

void CLogger::SetWindow(HWND window) {
  if (window && IsWindow(window)) m_window = window;
}

bool CLogger::WriteLine(const char* prefix, const char* message) {
  if (m_path.empty()) return false;
  std::string line = stamp() + prefix + message;
  // Keeps the stamped line within the same 4095 characters as a message.
  if (line.size() > kMessageSize - 1) line.resize(kMessageSize - 1);

  bool written = false;
  FILE* file = nullptr;
  if (!m_sizeLimitOn) {
    file = std::fopen(m_path.c_str(), "a+");
  } else {
    file = std::fopen(m_path.c_str(), "a");
    // Measures the file at its end; once it holds the limit or more, reopening with "w+" empties
    // it before the line is added.
    if (file && std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) >= m_sizeLimit) {
      std::fclose(file);
      file = std::fopen(m_path.c_str(), "w+");
    }
  }
  if (file) {
    written = std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
    // True only when fputs, fputc and fclose all succeed.
    written = std::fclose(file) == 0 && written;
  }
  if (m_window && IsWindow(m_window)) {
    // The process id is shifted within a DWORD, so only its low 16 bits remain; example: id 0x1234
    // and a 50-character line give 0x12340032.
    WPARAM wParam = (static_cast<DWORD>(GetCurrentProcessId()) << 16) | (static_cast<DWORD>(line.size()) & 0xFFFF);
    DWORD_PTR answer = 0;
    // The pointer is valid only during the call; a hung window is skipped, the wait is capped at
    // 100 ms, and the answer does not affect the result.
    SendMessageTimeoutA(m_window, kLineMessage, wParam, reinterpret_cast<LPARAM>(line.c_str()), SMTO_ABORTIFHUNG, 100,
                        &answer);
  }
  return written;
}
