// A capture of the engine log for tests of the engine and the layers above it.
#pragma once

#include <string>
#include <vector>

namespace qp2dtest {

// Opens an engine log in a temporary file for the lifetime of the object and reads its lines back
// without their time stamps.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  // True when some line contains the text.
  bool contains(const std::string& text) const;
  // Lines that contain the text.
  int count(const std::string& text) const;
  void clear();
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace qp2dtest
