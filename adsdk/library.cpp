/*
 * Wraps one HMODULE: the destructor frees it only when it is owned, and Load records the path only
 * after LoadLibraryA succeeds.
 */
#include "adsdk/library.h"

#include <cstring>

CLibrary::CLibrary(HMODULE module, bool owns) : m_module(module), m_owns(owns) {}

CLibrary::CLibrary(const char* path) { Load(path); }

CLibrary::~CLibrary() {
  if (m_owns && m_module) FreeLibrary(m_module);
}

bool CLibrary::Load(const char* path) {
  if (!path || std::strlen(path) >= MAX_PATH) return false;
  m_module = LoadLibraryA(path);
  if (!m_module) return false;
  m_path = path;
  return true;
}

bool CLibrary::Free() {
  if (m_module) {
    // Nulling the handle keeps the destructor from freeing it a second time.
    FreeLibrary(m_module);
    m_module = nullptr;
  }
  return true;
}
