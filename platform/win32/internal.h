// Shared internals of the platform layer: the handle table, the private runtime folder, the clock,
// and the window records both halves see. Not for code above platform/.
#pragma once

#include "platform/win32/com.h"
#include "platform/win32/kernel.h"
#include "platform/win32/types.h"
#include "platform/win32/window.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Every kernel object behind a HANDLE derives from this. Live handles are tracked so a stale or
// garbage handle fails with ERROR_INVALID_HANDLE instead of crashing.
struct QpHandle {
  QpHandle();
  virtual ~QpHandle();
  QpHandle(const QpHandle&) = delete;
  QpHandle& operator=(const QpHandle&) = delete;
};

// Looks a handle up in the live table; null (with ERROR_INVALID_HANDLE) when it is not one of T.
template <typename T>
T* qpHandleAs(HANDLE handle);
bool qpHandleIsLive(HANDLE handle);

template <typename T>
T* qpHandleAs(HANDLE handle) {
  if (!qpHandleIsLive(handle)) return nullptr;
  return dynamic_cast<T*>(handle);
}

// The private per-user runtime folder ($XDG_RUNTIME_DIR/qp2d, else /tmp/qp2d-<uid>), mode 0700 and
// owned by us; empty when it cannot be made safe.
std::string qpRuntimeFolder();
// A file name inside the runtime folder for a named object. Names that are long or not plain are
// stored as a fixed prefix and a hash, so no name can escape the folder.
std::string qpRuntimePath(const char* kind, const std::string& name);

// The monotonic clock in nanoseconds (or the test clock when one is set).
int64_t qpNowNs();

// Text helpers.
std::string qpEnv(const char* name);
// ASCII letters lowered, whatever the locale.
std::string qpLowerAscii(std::string text);
bool qpCopyString(LPSTR buffer, DWORD size, const std::string& text);
// Wide text as UTF-8, by which files are named (null gives ""); a value that is no code point
// becomes U+FFFD.
std::string qpWideToUtf8(const wchar_t* text);

// A coordinate moved by an offset, held at the ends of LONG instead of overflowing.
inline LONG qpOffsetCoordinate(LONG value, int64_t offset) {
  int64_t moved = value + offset;
  return static_cast<LONG>(moved < INT32_MIN ? INT32_MIN : moved > INT32_MAX ? INT32_MAX : moved);
}

// ---- Threads ----
// A stack of the calling thread's own for signal handlers, so that a fault from a stack overflow is
// still reported; set up for the object's lifetime, which the thread's start routine spans.
class QpAltStack {
 public:
  QpAltStack();
  ~QpAltStack();
  QpAltStack(const QpAltStack&) = delete;
  QpAltStack& operator=(const QpAltStack&) = delete;

 private:
  void* m_memory = nullptr;
};

// ---- Windows ----
// A top-level window. Local windows belong to this process (the media half gives them an SDL
// window); remote windows are another process's window found through the raise channel.
struct QpWindow {
  bool remote = false;
  std::string className;
  std::string title;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;         // bookkeeping only (SetParent)
  // The windowed placement last asked for, restored when the device leaves full screen.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  void* backend = nullptr;       // media half: the SDL window
  // Media half, from the window events the pump has seen.
  bool focused = false;
  bool minimized = false;
  // Media half: how often the window came to the front, and the numbers of the next button change
  // [0] and of the next key change [1] when it last did: what came from then on was made to it in
  // front.
  uint64_t focusGains = 0;
  uint64_t changesAtFocus[2] = {0, 0};
  // Media half: the size of the picture a full-screen device scales into the window (0 while the
  // window shows it unscaled). Mouse positions are given in the picture's pixels, as a display
  // switched to the game's resolution would give them.
  int contentWidth = 0;
  int contentHeight = 0;
  // Media half: full screen made by hand, with no window manager to do it.
  bool coversScreen = false;
  std::string socketPath;        // remote: where its owner listens
  std::atomic<int> raiseRequests{0};
};

// Window class table (bookkeeping only).
const WNDCLASSEXA* qpFindWindowClass(const char* className);

// Local window registry and the raise channel. Registering a top-level window makes it findable by
// class name from other processes of the same user; the listener accepts only same-uid peers and
// only the raise request, then calls the raise handler on its own thread.
void qpRegisterWindow(QpWindow* window);
void qpUnregisterWindow(QpWindow* window);
bool qpIsLocalWindow(HWND window);
// This process's top-level windows, oldest first.
std::vector<HWND> qpLocalWindows();
typedef void (*QpRaiseHandler)(HWND window);
void qpSetRaiseHandler(QpRaiseHandler handler);
bool qpSendRaiseRequest(HWND remoteWindow);

// Where the observer window of that number receives its records (see window.h).
std::string qpObserverSocketPath(uintptr_t window);

// $XDG_CONFIG_HOME, else $HOME/.config; empty when there is no home folder.
std::string qpConfigHome();
// The per-user file the registry stand-in reads; empty when there is no home folder.
std::string qpRegistryFile();

