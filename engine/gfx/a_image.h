// The engine's picture: a small handle held by value that shares a reference-counted record
// (aImageData) with its copies. Drawing goes through the graphics server's sprite, with colours
// modulated by the server's multipliers and blending as the server has set it.
#pragma once

#include "engine/gfx/a_imagedata.h"
#include "engine/gfx/a_rect.h"

#include <cstdint>
#include <string>
#include <vector>

class aImage {
 public:
  // Draw modes: the picture, or the picture in a glow of its blurred copy.
  static constexpr int32_t kDrawPlain = 0;
  static constexpr int32_t kDrawGlow = 2;

  // An empty record: draws nothing until loaded.
  aImage();
  aImage(const std::string& name, int32_t fmt16, int32_t fmt32);
  // Copies share the record.
  aImage(const aImage& other);
  aImage& operator=(const aImage& other);
  ~aImage();

  // Lets go of the record (destroyed with its last handle); the handle is then empty.
  void release();
  // Makes the handle's record its own before a load: a record without a picture is kept (with its
  // effects), one with a picture is left to its other handles.
  void detach();
  void load(const std::string& name, int32_t fmt16, int32_t fmt32);

  // The texel at (x, y) of the drawn texture as ARGB; 0 outside the picture, for format code 0, or
  // when it cannot be read.
  uint32_t getPixel(int32_t x, int32_t y) const;
  // The texels of a rectangle of it as ARGB, row by row, read at once; the part outside the picture
  // reads 0. False, with nothing read, when the picture cannot be read.
  bool getPixels(int32_t x, int32_t y, int32_t width, int32_t height, std::vector<uint32_t>& argb) const;

  // Draws the source rectangle at position (two floats), scaled (two floats, or none for 1:1), turned
  // by angle radians about centre (two floats in unscaled texels of the source, or none for its
  // middle). part marks a piece of the picture, which only matters to the glow.
  void draw(const float* position, const aRect* source, uint32_t color, const float* scale = nullptr,
            float angle = 0.0f, const float* centre = nullptr, bool part = false) const;
  void drawAt(float x, float y, uint32_t color, const float* scale = nullptr, float angle = 0.0f,
              const float* centre = nullptr) const;
  void drawAtInt(int16_t x, int16_t y, uint32_t color, const float* scale = nullptr, float angle = 0.0f,
                 const float* centre = nullptr) const;
  void drawRectAt(int16_t x, int16_t y, const aRect* source, uint32_t color, const float* scale = nullptr,
                  float angle = 0.0f, const float* centre = nullptr) const;

  uint16_t getWidth() const { return m_texture ? m_texture->imageWidth : 0; }
  uint16_t getHeight() const { return m_texture ? m_texture->imageHeight : 0; }
  aImageData* getData() const { return m_data; }
  // The texture slot drawn and read: the record's picture unless switched to another of its slots.
  aImageTexture* getTexture() const { return m_texture; }
  void setTexture(aImageTexture* slot) { m_texture = slot; }
  int32_t getDrawMode() const { return m_drawMode; }
  void setDrawMode(int32_t mode) { m_drawMode = mode; }

 private:
  void share(const aImage& other);
  void drawOne(IDirect3DTexture8* texture, const RECT& source, const float* scale, const float* centre, float angle,
               const float* position, uint32_t color) const;

  aImageData* m_data = nullptr;
  aImageTexture* m_texture = nullptr;
  int32_t m_drawMode = kDrawPlain;
};
