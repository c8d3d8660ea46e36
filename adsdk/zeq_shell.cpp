/*
 * Implements the one shell object: it is created and destroyed through g_shell, builds the init
 * record, binds and checks the implementation's entries, forwards calls, and builds the update
 * paths. Each entry is bound by LoadFunctions from the single ZEQ_IMPL_ENTRIES list after the
 * library loads. UnloadLibrary frees the module and rebinds, which leaves every entry null. Most
 * forwarders run through Forward, which returns 0 while disabled and -1 for an unbound entry or a
 * call the fault guard stopped. Backup and download paths depend on the two update numbers that
 * InitEx takes from the record, so they read "0_0" before any init.
 */
#include "adsdk/zeq_shell.h"
#include "adsdk/fault_guard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {
// Null until the first GetInstance call, and null again after DestroyInstance.
CZeqShellDLL* g_shell = nullptr;

// The two words are joined into the update root's folder name by GetUpdateRoot.
const char kUpdateRootWord1[] = "Zorvane";
const char kUpdateRootWord2[] = "Update";

// GetProcAddress's result as the entry's own type; null when the library lacks it.
template <typename Entry>
void bind(HMODULE module, const char* name, Entry* slot) {
  // memcpy moves the raw pointer bits into the typed slot, which is only valid when both pointer
  // sizes match.
  static_assert(sizeof(Entry) == sizeof(FARPROC), "entries are plain function pointers");
  // With no module every entry binds to null; UnloadLibrary relies on this to clear all entries.
  FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
  std::memcpy(slot, &proc, sizeof proc);
}

// Strictly less than MAX_PATH, leaving room for the terminator.
bool fits(const std::string& path) { return path.size() < MAX_PATH; }

zeq_arg arg(const void* pointer) { return reinterpret_cast<zeq_arg>(pointer); }
}  // namespace

CZeqShellDLL* CZeqShellDLL::GetInstance() {
  if (!g_shell) g_shell = new CZeqShellDLL;
  return g_shell;
}

void CZeqShellDLL::DestroyInstance() {
  delete g_shell;
  g_shell = nullptr;
}

CZeqShellDLL::~CZeqShellDLL() {
  // The library is freed before the mutex is closed, and the logger is deleted last.
  UnloadLibrary();
  CloseInstanceMutex();
  delete m_logger;
}

void CZeqShellDLL::Init(int32_t record[ZEQ_INIT_RECORD_WORDS], zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4,
                        zeq_arg a5) {
  // Word 0 is the record's size in bytes: 10 words of 4 bytes give 40.
  const int32_t words[ZEQ_INIT_RECORD_WORDS] = {
      static_cast<int32_t>(ZEQ_INIT_RECORD_WORDS * sizeof(int32_t)), 0x800F, static_cast<int32_t>(a1),
      static_cast<int32_t>(a2), static_cast<int32_t>(a3), static_cast<int32_t>(a4), 0, 0, static_cast<int32_t>(a5), 0};
  std::memcpy(record, words, sizeof words);
}

int CZeqShellDLL::InitEx(zeq_arg a, zeq_arg b, zeq_arg c, const int32_t* record, zeq_arg d, zeq_arg e) {
  // A disabled shell returns before reading the record, so the update numbers keep their earlier
  // values.
  if (!m_enabled) return 0;
  if (!record) return -1;
  // For example, words 2 and 3 holding 7 and 3 make the backup path "<root>7_3/Backup/".
  m_firstUpdate = record[2];
  m_secondUpdate = record[3];
  // A missing library is taken from its backup by the init step, where the log can tell about it.
  if (OnBeforeInit(ZEQ_COMMON_LIBRARY) != 1 || !m_pfnInit) return -1;
  return Forward(m_pfnInit, a, b, c, arg(record), d, e);
}

int CZeqShellDLL::Close(zeq_arg a, zeq_arg b, zeq_arg c) {
  if (!m_enabled) return 0;
  // With no logger active, a temporary one writes the start line and is destroyed at the end of
  // the block.
  if (!m_logger) {
    CShellLogger logger;
    logger.Log(8, "%s Starting...", "CZeqShellDLL::Close");
  }
  // The close entry runs while the library is still loaded. Afterwards every forwarder returns -1
  // until a new init binds the entries again.
  int result = m_pfnClose ? Forward(m_pfnClose, a, b, c) : -1;
  UnloadLibrary();
  CloseInstanceMutex();
  return result;
}

void CZeqShellDLL::LoadFunctions() {
  HMODULE module = m_library.GetModule();
// The entry name is stringized, so the exported symbol must match the list's spelling exactly.
#define ZEQ_BIND_ENTRY(name, pointer, type, required, reported) bind(module, #name, &pointer);
  ZEQ_IMPL_ENTRIES(ZEQ_BIND_ENTRY)
#undef ZEQ_BIND_ENTRY
}

