// A small host for the advertising library: it loads libZeqGameSDK.so from its own folder and runs
// the commands given on its command line, printing each result. With "every" it calls all 35
// exports once; "hold" waits for a line on standard input (a host that keeps the service open).
// "catchfaults" gives the host a fault handler of its own, which says so and ends the host with
// status 7; "fault" then faults in the host's own code (and ends it after 20 seconds if nothing
// does).
//
//   zeq_host init 1 2 3 4 5 6 7 every hold close 0 0
#include "adsdk/ZeqGameSDK.h"
#include "platform/win32.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// An address nothing is mapped at, read at run time so the compiler cannot see the fault coming.
volatile std::uintptr_t g_nowhere = 16;
// The handle every export lookup goes through. main sets it before any command runs and frees it
// after the last one, so resolving a name before main has loaded the library would search a null
// handle.
HMODULE g_library = nullptr;

// Looks an export up by name and returns it already typed, so callers can call the result
// directly. A missing export ends the host with status 3 instead of returning null.
template <typename Function>
Function resolve(const char* name) {
  FARPROC proc = GetProcAddress(g_library, name);
  if (!proc) {
    std::fprintf(stderr, "zeq_host: %s is not exported\n", name);
    std::exit(3);
  }
  Function function = nullptr;
  // Copies the pointer's bytes into the requested function-pointer type; only sizeof function
  // bytes are copied.
  std::memcpy(&function, &proc, sizeof function);
  return function;
}
// Takes the pointer type from the header's declaration and the looked-up name from the same token,
// so the type and the name cannot drift apart.
#define ZEQ_RESOLVE(name) resolve<decltype(&name)>(#name)

typedef std::vector<zeq_arg> Args;
// count is how many command-line numbers the command consumes; run receives exactly that many in
// Args, so it indexes a[0] to a[count - 1] without checking.
struct Command {
  size_t count;
  std::function<long long(const Args&)> run;
};

// Each lambda resolves its export only when it runs, so a command whose export is missing fails
// only if it is used.
std::map<std::string, Command> commands() {
  std::map<std::string, Command> table;
  table["init"] = {7, [](const Args& a) { return ZEQ_RESOLVE(ZeqGameSDK_Init)(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }};
  table["initex"] = {5, [](const Args& a) {
                       // Only the first four slots are set; aggregate initialisation zeroes the
                       // other six. a[3] and a[4] are narrowed from 64 to 32 bits.
                       int32_t record[10] = {40, 0x800F, static_cast<int32_t>(a[3]), static_cast<int32_t>(a[4])};
                       return ZEQ_RESOLVE(ZeqGameSDK_InitEx)(a[0], a[1], a[2], record);
                     }};
  table["zinit"] = {5, [](const Args& a) { return ZEQ_RESOLVE(ZeqGameInit)(a[0], a[1], a[2], a[3], a[4]); }};
  table["close"] = {2, [](const Args& a) { return ZEQ_RESOLVE(ZeqGameSDK_Close)(a[0], a[1]); }};
  table["zclose"] = {0, [](const Args&) { return ZEQ_RESOLVE(ZeqGameClose)(); }};
  table["enable"] = {1, [](const Args& a) { return ZEQ_RESOLVE(ZeqGameEnable)(static_cast<int>(a[0])); }};
  table["flash"] = {0, [](const Args&) {
                      // Takes no command-line arguments and always passes the fixed values 1 to
                      // 13.
                      return ZEQ_RESOLVE(ZeqGameSDK_ShowFlashAD)(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13);
                    }};
  table["focus"] = {3, [](const Args& a) { return ZEQ_RESOLVE(ZeqGameSDK_SetFocus)(a[0], a[1], a[2]); }};
  table["unzip"] = {2, [](const Args& a) { return ZEQ_RESOLVE(ZeqGameSDK_Unzip)(a[0], a[1]); }};
  return table;
}

// Uses only write and _exit, which may be called from a signal handler. Exit status 7 sets this
// handler apart from the host's other exits (0, 2 and 3).
void onHostFault(int) {
  const char text[] = "zeq_host: the host's fault handler ran\n";
  ssize_t ignored = write(2, text, sizeof text - 1);
  (void)ignored;
  _exit(7);
}

void catchFaults() {
  // Zero-initialised, so sa_flags is 0 and the one-argument sa_handler form is used. The
  // previously installed SIGSEGV handler is replaced and not kept.
  struct sigaction action {};
  action.sa_handler = onHostFault;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, nullptr);
}

