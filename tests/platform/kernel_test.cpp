/*
 * Exercises the kernel side of the Win32 layer as it runs on POSIX: named mutexes and the private
 * runtime folder their names map into, handle checks, threads, the crash filter, the clock,
 * process times, folders and machine information. Named mutexes share one namespace across every
 * test, so each test uses its own name and closes what it creates. The cross-process test reruns
 * this binary on a single child test and reads that child's exit code. Tests that switch on a test
 * hook, such as the manual clock, switch it back before they end so later tests see the normal
 * behaviour.
 */
#include "platform/testing.h"
#include "platform/win32.h"
#include "platform/win32/internal.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using qp2dtest::runSelfAsChild;

TEST(NamedMutex, OpenFailsUntilSomeoneHoldsIt) {
  // No one holds the name yet, so opening fails with ERROR_FILE_NOT_FOUND instead of creating it.
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "qp-open"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  HANDLE owner = CreateMutexA(nullptr, TRUE, "qp-open");
  ASSERT_NE(owner, nullptr);
  // The first creation reports ERROR_SUCCESS, which is how a caller tells it got a fresh mutex
  // that it owns.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

  HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "qp-open");
  EXPECT_NE(opened, nullptr);
  // Creating it again while held gives a handle that does not own it.
  HANDLE second = CreateMutexA(nullptr, TRUE, "qp-open");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the owning handle may release; a release through the handle from the second creation
  // fails.
  EXPECT_FALSE(ReleaseMutex(second));

  EXPECT_TRUE(ReleaseMutex(owner));
  CloseHandle(second);
  CloseHandle(opened);
  CloseHandle(owner);
  // Once every handle is closed the name disappears, so a later open fails just as it did at the
  // start.
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "qp-open"), nullptr);
}

// Runs only as the child of the test below: takes the mutex and dies without releasing it.
TEST(NamedMutexChild, TakeAndDie) {
  if (!qp2dtest::isTestChild()) GTEST_SKIP() << "child half of a cross-process test";
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "qp-crash");
  // Exit code 3 means the name could not be created fresh; the parent asserts on 7, so any failure
  // here shows up there.
  if (!mutex || GetLastError() != ERROR_SUCCESS) _exit(3);
  _exit(7);  // no release, no close: the kernel must free it
}

TEST(NamedMutex, IsReleasedWhenItsProcessDies) {
  // runSelfAsChild runs only the named test in a child process and returns its exit code; 7 proves
  // the child took the mutex before dying.
  ASSERT_EQ(runSelfAsChild("NamedMutexChild.TakeAndDie"), 7);
  // The child's ownership did not outlive it: the name is gone, and a new creation gets
  // ERROR_SUCCESS again.
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "qp-crash"), nullptr);
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "qp-crash");
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(mutex);
}

TEST(NamedMutex, TestSeamFailsTheNextCreationOnly) {
  // The hook affects a single creation: this call returns null and the very next one with the same
  // name succeeds.
  qpTestFailNextMutexCreation();
  EXPECT_EQ(CreateMutexA(nullptr, TRUE, "qp-seam"), nullptr);
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "qp-seam");
  EXPECT_NE(mutex, nullptr);
  CloseHandle(mutex);
}

TEST(RuntimeFolder, NamesNeverLeaveThePrivateFolder) {
  std::string folder = qpRuntimeFolder();
  ASSERT_FALSE(folder.empty());
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  // Mask 077 covers the group and other permission bits, so only the owner may have rights to the
  // folder.
  EXPECT_EQ(st.st_mode & 077, 0u);

  // Separators of both kinds, parent references, a prefix with a backslash and an empty name must
  // each map to one file directly inside the folder.
  for (const char* name : {"plain name", "../escape", "a/b\\c", "Global\\x", "..", ""}) {
    std::string path = qpRuntimePath("mutex", name);
    // The path must start with the folder followed by a slash.
    ASSERT_EQ(path.compare(0, folder.size() + 1, folder + "/"), 0) << name;
    // No further slash may follow, so no name can reach or create a subfolder.
    EXPECT_EQ(path.find('/', folder.size() + 1), std::string::npos) << name;
  }
  std::string longName(500, 'x');
  // A 500-character name still yields a path shorter than the folder length plus 80, so long names
  // are shortened rather than passed through.
  EXPECT_LT(qpRuntimePath("mutex", longName).size(), folder.size() + 80);
  // Slash and backslash must not fold into the same file name, or two distinct mutex names would
  // share one mutex.
  EXPECT_NE(qpRuntimePath("mutex", "a/b"), qpRuntimePath("mutex", "a\\b"));
}

