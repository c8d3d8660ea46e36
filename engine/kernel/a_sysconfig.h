// The system-configuration block written at the end of start-up. What is written is a pure function
// of the probed facts, so it can be tested with any machine description.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// The operating-system text of a version record; extended says whether the product type and suite
// mask are present.
std::string osVersionText(const OSVERSIONINFOEXA& info, bool extended);

struct SystemDrive {
  char letter = 'C';
  UINT type = DRIVE_UNKNOWN;
  std::string fileSystem;  // fixed drives only
  std::string volumeName;
  uint64_t freeBytes = 0;
  uint64_t totalBytes = 0;
};

struct SystemProbe {
  std::string osText;
  std::string computerName;
  std::string userName;
  MEMORYSTATUS memory{};
  std::string appFolder;
  std::vector<SystemDrive> drives;  // in drive-letter order
};

// Asks the platform.
SystemProbe probeSystem(const std::string& appFolder);
// The block's lines, without time stamps.
std::vector<std::string> systemConfigurationLines(const SystemProbe& probe);
