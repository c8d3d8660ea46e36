/*
 * Builds host folders and runs the host program in them as a child process. makeHostFolder copies
 * the host, the built library and optionally a fixture variant into a fresh temporary folder.
 * HostProcess forks and executes the host there, with its standard input, output and error on
 * pipes and a trace path added to its environment. drain gathers what the child printed into two
 * strings, which waitForOutput searches and finish returns after closing the input and reaping the
 * child. runHost constructs a HostProcess and immediately calls finish on it.
 */
#include "tests/adsdk/adsdk_fixtures.h"
#include "tests/support/test_support.h"

#include "platform/win32.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qp2dtest {

std::string makeHostFolder(const std::string& variant) {
  std::string folder = makeTempDir("host");
  // The folder ends with "/", so file names are appended directly.
  CopyFileA(zeqHostProgram().c_str(), (folder + "zeq_host").c_str(), FALSE);
  CopyFileA(zeqGameSdkLibrary().c_str(), (folder + "libZeqGameSDK.so").c_str(), FALSE);
  // An empty variant leaves the folder without libZeqCommon.so, for runs with no implementation
  // library.
  if (!variant.empty()) CopyFileA(zeqCommonFixture(variant).c_str(), (folder + "libZeqCommon.so").c_str(), FALSE);
  return folder;
}

HostProcess::HostProcess(const std::string& folder, const std::vector<std::string>& args, long fileSizeLimit,
                         const std::vector<std::string>& env) {
  int in[2], out[2], err[2];
  // On failure the object keeps m_pid and all descriptors at -1, so finish reports status -1 with
  // empty output. O_CLOEXEC closes every other pipe end in the child at exec; dup2 clears the flag
  // on 0, 1 and 2.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
  std::string program = folder + "zeq_host";
  std::vector<std::string> texts = {program};
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv and envp point into texts, trace and added, so these must stay alive and unresized until
  // execve.
  for (std::string& text : texts) argv.push_back(&text[0]);
  argv.push_back(nullptr);
  // Everything the child needs is made before the fork: it only calls what is safe there.
  std::string trace = "ZEQ_TEST_TRACE=" + folder + "trace.txt";
  std::vector<std::string> added = env;
  std::vector<char*> envp;
  for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
  envp.push_back(&trace[0]);
  for (std::string& variable : added) envp.push_back(&variable[0]);
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Runs in the child only; from here on it only rewires descriptors, sets the limit and
    // executes.
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (fileSizeLimit > 0) {
      rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the host
    }
    execve(program.c_str(), argv.data(), envp.data());
    // Exit status 127 from finish means execve failed; _exit skips the parent's atexit handlers
    // and stdio flushing.
    _exit(127);
  }
  if (pid > 0) m_pid = pid;
  // The parent keeps only its own ends; holding the child's write ends would stop end of file from
  // ever showing on the read ends.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  m_in = in[1];
  m_out = out[0];
  m_err = err[0];
}

HostProcess::~HostProcess() {
  if (m_pid > 0) {
    // A host still running when the object goes is killed and reaped; after finish m_pid is -1 and
    // this is skipped.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  for (int fd : {m_in, m_out, m_err}) {
    if (fd >= 0) close(fd);
  }
}

void HostProcess::drain(bool block) {
  for (;;) {
    pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    // Loops while reads yield data, so large output is read in 4096-byte pieces. With 10000 bytes
    // waiting it reads 4096, 4096, 1808, then poll finds nothing and it returns.
    int ready = poll(fds, 2, block ? 100 : 0);
    if (ready <= 0) return;
    bool any = false;
    for (int i = 0; i < 2; ++i) {
      // At end of file poll may report only POLLHUP; read then returns 0 and the round counts as
      // empty.
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? m_outText : m_errText).append(buffer, static_cast<size_t>(got));
        any = true;
      }
    }
    if (!any) return;
  }
}

bool HostProcess::waitForOutput(const std::string& text, double seconds) {
  return waitUntil(
      [&] {
        drain(false);
        // Searches all standard output gathered so far, so text printed before this call also
        // matches.
        return m_outText.find(text) != std::string::npos;
      },
      seconds);
}

void HostProcess::release() {
  if (m_in >= 0) {
    ssize_t ignored = write(m_in, "\n", 1);
    (void)ignored;
  }
}

HostResult HostProcess::finish() {
  HostResult result;
  if (m_in >= 0) {
    close(m_in);  // a holding host reads the end of its input
    m_in = -1;
  }
  if (m_pid > 0) {
    int status = 0;
    // Reads output while waiting, so a host blocked on a full pipe can still finish. The loop ends
    // once the child is reaped or waitpid fails for a reason other than EINTR.
    for (;;) {
      drain(true);
      pid_t done = waitpid(m_pid, &status, WNOHANG);
      if (done == m_pid || (done < 0 && errno != EINTR)) break;
    }
    m_pid = -1;
    // Collects what the host wrote just before it exited.
    drain(false);
    // An exit with 3 gives status 3 and signal 0; death by SIGKILL gives status -1 and signal 9.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  result.out = m_outText;
  result.err = m_errText;
  return result;
}

HostResult runHost(const std::string& folder, const std::vector<std::string>& args, long fileSizeLimit,
                   const std::vector<std::string>& env) {
  HostProcess host(folder, args, fileSizeLimit, env);
  return host.finish();
}

// The implementation library writes this file through the ZEQ_TEST_TRACE variable set by
// HostProcess.
std::vector<std::string> hostTrace(const std::string& folder) { return readLines(folder + "trace.txt"); }

}  // namespace qp2dtest
