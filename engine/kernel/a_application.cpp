#include "engine/kernel/a_application.h"

#include "engine/flash/a_flashplayer.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_errors.h"
#include "engine/util/a_log.h"
#include "platform/dbghelp.h"
#include "platform/dinput8.h"

#include <cstdio>

aApplication* aApplication::lpSingleton = nullptr;
const char* const aApplication::kSeparatorLine = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
const char* const aApplication::kDashLine = "-----------------------------------------------------------------";
const char* const aApplication::kEngineVersion = "v1.4";

namespace {
const long kLogSizeLimit = 50000;
// Between the maker and the title in the per-game folders.
const char kFolderSeparator[] = "/";
// Frames while a loading thread runs: at most 30 a second.
const float kLoadingPeriod = 1.0f / 30.0f;
// The style of the game in a window: caption, system menu and minimise box.
const LONG kBoxOwnerStyle = 0x00CA0000;

bool isDown(int32_t state) { return state == aInputServer::kPressed || state == aInputServer::kHeld; }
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
  m_crashDumpPath = m_fileServer.manglePath(m_userDataFolder) + "crash.dmp";
  prepareCrashTexts();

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

int aApplication::run() {
  if (!m_graphServer) {
    writeLog("aApplication: Error, aGraphServer object not created!");
    return 1;
  }
  timeBeginPeriod(1);
  m_frameTimer.reset();
  m_running = true;
  int frameResult = 0;
  MSG message{};
  do {
    bool taken = false;
    if (m_active) {
      taken = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0;
    } else {
      GetMessageA(&message, nullptr, 0, 0);
      taken = true;
    }
    if (taken) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else if (m_active) {
      runFrame(frameResult);
    }
  } while (message.message != WM_QUIT);
  m_running = false;
  timeEndPeriod(1);
  return static_cast<int>(message.wParam);
}

void aApplication::runFrame(int& frameResult) {
  aGraphServer* graphics = m_graphServer;
  float dt = m_frameTimer.getTime();
  // A refresh rate of 0 (unknown) leaves the pace to the device.
  uint16_t refreshRate = static_cast<uint16_t>(graphics->getRefreshRate());
  if (!graphics->isFullscreen() && graphics->isVSync() && refreshRate != 0) {
    float period = 1.0f / refreshRate;
    if (dt < period) {
      Sleep(static_cast<DWORD>((period - dt) * 1000.0f));
      dt = m_frameTimer.getTime();
    }
  }
  if (m_loadingThread && !isLoadingThreadDone() && dt < kLoadingPeriod) {
    Sleep(static_cast<DWORD>((kLoadingPeriod - dt) * 1000.0f));
  }
  // The next frame's time covers the work from here on, not the sleeps above.
  m_frameTimer.reset();

  const int32_t* keys = nullptr;
  if (m_inputServer) {
    m_inputServer->update();
    keys = m_inputServer->getKeyStates();
  }
  // Alt+Enter and Print Screen act when pressed, not on every frame they are held.
  bool altEnter = keys && isDown(keys[DIK_RETURN]) && (isDown(keys[DIK_LMENU]) || isDown(keys[DIK_RMENU])) &&
                  (keys[DIK_RETURN] == aInputServer::kPressed || keys[DIK_LMENU] == aInputServer::kPressed ||
                   keys[DIK_RMENU] == aInputServer::kPressed);
  if (altEnter) {
    graphics->setFullscreen(!graphics->isFullscreen());
    onDisplayModeChanged();
  } else if (!m_paused) {
    frameResult = update();
  }
  if (frameResult == 0) frameResult = render();
  if (frameResult < 0) {
    SendMessageA(m_window, WM_CLOSE, 0, 0);
  } else if (keys && keys[DIK_SYSRQ] == aInputServer::kPressed) {
    graphics->saveScreenshot(m_screenshotsFolder, "ScreenShot");
  }
}

void aApplication::setPaused(bool paused) {
  m_paused = paused;
  aFlashPlayer::pauseAll(paused);
}

LRESULT aApplication::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_ACTIVATE: {
      bool minimized = HIWORD(wParam) != 0;
      WORD state = LOWORD(wParam);
      if (minimized || state == WA_INACTIVE) {
        if (m_active) {
          m_active = false;
          onDeactivate();
          // No frame runs until the window is back: what it shows meanwhile is drawn now.
          if (m_graphServer) render();
          // The system's pointer over the window at once, not at the mouse's next move.
          SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, 0));
        }
      } else if (state == WA_ACTIVE || state == WA_CLICKACTIVE) {
        if (!m_active) {
          m_active = true;
          onActivate();
          // The game's pointer again, the system's hidden where the game draws its own.
          SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, 0));
        }
      }
      return 0;
    }
    case WM_PAINT:
      if (m_running && m_graphServer && !m_graphServer->isFullscreen()) render();
      break;
    case WM_SETCURSOR:
      if (applyCursor(window)) return 1;
      break;
    case WM_MOUSEMOVE: return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool aApplication::applyCursor(HWND window) {
  if (m_inputServer && !m_inputServer->isCursorShown()) {
    SetCursor(nullptr);
    return true;
  }
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  // Without a graphics server (before it exists, or after the game let it go) there is no area
  // of ours to put a cursor in.
  if (!m_graphServer || !m_active || cursor.x < 0 || cursor.y < 0 || cursor.x >= m_graphServer->getScreenWidth() ||
      cursor.y >= m_graphServer->getScreenHeight()) {
    return false;
  }
  // The custom cursor is drawn by the graphics server.
  SetCursor(m_customCursor ? nullptr : LoadCursorA(nullptr, MAKEINTRESOURCEA(m_cursorId)));
  return true;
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
  showBox(errorMessage(code, m_fileServer.manglePath(m_userDataFolder), m_supportText).c_str());
}

