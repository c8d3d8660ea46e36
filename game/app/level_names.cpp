/*
 * Builds level file names from a level number or from the current player's level.
 */
#include "game/app/level_names.h"

#include "game/app/names.h"
#include "game/app/player_profile.h"

#include <cstdio>

std::string levelFilePath(int level) {
  char path[128];
  std::snprintf(path, sizeof path, names::kLevelFilePattern, level);
  return path;
}

// For level 3 and suffix "sav" this gives "lev3.sav".
std::string makeLevelFileName(const std::string& suffix) { return "lev" + std::to_string(g_player.level) + "." + suffix; }
