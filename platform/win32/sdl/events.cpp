// The message pump: SDL's events become window messages and the input state DirectInput reads.
// Also the process's message queue, the cursor position, the lock-key toggles, the SDL cursor and
// the seams that inject events.
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window.h"
#include "platform/testing.h"

#include <SDL.h>  // Required for: SDL_PollEvent, SDL_PushEvent, SDL_WaitEventTimeout, SDL_ShowCursor

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <time.h>  // Required for: nanosleep

namespace {
// GetMessageA looks at SDL's queue at least this often while it waits.
const int kWaitSliceMs = 20;
const Uint16 kLockMods = KMOD_CAPS | KMOD_NUM | KMOD_SCROLL;
// A test's, called before each wait of GetMessageA.
void (*g_messageWaitHook)() = nullptr;

// The changes of the keys or of the buttons, as they came.
struct ChangeLog {
  uint64_t count = 0;
  QpPressChange kept[kQpChangesKept];

  void add(int code, bool down) {
    kept[count % kQpChangesKept] = QpPressChange{code, down};
    ++count;
  }
};
ChangeLog& changes(bool keyboard) {
  // Apart from the input state: a reset keeps them, as devices hold places in them.
  static ChangeLog logs[2];
  return logs[keyboard ? 1 : 0];
}

// A change only when the state changes: a key's repeats are no new presses.
void setDown(bool& state, bool down, bool keyboard, int code) {
  if (state == down) return;
  state = down;
  changes(keyboard).add(code, down);
}

// Main thread only: the pump, the devices and the cursor calls all run there.
struct InputState {
  bool started = false;
  bool keys[SDL_NUM_SCANCODES] = {};
  bool buttons[3] = {};
  QpMotionTotals totals;
  Uint16 locks = 0;
  // The window the mouse was last seen over, and where (client coordinates).
  HWND mouseWindow = nullptr;
  bool mouseInside = false;
  int clientX = 0;
  int clientY = 0;
  // The motion a warp of SetCursorPos causes is no movement of the mouse.
  bool warpPending = false;
  HWND warpWindow = nullptr;
  int warpX = 0;
  int warpY = 0;
  bool relative = false;
  // Seams: where injected motion starts from, and the lock state injected keys report.
  bool injecting = false;
  int injectX = 0;
  int injectY = 0;
  Uint16 injectLocks = 0;
  // The windows were told to close when the display went.
  bool closedForLostDisplay = false;
};
InputState& input() {
  static InputState state;
  return state;
}

struct MessageQueue {
  std::mutex lock;
  std::deque<MSG> messages;
  bool quit = false;
  int exitCode = 0;
};
MessageQueue& queue() {
  static MessageQueue state;
  return state;
}

bool realDisplay() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

void startInput(InputState& state) {
  if (state.started) return;
  state.started = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) state.locks = static_cast<Uint16>(SDL_GetModState() & kLockMods);
}

HWND windowOf(Uint32 id) {
  SDL_Window* native = SDL_GetWindowFromID(id);
  HWND window = native ? static_cast<HWND>(SDL_GetWindowData(native, "qp2d.hwnd")) : nullptr;
  return qpIsLocalWindow(window) ? window : nullptr;
}

// Where a full-screen device's picture is shown in the window; false while the window shows it
// unscaled.
bool scaledPicture(HWND window, QpRect* shown) {
  SDL_Window* native = qpSdlWindow(window);
  if (!native || window->contentWidth <= 0 || window->contentHeight <= 0) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(native, &width, &height);
  *shown = qpLetterbox(width, height, window->contentWidth, window->contentHeight);
  return true;
}

// Window pixels to client coordinates: the same, unless a full-screen device scales its picture.
void windowToClient(HWND window, int x, int y, int* clientX, int* clientY) {
  *clientX = x;
  *clientY = y;
  QpRect shown;
  if (!scaledPicture(window, &shown) || shown.width <= 0 || shown.height <= 0) return;
  *clientX = static_cast<int>(std::floor(static_cast<double>(x - shown.x) * window->contentWidth / shown.width));
  *clientY = static_cast<int>(std::floor(static_cast<double>(y - shown.y) * window->contentHeight / shown.height));
}