void aApplication::showBox(const char* text) {
  // A full-screen game shows the box as the game in a window would.
  HWND owner = m_window;
  LONG style = owner ? GetWindowLongA(owner, GWL_STYLE) : 0;
  if (owner) SetWindowLongA(owner, GWL_STYLE, kBoxOwnerStyle);
  MessageBoxA(owner, text, "Error!", MB_ICONHAND | MB_SYSTEMMODAL);
  if (owner) SetWindowLongA(owner, GWL_STYLE, style);
}

void aApplication::setSupportText(const std::string& text) {
  m_supportText = text;
  prepareCrashTexts();
}

void aApplication::prepareCrashTexts() {
  std::string folder = m_fileServer.manglePath(m_userDataFolder);
  m_crashLogLine = "\n\nCritical Error. File \"crash.dmp\" has been saved to\n" + folder + "\n";
  m_crashBoxText = errorMessage(AERR_CRASH, folder, m_supportText);
}

void aApplication::onCrash() {}

LONG WINAPI aApplication::crashHandler(PEXCEPTION_POINTERS info) {
  aApplication* app = lpSingleton;
  if (!app) return EXCEPTION_EXECUTE_HANDLER;
  // The fault may have left any lock taken or the heap broken: the texts were made ahead, the log
  // line goes past the log's lock, and the report goes to disk first. The platform ends the process
  // after a while should anything still wait.
  HANDLE file = CreateFileA(app->m_crashDumpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
  MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), info, TRUE};
  MiniDumpWriteDump(process, GetCurrentProcessId(), file, MiniDumpNormal, &exception, nullptr, nullptr);
  CloseHandle(file);
  CloseHandle(process);

  writeLogInCrash(app->m_crashLogLine.c_str());
  app->onCrash();
  app->showBox(app->m_crashBoxText.c_str());
  return EXCEPTION_EXECUTE_HANDLER;
}

void aApplication::startLoadingThread(LPTHREAD_START_ROUTINE routine, void* argument) {
  if (m_loadingThread) {
    writeLog("Error: thread for loading already created!");
    return;
  }
  m_loadingThread = CreateThread(nullptr, 0, routine, argument, 0, nullptr);
  if (m_loadingThread) SetThreadPriority(m_loadingThread, THREAD_PRIORITY_NORMAL);
}

bool aApplication::isLoadingThreadDone() {
  if (!m_loadingThread) return true;
  // The end is the thread's own state, not its exit code: a routine may well return 259.
  if (WaitForSingleObject(m_loadingThread, 0) != WAIT_OBJECT_0) return false;
  DWORD exitCode = 0;
  GetExitCodeThread(m_loadingThread, &exitCode);
  CloseHandle(m_loadingThread);
  m_loadingThread = nullptr;
  if (exitCode != 0) {
    showError(AERR_LOADING_FAILED);
    SendMessageA(m_window, WM_CLOSE, 0, 0);
  }
  return true;
}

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
