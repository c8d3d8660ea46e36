// Shared libraries on dlopen, with a reference count per handle like Windows modules.
#include "platform/win32/modules.h"
#include "platform/crt.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/win32/shell.h"

#include <cstring>
#include <dlfcn.h>     // Required for: dlopen, dlsym, dlclose
#include <fcntl.h>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The record behind each HMODULE: library is the dlopen handle and references counts the
// LoadLibraryA calls not yet matched by FreeLibrary. Each load calls dlopen and each free calls
// dlclose, so the loader's own count moves in step with this one.
struct QpInstance {
  void* library = nullptr;
  int references = 0;
};

namespace {
// Keyed by dlopen handle, which is the same for a library already loaded, so loading it again
// finds the existing record and hands out the same HMODULE.
struct ModuleTable {
  std::mutex lock;
  std::map<void*, QpInstance*> byLibrary;
};
ModuleTable& modules() {
  // Never destroyed (libraries may be freed during static destruction), and in static storage so an
  // unloaded library holding this layer leaves nothing on the heap.
  alignas(ModuleTable) static unsigned char storage[sizeof(ModuleTable)];
  static ModuleTable* table = new (storage) ModuleTable;
  return *table;
}

bool endsWithDll(const std::string& name) {
  return name.size() >= 4 && stricmp(name.c_str() + name.size() - 4, ".dll") == 0;
}

// Builds the paths to try in order. For example, "dir/Foo.dll" gives "dir/libFoo.so" then
// "dir/Foo.so" and stops there because it has a slash. A bare "Foo.dll" gives those two names in
// the program's folder first, then the same two bare names for dlopen's own search.
std::vector<std::string> candidates(const std::string& name) {
  std::vector<std::string> names;
  if (endsWithDll(name)) {
    size_t slash = name.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string stem = name.substr(folder.size(), name.size() - folder.size() - 4);
    names.push_back(folder + "lib" + stem + ".so");
    names.push_back(folder + stem + ".so");
  } else {
    names.push_back(name);
  }
  if (name.find('/') != std::string::npos) return names;
  // A bare name: the program's folder first, then the system's search.
  char program[MAX_PATH];
  std::vector<std::string> all;
  // The program's folder is used only when its path fitted the buffer whole; otherwise only the
  // system search is tried.
  if (GetModuleFileNameA(nullptr, program, sizeof program) > 0 && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    std::string folder = program;
    folder.resize(folder.find_last_of('/') + 1);
    for (const std::string& n : names) all.push_back(folder + n);
  }
  for (const std::string& n : names) all.push_back(n);
  return all;
}

// Why a file that exists would not load: not an ELF object, or one for another machine.
DWORD loadFailure(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ERROR_MOD_NOT_FOUND;
  unsigned char ident[5] = {};
  ssize_t got = read(fd, ident, sizeof ident);
  close(fd);
  if (got != static_cast<ssize_t>(sizeof ident) || std::memcmp(ident, "\x7f" "ELF", 4) != 0) return ERROR_BAD_EXE_FORMAT;
  // Byte 4 of the ELF identification is the class, 2 for 64-bit and 1 for 32-bit objects; it must
  // match this process's pointer size.
  unsigned char ownClass = sizeof(void*) == 8 ? 2 : 1;
  if (ident[4] != ownClass) return ERROR_BAD_EXE_FORMAT;
  return ERROR_MOD_NOT_FOUND;  // most often a dependency that cannot be found
}
}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD error = ERROR_MOD_NOT_FOUND;
  for (const std::string& path : candidates(name)) {
    struct stat st {};
    bool exists = stat(path.c_str(), &st) == 0;
    // Paths with a slash are skipped when the file is missing. Bare names cannot be checked with
    // stat, so they always go to dlopen. Only a candidate that exists but fails to load replaces
    // the default error, and the last such candidate decides it.
    if (path.find('/') != std::string::npos && !exists) continue;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      if (exists) error = loadFailure(path);
      continue;
    }
    ModuleTable& table = modules();
    std::lock_guard<std::mutex> guard(table.lock);
    // operator[] inserts a null entry for a new library, which is then filled in.
    QpInstance*& module = table.byLibrary[library];
    if (!module) {
      module = new QpInstance;
      module->library = library;
    }
    ++module->references;
    return module;
  }
  SetLastError(error);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  void* library = nullptr;
  {
    ModuleTable& table = modules();
    std::lock_guard<std::mutex> guard(table.lock);
    // The table is keyed by library, not by module, so the module is found by a linear scan of the
    // values.
    for (const auto& entry : table.byLibrary) {
      if (entry.second == module) library = entry.first;
    }
  }
  if (!library || !name) {
    SetLastError(library ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(library, name);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  FARPROC proc = nullptr;
  // dlsym returns an object pointer; it is copied bytewise into the function-pointer type instead
  // of being cast directly.
  std::memcpy(&proc, &symbol, sizeof proc);
  return proc;
}

BOOL FreeLibrary(HMODULE module) {
  void* library = nullptr;
  {
    ModuleTable& table = modules();
    std::lock_guard<std::mutex> guard(table.lock);
    for (auto it = table.byLibrary.begin(); it != table.byLibrary.end(); ++it) {
      if (it->second != module) continue;
      library = it->first;
      // The record goes only with the last reference, but dlclose below runs on every successful
      // call to drop the one dlopen reference this load took.
      if (--module->references == 0) {
        delete module;
        table.byLibrary.erase(it);
      }
      break;
    }
  }
  if (!library) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  dlclose(library);
  return TRUE;
}
