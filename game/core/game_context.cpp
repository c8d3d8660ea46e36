/*
 * Each new context becomes current; destroying one clears it only while it is still current.
 */
#include "game/core/game_context.h"

GameContext* GameContext::s_current = nullptr;

GameContext::GameContext() { s_current = this; }

GameContext::~GameContext() {
  if (s_current == this) s_current = nullptr;
}