// The first window pixel that windowToClient reads as the client pixel: rounded up, so that the two
// agree on every pixel of a picture scaled up (rounding down here and there missed most of them).
void clientToWindow(HWND window, int x, int y, int* windowX, int* windowY) {
  *windowX = x;
  *windowY = y;
  QpRect shown;
  if (!scaledPicture(window, &shown)) return;
  auto up = [](int64_t numerator, int64_t denominator) {
    const int64_t quotient = numerator / denominator;
    return quotient + (numerator % denominator > 0 ? 1 : 0);
  };
  *windowX = shown.x + static_cast<int>(up(static_cast<int64_t>(x) * shown.width, window->contentWidth));
  *windowY = shown.y + static_cast<int>(up(static_cast<int64_t>(y) * shown.height, window->contentHeight));
}

// ---- The queue ----
void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  GetCursorPos(&msg.pt);
  MessageQueue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.messages.push_back(msg);
}

void postActivate(HWND window, WORD how = WA_ACTIVE) {
  post(window, WM_ACTIVATE, MAKEWPARAM(window->focused ? how : WA_INACTIVE, window->minimized ? 1 : 0), 0);
}

// One paint per window waits in the queue at a time.
void postPaint(HWND window) {
  {
    MessageQueue& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    for (const MSG& msg : q.messages) {
      if (msg.hwnd == window && msg.message == WM_PAINT) return;
    }
  }
  post(window, WM_PAINT, 0, 0);
}

// The window system asks which cursor to show, then tells of the move; moves in a row collapse
// into the last one, as Windows does.
void postMouseMove(HWND window, int x, int y) {
  LPARAM where = MAKELPARAM(x, y);
  {
    MessageQueue& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    if (!q.messages.empty() && q.messages.back().hwnd == window && q.messages.back().message == WM_MOUSEMOVE) {
      q.messages.back().lParam = where;
      return;
    }
  }
  post(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  post(window, WM_MOUSEMOVE, 0, where);
}

bool matches(const MSG& msg, HWND window, UINT first, UINT last) {
  if (window && msg.hwnd != window) return false;
  return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

// Posted messages first; the quit request only when nothing else waits, as on Windows.
bool takeMessage(LPMSG out, HWND window, UINT first, UINT last, bool remove) {
  MessageQueue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
    if (!matches(*it, window, first, last)) continue;
    *out = *it;
    if (remove) q.messages.erase(it);
    return true;
  }
  if (!q.quit) return false;
  *out = MSG{};
  out->message = WM_QUIT;
  out->wParam = static_cast<WPARAM>(q.exitCode);
  out->time = GetTickCount();
  if (remove) q.quit = false;
  return true;
}

// ---- Events ----
// The window comes to the front: what is pressed from now on is made to it.
void gainFocus(HWND window, WORD how = WA_ACTIVE) {
  window->focused = true;
  ++window->focusGains;
  window->changesAtFocus[0] = changes(false).count;
  window->changesAtFocus[1] = changes(true).count;
  postActivate(window, how);
}

// Without a window manager nobody raises the window that takes the focus: it comes to the front
// itself, over a window that was raised while it was away.
void raiseWithoutManager(HWND window) {
  if (!realDisplay()) return;
  SDL_Window* native = qpSdlWindow(window);
  if (native && !qpWindowManagerRuns(native)) SDL_RaiseWindow(native);
}

void releaseAll(InputState& state) {
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) setDown(state.keys[scancode], false, true, scancode);
  for (int button = 0; button < 3; ++button) setDown(state.buttons[button], false, false, button);
}

