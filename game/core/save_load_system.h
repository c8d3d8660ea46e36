// The save container: one file holding the records of a set of entities, found again by their save
// names. The profiles file and every player's save use it.
//
// Plain layout (little-endian): int32 version, uint32 record count, the records (save name and a
// NUL, int32 data length, the data), uint32 checksum of everything before it. The whole file is then
// scrambled byte by byte.
#pragma once

#include "game/core/save_load_entity.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PlayerProfile;

// Written to every save and profiles file, and to the log at start-up.
const int kSaveVersion = 2386;
// Load's version that accepts a file of any version.
const int kAnySaveVersion = -1;

// An 8-bit running XOR of the bytes from the last to the first, summed as it goes.
uint32_t saveChecksum(const uint8_t* data, size_t size);
// XORs byte i with (i mod 255) ^ 0x3C; applying it twice gives the bytes back.
void saveScramble(uint8_t* data, size_t size);
// The saved-games folder + the profile name in hexadecimal + ".dat". Each byte is widened as a
// signed char, so a byte of 0x80 or above gives eight digits; stored saves are named this way.
std::string makePlayerFileName(const PlayerProfile& profile);

class SaveLoadSystem {
 public:
  enum State { kSaving = 0, kLoaded = 1, kIdle = 2 };

  // mode is kept for the owner; nothing here reads it.
  explicit SaveLoadSystem(int mode);
  virtual ~SaveLoadSystem();
  SaveLoadSystem(const SaveLoadSystem&) = delete;
  SaveLoadSystem& operator=(const SaveLoadSystem&) = delete;

  // Starts a new container for path; any earlier save or load is dropped.
  void BeginSave(const std::string& path, int32_t version);
  // Appends the entity's record, then lets it save its children (AfterSave). Ignored unless saving.
  void SaveEntity(SaveLoadEntity& entity);
  // Saving: finishes the container and writes it to a temporary file beside the target, which then
  // replaces the target, so a crash mid-write keeps the previous file; the folder is flushed after
  // the replace, so that a power cut cannot bring the old file back. False (and the old file kept)
  // when the write fails. Not saving: only returns to idle.
  bool EndSave();
  // Reads and checks a whole container (version -1 accepts any version). False, logged, when the
  // file is missing, short, of another version, fails its checksum or holds a record that does not
  // fit inside it; the state is then kept and no record can be found.
  bool Load(const std::string& path, int32_t version);
  // Hands the entity its record (Load, then AfterLoad). False when the file has no record of its
  // name (nothing is called) or the entity refuses the record as damaged (logged as a failed load).
  // Two records of one name: the first counts. Once a record of the file was refused, no further
  // record is handed out: the whole load has failed.
  bool LoadEntity(SaveLoadEntity& entity);
  // A record of the file loaded last was refused, at any depth of the entities.
  bool HasRefusedRecord() const { return m_refusedRecord; }

  // A file its reader refused is moved aside before anything can write over it, to the first free
  // name of path + ".damaged", ".damaged.2", ... with a log line naming both. A missing file needs
  // nothing. False (logged) when the file could not be moved; a save into its folder fails then too.
  static bool KeepRefusedFile(const std::string& path);
  // At start: the temporary files that a save killed before its replace left in the folder (names
  // ending in ".dat.tmp") are removed, with a log line each.
  static void RemoveStaleTemporaries(const std::string& folder);

  int GetMode() const { return m_mode; }
  State GetState() const { return m_state; }
  const std::string& GetPath() const { return m_path; }
  // Records written so far (saving) or held by the file (loaded).
  uint32_t GetCount() const { return m_count; }

  // Test seam: while set, EndSave stops after the temporary file is written and before it replaces
  // the target, as a crash there would, and reports the save as failed.
  static void SetInterruptBeforeReplaceForTest(bool interrupt);

 private:
  struct RecordSpan {
    size_t offset;
    size_t size;
  };

  bool ReadIndex();
  bool WriteFile() const;

  int m_mode;
  std::map<std::string, RecordSpan> m_index;
  State m_state = kIdle;
  // Saving: the container so far (after EndSave its scrambled bytes). Loaded: the plain file.
  std::vector<uint8_t> m_buffer;
  std::string m_path;
  uint32_t m_count = 0;
  // A record or the file grew past what a container can describe.
  bool m_tooLarge = false;
  bool m_refusedRecord = false;
};
