#include "game/gameapp.h"

#include "engine/util/a_cmdline.h"
#include "engine/util/a_log.h"

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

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
  if (result == 1) return 1;
  writeLog("Game save version: %d", kSaveVersion);
  m_cmdLine = std::make_unique<aCmdLine>();
  m_fileServer.setAssign("data", findDataFolder());
  return result;
}
