// The version record read straight from an ELF file. The file may come from anywhere (a download
// folder), so every offset and size is checked against the file before it is used.
#include "platform/win32/version.h"
#include "platform/win32/error.h"

#include <cstring>
#include <elf.h>       // Required for: Elf32_Ehdr, Elf64_Ehdr, Elf32_Shdr, Elf64_Shdr
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Reads a VS_FIXEDFILEINFO record from a named section of an ELF file without loading it, and
// wraps it in a VersionBlock that puts a magic word and a size ahead of the record. ElfFile opens
// the file and remembers its size only when it is a regular file. Its findRecord walks the ELF
// identification, the section header table and the section-name table, reading each through
// readAt, which refuses any range past that size. readRecord turns the outcome into the last
// error. GetFileVersionInfoSizeA and GetFileVersionInfoA each run readRecord once, and
// VerQueryValueA only checks an already filled block and points into it.
const DWORD kBlockMagic = 0x49565051;  // "QPVI"
// The whole block the caller receives; VerQueryValueA recognises it by these two leading words,
// which must equal what GetFileVersionInfoA writes.
struct VersionBlock {
  DWORD magic;
  DWORD size;
  VS_FIXEDFILEINFO info;
};

// One section header, whatever the ELF class.
struct Section {
  uint32_t name = 0;
  uint32_t type = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
};

class ElfFile {
 public:
  explicit ElfFile(const char* path) {
    m_fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // m_size stays 0 for a directory, device or pipe, so readAt then refuses any read of one byte
    // or more.
    if (m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) m_size = static_cast<uint64_t>(st.st_size);
  }
  ~ElfFile() {
    if (m_fd >= 0) close(m_fd);
  }
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;

  bool opened() const { return m_fd >= 0; }

  // Reads exactly count bytes at offset, only from inside the file.
  bool readAt(uint64_t offset, void* out, uint64_t count) const {
    // Written as a subtraction so offset + count cannot overflow: with m_size 100, offset 90 and
    // count 20 fail because 20 > 10.
    if (offset > m_size || count > m_size - offset) return false;
    ssize_t got = pread(m_fd, out, static_cast<size_t>(count), static_cast<off_t>(offset));
    // A short read, such as from a file truncated since fstat, counts as failure.
    return got >= 0 && static_cast<uint64_t>(got) == count;
  }

