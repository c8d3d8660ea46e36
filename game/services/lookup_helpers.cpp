/*
 * Implements the lookup and drawing helpers over the application's singletons and managers. Each
 * server and locale accessor checks its singleton and yields null or empty text without one. The
 * batch fetchers share fetchAll, which walks the entries in order, writes each result to its
 * target and returns the last one. placeClearOf scans candidate heights from the top for the least
 * covered spot. drawImageInCircle maps the circle's centre into the source. It then copies the
 * scene row by row at one source pixel per screen pixel around that point, and draws over each row
 * the parts of the overlays whose rectangles it crosses.
 */
#include "game/services/lookup_helpers.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/kernel/a_application.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"

#include <algorithm>
#include <cmath>

namespace {

const uint32_t kWhite = 0xFFFFFFFFu;

// A coordinate relative to the area into the source: scaled inside the area, moved by the
// difference of the sizes beyond it, left alone below 0.
int mapIntoSource(int coordinate, int areaSize, int sourceSize) {
  // Example with an area 400 wide over a source 800 wide: 100 maps to 200, 450 maps to 450 + 800 -
  // 400 = 850, and -5 stays -5. An area of size 0 always takes the shifting branch.
  if (coordinate < 0) return coordinate;
  if (coordinate <= areaSize && areaSize > 0) return coordinate * sourceSize / areaSize;
  return coordinate + sourceSize - areaSize;
}

// Half-open ranges, so ranges that only touch do not overlap.
bool overlaps(int aFrom, int aTo, int bFrom, int bTo) { return aFrom < bTo && bFrom < aTo; }

// Each entry's result, or null where the manager or the name is missing; the last one.
template <class Manager, class T>
T* fetchAll(Manager* manager, T* (Manager::*fetch)(const std::string&, const std::string&), const char* commonGroup,
            std::initializer_list<Lookup<T>> entries) {
  T* last = nullptr;
  for (const Lookup<T>& entry : entries) {
    // A common group overrides every entry's own group, and a missing group is passed as an empty
    // name.
    const char* group = commonGroup ? commonGroup : entry.group;
    last = manager && entry.name ? (manager->*fetch)(entry.name, group ? group : "") : nullptr;
    // The target is written even with null, so a failed lookup overwrites what it held. The return
    // value is null when the last entry failed, however many others succeeded.
    if (entry.target) *entry.target = last;
  }
  return last;
}

}  // namespace

aGraphServer* appGraphServer() { return aApplication::lpSingleton ? aApplication::lpSingleton->getGraphServer() : nullptr; }

aInputServer* appInputServer() { return aApplication::lpSingleton ? aApplication::lpSingleton->getInputServer() : nullptr; }

std::wstring localeText(const std::string& key) {
  return aLocaleServer::lpSingleton ? aLocaleServer::lpSingleton->getString(key) : std::wstring();
}

void playCentred(aSound* sound) {
  if (sound) sound->play(false, aSound::kKeepVolume, 0.0f);
}

uint32_t withAlpha(uint32_t rgb, float alpha) {
  const float clamped = std::min(1.0f, std::max(0.0f, alpha));
  // The alpha is truncated: 0.5 gives 127.5 and so 0x7F in the top byte.
  return static_cast<uint32_t>(clamped * 255.0f) << 24 | (rgb & 0x00FFFFFFu);
}

aImage* getImages(aImageManager* images, const char* commonGroup, std::initializer_list<ImageLookup> entries) {
  return fetchAll(images, &aImageManager::getImage, commonGroup, entries);
}

aSound* getSounds(aSoundManager* sounds, const char* commonGroup, std::initializer_list<SoundLookup> entries) {
  return fetchAll(sounds, &aSoundManager::getSound, commonGroup, entries);
}

aRect placeClearOf(uint16_t width, uint16_t height, const std::vector<aRect>& keep, const aRect& area) {
  // A box's distance from the area's edge where it can keep one.
  constexpr int kMargin = 4;
  const int x = area.x + (static_cast<int>(area.width) - width) / 2;
  // bottom never rises above top, so a box taller than the area still gets one try at the top
  // margin. Example: an area at y 0, 100 high, with a box 20 high tries y = 4, 6, ... 76.
  const int top = area.y + kMargin, bottom = std::max(top, area.y + static_cast<int>(area.height) - height - kMargin);
  aRect best{static_cast<int16_t>(x), static_cast<int16_t>(top), width, height};
  long least = -1;
  for (int y = top; y <= bottom; y += 2) {
    const aRect at{static_cast<int16_t>(x), static_cast<int16_t>(y), width, height};
    long covered = 0;
    for (const aRect& shown : keep) {
      const aRect over = at.intersect(shown);
      covered += static_cast<long>(over.width) * over.height;
    }
    // The test is strict, so among equally covered heights the highest one wins. The first height
    // with no cover ends the scan.
    if (least < 0 || covered < least) {
      least = covered;
      best = at;
    }
    if (covered == 0) break;
  }
  return best;
}

void drawImageInCircle(const aRect& area, const aImage& scene, const aRect* source, int centreX, int centreY,
                       int radius, const std::vector<CircleOverlay>* overlays) {
  aRect whole;
  whole.width = scene.getWidth();
  whole.height = scene.getHeight();
  const aRect& from = source ? *source : whole;

  const int relativeX = centreX - area.x;
  const int relativeY = centreY - area.y;
  // Only the centre is scaled into the source; the rows below copy source pixels one to one around
  // it.
  const int sourceX = mapIntoSource(relativeX, area.width, from.width) + from.x;
  const int sourceY = mapIntoSource(relativeY, area.height, from.height) + from.y;

  std::vector<const CircleOverlay*> crossing;
  if (overlays) {
    for (const CircleOverlay& overlay : *overlays) {
      // The circle's bounding square in source pixels, made half-open by the +1, filters the
      // overlays once, so rows test only the overlays that can cross them.
      if (overlay.image && overlaps(overlay.rect.x, overlay.rect.x + overlay.rect.width, sourceX - radius, sourceX + radius + 1) &&
          overlaps(overlay.rect.y, overlay.rect.y + overlay.rect.height, sourceY - radius, sourceY + radius + 1)) {
        crossing.push_back(&overlay);
      }
    }
  }

  for (int i = -radius; i <= radius; ++i) {
    const int row = relativeY + i;
    if (row < 0 || row >= area.height) continue;
    // The half width of the row is floored: with a radius of 5 and a row offset of 3 it is 4, so
    // screen columns from relativeX - 4 up to relativeX + 4 are drawn.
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
      // The row's run is intersected with the overlay in scene pixels, then turned into the
      // overlay's own pixels for part and shifted by the same amount on the screen.
      const int from0 = std::max(stripX, static_cast<int>(placed.x));
      const int to0 = std::min(stripX + (end - start), placed.x + static_cast<int>(placed.width));
      if (to0 <= from0) continue;
      aRect part;
      part.x = static_cast<int16_t>(from0 - placed.x);
      part.y = static_cast<int16_t>(stripY - placed.y);
      part.width = static_cast<uint16_t>(to0 - from0);
      part.height = 1;
      const float at[2] = {screen[0] + static_cast<float>(from0 - stripX), screen[1]};
      overlay->image->draw(at, &part, overlay->colour);
    }
  }
}
