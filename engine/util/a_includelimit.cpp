/*
 * Bounds one load's includes: a depth past 16 refuses only that include and logs each time, while
 * the 1000th followed include sets m_exhausted, after which every call fails with no further log
 * line until reset.
 */
#include "engine/util/a_includelimit.h"

#include "engine/util/a_log.h"

bool aIncludeLimit::enter(const std::string& name) {
  if (m_exhausted) return false;
  if (m_followed >= kMaxIncludes) {
    m_exhausted = true;
    writeLogThunk((std::string(m_reader) + ". Too many " + m_what + " in one load, no more are read: " + name).c_str());
    return false;
  }
  if (m_depth >= kMaxDepth) {
    std::string what = m_what;
    if (!what.empty() && what[0] >= 'a' && what[0] <= 'z') what[0] = static_cast<char>(what[0] - 'a' + 'A');
    writeLogThunk((std::string(m_reader) + ". " + what + " nested too deep, not read: " + name).c_str());
    return false;
  }
  ++m_depth;
  ++m_followed;
  return true;
}

void aIncludeLimit::reset() {
  m_depth = 0;
  m_followed = 0;
  m_exhausted = false;
}