int CZeqShellDLL::CheckFunctions() const {
  bool complete = true;
// Entries flagged 0 never fail the check, which is why 5 of the 22 are optional.
#define ZEQ_CHECK_ENTRY(name, pointer, type, required, reported) complete = complete && (!(required) || pointer);
  ZEQ_IMPL_ENTRIES(ZEQ_CHECK_ENTRY)
#undef ZEQ_CHECK_ENTRY
  return complete ? 1 : 0;
}

void CZeqShellDLL::GetMissingFunctions(char* buffer, size_t size) const {
  if (!buffer || size == 0) return;
  struct Reported {
    int place;
    bool missing;
    const char* text;
  };
  // Every required entry is named, so a library lacking only one never fails with an empty reason.
  Reported entries[] = {
#define ZEQ_REPORT_ENTRY(name, pointer, type, required, reported) {reported, !pointer, #pointer " == NULL"},
      ZEQ_IMPL_ENTRIES(ZEQ_REPORT_ENTRY)
#undef ZEQ_REPORT_ENTRY
  };
  // Sorting by place puts the place-0 entries first (they are skipped) and keeps list order among
  // equal places. For example, missing close and move entries give "m_pfnClose == NULL;
  // m_pfnMoveAdWindow == NULL". ExA has a place of its own and is reported even though it is
  // optional.
  std::stable_sort(std::begin(entries), std::end(entries),
                   [](const Reported& a, const Reported& b) { return a.place < b.place; });
  std::string report;
  for (const Reported& entry : entries) {
    if (entry.place == 0 || !entry.missing) continue;
    if (!report.empty()) report += "; ";
    report += entry.text;
  }
  // The report is cut to fit the terminator: size 10 with a 20-character report copies 9
  // characters.
  size_t length = report.size() < size ? report.size() : size - 1;
  std::memcpy(buffer, report.data(), length);
  buffer[length] = '\0';
}

// ---- Forwarders ----
template <typename Entry, typename... Args>
int CZeqShellDLL::Forward(Entry entry, Args... args) {
  if (!m_enabled) return 0;
  if (!entry) return -1;
  int result = -1;
  // A library result of -1 cannot be told apart from a guard failure or a missing entry.
  if (!zeq::Guarded([&] { result = entry(args...); })) return -1;
  return result;
}

int CZeqShellDLL::QueryAdFileName(zeq_arg id, zeq_arg b, char* buffer, int* length) {
  return Forward(m_pfnQueryAdFileName, id, b, arg(buffer), arg(length));
}

int CZeqShellDLL::QueryAdFileNameEx(zeq_arg id, char* buffer, int* length) {
  return Forward(m_pfnQueryAdFileNameEx, id, arg(buffer), arg(length));
}

int CZeqShellDLL::ShowFlashAD(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                              zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13) {
  return Forward(m_pfnShowFlashAD, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13);
}

int CZeqShellDLL::ShowADWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                               zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13, zeq_arg a14,
                               zeq_arg a15) {
  return Forward(m_pfnShowADWindow, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15);
}

int CZeqShellDLL::ShowADWindowEx(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                                 zeq_arg a8, zeq_arg a9, zeq_arg a10) {
  return Forward(m_pfnShowADWindowEx, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

int CZeqShellDLL::ShowADWindowExA(zeq_arg a, zeq_arg b, int* p, int* q) {
  return Forward(m_pfnShowAdWindowExA, a, b, arg(p), arg(q));
}

int CZeqShellDLL::ShowADWindowExB(zeq_arg a, zeq_arg b, int* p, int* q, zeq_arg c) {
  return Forward(m_pfnShowAdWindowExB, a, b, arg(p), arg(q), c);
}

int CZeqShellDLL::ShowBKWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                               zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13, zeq_arg a14,
                               zeq_arg a15) {
  return Forward(m_pfnShowBKWindow, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15);
}

int CZeqShellDLL::ShowBKWindowEx(zeq_arg a, zeq_arg b, zeq_arg c) { return Forward(m_pfnShowBkWindowEx, a, b, c); }

int CZeqShellDLL::UpdateBKWindow(zeq_arg a, zeq_arg b) { return Forward(m_pfnUpdateBKWindow, a, b); }

int CZeqShellDLL::ShowSmartWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6,
                                  zeq_arg a7) {
  return Forward(m_pfnShowSmartWindow, a1, a2, a3, a4, a5, a6, a7);
}

int CZeqShellDLL::CloseFlashAD(zeq_arg a, zeq_arg b) { return Forward(m_pfnCloseFlashAD, a, b); }

int CZeqShellDLL::SetFocus(zeq_arg a, zeq_arg b, zeq_arg c) { return Forward(m_pfnSetFocus, a, b, c); }

