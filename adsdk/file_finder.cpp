#include "adsdk/file_finder.h"

#include <cstring>

CFileFinder::~CFileFinder() { Close(); }

// The pointer lies inside the current record, so its text changes or goes away at the next
// FindNext, FindFirst or Close.
const char* CFileFinder::GetNamePtr() const { return m_current ? m_current->cFileName : nullptr; }

std::string CFileFinder::GetName() const { return m_current ? std::string(m_current->cFileName) : std::string(); }

std::string CFileFinder::GetPath() const {
  // With the default '/' separator, root "C:/data" and name "a.txt" give "C:/data/a.txt"; a root
  // already ending in a slash or backslash gets no second one.
  if (!m_current || m_root.size() >= MAX_PATH) return std::string();
  std::string folder = m_root;
  // UTF-8 continuation bytes are never a separator, so testing the last byte is enough.
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += m_separator;
  std::string path = folder + m_current->cFileName;
  return path.size() < MAX_PATH ? path : std::string();
}

std::string CFileFinder::GetTitle() const {
  if (!m_current) return std::string();
  char name[_MAX_FNAME];
  // Only the name part is asked for, and a failed split gives an empty title; "report.tar.gz"
  // gives "report.tar", since only the last extension is dropped.
  if (_splitpath_s(m_current->cFileName, nullptr, 0, nullptr, 0, name, sizeof name, nullptr, 0) != 0) {
    return std::string();
  }
  return name;
}

std::string CFileFinder::GetUrl() const { return "file://" + GetPath(); }

std::string CFileFinder::GetRoot() const { return m_root; }

bool CFileFinder::GetWriteTime(FILETIME* time) const {
  if (!m_current || !time) return false;
  *time = m_current->ftLastWriteTime;
  return true;
}

bool CFileFinder::GetAccessTime(FILETIME* time) const {
  if (!m_current || !time) return false;
  *time = m_current->ftLastAccessTime;
  return true;
}

bool CFileFinder::GetCreationTime(FILETIME* time) const {
  if (!m_current || !time) return false;
  *time = m_current->ftCreationTime;
  return true;
}

uint64_t CFileFinder::GetSize() const {
  if (!m_current) return 0;
  // The two 32-bit halves are joined; high 1 and low 5 give 4294967301 bytes.
  return (static_cast<uint64_t>(m_current->nFileSizeHigh) << 32) | m_current->nFileSizeLow;
}

bool CFileFinder::HasAttributes(DWORD mask) const { return m_current && (m_current->dwFileAttributes & mask) != 0; }

bool CFileFinder::IsDotEntry() const {
  // HasAttributes is false without a current entry, which keeps the name comparisons from reading
  // a null record.
  if (!HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) return false;
  return std::strcmp(m_current->cFileName, ".") == 0 || std::strcmp(m_current->cFileName, "..") == 0;
}

bool CFileFinder::FindFirst(const char* pattern) {
  Close();
  if (!pattern) pattern = "*.*";
  if (std::strlen(pattern) >= MAX_PATH) {
    SetLastError(ERROR_BAD_ARGUMENTS);
    return false;
  }
  // The first match goes into the look-ahead record, not the current one; it becomes current only
  // at the first FindNext.
  m_lookAhead = std::make_unique<WIN32_FIND_DATAA>();
  m_search = FindFirstFileA(pattern, m_lookAhead.get());
  if (m_search == INVALID_HANDLE_VALUE) {
    // The error is saved before Close and set again, so the caller sees the listing's own error.
    DWORD error = GetLastError();
    Close();
    SetLastError(error);
    return false;
  }
  char full[MAX_PATH];
  // The pattern is resolved against the current folder, and the root is everything before its last
  // slash or backslash; "logs\*.txt" run in C:\game gives root "C:\game\logs".
  if (!_fullpath(full, pattern, sizeof full)) {
    m_root.clear();
    Close();
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  m_root = full;
  size_t cut = m_root.find_last_of("\\/");
  if (cut != std::string::npos) m_root.resize(cut);
  return true;
}

bool CFileFinder::FindNext() {
  // After a failed FindFirst the search handle is INVALID_HANDLE_VALUE: nothing follows either.
  if (!m_search || m_search == INVALID_HANDLE_VALUE) return false;
  // On the first call the current slot is still empty, so a record is made for the swap; after
  // that the two records take turns.
  if (!m_current) m_current = std::make_unique<WIN32_FIND_DATAA>();
  std::swap(m_current, m_lookAhead);
  // The result concerns the entry after the one just made current, which is why the last entry is
  // current when false comes back.
  return FindNextFileA(m_search, m_lookAhead.get()) != FALSE;
}

void CFileFinder::CloseSearch() { FindClose(m_search); }

void CFileFinder::Close() {
  m_current.reset();
  m_lookAhead.reset();
  // Null means no search was started and INVALID_HANDLE_VALUE means one failed; only a real handle
  // is closed, and nulling it turns a second Close into nothing.
  if (m_search && m_search != INVALID_HANDLE_VALUE) {
    CloseSearch();
    m_search = nullptr;
  }
}
