// The display going away under a real X server: a call waiting on it for an event must end, not
// wait for ever. The X server is one of the test's own, ended while a child process waits on it.
#include "platform/win32/internal.h"

#include <gtest/gtest.h>

#include <SDL.h>
// After gtest: the X11 headers it brings define names gtest uses.
#include <SDL_syswm.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Xvfb on the first free display; its number is read from the pipe it writes it to.
struct XServer {
  pid_t pid = -1;
  std::string display;

  bool start() {
    int numbers[2];
    if (pipe(numbers) != 0) return false;
    const std::string fd = std::to_string(numbers[1]);
    char program[] = "Xvfb";
    std::string displayFd = fd;
    char a1[] = "-displayfd", a3[] = "-screen", a4[] = "0", a5[] = "320x240x24", a6[] = "-nolisten", a7[] = "tcp";
    char* argv[] = {program, a1, &displayFd[0], a3, a4, a5, a6, a7, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, numbers[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(numbers[1]);
    if (!spawned) {
      pid = -1;
      close(numbers[0]);
      return false;
    }
    char text[16] = {};
    pollfd ready{numbers[0], POLLIN, 0};
    const bool said = poll(&ready, 1, 20000) == 1 && read(numbers[0], text, sizeof text - 1) > 0;
    close(numbers[0]);
    if (said) display = ":" + std::to_string(std::atoi(text));
    return said;
  }
  // As at the end of a session: the server closes its connections and leaves no lock behind for
  // the next server to trip over.
  void kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~XServer() { kill(); }
};

// Waits in Xlib for an event no server sends.
void waitForNothing(void* display) {
  using Predicate = int (*)(void*, void*, char*);
  using IfEvent = int (*)(void*, void*, Predicate, char*);
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  auto ifEvent = x11 ? reinterpret_cast<IfEvent>(dlsym(x11, "XIfEvent")) : nullptr;
  if (!ifEvent) _exit(3);
  long event[24] = {};
  ifEvent(display, event, [](void*, void*, char*) { return 0; }, nullptr);
}

// The child's status when it could not reach the server at all.
constexpr int kNoDisplay = 4;

// The child: a window on the display, then a wait on it that the display's end must cut short.
[[noreturn]] void waitOnTheDisplay(const std::string& display, int ready) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(kNoDisplay);
  SDL_Window* window = SDL_CreateWindow("display", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) _exit(5);
  qpWatchDisplay(window);
  if (write(ready, "r", 1) != 1) _exit(6);
  const bool lasted = qpCallWhileTheDisplayLasts(&waitForNothing, info.info.x11.display);
  _exit(!lasted && qpDisplayLost() ? 0 : 1);
}

// One try: a server of its own, a child waiting on it, the server ended. The child's exit status;
// -1 when it still waited twenty seconds after the server went.
int waitWhileTheServerGoes(std::string* display) {
  XServer server;
  if (!server.start()) return -2;
  *display = server.display;
  int ready[2];
  if (pipe(ready) != 0) return -2;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    waitOnTheDisplay(server.display, ready[1]);
  }
  close(ready[1]);
  char byte = 0;
  pollfd waiting{ready[0], POLLIN, 0};
  if (poll(&waiting, 1, 20000) == 1 && read(ready[0], &byte, 1) == 1) {
    // Well inside its wait by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.kill();
  }
  close(ready[0]);
  int status = 0;
  for (int tries = 0; tries < 400; ++tries) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

// Waiting for a window to be shown or hidden, SDL waits in Xlib for the server's word; a server
// that goes meanwhile (a session ending) must not leave the program waiting for ever.
TEST(DisplayLost, AWaitOnTheDisplayEndsWhenTheServerGoes) {
  std::string display;
  int status = kNoDisplay;
  // Servers started side by side may hand out a number another is just giving up: try another.
  for (int tries = 0; tries < 3 && status == kNoDisplay; ++tries) status = waitWhileTheServerGoes(&display);
  ASSERT_NE(status, -2) << "Xvfb did not start (tools/setup.sh installs it)";
  ASSERT_NE(status, kNoDisplay) << "no window could be made on " << display;
  ASSERT_NE(status, -1) << "the wait went on twenty seconds after the display went";
  EXPECT_EQ(status, 0) << "the call did not say the display was lost";
}

}  // namespace
