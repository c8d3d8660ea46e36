/*
 * Builds names from a level number: the level file's path from a printf pattern, and the text keys
 * of the current player's level.
 */
#include "game/core/level_names.h"

#include "game/core/names.h"
#include "game/core/player_profile.h"

#include <cstdio>

std::string levelFilePath(int level) {
  char path[128];
  std::snprintf(path, sizeof path, names::kLevelFilePattern, level);
  return path;
}

std::string makeLevelFileName(const std::string& suffix) { return "lev" + std::to_string(g_player.level) + "." + suffix; }
