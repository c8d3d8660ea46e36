#include "engine/file/a_file.h"

#include "engine/file/a_fileserver.h"
#include "engine/util/a_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <utility>
#include <sys/stat.h>  // Required for: fstat (a folder opens as a plain file here)
#include <vector>
#include <zzip/zzip.h>

namespace {

#ifdef O_BINARY
const int kOpenBinary = O_BINARY;
#else
const int kOpenBinary = 0;  // no text mode to leave on this system
#endif

zzip_strings_t kPackageExtensions[] = {".zip", ".pak", nullptr};

std::string resolve(const std::string& path) {
  return aFileServer::lpSingleton ? aFileServer::lpSingleton->manglePath(path) : path;
}

// Packages whose directories stay open between reads, so a member is found without reading the
// package's directory again. An entry is trusted only while the package is the same file, unchanged
// since well before the entry was made (its change time at least a second older than the entry:
// time stamps are coarse, and a package rewritten in the same tick would otherwise look the
// same). Members are opened and read under the lock, since they share the package's descriptor.
class PackageCache {
 public:
  static const size_t kPackages = 8;

  ~PackageCache() {
    for (Entry& entry : m_entries) zzip_dir_close(entry.dir);
  }

  std::mutex& lock() { return m_lock; }

  // The open directory of the package file, or null when it does not open as a package (with the
  // lock held); unreadable tells that the file could not be opened at all.
  ZZIP_DIR* directory(const std::string& path, const struct stat& info, bool* unreadable) {
    *unreadable = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
      Entry& entry = m_entries[i];
      if (entry.path != path) continue;
      if (sameFile(entry, info) && trusted(entry)) {
        entry.used = ++m_clock;
        return entry.dir;
      }
      zzip_dir_close(entry.dir);
      m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    zzip_error_t error = ZZIP_NO_ERROR;
    ZZIP_DIR* dir = zzip_dir_open_ext_io(path.c_str(), &error, kPackageExtensions, nullptr);
    if (!dir) {
      *unreadable = error == ZZIP_DIR_OPEN;
      return nullptr;
    }
    if (m_entries.size() >= kPackages) {
      auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                     [](const Entry& a, const Entry& b) { return a.used < b.used; });
      zzip_dir_close(oldest->dir);
      m_entries.erase(oldest);
    }
    Entry entry{path, info, dir, ++m_clock, {}};
    clock_gettime(CLOCK_REALTIME, &entry.opened);
    m_entries.push_back(entry);
    return dir;
  }

 private:
  struct Entry {
    std::string path;
    struct stat info;
    ZZIP_DIR* dir;
    unsigned long long used;
    timespec opened;
  };

  static bool sameFile(const Entry& entry, const struct stat& info) {
    return entry.info.st_dev == info.st_dev && entry.info.st_ino == info.st_ino && entry.info.st_size == info.st_size &&
           entry.info.st_mtim.tv_sec == info.st_mtim.tv_sec && entry.info.st_mtim.tv_nsec == info.st_mtim.tv_nsec &&
           entry.info.st_ctim.tv_sec == info.st_ctim.tv_sec && entry.info.st_ctim.tv_nsec == info.st_ctim.tv_nsec;
  }

  static bool trusted(const Entry& entry) {
    const timespec& changed = entry.info.st_ctim;
    return changed.tv_sec + 1 < entry.opened.tv_sec;
  }

  std::mutex m_lock;
  std::vector<Entry> m_entries;
  unsigned long long m_clock = 0;
};

PackageCache& packageCache() {
  static PackageCache cache;
  return cache;
}

// An open file, with the package lock held while it is a package member.
struct OpenFile {
  ZZIP_FILE* file = nullptr;
  std::unique_lock<std::mutex> lock;

  OpenFile() = default;
  OpenFile(OpenFile&& other) noexcept : file(other.file), lock(std::move(other.lock)) { other.file = nullptr; }
  OpenFile& operator=(OpenFile&&) = delete;
  ~OpenFile() {
    if (file) zzip_close(file);
  }
};

