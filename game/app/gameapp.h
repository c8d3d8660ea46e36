// The game's application object: the engine's application frame with the game's own start-up,
// frame and shut-down.
#pragma once

#include "engine/kernel/a_application.h"

#include <memory>

class aCmdLine;

// Written to every save and profiles file, and to the log at start-up.
const int kSaveVersion = 2386;

class GameApp : public aApplication {
 public:
  GameApp();
  ~GameApp() override;

  int init(const char* title, HINSTANCE instance, const char* commandLine, const char* maker) override;
  int shutdown() override;
  // Builds the graphics and input servers, then runs the engine's loop.
  int run() override;
  // Until the game shell exists: Escape ends the game.
  int update() override;
  // Until the game shell exists: the backdrop colour.
  int render() override;

  // The folder that the "data" assign names: data/ beside the program, else the source tree's.
  static std::string findDataFolder();

  const aCmdLine* getCmdLine() const { return m_cmdLine.get(); }

 private:
  // The input-log switches of the command line: "-record", and "-play" with a log's name.
  void startInputLog();

  std::unique_ptr<aCmdLine> m_cmdLine;
};
