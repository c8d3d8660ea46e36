/*
 * Points the engine log at a fresh file in a temporary folder for the object's lifetime and reads
 * that file back on each query, so every count or contains call rescans the whole file; clear
 * reopens it with "w+", which truncates it.
 */
#include "tests/support/log_capture.h"

#include "engine/util/a_log.h"
#include "tests/support/test_support.h"

#include <cstdio>

namespace qp2dtest {

LogCapture::LogCapture() {
  m_path = makeTempDir("log") + "capture.log";
  logSetFile(std::fopen(m_path.c_str(), "w+"));
}

LogCapture::~LogCapture() { logClose(); }

std::vector<std::string> LogCapture::lines() const {
  std::vector<std::string> result = readLines(m_path);
  for (std::string& line : result) line = stripStamp(line);
  return result;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
  int n = 0;
  for (const std::string& line : lines()) {
    if (line.find(text) != std::string::npos) ++n;
  }
  return n;
}

void LogCapture::clear() {
  logSetFile(std::fopen(m_path.c_str(), "w+"));
}

}  // namespace qp2dtest
