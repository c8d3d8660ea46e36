/*
 * Sets up the game on top of aApplication. init points the file server's "data" assign at a data
 * folder and creates the command-line object. run creates the graphics server, shows the backdrop
 * colour for a fixed number of frames, saves a screenshot and hands over to the base run. shutdown
 * deletes the server held in m_graphServer before the base shutdown.
 */
#include "game/gameapp.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/util/a_cmdline.h"
#include "engine/util/a_log.h"

namespace {
const int kScreenWidth = 800;
const int kScreenHeight = 600;
const uint16_t kIconResource = 101;
// About two seconds at 60 frames a second.
const int kShownFrames = 120;
// Each frame sleeps 16 ms, so the 120 frames of kShownFrames take about 1.9 s plus the time spent
// drawing.
const DWORD kFrameMs = 16;
const uint32_t kBackdrop = 0xFF203040u;
}  // namespace

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

// A data folder next to the program wins. If it is missing and QP2D_SOURCE_DATA_DIR was defined at
// build time, that path is used; otherwise the missing folder is returned anyway.
std::string GameApp::findDataFolder() {
  std::string beside = getAppDirectory() + "data/";
  if (PathIsDirectoryA(beside.c_str())) return beside;
#ifdef QP2D_SOURCE_DATA_DIR
  return QP2D_SOURCE_DATA_DIR;
#else
  return beside;
#endif
}

int GameApp::init(const char* title, HINSTANCE instance, const char* commandLine, const char* maker) {
  int result = aApplication::init(title, instance, commandLine, maker);
  // A result of 1 from the base init returns at once, with no log line, command line or data
  // assign.
  if (result == 1) return 1;
  writeLog("Game save version: %d", kSaveVersion);
  m_cmdLine = std::make_unique<aCmdLine>();
  m_fileServer.setAssign("data", findDataFolder());
  return result;
}

int GameApp::run() {
  try {
    new aGraphServer(kScreenWidth, kScreenHeight, false, true, nullptr, kIconResource, true);
  } catch (long code) {
    // An engine error thrown as a long is shown, then rethrown, so the caller leaves run without
    // reaching shutdown.
    showError(static_cast<uint32_t>(code));
    throw;
  }
  aGraphServer* server = m_graphServer;
  server->setClearColor(kBackdrop);
  for (int frame = 0; frame < kShownFrames; ++frame) {
    server->beginFrame();
    server->endFrame();
    Sleep(kFrameMs);
  }
  server->saveScreenshot(m_screenshotsFolder, "ScreenShot");
  return aApplication::run();
}

int GameApp::shutdown() {
  delete m_graphServer;
  m_graphServer = nullptr;
  aGraphServer::releaseDirectDraw();
  return aApplication::shutdown();
}
