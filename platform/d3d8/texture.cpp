// Textures of the managed pool and image surfaces. A texture's texels stay in its declared format,
// in the renderer's texture or its own memory (see internal.h), so locks read and write exactly
// what was stored and a device reset loses nothing.
#include "platform/d3d8/internal.h"
#include "platform/win32/internal.h"

#include <SDL.h>  // Required for: SDL_CreateTexture, SDL_UpdateTexture

#include <cstring>
#include <new>

namespace qpd3d {
namespace {
// Accepts a null rectangle as the whole surface; otherwise the rectangle must lie inside width by
// height and have positive width and height. RECT's right and bottom are exclusive, so {2, 3, 10,
// 7} on a 16 by 16 texture gives x 2, y 3, w 8, h 4.
bool validRect(const RECT* rect, int width, int height, SDL_Rect* out) {
  if (!rect) {
    *out = {0, 0, width, height};
    return true;
  }
  if (rect->left < 0 || rect->top < 0 || rect->right > width || rect->bottom > height || rect->left >= rect->right ||
      rect->top >= rect->bottom) {
    return false;
  }
  *out = {rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
  return true;
}

// The SDL format that holds a texture format's texels as they are, for textures whose texels live
// in the renderer; 0 for the others.
Uint32 rendererFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return SDL_PIXELFORMAT_ARGB8888;
    // SDL's RGB888 is also four bytes a texel with the top byte unused, so both formats keep a
    // pitch of width times four, which moveIntoRenderer needs.
    case D3DFMT_X8R8G8B8: return SDL_PIXELFORMAT_RGB888;
    default: return 0;
  }
}
}  // namespace

// Texels go into the renderer only when all five hold; otherwise they stay in the texture's own
// memory and are uploaded from there.
bool Device::texelsInTextures(D3DFORMAT format) const {
  return m_softwareRenderer && m_renderer && rendererFormat(format) != 0 && onDrawingThread() && !qpDisplayLost();
}

// A width of 100 in a four-byte format gives a pitch of 400. The texels go into a renderer texture
// when the device allows it; otherwise own memory is allocated, zeroed only when asked, since the
// picture loader writes every texel itself.
HRESULT Texture::create(Device* device, UINT width, UINT height, D3DFORMAT format, Texture** texture, bool zeroed) {
  *texture = nullptr;
  int size = bytesPerTexel(format);
  // bytesPerTexel gives 0 for a format it does not know.
  if (!device || size == 0 || width == 0 || height == 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
    return D3DERR_INVALIDCALL;
  }
  Texture* created = new Texture;
  created->m_device = device;
  created->m_width = static_cast<int>(width);
  created->m_height = static_cast<int>(height);
  created->m_format = format;
  created->m_pitch = static_cast<int>(width) * size;
  // The renderer's textures start zeroed.
  if (!(device->texelsInTextures(format) && created->moveIntoRenderer())) {
    size_t bytes = static_cast<size_t>(created->m_pitch) * height;
    // The trailing parentheses value-initialise the array to zeros; without them its contents are
    // indeterminate.
    created->m_bits.reset(zeroed ? new (std::nothrow) uint8_t[bytes]() : new (std::nothrow) uint8_t[bytes]);
    if (!created->m_bits) {
      // Clearing the device keeps the destructor from forgetting, detaching and releasing a device
      // that was never referenced or attached.
      created->m_device = nullptr;
      delete created;
      return E_OUTOFMEMORY;
    }
    // The whole texture starts dirty, so the first sdlTexture uploads all of it.
    created->m_dirty = {0, 0, created->m_width, created->m_height};
  }
  // A resource keeps its device alive, as Direct3D's do.
  device->AddRef();
  device->attach(created);
  *texture = created;
  return D3D_OK;
}

Texture::~Texture() {
  // The SDL texture is destroyed before the device is released, since the release may end the
  // device.
  destroySdl();
  if (m_device) {
    m_device->forgetTexture(this);
    m_device->detach(this);
    m_device->Release();
  }
}

// Afterwards the texels are only in own memory, if any; the full dirty rectangle makes the next
// SDL texture receive every texel.
void Texture::destroySdl() {
  if (m_sdl) SDL_DestroyTexture(m_sdl);
  m_sdl = nullptr;
  m_inRenderer = nullptr;
  m_dirty = {0, 0, m_width, m_height};
}

// Copies the renderer's texels into new own memory before the SDL texture is destroyed, but only
// while the display is not lost.
void Texture::dropRenderer() {
  if (m_inRenderer && !qpDisplayLost()) {
    size_t bytes = static_cast<size_t>(m_pitch) * m_height;
    m_bits.reset(new (std::nothrow) uint8_t[bytes]);
    // The renderer's rows are exactly as long as the texture's own (moveIntoRenderer).
    if (m_bits) std::memcpy(m_bits.get(), m_inRenderer, bytes);
  }
  destroySdl();
}

