// Helpers of the rooms, hidden objects and bonus rounds: many images or sounds fetched by name in
// one call, and a picture drawn only inside a circle, with the pictures that lie over it (a lens
// over a scene).
#pragma once

#include "engine/gfx/a_rect.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class aImage;
class aImageManager;
class aSound;
class aSoundManager;

// One name to look up and where the result goes; group is used only when the call gives no common
// group (null: no group).
struct ImageLookup {
  const char* name;
  aImage** image;
  const char* group = nullptr;
};
struct SoundLookup {
  const char* name;
  aSound** sound;
  const char* group = nullptr;
};

// Stores each entry's image, or null when the manager has none (it logs the name), and goes on
// with the next. Returns the last one looked up.
aImage* getImages(aImageManager* images, const char* commonGroup, std::initializer_list<ImageLookup> entries);
aSound* getSounds(aSoundManager* sounds, const char* commonGroup, std::initializer_list<SoundLookup> entries);

// A picture lying over the scene: its rectangle in the scene picture's pixels.
struct CircleOverlay {
  const aImage* image = nullptr;
  aRect rect;
};

// Draws the part of the scene picture inside the circle, one pixel row at a time, clipped to the
// screen area, and over each row the overlay pictures it crosses. The centre is in screen pixels;
// it is mapped into the source rectangle (null: the whole picture) as the area maps onto it.
void drawImageInCircle(const aRect& area, const aImage& scene, const aRect* source, int centreX, int centreY,
                       int radius, const std::vector<CircleOverlay>* overlays);
