// Windows as SDL windows, and the SDL message-box dialog.
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/win32/window.h"

#include <SDL.h>  // Required for: SDL_CreateWindow, SDL_ShowMessageBox

#include <cstdlib>

namespace {
// A window of the style has the window manager's frame and title bar.
SDL_bool bordered(DWORD style) { return (style & WS_POPUP) || !(style & WS_CAPTION) ? SDL_FALSE : SDL_TRUE; }

// For a window already known to be local. None once the display is lost: SDL would wait on it.
SDL_Window* sdlWindow(HWND window) {
  return window && !qpDisplayLost() ? static_cast<SDL_Window*>(window->backend) : nullptr;
}

// A topmost window is kept above others by the window manager, but not in full screen: there the
// window manager puts it on top while it has the focus, and kept above it would cover the window
// the player switches to. SDL changes the state only of a window out of full screen.
void applyTopmost(HWND window, SDL_Window* native, bool fullScreen) {
  if (!native) return;
  const bool above = (window->exStyle & WS_EX_TOPMOST) && !fullScreen;
  SDL_SetWindowAlwaysOnTop(native, above ? SDL_TRUE : SDL_FALSE);
}

// SDL's own helpers (D-Bus on X11) are freed only by SDL_Quit, which waits on the display.
void quitSdl() {
  if (!qpDisplayLost()) SDL_Quit();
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
  data.title = caption;
  data.message = text;
  data.numbuttons = question ? 2 : 1;
  data.buttons = question ? yesNo : okButton;
  // A full-screen window would cover the dialog: it shows in a window meanwhile.
  SDL_Window* native = qpSdlWindow(owner);
  data.window = native;
  Uint32 fullscreen = native ? SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (fullscreen) SDL_SetWindowFullscreen(native, 0);
  int answer = 0;
  int shown = SDL_ShowMessageBox(&data, &answer);
  if (fullscreen) SDL_SetWindowFullscreen(native, fullscreen);
  return shown == 0 ? answer : 0;
}

// Runs on the raise channel's thread: hand the request to the main thread's event queue.
void pushRaise(HWND window) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event{};
  event.type = qpRaiseEventType();
  event.user.data1 = window;
  SDL_PushEvent(&event);
}

}  // namespace

uint32_t qpRaiseEventType() {
  static Uint32 type = SDL_RegisterEvents(1);
  return type;
}

SDL_Window* qpSdlWindow(HWND window) { return qpIsLocalWindow(window) ? sdlWindow(window) : nullptr; }

bool qpEnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // The software renderer's window shows its frames through the system's own image transfer. SDL
  // would otherwise take any OpenGL it finds for that, a software one too, at many times the cost
  // of an empty frame. Only windows without a renderer of their own have such a surface.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // The click that brings the window to the front is a click in it, as on Windows; SDL would drop
  // a press that comes within a moment of the focus.
  SDL_SetHintWithPriority(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  static const bool registered = (std::atexit(quitSdl), true);
  (void)registered;
  return true;
}

