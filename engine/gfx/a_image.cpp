/*
 * Implements the image handle: each handle points at a shared aImageData record and at one of its
 * texture slots, m_texture, which is what gets drawn and read. Copying and assignment share the
 * record and add to its count. release drops the count and deletes the record at zero, while
 * detach and load give the handle a record of its own before a file is read into it. Pixel reads
 * lock the current slot's texture read-only and convert texels with imageTexelToArgb in the
 * record's display format. Drawing funnels into draw, which checks the server and source, works
 * out scale and pivot, and issues one or three sprite draws through drawOne.
 */
#include "engine/gfx/a_image.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "platform/d3dx8.h"

#include <algorithm>

namespace {
// Null when no application exists; draw checks it before reaching drawOne, which relies on that.
aGraphServer* graphServer() {
  aApplication* app = aApplication::lpSingleton;
  return app ? app->getGraphServer() : nullptr;
}
}  // namespace

// m_texture is initialised from m_data, which works because m_data is declared before m_texture in
// the class.
aImage::aImage() : m_data(new aImageData), m_texture(m_data->getNormal()) {}

aImage::aImage(const std::string& name, int32_t fmt16, int32_t fmt32)
    : m_data(new aImageData(name, fmt16, fmt32)), m_texture(m_data->getNormal()) {}

// m_data starts null from its default member initialiser, so share starts from an empty handle.
aImage::aImage(const aImage& other) { share(other); }

aImage& aImage::operator=(const aImage& other) {
  // Without this check, release could delete the record, when this is its only handle, before
  // share reads it.
  if (this == &other) return *this;
  release();
  share(other);
  return *this;
}

aImage::~aImage() { release(); }

void aImage::share(const aImage& other) {
  m_data = other.m_data;
  // Always the record's own slot, even before it holds a picture: a later load into the shared
  // record then shows here too.
  m_texture = m_data ? m_data->getNormal() : nullptr;
  // The draw mode is not copied; a sharing handle always starts plain.
  m_drawMode = kDrawPlain;
  if (m_data) m_data->acquire();
}

void aImage::release() {
  // Only the handle that brings the count to zero deletes the record; the slot pointer is cleared
  // too because it points into that record.
  if (m_data && m_data->dropReference() == 0) delete m_data;
  m_data = nullptr;
  m_texture = nullptr;
  m_drawMode = kDrawPlain;
}

void aImage::detach() {
  // A record with no picture yet is kept, so effects added to it survive the load. An empty
  // handle, or one whose record has a picture, lets go and gets a fresh empty record; this deletes
  // the old one if it was the last handle.
  if (m_data && !m_data->getNormal()->texture) return;
  release();
  m_data = new aImageData;
  m_texture = m_data->getNormal();
}

void aImage::load(const std::string& name, int32_t fmt16, int32_t fmt32) {
  detach();
  m_data->setSource(name, fmt16, fmt32);
  m_data->loadTexture();
  // Points back at the picture slot even if setTexture had switched to the blurred or grey one.
  m_texture = m_data->getNormal();
  m_drawMode = kDrawPlain;
}

uint32_t aImage::getPixel(int32_t x, int32_t y) const {
  if (!m_data || !m_texture || !m_texture->texture) return 0;
  int32_t format = m_data->displayFormat();
  // A code of 0 (no graphics server, or no code set) cannot be converted.
  if (format == 0) return 0;
  if (x < 0 || y < 0 || x >= m_texture->imageWidth || y >= m_texture->imageHeight) return 0;
  RECT one{x, y, x + 1, y + 1};
  D3DLOCKED_RECT locked{};
  if (FAILED(m_texture->texture->LockRect(0, &locked, &one, D3DLOCK_READONLY))) return 0;
  uint32_t argb = imageTexelToArgb(format, locked.pBits);
  m_texture->texture->UnlockRect(0);
  return argb;
}

bool aImage::getPixels(int32_t x, int32_t y, int32_t width, int32_t height, std::vector<uint32_t>& argb) const {
  // Sized and zeroed first, even on failure, so the caller gets width × height entries; a negative
  // size gives an empty vector.
  argb.assign(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)), 0u);
  if (!m_data || !m_texture || !m_texture->texture || width <= 0 || height <= 0) return false;
  const int32_t format = m_data->displayFormat();
  if (format == 0) return false;
  // Clipped to the picture: with x = -2 and width 5 on a 10-wide picture, left is 0 and right 3,
  // so columns 0..2 land at entries 2..4 of each row and entries 0..1 stay 0.
  const int32_t left = std::max(x, 0), top = std::max(y, 0);
  const int32_t right = std::min<int32_t>(x + width, m_texture->imageWidth);
  const int32_t bottom = std::min<int32_t>(y + height, m_texture->imageHeight);
  // Lying wholly outside the picture is not a failure; the zeroed buffer is the answer.
  if (left >= right || top >= bottom) return true;
  RECT area{left, top, right, bottom};
  D3DLOCKED_RECT locked{};
  if (FAILED(m_texture->texture->LockRect(0, &locked, &area, D3DLOCK_READONLY))) return false;
  // Every code but 8888 is read as two bytes per texel. The lock starts at (left, top), so offsets
  // are taken from there.
  const int32_t texel = format == kImageFormat8888 ? 4 : 2;
  for (int32_t row = top; row < bottom; ++row) {
    const auto* line = static_cast<const uint8_t*>(locked.pBits) + static_cast<ptrdiff_t>(row - top) * locked.Pitch;
    for (int32_t column = left; column < right; ++column) {
      argb[static_cast<size_t>(row - y) * width + (column - x)] = imageTexelToArgb(format, line + (column - left) * texel);
    }
  }
  m_texture->texture->UnlockRect(0);
  return true;
}

