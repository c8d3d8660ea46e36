// The program's folder, the temporary folder and the shell's special folders on XDG.
#include "platform/win32/shell.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"

#include "platform/win32/window.h"
#include "platform/testing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>       // Required for: O_CLOEXEC
#include <fstream>
#include <mutex>
#include <spawn.h>     // Required for: posix_spawnp
#include <sys/stat.h>  // Required for: stat, mkdir
#include <strings.h>   // Required for: strcasecmp
#include <sys/wait.h>  // Required for: waitpid
#include <thread>      // Required for: the opener's reaper
#include <unistd.h>    // Required for: readlink
#include <vector>

// Passed to posix_spawnp so that zenity and xdg-open get this process's environment, DISPLAY and
// WAYLAND_DISPLAY among it.
extern char** environ;

namespace {
// Guards the three seams below; each reader copies a seam under the lock and calls it afterwards,
// so a picker or opener never runs with the lock held.
std::mutex g_seamLock;
// When non-empty, GetModuleFileNameA reports this path instead of reading /proc/self/exe.
std::string g_moduleFileName;            // test seam: the program's path
QpTestFolderPicker g_folderPicker = nullptr;  // test seam: the picker's stand-in
QpTestShellOpener g_shellOpener = nullptr;    // test seam: the opener's stand-in
}  // namespace

DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size) {
  if (!filename || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Only the program itself, the null module, has a known path; any other handle fails with an
  // empty name.
  if (module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    filename[0] = '\0';
    return 0;
  }
  char path[4096];
  ssize_t length = 0;
  {
    std::lock_guard<std::mutex> guard(g_seamLock);
    // The seam's path is cut to 4095 bytes so that the terminator written at path[length] still
    // fits.
    length = static_cast<ssize_t>(std::min(g_moduleFileName.size(), sizeof path - 1));
    std::memcpy(path, g_moduleFileName.data(), static_cast<size_t>(length));
  }
  // An empty seam falls back to the kernel's link to the running executable; readlink writes no
  // terminator, hence the room of one byte kept for it.
  if (length == 0) length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length < 0) {
    qpSetLastErrorFromErrno();
    filename[0] = '\0';
    return 0;
  }
  path[length] = '\0';
  // As on Windows: a name that does not fit is cut, terminated, and reported as too long.
  if (static_cast<DWORD>(length) >= size) {
    std::memcpy(filename, path, size - 1);
    filename[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // Returning size itself marks the cut: a 13-byte path in an 8-byte buffer gives its first 7
    // bytes and returns 8.
    return size;
  }
  std::memcpy(filename, path, static_cast<size_t>(length) + 1);
  // On success the count leaves out the terminator.
  return static_cast<DWORD>(length);
}

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  std::string path = qpEnv("TMPDIR");
  // An unset or relative TMPDIR gives /tmp, and the result always ends in '/'.
  if (path.empty() || path[0] != '/') path = "/tmp";
  if (path.back() != '/') path += '/';
  // A null or short buffer gets the size needed with the terminator: "/tmp/" in 5 bytes writes
  // nothing and returns 6; in 6 bytes it is copied and 5 is returned.
  if (!buffer || path.size() + 1 > bufferLength) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

namespace {
// HOME counts only when absolute; empty means unknown, and each folder built from it is then empty
// too.
std::string homeFolder() {
  std::string home = qpEnv("HOME");
  return (!home.empty() && home[0] == '/') ? home : std::string();
}

// XDG_DATA_HOME when absolute, else $HOME/.local/share.
std::string dataHome() {
  std::string data = qpEnv("XDG_DATA_HOME");
  if (!data.empty() && data[0] == '/') return data;
  std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.local/share";
}
}  // namespace

// XDG_CONFIG_HOME when absolute, else $HOME/.config; empty when neither is known.
std::string qpConfigHome() {
  std::string config = qpEnv("XDG_CONFIG_HOME");
  if (!config.empty() && config[0] == '/') return config;
  std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.config";
}

namespace {

// An XDG user directory: the environment, then user-dirs.dirs, then $HOME/<fallback>.
std::string userDirectory(const char* key, const char* fallback) {
  // Without a home no user folder is given, even if user-dirs.dirs could name an absolute one.
  std::string home = homeFolder();
  if (home.empty()) return std::string();
  // A missing file ends the loop at once and the fallback is used.
  std::ifstream in(qpConfigHome() + "/user-dirs.dirs");
  std::string line;
  std::string prefix = std::string(key) + "=\"";
  while (std::getline(in, line)) {
    // Only lines that begin exactly with KEY=" match, as in XDG_MUSIC_DIR="$HOME/Music".
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    size_t end = line.rfind('"');
    // The first matching line decides; one without a closing quote goes to the fallback.
    if (end == std::string::npos || end < prefix.size()) break;
    std::string value = line.substr(prefix.size(), end - prefix.size());
    // With HOME=/home/a, "$HOME/Docs" becomes /home/a/Docs.
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    // A value still relative after the expansion is refused for the fallback.
    if (!value.empty() && value[0] == '/') return value;
    break;
  }
  return home + "/" + fallback;
}

std::string specialFolder(int csidl) {
  // Only the low byte picks the folder, so flags such as CSIDL_FLAG_CREATE in the high bits change
  // nothing here; the common folders map to the user's own.
  switch (csidl & 0xFF) {
    case CSIDL_PROFILE: return homeFolder();
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS: return userDirectory("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_MYMUSIC:
    case CSIDL_COMMON_MUSIC: return userDirectory("XDG_MUSIC_DIR", "Music");
    case CSIDL_MYVIDEO:
    case CSIDL_COMMON_VIDEO: return userDirectory("XDG_VIDEOS_DIR", "Videos");
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return userDirectory("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_STARTUP: {
      std::string config = qpConfigHome();
      return config.empty() ? config : config + "/autostart";
    }
    case CSIDL_STARTMENU:
    case CSIDL_PROGRAMS:
    case CSIDL_COMMON_STARTMENU:
    case CSIDL_COMMON_PROGRAMS: {
      std::string data = dataHome();
      return data.empty() ? data : data + "/applications";
    }
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA: return dataHome();
    default: return std::string();
  }
}
}  // namespace

BOOL SHGetSpecialFolderPathA(HWND, LPSTR path, int csidl, BOOL create) {
  std::string folder = specialFolder(csidl);
  if (folder.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // mkdir makes only the last level, and its result does not change the answer: an existing folder
  // or a failed creation still returns the path.
  if (create || (csidl & CSIDL_FLAG_CREATE)) mkdir(folder.c_str(), 0755);
  if (!qpCopyString(path, MAX_PATH, folder)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  return TRUE;
}

BOOL PathIsDirectoryA(LPCSTR path) {
  if (!path) return FALSE;
  struct stat st {};
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

// ---- Shell item lists ----
struct QpItemIdList {
  // False only for the drives item, which has no path.
  bool fileSystem;
  char path[MAX_PATH];
};

namespace {
// Allocated with malloc so that CoTaskMemFree frees it.
LPITEMIDLIST makeItem(const std::string& path, bool fileSystem) {
  // A path of MAX_PATH bytes or more leaves no room for its terminator, so no item is made.
  if (path.size() >= MAX_PATH) return nullptr;
  auto* item = static_cast<QpItemIdList*>(std::malloc(sizeof(QpItemIdList)));
  if (!item) return nullptr;
  item->fileSystem = fileSystem;
  std::memcpy(item->path, path.c_str(), path.size() + 1);
  return item;
}
}  // namespace

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* item) {
  if (!item) return E_INVALIDARG;
  *item = nullptr;
  // The drives item has an empty path and no file system, so SHGetPathFromIDListA fails for it.
  if ((csidl & 0xFF) == CSIDL_DRIVES) {
    *item = makeItem(std::string(), false);
  } else {
    std::string folder = specialFolder(csidl);
    if (folder.empty()) return E_INVALIDARG;
    *item = makeItem(folder, true);
  }
  // E_FAIL when the item could not be made: a path too long or no memory.
  return *item ? S_OK : E_FAIL;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, LPSTR path) {
  if (!path) return FALSE;
  // Cleared first so that the caller's buffer holds a string on every failure.
  path[0] = '\0';
  if (!item || !item->fileSystem || !item->path[0]) return FALSE;
  return qpCopyString(path, MAX_PATH, item->path) ? TRUE : FALSE;
}

// ---- Folder picker ----
namespace {
// Points at the selection of the SHBrowseForFolderA call running on this thread, so the callback's
// messages land there; thread_local keeps pickers on different threads apart.
thread_local std::string* t_pickerSelection = nullptr;

LRESULT CALLBACK pickerProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  // A nonzero wParam marks lParam as a path string; a selection given as an item list is ignored.
  if (message == BFFM_SETSELECTIONA && wParam && t_pickerSelection) {
    *t_pickerSelection = lParam ? reinterpret_cast<const char*>(lParam) : "";
  }
  return 0;
}

bool hasDisplay() { return !qpEnv("DISPLAY").empty() || !qpEnv("WAYLAND_DISPLAY").empty(); }

// zenity's folder chooser; the chosen path, or empty when cancelled or not available.
std::string runZenity(const std::string& title, const std::string& initial) {
  std::vector<std::string> args = {"--file-selection", "--directory", "--title", title};
  if (!initial.empty()) {
    args.push_back("--filename");
    args.push_back(initial + "/");
  }
  std::string chosen;
  // Any nonzero status, a cancel or the -1 for no display or no zenity, gives an empty choice.
  if (qpRunZenity(args, &chosen) != 0) return std::string();
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  return chosen;
}
}  // namespace

LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA info) {
  if (!info) return nullptr;
  std::string selection;
  auto* dialog = new QpWindow;
  dialog->className = "#32770";
  dialog->style = WS_CHILD;  // a dialog of this thread only: never published to other processes
  dialog->proc = pickerProc;
  // Registered only while the callback runs, so the handle it gets is a known window whose
  // procedure is pickerProc.
  qpRegisterWindow(dialog);
  // The previous pointer is saved and put back, so a picker started from inside the callback does
  // not leave this one's pointer behind.
  std::string* outer = t_pickerSelection;
  t_pickerSelection = &selection;
  if (info->lpfn) info->lpfn(dialog, BFFM_INITIALIZED, 0, info->lParam);
  t_pickerSelection = outer;
  qpUnregisterWindow(dialog);
  delete dialog;

  std::string title = info->lpszTitle ? info->lpszTitle : "";
  QpTestFolderPicker picker = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_seamLock);
    picker = g_folderPicker;
  }
  std::string chosen;
  // The seam's picker wins; with neither a seam nor a display no dialog is shown and the call
  // returns null.
  if (picker) {
    chosen = picker(title, selection);
  } else if (hasDisplay()) {
    chosen = runZenity(title, selection);
  }
  if (chosen.empty()) return nullptr;
  if ((info->ulFlags & BIF_RETURNONLYFSDIRS) && !PathIsDirectoryA(chosen.c_str())) return nullptr;
  if (info->pszDisplayName) {
    size_t slash = chosen.find_last_of('/');
    // The display name is the last component: "/home/a/Music" gives "Music"; a path ending in '/'
    // or without one is used whole, and a name too long becomes empty.
    std::string name = slash == std::string::npos || slash + 1 == chosen.size() ? chosen : chosen.substr(slash + 1);
    if (!qpCopyString(info->pszDisplayName, MAX_PATH, name)) info->pszDisplayName[0] = '\0';
  }
  // Allocated by makeItem, so the caller frees it with CoTaskMemFree.
  return makeItem(chosen, true);
}

