// The program entry: the game's application object on the stack, driven through init, run and
// shutdown.
#include "engine/util/a_cmdline.h"
#include "game/app/gameapp.h"

#include <string>

int main(int argc, char** argv) {
  // The engine reads the command line as one text, as the original entry point received it.
  const std::string commandLine = aCmdLine::fromArgv(argc, argv);
  GameApp app;
  try {
    if (app.init("Vesperdale", nullptr, commandLine.c_str(), "Brannock") == 0) {
      app.run();
      app.shutdown();
    }
  } catch (...) {
    // An engine error code thrown while the game built its servers was already shown; the program
    // ends without the normal shut-down.
  }
  return 0;
}
