// The display connection's end. By default Xlib ends the process on the spot when its connection
// to the X server breaks (the server stopped, the session ended), and SDL's exit handler then waits
// for an answer that never comes: the game would neither save nor stop. Here the break only marks
// the display as lost; the pump then closes every window, as a click on its close button does, and
// nothing touches the dead connection again.
// Kept apart from the window code: the X11 headers SDL_syswm.h brings name things the Win32 ones do.
#include "platform/win32/internal.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>

namespace {
std::atomic<bool> g_displayLost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's default for a fatal I/O error prints and ends the process; this one only marks the loss.
int onIOError(Display* /*display*/) {
  qpMarkDisplayLost();
  return 0;
}

// Called by Xlib after the handler above; returning keeps the process alive and leaves every later
// call on that connection without effect.
void onConnectionBroken(Display* /*display*/, void* /*data*/) { qpMarkDisplayLost(); }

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

void qpTestLoseDisplay(bool lost) {
  if (lost) {
    qpMarkDisplayLost();
  } else {
    g_displayLost = false;
  }
}