// A member of the first package along the path, looked for as zziplib does: cut the name at its
// last '/', try the part before the cut with each package extension, and move the cut one '/' to
// the left while neither exists. The first package found ends the search.
OpenFile openPackaged(const std::string& real) {
  OpenFile opened;
  size_t cut = real.size();
  while ((cut = real.rfind('/', cut == 0 ? 0 : cut - 1)) != std::string::npos) {
    for (zzip_strings_t* extension = kPackageExtensions; *extension; ++extension) {
      std::string package = real.substr(0, cut) + *extension;
      struct stat info {};
      if (stat(package.c_str(), &info) != 0) continue;
      PackageCache& cache = packageCache();
      opened.lock = std::unique_lock<std::mutex>(cache.lock());
      bool unreadable = false;
      ZZIP_DIR* dir = cache.directory(package, info, &unreadable);
      if (dir) opened.file = zzip_file_open(dir, real.c_str() + cut + 1, ZZIP_CASELESS);
      if (!opened.file) opened.lock.unlock();
      // A package that cannot be opened is passed over, as one that is not there.
      if (unreadable) continue;
      return opened;
    }
    if (cut == 0) break;
  }
  return opened;
}

// A plain file first, then a member of a package along the path. A folder is not a file, although
// the system lets it be opened.
OpenFile openFile(const std::string& real) {
  struct stat info {};
  if (stat(real.c_str(), &info) != 0) return openPackaged(real);
  OpenFile opened;
  opened.file = zzip_open_ext_io(real.c_str(), kOpenBinary, ZZIP_CASELESS, kPackageExtensions, nullptr);
  if (opened.file && zzip_file_real(opened.file)) {
    if (fstat(zzip_realfd(opened.file), &info) != 0 || S_ISDIR(info.st_mode)) {
      zzip_close(opened.file);
      opened.file = nullptr;
    }
  }
  return opened;
}

// The length of an open file, or -1. A member's length comes from its directory entry: seeking to
// the end of a compressed member would inflate it once just to count, and once more to read it.
long long fileLength(ZZIP_FILE* file) {
  if (!zzip_file_real(file)) {
    ZZIP_STAT info{};
    if (zzip_file_stat(file, &info) != 0 || info.st_size < 0) return -1;
    return info.st_size;
  }
  if (zzip_seek(file, 0, SEEK_END) < 0) return -1;
  long long length = zzip_tell(file);
  if (zzip_seek(file, 0, SEEK_SET) != 0) return -1;
  return length;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

char* file_readFullAndMalloc(const std::string& path, int32_t* size) {
  if (size) *size = 0;
  OpenFile opened = openFile(resolve(path));
  ZZIP_FILE* file = opened.file;
  if (!file) {
    writeLog("file_readFullAndMalloc. Error open file: %s", path.c_str());
    return nullptr;
  }
  long long length = fileLength(file);
  if (length < 0) {
    writeLog("file_readFullAndMalloc. Error read file: %s", path.c_str());
    return nullptr;
  }
  if (length > std::numeric_limits<int32_t>::max()) {
    writeLog("file_readFullAndMalloc. File too large: %s", path.c_str());
    return nullptr;
  }
  if (length == 0) {
    return nullptr;
  }
  char* data = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
  if (!data) {
    writeLog("file_readFullAndMalloc. Out of memory: %s", path.c_str());
    return nullptr;
  }
  // A read may deliver less than asked without being at the end.
  long long done = 0;
  while (done < length) {
    zzip_ssize_t got = zzip_read(file, data + done, static_cast<zzip_size_t>(length - done));
    if (got <= 0) break;
    done += got;
  }
  if (done != length) {
    writeLog("file_readFullAndMalloc. Error read file: %s", path.c_str());
    std::free(data);
    return nullptr;
  }
  if (size) *size = static_cast<int32_t>(length);
  return data;
}

bool file_exists(const std::string& path) { return openFile(resolve(path)).file != nullptr; }

bool file_writeFull(const std::string& path, const void* data, size_t length) {
  FILE* file = std::fopen(resolve(path).c_str(), "wb");
  if (!file) return false;
  bool complete = length == 0 || std::fwrite(data, 1, length, file) == length;
  bool closed = std::fclose(file) == 0;
  return complete && closed;
}

std::string file_firstFreeName(const std::string& stem, const std::string& extension) {
  for (unsigned number = 0;; ++number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03u", number);
    std::string name = stem + digits + extension;
    if (!file_exists(name)) return name;
  }
}

std::string file_getDirectory(const std::string& path) {
  std::string real = resolve(path);
  for (size_t i = real.size(); i > 0; --i) {
    if (isSeparator(real[i - 1])) return real.substr(0, i);
  }
  return std::string();
}

std::string file_getExtension(const std::string& path) {
  std::string real = resolve(path);
  for (size_t i = real.size(); i > 0; --i) {
    char c = real[i - 1];
    if (isSeparator(c)) break;
    if (c == '.') return real.substr(i - 1);
  }
  return std::string();
}
