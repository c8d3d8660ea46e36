// The init step before the implementation library is used: load and bind it, with its log.
#include "adsdk/zeq_shell.h"

#include <string>

namespace {
const char kInitLog[] = "ZeqGameSDK.log";
}  // namespace

int CZeqShellDLL::OnBeforeInit(const char* libraryName) {
  std::string folder;
  if (!libraryName || !GetModuleFolder(&folder)) return 0;
  std::string library = folder + libraryName;
  std::string logPath = folder + kInitLog;
  if (library.size() >= MAX_PATH || logPath.size() >= MAX_PATH) return 0;

  delete m_logger;
  m_logger = new CShellLogger(logPath.c_str());
  m_logger->SetSizeLimit(true, 0);
  auto fail = [this] {
    delete m_logger;
    m_logger = nullptr;
    return 0;
  };

  if (_access(library.c_str(), 0) != 0) {
    m_logger->Log(8, "SDK Start: Failed for file %s is not existed!", library.c_str());
    return fail();
  }
  // A second init loads anew: the module held from the first is let go first.
  UnloadLibrary();
  if (!m_library.Load(library.c_str())) {
    m_logger->Log(8, "SDK Start: Failed for LoadLibrary %s failure: %d!", library.c_str(),
                  static_cast<int>(GetLastError()));
    return fail();
  }
  LoadFunctions();
  if (!CheckFunctions()) {
    char missing[MAX_PATH];
    GetMissingFunctions(missing, sizeof missing);
    UnloadLibrary();
    CloseInstanceMutex();
    m_logger->Log(8, "SDK Start: Failed for functions exported of SDK changed!");
    m_logger->Log(8, "SDK Restore: Failed for no valid backups, %s!", missing);
    return fail();
  }
  m_logger->Log(8, "SDK Start: DONE!");
  delete m_logger;
  m_logger = nullptr;
  return 1;
}
