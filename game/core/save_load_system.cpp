/*
 * Builds, writes, reads and checks the save container laid out in the header. A save runs
 * BeginSave, SaveEntity for each entity, then EndSave: each record's length is patched in after
 * its entity writes it, and EndSave patches the count, appends the checksum, scrambles the buffer
 * and writes it through a temporary file. Load unscrambles a file into m_buffer, checks version
 * and checksum, and ReadIndex maps each save name to its record's span, which LoadEntity hands to
 * entities. m_state tells which phase the object is in.
 */
#include "game/core/save_load_system.h"

#include "engine/file/a_file.h"
#include "engine/file/a_fileserver.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>  // Required for: open
#include <filesystem>
#include <limits>
#include <system_error>
#include <unistd.h>  // Required for: fsync

namespace {
const size_t kHeaderSize = 8;
const size_t kChecksumSize = 4;
const size_t kMinFileSize = kHeaderSize + kChecksumSize;
const size_t kLengthSize = 4;
// The file is read back through a 32-bit size, and record lengths are int32.
const size_t kMaxFileSize = static_cast<size_t>(std::numeric_limits<int32_t>::max());
// Appended to the resolved target, so foo.dat is first written as foo.dat.tmp, the name
// RemoveStaleTemporaries looks for.
const char kTemporarySuffix[] = ".tmp";
// What a save's temporary file is called: the save's name (".dat") and the suffix.
const char kStaleSuffix[] = ".dat.tmp";
const char kKeptSuffix[] = ".damaged";

// Shared by every SaveLoadSystem; set only through SetInterruptBeforeReplaceForTest.
bool s_interruptBeforeReplace = false;

uint32_t readU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

// Overwrites four bytes already in the buffer, to patch a length or count placeholder.
void writeU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string resolve(const std::string& path) {
  return aFileServer::lpSingleton ? aFileServer::lpSingleton->manglePath(path) : path;
}

// Every byte written and on the disk before the file is closed.
bool writeAndFlush(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // An empty buffer writes nothing and still counts as written.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fflush hands the stdio buffer to the system, fsync then pushes it to the disk; both are
  // skipped once a step failed.
  ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  // fclose runs even after a failure, and its result is tested first so short-circuiting cannot
  // skip it.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

// The folder's entry of a file renamed into it reaches the disk.
void flushFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // A failed flush is only logged; the rename has already happened and the save still reports
  // success.
  bool ok = handle >= 0 && fsync(handle) == 0;
  if (handle >= 0) close(handle);
  if (!ok) writeLog("SaveLoadSystem: folder \"%s\" could not be flushed", folder.c_str());
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

// Example with bytes 01 02: from the end the accumulator is 02 then 03, so the sum is 2 + 3 = 5.
uint32_t saveChecksum(const uint8_t* data, size_t size) {
  uint8_t accumulator = 0;
  uint32_t sum = 0;
  for (size_t i = size; i > 0; --i) {
    accumulator ^= data[i - 1];
    sum += accumulator;
  }
  return sum;
}

void saveScramble(uint8_t* data, size_t size) {
  // Depends on position, so it runs after the checksum is appended and is undone before the
  // checksum is tested. Byte 255 gets the same mask as byte 0.
  for (size_t i = 0; i < size; ++i) data[i] ^= static_cast<uint8_t>(i % 255) ^ 0x3C;
}

std::string makePlayerFileName(const PlayerProfile& profile) {
  std::string name = aApplication::lpSingleton ? aApplication::lpSingleton->getSavedGamesFolder() : std::string();
  for (char c : profile.name) {
    char digits[16];
    // Example: 'A' prints 41; a byte 0xE9 widens to -23 and prints ffffffe9.
    std::snprintf(digits, sizeof digits, "%x", static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c))));
    name += digits;
  }
  return name + names::kPlayerSaveExtension;
}

void SaveLoadSystem::SetInterruptBeforeReplaceForTest(bool interrupt) { s_interruptBeforeReplace = interrupt; }

SaveLoadSystem::SaveLoadSystem(int mode) : m_mode(mode) {}

SaveLoadSystem::~SaveLoadSystem() = default;

