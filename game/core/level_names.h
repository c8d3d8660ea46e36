// Names derived from a level number: the level's file and its text keys.
#pragma once

#include <string>

// The level file of a level number ("data:levels/level3.ini").
std::string levelFilePath(int level);
// "lev" + the current player's level + "." + suffix: the level's text keys ("lev3.title").
std::string makeLevelFileName(const std::string& suffix);