void fault() {
  // If a handler returns, the faulting write runs again and faults again. The alarm's default
  // SIGALRM action ends the host after 20 seconds either way.
  alarm(20);
  volatile int* nowhere = reinterpret_cast<int*>(g_nowhere);
  *nowhere = 1;
}

// Calls every export once with plain arguments and prints what each returned.
void callEvery() {
  // Captured by reference and shared by the calls below, so whatever one call leaves in buffer is
  // still there for the next.
  char buffer[256] = {};
  int length = sizeof buffer;
  int id = 0, p = 5, q = 6;
  struct Call {
    const char* name;
    std::function<long long()> run;
  } calls[] = {
      {"ZeqGameEnable", [] { return ZEQ_RESOLVE(ZeqGameEnable)(1); }},
      {"ZeqGameGetErrorString", [] { return static_cast<long long>(std::strlen(ZEQ_RESOLVE(ZeqGameGetErrorString)())); }},
      {"ZeqGameHasDirection", [] { return ZEQ_RESOLVE(ZeqGameHasDirection)(); }},
      {"ZeqGameSetLogCallback", [] { ZEQ_RESOLVE(ZeqGameSetLogCallback)(nullptr); return 0; }},
      {"ZeqGameSDK_QueryAdFileName", [&] { return ZEQ_RESOLVE(ZeqGameSDK_QueryAdFileName)(7, 0, buffer, &length); }},
      {"ZeqGameSDK_QueryAd", [] { return ZEQ_RESOLVE(ZeqGameSDK_QueryAd)(1, 2, 3, 4); }},
      {"ZeqGameSDK_QueryAdEx", [&] { return ZEQ_RESOLVE(ZeqGameSDK_QueryAdEx)(2, &id, buffer, true, 5); }},
      {"ZeqGameSDK_QueryAdInfo", [] { return ZEQ_RESOLVE(ZeqGameSDK_QueryAdInfo)(1, 2); }},
      {"ZeqGameSDK_QueryGameInfo", [] { return ZEQ_RESOLVE(ZeqGameSDK_QueryGameInfo)(1, 2); }},
      {"ZeqGameGetHotSpotFileName", [&] { return ZEQ_RESOLVE(ZeqGameGetHotSpotFileName)(9, buffer, 64); }},
      {"ZeqGameGetHotSpotFileNameEx", [&] {
         // Looked up under its mangled C++ name, whose int& parameter means size is passed by
         // reference. size is a fresh local that is reset to 64 on each call.
         auto function = resolve<int (*)(unsigned int, char*, int&)>("_Z27ZeqGameGetHotSpotFileNameExjPcRi");
         int size = 64;
         return function(9, buffer, size);
       }},
      {"ZeqGameSDK_ShowFlashAD", [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowFlashAD)(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13); }},
      {"ZeqGameSDK_ShowADWindow",
       [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowADWindow)(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }},
      {"ZeqGameSDK_ShowADWindowEx", [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowADWindowEx)(1, 2, 3, 4, 5, 6, 7, 8, 9, 10); }},
      {"ZeqGameSDK_ShowAdWindowExA", [&] { return ZEQ_RESOLVE(ZeqGameSDK_ShowAdWindowExA)(1, 2, &p, &q); }},
      {"ZeqGameSDK_ShowAdWindowExB", [&] { return ZEQ_RESOLVE(ZeqGameSDK_ShowAdWindowExB)(1, 2, &p, &q, 3); }},
      {"ZeqGameSDK_ShowRotatorWindow", [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowRotatorWindow)(1, 2); }},
      {"ZeqGameSDK_ShowRotatorWindowEx", [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowRotatorWindowEx)(1, 2, 3); }},
      {"ZeqGameSDK_ShowBKWindow",
       [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowBKWindow)(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }},
      {"ZeqGameSDK_ShowBKWindowExA", [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowBKWindowExA)(1, 2, 3); }},
      {"ZeqGameSDK_ShowBKWindowEx", [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowBKWindowEx)(1, 2); }},
      {"ZeqGameSDK_UpdateBKWindow", [] { return ZEQ_RESOLVE(ZeqGameSDK_UpdateBKWindow)(1, 2); }},
      {"ZeqGameSDK_ShowSmartWindow", [] { return ZEQ_RESOLVE(ZeqGameSDK_ShowSmartWindow)(1, 2, 3, 4, 5, 6, 7); }},
      {"ZeqGameSDK_CloseFlashAD", [] { return ZEQ_RESOLVE(ZeqGameSDK_CloseFlashAD)(1, 2); }},
      {"ZeqGameSDK_MoveAdWindow", [] { ZEQ_RESOLVE(ZeqGameSDK_MoveAdWindow)(1, 2); return 0; }},
      {"ZeqGameSDK_SetFocus", [] { return ZEQ_RESOLVE(ZeqGameSDK_SetFocus)(1, 2, 3); }},
      {"ZeqGameSDK_Unzip", [] { return ZEQ_RESOLVE(ZeqGameSDK_Unzip)(1, 2); }},
      {"ZeqGameSetHotSpotEvent", [] { return ZEQ_RESOLVE(ZeqGameSetHotSpotEvent)(7); }},
      {"ZeqGameSetHotSpotStatus", [] { return ZEQ_RESOLVE(ZeqGameSetHotSpotStatus)(7, 3); }},
      {"ZeqGameSetHotSpotStatusEx", [] { return ZEQ_RESOLVE(ZeqGameSetHotSpotStatusEx)(7, 3, 4); }},
  };
  // Runs in array order and prints each result as it returns. A missing export exits with status 3
  // partway through, after the earlier lines have been printed.
  for (const Call& call : calls) std::printf("%s = %lld\n", call.name, call.run());
}
}  // namespace