void onWindowEvent(InputState& state, const SDL_WindowEvent& event) {
  HWND window = windowOf(event.windowID);
  if (!window) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: post(window, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Locks may have been switched in another program meanwhile.
      if (realDisplay()) state.locks = static_cast<Uint16>(SDL_GetModState() & kLockMods);
      if (!window->focused) {
        raiseWithoutManager(window);
        gainFocus(window);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (window->focused) {
        window->focused = false;
        releaseAll(state);
        postActivate(window);
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      if (!window->minimized) {
        window->minimized = true;
        postActivate(window);
      }
      break;
    case SDL_WINDOWEVENT_SHOWN:
      // Without a window system nobody else hands out the focus: a window shown has it.
      if (!realDisplay() && !window->focused) gainFocus(window);
      [[fallthrough]];
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (window->minimized) {
        window->minimized = false;
        postActivate(window);
      }
      break;
    case SDL_WINDOWEVENT_EXPOSED: postPaint(window); break;
    case SDL_WINDOWEVENT_ENTER:
      state.mouseWindow = window;
      state.mouseInside = true;
      break;
    case SDL_WINDOWEVENT_LEAVE:
      if (state.mouseWindow == window) state.mouseInside = false;
      break;
    default: break;
  }
}

void onMotion(InputState& state, const SDL_MouseMotionEvent& event) {
  HWND window = windowOf(event.windowID);
  bool warp = state.warpPending && window == state.warpWindow && event.x == state.warpX && event.y == state.warpY;
  state.warpPending = false;
  if (!warp) {
    state.totals.x += event.xrel;
    state.totals.y += event.yrel;
  }
  if (!window) return;
  state.mouseWindow = window;
  state.mouseInside = true;
  windowToClient(window, event.x, event.y, &state.clientX, &state.clientY);
  postMouseMove(window, state.clientX, state.clientY);
}

int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// A click on a window in the background brings it to the front, the click going to it. A window
// manager does that where there is one; on a bare X server the window takes the focus itself.
void clickToFront(HWND window) {
  if (!window || window->focused || !realDisplay()) return;
  SDL_Window* native = qpSdlWindow(window);
  if (!native || qpWindowManagerRuns(native)) return;
  SDL_SetWindowInputFocus(native);
  SDL_RaiseWindow(native);
  gainFocus(window, WA_CLICKACTIVE);
}

void onRaise(HWND window) {
  SDL_Window* native = qpSdlWindow(window);
  if (!native) return;
  SDL_RestoreWindow(native);
  SDL_ShowWindow(native);
  SDL_RaiseWindow(native);
}

void handle(InputState& state, const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: onWindowEvent(state, event.window); break;
    case SDL_QUIT:
      for (HWND window : qpLocalWindows()) post(window, WM_CLOSE, 0, 0);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.scancode >= 0 && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
        const int scancode = event.key.keysym.scancode;
        setDown(state.keys[scancode], event.type == SDL_KEYDOWN, true, scancode);
      }
      state.locks = static_cast<Uint16>(event.key.keysym.mod & kLockMods);
      break;
    case SDL_MOUSEMOTION: onMotion(state, event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = buttonIndex(event.button.button);
      if (button < 0) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) clickToFront(windowOf(event.button.windowID));
      setDown(state.buttons[button], event.type == SDL_MOUSEBUTTONDOWN, false, button);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      state.totals.wheel += static_cast<int64_t>(notches) * 120;
      break;
    }
    default:
      if (event.type == qpRaiseEventType()) onRaise(static_cast<HWND>(event.user.data1));
      break;
  }
}

// SDL's pump asks the server about some of the events it reads (the name of a root window's property
// a window manager changed as it went): a server gone meanwhile leaves it with nothing where it
// expects a name. The break leaves the pump there, before SDL reads that nothing. With a time, a wait
// for the next event (null: left in SDL's queue).
struct Poll {
  SDL_Event* event;
  int timeoutMs;
  bool got;
};
bool pollEvent(SDL_Event* event, int timeoutMs = 0) {
  Poll poll{event, timeoutMs, false};
  const bool lasted = qpCallWhileTheDisplayLasts(
      [](void* data) {
        Poll* p = static_cast<Poll*>(data);
        p->got = (p->timeoutMs > 0 ? SDL_WaitEventTimeout(p->event, p->timeoutMs) : SDL_PollEvent(p->event)) != 0;
      },
      &poll);
  return lasted && poll.got;
}

void realSleepMs(int ms) {
  timespec ts{0, static_cast<long>(ms) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}
}  // namespace

void qpPumpEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  InputState& state = input();
  startInput(state);
  if (qpDisplayLost()) {
    // As when the user closes them; SDL's pump would wait on the dead connection.
    if (!state.closedForLostDisplay) {
      for (HWND window : qpLocalWindows()) post(window, WM_CLOSE, 0, 0);
    }
    state.closedForLostDisplay = true;
    return;
  }
  SDL_Event event;
  while (pollEvent(&event)) handle(state, event);
}

bool qpScancodeDown(int scancode) {
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES && input().keys[scancode];
}

bool qpMouseButtonDown(int button) { return button >= 0 && button < 3 && input().buttons[button]; }

uint64_t qpPressChangeCount(bool keyboard) { return changes(keyboard).count; }

