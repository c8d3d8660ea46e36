// The display connection's end. By default Xlib ends the process on the spot when its connection
// to the X server breaks (the server stopped, the session ended), and SDL's exit handler then waits
// for an answer that never comes: the game would neither save nor stop. Here the break only marks
// the display as lost; the pump then closes every window, as a click on its close button does, and
// nothing touches the dead connection again.
// Kept apart from the window code: the X11 headers SDL_syswm.h brings name things the Win32 ones do.
#include "platform/testing.h"
#include "platform/win32/internal.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <dlfcn.h>
#include <vector>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace {
std::atomic<bool> g_displayLost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's default for a fatal I/O error prints and ends the process; this one only marks the loss.
int onIOError(Display* /*display*/) {
  qpMarkDisplayLost();
  return 0;
}

// Set while this thread is in a call that may wait on the display for an event (SDL's wait for a
// window to be mapped or unmapped): Xlib's wait loops for ever once the connection is dead.
thread_local std::jmp_buf* t_leaveWait = nullptr;

// Called by Xlib after the handler above; returning keeps the process alive and leaves every later
// call on that connection without effect, except a wait for an event, which is left here instead.
// Only C frames of SDL and Xlib lie between, and nothing touches the connection again.
void onConnectionBroken(Display* /*display*/, void* /*data*/) {
  qpMarkDisplayLost();
  if (std::jmp_buf* leave = t_leaveWait) {
    t_leaveWait = nullptr;
    std::longjmp(*leave, 1);
  }
}

// Xlib before 1.7 has no way to keep the process alive after such an error: then its defaults stay.
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);
struct XlibCalls {
  SetIOErrorHandler setHandler = nullptr;
  SetIOErrorExitHandler setExitHandler = nullptr;
};
XlibCalls findXlib() {
  XlibCalls calls;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return calls;
  calls.setExitHandler = reinterpret_cast<SetIOErrorExitHandler>(dlsym(x11, "XSetIOErrorExitHandler"));
  if (calls.setExitHandler) calls.setHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
  // SDL keeps the library loaded for as long as it has a display.
  dlclose(x11);
  return calls;
}
#endif
}  // namespace

void qpWatchDisplay(SDL_Window* native) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!native || !SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return;
  static const XlibCalls xlib = findXlib();
  if (!xlib.setHandler || !xlib.setExitHandler) return;
  xlib.setHandler(&onIOError);
  xlib.setExitHandler(info.info.x11.display, &onConnectionBroken, nullptr);
#else
  (void)native;
#endif
}

void qpMarkDisplayLost() {
  if (!g_displayLost.exchange(true)) std::fputs("qp2d: the connection to the display is lost\n", stderr);
}

bool qpDisplayLost() { return g_displayLost.load(); }

bool qpCallWhileTheDisplayLasts(void (*call)(void*), void* data) {
  if (qpDisplayLost()) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  std::jmp_buf leave;
  std::jmp_buf* const outer = t_leaveWait;
  if (setjmp(leave) != 0) {
    t_leaveWait = outer;
    return false;
  }
  t_leaveWait = &leave;
  call(data);
  t_leaveWait = outer;
#else
  call(data);
#endif
  return !qpDisplayLost();
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
struct XlibProperties {
  decltype(&XDefaultRootWindow) rootWindow = nullptr;
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getProperty = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&XSync) sync = nullptr;
};
XlibProperties findProperties() {
  XlibProperties calls;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return calls;
  calls.rootWindow = reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(x11, "XDefaultRootWindow"));
  calls.internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
  calls.getProperty = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(x11, "XGetWindowProperty"));
  calls.free = reinterpret_cast<decltype(&XFree)>(dlsym(x11, "XFree"));
  calls.setErrorHandler = reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
  calls.sync = reinterpret_cast<decltype(&XSync)>(dlsym(x11, "XSync"));
  dlclose(x11);
  return calls;
}

// A window named by a property that may outlive it (a window manager that died) answers with an
// error, which Xlib's default handler would end the process for.
int ignoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The atoms a window's property holds (format 32), empty when it has none.
std::vector<unsigned long> atomsOf(const XlibProperties& xlib, Display* display, Window window, Atom property,
                                   Atom type) {
  std::vector<unsigned long> values;
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (xlib.getProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &remaining,
                       &data) == Success && data) {
    if (actualType == type && format == 32) {
      const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
      values.assign(items, items + count);
    }
    xlib.free(data);
  }
  return values;
}

// The window's X display with the calls read below; null when the window is not on one.
Display* x11Display(SDL_Window* native, const XlibProperties** calls) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!native || qpDisplayLost() || !SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  static const XlibProperties xlib = findProperties();
  if (!xlib.rootWindow || !xlib.internAtom || !xlib.getProperty || !xlib.free || !xlib.setErrorHandler || !xlib.sync) {
    return nullptr;
  }
  *calls = &xlib;
  return info.info.x11.display;
}

// A window manager of today names its own window on the root window, and that window names itself.
bool managerRuns(const XlibProperties& xlib, Display* display) {
  Window root = xlib.rootWindow(display);
  Atom check = xlib.internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  std::vector<unsigned long> manager = atomsOf(xlib, display, root, check, XA_WINDOW);
  if (manager.empty()) return false;
  xlib.sync(display, False);
  XErrorHandler previous = xlib.setErrorHandler(&ignoreError);
  std::vector<unsigned long> itself = atomsOf(xlib, display, manager[0], check, XA_WINDOW);
  xlib.sync(display, False);
  xlib.setErrorHandler(previous);
  return !itself.empty() && itself[0] == manager[0];
}
}  // namespace
#endif

bool qpWindowManagerRuns(SDL_Window* native) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const XlibProperties* xlib = nullptr;
  Display* display = x11Display(native, &xlib);
  return !display || managerRuns(*xlib, display);
#else
  (void)native;
  return true;
#endif
}

bool qpWindowManagerTakesFullScreen(SDL_Window* native) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const XlibProperties* xlib = nullptr;
  Display* display = x11Display(native, &xlib);
  if (!display) return true;
  if (!managerRuns(*xlib, display)) return false;
  // The full-screen state must be among what it supports.
  Atom supported = xlib->internAtom(display, "_NET_SUPPORTED", False);
  Atom fullscreen = xlib->internAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  std::vector<unsigned long> states = atomsOf(*xlib, display, xlib->rootWindow(display), supported, XA_ATOM);
  return std::find(states.begin(), states.end(), fullscreen) != states.end();
#else
  (void)native;
  return true;
#endif
}

void qpTestLoseDisplay(bool lost) {
  if (lost) {
    qpMarkDisplayLost();
  } else {
    g_displayLost = false;
  }
}