namespace {
const bool g_hooksInstalled =
    (qpSetMessageBoxDialog(&sdlDialog), qpSetRaiseHandler(&pushRaise), qpSetCursorApplier(&qpApplyCursor), true);
}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU, HINSTANCE instance, LPVOID) {
  (void)g_hooksInstalled;
  const WNDCLASSEXA* windowClass = qpFindWindowClass(className);
  if (!windowClass) {
    SetLastError(ERROR_FILE_NOT_FOUND);  // ERROR_CANNOT_FIND_WND_CLASS on Windows
    return nullptr;
  }
  if (!qpEnsureVideo()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  qpRaiseEventType();
  int left = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
  int top = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
  int w = width == CW_USEDEFAULT || width <= 0 ? 640 : width;
  int h = height == CW_USEDEFAULT || height <= 0 ? 480 : height;
  Uint32 flags = (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
  if (exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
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
  window->parent = parent;
  SDL_GetWindowPosition(native, &window->left, &window->top);
  window->width = w;
  window->height = h;
  window->backend = native;
  SDL_SetWindowData(native, "qp2d.hwnd", window);
  qpWatchDisplay(native);
  qpRegisterWindow(window);
  return window;
}

BOOL DestroyWindow(HWND window) {
  if (!qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (window->proc) window->proc(window, WM_DESTROY, 0, 0);
  qpD3DWindowDestroyed(window);
  qpUnregisterWindow(window);
  // SDL hides the window first and waits for the server to say so.
  if (SDL_Window* native = sdlWindow(window)) {
    qpCallWhileTheDisplayLasts([](void* data) { SDL_DestroyWindow(static_cast<SDL_Window*>(data)); }, native);
  }
  delete window;
  return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
  if (window && window->remote) return qpSendRaiseRequest(window) ? TRUE : FALSE;
  if (!qpIsLocalWindow(window)) return FALSE;
  SDL_Window* native = sdlWindow(window);
  bool wasVisible = native && (SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN);
  if (!native) return wasVisible ? TRUE : FALSE;
  // SDL waits for the server to say the window is shown or hidden.
  struct Show {
    SDL_Window* native;
    int command;
  } show{native, command};
  qpCallWhileTheDisplayLasts(
      [](void* data) {
        const Show& show = *static_cast<const Show*>(data);
        switch (show.command) {
          case SW_HIDE: SDL_HideWindow(show.native); break;
          case SW_MINIMIZE:
          case SW_SHOWMINIMIZED: SDL_MinimizeWindow(show.native); break;
          case SW_SHOWMAXIMIZED: SDL_MaximizeWindow(show.native); break;
          case SW_SHOWNORMAL:
          case SW_RESTORE: SDL_RestoreWindow(show.native); SDL_ShowWindow(show.native); break;
          default: SDL_ShowWindow(show.native); break;
        }
      },
      &show);
  return wasVisible ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND window) {
  if (window && window->remote) return qpSendRaiseRequest(window) ? TRUE : FALSE;
  if (!qpIsLocalWindow(window)) return FALSE;
  SDL_RaiseWindow(sdlWindow(window));
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  if (!qpIsLocalWindow(window) || !rect) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  int width = window->width, height = window->height;
  // Without a display the window keeps the size it was last given.
  if (SDL_Window* native = sdlWindow(window)) SDL_GetWindowSize(native, &width, &height);
  *rect = {0, 0, width, height};
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (!qpIsLocalWindow(window) || !point) return FALSE;
  int left = 0, top = 0;
  SDL_GetWindowPosition(sdlWindow(window), &left, &top);
  point->x = qpOffsetCoordinate(point->x, left);
  point->y = qpOffsetCoordinate(point->y, top);
  return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (!qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  SDL_Window* native = sdlWindow(window);
  DWORD bits = static_cast<DWORD>(value);
  DWORD previous = 0;
  switch (index) {
    case GWL_STYLE:
      previous = window->style;
      window->style = bits;
      SDL_SetWindowBordered(native, bordered(bits));
      break;
    case GWL_EXSTYLE:
      previous = window->exStyle;
      window->exStyle = bits;
      applyTopmost(window, native, qpIsFullScreen(window));
      break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<LONG>(previous);
}

LONG GetWindowLongA(HWND window, int index) {
  if (!qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (!qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SDL_Window* native = sdlWindow(window);
  if (!(flags & SWP_NOSIZE) && width > 0 && height > 0) {
    window->width = width;
    window->height = height;
    SDL_SetWindowSize(native, width, height);
  }
  if (!(flags & SWP_NOMOVE)) {
    window->left = x;
    window->top = y;
    SDL_SetWindowPosition(native, x, y);
  }
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == HWND_TOPMOST) window->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) window->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    applyTopmost(window, native, qpIsFullScreen(window));
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) SDL_RaiseWindow(native);
  }
  if (flags & SWP_SHOWWINDOW) SDL_ShowWindow(native);
  if (flags & SWP_HIDEWINDOW) SDL_HideWindow(native);
  return TRUE;
}

bool qpIsFullScreen(HWND window) {
  SDL_Window* native = qpSdlWindow(window);
  if (!native) return false;
  return window->coversScreen || (SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void qpSetFullScreen(HWND window, bool on) {
  SDL_Window* native = qpSdlWindow(window);
  if (!native || on == qpIsFullScreen(window)) return;
  if (!on) {
    if (window->coversScreen) {
      window->coversScreen = false;
      SDL_SetWindowBordered(native, bordered(window->style));
    } else {
      SDL_SetWindowFullscreen(native, 0);
      // SDL leaves the frame of a window in full screen as it was: the style asked meanwhile now.
      SDL_SetWindowBordered(native, bordered(window->style));
    }
    applyTopmost(window, native, false);
    return;
  }
  applyTopmost(window, native, true);
  if (qpWindowManagerTakesFullScreen(native)) {
    SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect screen{};
  int display = SDL_GetWindowDisplayIndex(native);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) return;
  window->coversScreen = true;
  SDL_SetWindowBordered(native, SDL_FALSE);
  SDL_SetWindowPosition(native, screen.x, screen.y);
  SDL_SetWindowSize(native, screen.w, screen.h);
  SDL_RaiseWindow(native);
}

int GetSystemMetrics(int index) {
  SDL_DisplayMode desktop{};
  if (!qpEnsureVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 0;
  switch (index) {
    case SM_CXSCREEN: return desktop.w;
    case SM_CYSCREEN: return desktop.h;
    default: return 0;
  }
}
