/*
 * Checks how the engine turns system facts into log text. osVersionText turns an OSVERSIONINFOEXA
 * record into a Windows name with its edition, service pack and build. systemConfigurationLines
 * turns a hand-filled SystemProbe into the fixed block of right-aligned lines the application
 * logs, so neither needs a real system query. The last test checks that
 * aApplication::logSystemConfiguration opens no log when none is open.
 */
#include "engine/kernel/a_application.h"
#include "engine/kernel/a_sysconfig.h"
#include "engine/util/a_log.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Builds a zero-filled record as the system would report it. strncpy copies at most one byte less
// than the buffer holds, so the zero left by the value-initialisation always ends the service-pack
// text, even for an over-long csd.
OSVERSIONINFOEXA version(DWORD platform, DWORD major, DWORD minor, DWORD build, const char* csd, BYTE product = 0,
                         WORD suite = 0) {
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof info;
  info.dwPlatformId = platform;
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  info.dwBuildNumber = build;
  std::strncpy(info.szCSDVersion, csd, sizeof info.szCSDVersion - 1);
  info.wProductType = product;
  info.wSuiteMask = suite;
  return info;
}
const DWORD NT = VER_PLATFORM_WIN32_NT;
const DWORD W9X = VER_PLATFORM_WIN32_WINDOWS;
}  // namespace

TEST(SystemConfiguration, OperatingSystemTexts) {
  // Each row pairs a record with the extended flag passed to osVersionText and the exact text
  // expected back. Spaces count: an empty service pack leaves two spaces before the build, and
  // most Windows 9x names end in a space.
  struct Case {
    OSVERSIONINFOEXA info;
    bool extended;
    const char* text;
  } cases[] = {
      {version(NT, 5, 1, 2600, "Service Pack 2", VER_NT_WORKSTATION, VER_SUITE_PERSONAL), true,
       "Microsoft Windows XP Home Edition Service Pack 2 (Build 2600)"},
      {version(NT, 5, 1, 2600, "Service Pack 2", VER_NT_WORKSTATION, 0), true,
       "Microsoft Windows XP Professional Service Pack 2 (Build 2600)"},
      {version(NT, 5, 1, 0x12340A28, "", VER_NT_WORKSTATION, 0), false, "Microsoft Windows XP  (Build 2600)"},
      {version(NT, 6, 1, 7601, "Service Pack 1", VER_NT_WORKSTATION, 0), true,
       "Professional Service Pack 1 (Build 7601)"},
      {version(NT, 4, 0, 1381, "Service Pack 6", VER_NT_WORKSTATION, 0), true,
       "Microsoft Windows NT Workstation 4.0 Service Pack 6 (Build 1381)"},
      {version(NT, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_DATACENTER | VER_SUITE_ENTERPRISE), true,
       "Microsoft Windows Server 2003 family Datacenter Edition  (Build 3790)"},
      {version(NT, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_ENTERPRISE), true,
       "Microsoft Windows Server 2003 family Enterprise Edition  (Build 3790)"},
      {version(NT, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_BLADE), true,
       "Microsoft Windows Server 2003 family Web Edition  (Build 3790)"},
      {version(NT, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_BLADE | 0x10), true,
       "Microsoft Windows Server 2003 family Standard Edition  (Build 3790)"},
      {version(NT, 5, 0, 2195, "SP4", VER_NT_SERVER, VER_SUITE_DATACENTER), true,
       "Microsoft Windows 2000 Datacenter Server SP4 (Build 2195)"},
      {version(NT, 5, 0, 2195, "SP4", VER_NT_SERVER, VER_SUITE_ENTERPRISE), true,
       "Microsoft Windows 2000 Advanced Server SP4 (Build 2195)"},
      {version(NT, 5, 0, 2195, "SP4", VER_NT_SERVER, 0), true, "Microsoft Windows 2000 Server SP4 (Build 2195)"},
      {version(NT, 4, 0, 1381, "SP6", VER_NT_SERVER, VER_SUITE_ENTERPRISE), true,
       "Microsoft Windows NT Server 4.0, Enterprise Edition SP6 (Build 1381)"},
      {version(NT, 4, 0, 1381, "SP6", VER_NT_SERVER, 0), true, "Microsoft Windows NT Server 4.0 SP6 (Build 1381)"},
      {version(NT, 5, 0, 2195, "SP4", VER_NT_DOMAIN_CONTROLLER, 0), true, "Microsoft Windows 2000 SP4 (Build 2195)"},
      {version(W9X, 4, 0, 950, " C", 0, 0), false, "Microsoft Windows 95 OSR2 "},
      {version(W9X, 4, 0, 950, " B", 0, 0), false, "Microsoft Windows 95 OSR2 "},
      {version(W9X, 4, 0, 950, "", 0, 0), false, "Microsoft Windows 95 "},
      {version(W9X, 4, 10, 2222, " A", 0, 0), false, "Microsoft Windows 98 SE "},
      {version(W9X, 4, 10, 1998, "", 0, 0), false, "Microsoft Windows 98 "},
      {version(W9X, 4, 90, 3000, "", 0, 0), false, "Microsoft Windows Millennium Edition"},
      {version(W9X, 5, 0, 0, "", 0, 0), false, ""},
      {version(VER_PLATFORM_WIN32s, 1, 0, 0, "", 0, 0), false, "Microsoft Win32s"},
      {version(77, 1, 0, 0, "", 0, 0), false, ""},
      {version(VER_PLATFORM_POSIX, 6, 1, 0, "Linux 6.1.0-18-amd64 x86_64", 0, 0), true,
       "Linux 6.1.0-18-amd64 x86_64"},
  };
  // In the XP row with extended off, only the low 16 bits of the build show (0x12340A28 gives
  // 0x0A28 = 2600). For Windows 95, a service-pack text of " B" or " C" adds OSR2, and for 98 an "
  // A" adds SE. An unknown platform id or a 9x version 5.0 gives an empty text, and the POSIX row
  // returns its service-pack text unchanged.
  for (const Case& c : cases) EXPECT_EQ(osVersionText(c.info, c.extended), c.text);
}