void SaveLoadSystem::BeginSave(const std::string& path, int32_t version) {
  m_path = path;
  m_index.clear();
  // Swapping with an empty vector releases the old storage, not only its size.
  std::vector<uint8_t>().swap(m_buffer);
  SaveWriter header(m_buffer);
  header.PutI32(version);
  header.PutU32(0);  // the count, known at the end
  m_state = kSaving;
  m_count = 0;
  m_tooLarge = false;
  m_refusedRecord = false;
}

void SaveLoadSystem::SaveEntity(SaveLoadEntity& entity) {
  if (m_state != kSaving) return;
  // Every record counts once, including those of children saved from AfterSave.
  ++m_count;
  SaveWriter out(m_buffer);
  out.PutString(entity.GetSaveName());
  // An offset, not a pointer: the entity's writes may move m_buffer.
  size_t lengthAt = m_buffer.size();
  out.PutU32(0);
  size_t start = m_buffer.size();
  entity.Save(*this, out);
  size_t length = m_buffer.size() - start;
  // Only flagged here; the record stays and EndSave refuses to write the file.
  if (length > kMaxFileSize || m_buffer.size() + kChecksumSize > kMaxFileSize) m_tooLarge = true;
  writeU32(m_buffer.data() + lengthAt, static_cast<uint32_t>(length));
  // After the length is patched, so children's records follow the owner's instead of falling
  // inside its length.
  entity.AfterSave(*this);
}

bool SaveLoadSystem::EndSave() {
  // Without a save under way it only goes idle and reports success.
  if (m_state != kSaving) {
    m_state = kIdle;
    return true;
  }
  m_state = kIdle;
  // Offset 4 is the count placeholder BeginSave wrote after the version.
  writeU32(m_buffer.data() + 4, m_count);
  // The checksum covers the plain header and records; it is appended and then scrambled with the
  // rest.
  uint32_t checksum = saveChecksum(m_buffer.data(), m_buffer.size());
  SaveWriter(m_buffer).PutU32(checksum);
  saveScramble(m_buffer.data(), m_buffer.size());
  // A too-large container is never written, so the old file stays.
  if (m_tooLarge || !WriteFile()) {
    writeLog("SaveLoadSystem: file \"%s\" save failed!", m_path.c_str());
    return false;
  }
  writeLog("SaveLoadSystem: file \"%s\" saved, %d entities written", m_path.c_str(), static_cast<int>(m_count));
  return true;
}

bool SaveLoadSystem::WriteFile() const {
  std::string target = resolve(m_path);
  std::string temporary = target + kTemporarySuffix;
  // A failed write may leave a partial temporary; it is removed and the target is untouched.
  if (!writeAndFlush(temporary, m_buffer)) {
    std::remove(temporary.c_str());
    return false;
  }
  // Leaves the temporary in place, as a crash would; RemoveStaleTemporaries clears it later.
  if (s_interruptBeforeReplace) return false;
  // On POSIX, rename replaces the target in one step, so the old or the new file is seen, never a
  // mix.
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  flushFolderOf(target);
  return true;
}

bool SaveLoadSystem::KeepRefusedFile(const std::string& path) {
  const std::string target = resolve(path);
  std::error_code error;
  // symlink_status looks at a link itself, so a dangling link counts as present and is moved.
  if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) return true;
  std::string suffix = kKeptSuffix;
  for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(target + suffix, error)); ++number) {
    suffix = std::string(kKeptSuffix) + "." + std::to_string(number);
  }
  if (std::rename(target.c_str(), (target + suffix).c_str()) != 0) {
    writeLog("SaveLoadSystem: file \"%s\" was refused and could not be kept as \"%s%s\"", path.c_str(), path.c_str(),
             suffix.c_str());
    return false;
  }
  flushFolderOf(target);
  writeLog("SaveLoadSystem: file \"%s\" was refused; it is kept as \"%s%s\"", path.c_str(), path.c_str(), suffix.c_str());
  return true;
}

