/*
 * Both functions walk a Toolhelp process snapshot, compare each executable name exactly, and close
 * the snapshot on every path.
 */
#include "adsdk/processes.h"

#include "platform/win32.h"

#include <cstring>

int CountProcessesByName(const char* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  if (!Process32First(snapshot, &entry)) {
    CloseHandle(snapshot);
    return -1;
  }
  int count = 0;
  do {
    // A null name still walks the list and answers 0, or -1 when the list is unreadable.
    if (name && std::strcmp(entry.szExeFile, name) == 0) ++count;
  } while (Process32Next(snapshot, &entry));
  CloseHandle(snapshot);
  return count;
}

int KillProcessByName(const char* name) {
  if (!name) return 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  HANDLE process = nullptr;
  // Another user's process of that name cannot be opened: the next one of ours is ended instead.
  for (BOOL more = Process32First(snapshot, &entry); more && !process; more = Process32Next(snapshot, &entry)) {
    if (std::strcmp(entry.szExeFile, name) == 0) process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  if (!process) return 0;
  BOOL ended = TerminateProcess(process, 0);
  CloseHandle(process);
  return ended ? 1 : 0;
}
