// Picture helpers the GUI classes share for drawing parts of images into rectangles of the screen.
// They draw through the image (engine/gfx/a_image.h) in the frame the caller has opened.
#pragma once

#include "engine/gfx/a_rect.h"
#include "gui/a_guiforward.h"
#include "gui/a_guiproperty.h"

#include <cstdint>
#include <memory>
#include <string>

class aGDI;
class aGraphServer;

namespace GUI {

// The drawer of untextured rectangles and ellipses that shapes and list boxes share. Each widget that
// draws through it holds one of these for its lifetime: the drawer is made at the first Get and goes
// with the last holder, so it never outlives the graphics server it was made with.
class SharedGdi {
 public:
  SharedGdi();
  ~SharedGdi();
  SharedGdi(const SharedGdi&) = delete;
  SharedGdi& operator=(const SharedGdi&) = delete;

  aGDI& Get();
};

// The application's graphics server, whose viewport clips drawing; null without an application.
aGraphServer* GraphServer();

// A coordinate held to the 16-bit range of rectangles.
int16_t ClampTo16(int value);
// The widget's area in screen pixels.
aRect ScreenRect(const Widget& widget);
// A rectangle property's text, "x y width height".
aRect RectFromText(const std::string& text);

// A widget's own picture made from an image of the image manager, and the part of it to show: the
// given rectangle, or the whole image without one. Nothing changes without an image.
void SetPicture(const aImage* image, const aRect* rect, std::unique_ptr<aImage>& picture, aRect& pictureRect);
// The current host's image of the name; null without a host or such an image.
aImage* HostImage(const std::string& name);
// SetPicture with the host's image that one script property names and the rectangle another gives
// in the same fill; nothing unless the image property changed in this fill.
void FillPicture(const Property& image, const Property& rect, std::unique_ptr<aImage>& picture, aRect& pictureRect);

// The source part stretched over the destination. Nothing is drawn without a picture, with a colour
// of alpha 0, or when the source or the destination has no width or height.
void DrawImagePart(const aImage* picture, const aRect& source, const aRect& destination, uint32_t color);
// The same, turned by the angle (radians, clockwise on the screen) about the destination's top-left
// corner. Scripts give angles in degrees.
void DrawImageRotated(const aImage* picture, const aRect& source, const aRect& destination, uint32_t color,
                      float angle);
inline float Radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }
// The whole picture stretched over the destination; the same guards.
void DrawImageScaled(const aImage* picture, const aRect& destination, uint32_t color);
// Unscaled copies of the source part side by side and row under row from the destination's top-left,
// the last column and row cut at its right and bottom edges; the same guards.
void DrawImageTiled(const aImage* picture, const aRect& source, const aRect& destination, uint32_t color);

}  // namespace GUI
