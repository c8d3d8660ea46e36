// The kernel side of windows: the class table, the local window registry, the single-instance raise
// channel, FindWindowA, DefWindowProcA and message boxes in print mode.
#include "platform/crt.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/win32/window.h"
#include "platform/testing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <fcntl.h>       // Required for: O_CLOEXEC
#include <poll.h>        // Required for: poll
#include <sys/socket.h>  // Required for: socket, SO_PEERCRED
#include <sys/stat.h>
#include <sys/time.h>    // Required for: timeval
#include <sys/un.h>      // Required for: sockaddr_un
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// ---- Window classes ----
struct ClassRecord {
  // Keeps the process-wide state behind the window API: a class table keyed by lower-case name, a
  // registry of live windows, and, for each top-level window, an attempt to bind a Unix stream
  // socket named after its class, which a detached thread polls for raise requests. FindWindowA
  // searches the registry first, then wraps a socket file it finds in a remote window object that
  // qpSendRaiseRequest contacts. Observer windows are reached by handle number through datagram
  // sockets. Registry and class lookups each take their own mutex. Message boxes record each call
  // for tests, then use an installed dialog, standard error or qpRunZenity.
  WNDCLASSEXA record{};
  std::string name;
  std::string menu;
};
struct ClassTable {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<ClassRecord>> classes;  // by lower-case name
};
ClassTable& classTable() {
  static ClassTable table;
  return table;
}
}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ClassTable& table = classTable();
  std::lock_guard<std::mutex> guard(table.lock);
  std::string key = qpLowerAscii(windowClass->lpszClassName);
  // Names match case-insensitively for ASCII, so registering "Main" after "main" fails.
  if (table.classes.count(key)) {
    SetLastError(ERROR_ALREADY_EXISTS);  // ERROR_CLASS_ALREADY_EXISTS on Windows
    return 0;
  }
  // The record owns copies of the class and menu names and points its structure at them, so the
  // caller's strings may go away afterwards; the copies stay put because the record lives behind a
  // unique_ptr.
  auto record = std::make_unique<ClassRecord>();
  record->record = *windowClass;
  record->name = windowClass->lpszClassName;
  record->record.lpszClassName = record->name.c_str();
  if (windowClass->lpszMenuName) {
    record->menu = windowClass->lpszMenuName;
    record->record.lpszMenuName = record->menu.c_str();
  }
  table.classes[key] = std::move(record);
  // The atom is 0xC000 plus the table size after insertion: the first class gives 0xC001, the
  // second 0xC002.
  return static_cast<ATOM>(0xC000 + table.classes.size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  if (!className) return FALSE;
  ClassTable& table = classTable();
  std::lock_guard<std::mutex> guard(table.lock);
  if (table.classes.erase(qpLowerAscii(className)) == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);  // ERROR_CLASS_DOES_NOT_EXIST on Windows
    return FALSE;
  }
  return TRUE;
}

const WNDCLASSEXA* qpFindWindowClass(const char* className) {
  if (!className) return nullptr;
  ClassTable& table = classTable();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.classes.find(qpLowerAscii(className));
  // The pointer is used after the lock is released; it stays valid until the class is
  // unregistered.
  return it == table.classes.end() ? nullptr : &it->second->record;
}

