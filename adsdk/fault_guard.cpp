#include "adsdk/fault_guard.h"

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cxxabi.h>

namespace zeq {
namespace {
#ifndef ZEQ_FAULT_GUARD_SIGNALS
#define ZEQ_FAULT_GUARD_SIGNALS 1
#endif

#if ZEQ_FAULT_GUARD_SIGNALS
const int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
const int kFaultCount = sizeof kFaults / sizeof kFaults[0];
const size_t kAltStackSize = 64 * 1024;

thread_local sigjmp_buf* t_jump = nullptr;
// The handlers in place before the outermost guarded call, kept by that call. A call that enters
// the library again while one runs (the library calling the host, which calls the library) is
// nested: the handlers it finds are ours, and they must never be what is put back last.
struct sigaction* g_hostHandlers = nullptr;

void onFault(int signal, siginfo_t*, void*) {
  if (sigjmp_buf* jump = t_jump) {
    t_jump = nullptr;
    siglongjmp(*jump, signal);
  }
  // A fault on another thread during the call: hand it to the host's handler by putting it back;
  // the faulting instruction runs again and meets it.
  for (int i = 0; g_hostHandlers && i < kFaultCount; ++i) {
    if (kFaults[i] == signal) sigaction(signal, &g_hostHandlers[i], nullptr);
  }
}
#endif

bool runCatching(void (*call)(void*), void* context) {
  try {
    call(context);
    return true;
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread must unwind
  } catch (...) {
    return false;
  }
}
#if ZEQ_FAULT_GUARD_SIGNALS
// A stack for the fault handler when the thread has none; null when it has one or none can be made.
__attribute__((noinline)) void* installOwnStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return nullptr;
  void* stack = std::malloc(kAltStackSize);
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = kAltStackSize;
  if (!stack || sigaltstack(&alternate, nullptr) != 0) {
    std::free(stack);
    return nullptr;
  }
  return stack;
}
#endif
}  // namespace

bool RunGuarded(void (*call)(void* context), void* context) {
#if !ZEQ_FAULT_GUARD_SIGNALS
  return runCatching(call, context);
#else
  // A stack overflow inside the call is caught too: the handler runs on a stack of its own.
  // Set once before the jump point, so the jump cannot leave it stale.
  void* const ownStack = installOwnStack();
  // Each call keeps what it replaced and puts exactly that back.
  struct sigaction previous[kFaultCount];
  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kFaultCount; ++i) sigaction(kFaults[i], &action, &previous[i]);
  struct sigaction* outerHost = g_hostHandlers;
  if (!outerHost) g_hostHandlers = previous;

  sigjmp_buf jump;
  sigjmp_buf* outer = t_jump;
  volatile bool ok = false;  // kept in memory across the jump
  if (sigsetjmp(jump, 1) == 0) {
    t_jump = &jump;
    ok = runCatching(call, context);
  }
  t_jump = outer;

  for (int i = 0; i < kFaultCount; ++i) sigaction(kFaults[i], &previous[i], nullptr);
  g_hostHandlers = outerHost;
  if (ownStack) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    std::free(ownStack);
  }
  return ok;
#endif
}

}  // namespace zeq
