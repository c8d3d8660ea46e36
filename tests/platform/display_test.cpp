// The display going away under a real X server: a call waiting on it for an event must end, not
// wait for ever. The X server is one of the test's own, ended while a child process waits on it, or
// reached through a relay of the test's that holds back the server's word a window's call waits for
// and then breaks the connection.
#include "platform/testing.h"
#include "platform/win32.h"
#include "platform/win32/internal.h"

#include <gtest/gtest.h>

#include <SDL.h>
// After gtest: the X11 headers it brings define names gtest uses.
#include <SDL_syswm.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
    // The number, then a line end in a write of its own: the server ends itself should the pipe be
    // closed between the two.
    std::string text;
    char byte = 0;
    pollfd ready{numbers[0], POLLIN, 0};
    while (text.size() < 16 && poll(&ready, 1, 20000) == 1 && read(numbers[0], &byte, 1) == 1 && byte != '\n') {
      text += byte;
    }
    close(numbers[0]);
    const bool said = byte == '\n' && !text.empty();
    if (said) display = ":" + std::to_string(std::atoi(text.c_str()));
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

namespace {

// Between a client and an X server: what the client sends goes through as it is; of what the server
// sends, once `withhold` is set, a window's map or unmap notice is held back and every connection
// is broken at once, as when the server goes while a call waits for that notice. The client reaches
// it over TCP (display 127.0.0.1:N), the relay the server over its local socket.
class Relay {
 public:
  // False when no port is free.
  bool listen(const std::string& serverDisplay) {
    m_serverPath = "/tmp/.X11-unix/X" + serverDisplay.substr(1);
    if (pipe(m_wake) != 0) return false;
    for (int number = 300; number < 500; ++number) {
      int fd = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(6000 + number));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 8) == 0) {
        m_listener = fd;
        display = "127.0.0.1:" + std::to_string(number);
        return true;
      }
      close(fd);
    }
    return false;
  }
  // In the parent, after the fork.
  void start() { m_thread = std::thread([this] { run(); }); }
  ~Relay() {
    if (m_thread.joinable()) {
      char stop = 's';
      (void)!write(m_wake[1], &stop, 1);
      m_thread.join();
    }
    breakAll();
    for (int fd : {m_listener, m_wake[0], m_wake[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  // The listening socket is the parent's: a child closes it.
  int listener() const { return m_listener; }

  std::string display;
  std::atomic<bool> withhold{false};
  std::atomic<bool> withheld{false};

 private:
  struct Link {
    int client;
    int server;
    std::vector<uint8_t> pending;  // from the server, not yet a whole message
    bool setUp = false;            // the connection's setup answer has gone through
  };

  static bool sendAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
      ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      size -= static_cast<size_t>(sent);
    }
    return true;
  }
  static uint32_t word(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  }

  // The server's whole messages go on to the client. False when the client is gone, or when a map
  // notice is held back (`withheld` then says so).
  bool passServerMessages(Link& link) {
    std::vector<uint8_t>& bytes = link.pending;
    for (;;) {
      size_t size = 0;
      if (!link.setUp) {
        if (bytes.size() < 8) return true;
        size = 8 + 4 * static_cast<size_t>(bytes[6] | bytes[7] << 8);
      } else {
        if (bytes.size() < 32) return true;
        const uint8_t code = bytes[0] & 0x7F;
        // Replies (1) and generic events (35) are longer by their length field.
        size = 32 + (bytes[0] == 1 || code == 35 ? 4 * static_cast<size_t>(word(bytes, 4)) : 0);
        const bool mapNotice = bytes[0] != 0 && bytes[0] != 1 && (code == 18 || code == 19);
        if (mapNotice && withhold) {
          withheld = true;
          return false;
        }
      }
      if (bytes.size() < size) return true;
      if (!sendAll(link.client, bytes.data(), size)) return false;
      bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
      link.setUp = true;
    }
  }

  // The server's socket in the abstract namespace, else its file, as Xlib tries them: a server
  // starting beside it may have taken the file's name away while it looked for a free number.
  int connectToServer() const {
    for (bool abstract : {true, false}) {
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path + (abstract ? 1 : 0), m_serverPath.c_str(), sizeof address.sun_path - 2);
      const socklen_t length =
          static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + m_serverPath.size() + (abstract ? 0 : 1));
      if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
      close(fd);
    }
    return -1;
  }

  void accept() {
    int client = ::accept(m_listener, nullptr, nullptr);
    if (client < 0) return;
    int server = connectToServer();
    if (server < 0) {
      close(client);
      return;
    }
    m_links.push_back(Link{client, server, {}, false});
  }

  void breakAll() {
    for (Link& link : m_links) {
      close(link.client);
      close(link.server);
    }
    m_links.clear();
  }

  void run() {
    for (;;) {
      std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
      for (const Link& link : m_links) {
        fds.push_back({link.client, POLLIN, 0});
        fds.push_back({link.server, POLLIN, 0});
      }
      if (poll(fds.data(), fds.size(), -1) < 0) return;
      if (fds[0].revents) return;
      // The links polled; one accepted now is polled next time round.
      const size_t polled = m_links.size();
      if (fds[1].revents & POLLIN) accept();
      // A connection the client ends goes alone (SDL opens one to try the display, then its own).
      std::vector<bool> ended(polled, false);
      for (size_t i = 0; i < polled && !withheld; ++i) {
        Link& link = m_links[i];
        uint8_t buffer[4096];
        if (fds[2 + 2 * i].revents) {
          ssize_t got = recv(link.client, buffer, sizeof buffer, 0);
          ended[i] = got <= 0 || !sendAll(link.server, buffer, static_cast<size_t>(got));
        }
        if (!ended[i] && fds[3 + 2 * i].revents) {
          ssize_t got = recv(link.server, buffer, sizeof buffer, 0);
          if (got > 0) link.pending.insert(link.pending.end(), buffer, buffer + got);
          ended[i] = got <= 0 || !passServerMessages(link);
        }
      }
      if (withheld) {
        breakAll();
        continue;
      }
      for (size_t i = polled; i-- > 0;) {
        if (!ended[i]) continue;
        close(m_links[i].client);
        close(m_links[i].server);
        m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  std::string m_serverPath;
  int m_listener = -1;
  int m_wake[2] = {-1, -1};
  std::vector<Link> m_links;
  std::thread m_thread;
};

enum class WindowCall { Show, Hide, Destroy };

// In a child: a small window of ours on the X display, shown or not; the child ends when none is made.
HWND childWindowOn(const std::string& display, bool visible, WNDPROC proc = DefWindowProcA) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  WNDCLASSEXA record{};
  record.cbSize = sizeof record;
  record.lpfnWndProc = proc;
  record.lpszClassName = "QpDisplayTest";
  if (RegisterClassExA(&record) == 0) _exit(5);
  HWND window = CreateWindowExA(0, "QpDisplayTest", "display", WS_CAPTION | (visible ? WS_VISIBLE : 0), 0, 0, 64, 64,
                                nullptr, nullptr, nullptr, nullptr);
  if (!window) _exit(kNoDisplay);
  return window;
}

// The child: a window through the relay's display, shown unless it is to be shown, then on the
// parent's word the call; it tells whether the call came back knowing the display lost.
[[noreturn]] void callOnTheWindow(const std::string& display, WindowCall call, int ready, int go, int result) {
  HWND window = childWindowOn(display, call != WindowCall::Show);
  char byte = 'r';
  if (write(ready, &byte, 1) != 1 || read(go, &byte, 1) != 1) _exit(6);
  switch (call) {
    case WindowCall::Show: ShowWindow(window, SW_SHOW); break;
    case WindowCall::Hide: ShowWindow(window, SW_HIDE); break;
    case WindowCall::Destroy: DestroyWindow(window); break;
  }
  byte = qpDisplayLost() ? 'l' : 'n';
  (void)!write(result, &byte, 1);
  _exit(0);
}

bool readWithin(int fd, char* byte, int milliseconds) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, milliseconds) == 1 && read(fd, byte, 1) == 1;
}

