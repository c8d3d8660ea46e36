// The shell's log: one time-stamped line per message in a plain text file that every logger starts
// afresh, each line mirrored to an optional observer window whose number a monitoring program leaves
// in the registry. The shell makes a CShellLogger for each init step and for the close line.
#pragma once

#include "platform/win32.h"

#include <cstdarg>
#include <string>

#define ZEQ_PRINTF(formatIndex, firstIndex) __attribute__((format(printf, formatIndex, firstIndex)))

// Receives the text of lines logged with flag 0x1000.
class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Text(int level, const char* text) = 0;
};

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Reserved() {}
  // Written when the flags hold 0x4, or when neither 0x1 nor 0x2 but 0x8 is set. True when the line
  // reached the file.
  ZEQ_PRINTF(3, 4) virtual bool Log(int flags, const char* format, ...) = 0;
  // Puts "[<file name>, <line>]" of the source path between the time stamp and the message.
  ZEQ_PRINTF(4, 5) virtual bool LogAt(int line, const char* sourcePath, const char* format, ...) = 0;
  ZEQ_PRINTF(2, 3) virtual void LogText(const char* format, ...) = 0;
  // Stores the path and deletes its file: 0 for an empty path, -1 when there is no such file, else
  // 1 when it was deleted and 0 when not.
  virtual int ResetFile(const char* path) = 0;
  // When on, the file is emptied before a line once it has reached bytes (1 MiB when bytes <= 0).
  virtual void SetSizeLimit(bool on, int bytes) = 0;
  virtual void ReadWindowFromRegistry() = 0;
  // Kept only when it is a window.
  virtual void SetWindow(HWND window) = 0;
};

class CLogger : public ILogger {
 public:
  static const int kDefaultSizeLimit = 1048576;
  static const UINT kLineMessage = 0x87D2;

  // The file at path, made absolute; nothing is written when it does not fit MAX_PATH - 1.
  explicit CLogger(const char* path);
  // "<program folder>/<program name without extension>.Run.log"; enabled only when the program's
  // name could be read.
  CLogger();
  ~CLogger() override = default;
  CLogger(const CLogger&) = delete;
  CLogger& operator=(const CLogger&) = delete;

  ZEQ_PRINTF(3, 4) bool Log(int flags, const char* format, ...) override;
  ZEQ_PRINTF(4, 5) bool LogAt(int line, const char* sourcePath, const char* format, ...) override;
  ZEQ_PRINTF(2, 3) void LogText(const char* format, ...) override;
  int ResetFile(const char* path) override;
  void SetSizeLimit(bool on, int bytes) override;
  void ReadWindowFromRegistry() override;
  void SetWindow(HWND window) override;

  void SetSink(ILogSink* sink) { m_sink = sink; }
  const std::string& GetPath() const { return m_path; }
  bool IsEnabled() const { return m_enabled; }
  HWND GetWindow() const { return m_window; }

 private:
  // Stamps, writes and mirrors one message; false when it did not reach the file.
  bool WriteLine(const char* prefix, const char* message);

  std::string m_path;
  bool m_enabled = false;
  HWND m_window = nullptr;
  ILogSink* m_sink = nullptr;
  bool m_sizeLimitOn = false;
  int m_sizeLimit = kDefaultSizeLimit;
};

class CShellLogger : public CLogger {
 public:
  using CLogger::CLogger;
  ~CShellLogger() override = default;
};
