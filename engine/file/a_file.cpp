#include "engine/file/a_file.h"

#include "engine/file/a_fileserver.h"
#include "engine/util/a_log.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>  // Required for: fstat (a folder opens as a plain file here)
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

// A plain file first, then a member of a package along the path. A folder is not a file, although
// the system lets it be opened.
ZZIP_FILE* openFile(const std::string& real) {
  ZZIP_FILE* file = zzip_open_ext_io(real.c_str(), kOpenBinary, ZZIP_CASELESS, kPackageExtensions, nullptr);
  if (file && zzip_file_real(file)) {
    struct stat info {};
    if (fstat(zzip_realfd(file), &info) != 0 || S_ISDIR(info.st_mode)) {
      zzip_close(file);
      return nullptr;
    }
  }
  return file;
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
  ZZIP_FILE* file = openFile(resolve(path));
  if (!file) {
    writeLog("file_readFullAndMalloc. Error open file: %s", path.c_str());
    return nullptr;
  }
  long long length = fileLength(file);
  if (length < 0) {
    writeLog("file_readFullAndMalloc. Error read file: %s", path.c_str());
    zzip_close(file);
    return nullptr;
  }
  if (length > std::numeric_limits<int32_t>::max()) {
    writeLog("file_readFullAndMalloc. File too large: %s", path.c_str());
    zzip_close(file);
    return nullptr;
  }
  if (length == 0) {
    zzip_close(file);
    return nullptr;
  }
  char* data = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
  if (!data) {
    writeLog("file_readFullAndMalloc. Out of memory: %s", path.c_str());
    zzip_close(file);
    return nullptr;
  }
  // A read may deliver less than asked without being at the end.
  long long done = 0;
  while (done < length) {
    zzip_ssize_t got = zzip_read(file, data + done, static_cast<zzip_size_t>(length - done));
    if (got <= 0) break;
    done += got;
  }
  zzip_close(file);
  if (done != length) {
    writeLog("file_readFullAndMalloc. Error read file: %s", path.c_str());
    std::free(data);
    return nullptr;
  }
  if (size) *size = static_cast<int32_t>(length);
  return data;
}

bool file_exists(const std::string& path) {
  ZZIP_FILE* file = openFile(resolve(path));
  if (!file) return false;
  zzip_close(file);
  return true;
}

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