int qpRunZenity(const std::vector<std::string>& args, std::string* output) {
  if (!hasDisplay()) return -1;
  int out[2];
  // Both ends are close-on-exec; the child still gets the write end as its stdout because dup2
  // clears that flag on the copy.
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> texts = {"zenity"};
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into texts, which must outlive the spawn.
  for (std::string& text : texts) argv.push_back(&text[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed so that read sees the end of the pipe once zenity exits.
  close(out[1]);
  int status = -1;
  if (spawned == 0) {
    char buffer[1024];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
      // Collecting stops once 65536 bytes are held (one read may pass it by up to 1023), but the
      // pipe is still drained so that zenity never blocks on a full pipe.
      if (output && output->size() < 65536) output->append(buffer, static_cast<size_t>(got));
    }
    int waited = 0;
    // Only a normal exit gives a status; a child ended by a signal leaves -1.
    if (waitpid(pid, &waited, 0) == pid && WIFEXITED(waited)) status = WEXITSTATUS(waited);
  }
  close(out[0]);
  return status;
}

// ---- Opening documents and addresses ----
namespace {
HINSTANCE shellResult(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

// Starts the program of argv[0] from the path with stdin on /dev/null; a thread of its own waits
// for it, so it never lingers as a zombie.
bool startDetached(std::vector<std::string> texts) {
  // The strings are taken by value because argv points into them and must be writable.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(&text[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  // The detached thread holds only the pid and reaps the child whenever it exits.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT) {
  // A name beginning with '-' is refused so that xdg-open cannot read it as an option.
  if (!file || !file[0] || file[0] == '-') {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return shellResult(ERROR_FILE_NOT_FOUND);
  }
  // Only a null or empty verb or "open", in any case, is handled.
  if (verb && verb[0] && strcasecmp(verb, "open") != 0) {
    SetLastError(ERROR_NO_ASSOCIATION);
    return shellResult(SE_ERR_NOASSOC);
  }
  const std::vector<std::string> argv = {"xdg-open", file};
  QpTestShellOpener opener = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_seamLock);
    opener = g_shellOpener;
  }
  // The seam's opener replaces the real start; without one, nothing starts unless a display
  // exists.
  const bool started = opener ? opener(argv) : hasDisplay() && startDetached(argv);
  if (!started) {
    SetLastError(ERROR_NO_ASSOCIATION);
    return shellResult(SE_ERR_NOASSOC);
  }
  // ShellExecute reports success with any value above 32.
  return shellResult(42);
}

// ---- Test seams ----
void qpTestSetModuleFileName(const std::string& path) {
  // An empty path brings back /proc/self/exe; a null picker or opener brings back zenity or
  // xdg-open.
  std::lock_guard<std::mutex> guard(g_seamLock);
  g_moduleFileName = path;
}

void qpTestSetFolderPicker(QpTestFolderPicker picker) {
  std::lock_guard<std::mutex> guard(g_seamLock);
  g_folderPicker = picker;
}

void qpTestSetShellOpener(QpTestShellOpener opener) {
  std::lock_guard<std::mutex> guard(g_seamLock);
  g_shellOpener = opener;
}
