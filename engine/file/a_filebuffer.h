// A whole file held in memory by its user (music keeps its file here while it plays; text readers
// drop theirs once parsed). The bytes are exactly the file's: no terminating zero.
#pragma once

#include <cstdint>
#include <string>

class aFileBuffer {
 public:
  aFileBuffer() = default;
  // Loads at once, as load does.
  explicit aFileBuffer(const std::string& path);
  ~aFileBuffer();
  aFileBuffer(const aFileBuffer&) = delete;
  aFileBuffer& operator=(const aFileBuffer&) = delete;
  aFileBuffer(aFileBuffer&& other) noexcept;
  aFileBuffer& operator=(aFileBuffer&& other) noexcept;

  // Releases what is held, then reads the whole file (see file_readFullAndMalloc). True when data
  // was loaded; a missing or empty file leaves the buffer empty.
  bool load(const std::string& path);

  const char* getData() const { return m_data; }
  int32_t getSize() const { return m_size; }
  bool isOwned() const { return m_owned; }

 private:
  void release();

  char* m_data = nullptr;
  bool m_owned = false;
  int32_t m_size = 0;
};
