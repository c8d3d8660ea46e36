/*
 * Gathers facts about the running machine and turns them into the lines of the log's
 * system-configuration block. probeSystem asks the platform for the version record, the computer
 * and user names, the memory status and every present drive. osVersionText names the operating
 * system from the version record. systemConfigurationLines formats a probe without touching the
 * platform, and logSystemConfiguration chains the two and hands the lines to the log.
 */
#include "engine/kernel/a_sysconfig.h"

#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// Formats into a fixed 512-byte buffer, so any result longer than 511 characters comes back cut
// short.
std::string format(const char* pattern, ...) {
  char buffer[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  return buffer;
}

// Byte counts as the log prints them: kilobytes as a signed 32-bit number.
int kilobytes(uint64_t bytes) {
  // Shifting by 10 divides by 1024, so 4294967296 bytes gives 4194304. Anything above INT_MAX
  // kilobytes saturates to INT_MAX rather than printing negative under %d.
  uint64_t kb = bytes >> 10;
  return kb > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(kb);
}

std::string driveDescription(const SystemDrive& drive) {
  switch (drive.type) {
    case DRIVE_REMOVABLE: return " removable";
    case DRIVE_FIXED:
      // Only fixed drives carry the probed file system, volume name and sizes. The sizes shift by
      // 20 to whole megabytes, so 3221225472 of 10737418240 bytes free reads " fixed <NTFS>, Data,
      // 3072 of 10240 MB free".
      return " fixed <" + drive.fileSystem + ">, " + drive.volumeName +
             format(", %u of %u MB free", static_cast<unsigned>(drive.freeBytes >> 20),
                    static_cast<unsigned>(drive.totalBytes >> 20));
    case DRIVE_REMOTE: return " remote";
    case DRIVE_CDROM: return " cdrom";
    case DRIVE_RAMDISK: return " ramdisk";
    default: return " unknown";
  }
}
}  // namespace

std::string osVersionText(const OSVERSIONINFOEXA& info, bool extended) {
  std::string text;
  const DWORD major = info.dwMajorVersion;
  const DWORD minor = info.dwMinorVersion;
  const WORD suite = info.wSuiteMask;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_NT: {
      if (major == 5 && minor == 2) {
        text = "Microsoft Windows Server 2003 family ";
      } else if (major == 5 && minor == 1) {
        text = "Microsoft Windows XP ";
      } else if (major == 5 && minor == 0) {
        text = "Microsoft Windows 2000 ";
      } else if (major <= 4) {
        text = "Microsoft Windows NT ";
      }
      if (extended) {
        if (info.wProductType == VER_NT_WORKSTATION) {
          if (major == 4) {
            text += "Workstation 4.0 ";
          } else if (suite & VER_SUITE_PERSONAL) {
            text += "Home Edition ";
          } else {
            text += "Professional ";
          }
        } else if (info.wProductType == VER_NT_SERVER) {
          if (major == 5 && minor == 2) {
            if (suite & VER_SUITE_DATACENTER) {
              text += "Datacenter Edition ";
            } else if (suite & VER_SUITE_ENTERPRISE) {
              text += "Enterprise Edition ";
            } else if (suite == VER_SUITE_BLADE) {
              text += "Web Edition ";
            } else {
              text += "Standard Edition ";
            }
          } else if (major == 5 && minor == 0) {
            if (suite & VER_SUITE_DATACENTER) {
              text += "Datacenter Server ";
            } else if (suite & VER_SUITE_ENTERPRISE) {
              text += "Advanced Server ";
            } else {
              text += "Server ";
            }
          } else {
            text += (suite & VER_SUITE_ENTERPRISE) ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
          }
        }
      }
      // The service-pack field need not end in a zero byte, so it is copied into a buffer one byte
      // longer whose last byte stays zero. Only the low 16 bits of the build number are printed.
      char csd[sizeof info.szCSDVersion + 1] = {};
      std::memcpy(csd, info.szCSDVersion, sizeof info.szCSDVersion);
      text += format("%s (Build %d)", csd, static_cast<int>(info.dwBuildNumber & 0xFFFF));
      break;
    }
    case VER_PLATFORM_WIN32_WINDOWS:
      if (major == 4) {
        if (minor == 0) {
          text = "Microsoft Windows 95 ";
          // The second character of the service-pack field picks the release suffix: 'B' or 'C'
          // adds OSR2 here, and 'A' adds SE for Windows 98.
          if (info.szCSDVersion[1] == 'C' || info.szCSDVersion[1] == 'B') text += "OSR2 ";
        } else if (minor == 10) {
          text = "Microsoft Windows 98 ";
          if (info.szCSDVersion[1] == 'A') text += "SE ";
        } else if (minor == 90) {
          text = "Microsoft Windows Millennium Edition";
        }
      }
      break;
    case VER_PLATFORM_WIN32s: text = "Microsoft Win32s"; break;
    case VER_PLATFORM_POSIX: text.assign(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion)); break;
    default: break;
  }
  return text;
}