TEST(Handles, GarbageAndClosedHandlesFailSafely) {
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  int notAHandle = 0;
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(&notAHandle)));
  // The last error is checked after the third call: a pointer to ordinary memory is reported as
  // ERROR_INVALID_HANDLE.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "qp-close");
  EXPECT_TRUE(CloseHandle(mutex));
  // After the close the handle no longer names the mutex, so releasing through it fails even
  // though it owned the mutex.
  EXPECT_FALSE(ReleaseMutex(mutex));
}

TEST(Threads, ExitCodeIsStillActiveUntilTheRoutineReturns) {
  // Static so that the captureless lambda, which must convert to a plain thread routine pointer,
  // can read it; it is reset because a static keeps its value if the test runs again.
  static std::atomic<bool> release{false};
  release = false;
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](LPVOID) -> DWORD {
        while (!release) {
        }
        return 42;
      },
      nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  // The routine is still spinning, so the exit code reads STILL_ACTIVE rather than a return value.
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  release = true;
  // The wait returns WAIT_OBJECT_0 once the routine has returned, and from then on the exit code
  // is its return value, 42.
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseHandle(thread));
}

namespace {
// A filter caught on a lock the fault left taken, or on a box nobody answers.
LONG WINAPI waitingFilter(PEXCEPTION_POINTERS) {
  std::fputs("the filter waits\n", stderr);
  for (;;) pause();
}

void crashIntoAWaitingFilter() {
  // Arms the crash watchdog first; the test below expects the process to die by SIGSEGV even
  // though this filter never returns.
  qpTestSetCrashWatchdog(1);
  SetUnhandledExceptionFilter(&waitingFilter);
  raise(SIGSEGV);
}
}  // namespace

TEST(CrashFilter, AFilterThatNeverReturnsStillEndsTheProcessByItsSignal) {
  // EXPECT_EXIT runs the crash in a child process and checks both the signal and that the filter's
  // line reached stderr, which shows the filter did run.
  EXPECT_EXIT(crashIntoAWaitingFilter(), testing::KilledBySignal(SIGSEGV), "the filter waits");
}