struct Outcome {
  bool made = false;      // the window was made through the relay
  bool withheld = false;  // the call waited for the server's word
  bool answered = false;  // the call came back
  char said = 0;          // 'l' when it knew the display lost
};

// One call in a child process, on a server of its own reached through a relay.
Outcome callThroughARelay(WindowCall call) {
  Outcome outcome;
  XServer server;
  Relay relay;
  if (!server.start() || !relay.listen(server.display)) return outcome;
  int ready[2], go[2], result[2];
  if (pipe(ready) != 0 || pipe(go) != 0 || pipe(result) != 0) return outcome;
  const pid_t child = fork();
  if (child == 0) {
    close(relay.listener());
    close(ready[0]);
    close(go[1]);
    close(result[0]);
    callOnTheWindow(relay.display, call, ready[1], go[0], result[1]);
  }
  close(ready[1]);
  close(go[0]);
  close(result[1]);
  relay.start();
  char byte = 0;
  outcome.made = readWithin(ready[0], &byte, 20000);
  relay.withhold = true;
  if (outcome.made) {
    byte = 'g';
    (void)!write(go[1], &byte, 1);
    outcome.answered = readWithin(result[0], &outcome.said, 20000);
  }
  if (!outcome.answered) kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  for (int fd : {ready[0], go[1], result[0]}) close(fd);
  outcome.withheld = relay.withheld;
  return outcome;
}

}  // namespace