int CZeqShellDLL::Unzip(zeq_arg a, zeq_arg b) { return Forward(m_pfnUnzip, a, b); }

int CZeqShellDLL::QueryAdInfo(zeq_arg a, zeq_arg b) { return Forward(m_pfnQueryAdInfo, a, b); }

int CZeqShellDLL::QueryGameInfo(zeq_arg a, zeq_arg b) { return Forward(m_pfnQueryGame, a, b); }

int CZeqShellDLL::QueryAd(zeq_arg a, zeq_arg b, zeq_arg c, zeq_arg d) {
  return m_pfnQueryAd ? m_pfnQueryAd(a, b, c, d) : -1;
}

void CZeqShellDLL::MoveAdWindow(zeq_arg a, zeq_arg b) {
  if (!m_enabled || !m_pfnMoveAdWindow) return;
  ZeqMoveFn entry = m_pfnMoveAdWindow;
  // Only the entry pointer is copied for the lambda. Whatever the guard reports is ignored.
  zeq::Guarded([&] { entry(a, b); });
}

int CZeqShellDLL::QueryAdEx(zeq_arg a, int* id, char* buffer, bool focus, zeq_arg e) {
  const int kBufferSize = 256;
  // The fallback id is a*20+19; for example, a=2 gives 59. It is cut to int.
  int fallback = static_cast<int>(a * 20 + 19);
  if (!m_pfnQueryAdExA) {
    if (id) *id = fallback;
    return -1;
  }
  // A result of -1 is treated as "no ad id", and the fallback id is used for the out value and the
  // focus call.
  int given = m_pfnQueryAdExA(a, e);
  if (given == -1) {
    if (id) *id = fallback;
    // Clears all 256 bytes, the buffer size the header requires.
    if (buffer) std::memset(buffer, 0, kBufferSize);
    // Same call shape as ZeqGameSetHotSpotStatus with status 3.
    if (focus) SetFocus(fallback, 1, 3);
    return -1;
  }
  if (id) *id = given;
  if (focus) SetFocus(given, 1, 3);
  // The library is told the buffer holds 256 bytes. The length it writes back is discarded.
  int length = kBufferSize;
  return QueryAdFileName(given, 0, buffer, &length);
}

// ---- Paths ----
bool CZeqShellDLL::GetModuleFolder(std::string* folder) const {
  char program[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  if (length == 0 || length >= sizeof program) return false;
  char drive[_MAX_DRIVE], directory[_MAX_DIR];
  if (_splitpath_s(program, drive, sizeof drive, directory, sizeof directory, nullptr, 0, nullptr, 0) != 0) return false;
  std::string result = std::string(drive) + directory;
  // A folder not ending in '/' gets one added, so joined names never run together.
  if (result.empty() || result.back() != '/') result += '/';
  if (!fits(result)) return false;
  *folder = result;
  return true;
}

bool CZeqShellDLL::GetUpdateRoot(std::string* root) const {
  std::string folder;
  if (!GetModuleFolder(&folder)) return false;
  std::string result = folder + kUpdateRootWord1 + kUpdateRootWord2 + "/";
  if (!fits(result)) return false;
  *root = result;
  return true;
}

namespace {
bool updateFolder(const std::string& root, int32_t first, int32_t second, const char* name, std::string* path) {
  char text[MAX_PATH];
  // For example, root "/g/ZorvaneUpdate/" with 7, 3 and "Backup" gives
  // "/g/ZorvaneUpdate/7_3/Backup/". Truncated output returns false.
  int length = std::snprintf(text, sizeof text, "%s%d_%d/%s/", root.c_str(), first, second, name);
  if (length < 0 || length >= static_cast<int>(sizeof text)) return false;
  *path = text;
  return true;
}
}  // namespace

bool CZeqShellDLL::GetBackupPath(std::string* path) const {
  std::string root;
  return GetUpdateRoot(&root) && updateFolder(root, m_firstUpdate, m_secondUpdate, "Backup", path);
}

bool CZeqShellDLL::GetDownloadPath(std::string* path) const {
  std::string root;
  return GetUpdateRoot(&root) && updateFolder(root, m_firstUpdate, m_secondUpdate, "Downloaded", path);
}

// ---- Library ----
void CZeqShellDLL::UnloadLibrary() {
  // The module is released first, so the rebind finds no module and nulls every entry.
  m_library.Free();
  LoadFunctions();  // without a module every entry binds to null
}

void CZeqShellDLL::CloseInstanceMutex() {
  if (m_instanceMutex) CloseHandle(m_instanceMutex);
  // Clearing the handle lets Close and then the destructor both call this without closing the
  // handle twice.
  m_instanceMutex = nullptr;
}