SystemProbe probeSystem(const std::string& appFolder) {
  SystemProbe probe;
  OSVERSIONINFOEXA version{};
  version.dwOSVersionInfoSize = sizeof version;
  bool extended = true;
  // The extended size is tried first. When the call rejects it, the record is cleared and asked
  // again with the plain size, and extended turns false so osVersionText skips the product type
  // and suite mask.
  if (!GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&version))) {
    std::memset(&version, 0, sizeof version);
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&version));
    extended = false;
  }
  probe.osText = osVersionText(version, extended);

  char computer[16] = {};
  DWORD computerSize = sizeof computer;
  // A failed name query leaves an empty name rather than whatever the buffer holds.
  if (!GetComputerNameA(computer, &computerSize)) computer[0] = '\0';
  probe.computerName = computer;
  char user[261] = {};
  DWORD userSize = sizeof user;
  if (!GetUserNameA(user, &userSize)) user[0] = '\0';
  probe.userName = user;

  GlobalMemoryStatus(&probe.memory);
  probe.appFolder = appFolder;

  DWORD mask = GetLogicalDrives();
  // Bit 0 of the mask is drive A and bit 25 is Z, so walking upward gives letter order. For
  // example, a mask of 0x0C yields C and D.
  for (int bit = 0; bit < 26; ++bit) {
    if (!(mask & (1u << bit))) continue;
    SystemDrive drive;
    drive.letter = static_cast<char>('A' + bit);
    char root[4] = {drive.letter, ':', '\\', '\0'};
    // Every present drive is listed with its type, but volume and space are queried only for fixed
    // drives, the only ones whose details get printed.
    drive.type = GetDriveTypeA(root);
    if (drive.type == DRIVE_FIXED) {
      char volume[261] = {};
      char fileSystem[50] = {};
      DWORD serial = 0;
      GetVolumeInformationA(root, volume, sizeof volume, &serial, nullptr, nullptr, fileSystem, sizeof fileSystem);
      drive.volumeName = volume;
      drive.fileSystem = fileSystem;
      ULARGE_INTEGER freeForCaller{}, total{}, totalFree{};
      GetDiskFreeSpaceExA(root, &freeForCaller, &total, &totalFree);
      // Takes the volume's total free space, not the caller's share, which quotas can make
      // smaller.
      drive.freeBytes = totalFree.QuadPart;
      drive.totalBytes = total.QuadPart;
    }
    probe.drives.push_back(drive);
  }
  return probe;
}

// Reads only the probe, so equal probes give equal lines. The order is: the heading, three
// identity lines, the memory lines and the application path between separator lines, one line per
// drive, then the dash line.
std::vector<std::string> systemConfigurationLines(const SystemProbe& probe) {
  const MEMORYSTATUS& memory = probe.memory;
  std::vector<std::string> lines;
  lines.push_back("----------------- System configuration --------------------------");
  lines.push_back("    Operating System: " + probe.osText);
  lines.push_back("       Computer Name: " + probe.computerName);
  lines.push_back("           User Name: " + probe.userName);
  lines.push_back(aApplication::kSeparatorLine);
  lines.push_back(format("         Memory Load: %d%%", static_cast<int>(memory.dwMemoryLoad)));
  lines.push_back(format("Free Physical Memory: %d of %d KB", kilobytes(memory.dwAvailPhys), kilobytes(memory.dwTotalPhys)));
  lines.push_back(format(" Free Virtual Memory: %d of %d KB", kilobytes(memory.dwAvailVirtual),
                         kilobytes(memory.dwTotalVirtual)));
  lines.push_back(format("       Pagefile Used: %d of %d KB", kilobytes(memory.dwAvailPageFile),
                         kilobytes(memory.dwTotalPageFile)));
  lines.push_back(aApplication::kSeparatorLine);
  lines.push_back("    Application Path: " + probe.appFolder);
  for (const SystemDrive& drive : probe.drives) {
    lines.push_back(std::string("             Drive ") + drive.letter + ":" + driveDescription(drive));
  }
  lines.push_back(aApplication::kDashLine);
  return lines;
}

void aApplication::logSystemConfiguration() {
  // With no log file open nothing is probed, so the platform queries are skipped entirely.
  if (!logGetFile()) return;
  for (const std::string& line : systemConfigurationLines(probeSystem(m_appFolder))) writeLogThunk(line.c_str());
}
