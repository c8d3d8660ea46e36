/*
 * Defines the one global profile record of the current player.
 */
#include "game/core/player_profile.h"

PlayerProfile g_player;