// ---- Local windows and the raise channel ----
namespace {
struct Listener {
  QpWindow* window = nullptr;
  int fd = -1;
  std::string path;
  // The socket file's identity as bound, so stopListening unlinks only that file and not one
  // another instance later put at the same path.
  dev_t device = 0;
  ino_t inode = 0;
};

struct WindowRegistry {
  std::mutex lock;
  std::vector<QpWindow*> windows;
  std::vector<Listener> listeners;
  std::map<std::string, std::unique_ptr<QpWindow>> remotes;  // by socket path
  std::thread thread;
  // A self-pipe: writing 'r' makes listenLoop rebuild its poll set, and 'q' ends the loop.
  int wake[2] = {-1, -1};
  // Runs on the listener thread with the registry lock held, once for each accepted raise request.
  QpRaiseHandler handler = nullptr;
};
WindowRegistry& registry() {
  // The listener may outlive static destruction: never destroyed, and in static storage so an
  // unloaded library holding this layer leaves nothing on the heap.
  alignas(WindowRegistry) static unsigned char storage[sizeof(WindowRegistry)];
  static WindowRegistry* instance = new (storage) WindowRegistry;
  return *instance;
}

std::string socketPathFor(const std::string& className) {
  std::string path = qpRuntimePath("window", qpLowerAscii(className));
  // A path too long for sun_path comes back empty, which fillAddress and isOurSocket then reject.
  return path.size() < sizeof(sockaddr_un{}.sun_path) ? path : std::string();
}

// A socket file of ours (same user, private folder): never a file someone else planted.
bool isOurSocket(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link to a socket is refused; the file's owner must
  // be the calling user.
  return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

bool fillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  // Copies the terminator too; the length check above leaves room for it.
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Reads one request from an accepted peer: only a same-uid peer sending exactly "raise\n" counts.
void serveConnection(int fd, QpWindow* window) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  // SO_PEERCRED gives the connecting process's credentials, so another user's connection is
  // dropped before any byte is read.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.uid != getuid()) return;
  pollfd waiter{fd, POLLIN, 0};
  // Waits at most one second, so a silent peer holds up the listener thread, which serves
  // connections one at a time, no longer than that.
  if (poll(&waiter, 1, 1000) <= 0) return;
  char request[16] = {};
  ssize_t got = recv(fd, request, sizeof request - 1, 0);
  // A single recv must bring exactly six bytes; "raise\n" split over two writes, or followed by
  // more bytes, is ignored.
  if (got != 6 || std::memcmp(request, "raise\n", 6) != 0) return;
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  // The window may have gone while the request was read.
  if (std::find(reg.windows.begin(), reg.windows.end(), window) == reg.windows.end()) return;
  // Counted even when no handler is set, so qpTestRaiseRequests sees every accepted request.
  ++window->raiseRequests;
  if (reg.handler) reg.handler(window);
}

void listenLoop() {
  QpAltStack signalStack;
  WindowRegistry& reg = registry();
  for (;;) {
    // Rebuilt each round from a copy made under the lock, so the lock is not held while poll
    // blocks; owners[i] pairs with fds[i], and index 0 is the wake pipe.
    std::vector<pollfd> fds;
    std::vector<QpWindow*> owners;
    {
      std::lock_guard<std::mutex> guard(reg.lock);
      fds.push_back({reg.wake[0], POLLIN, 0});
      owners.push_back(nullptr);
      for (const Listener& l : reg.listeners) {
        fds.push_back({l.fd, POLLIN, 0});
        owners.push_back(l.window);
      }
    }
    // Any poll error other than EINTR ends the thread.
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // A wake byte takes priority: pending connections are polled again in the next round with the
    // new listener set.
    if (fds[0].revents) {
      char byte = 0;
      if (read(reg.wake[0], &byte, 1) == 1 && byte == 'q') return;
      continue;  // the listener set changed
    }
    for (size_t i = 1; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      int peer = accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) continue;
      serveConnection(peer, owners[i]);
      close(peer);
    }
  }
}

void wakeListener(char byte) {
  WindowRegistry& reg = registry();
  if (reg.wake[1] >= 0) {
    ssize_t ignored = write(reg.wake[1], &byte, 1);
    (void)ignored;
  }
}

// Called with the registry locked.
void startListening(QpWindow* window) {
  WindowRegistry& reg = registry();
  std::string path = socketPathFor(window->className);
  sockaddr_un address{};
  if (!fillAddress(path, &address)) return;
  // A live socket under this name belongs to another instance: leave it alone.
  int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return;
  bool alive = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  if (alive) return;
  // Reached only when nobody answered, so any file left at the path is not being listened on.
  unlink(path.c_str());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return;
  }
  struct stat st {};
  stat(path.c_str(), &st);
  // Device and inode are taken right after bind for stopListening's ownership check.
  reg.listeners.push_back({window, fd, path, st.st_dev, st.st_ino});
  if (reg.wake[0] < 0) {
    if (pipe2(reg.wake, O_CLOEXEC) != 0) return;
  }
  // The first listener starts the thread; later ones send 'r' so its next poll includes the new
  // socket.
  if (!reg.thread.joinable()) {
    reg.thread = std::thread(listenLoop);
    reg.thread.detach();  // lives with the process; stopped with 'q' when the last window goes
  } else {
    wakeListener('r');
  }
}

void stopListening(QpWindow* window) {
  WindowRegistry& reg = registry();
  for (auto it = reg.listeners.begin(); it != reg.listeners.end();) {
    if (it->window != window) {
      ++it;
      continue;
    }
    // Remove the socket file only if it is still ours.
    struct stat st {};
    if (stat(it->path.c_str(), &st) == 0 && st.st_dev == it->device && st.st_ino == it->inode) {
      unlink(it->path.c_str());
    }
    close(it->fd);
    it = reg.listeners.erase(it);
  }
  // Wakes the thread even when nothing was removed, so its poll set stops holding the closed
  // descriptor.
  wakeListener('r');
}
}  // namespace

void qpRegisterWindow(QpWindow* window) {
  if (!window) return;
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  reg.windows.push_back(window);
  // Child windows get no socket, and FindWindowA skips them as well.
  if (!(window->style & WS_CHILD)) startListening(window);
}

