// The instance mutex's name: one per host program path, shared by every process of that host.
#include "adsdk/zeq_shell.h"

#include <cstring>
#include <string>

namespace {
// Our own letter for each first letter (drive letters on Windows-style paths).
const char kFirstLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
}  // namespace

void CZeqShellDLL::MakeInstanceMutexName(char* buffer, const char* baseName) const {
  if (!buffer) return;
  char program[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  std::string name = length > 0 && length < sizeof program ? std::string(program, length) : std::string();
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] == '\\' || name[i] == '/') name[i] = '.';
  }
  name += ".";
  name += baseName ? baseName : "";
  char first = name[0];
  if (first >= 'a' && first <= 'z') name[0] = kFirstLetters[first - 'a'];
  if (first >= 'A' && first <= 'Z') name[0] = kFirstLetters[first - 'A'];
  // A name, not a path: a longer one is cut, as two processes of one host cut it alike.
  if (name.size() > MAX_PATH - 1) name.resize(MAX_PATH - 1);
  std::memcpy(buffer, name.c_str(), name.size() + 1);
}