int main(int argc, char** argv) {
  char program[MAX_PATH];
  // With a null module this is the executable's own path. A return of 0 (failure) or of the full
  // buffer size (truncated path) both end the host with status 2.
  DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  if (length == 0 || length >= sizeof program) return 2;
  std::string path = program;
  // Keeps the path up to and including the last '/'. For example, /opt/game/zeq_host becomes
  // /opt/game/libZeqGameSDK.so. With no '/', rfind gives npos, npos + 1 wraps to 0, and only the
  // bare file name remains.
  path = path.substr(0, path.rfind('/') + 1) + "libZeqGameSDK.so";
  g_library = LoadLibraryA(path.c_str());
  if (!g_library) {
    std::fprintf(stderr, "zeq_host: cannot load %s (%lu)\n", path.c_str(), static_cast<unsigned long>(GetLastError()));
    return 2;
  }
  // Line buffering sends each result line down a pipe before a hold blocks or a fault ends the
  // process.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::map<std::string, Command> table = commands();
  for (int i = 1; i < argc;) {
    std::string name = argv[i++];
    if (name == "every") {
      callEvery();
      continue;
    }
    if (name == "catchfaults") {
      catchFaults();
      continue;
    }
    if (name == "fault") {
      fault();
      continue;
    }
    if (name == "hold") {
      std::printf("holding\n");
      char line[64];
      // Only waits for a line; its text is ignored, and at end of input the host simply goes on.
      if (!std::fgets(line, sizeof line, stdin)) line[0] = '\0';
      continue;
    }
    auto found = table.find(name);
    // Checks that enough words remain before argv is read. For example, "close 0" with nothing
    // after it has i + 2 > argc and is rejected.
    if (found == table.end() || i + static_cast<int>(found->second.count) > argc) {
      std::fprintf(stderr, "zeq_host: bad command %s\n", name.c_str());
      return 2;
    }
    Args args;
    // Base 0 accepts decimal, 0x hex and leading-0 octal, so 0x10 gives 16. Text that is not a
    // number gives 0 without an error.
    for (size_t k = 0; k < found->second.count; ++k) args.push_back(std::strtoll(argv[i++], nullptr, 0));
    std::printf("%s = %lld\n", name.c_str(), found->second.run(args));
  }
  // Reached only when every command has finished; the error returns above skip it.
  FreeLibrary(g_library);
  return 0;
}
