/*
 * Checks that MiniDumpWriteDump writes a text crash report and when it refuses to. The first test
 * passes an access-violation record and looks for each labelled line of the report. The second
 * passes bad handles and a wrong process id, then checks the error code each call leaves.
 */
#include "platform/dbghelp.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(CrashReport, NamesTheFaultTheThreadTheStackAndTheModules) {
  std::string path = qp2dtest::makeTempDir("dump") + "crash.dmp";
  // The report must replace these 5000 bytes, not append to them, because CREATE_ALWAYS truncates
  // the file.
  qp2dtest::writeFile(path, std::string(5000, 'x'));  // an earlier report is replaced
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXCEPTION_RECORD record{};
  record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
  // This address is printed zero-padded to 16 hex digits, so 0xdead0 appears as
  // 0x00000000000dead0.
  record.ExceptionAddress = reinterpret_cast<void*>(0xdead0);
  record.Signal = SIGSEGV;
  EXCEPTION_POINTERS pointers{&record, nullptr};
  MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), &pointers, TRUE};
  EXPECT_TRUE(MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, &exception, nullptr,
                                nullptr));
  CloseHandle(file);

  std::string report = qp2dtest::readFile(path);
  EXPECT_EQ(report.find("xxxx"), std::string::npos);
  for (std::string line : {"qp2d crash report\n", "signal: 11 (SIGSEGV)\n", "exception code: 0xc0000005\n",
                           "fault address: 0x00000000000dead0\n", "backtrace:\n", "modules:\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << report;
  }
  EXPECT_NE(report.find("process: " + std::to_string(GetCurrentProcessId()) + "\n"), std::string::npos);
  EXPECT_NE(report.find("thread: " + std::to_string(GetCurrentThreadId()) + "\n"), std::string::npos);
  // The program itself is among the executable mappings, after the stack.
  size_t modules = report.find("modules:\n");
  EXPECT_NE(report.find("test_platform", modules), std::string::npos);
  // The modules heading must come more than 20 bytes after the backtrace heading, so the stack
  // section cannot be empty.
  EXPECT_GT(modules, report.find("backtrace:\n") + 20);
}

TEST(CrashReport, RefusesWhatItCannotWriteTo) {
  std::string path = qp2dtest::makeTempDir("dump") + "crash.dmp";
  HANDLE readOnly = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
  HANDLE process = GetCurrentProcess();
  DWORD pid = GetCurrentProcessId();
  EXPECT_FALSE(MiniDumpWriteDump(process, pid, readOnly, MiniDumpNormal, nullptr, nullptr, nullptr));
  // This invalid handle must fail with ERROR_INVALID_HANDLE, while the read-only handle above is
  // only checked for failure.
  EXPECT_FALSE(MiniDumpWriteDump(process, pid, INVALID_HANDLE_VALUE, MiniDumpNormal, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(readOnly);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A process id other than the caller's is rejected with ERROR_INVALID_PARAMETER, even though the
  // file is writable.
  EXPECT_FALSE(MiniDumpWriteDump(process, pid + 1, file, MiniDumpNormal, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(file);
}
