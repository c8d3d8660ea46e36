// The D3DX sprite: one textured rectangle per Draw, handed to the device at once so sprites
// interleave with every other draw in call order. Also the projection helper and saving a surface as BMP.
#include "platform/d3d8/internal.h"

#include <SDL.h>  // Required for: SDL_FRect, SDL_SaveBMP

#include <algorithm>
#include <cmath>

namespace qpd3d {
namespace {
// Holds a reference on the device from construction until destruction, so the device outlives the
// sprite.
class Sprite final : public ComObject<ID3DXSprite> {
 public:
  explicit Sprite(Device* device) : m_device(device) { m_device->AddRef(); }

  HRESULT Begin() override {
    // Begin and End only enforce pairing: a second Begin, or an End without Begin, fails. Draw
    // does not consult the flag.
    if (m_begun) return D3DERR_INVALIDCALL;
    m_begun = true;
    return D3D_OK;
  }

  HRESULT End() override {
    if (!m_begun) return D3DERR_INVALIDCALL;
    m_begun = false;
    return D3D_OK;
  }

  HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
               const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
               D3DCOLOR color) override {
    Texture* source = dynamic_cast<Texture*>(texture);
    if (!source) return D3DERR_INVALIDCALL;
    int textureWidth = source->width();
    int textureHeight = source->height();
    // A null rectangle means the whole texture.
    RECT wanted = sourceRect ? *sourceRect : RECT{0, 0, textureWidth, textureHeight};
    // Only the part inside the texture is drawn, where it would have been.
    RECT part{std::max<LONG>(wanted.left, 0), std::max<LONG>(wanted.top, 0), std::min<LONG>(wanted.right, textureWidth),
              std::min<LONG>(wanted.bottom, textureHeight)};
    // A rectangle wholly outside the texture draws nothing and still succeeds.
    if (part.right <= part.left || part.bottom <= part.top) return D3D_OK;
    SDL_Texture* sdl = source->sdlTexture();
    if (!sdl) return D3D_OK;

    float scaleX = scaling ? scaling->x : 1.0f;
    float scaleY = scaling ? scaling->y : 1.0f;
    // A zero scale would give a zero-sized rectangle, so the draw is skipped as a success.
    if (scaleX == 0.0f || scaleY == 0.0f) return D3D_OK;
    float centreX = rotationCenter ? rotationCenter->x : 0.0f;
    float centreY = rotationCenter ? rotationCenter->y : 0.0f;
    float moveX = translation ? translation->x : 0.0f;
    float moveY = translation ? translation->y : 0.0f;

    // The drawn part scaled, before turning: a negative scale mirrors it to the other side.
    float x0 = static_cast<float>(part.left - wanted.left) * scaleX;
    // Example: wanted runs from -10 to 20 on a 15-wide texture, so part runs from 0 to 15. With
    // scale 2, x0 = 20 and x1 = 50, giving x = moveX + 20 and width 30. With scale -2, x0 = -20
    // and x1 = -50, giving left -50, the same width, and a horizontal flip.
    float x1 = static_cast<float>(part.right - wanted.left) * scaleX;
    float y0 = static_cast<float>(part.top - wanted.top) * scaleY;
    float y1 = static_cast<float>(part.bottom - wanted.top) * scaleY;
    float left = std::min(x0, x1), top = std::min(y0, y1);
    SDL_FRect destination{moveX + left, moveY + top, std::fabs(x1 - x0), std::fabs(y1 - y0)};
    SDL_Rect texels{part.left, part.top, part.right - part.left, part.bottom - part.top};
    // The rotation centre, given relative to the translation point, is made relative to the
    // destination rectangle's corner, where SDL measures it.
    SDL_FPoint centre{centreX - left, centreY - top};
    int flip = (scaleX < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0.0f ? SDL_FLIP_VERTICAL : 0);
    SDL_Color tint = sdlColor(color);
    // Positive angles turn clockwise on screen, as in SDL.
    m_device->drawTexture(sdl, source, texels, destination, static_cast<double>(rotation) * 180.0 / M_PI, centre,
                          static_cast<SDL_RendererFlip>(flip), tint);
    return D3D_OK;
  }

 private:
  ~Sprite() override { m_device->Release(); }

  Device* m_device;
  bool m_begun = false;
};
}  // namespace
}  // namespace qpd3d

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
  if (!sprite) return D3DERR_INVALIDCALL;
  *sprite = nullptr;
  // Only devices of this library are accepted, and *sprite stays null on any failure.
  qpd3d::Device* owner = dynamic_cast<qpd3d::Device*>(device);
  if (!owner) return D3DERR_INVALIDCALL;
  *sprite = new qpd3d::Sprite(owner);
  return D3D_OK;
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top, float zNear,
                                       float zFar) {
  // Maps x from left to right onto -1 to 1, y from bottom to top onto -1 to 1, and z from zNear to
  // zFar onto 0 to 1, with the translation in the last row. Example: left 0 and right 640 give
  // m[0][0] = 1/320 and m[3][0] = -1, so x = 640 lands on 1.
  if (!out) return out;
  *out = D3DXMATRIX{};
  out->m[0][0] = 2.0f / (right - left);
  out->m[1][1] = 2.0f / (top - bottom);
  out->m[2][2] = 1.0f / (zFar - zNear);
  out->m[3][0] = (left + right) / (left - right);
  out->m[3][1] = (top + bottom) / (bottom - top);
  out->m[3][2] = zNear / (zNear - zFar);
  out->m[3][3] = 1.0f;
  return out;
}

HRESULT D3DXSaveSurfaceToFileA(LPCSTR fileName, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* surface,
                               const PALETTEENTRY*, const RECT* sourceRect) {
  qpd3d::Surface* source = dynamic_cast<qpd3d::Surface*>(surface);
  // Only BMP is written, and the palette argument is ignored.
  if (!fileName || !source || format != D3DXIFF_BMP) return D3DERR_INVALIDCALL;
  RECT area = sourceRect ? *sourceRect : RECT{0, 0, source->width(), source->height()};
  // The rectangle is clipped to the surface, and an empty result is an invalid call.
  area = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, source->width()),
          std::min<LONG>(area.bottom, source->height())};
  if (area.right <= area.left || area.bottom <= area.top) return D3DERR_INVALIDCALL;

  // Wraps the surface's own pixels without copying. The start is offset to the area's top-left
  // pixel and the pitch is the full surface row, width * 4 bytes.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
      source->pixels() + static_cast<size_t>(area.top) * source->width() + area.left, area.right - area.left,
      area.bottom - area.top, 32, source->width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!view) return E_OUTOFMEMORY;
  // 24 bits per pixel: the picture has no meaningful alpha.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_BGR24, 0);
  SDL_FreeSurface(view);
  if (!rgb) return E_OUTOFMEMORY;
  int written = SDL_SaveBMP(rgb, fileName);
  SDL_FreeSurface(rgb);
  // SDL_SaveBMP returns 0 on success.
  return written == 0 ? D3D_OK : E_FAIL;
}
