#include "game/services/lookup_helpers.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/sound/a_soundmanager.h"

#include <algorithm>
#include <cmath>

namespace {

const uint32_t kWhite = 0xFFFFFFFFu;

// A coordinate relative to the area into the source: scaled inside the area, moved by the
// difference of the sizes beyond it, left alone below 0.
int mapIntoSource(int coordinate, int areaSize, int sourceSize) {
  if (coordinate < 0) return coordinate;
  if (coordinate <= areaSize && areaSize > 0) return coordinate * sourceSize / areaSize;
  return coordinate + sourceSize - areaSize;
}

bool overlaps(int aFrom, int aTo, int bFrom, int bTo) { return aFrom < bTo && bFrom < aTo; }

}  // namespace

aImage* getImages(aImageManager* images, const char* commonGroup, std::initializer_list<ImageLookup> entries) {
  aImage* last = nullptr;
  for (const ImageLookup& entry : entries) {
    const char* group = commonGroup ? commonGroup : entry.group;
    last = images && entry.name ? images->getImage(entry.name, group ? group : "") : nullptr;
    if (entry.image) *entry.image = last;
  }
  return last;
}

aSound* getSounds(aSoundManager* sounds, const char* commonGroup, std::initializer_list<SoundLookup> entries) {
  aSound* last = nullptr;
  for (const SoundLookup& entry : entries) {
    const char* group = commonGroup ? commonGroup : entry.group;
    last = sounds && entry.name ? sounds->getSound(entry.name, group ? group : "") : nullptr;
    if (entry.sound) *entry.sound = last;
  }
  return last;
}

void drawImageInCircle(const aRect& area, const aImage& scene, const aRect* source, int centreX, int centreY,
                       int radius, const std::vector<CircleOverlay>* overlays) {
  aRect whole;
  whole.width = scene.getWidth();
  whole.height = scene.getHeight();
  const aRect& from = source ? *source : whole;

  const int relativeX = centreX - area.x;
  const int relativeY = centreY - area.y;
  const int sourceX = mapIntoSource(relativeX, area.width, from.width) + from.x;
  const int sourceY = mapIntoSource(relativeY, area.height, from.height) + from.y;

  std::vector<const CircleOverlay*> crossing;
  if (overlays) {
    for (const CircleOverlay& overlay : *overlays) {
      if (overlay.image && overlaps(overlay.rect.x, overlay.rect.x + overlay.rect.width, sourceX - radius, sourceX + radius + 1) &&
          overlaps(overlay.rect.y, overlay.rect.y + overlay.rect.height, sourceY - radius, sourceY + radius + 1)) {
        crossing.push_back(&overlay);
      }
    }
  }

  for (int i = -radius; i <= radius; ++i) {
    const int row = relativeY + i;
    if (row < 0 || row >= area.height) continue;
    const int halfWidth = static_cast<int>(std::sqrt(static_cast<double>(radius * radius - i * i)));
    int start = std::max(relativeX - halfWidth, 0);
    int end = std::min(relativeX + halfWidth, static_cast<int>(area.width));
    // The strip's source run, kept inside the source rectangle.
    int stripX = sourceX - relativeX + start;
    const int stripY = sourceY + i;
    if (stripY < from.y || stripY >= from.y + from.height) continue;
    if (stripX < from.x) {
      start += from.x - stripX;
      stripX = from.x;
    }
    end = std::min(end, start + (from.x + from.width - stripX));
    if (end <= start) continue;

    const float screen[2] = {static_cast<float>(area.x + start), static_cast<float>(area.y + row)};
    aRect strip;
    strip.x = static_cast<int16_t>(stripX);
    strip.y = static_cast<int16_t>(stripY);
    strip.width = static_cast<uint16_t>(end - start);
    strip.height = 1;
    scene.draw(screen, &strip, kWhite);

    for (const CircleOverlay* overlay : crossing) {
      const aRect& placed = overlay->rect;
      if (stripY < placed.y || stripY >= placed.y + placed.height) continue;
      const int from0 = std::max(stripX, static_cast<int>(placed.x));
      const int to0 = std::min(stripX + (end - start), placed.x + static_cast<int>(placed.width));
      if (to0 <= from0) continue;
      aRect part;
      part.x = static_cast<int16_t>(from0 - placed.x);
      part.y = static_cast<int16_t>(stripY - placed.y);
      part.width = static_cast<uint16_t>(to0 - from0);
      part.height = 1;
      const float at[2] = {screen[0] + static_cast<float>(from0 - stripX), screen[1]};
      overlay->image->draw(at, &part, kWhite);
    }
  }
}
