// One letter tile of the credits screen: a tile picture with a character on it that flies along a
// straight two-point path, tilted, with a shadow under it. Letters in the phrase's lines and in the
// free pool are all of this kind; they are copied whole (path included) from one container to
// another.
#pragma once

#include "engine/gfx/a_trajectory.h"

#include <cstdint>

class aFont;
class aImage;

class CreditsLetter {
 public:
  static constexpr int32_t kMoving = 0;
  static constexpr int32_t kIdle = 1;
  // Only in the update in which the path ends.
  static constexpr int32_t kArrived = 2;

  // The tile sheet's cells and the picture inside each.
  static constexpr int kCellWidth = 27;
  static constexpr int kCellHeight = 28;
  static constexpr int kTileWidth = 25;
  static constexpr int kTileHeight = 26;
  static constexpr int kTileCount = 16;

  // At rest at (0, 0) on a random tile.
  CreditsLetter();

  // The art every letter draws with; null leaves that part undrawn. The pointers must outlive the
  // letters' drawing: clear them (all null) before their owners go.
  static void SetArt(const aImage* tiles, const aImage* shadow, const aFont* font);
  // Cells per side of the tile sheet's grid; 0 without a sheet.
  static int TileGridSide();
  // Whether the sheet holds all the tiles (a grid of at least 4 x 4 cells).
  static bool HasTiles();
  static bool HasFont();

  // Stands still at the point with the angle.
  void PlaceAt(int x, int y, float angle);
  // Flies from the end of its last path to the point, keeping its tilt until it lands there with
  // the angle. A letter still under way jumps to where it was going first.
  void FlyTo(int x, int y, float angle);
  // Moves on by speed x dt; returns the new state.
  int32_t Update(float dt);
  void GetPosition(float& x, float& y) const { path.getPosition(x, y); }

  void DrawShadow() const;
  // The tile, then the character on it.
  void Draw() const;

  int32_t state = kIdle;
  // Pixels a second along the path.
  int32_t speed = 100;
  uint8_t tile = 0;
  uint16_t character = 0;
  // Radians; the tilt drawn, and the one it takes on landing.
  float tilt = 0.0f;
  float targetTilt = 0.0f;
  // Of the last path flown; 0 after PlaceAt.
  double pathLength = 0.0;
  aTrajectory path;
};