  bool findRecord(VS_FIXEDFILEINFO* info) const {
    unsigned char ident[EI_NIDENT];
    if (!readAt(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return false;
    if (ident[EI_DATA] != ELFDATA2LSB) return false;  // the record is written little-endian
    bool wide = ident[EI_CLASS] == ELFCLASS64;
    if (!wide && ident[EI_CLASS] != ELFCLASS32) return false;

    uint64_t tableOffset = 0, entrySize = 0, count = 0, namesIndex = 0;
    bool headerRead = wide ? sectionTable<Elf64_Ehdr>(&tableOffset, &entrySize, &count, &namesIndex)
                           : sectionTable<Elf32_Ehdr>(&tableOffset, &entrySize, &count, &namesIndex);
    if (!headerRead) return false;
    uint64_t minimum = wide ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr);
    if (tableOffset == 0 || count == 0 || entrySize < minimum || namesIndex >= count) return false;
    // Bounds the whole table inside the file; dividing first keeps count * entrySize from
    // overflowing, e.g. a 4096-byte file with 64-byte entries allows at most 64 entries.
    if (count > m_size / entrySize || tableOffset > m_size - count * entrySize) return false;

    Section names;
    // SHT_NOBITS sections take no bytes in the file, so their offset has nothing to read.
    if (!section(tableOffset + namesIndex * entrySize, wide, &names) || names.type == SHT_NOBITS) return false;
    // Caps the name table at 1 MiB before a buffer of that size is allocated.
    if (names.size == 0 || names.size > (1u << 20)) return false;
    std::vector<char> text(static_cast<size_t>(names.size));
    if (!readAt(names.offset, text.data(), names.size)) return false;

    const char* wanted = QP_VERSION_SECTION;
    // The length includes the terminator, so a section whose name merely starts with the wanted
    // name does not match.
    size_t wantedLength = std::strlen(wanted) + 1;
    for (uint64_t i = 0; i < count; ++i) {
      Section candidate;
      if (!section(tableOffset + i * entrySize, wide, &candidate)) return false;
      // Skips name offsets past the table or too near its end to hold the whole name and its
      // terminator.
      if (candidate.name >= text.size() || text.size() - candidate.name < wantedLength) continue;
      if (std::memcmp(text.data() + candidate.name, wanted, wantedLength) != 0) continue;
      // The first section with the wanted name decides the result; a later one of the same name is
      // never looked at.
      if (candidate.type == SHT_NOBITS || candidate.size < sizeof(VS_FIXEDFILEINFO)) return false;
      if (!readAt(candidate.offset, info, sizeof *info)) return false;
      return info->dwSignature == VS_FFI_SIGNATURE;
    }
    return false;
  }

 private:
  // Reads the class-specific file header and widens the table fields to 64 bits, so findRecord
  // checks both ELF classes with one code path.
  template <typename FileHeader>
  bool sectionTable(uint64_t* offset, uint64_t* entrySize, uint64_t* count, uint64_t* namesIndex) const {
    FileHeader header;
    if (!readAt(0, &header, sizeof header)) return false;
    *offset = header.e_shoff;
    *entrySize = header.e_shentsize;
    *count = header.e_shnum;
    *namesIndex = header.e_shstrndx;
    return true;
  }

  template <typename SectionHeader>
  bool sectionAt(uint64_t at, Section* out) const {
    SectionHeader header;
    if (!readAt(at, &header, sizeof header)) return false;
    *out = {header.sh_name, header.sh_type, header.sh_offset, header.sh_size};
    return true;
  }

  bool section(uint64_t at, bool wide, Section* out) const {
    return wide ? sectionAt<Elf64_Shdr>(at, out) : sectionAt<Elf32_Shdr>(at, out);
  }

  int m_fd = -1;
  uint64_t m_size = 0;
};

bool readRecord(LPCSTR file, VS_FIXEDFILEINFO* info) {
  if (!file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  ElfFile elf(file);
  if (!elf.opened()) {
    qpSetLastErrorFromErrno();
    return false;
  }
  if (!elf.findRecord(info)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return false;
  }
  return true;
}
}  // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR file, LPDWORD handle) {
  if (handle) *handle = 0;
  VS_FIXEDFILEINFO info;
  // The size is fixed; the record is read here only to choose between it and 0.
  return readRecord(file, &info) ? static_cast<DWORD>(sizeof(VersionBlock)) : 0;
}

BOOL GetFileVersionInfoA(LPCSTR file, DWORD, DWORD length, LPVOID data) {
  if (!data || length < sizeof(VersionBlock)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  VersionBlock block{kBlockMagic, static_cast<DWORD>(sizeof(VersionBlock)), {}};
  if (!readRecord(file, &block.info)) return FALSE;
  // Exactly sizeof(VersionBlock) bytes are written, however large length is.
  std::memcpy(data, &block, sizeof block);
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length) {
  if (!block || !subBlock || !buffer) return FALSE;
  VersionBlock header;
  // Copies just the two leading words so they are checked before anything else in the block is
  // used.
  std::memcpy(&header, block, sizeof header.magic + sizeof header.size);
  if (header.magic != kBlockMagic || header.size != sizeof(VersionBlock)) return FALSE;
  // Both separators name the root; any other sub-block fails.
  if (std::strcmp(subBlock, "\\") != 0 && std::strcmp(subBlock, "/") != 0) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  *buffer = const_cast<char*>(static_cast<const char*>(block) + offsetof(VersionBlock, info));
  // buffer points into the caller's block, so it is usable only while that block lives.
  if (length) *length = sizeof(VS_FIXEDFILEINFO);
  return TRUE;
}