// Makes a streaming texture, locks it whole for its memory, copies any own texels in, then keeps
// that memory's pointer after unlocking for later locks and reads. Nothing is left dirty because
// the renderer holds every texel.
bool Texture::moveIntoRenderer() {
  SDL_Renderer* renderer = m_device->renderer();
  Uint32 format = rendererFormat(m_format);
  if (!renderer || format == 0) return false;
  SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
  if (!made) return false;
  void* pixels = nullptr;
  int pitch = 0;
  // The software renderer's lock gives the texture's own memory, rows of exactly the texels.
  if (SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0 || pitch != m_pitch) {
    // A non-null pointer means the lock succeeded but the pitch differed, so it is unlocked before
    // destruction.
    if (pixels) SDL_UnlockTexture(made);
    SDL_DestroyTexture(made);
    return false;
  }
  // From create no own memory exists yet, so the renderer's zeroed texture is used as it is.
  if (m_bits) {
    std::memcpy(pixels, m_bits.get(), static_cast<size_t>(m_pitch) * m_height);
    ++testState().uploads;
  }
  SDL_UnlockTexture(made);
  m_bits.reset();
  m_sdl = made;
  m_inRenderer = static_cast<uint8_t*>(pixels);
  m_dirty = {0, 0, 0, 0};
  return true;
}

// A texture has level 0 only.
HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level != 0 || !desc) return D3DERR_INVALIDCALL;
  *desc = {m_format, D3DPOOL_MANAGED, static_cast<UINT>(m_width), static_cast<UINT>(m_height)};
  return D3D_OK;
}

// One lock at a time. For own memory, x 2 and y 3 with a pitch of 400 and four-byte texels point 3
// × 400 + 2 × 4 = 1208 bytes in.
HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level != 0 || !locked || m_locked) return D3DERR_INVALIDCALL;
  SDL_Rect area{};
  if (!validRect(rect, m_width, m_height, &area)) return D3DERR_INVALIDCALL;
  if (m_inRenderer) {
    // Through SDL's lock, so draws of the texture still waiting in its queue go first.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_sdl, &area, &pixels, &pitch) != 0) return D3DERR_INVALIDCALL;
    locked->Pitch = pitch;
    locked->pBits = pixels;
  } else if (m_bits) {
    locked->Pitch = m_pitch;
    locked->pBits = m_bits.get() + static_cast<size_t>(area.y) * m_pitch + static_cast<size_t>(area.x) * bytesPerTexel(m_format);
  } else {
    // Neither renderer texels nor own memory: nothing to lock.
    return D3DERR_INVALIDCALL;
  }
  m_locked = true;
  // UnlockRect reads this to decide whether opacity and the dirty area change.
  m_lockReadOnly = (flags & D3DLOCK_READONLY) != 0;
  m_lockRect = area;
  return D3D_OK;
}

// A writable lock makes the cached opacity unknown. Texels held by the renderer need no upload;
// for own memory the dirty area grows to cover the lock: {0, 0, 4, 4} with {10, 10, 2, 2} becomes
// {0, 0, 12, 12}.
HRESULT Texture::UnlockRect(UINT level) {
  if (level != 0 || !m_locked) return D3DERR_INVALIDCALL;
  m_locked = false;
  if (m_inRenderer) SDL_UnlockTexture(m_sdl);
  if (!m_lockReadOnly) {
    m_opacity = Opacity::kUnknown;
    if (m_inRenderer) return D3D_OK;
    if (m_dirty.w == 0 || m_dirty.h == 0) {
      m_dirty = m_lockRect;
    } else {
      SDL_UnionRect(&m_dirty, &m_lockRect, &m_dirty);
    }
  }
  return D3D_OK;
}

// Uploads ahead of drawing, only when unlocked, on the drawing thread and with the display
// present.
void Texture::PreLoad() {
  if (m_device && !m_locked && m_device->onDrawingThread() && !qpDisplayLost()) sdlTexture();
}