void qpUnregisterWindow(QpWindow* window) {
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  // The window leaves the list first, so a raise request the listener thread handles afterwards
  // finds it gone and is dropped.
  reg.windows.erase(std::remove(reg.windows.begin(), reg.windows.end(), window), reg.windows.end());
  stopListening(window);
}

bool qpIsLocalWindow(HWND window) {
  if (!window) return false;
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  return std::find(reg.windows.begin(), reg.windows.end(), window) != reg.windows.end();
}

std::vector<HWND> qpLocalWindows() {
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  std::vector<HWND> windows;
  for (QpWindow* window : reg.windows) {
    if (!(window->style & WS_CHILD)) windows.push_back(window);
  }
  return windows;
}

void qpSetRaiseHandler(QpRaiseHandler handler) {
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  reg.handler = handler;
}

bool qpSendRaiseRequest(HWND window) {
  // Only handles made by FindWindowA for another process are contacted; a local window gives
  // false.
  if (!window || !window->remote) return false;
  sockaddr_un address{};
  if (!fillAddress(window->socketPath, &address)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6;
  close(fd);
  if (!sent) SetLastError(ERROR_INVALID_HANDLE);
  return sent;
}

int qpTestRaiseRequests(HWND window) { return window ? window->raiseRequests.load() : 0; }

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  if (!className) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  for (QpWindow* window : reg.windows) {
    if (window->style & WS_CHILD) continue;
    if (stricmp(window->className.c_str(), className) != 0) continue;
    // A null windowName matches any title; otherwise the title must match exactly, case included.
    if (windowName && window->title != windowName) continue;
    return window;
  }
  // Another process's window: a socket of ours under the class name.
  std::string path = socketPathFor(className);
  if (!isOurSocket(path)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // One object per socket path, reused by later calls, so repeated lookups of the same class
  // return the same handle.
  std::unique_ptr<QpWindow>& remote = reg.remotes[path];
  if (!remote) {
    remote = std::make_unique<QpWindow>();
    remote->remote = true;
    remote->className = className;
    remote->socketPath = path;
  }
  return remote.get();
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  // Only local windows are touched; the cursor comes from the class registered under the window's
  // class name.
  if (message == WM_SETCURSOR && qpIsLocalWindow(window)) {
    const WNDCLASSEXA* windowClass = qpFindWindowClass(window->className.c_str());
    if (windowClass && windowClass->hCursor) SetCursor(windowClass->hCursor);
  }
  return 0;
}

// ---- Observer windows and sent messages ----
std::string qpObserverSocketPath(uintptr_t window) {
  // The handle value becomes decimal text, so handle 4096 gives the observer path for "4096".
  std::string path = qpRuntimePath("observer", std::to_string(window));
  return path.size() < sizeof(sockaddr_un{}.sun_path) ? path : std::string();
}

namespace {
bool isRemoteWindow(HWND window) {
  WindowRegistry& reg = registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  for (const auto& entry : reg.remotes) {
    if (entry.second.get() == window) return true;
  }
  return false;
}

// A datagram socket connected to the observer's, or -1 when nobody receives there.
int connectObserver(HWND window) {
  std::string path = qpObserverSocketPath(reinterpret_cast<uintptr_t>(window));
  sockaddr_un address{};
  // isOurSocket must pass first, so only a socket owned by the same user is ever connected to.
  if (!isOurSocket(path) || !fillAddress(path, &address)) return -1;
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

BOOL IsWindow(HWND window) {
  if (!window) return FALSE;
  if (qpIsLocalWindow(window)) return TRUE;
  // A remote window counts as alive while its socket file exists and belongs to the user; no
  // connection is tried.
  if (isRemoteWindow(window)) return isOurSocket(window->socketPath) ? TRUE : FALSE;
  // Any other non-null handle is tried as an observer number and fails when no such socket exists.
  int fd = connectObserver(window);
  if (fd < 0) return FALSE;
  close(fd);
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The procedure runs synchronously on the calling thread; nothing is queued.
  return window->proc ? window->proc(window, message, wParam, lParam) : 0;
}

LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            PDWORD_PTR result) {
  if (result) *result = 0;
  if (qpIsLocalWindow(window)) {
    LRESULT answer = window->proc ? window->proc(window, message, wParam, lParam) : 0;
    if (result) *result = static_cast<DWORD_PTR>(answer);
    return TRUE;
  }
  // Remote windows from FindWindowA take raise requests only, not messages.
  if (!window || isRemoteWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  int fd = connectObserver(window);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Splits the millisecond timeout for SO_SNDTIMEO: 2500 gives 2 seconds and 500000 microseconds;
  // 0 sets no timeout.
  timeval wait{static_cast<time_t>(timeout / 1000), static_cast<suseconds_t>((timeout % 1000) * 1000)};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  QpObserverRecord record{};
  record.message = message;
  record.processId = static_cast<uint32_t>(getpid());
  record.wParam = wParam;
  record.lParam = static_cast<uint64_t>(lParam);
  // Text is taken only when lParam is non-zero, and its length is the low 16 bits of wParam:
  // wParam 0x10005 with a string sends 5 bytes, and at most 65535 can follow.
  record.textLength = lParam ? LOWORD(wParam) : 0;
  std::vector<char> packet(sizeof record + record.textLength);
  std::memcpy(packet.data(), &record, sizeof record);
  if (record.textLength) std::memcpy(packet.data() + sizeof record, reinterpret_cast<const char*>(lParam), record.textLength);
  // Record and text travel as one datagram, so the observer gets both or neither; a partial send
  // counts as failure.
  bool sent = send(fd, packet.data(), packet.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(packet.size());
  // EAGAIN here means the send timeout ran out.
  if (!sent) SetLastError(errno == EAGAIN || errno == EWOULDBLOCK ? ERROR_TIMEOUT : qpErrorFromErrno(errno));
  close(fd);
  return sent ? TRUE : FALSE;
}

// ---- Message boxes ----
namespace {
struct MessageBoxState {
  std::mutex lock;
  QpMessageBoxDialog dialog = nullptr;
  QpTestMessageBox last;
  int count = 0;
};
MessageBoxState& boxes() {
  static MessageBoxState state;
  return state;
}

int defaultButton(UINT type) {
  // Only the low nibble, the button set, picks the default: yes for MB_YESNO, OK for everything
  // else, MB_OKCANCEL included.
  switch (type & 0xF) {
    case MB_YESNO: return IDYES;
    default: return IDOK;
  }
}
}  // namespace

void qpSetMessageBoxDialog(QpMessageBoxDialog dialog) {
  std::lock_guard<std::mutex> guard(boxes().lock);
  boxes().dialog = dialog;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxState& state = boxes();
  QpMessageBoxDialog dialog = nullptr;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    state.last.caption = caption ? caption : "Error";
    state.last.text = text ? text : "";
    state.last.type = type;
    state.last.owner = owner;
    // The style is read only for local windows, since other handles need not point at a window of
    // this process.
    state.last.ownerStyle = qpIsLocalWindow(owner) ? owner->style : 0;
    ++state.count;
    // The dialog is copied under the lock and called after releasing it, so a blocking dialog does
    // not hold up other message boxes or qpSetMessageBoxDialog.
    dialog = state.dialog;
  }
  bool print = qpEnv("QP2D_MSGBOX") == "print";
  if (!print && dialog) {
    int answer = dialog(owner, text ? text : "", caption ? caption : "Error", type);
    // A zero or negative answer falls through to printing and the default button.
    if (answer > 0) return answer;
  }
  std::fprintf(stderr, "[message box] %s: %s\n", caption ? caption : "Error", text ? text : "");
  std::fflush(stderr);
  // Without the media half (a library in someone else's process) a display still gets a dialog.
  if (!print && !dialog) {
    bool question = (type & 0xF) == MB_YESNO || (type & 0xF) == MB_OKCANCEL;
    // The icon bits choose the kind: MB_ICONHAND gives an error dialog, MB_ICONEXCLAMATION a
    // warning, anything else an information box.
    const char* kind = question ? "--question" : (type & 0xF0) == MB_ICONHAND ? "--error"
                                             : (type & 0xF0) == MB_ICONEXCLAMATION ? "--warning" : "--info";
    int status = qpRunZenity({kind, "--no-markup", "--title", caption ? caption : "Error", "--text", text ? text : ""},
                             nullptr);
    // Status 0 means yes or OK and 1 means no or cancel; any other status falls back to the
    // default button.
    if (question && (status == 0 || status == 1)) {
      bool yes = status == 0;
      return (type & 0xF) == MB_YESNO ? (yes ? IDYES : IDNO) : (yes ? IDOK : IDCANCEL);
    }
  }
  return defaultButton(type);
}

QpTestMessageBox qpTestLastMessageBox() {
  std::lock_guard<std::mutex> guard(boxes().lock);
  return boxes().last;
}
int qpTestMessageBoxCount() {
  std::lock_guard<std::mutex> guard(boxes().lock);
  return boxes().count;
}
void qpTestResetMessageBoxes() {
  std::lock_guard<std::mutex> guard(boxes().lock);
  boxes().count = 0;
  boxes().last = QpTestMessageBox{};
}