// Showing, hiding and destroying a window each wait in SDL for the server's word that the window is
// mapped or unmapped. When the display goes meanwhile (a session ending) each must come back, knowing
// the display lost, and not wait for ever on the dead connection.
TEST(DisplayLost, AWindowsShowHideAndDestroyEndWhenTheDisplayGoesDuringTheirWait) {
  const struct {
    const char* name;
    WindowCall call;
  } cases[] = {{"ShowWindow(SW_SHOW)", WindowCall::Show},
               {"ShowWindow(SW_HIDE)", WindowCall::Hide},
               {"DestroyWindow", WindowCall::Destroy}};
  for (const auto& c : cases) {
    Outcome outcome;
    // Servers started side by side may hand out a number another is just giving up: try another.
    for (int tries = 0; tries < 3 && !outcome.made; ++tries) outcome = callThroughARelay(c.call);
    ASSERT_TRUE(outcome.made) << c.name << ": no window was made through a relay to an Xvfb of the test's";
    EXPECT_TRUE(outcome.withheld) << c.name << ": the call waited for no word of the server";
    EXPECT_TRUE(outcome.answered) << c.name << ": the call still waited twenty seconds after its display went";
    EXPECT_EQ(outcome.said, 'l') << c.name << ": the call did not know the display lost";
  }
}

namespace {

// The children below: a window on the display; on the parent's word, once the server has gone with a
// change of the root window's properties still to be read, the message pump. Each tells whether
// the pump came back knowing the display lost; the one in GetMessageA also whether its window was
// closed, which ends its loop.
using ChildOnTheDisplay = void (*)(const std::string& display, int ready, int go);

// A running program: its pump, called each frame.
[[noreturn]] void pumpAfterTheServerWent(const std::string& display, int ready, int go) {
  childWindowOn(display, true);
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  char byte = 'r';
  if (write(ready, &byte, 1) != 1 || read(go, &byte, 1) != 1) _exit(6);
  for (int frames = 0; frames < 50 && !qpDisplayLost(); ++frames) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  _exit(qpDisplayLost() ? 0 : 1);
}

// The pipes to the parent of a child waiting in GetMessageA.
int g_waitReady = -1, g_waitGo = -1;

// At the loop's first wait: the parent is told, and the child goes into the wait once the server
// has gone.
void holdTheFirstWait() {
  qpTestOnMessageWait(nullptr);
  char byte = 'r';
  if (write(g_waitReady, &byte, 1) != 1 || read(g_waitGo, &byte, 1) != 1) _exit(6);
}

// As the game's window: closed, it goes, and the loop ends.
bool g_closed = false;
LRESULT CALLBACK closingWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CLOSE) return DefWindowProcA(window, message, wParam, lParam);
  g_closed = true;
  DestroyWindow(window);
  PostQuitMessage(0);
  return 0;
}

// A program in the background: its message loop, waiting in GetMessageA.
[[noreturn]] void waitForMessagesAfterTheServerWent(const std::string& display, int ready, int go) {
  childWindowOn(display, true, &closingWindow);
  g_waitReady = ready;
  g_waitGo = go;
  qpTestOnMessageWait(&holdTheFirstWait);
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  _exit(g_closed && qpDisplayLost() ? 0 : 1);
}

// A server of its own, the child's window on it, a property of the root window changed, the server
// ended, then the child goes on. The child's wait status; -1 when it did not end.
int whenTheServerWent(ChildOnTheDisplay inChild, bool* made) {
  *made = false;
  XServer server;
  if (!server.start()) return -1;
  int ready[2], go[2];
  if (pipe(ready) != 0 || pipe(go) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    close(go[1]);
    inChild(server.display, ready[1], go[0]);
    _exit(7);
  }
  close(ready[1]);
  close(go[0]);
  char byte = 0;
  *made = readWithin(ready[0], &byte, 20000);
  if (*made) {
    // As a window manager going at a session's end leaves its marks on the root window.
    const std::string set = "DISPLAY=" + server.display + " xprop -root -f QP_GONE 8s -set QP_GONE gone";
    *made = std::system(set.c_str()) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.kill();
    byte = 'g';
    (void)!write(go[1], &byte, 1);
  }
  int status = -1;
  for (int tries = 0; tries < 400; ++tries) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    status = -1;
  }
  if (status == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(ready[0]);
  close(go[1]);
  return status;
}

}  // namespace

// The server ends (a session ending) with events still to be read, among them a change of the root
// window's properties, which SDL answers by asking the dead server the property's name: in the pump
// of a running program, and in the wait of one in the background, blocked in GetMessageA. Either
// comes back knowing the display lost, and the program goes on to close its windows.
TEST(DisplayLost, ThePumpMeetingTheServersEndComesBackKnowingItLost) {
  const struct {
    const char* name;
    ChildOnTheDisplay child;
  } cases[] = {{"a running program's PeekMessageA", &pumpAfterTheServerWent},
               {"a waiting program's GetMessageA", &waitForMessagesAfterTheServerWent}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool made = false;
    int status = -1;
    for (int tries = 0; tries < 3 && !made; ++tries) status = whenTheServerWent(c.child, &made);
    ASSERT_TRUE(made) << "no window was made on an Xvfb of the test's, or its root window took no property";
    ASSERT_NE(status, -1) << "the program still ran twenty seconds after the server went";
    EXPECT_FALSE(WIFSIGNALED(status)) << "the program died of signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the program did not know the display lost, or did not close its window (exit status "
        << WEXITSTATUS(status) << ")";
  }
}
