// Shared by the save tests: the script-written fixture files, containers built record by record, and
// an entity that stores plain bytes.
#pragma once

#include "game/core/save_load_system.h"
#include "tests/support/test_support.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace savetest {

using Bytes = std::vector<uint8_t>;

// A file written by tests/game/app/write_save_fixtures.py.
inline Bytes fixture(const std::string& name) {
  std::string text = qp2dtest::readFile(std::string(QP2D_SAVE_FIXTURES) + name);
  return Bytes(text.begin(), text.end());
}

inline Bytes readBytes(const std::string& path) {
  std::string text = qp2dtest::readFile(path);
  return Bytes(text.begin(), text.end());
}

inline void writeBytes(const std::string& path, const Bytes& bytes) { qp2dtest::writeFile(path, bytes); }

inline void putU32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline uint32_t getU32(const Bytes& in, size_t at) {
  return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

struct Record {
  std::string name;
  Bytes data;
};

// The plain container before its checksum: version, count, the records.
inline Bytes plainContainer(const std::vector<Record>& records, int32_t version = kSaveVersion) {
  Bytes out;
  putU32(out, static_cast<uint32_t>(version));
  putU32(out, static_cast<uint32_t>(records.size()));
  for (const Record& record : records) {
    out.insert(out.end(), record.name.begin(), record.name.end());
    out.push_back(0);
    putU32(out, static_cast<uint32_t>(record.data.size()));
    out.insert(out.end(), record.data.begin(), record.data.end());
  }
  return out;
}

// Appends the checksum and scrambles: the file as stored.
inline Bytes seal(Bytes plain) {
  putU32(plain, saveChecksum(plain.data(), plain.size()));
  saveScramble(plain.data(), plain.size());
  return plain;
}

// The stored file back to its plain bytes, checksum included.
inline Bytes unseal(Bytes file) {
  saveScramble(file.data(), file.size());
  return file;
}

// Stores its bytes as its record; records how often it was loaded, and saves its children after it.
class BytesEntity : public SaveLoadEntity {
 public:
  explicit BytesEntity(const std::string& name, Bytes bytes = Bytes()) : SaveLoadEntity(name), bytes(std::move(bytes)) {}

  bool Load(SaveLoadSystem&, SaveReader& record) override {
    if (refuse) return false;
    Bytes got(record.Remaining());
    record.GetBytes(got.data(), got.size());
    bytes = got;
    ++loads;
    return true;
  }
  void Save(SaveLoadSystem&, SaveWriter& out) override { out.PutBytes(bytes.data(), bytes.size()); }
  void AfterSave(SaveLoadSystem& system) override {
    for (SaveLoadEntity* child : children) system.SaveEntity(*child);
  }
  void AfterLoad(SaveLoadSystem& system) override {
    ++afterLoads;
    for (SaveLoadEntity* child : children) system.LoadEntity(*child);
  }

  Bytes bytes;
  std::vector<SaveLoadEntity*> children;
  bool refuse = false;
  int loads = 0;
  int afterLoads = 0;
};

}  // namespace savetest
