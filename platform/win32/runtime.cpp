// The private per-user runtime folder that holds named mutexes and the raise channel's sockets,
// and small text helpers shared by the kernel half.
#include "platform/win32/internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>  // Required for: mkdir, lstat
#include <unistd.h>    // Required for: getuid

std::string qpEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string qpLowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

bool qpCopyString(LPSTR buffer, DWORD size, const std::string& text) {
  if (!buffer || size == 0) return false;
  if (text.size() + 1 > size) {
    buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

namespace {
// A folder we made, owned by us and closed to everyone else; anything else is refused.
bool makePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
  if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

uint64_t fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}
}  // namespace

std::string qpRuntimeFolder() {
  std::string base = qpEnv("XDG_RUNTIME_DIR");
  std::string folder;
  if (!base.empty() && base[0] == '/') {
    folder = base + "/qp2d";
  } else {
    folder = "/tmp/qp2d-" + std::to_string(getuid());
  }
  return makePrivateFolder(folder) ? folder : std::string();
}

std::string qpRuntimePath(const char* kind, const std::string& name) {
  std::string folder = qpRuntimeFolder();
  if (folder.empty()) return std::string();
  // Plain names are kept readable; anything else (slashes, backslashes, control characters, long
  // names) becomes a short prefix of its safe characters plus a hash of the whole name.
  bool plain = !name.empty() && name.size() <= 64 && name[0] != '.';
  std::string safe;
  for (unsigned char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.' || c == ' ';
    if (!ok) plain = false;
    if (ok && safe.size() < 32) safe += static_cast<char>(c);
  }
  std::string file;
  if (plain) {
    file = name;
  } else {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(name)));
    file = safe + "#" + hash;
  }
  return folder + "/" + kind + "-" + file;
}
