// Every object whose state outlives a run derives from SaveLoadEntity and writes one record of the
// save container. Records are read through a bounded reader, so a damaged record is refused before
// anything is changed, and written through a writer that grows as needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SaveLoadSystem;

// Appends little-endian values to a growing byte buffer.
class SaveWriter {
 public:
  explicit SaveWriter(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

  void PutU8(uint8_t value) { m_bytes.push_back(value); }
  void PutBool(bool value) { PutU8(value ? 1 : 0); }
  void PutI32(int32_t value) { PutU32(static_cast<uint32_t>(value)); }
  void PutU32(uint32_t value);
  void PutF32(float value);
  void PutF64(double value);
  void PutBytes(const void* data, size_t size);
  // The bytes of the text and one NUL.
  void PutString(const std::string& text);
  // UTF-16 units (little-endian) and a NUL unit; characters above 0xFFFF and NULs inside the text
  // become U+FFFD.
  void PutWideString(const std::wstring& text);

  size_t Size() const { return m_bytes.size(); }

 private:
  std::vector<uint8_t>& m_bytes;
};

// Reads little-endian values from one record. A read past the end fails, returns a zero value and
// leaves the reader failed for good, so a loader reads everything first and checks Ok() once
// before it changes its object.
class SaveReader {
 public:
  SaveReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  uint8_t GetU8();
  bool GetBool() { return GetU8() != 0; }
  int32_t GetI32() { return static_cast<int32_t>(GetU32()); }
  uint32_t GetU32();
  float GetF32();
  double GetF64();
  bool GetBytes(void* out, size_t size);
  // Up to the next NUL, which must lie inside the record.
  std::string GetString();
  // Up to the next NUL unit, which must lie inside the record.
  std::wstring GetWideString();

  // A count read from the record, each of whose items takes at least minItemSize bytes (at least
  // one): fails the reader when the rest of the record cannot hold that many.
  uint32_t GetCount(size_t minItemSize);

  bool Ok() const { return m_ok; }
  size_t Remaining() const { return m_ok ? m_size - m_pos : 0; }
  size_t Position() const { return m_pos; }
  void Fail() { m_ok = false; }

 private:
  bool Take(size_t size);

  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
  bool m_ok = true;
};

class SaveLoadEntity {
 public:
  explicit SaveLoadEntity(std::string saveName = std::string()) : m_saveName(std::move(saveName)) {}
  virtual ~SaveLoadEntity() = default;

  // Reads the entity's record. False when the record is damaged; the entity is then unchanged.
  virtual bool Load(SaveLoadSystem& system, SaveReader& record) = 0;
  // Writes the entity's record.
  virtual void Save(SaveLoadSystem& system, SaveWriter& out) = 0;
  // Right after the record is written or read: an owner saves or loads its children here.
  virtual void AfterSave(SaveLoadSystem& /*system*/) {}
  virtual void AfterLoad(SaveLoadSystem& /*system*/) {}

  const std::string& GetSaveName() const { return m_saveName; }

 protected:
  void SetSaveName(const std::string& name) { m_saveName = name; }

 private:
  std::string m_saveName;
};
