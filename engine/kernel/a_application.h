// The engine's application object: the root of one running program. It owns the single-instance
// lock, the engine log, the per-user folders, the window's identity, the frame timer and the main
// loop; the game derives its application from it and makes exactly one. Every engine service finds
// it through lpSingleton.
#pragma once

#include "engine/file/a_fileserver.h"
#include "engine/util/a_timer.h"
#include "platform/win32.h"

#include <cstdint>
#include <string>

class aGraphServer;
class aInputServer;
class aAnim;

class aApplication {
 public:
  static aApplication* lpSingleton;

  // The fixed short line after the banner, at shutdown and inside the system block.
  static const char* const kSeparatorLine;
  // The line of 65 '-'.
  static const char* const kDashLine;
  static const char* const kEngineVersion;

  aApplication();
  // In the order of the original virtual table; the game overrides some of them in place.
  virtual ~aApplication();
  // 0 = go on, 1 = another instance is running (its window was brought to the front).
  virtual int init(const char* title, HINSTANCE instance, const char* commandLine, const char* maker);
  virtual int shutdown();
  virtual int run();
  virtual void setPaused(bool paused);
  virtual LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool setPriority(int priorityClass, int threadPriority);
  virtual void showError(uint32_t code);
  virtual void onCrash();
  virtual void startLoadingThread(LPTHREAD_START_ROUTINE routine, void* argument);
  virtual bool isLoadingThreadDone();
  virtual int update();
  virtual int render();
  virtual void onDeactivate();
  virtual void onActivate();
  virtual void onDisplayModeChanged();
  virtual void logSystemConfiguration();

  void deleteInputServer();
  static LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LONG WINAPI crashHandler(PEXCEPTION_POINTERS info);

  // The text of an error box for a code; folder is the resolved user-data folder.
  static std::string errorMessage(uint32_t code, const std::string& folder, const std::string& supportText);

  // ---- Fields, read by the engine's services and the game ----
  HWND getWindow() const { return m_window; }
  void setWindow(HWND window) { m_window = window; }
  HINSTANCE getInstance() const { return m_instance; }
  WNDCLASSEXA& getWindowClass() { return m_windowClass; }
  HANDLE getMutex() const { return m_mutex; }
  const std::string& getName() const { return m_name; }
  const char* getCommandLine() const { return m_commandLine; }
  bool isActive() const { return m_active; }
  void setActive(bool active) { m_active = active; }
  bool isPaused() const { return m_paused; }
  bool isRunning() const { return m_running; }
  aFileServer& getFileServer() { return m_fileServer; }
  aTimer& getFrameTimer() { return m_frameTimer; }
  aGraphServer* getGraphServer() const { return m_graphServer; }
  void setGraphServer(aGraphServer* server) { m_graphServer = server; }
  aInputServer* getInputServer() const { return m_inputServer; }
  void setInputServer(aInputServer* server) { m_inputServer = server; }
  aAnim* getCustomCursor() const { return m_customCursor; }
  void setCustomCursor(aAnim* cursor) { m_customCursor = cursor; }
  uint32_t getCursorId() const { return m_cursorId; }
  void setCursorId(uint32_t id) { m_cursorId = id; }
  HANDLE getLoadingThread() const { return m_loadingThread; }
  const std::string& getSupportText() const { return m_supportText; }
  void setSupportText(const std::string& text);
  const std::string& getAppFolder() const { return m_appFolder; }
  const std::string& getLogName() const { return m_logName; }
  // Assign paths, resolved on each use.
  const std::string& getUserDataFolder() const { return m_userDataFolder; }
  const std::string& getSavedGamesFolder() const { return m_savedGamesFolder; }
  const std::string& getSharedDataFolder() const { return m_sharedDataFolder; }
  const std::string& getScreenshotsFolder() const { return m_screenshotsFolder; }

 protected:
  // One pass of the loop that found no message: pacing, input, the two global keys, update and
  // render.
  void runFrame(int& frameResult);
  // WM_SETCURSOR: true when the cursor was set here.
  bool applyCursor(HWND window);
  // The error box with the text, over the window as the game in a window would show it.
  void showBox(const char* text);
  // The crash handler's log line and box text, made ahead: the crash path builds nothing.
  void prepareCrashTexts();

  HWND m_window = nullptr;
  HINSTANCE m_instance = nullptr;
  WNDCLASSEXA m_windowClass{};
  HANDLE m_mutex = nullptr;
  std::string m_name = "Unnamed";
  const char* m_commandLine = nullptr;
  bool m_active = true;
  bool m_paused = false;
  bool m_running = false;
  aFileServer m_fileServer;
  aTimer m_frameTimer{false};
  aGraphServer* m_graphServer = nullptr;
  aInputServer* m_inputServer = nullptr;
  aAnim* m_customCursor = nullptr;
  uint32_t m_cursorId = 0x7F00;
  HANDLE m_loadingThread = nullptr;
  std::string m_supportText;
  std::string m_appFolder;
  std::string m_logName = "qp2d.log";
  std::string m_userDataFolder;
  std::string m_savedGamesFolder;
  std::string m_sharedDataFolder;
  std::string m_screenshotsFolder;
  // The crash report's path, resolved ahead so the crash filter need not build it.
  std::string m_crashDumpPath;
  std::string m_crashLogLine;
  std::string m_crashBoxText;
};