bool qpPressChangeAt(bool keyboard, uint64_t number, QpPressChange* change) {
  const ChangeLog& log = changes(keyboard);
  if (!change || number >= log.count || log.count - number > kQpChangesKept) return false;
  *change = log.kept[number % kQpChangesKept];
  return true;
}

QpMotionTotals qpMotionTotals() { return input().totals; }

void qpSetRelativeMouse(bool on) {
  InputState& state = input();
  if (state.relative == on) return;
  state.relative = on;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

bool qpTestRelativeMouse() { return input().relative; }

QpRect qpLetterbox(int outWidth, int outHeight, int contentWidth, int contentHeight) {
  QpRect shown{0, 0, outWidth, outHeight};
  if (contentWidth <= 0 || contentHeight <= 0 || (outWidth == contentWidth && outHeight == contentHeight)) return shown;
  if (static_cast<int64_t>(outWidth) * contentHeight > static_cast<int64_t>(outHeight) * contentWidth) {
    shown.width = static_cast<int>(static_cast<int64_t>(outHeight) * contentWidth / contentHeight);
    shown.x = (outWidth - shown.width) / 2;
  } else {
    shown.height = static_cast<int>(static_cast<int64_t>(outWidth) * contentHeight / contentWidth);
    shown.y = (outHeight - shown.height) / 2;
  }
  return shown;
}

// ---- Messages ----
BOOL PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
  if (!message) return FALSE;
  qpPumpEvents();
  return takeMessage(message, window, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG message, HWND window, UINT first, UINT last) {
  if (!message) return FALSE;
  for (;;) {
    qpPumpEvents();
    if (takeMessage(message, window, first, last, true)) return message->message == WM_QUIT ? FALSE : TRUE;
    if (g_messageWaitHook) g_messageWaitHook();
    if (SDL_WasInit(SDL_INIT_EVENTS) && !qpDisplayLost()) {
      // Without an event to fill, the wait leaves what comes in SDL's queue for the next pump.
      pollEvent(nullptr, kWaitSliceMs);
    } else {
      realSleepMs(kWaitSliceMs);
    }
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* message) {
  if (!message || !qpIsLocalWindow(message->hwnd) || !message->hwnd->proc) return 0;
  return message->hwnd->proc(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  post(window, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  MessageQueue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.quit = true;
  q.exitCode = exitCode;
}

// ---- Cursor ----
BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  InputState& state = input();
  HWND window = qpIsLocalWindow(state.mouseWindow) ? state.mouseWindow : nullptr;
  // Away from our windows only the window system knows where the mouse is.
  if ((!window || !state.mouseInside) && realDisplay()) {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    *point = {x, y};
    return TRUE;
  }
  *point = {state.clientX, state.clientY};
  if (window) ClientToScreen(window, point);
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  InputState& state = input();
  HWND window = qpIsLocalWindow(state.mouseWindow) ? state.mouseWindow : nullptr;
  if (!window) {
    std::vector<HWND> windows = qpLocalWindows();
    if (!windows.empty()) window = windows.front();
  }
  POINT client{x, y};
  if (window) ScreenToClient(window, &client);
  state.mouseWindow = window;
  state.clientX = client.x;
  state.clientY = client.y;
  state.injectX = client.x;
  state.injectY = client.y;
  SDL_Window* native = qpSdlWindow(window);
  if (!native) return TRUE;
  int windowX = 0, windowY = 0;
  clientToWindow(window, client.x, client.y, &windowX, &windowY);
  state.warpPending = true;
  state.warpWindow = window;
  state.warpX = windowX;
  state.warpY = windowY;
  SDL_WarpMouseInWindow(native, windowX, windowY);
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  SDL_Window* native = qpSdlWindow(window);
  if (!native || !point) return FALSE;
  int left = 0, top = 0;
  SDL_GetWindowPosition(native, &left, &top);
  point->x = qpOffsetCoordinate(point->x, -static_cast<int64_t>(left));
  point->y = qpOffsetCoordinate(point->y, -static_cast<int64_t>(top));
  return TRUE;
}

void qpApplyCursor(uintptr_t id) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (id == 0) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
  if (id == reinterpret_cast<uintptr_t>(IDC_CROSS)) shape = SDL_SYSTEM_CURSOR_CROSSHAIR;
  if (id == reinterpret_cast<uintptr_t>(IDC_HAND)) shape = SDL_SYSTEM_CURSOR_HAND;
  // Made once and kept: SDL frees its cursors when it quits.
  static SDL_Cursor* cursors[SDL_NUM_SYSTEM_CURSORS] = {};
  if (!cursors[shape]) cursors[shape] = SDL_CreateSystemCursor(shape);
  if (cursors[shape]) SDL_SetCursor(cursors[shape]);
  SDL_ShowCursor(SDL_ENABLE);
}

// ---- Keyboard toggles ----
SHORT GetAsyncKeyState(int virtualKey) {
  InputState& state = input();
  startInput(state);
  int scancode = 0;
  Uint16 mod = 0;
  switch (virtualKey) {
    case VK_CAPITAL: scancode = SDL_SCANCODE_CAPSLOCK; mod = KMOD_CAPS; break;
    case VK_NUMLOCK: scancode = SDL_SCANCODE_NUMLOCKCLEAR; mod = KMOD_NUM; break;
    case VK_SCROLL: scancode = SDL_SCANCODE_SCROLLLOCK; mod = KMOD_SCROLL; break;
    default: return 0;
  }
  int value = (state.keys[scancode] ? 0x8000 : 0) | ((state.locks & mod) ? 1 : 0);
  return static_cast<SHORT>(value);
}

// ---- Test seams ----
namespace {
void inject(SDL_Event& event) {
  if (!qpEnsureVideo()) return;
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

Uint32 idOf(HWND window) {
  SDL_Window* native = qpSdlWindow(window);
  return native ? SDL_GetWindowID(native) : 0;
}

InputState& injecting() {
  InputState& state = input();
  startInput(state);
  if (!state.injecting) {
    state.injecting = true;
    state.injectX = state.clientX;
    state.injectY = state.clientY;
    state.injectLocks = state.locks;
  }
  return state;
}
}  // namespace

void qpTestInjectKey(int scancode, bool down) {
  InputState& state = injecting();
  Uint16 lock = scancode == SDL_SCANCODE_CAPSLOCK     ? KMOD_CAPS
                : scancode == SDL_SCANCODE_NUMLOCKCLEAR ? KMOD_NUM
                : scancode == SDL_SCANCODE_SCROLLLOCK   ? KMOD_SCROLL
                                                        : 0;
  if (down) state.injectLocks = static_cast<Uint16>(state.injectLocks ^ lock);
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  event.key.keysym.mod = state.injectLocks;
  inject(event);
}

void qpTestInjectMouseMove(HWND window, int x, int y) {
  InputState& state = injecting();
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = idOf(window);
  clientToWindow(window, x, y, &event.motion.x, &event.motion.y);
  event.motion.xrel = x - state.injectX;
  event.motion.yrel = y - state.injectY;
  state.injectX = x;
  state.injectY = y;
  inject(event);
}

void qpTestInjectMouseButton(HWND window, int button, bool down) {
  static const Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  if (button < 0 || button > 2) return;
  InputState& state = injecting();
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = idOf(window);
  event.button.button = kButtons[button];
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  clientToWindow(window, state.injectX, state.injectY, &event.button.x, &event.button.y);
  inject(event);
}

void qpTestInjectWheel(HWND window, int notches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = idOf(window);
  event.wheel.y = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  inject(event);
}

void qpTestInjectWindowEvent(HWND window, QpTestWindowEvent kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = idOf(window);
  switch (kind) {
    case QpTestWindowEvent::FocusGained: event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case QpTestWindowEvent::FocusLost: event.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case QpTestWindowEvent::Minimized: event.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case QpTestWindowEvent::Restored: event.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case QpTestWindowEvent::Exposed: event.window.event = SDL_WINDOWEVENT_EXPOSED; break;
    case QpTestWindowEvent::Close: event.window.event = SDL_WINDOWEVENT_CLOSE; break;
  }
  inject(event);
}

void qpTestOnMessageWait(void (*hook)()) { g_messageWaitHook = hook; }

void qpTestInjectQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  inject(event);
}

void qpTestResetInput() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  InputState& state = input();
  // What is held is let go, as changes the devices read.
  releaseAll(state);
  // The motion totals only grow: readers keep marks into them.
  QpMotionTotals totals = state.totals;
  if (state.relative && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
  state = InputState{};
  state.totals = totals;
  MessageQueue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.messages.clear();
  q.quit = false;
  q.exitCode = 0;
}