TEST(SystemConfiguration, BlockLinesInOrder) {
  SystemProbe probe;
  probe.osText = "Linux 6.1";
  probe.computerName = "box";
  probe.userName = "player";
  // Memory sizes go in as bytes and print as KB, so 1024 × 1024 bytes shows as 1024, and the page
  // file's 2048 and 8192 bytes as 2 and 8.
  probe.memory.dwMemoryLoad = 37;
  probe.memory.dwAvailPhys = 1024ull * 1024;
  probe.memory.dwTotalPhys = 4096ull * 1024;
  probe.memory.dwAvailVirtual = 5ull << 40;  // larger than the log can print: clamped
  // 5 << 40 bytes is 5 × 2^30 KB, which is above the largest int, so both virtual figures print as
  // 2147483647.
  probe.memory.dwTotalVirtual = 6ull << 40;
  probe.memory.dwAvailPageFile = 2048;
  probe.memory.dwTotalPageFile = 8192;
  probe.appFolder = "/opt/game/";
  // The floppy has no file system or volume name, so its line shows only the type word.
  SystemDrive floppy;
  floppy.letter = 'A';
  floppy.type = DRIVE_REMOVABLE;
  SystemDrive system;
  system.letter = 'C';
  system.type = DRIVE_FIXED;
  system.fileSystem = "NTFS";
  system.volumeName = "SYSTEM";
  // Drive space goes in as bytes and prints as MB, so 1200 << 20 shows as 1200.
  system.freeBytes = 1200ull << 20;
  system.totalBytes = 40000ull << 20;
  probe.drives = {floppy, system};

  std::vector<std::string> expected = {
      "----------------- System configuration --------------------------",
      "    Operating System: Linux 6.1",
      "       Computer Name: box",
      "           User Name: player",
      aApplication::kSeparatorLine,
      "         Memory Load: 37%",
      "Free Physical Memory: 1024 of 4096 KB",
      " Free Virtual Memory: 2147483647 of 2147483647 KB",
      "       Pagefile Used: 2 of 8 KB",
      aApplication::kSeparatorLine,
      "    Application Path: /opt/game/",
      "             Drive A: removable",
      "             Drive C: fixed <NTFS>, SYSTEM, 1200 of 40000 MB free",
      std::string(65, '-'),
  };
  EXPECT_EQ(systemConfigurationLines(probe), expected);

  probe.drives.clear();
  // With no drives, the block loses exactly the two drive lines and keeps every other line.
  EXPECT_EQ(systemConfigurationLines(probe).size(), expected.size() - 2);

  struct DriveCase {
    UINT type;
    const char* text;
  } drives[] = {{DRIVE_REMOTE, "             Drive D: remote"},  {DRIVE_CDROM, "             Drive D: cdrom"},
                {DRIVE_RAMDISK, "             Drive D: ramdisk"}, {DRIVE_UNKNOWN, "             Drive D: unknown"},
                {DRIVE_NO_ROOT_DIR, "             Drive D: unknown"}};
  for (const DriveCase& d : drives) {
    SystemDrive drive;
    drive.letter = 'D';
    drive.type = d.type;
    probe.drives = {drive};
    // Index 11 is the first drive line: the header, three identity lines, a separator, four memory
    // lines, a separator and the application path come before it. DRIVE_NO_ROOT_DIR prints as
    // unknown, the same as DRIVE_UNKNOWN.
    EXPECT_EQ(systemConfigurationLines(probe)[11], d.text);
  }
}

TEST(SystemConfiguration, WritesNothingWithoutALog) {
  // Closing first leaves no log file open, so the call below has nowhere to write and must not
  // open one.
  logClose();
  aApplication app;
  app.logSystemConfiguration();
  EXPECT_EQ(logGetFile(), nullptr);
}
