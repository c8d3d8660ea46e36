// Helpers of the screens, rooms, hidden objects and bonus rounds: the application's servers, many
// images or sounds fetched by name in one call, a null-safe sound play, colours with an alpha, and a
// picture drawn only inside a circle, with the pictures that lie over it (a lens over a scene).
#pragma once

#include "engine/gfx/a_rect.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class aImage;
class aImageManager;
class aSound;
class aSoundManager;
class aGraphServer;
class aInputServer;

// The running application's servers; null without an application.
aGraphServer* appGraphServer();
aInputServer* appInputServer();

// The text of the key in the game's text table; empty without a table.
std::wstring localeText(const std::string& key);

// Plays the sound once from the centre, keeping its volume; nothing without a sound.
void playCentred(aSound* sound);

// One name to look up and where the result goes; group is used only when the call gives no common
// group (null: no group).
template <class T>
struct Lookup {
  const char* name;
  T** target;
  const char* group = nullptr;
};
using ImageLookup = Lookup<aImage>;
using SoundLookup = Lookup<aSound>;

// Stores each entry's image, or null when the manager has none (it logs the name), and goes on
// with the next. Returns the last one looked up.
aImage* getImages(aImageManager* images, const char* commonGroup, std::initializer_list<ImageLookup> entries);
aSound* getSounds(aSoundManager* sounds, const char* commonGroup, std::initializer_list<SoundLookup> entries);

// The colour's red, green and blue under the alpha (0 .. 1, clamped) as its top byte.
uint32_t withAlpha(uint32_t rgb, float alpha);
inline uint32_t whiteWithAlpha(float alpha) { return withAlpha(0x00FFFFFFu, alpha); }

// Where a box of the size goes inside the area so that it covers none of the rectangles to keep in
// view: centred across the area, the free place nearest its top; where every place covers some of
// them, the one that covers least.
aRect placeClearOf(uint16_t width, uint16_t height, const std::vector<aRect>& keep, const aRect& area);

// A picture lying over the scene: its rectangle in the scene picture's pixels, and the colour it is
// drawn with (its alpha fades it).
struct CircleOverlay {
  const aImage* image = nullptr;
  aRect rect;
  uint32_t colour = 0xFFFFFFFFu;
};

// Draws the part of the scene picture inside the circle, one pixel row at a time, clipped to the
// screen area, and over each row the overlay pictures it crosses. The centre is in screen pixels;
// it is mapped into the source rectangle (null: the whole picture) as the area maps onto it.
void drawImageInCircle(const aRect& area, const aImage& scene, const aRect* source, int centreX, int centreY,
                       int radius, const std::vector<CircleOverlay>* overlays);
