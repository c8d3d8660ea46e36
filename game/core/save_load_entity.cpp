/*
 * Encodes and decodes the values of a save record. SaveWriter appends each value little-endian to
 * a caller's vector, building wider values from narrower writes. SaveReader walks a fixed span
 * with a cursor. Every read checks the bytes left first; on a shortfall it marks the reader
 * failed, and from then on every read yields zero or empty, so a loader can read a whole record
 * and test Ok() once.
 */
#include "game/core/save_load_entity.h"

#include <cstring>

void SaveWriter::PutU32(uint32_t value) {
  // Lowest byte first: 0x11223344 becomes 44 33 22 11.
  for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void SaveWriter::PutF32(float value) {
  uint32_t bits;
  // memcpy copies the float's bit pattern without aliasing through a pointer.
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(bits);
}

void SaveWriter::PutF64(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Low word then high word, the order GetF64 reads them back.
  PutU32(static_cast<uint32_t>(bits));
  PutU32(static_cast<uint32_t>(bits >> 32));
}

void SaveWriter::PutBytes(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

void SaveWriter::PutString(const std::string& text) {
  PutBytes(text.data(), text.size());
  PutU8(0);
}

void SaveWriter::PutWideString(const std::wstring& text) {
  for (wchar_t c : text) {
    uint32_t code = static_cast<uint32_t>(c);
    // Example: L'A' (0x41) gives bytes 41 00; a NUL inside the text gives FD FF.
    uint16_t unit = (code == 0 || code > 0xFFFF) ? 0xFFFD : static_cast<uint16_t>(code);
    PutU8(static_cast<uint8_t>(unit));
    PutU8(static_cast<uint8_t>(unit >> 8));
  }
  PutU8(0);
  PutU8(0);
}

bool SaveReader::Take(size_t size) {
  // Compared as size > m_size - m_pos, so a huge size cannot overflow; m_pos never passes m_size,
  // so the subtraction cannot wrap. The caller advances m_pos.
  if (!m_ok || size > m_size - m_pos) {
    m_ok = false;
    return false;
  }
  return true;
}

uint8_t SaveReader::GetU8() {
  if (!Take(1)) return 0;
  return m_data[m_pos++];
}

uint32_t SaveReader::GetU32() {
  if (!Take(4)) return 0;
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(m_data[m_pos + i]) << (8 * i);
  m_pos += 4;
  return value;
}

float SaveReader::GetF32() {
  uint32_t bits = GetU32();
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double SaveReader::GetF64() {
  // Two statements fix the order: low word first, as PutF64 writes it.
  uint64_t low = GetU32();
  uint64_t high = GetU32();
  uint64_t bits = low | (high << 32);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool SaveReader::GetBytes(void* out, size_t size) {
  if (!Take(size)) return false;
  if (size == 0) return true;  // out may be null then
  std::memcpy(out, m_data + m_pos, size);
  m_pos += size;
  return true;
}

std::string SaveReader::GetString() {
  if (!m_ok) return std::string();
  // memchr runs only while bytes remain; with none left there is no terminator and the reader
  // fails.
  const void* end = m_pos < m_size ? std::memchr(m_data + m_pos, 0, m_size - m_pos) : nullptr;
  if (!end) {
    m_ok = false;
    return std::string();
  }
  size_t length = static_cast<const uint8_t*>(end) - (m_data + m_pos);
  std::string text(reinterpret_cast<const char*>(m_data + m_pos), length);
  // Steps over the NUL too, so the cursor lands on the next value.
  m_pos += length + 1;
  return text;
}

std::wstring SaveReader::GetWideString() {
  std::wstring text;
  for (;;) {
    // A missing terminator fails the reader and returns an empty string, not the part read so far.
    if (!Take(2)) return std::wstring();
    uint16_t unit = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    if (unit == 0) return text;
    text.push_back(static_cast<wchar_t>(unit));
  }
}

uint32_t SaveReader::GetCount(size_t minItemSize) {
  uint32_t count = GetU32();
  // Even an item of no bytes counts as one, so a count never exceeds the bytes left.
  if (minItemSize == 0) minItemSize = 1;
  // Dividing Remaining() instead of multiplying count keeps the test free of overflow. Example: 20
  // bytes left with items of at least 12 allows counts 0 and 1; 2 fails.
  if (m_ok && count > Remaining() / minItemSize) m_ok = false;
  // A failed reader gives 0, so a vector sized from it stays empty.
  return m_ok ? count : 0;
}
