/*
 * Defines g_player, the global PlayerProfile that the other files read and change.
 */
#include "game/app/player_profile.h"

PlayerProfile g_player;
