// The player's profile: name, progress and options. One global record is the current player; the
// profiles manager keeps the list of all of them.
#pragma once

#include <string>

struct PlayerProfile {
  std::string name = "PLAYER";
  int level = 0;
  int stage = 0;
  float soundVolume = 1.0f;
  float musicVolume = 1.0f;
  bool vsync = true;
  bool showTips = true;
  bool fullscreen = true;
};

// The current player.
extern PlayerProfile g_player;