void SaveLoadSystem::RemoveStaleTemporaries(const std::string& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(resolve(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Only regular files are removed; a folder with that suffix is left.
    if (!endsWith(name, kStaleSuffix) || !entry->is_regular_file(error)) continue;
    if (std::filesystem::remove(entry->path(), error)) {
      writeLog("SaveLoadSystem: removed \"%s%s\", left by a save that did not finish", folder.c_str(), name.c_str());
    }
  }
}

bool SaveLoadSystem::Load(const std::string& path, int32_t version) {
  m_index.clear();
  m_refusedRecord = false;
  std::vector<uint8_t>().swap(m_buffer);
  // A load drops any save in progress: its buffer is gone.
  if (m_state == kSaving) m_state = kIdle;

  int32_t size = 0;
  char* data = file_readFullAndMalloc(path, &size);
  // Anything shorter than header plus checksum cannot be a container.
  bool ok = data && static_cast<size_t>(size) >= kMinFileSize;
  if (ok) {
    m_buffer.assign(data, data + size);
    saveScramble(m_buffer.data(), m_buffer.size());
    int32_t fileVersion = static_cast<int32_t>(readU32(m_buffer.data()));
    size_t body = m_buffer.size() - kChecksumSize;
    // Evaluated in order: ReadIndex runs only on a file of the right version with a matching
    // checksum.
    ok = (version == kAnySaveVersion || fileVersion == version) &&
         saveChecksum(m_buffer.data(), body) == readU32(m_buffer.data() + body) && ReadIndex();
  }
  // free accepts null, so this runs on every path.
  std::free(data);
  if (!ok) {
    // ReadIndex may have filled part of the index before failing.
    m_index.clear();
    std::vector<uint8_t>().swap(m_buffer);
    writeLog("SaveLoadSystem: file \"%s\" load failed!", path.c_str());
    return false;
  }
  m_path = path;
  writeLog("SaveLoadSystem: file loaded, %d entities total", static_cast<int>(m_count));
  m_state = kLoaded;
  return true;
}

// Every name and record must lie inside the records' part of the file (before the checksum).
bool SaveLoadSystem::ReadIndex() {
  size_t end = m_buffer.size() - kChecksumSize;
  uint32_t count = readU32(m_buffer.data() + 4);
  size_t at = kHeaderSize;
  for (uint32_t i = 0; i < count; ++i) {
    // A name must end inside the record area; when at equals end the search is empty and fails.
    const void* nul = std::memchr(m_buffer.data() + at, 0, end - at);
    if (!nul) return false;
    size_t nameEnd = static_cast<const uint8_t*>(nul) - m_buffer.data();
    std::string name(reinterpret_cast<const char*>(m_buffer.data() + at), nameEnd - at);
    at = nameEnd + 1;
    // end - at cannot wrap, since at never passes end.
    if (end - at < kLengthSize) return false;
    int32_t length = static_cast<int32_t>(readU32(m_buffer.data() + at));
    at += kLengthSize;
    // Example: end 100 and at 40 after the length field: a length of 60 fits, 61 fails.
    if (length < 0 || static_cast<size_t>(length) > end - at) return false;
    // emplace keeps an existing key, so the first record of a name wins.
    m_index.emplace(name, RecordSpan{at, static_cast<size_t>(length)});
    at += static_cast<size_t>(length);
  }
  // Set only after every record checked out.
  m_count = count;
  return true;
}

bool SaveLoadSystem::LoadEntity(SaveLoadEntity& entity) {
  // A refusal, even by a child inside AfterLoad, ends the load for every later entity.
  if (m_refusedRecord) return false;
  auto found = m_index.find(entity.GetSaveName());
  if (found == m_index.end()) return false;
  SaveReader record(m_buffer.data() + found->second.offset, found->second.size);
  if (!entity.Load(*this, record)) {
    m_refusedRecord = true;
    writeLog("SaveLoadSystem: record \"%s\" is damaged", entity.GetSaveName().c_str());
    writeLog("SaveLoadSystem: file \"%s\" load failed!", m_path.c_str());
    return false;
  }
  entity.AfterLoad(*this);
  // AfterLoad may load children; a child refused there makes this false too.
  return !m_refusedRecord;
}
