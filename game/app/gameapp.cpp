#include "game/app/gameapp.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/input/a_inputserver.h"
#include "engine/util/a_cmdline.h"
#include "engine/util/a_log.h"
#include "game/app/names.h"

namespace {
const int kScreenWidth = 800;
const int kScreenHeight = 600;
const uint16_t kIconResource = 101;
const uint32_t kBackdrop = 0xFF203040u;
// Command-line switches: record the player's input into an input log beside the program, or play
// one back in place of the mouse and keyboard.
const char kRecordSwitch[] = "-record";
const char kPlaySwitch[] = "-play";
const char kRecordPrefix[] = "record";

void onPlaybackEnd() { writeLog("Input log played to its end"); }
}  // namespace

GameApp::GameApp() : SaveLoadEntity(names::kAppSaveName), m_saveLoadSystem(std::make_unique<SaveLoadSystem>(1)) {}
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

int GameApp::run() {
  try {
    new aGraphServer(kScreenWidth, kScreenHeight, false, true, nullptr, kIconResource, true);
    new aInputServer;
  } catch (long code) {
    showError(static_cast<uint32_t>(code));
    throw;
  }
  m_graphServer->setClearColor(kBackdrop);
  startInputLog();
  return aApplication::run();
}

void GameApp::startInputLog() {
  if (!m_cmdLine || !m_inputServer) return;
  if (m_cmdLine->has(kRecordSwitch)) m_inputServer->startRecording();
  if (int at = m_cmdLine->find(kPlaySwitch)) {
    const char* path = m_cmdLine->getEntry(at + 1);
    if (path && *path) {
      m_inputServer->startPlayback(path, &onPlaybackEnd);
    } else {
      writeLog("%s needs the name of an input log", kPlaySwitch);
    }
  }
}

int GameApp::update() {
  return m_inputServer && m_inputServer->getKeyState(DIK_ESCAPE) == aInputServer::kPressed ? -1 : 0;
}

int GameApp::render() {
  if (!m_graphServer) return 0;
  m_graphServer->beginFrame();
  m_graphServer->endFrame();
  return 0;
}

int GameApp::shutdown() {
  if (m_inputServer) m_inputServer->saveInputLog(kRecordPrefix);
  deleteInputServer();
  delete m_graphServer;
  m_graphServer = nullptr;
  aGraphServer::releaseDirectDraw();
  return aApplication::shutdown();
}
