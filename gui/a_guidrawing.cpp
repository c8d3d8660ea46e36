/*
 * Implements the GUI's shared drawing helpers: one lazily made GDI drawer kept alive by a count of
 * holders, conversions from widgets and property text to screen rectangles, widget-owned picture
 * copies taken from the current host's images, and three ways of drawing part of a picture.
 * DrawImagePart and DrawImageScaled both end in DrawImageRotated, which turns a source and a
 * destination rectangle into a scale; DrawImageTiled draws unscaled pieces instead.
 */
#include "gui/a_guidrawing.h"

#include "engine/gfx/a_gdi.h"
#include "engine/gfx/a_image.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_convert.h"
#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgethost.h"

#include <algorithm>

namespace GUI {

namespace {

// Made by the first Get, not by a holder's constructor, and reset when the holder count falls back
// to zero.
std::unique_ptr<aGDI> g_gdi;
// Live SharedGdi objects; each constructor adds one and each destructor takes one away.
int32_t g_gdiHolders = 0;

}  // namespace

SharedGdi::SharedGdi() { ++g_gdiHolders; }

SharedGdi::~SharedGdi() {
  if (--g_gdiHolders == 0) g_gdi.reset();
}

aGDI& SharedGdi::Get() {
  if (!g_gdi) g_gdi = std::make_unique<aGDI>();
  return *g_gdi;
}

aGraphServer* GraphServer() { return aApplication::lpSingleton ? aApplication::lpSingleton->getGraphServer() : nullptr; }

// Keeps a far-off absolute position from wrapping when narrowed to 16 bits, e.g. 40000 becomes
// 32767 and -40000 becomes -32768.
int16_t ClampTo16(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

aRect ScreenRect(const Widget& widget) {
  return aRect{ClampTo16(widget.GetAbsoluteX()), ClampTo16(widget.GetAbsoluteY()), widget.GetWidth(), widget.GetHeight()};
}

aRect RectFromText(const std::string& text) {
  aShortRect read;
  strToRect(read, text);
  return aRect{read.x, read.y, static_cast<uint16_t>(read.width), static_cast<uint16_t>(read.height)};
}

void SetPicture(const aImage* image, const aRect* rect, std::unique_ptr<aImage>& picture, aRect& pictureRect) {
  if (!image) return;
  // A new aImage is built from the host's image and held by the caller's pointer, replacing any
  // picture it held before.
  picture = std::make_unique<aImage>(*image);
  pictureRect = rect ? *rect : aRect{0, 0, image->getWidth(), image->getHeight()};
}

aImage* HostImage(const std::string& name) {
  WidgetHost* host = WidgetHost::Current();
  return host ? host->GetImage(name) : nullptr;
}

void FillPicture(const Property& image, const Property& rect, std::unique_ptr<aImage>& picture, aRect& pictureRect) {
  if (!image.changed) return;
  // The rectangle text is parsed on every call but used only when its property also changed in
  // this fill.
  const aRect part = RectFromText(rect.text);
  SetPicture(HostImage(image.text), rect.changed ? &part : nullptr, picture, pictureRect);
}

void DrawImagePart(const aImage* picture, const aRect& source, const aRect& destination, uint32_t color) {
  DrawImageRotated(picture, source, destination, color, 0.0f);
}

void DrawImageRotated(const aImage* picture, const aRect& source, const aRect& destination, uint32_t color,
                      float angle) {
  // An empty source would divide the scale by zero.
  if (!picture || (color >> 24) == 0 || source.width == 0 || source.height == 0 || destination.width == 0 ||
      destination.height == 0) {
    return;
  }
  // The stretch per axis, e.g. a 32x16 source over a 64x64 destination gives 2 across and 4 down.
  const float scale[2] = {static_cast<float>(destination.width) / source.width,
                          static_cast<float>(destination.height) / source.height};
  const float position[2] = {static_cast<float>(destination.x), static_cast<float>(destination.y)};
  const float corner[2] = {0.0f, 0.0f};
  picture->draw(position, &source, color, scale, angle, corner);
}

void DrawImageScaled(const aImage* picture, const aRect& destination, uint32_t color) {
  if (!picture) return;
  DrawImagePart(picture, aRect{0, 0, picture->getWidth(), picture->getHeight()}, destination, color);
}

void DrawImageTiled(const aImage* picture, const aRect& source, const aRect& destination, uint32_t color) {
  // An empty source would never cover the destination.
  if (!picture || (color >> 24) == 0 || source.width == 0 || source.height == 0) return;
  // Each column starts one source width after the last, e.g. destination x 10 and width 50 with a
  // 20-wide source draws at 10, 30 and 50, and the last piece is cut to 10 pixels.
  const int right = destination.x + destination.width;
  const int bottom = destination.y + destination.height;
  for (int top = destination.y; top < bottom; top += source.height) {
    for (int left = destination.x; left < right; left += source.width) {
      const aRect cut{source.x, source.y, static_cast<uint16_t>(std::min<int>(source.width, right - left)),
                      static_cast<uint16_t>(std::min<int>(source.height, bottom - top))};
      const float position[2] = {static_cast<float>(left), static_cast<float>(top)};
      picture->draw(position, &cut, color);
    }
  }
}

}  // namespace GUI
