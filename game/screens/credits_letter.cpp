/*
 * Gives each credits letter a tile and a character drawn with one art set that every instance
 * shares, at a position read from a two-point trajectory. PlaceAt sets both points to one spot.
 * FlyTo moves the old end point to the start and plays the path toward the new spot. Update
 * advances the path by speed times dt and turns the path's result into the letter's state. Draw
 * takes the tile's cell from the sheet's square grid and centres the glyph on the cell.
 */
#include "game/screens/credits_letter.h"

#include "engine/gfx/a_font.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_rect.h"
#include "game/core/names.h"
#include "platform/crt.h"

#include <algorithm>

namespace {

const uint32_t kOpaqueWhite = 0xFFFFFFFFu;
const uint32_t kOpaqueBlack = 0xFF000000u;

struct Art {
  const aImage* tiles = nullptr;
  const aImage* shadow = nullptr;
  const aFont* font = nullptr;
};

// A function-local static, so every letter and every SetArt call share one Art, built on first
// use.
Art& art() {
  static Art shared;
  return shared;
}

}  // namespace

// The mask keeps the tile index in 0..15, one of the kTileCount tiles.
CreditsLetter::CreditsLetter() : tile(static_cast<uint8_t>(crtRand() & 15)) {
  // Two points are added so that the setPoint and getPoint calls on indices 0 and 1 always have a
  // point to address.
  path.addPoint(0, 0);
  path.addPoint(0, 0);
}

void CreditsLetter::SetArt(const aImage* tiles, const aImage* shadow, const aFont* font) {
  art() = Art{tiles, shadow, font};
}

int CreditsLetter::TileGridSide() {
  const aImage* tiles = art().tiles;
  if (!tiles) return 0;
  // Integer division drops partial cells. A 110 x 115 sheet gives min(110/27, 115/28) = min(4, 4)
  // = 4.
  return std::min(tiles->getWidth() / kCellWidth, tiles->getHeight() / kCellHeight);
}

bool CreditsLetter::HasTiles() {
  const int side = TileGridSide();
  // A 3 x 6 grid gives side 3, and 9 < 16 is false, so a sheet must be at least 4 x 4 cells.
  return side * side >= kTileCount;
}

bool CreditsLetter::HasFont() { return art().font != nullptr; }

void CreditsLetter::PlaceAt(int x, int y, float angle) {
  if (path.isPlaying()) {
    // A path stops only at its end: a fresh one stands still.
    aTrajectory still;
    still.addPoint(x, y);
    still.addPoint(x, y);
    path = still;
  } else {
    // A stopped path is moved in place by setting both points to the spot.
    path.setPoint(0, x, y);
    path.setPoint(1, x, y);
  }
  state = kIdle;
  tilt = angle;
  targetTilt = angle;
  pathLength = 0.0;
}

void CreditsLetter::FlyTo(int x, int y, float angle) {
  int32_t fromX = 0, fromY = 0;
  // The flight starts at the previous path's end point, not at the drawn position.
  path.getPoint(1, fromX, fromY);
  path.setPoint(0, fromX, fromY);
  path.setPoint(1, x, y);
  path.start();
  targetTilt = angle;
  // Measured after both points are set; Settle turns this length into a speed.
  pathLength = path.computeLength();
}

int32_t CreditsLetter::Update(float dt) {
  // A negative dt is clamped so the path never runs backwards.
  const float distance = std::max(0.0f, static_cast<float>(speed) * dt);
  switch (path.update(distance)) {
    case 0:
      state = kMoving;
      break;
    case 1:
      // The landing tilt is applied only on the update that reports the end of the path.
      tilt = targetTilt;
      state = kArrived;
      break;
    default:
      state = kIdle;
      break;
  }
  return state;
}

void CreditsLetter::DrawShadow() const {
  if (!art().shadow) return;
  float x = 0.0f, y = 0.0f;
  GetPosition(x, y);
  const float margin = static_cast<float>(names::kCreditsShadowMargin);
  // The shadow is drawn up and left of the letter by the margin, with the letter's tilt.
  art().shadow->drawAt(x - margin, y - margin, kOpaqueWhite, nullptr, tilt);
}

void CreditsLetter::Draw() const {
  float x = 0.0f, y = 0.0f;
  GetPosition(x, y);
  if (HasTiles()) {
    const int side = TileGridSide();
    aRect cell;
    // Tile 6 on a 4-cell grid takes column 6 % 4 = 2 and row 6 / 4 = 1, so the cell is at (55, 29)
    // with size 25 x 26, one pixel inside its 27 x 28 cell.
    cell.x = static_cast<int16_t>((tile % side) * kCellWidth + 1);
    cell.y = static_cast<int16_t>((tile / side) * kCellHeight + 1);
    cell.width = kTileWidth;
    cell.height = kTileHeight;
    const float at[2] = {x + 1.0f, y + 1.0f};
    art().tiles->draw(at, &cell, kOpaqueWhite, nullptr, tilt, nullptr, true);
  }
  if (const aFont* font = art().font) {
    // A character the font lacks has an empty rectangle, which draws nothing.
    const aRect glyph = font->getGlyph(character);
    // A glyph 11 pixels wide gets (27 - 11) / 2 = 8 pixels of left offset, which centres it on the
    // cell. It is raised by the glyph drop.
    const float at[2] = {x + static_cast<float>((kCellWidth - static_cast<int>(glyph.width)) / 2),
                         y - static_cast<float>(names::kCreditsGlyphDrop)};
    font->getTexture().draw(at, &glyph, kOpaqueBlack, nullptr, tilt, nullptr, true);
  }
}