// Returns the renderer texture if the texels live there, tries to move own texels in, and
// otherwise keeps a static ARGB8888 texture that receives only the dirty area.
SDL_Texture* Texture::sdlTexture() {
  SDL_Renderer* renderer = m_device ? m_device->renderer() : nullptr;
  if (!renderer) return nullptr;
  if (m_inRenderer) return m_sdl;
  if (!m_bits) return nullptr;
  // Made away from the drawing thread, or before the renderer came back: the texels move in now.
  if (!m_locked && m_device->texelsInTextures(m_format) && moveIntoRenderer()) return m_sdl;
  if (!m_sdl) {
    // The static texture is always ARGB8888, so other formats are converted before each upload.
    m_sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
    if (!m_sdl) return nullptr;
    m_dirty = {0, 0, m_width, m_height};
  }
  if (m_dirty.w > 0 && m_dirty.h > 0) {
    const uint8_t* source =
        m_bits.get() + static_cast<size_t>(m_dirty.y) * m_pitch + static_cast<size_t>(m_dirty.x) * bytesPerTexel(m_format);
    if (m_format == D3DFMT_A8R8G8B8) {
      SDL_UpdateTexture(m_sdl, &m_dirty, source, m_pitch);
    } else {
      // Holds just the dirty area: 8 by 4 texels take 32 values, rows of w × 4 bytes.
      std::vector<uint32_t> converted(static_cast<size_t>(m_dirty.w) * m_dirty.h);
      texelsToArgb(m_format, source, m_pitch, m_dirty.w, m_dirty.h, converted.data(), m_dirty.w * 4);
      SDL_UpdateTexture(m_sdl, &m_dirty, converted.data(), m_dirty.w * 4);
    }
    m_dirty = {0, 0, 0, 0};
    ++testState().uploads;
  }
  return m_sdl;
}

// Gives texels only for A8R8G8B8 and only while unlocked.
const uint32_t* Texture::argbTexels() const {
  if (m_format != D3DFMT_A8R8G8B8 || m_locked) return nullptr;
  return reinterpret_cast<const uint32_t*>(texels());
}

// Cached until the next writable unlock; while locked the answer is false and nothing is cached.
bool Texture::opaque() {
  if (m_locked) return false;
  if (m_opacity == Opacity::kUnknown) {
    const uint8_t* bits = texels();
    bool all = true;
    if (!bits) {
      all = false;
    } else if (m_format == D3DFMT_A8R8G8B8) {
      const uint32_t* texel = reinterpret_cast<const uint32_t*>(bits);
      const size_t count = static_cast<size_t>(m_width) * m_height;
      // Rows at a time, so a translucent texel ends the look early.
      for (size_t start = 0; start < count && all; start += static_cast<size_t>(m_width)) {
        uint32_t alphas = 0xFFFFFFFFu;
        for (size_t i = start; i < start + static_cast<size_t>(m_width); ++i) alphas &= texel[i];
        all = alphas >> 24 == 0xFF;
      }
    } else if (m_format == D3DFMT_X8R8G8B8 || m_format == D3DFMT_R5G6B5 || m_format == D3DFMT_X1R5G5B5) {
      // No alpha in the texel: every one reads as opaque.
      all = true;
    } else {
      // Other formats with alpha are converted one texel at a time and stop at the first alpha
      // below 0xFF.
      const int size = bytesPerTexel(m_format);
      for (int y = 0; y < m_height && all; ++y) {
        const uint8_t* row = bits + static_cast<size_t>(y) * m_pitch;
        for (int x = 0; x < m_width && all; ++x) {
          all = texelToArgb(m_format, row + static_cast<size_t>(x) * size) >> 24 == 0xFF;
        }
      }
    }
    m_opacity = all ? Opacity::kOpaque : Opacity::kTranslucent;
  }
  return m_opacity == Opacity::kOpaque;
}

// A caller that knows the picture had no alpha skips the scan, unless the texture is locked.
void Texture::settleOpacity(bool withoutAlpha) {
  if (withoutAlpha && !m_locked) {
    m_opacity = Opacity::kOpaque;
  } else {
    opaque();
  }
}

// Only A8R8G8B8, with one zeroed element per pixel; an allocation failure becomes E_OUTOFMEMORY.
HRESULT Surface::create(UINT width, UINT height, D3DFORMAT format, Surface** surface) {
  *surface = nullptr;
  if (format != D3DFMT_A8R8G8B8 || width == 0 || height == 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
    return D3DERR_INVALIDCALL;
  }
  Surface* created = new Surface;
  try {
    created->m_pixels.assign(static_cast<size_t>(width) * height, 0);
  } catch (const std::bad_alloc&) {
    delete created;
    return E_OUTOFMEMORY;
  }
  created->m_width = static_cast<int>(width);
  created->m_height = static_cast<int>(height);
  *surface = created;
  return D3D_OK;
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, static_cast<UINT>(m_width), static_cast<UINT>(m_height)};
  return D3D_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD) {
  if (!locked || m_locked) return D3DERR_INVALIDCALL;
  SDL_Rect area{};
  if (!validRect(rect, m_width, m_height, &area)) return D3DERR_INVALIDCALL;
  m_locked = true;
  locked->Pitch = m_width * 4;
  // Arithmetic in whole pixels: row y starts y × width pixels in, while Pitch is in bytes.
  locked->pBits = m_pixels.data() + static_cast<size_t>(area.y) * m_width + area.x;
  return D3D_OK;
}

// Only ends the lock; nothing is uploaded.
HRESULT Surface::UnlockRect() {
  if (!m_locked) return D3DERR_INVALIDCALL;
  m_locked = false;
  return D3D_OK;
}

}  // namespace qpd3d
