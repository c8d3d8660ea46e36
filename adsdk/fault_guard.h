// Runs one call into the implementation library so that a C++ exception, or a fault (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL) raised inside it, becomes a failure the shell reports as -1 instead of
// ending the host. The signal half is a build option (on by default): for the length of the call
// it installs its own handlers, on an alternate stack, and puts the previous ones back afterwards.
// Only the library's code runs inside: the shell's own steps are kept fault-free by checks, since
// leaving a fault skips destructors.
#pragma once

namespace zeq {

// False when call threw or faulted.
bool RunGuarded(void (*call)(void* context), void* context);

template <typename Call>
bool Guarded(Call&& call) {
  return RunGuarded([](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

}  // namespace zeq