void aImage::drawOne(IDirect3DTexture8* texture, const RECT& source, const float* scale, const float* centre,
                     float angle, const float* position, uint32_t color) const {
  aGraphServer* server = graphServer();
  // Also skips a slot without a texture, such as a blurred copy never built.
  if (!texture || !server->getSprite()) return;
  D3DXVECTOR2 scaling{scale[0], scale[1]}, pivot{centre[0], centre[1]}, at{position[0], position[1]};
  server->getSprite()->Draw(texture, &source, &scaling, &pivot, angle, &at, color);
}

void aImage::draw(const float* position, const aRect* source, uint32_t color, const float* scale, float angle,
                  const float* centre, bool part) const {
  aGraphServer* server = graphServer();
  // Nothing is drawn while the server skips the frame, for an empty handle or a record without a
  // picture, or for a zero-sized source.
  if (!server || !m_data || !m_data->getNormal()->texture || !m_texture || server->isFrameSkipped() || !position ||
      !source || source->width == 0 || source->height == 0) {
    return;
  }
  const uint32_t modulated = server->modulateColor(color);
  const float scaled[2] = {scale ? scale[0] : 1.0f, scale ? scale[1] : 1.0f};
  const float w = source->width, h = source->height;
  const RECT rect{source->x, source->y, source->x + source->width, source->y + source->height};
  // The pivot is in scaled pixels: a 64 × 32 source at scale 2 with no centre gives (64, 32), the
  // source's middle.
  const float pivot[2] = {centre ? centre[0] * scaled[0] : 0.5f * w * scaled[0],
                          centre ? centre[1] * scaled[1] : 0.5f * h * scaled[1]};
  if (m_drawMode != kDrawGlow) {
    drawOne(m_texture->texture, rect, scaled, pivot, angle, position, modulated);
    return;
  }

  // The glow: the blurred copy under the picture, then again added over it.
  const aImageTexture* blurred = m_data->getBlurred();
  const int32_t r = m_data->blurParams().radius;
  const float strength = m_data->blurParams().glowStrength;
  // The glow's alpha is the modulated alpha times glowStrength, clamped: strength 0.5 on alpha 255
  // gives 127.
  const uint32_t glowAlpha = static_cast<uint32_t>(std::clamp(strength * static_cast<float>(modulated >> 24), 0.0f, 255.0f));
  const uint32_t glowColor = glowAlpha << 24 | (modulated & 0xFFFFFF);
  RECT glowRect;
  float glowAt[2];
  float glowPivot[2];
  if (part) {
    // The blurred copy holds the picture offset by r on each side, so the same piece sits r texels
    // further right and down there.
    glowRect = RECT{rect.left + r, rect.top + r, rect.right + r, rect.bottom + r};
    glowAt[0] = position[0];
    glowAt[1] = position[1];
    glowPivot[0] = pivot[0];
    glowPivot[1] = pivot[1];
  } else {
    // The whole blurred copy is r texels larger on every side, so it is drawn r scaled texels up
    // and left with its pivot moved by r. With r = 4, scale 1 and centre (10, 10) the glow pivot
    // is (14, 14).
    glowRect = RECT{0, 0, blurred->imageWidth, blurred->imageHeight};
    glowAt[0] = position[0] - scaled[0] * static_cast<float>(r);
    glowAt[1] = position[1] - scaled[1] * static_cast<float>(r);
    glowPivot[0] = centre ? scaled[0] * (static_cast<float>(r) + centre[0])
                          : 0.5f * static_cast<float>(blurred->imageWidth) * scaled[0];
    glowPivot[1] = centre ? scaled[1] * (static_cast<float>(r) + centre[1])
                          : 0.5f * static_cast<float>(blurred->imageHeight) * scaled[1];
  }
  // Restoring the remembered mode after each pass leaves the server's blending as it was found.
  const int32_t remembered = server->getBlendMode();
  drawOne(blurred->texture, glowRect, scaled, glowPivot, angle, glowAt, glowColor);
  server->setBlendMode(remembered);
  drawOne(m_texture->texture, rect, scaled, pivot, angle, position, modulated);
  server->setBlendMode(1);
  drawOne(blurred->texture, glowRect, scaled, glowPivot, angle, glowAt, glowColor);
  server->setBlendMode(remembered);
}

// The whole slot is drawn as a full picture, so a glow uses the whole blurred copy.
void aImage::drawAt(float x, float y, uint32_t color, const float* scale, float angle, const float* centre) const {
  if (!m_texture) return;
  const float position[2] = {x, y};
  const aRect whole{0, 0, m_texture->imageWidth, m_texture->imageHeight};
  draw(position, &whole, color, scale, angle, centre, false);
}

void aImage::drawAtInt(int16_t x, int16_t y, uint32_t color, const float* scale, float angle,
                       const float* centre) const {
  drawAt(static_cast<float>(x), static_cast<float>(y), color, scale, angle, centre);
}

void aImage::drawRectAt(int16_t x, int16_t y, const aRect* source, uint32_t color, const float* scale, float angle,
                        const float* centre) const {
  const float position[2] = {static_cast<float>(x), static_cast<float>(y)};
  // part is true here: the source is a piece of the picture, so the glow takes the matching piece
  // of the blurred copy.
  draw(position, source, color, scale, angle, centre, true);
}
