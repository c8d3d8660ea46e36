#include "engine/kernel/a_application.h"

#include "engine/flash/a_flashplayer.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_errors.h"
#include "engine/util/a_log.h"

#include <cstdio>

aApplication* aApplication::lpSingleton = nullptr;
const char* const aApplication::kSeparatorLine = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
const char* const aApplication::kDashLine = "-----------------------------------------------------------------";
const char* const aApplication::kEngineVersion = "v1.4";

namespace {
const long kLogSizeLimit = 50000;
// Between the maker and the title in the per-game folders.
const char kFolderSeparator[] = "/";
}  // namespace

aApplication::aApplication() : m_appFolder(getAppDirectory()) {
  if (lpSingleton != nullptr) writeLogAssert("aApplication::aApplication", "lpSingleton == 0", "a_application", 73);
  lpSingleton = this;
}

aApplication::~aApplication() {
  if (lpSingleton == this) lpSingleton = nullptr;
}

int aApplication::init(const char* title, HINSTANCE instance, const char* commandLine, const char* maker) {
  m_name = title ? title : "";
  m_instance = instance;
  m_commandLine = commandLine;

  // Single instance. Taking the lock is atomic: a lock that exists, or one another process takes
  // between the test and the creation, both mean another instance runs.
  m_mutex = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, m_name.c_str());
  bool another = m_mutex != nullptr;
  if (!another) {
    m_mutex = CreateMutexA(nullptr, TRUE, m_name.c_str());
    another = m_mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
  }
  if (another) {
    if (HWND window = FindWindowA(m_name.c_str(), nullptr)) {
      ShowWindow(window, SW_SHOWNORMAL);
      SetForegroundWindow(window);
    }
    return 1;
  }

  SetErrorMode(SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(&aApplication::crashHandler);

  std::string subPath;
  if (maker && *maker) subPath = std::string(maker) + kFolderSeparator;
  subPath += m_name + kFolderSeparator;
  m_userDataFolder = "userappdata:" + subPath;
  m_sharedDataFolder = "allappdata:" + subPath;
  m_savedGamesFolder = "userprof:Saved Games/" + subPath;
  m_screenshotsFolder = m_userDataFolder + "ScreenShots/";

  for (const std::string* folder : {&m_userDataFolder, &m_sharedDataFolder, &m_savedGamesFolder}) {
    if (!m_fileServer.isDirectory(*folder)) m_fileServer.makeDir(*folder);
  }

  std::string logPath = m_fileServer.manglePath(m_userDataFolder + m_logName);
  FILE* log = std::fopen(logPath.c_str(), "a+");
  if (!log) {
    showError(AERR_LOG_OPEN);
    return 0;
  }
  std::fseek(log, 0, SEEK_END);
  if (std::ftell(log) > kLogSizeLimit) {
    std::fclose(log);
    log = std::fopen(logPath.c_str(), "w+");
    if (!log) return 0;
  }
  logSetFile(log);

  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_frameTimer.reset();

  std::fputs("\n\n\n\n\n", log);
  writeLog("qp2d Engine %s started", kEngineVersion);
  writeLogThunk(kDashLine);
  writeLog("Application: %s", m_name.c_str());
  writeLog("Launched on: %.2u.%.2u.%.4u, %.2u:%.2u:%.2u", now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute,
           now.wSecond);
  writeLogThunk(kSeparatorLine);

  logSystemConfiguration();
  return 0;
}

int aApplication::shutdown() {
  if (m_window) {
    DestroyWindow(m_window);
    m_window = nullptr;
    UnregisterClassA(m_name.c_str(), m_windowClass.hInstance);
  }
  writeLogThunk(kDashLine);
  writeLog("qp2d Engine stopped");
  writeLogThunk(kSeparatorLine);
  logClose();
  if (m_mutex) {
    ReleaseMutex(m_mutex);
    CloseHandle(m_mutex);
    m_mutex = nullptr;
  }
  return 0;
}

int aApplication::run() { return 0; }

void aApplication::setPaused(bool paused) {
  m_paused = paused;
  aFlashPlayer::pauseAll(paused);
}

LRESULT aApplication::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

bool aApplication::setPriority(int priorityClass, int threadPriority) {
  if (!SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(priorityClass))) {
    writeLog("error in SetClassPriority()");
    return false;
  }
  if (!SetThreadPriority(GetCurrentThread(), threadPriority)) {
    writeLog("error in SetThreadPriority()");
    return false;
  }
  return true;
}

std::string aApplication::errorMessage(uint32_t code, const std::string& folder, const std::string& supportText) {
  switch (code) {
    case AERR_NO_DIRECT3D:
    case AERR_DEVICE_CREATE:
      return "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\n"
             "latest version of DirectX and latest version of drivers\nfor your video card are correctly installed.";
    case AERR_DRIVER_INTERNAL: return "A serious problem occurred with the display driver.\nPlease install latest drivers.";
    case AERR_LOG_OPEN: return "Game error. Please reinstall.";
    case AERR_FILE_NOT_FOUND:
    case AERR_LOADING_FAILED: return "Could not load required media.";
    case AERR_CRASH: {
      std::string text = "Critical error. File \"crash.dmp\" has been saved to \n\"" + folder + "\"\n";
      // Only the support text carries "\n" escapes; the folder is a path and stays as it is.
      std::string support = supportText;
      for (size_t at = support.find("\\n"); at != std::string::npos; at = support.find("\\n", at + 1)) {
        support.replace(at, 2, "\n");
      }
      return text + support;
    }
    default: return "Unknown error. Please reinstall or contact user support.";
  }
}

void aApplication::showError(uint32_t code) {
  std::string text = errorMessage(code, m_fileServer.manglePath(m_userDataFolder), m_supportText);
  MessageBoxA(m_window, text.c_str(), "Error!", MB_ICONHAND | MB_SYSTEMMODAL);
}

void aApplication::onCrash() {}

LONG WINAPI aApplication::crashHandler(PEXCEPTION_POINTERS) {
  aApplication* app = lpSingleton;
  if (!app) return EXCEPTION_EXECUTE_HANDLER;
  app->onCrash();
  app->showError(AERR_CRASH);
  return EXCEPTION_EXECUTE_HANDLER;
}

void aApplication::startLoadingThread(LPTHREAD_START_ROUTINE, void*) {}

bool aApplication::isLoadingThreadDone() { return true; }

int aApplication::update() { return 0; }
int aApplication::render() { return 0; }
void aApplication::onDeactivate() { setPaused(true); }
void aApplication::onActivate() { setPaused(false); }
void aApplication::onDisplayModeChanged() {}

void aApplication::deleteInputServer() {
  if (!m_inputServer) return;
  delete m_inputServer;
  m_inputServer = nullptr;
}

LRESULT CALLBACK aApplication::staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  aApplication* app = lpSingleton;
  return app ? app->windowProc(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}