TEST(Clock, ManualClockDrivesEveryCounterAndSleep) {
  // The manual clock is set to 5e9 ns; the counter reads nanoseconds at a frequency of 1e9 per
  // second, and timeGetTime gives 5e9 / 1e6 = 5000 ms.
  qpTestSetClockNs(5'000'000'000LL);
  LARGE_INTEGER count{}, frequency{};
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  EXPECT_EQ(count.QuadPart, 5'000'000'000LL);
  EXPECT_EQ(frequency.QuadPart, 1'000'000'000LL);
  EXPECT_EQ(timeGetTime(), 5000u);

  qpTestResetSleptMs();
  // Under the manual clock Sleep advances the clock instead of waiting: 5000 + 250 = 5250 ms, and
  // the slept total records the 250.
  Sleep(250);
  EXPECT_EQ(timeGetTime(), 5250u);
  EXPECT_EQ(qpTestSleptMs(), 250u);
  // Puts the real clock back so later tests are not held at a fixed time.
  qpTestUseRealClock();
}

// The log's stamps count from the process's creation time.
TEST(Clock, ProcessCreationTimeLiesJustBeforeNow) {
  FILETIME created{}, ended{}, kernel{}, user{}, now{};
  ASSERT_TRUE(GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user));
  GetSystemTimeAsFileTime(&now);
  // Joins the two 32-bit halves into one count of 100 ns ticks so that the times can be compared.
  auto ticks = [](const FILETIME& time) { return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime; };
  // This test program started within the last ten minutes, allowing for the 10 ms clock tick.
  EXPECT_LE(ticks(created), ticks(now) + 100'000);
  EXPECT_GT(ticks(created) + 6'000'000'000ull, ticks(now));
  // A process that is still running has no end time, so that field stays 0.
  EXPECT_EQ(ticks(ended), 0u);
  EXPECT_FALSE(GetProcessTimes(nullptr, &created, &ended, &kernel, &user));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Folders, TempAndSpecialFoldersFollowTheEnvironment) {
  char buffer[MAX_PATH];
  // ScopedEnv sets TMPDIR for this test only; the temp path is TMPDIR with a trailing slash added.
  qp2dtest::ScopedEnv temp("TMPDIR", "/var/tmpx");
  ASSERT_GT(GetTempPathA(sizeof buffer, buffer), 0u);
  EXPECT_STREQ(buffer, "/var/tmpx/");
  // The needed size counts the terminator: the 10 characters of "/var/tmpx/" plus one gives 11.
  EXPECT_EQ(GetTempPathA(3, buffer), 11u);  // too small: the size needed

  // The expected folders are built from HOME and XDG_DATA_HOME, so every case below follows the
  // environment; the user data folder serves for both per-user and common application data.
  std::string home = getenv("HOME");
  std::string data = getenv("XDG_DATA_HOME");
  struct Case {
    int csidl;
    std::string expected;
  } cases[] = {
      {CSIDL_PROFILE, home},
      {CSIDL_APPDATA, data},
      {CSIDL_COMMON_APPDATA, data},
      {CSIDL_PERSONAL, home + "/Documents"},
      {CSIDL_MYMUSIC, home + "/Music"},
      {CSIDL_MYVIDEO, home + "/Videos"},
      {CSIDL_DESKTOPDIRECTORY, home + "/Desktop"},
      {CSIDL_PROGRAMS, data + "/applications"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, buffer, c.csidl, FALSE)) << c.csidl;
    EXPECT_EQ(buffer, c.expected) << c.csidl;
  }

  // The XDG user-dirs file renames the documents folder.
  qp2dtest::writeFile(std::string(getenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs",
                      "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  // $HOME in the file's entry is expanded, so the documents folder becomes HOME followed by
  // /Dokumente.
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, buffer, CSIDL_PERSONAL, FALSE));
  EXPECT_EQ(buffer, home + "/Dokumente");

  // An unknown folder id fails.
  EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, buffer, 0x7F, FALSE));
  EXPECT_TRUE(PathIsDirectoryA(home.c_str()));
  EXPECT_FALSE(PathIsDirectoryA((home + "/missing").c_str()));
}

TEST(SystemInformation, DescribesTheRunningMachine) {
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&info)));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_POSIX));
  // rfind from position 0 matches only at the start, so this checks that the service-pack text
  // begins with "Linux ".
  EXPECT_EQ(std::string(info.szCSDVersion).rfind("Linux ", 0), 0u);
  OSVERSIONINFOA bad{};
  // 12 bytes matches the size of neither OSVERSIONINFOA nor OSVERSIONINFOEXA, so the call refuses
  // the structure.
  bad.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionExA(&bad));

  char name[16];
  DWORD size = sizeof name;
  // A 16-byte buffer may be too short for the host name, so either success or
  // ERROR_INSUFFICIENT_BUFFER passes.
  EXPECT_TRUE(GetComputerNameA(name, &size) || GetLastError() == ERROR_INSUFFICIENT_BUFFER);
  char tiny[1];
  DWORD tinySize = sizeof tiny;
  // A one-byte buffer cannot hold a user name with its terminator; the call fails and writes the
  // size it needs, which is above 1.
  EXPECT_FALSE(GetUserNameA(tiny, &tinySize));
  EXPECT_GT(tinySize, 1u);

  MEMORYSTATUS memory{};
  GlobalMemoryStatus(&memory);
  EXPECT_GT(memory.dwTotalPhys, 0u);
  EXPECT_LE(memory.dwAvailPhys, memory.dwTotalPhys);
  EXPECT_LE(memory.dwMemoryLoad, 100u);

  // Bit 2 stands for drive C, the only drive reported; D has no root.
  EXPECT_EQ(GetLogicalDrives(), 1u << 2);
  EXPECT_EQ(GetDriveTypeA("C:\\"), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA("D:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  ULARGE_INTEGER freeBytes{}, total{}, totalFree{};
  ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &freeBytes, &total, &totalFree));
  EXPECT_LE(totalFree.QuadPart, total.QuadPart);
}
