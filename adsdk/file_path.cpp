/*
 * Keeps a path and its four parts in fixed arrays sized by the CRT limits, filled in either
 * direction by _splitpath_s or _makepath_s. Each constructor resets first and resets again on any
 * failure, so the object is either complete (state 0 or 1) or wholly empty (state -1).
 */
#include "adsdk/file_path.h"
#include "platform/crt.h"

#include <cstring>

namespace {
// Copies text into a fixed array only when it fits whole.
template <size_t N>
bool copyWhole(char (&to)[N], const char* text) {
  size_t length = text ? std::strlen(text) : 0;
  // With N of 3 for the drive, "C:" fits and "C:x" is refused; a null text is stored as empty.
  if (length >= N) return false;
  if (length) std::memcpy(to, text, length);
  to[length] = '\0';
  return true;
}
}  // namespace

CFilePath::CFilePath(const char* path) {
  Reset();
  if (!copyWhole(m_path, path)) return;
  m_state = 0;
  if (!Split()) Reset();
}

CFilePath::CFilePath(const char* drive, const char* folder, const char* name, const char* extension) {
  Reset();
  if (!copyWhole(m_drive, drive) || !copyWhole(m_folder, folder) || !copyWhole(m_name, name) ||
      !copyWhole(m_extension, extension) || !Make()) {
    Reset();
    return;
  }
  m_state = 1;
}

void CFilePath::Reset() {
  m_path[0] = m_extension[0] = m_name[0] = m_folder[0] = m_drive[0] = '\0';
  m_state = -1;
}

bool CFilePath::Split() {
  return _splitpath_s(m_path, m_drive, sizeof m_drive, m_folder, sizeof m_folder, m_name, sizeof m_name, m_extension,
                      sizeof m_extension) == 0;
}

bool CFilePath::Make() { return _makepath_s(m_path, sizeof m_path, m_drive, m_folder, m_name, m_extension) == 0; }

// A null text never matches, not even an empty extension.
bool CFilePath::HasExtension(const char* text) const { return text && stricmp(m_extension, text) == 0; }

bool CFilePath::CreateFolder() const { return CreateDirectoryA(m_path, nullptr) != FALSE; }

bool CFilePath::RemoveFolder() const { return RemoveDirectoryA(m_path) != FALSE; }