// Classes CoCreateInstance makes through their class object (the media half registers the Flash
// control from a static initialiser of the file that defines its identifiers).
void qpRegisterClass(REFCLSID clsid, LPFNGETCLASSOBJECT getClassObject);

// Media half: starts SDL's video once for the process (and ends it at exit).
bool qpEnsureVideo();
struct SDL_Window;
// Media half: the SDL window of one of this process's windows; null for anything else, and for
// every window once the display is lost.
SDL_Window* qpSdlWindow(HWND window);
// Media half: a broken connection to the window's display marks the display as lost (display.cpp)
// rather than ending the process.
void qpWatchDisplay(SDL_Window* native);
void qpMarkDisplayLost();
// Once lost, nothing may call SDL's video functions again: they would wait on the dead connection.
bool qpDisplayLost();
// Makes a call into SDL that may wait on the display for an event (showing, hiding or destroying a
// window); a display lost during the wait ends the call there. False when the display is lost.
bool qpCallWhileTheDisplayLasts(void (*call)(void*), void* data);
// Whether a window manager runs on the window's display, and whether it makes the window full
// screen when asked (display.cpp). A bare X server has none: a window stays where it is, whatever
// SDL believes, and nobody hands out the focus.
bool qpWindowManagerRuns(SDL_Window* native);
bool qpWindowManagerTakesFullScreen(SDL_Window* native);
// Media half: the window covers its screen (true) or takes its windowed placement back (false). The
// window manager does it where there is one; otherwise the window is made borderless and as large
// as the screen, at its corner.
void qpSetFullScreen(HWND window, bool on);
bool qpIsFullScreen(HWND window);

// Media half: DestroyWindow calls this first, so the Direct3D layer frees what it keeps on the
// window while the window still exists.
void qpD3DWindowDestroyed(HWND window);

// System cursors handed out by LoadCursorA: the resource id names the cursor.
struct QpCursor {
  uintptr_t id = 0;
};
// The media half shows the cursor SetCursor and ShowCursor chose: id 0 hides it.
typedef void (*QpCursorApplier)(uintptr_t id);
void qpSetCursorApplier(QpCursorApplier applier);

// ---- Media half: input ----
// Drains SDL's event queue: keeps the input state below, applies raise requests and queues the
// window messages the events stand for. Main thread only.
void qpPumpEvents();
// Keys by SDL scancode (the USB usage id); true while down.
bool qpScancodeDown(int scancode);
// Mouse buttons 0 left, 1 right, 2 middle; true while down.
bool qpMouseButtonDown(int button);
// Every press and release of the keys (scancodes) or of the mouse buttons, numbered from 0 in the
// order they came. Readers keep the number of the next change they want, so no press between two
// reads is lost; the latest kQpChangesKept of each are kept.
struct QpPressChange {
  int code = 0;
  bool down = false;
};
constexpr uint64_t kQpChangesKept = 1024;
// The number the next change will have.
uint64_t qpPressChangeCount(bool keyboard);
// False when that change is no longer kept or has not come yet.
bool qpPressChangeAt(bool keyboard, uint64_t number, QpPressChange* change);
// Running totals of relative mouse motion and of the wheel (120 a notch); readers keep their own
// marks and take the difference.
struct QpMotionTotals {
  int64_t x = 0;
  int64_t y = 0;
  int64_t wheel = 0;
};
QpMotionTotals qpMotionTotals();
// SDL's relative mouse mode: the cursor hidden and held, only motion reported.
void qpSetRelativeMouse(bool on);
// The SDL event type of raise requests (data1 is the window).
uint32_t qpRaiseEventType();
// Shows the cursor SetCursor chose (the applier the media half installs).
void qpApplyCursor(uintptr_t id);
// Where a picture of content size is shown in an output of out size: scaled to fit, proportions
// kept, centred (the rest is black).
struct QpRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
QpRect qpLetterbox(int outWidth, int outHeight, int contentWidth, int contentHeight);
// The DirectInput key code of an SDL scancode and back; 0 when there is none.
int qpDikFromScancode(int scancode);
int qpScancodeFromDik(int dik);

// Kernel: the descriptor behind a file handle of CreateFileA opened for writing, -1 otherwise.
int qpFileDescriptor(HANDLE file);

// zenity, started without a shell, when a display exists: its exit status (-1 when there is no
// display or it could not be started) and what it printed.
int qpRunZenity(const std::vector<std::string>& args, std::string* output);

// Message boxes: the media half installs its dialog; the kernel half prints.
typedef int (*QpMessageBoxDialog)(HWND owner, const char* text, const char* caption, UINT type);
void qpSetMessageBoxDialog(QpMessageBoxDialog dialog);

// A time of the system's real-time clock as 100-nanosecond ticks since 1601-01-01.
FILETIME qpFileTime(const timespec& ts);
