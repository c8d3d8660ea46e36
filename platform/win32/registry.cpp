// The registry as a per-user text file, read when a key is opened.
#include "platform/win32/registry.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"

#include <cstring>
#include <fstream>
#include <map>
#include <string>

// An open key: its full name as asked for (case kept, so keyName can build subkeys from it) and
// the values read from its section when it was opened. Later changes to the file are not seen by
// this handle.
struct QpKey : QpHandle {
  std::string name;
  std::map<std::string, std::string> values;  // by lower-case name
};

namespace {
const char kCurrentUser[] = "HKEY_CURRENT_USER";

// Strips spaces, tabs and carriage returns from both ends, so "  a = b\r" becomes "a = b" and an
// all-blank line becomes empty.
std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// Removes one pair of quotes only when both ends carry one: "\"x\"" gives "x", while a lone "\""
// (size 1) stays as it is.
std::string unquote(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// The stored name of an open key or of a predefined root; empty for anything else.
std::string keyName(HKEY key) {
  if (key == HKEY_CURRENT_USER) return kCurrentUser;
  QpKey* open = qpHandleAs<QpKey>(reinterpret_cast<HANDLE>(key));
  return open ? open->name : std::string();
}
}  // namespace

// Empty when qpConfigHome gives nothing; the ifstream in RegOpenKeyA then fails to open, and every
// key reads as not found.
std::string qpRegistryFile() {
  std::string config = qpConfigHome();
  return config.empty() ? config : config + "/qp2d/registry";
}

// Reads the whole file on each call. A null or empty subKey opens the parent's own name again.
LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string parent = keyName(key);
  if (parent.empty()) return ERROR_INVALID_HANDLE;
  std::string full = parent;
  if (subKey && *subKey) full += std::string("\\") + subKey;
  std::string wanted = qpLowerAscii(full);

  std::ifstream in(qpRegistryFile());
  std::string line;
  bool exists = false;
  bool inside = false;
  // Made before the scan so values can be stored as they are found; it is deleted if no matching
  // section turns up.
  auto* opened = new QpKey;
  opened->name = full;
  while (std::getline(in, line)) {
    std::string text = trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text[0] == '[' && text.back() == ']') {
      std::string section = qpLowerAscii(trim(text.substr(1, text.size() - 2)));
      // Set afresh at each header, so values come only from matching sections. A section that is
      // repeated adds to the earlier one, and a later duplicate name overwrites an earlier one.
      inside = section == wanted;
      // A key exists also when only keys below it are stored.
      if (inside || section.compare(0, wanted.size() + 1, wanted + "\\") == 0) exists = true;
      continue;
    }
    // Split at the first '=', so a value may hold '=': Name = "a=b" stores "name" -> "a=b". Lines
    // before any section, or without '=', are skipped.
    size_t equals = text.find('=');
    if (!inside || equals == std::string::npos) continue;
    opened->values[qpLowerAscii(unquote(trim(text.substr(0, equals))))] = unquote(trim(text.substr(equals + 1)));
  }
  if (!exists) {
    delete opened;
    return ERROR_FILE_NOT_FOUND;
  }
  *result = opened;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  QpKey* open = qpHandleAs<QpKey>(reinterpret_cast<HANDLE>(key));
  if (!open) return ERROR_INVALID_HANDLE;
  auto it = open->values.find(qpLowerAscii(valueName ? valueName : ""));
  if (it == open->values.end()) return ERROR_FILE_NOT_FOUND;
  // Counts the terminating zero: "abc" needs 4.
  DWORD needed = static_cast<DWORD>(it->second.size() + 1);
  if (type) *type = REG_SZ;
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_PARAMETER;
  // For example, *size 3 with "abc" sets *size to 4 and leaves data untouched.
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, it->second.c_str(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  QpKey* open = qpHandleAs<QpKey>(reinterpret_cast<HANDLE>(key));
  if (!open) return ERROR_INVALID_HANDLE;
  delete open;
  return ERROR_SUCCESS;
}
