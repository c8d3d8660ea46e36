/*
 * Owns a whole file read by file_readFullAndMalloc and frees it with std::free on release, reload,
 * move-assignment and destruction. Moves leave the source empty, so one buffer frees each block.
 */
#include "engine/file/a_filebuffer.h"

#include "engine/file/a_file.h"

#include <cstdlib>
#include <utility>

aFileBuffer::aFileBuffer(const std::string& path) { load(path); }

aFileBuffer::~aFileBuffer() { release(); }

aFileBuffer::aFileBuffer(aFileBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_owned(std::exchange(other.m_owned, false)),
      m_size(std::exchange(other.m_size, 0)) {}

aFileBuffer& aFileBuffer::operator=(aFileBuffer&& other) noexcept {
  if (this != &other) {
    release();
    m_data = std::exchange(other.m_data, nullptr);
    m_owned = std::exchange(other.m_owned, false);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

bool aFileBuffer::load(const std::string& path) {
  release();
  m_data = file_readFullAndMalloc(path, &m_size);
  // A failed or empty read leaves null data, size 0 and nothing to free.
  m_owned = m_data != nullptr;
  return m_owned;
}

void aFileBuffer::release() {
  if (m_owned) std::free(m_data);
  m_data = nullptr;
  m_owned = false;
  m_size = 0;
}
