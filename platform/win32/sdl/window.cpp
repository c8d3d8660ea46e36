// Windows as SDL windows, and the SDL message-box dialog.
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/win32/window.h"

#include <SDL.h>  // Required for: SDL_CreateWindow, SDL_ShowMessageBox

namespace {
SDL_Window* sdlWindow(HWND window) { return window ? static_cast<SDL_Window*>(window->backend) : nullptr; }

bool ensureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// A dialog only when a real display exists; the dummy and offscreen drivers print.
int sdlDialog(HWND owner, const char* text, const char* caption, UINT type) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) return 0;
  if (!driver && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return 0;
  const SDL_MessageBoxButtonData okButton[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"}};
  const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
                                            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"}};
  bool question = (type & 0xF) == MB_YESNO;
  Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
  if ((type & 0xF0) == MB_ICONHAND) flags = SDL_MESSAGEBOX_ERROR;
  if ((type & 0xF0) == MB_ICONEXCLAMATION) flags = SDL_MESSAGEBOX_WARNING;
  SDL_MessageBoxData data{};
  data.flags = flags;
  data.window = sdlWindow(owner);
  data.title = caption;
  data.message = text;
  data.numbuttons = question ? 2 : 1;
  data.buttons = question ? yesNo : okButton;
  int answer = 0;
  if (SDL_ShowMessageBox(&data, &answer) != 0) return 0;
  return answer;
}

Uint32 raiseEventType() {
  static Uint32 type = SDL_RegisterEvents(1);
  return type;
}

// Runs on the raise channel's thread: hand the request to the main thread's event queue.
void pushRaise(HWND window) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event{};
  event.type = raiseEventType();
  event.user.data1 = window;
  SDL_PushEvent(&event);
}

const bool g_hooksInstalled = (qpSetMessageBoxDialog(&sdlDialog), qpSetRaiseHandler(&pushRaise), true);
}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE instance, LPVOID) {
  (void)g_hooksInstalled;
  const WNDCLASSEXA* windowClass = qpFindWindowClass(className);
  if (!windowClass) {
    SetLastError(ERROR_FILE_NOT_FOUND);  // ERROR_CANNOT_FIND_WND_CLASS on Windows
    return nullptr;
  }
  if (!ensureVideo()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  raiseEventType();
  int left = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
  int top = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
  int w = width == CW_USEDEFAULT || width <= 0 ? 640 : width;
  int h = height == CW_USEDEFAULT || height <= 0 ? 480 : height;
  Uint32 flags = (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
  SDL_Window* native = SDL_CreateWindow(windowName ? windowName : "", left, top, w, h, flags);
  if (!native) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* window = new QpWindow;
  window->className = className;
  window->title = windowName ? windowName : "";
  window->proc = windowClass->lpfnWndProc;
  window->style = style;
  window->exStyle = exStyle;
  window->instance = instance;
  window->backend = native;
  SDL_SetWindowData(native, "qp2d.hwnd", window);
  qpRegisterWindow(window);
  return window;
}

BOOL DestroyWindow(HWND window) {
  if (!qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (window->proc) window->proc(window, WM_DESTROY, 0, 0);
  qpUnregisterWindow(window);
  if (SDL_Window* native = sdlWindow(window)) SDL_DestroyWindow(native);
  delete window;
  return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
  if (window && window->remote) return qpSendRaiseRequest(window) ? TRUE : FALSE;
  if (!qpIsLocalWindow(window)) return FALSE;
  SDL_Window* native = sdlWindow(window);
  bool wasVisible = native && (SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN);
  switch (command) {
    case SW_HIDE: SDL_HideWindow(native); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: SDL_MinimizeWindow(native); break;
    case SW_SHOWMAXIMIZED: SDL_MaximizeWindow(native); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: SDL_RestoreWindow(native); SDL_ShowWindow(native); break;
    default: SDL_ShowWindow(native); break;
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND window) {
  if (window && window->remote) return qpSendRaiseRequest(window) ? TRUE : FALSE;
  if (!qpIsLocalWindow(window)) return FALSE;
  SDL_RaiseWindow(sdlWindow(window));
  return TRUE;
}
