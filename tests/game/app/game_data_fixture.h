// A small data folder for whole-application tests: settings, two level files, the main GUI script
// with the main menu's quit button and the overlay, and optionally a splash list. Everything else
// the game looks for is missing, which it logs and goes on.
#pragma once

#include "tests/support/image_fixture.h"
#include "tests/support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

// Where the main menu's quit button lies on the screen.
constexpr int kQuitX = 650;
constexpr int kQuitY = 520;

// The log file the game writes in the test's user-data folder.
inline std::string gameLog() { return std::string(getenv("XDG_DATA_HOME")) + "/Brannock/Vesperdale/qp2d.log"; }

struct GameData {
  // The splash list's sections; none: no list at all.
  std::vector<std::string> splashes;
  // Extra lines of the cache list (relative to data/cache/).
  std::string cacheList;
  // The main GUI script in place of the small one; more files by their names in the folder.
  std::string guiScript;
  std::vector<std::pair<std::string, std::string>> files;
};

// One splash section showing the picture data:splash/logo.png.
inline std::string splashSection(float fadeIn, float show, float fadeOut, int skip) {
  return "[splash]\nfile = data:splash/logo.png\nfadeincolor = ff000000\nfadeoutcolor = ff000000\nfadeintime = " +
         std::to_string(fadeIn) + "\nshowtime = " + std::to_string(show) + "\nfadeouttime = " + std::to_string(fadeOut) +
         "\nskip = " + std::to_string(skip) + "\n";
}

inline void writeIn(const std::string& folder, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(folder + name).parent_path());
  qp2dtest::writeFile(folder + name, text);
}

// The data folder (ending in "/").
inline std::string writeGameData(const GameData& data = GameData()) {
  const std::string folder = qp2dtest::makeTempDir("data");
  writeIn(folder, "settings.ini", "[Game]\nSupportText = Write to the purser's office.\n");
  writeIn(folder, "levels/level1.ini", "[General]\nTime = 600\n");
  writeIn(folder, "levels/level2.ini", "[General]\nTime = 600\n");
  writeIn(folder, "gui/main.agui",
          !data.guiScript.empty() ? data.guiScript :
          "window title_screen\n{\n  AreaRect 550 0 250 600\n  Visible 0\n"
          "  imagebutton btn_quit\n  {\n    AreaRect 20 500 200 40\n  }\n}\n"
          "window overlay\n{\n  AreaRect 0 0 800 600\n  Visible 0\n}\n"
          "window ship_map\n{\n  AreaRect 140 0 660 600\n  Visible 0\n}\n");
  if (!data.splashes.empty()) {
    std::string list;
    for (const std::string& section : data.splashes) list += section;
    writeIn(folder, "splash/splash.ini", list);
    qp2dtest::Picture logo = qp2dtest::patternPicture(64, 32, 3);
    std::filesystem::create_directories(folder + "splash");
    qp2dtest::writeFile(folder + "splash/logo.png", qp2dtest::encodePng(logo));
  }
  if (!data.cacheList.empty()) writeIn(folder, "cache/CacheList.txt", data.cacheList);
  for (const auto& file : data.files) writeIn(folder, file.first, file.second);
  return folder;
}

}  // namespace gametest
