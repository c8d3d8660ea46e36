// Internals of the Direct3D layer shared by its files: the COM base, the device and the objects
// that hold SDL resources of its renderer.
#pragma once

#include "platform/d3d8.h"
#include "platform/win32/comobject.h"
#include "platform/d3dx8.h"
#include "platform/d3d8/softdraw.h"

#include <SDL.h>  // Required for: SDL_Renderer, SDL_Texture, SDL_Vertex

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qpd3d {

using qpcom::ComObject;

// An object that keeps SDL resources of a device's renderer. The device tells it when the renderer
// goes (the device or its window is destroyed), so nothing frees into a dead renderer.
class DeviceChild {
 public:
  virtual void dropRenderer() = 0;

 protected:
  ~DeviceChild() = default;
};

// A D3DCOLOR (ARGB) as SDL's colour.
inline SDL_Color sdlColor(D3DCOLOR color) {
  return SDL_Color{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8), static_cast<Uint8>(color),
                   static_cast<Uint8>(color >> 24)};
}

// ---- Texel formats ----
// Bytes per texel of a texture format; 0 for formats textures cannot have.
int bytesPerTexel(D3DFORMAT format);
// A texel as ARGB for display: narrow channels are widened by repeating their high bits, formats
// without alpha are opaque.
uint32_t texelToArgb(D3DFORMAT format, const uint8_t* texel);
// Converts rows of texels to ARGB8888 for upload.
void texelsToArgb(D3DFORMAT format, const uint8_t* source, int sourcePitch, int width, int height, uint32_t* target,
                  int targetPitch);
// Converts ARGB8888 rows to texels of a format by dropping each channel's low bits.
void argbToTexels(D3DFORMAT format, const uint8_t* source, int sourcePitch, int width, int height, uint8_t* target,
                  int targetPitch);

// No texture or image surface is larger than this in either dimension.
const int kMaxTextureSize = 8192;

// ---- Picture files ----
// No decoder takes a picture larger than this in either dimension.
const int kMaxPictureSide = 8192;

// One picture file image in memory. The data must outlive the decoder.
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  // Reads the size and whether the picture has alpha; false when the file is refused.
  virtual bool readHeader() = 0;
  // The picture as ARGB8888 rows (after readHeader); false when the data is damaged or ends early.
  virtual bool decode(uint8_t* pixels, int pitch) = 0;

  int width = 0;
  int height = 0;
  bool alpha = false;
  D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
};
// The decoder for the file's kind (PNG, JPEG and BMP by their signatures, TGA otherwise).
std::unique_ptr<PictureDecoder> makePngDecoder(const uint8_t* data, size_t size);
std::unique_ptr<PictureDecoder> makeJpegDecoder(const uint8_t* data, size_t size);
std::unique_ptr<PictureDecoder> makeBmpDecoder(const uint8_t* data, size_t size);
std::unique_ptr<PictureDecoder> makeTgaDecoder(const uint8_t* data, size_t size);

class Texture;
template <typename Interface>
class Buffer;
typedef Buffer<IDirect3DVertexBuffer8> VertexBuffer;
typedef Buffer<IDirect3DIndexBuffer8> IndexBuffer;

class Device final : public ComObject<IDirect3DDevice8> {
 public:
  // software asks for SDL's software renderer; otherwise SDL picks.
  static HRESULT create(HWND focusWindow, DWORD behaviorFlags, const D3DPRESENT_PARAMETERS& params, bool software,
                        Device** device);
  // Every live device, for the window hook and the test seams (newest last).
  static const std::vector<Device*>& liveDevices();

  HRESULT TestCooperativeLevel() override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
  HRESULT Present(const RECT* source, const RECT* dest, HWND overrideWindow, const void* dirtyRegion) override;
  HRESULT GetFrontBuffer(IDirect3DSurface8* destination) override;
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture8** texture) override;
  HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetVertexShader(DWORD handle) override;
  HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                          UINT vertexStride) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer8** buffer) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer8** buffer) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* data, UINT stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertexIndex) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                               UINT primitiveCount) override;

  // Null once the window or the device is gone: draws then do nothing.
  SDL_Renderer* renderer() const { return m_renderer; }
  // SDL draws only on the thread that made the renderer.
  bool onDrawingThread() const { return SDL_ThreadID() == m_thread; }
  // Whether a texture of the format made now can keep its texels in the renderer's texture: the
  // software renderer's textures are plain memory a lock reaches.
  bool texelsInTextures(D3DFORMAT format) const;
  // Draws into the back buffer with the blend state in force, clipped by the viewport and, when
  // given, by clip as well.
  // Source texels onto a destination rectangle, turned by angle degrees clockwise about centre
  // (relative to the destination's corner), mirrored by flip and tinted. Exact texel mapping.
  // texels, when given, is the texture behind the SDL one, which lets the software renderer's
  // draws be done by hand where SDL's own are slow.
  void drawTexture(SDL_Texture* texture, Texture* texels, const SDL_Rect& source, const SDL_FRect& destination,
                   double angle, const SDL_FPoint& centre, SDL_RendererFlip flip, SDL_Color tint,
                   const SDL_Rect* clip = nullptr);
  // Triangles; texture may be null for coloured geometry. SDL 2.26's software renderer maps
  // texture coordinates 0..1 onto texels 0..W-1, so textured triangles lose up to a texel.
  void drawGeometry(SDL_Texture* texture, Texture* texels, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount);
  // Single pixels, each in its own ARGB colour.
  void drawPixels(const std::vector<SDL_Point>& points, const std::vector<uint32_t>& colors);
  // The texture is going away: unset it where it is set.
  void forgetTexture(Texture* texture);
  // The viewport as a rectangle of the back buffer.
  SDL_Rect viewportRect() const;
  // The last presented frame as ARGB rows (alpha 0xFF).
  bool readFrontBuffer(std::vector<uint32_t>* pixels, int* width, int* height);
  // What the window shows, as ARGB rows of its size.
  bool readWindow(std::vector<uint32_t>* pixels, int* width, int* height);
  HWND window() const { return m_window; }
  // The name SDL gives the renderer it made for this device.
  const std::string& rendererName() const { return m_rendererName; }

  void attach(DeviceChild* child) { m_children.insert(child); }
  void detach(DeviceChild* child) { m_children.erase(child); }
  // The buffer is going away: unset it where it is set.
  void forgetBuffer(const void* buffer);
  // The window is about to go: free every SDL resource while its renderer still exists.
  void windowGone();

 private:
  Device() = default;
  ~Device() override;
  HRESULT applyParams(const D3DPRESENT_PARAMETERS& params);
  void releaseRenderer();
  void bindBackBuffer();
  // Moves the frame last shown from the window into the front-buffer texture.
  void keepShownFrame();
  // On the software renderer, the back buffer scaled into the window by nearest pixel as SDL's
  // scaled blit does it (the same pixels), only the rows that changed, the borders black; false
  // leaves the present to SDL.
  bool presentScaledByHand(int outWidth, int outHeight);
  SDL_BlendMode blendMode() const;
  void setDrawColor(D3DCOLOR color);
  // False when nothing can be drawn now.
  bool prepareDraw(const SDL_Rect* clip);
  void endDraw(const SDL_Rect* clip);
  // A scaled copy that the clip cuts: as triangles, since the renderer's clipped stretch rounds
  // the visible source to whole texels (a stretched 1x1 texture can vanish).
  void drawStretchedClipped(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination,
                            SDL_Color tint);
  // Draws by hand on the software renderer what SDL would draw through its slow generic code, with
  // the same result (softdraw.h); false leaves the draw to SDL.
  bool handDrawing() const;
  bool drawTrianglesByHand(Texture* texels, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount);
  bool copyByHand(Texture* texels, const SDL_Rect& source, const SDL_FRect& destination, SDL_Color tint,
                  SDL_BlendMode mode, const SDL_Rect* clip);
  // A part of the back buffer read into scratch memory, and written back.
  bool readBack(const SDL_Rect& area, soft::Canvas* canvas);
  void writeBack(const soft::Canvas& canvas);

  HWND m_window = nullptr;
  SDL_Window* m_sdlWindow = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_threadID m_thread = 0;
  SDL_Texture* m_back = nullptr;
  SDL_Texture* m_front = nullptr;
  Uint32 m_backFormat = 0;
  int m_backWidth = 0;
  int m_backHeight = 0;
  bool m_backBound = false;
  // Where the last present left the frame shown: in m_front, in the window (the software
  // renderer's, unscaled) or in m_shownPixels (scaled into the window by hand).
  enum class Shown { kFrontTexture, kWindow, kPixels };
  Shown m_shown = Shown::kFrontTexture;
  // The software renderer's scaled present: the frame shown and the one before it (back-buffer
  // format), which source column and row each pixel of the picture in the window takes, the first
  // pixel of the picture showing each source column or one right of it, and the window surface
  // they were scaled into (when it changes, everything is drawn again).
  std::vector<uint32_t> m_shownPixels;
  std::vector<uint32_t> m_lastPixels;
  std::vector<int> m_columns;
  std::vector<int> m_firstColumns;
  std::vector<int> m_rows;
  struct ScaledInto {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int backWidth = 0;
    int backHeight = 0;
    bool operator==(const ScaledInto& other) const {
      return pixels == other.pixels && width == other.width && height == other.height && pitch == other.pitch &&
             backWidth == other.backWidth && backHeight == other.backHeight;
    }
  } m_scaledInto;
  std::string m_rendererName;
  // SDL 2.26's software renderer samples textured triangles at u * (width - 1).
  bool m_softwareRenderer = false;
  bool m_inScene = false;
  D3DPRESENT_PARAMETERS m_params{};
  D3DVIEWPORT8 m_viewport{};
  DWORD m_zEnable = TRUE;
  DWORD m_lighting = TRUE;
  DWORD m_alphaBlend = FALSE;
  DWORD m_srcBlend = D3DBLEND_ONE;
  DWORD m_destBlend = D3DBLEND_ZERO;
  D3DMATRIX m_projection{};
  DWORD m_vertexShader = 0;
  Texture* m_texture = nullptr;
  std::set<DeviceChild*> m_children;
  // Sources of the indexed draw; the buffers unset themselves when released.
  VertexBuffer* m_stream = nullptr;
  UINT m_stride = 0;
  IndexBuffer* m_indices = nullptr;
  UINT m_baseVertex = 0;
  // Kept between draws by hand, so they allocate only when they grow.
  std::vector<uint32_t> m_scratch;
  std::vector<soft::Triangle> m_triangles;
};

// A vertex or index buffer: bytes in CPU memory that the device reads at each draw. It keeps its
// device alive, as textures do.
template <typename Interface>
class Buffer final : public ComObject<Interface> {
 public:
  static HRESULT create(Device* device, UINT length, Buffer** buffer);

  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
  HRESULT Unlock() override;

  Device* device() const { return m_device; }
  const uint8_t* bytes() const { return m_bytes.data(); }
  size_t length() const { return m_bytes.size(); }
  bool locked() const { return m_locked; }

 private:
  Buffer() = default;
  ~Buffer() override;

  Device* m_device = nullptr;
  std::vector<uint8_t> m_bytes;
  bool m_locked = false;
};

// A texture: its texels in the declared format. On the software renderer a 32-bit texture keeps
// them in the renderer's own texture (a streaming one, whose memory a lock reaches), so a picture
// is held once; the renderer reads them there at every draw. Other textures, and those made away
// from the drawing thread until they are first used on it, keep them in their own memory and
// upload them to an SDL texture when drawn after a change.
class Texture final : public ComObject<IDirect3DTexture8>, public DeviceChild {
 public:
  // The texels start zeroed, or undefined when the caller writes every one of them at once.
  static HRESULT create(Device* device, UINT width, UINT height, D3DFORMAT format, Texture** texture,
                        bool zeroed = true);

  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  void PreLoad() override;

  // The renderer goes: texels held in its texture move into the texture's own memory first, unless
  // the display is gone and nothing can be drawn again.
  void dropRenderer() override;
  // The up-to-date SDL texture, or null when there is no renderer or it cannot be made.
  SDL_Texture* sdlTexture();
  Device* device() const { return m_device; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // Texels kept in the texture's own memory: none while they live in the renderer's texture.
  size_t bytesBesideRenderer() const { return m_bits ? static_cast<size_t>(m_pitch) * m_height : 0; }
  // The texels as ARGB8888 rows of width() texels, as the SDL texture holds them after
  // sdlTexture(); null when the texture keeps another format or is locked.
  const uint32_t* argbTexels() const;
  // Whether every texel is opaque; looked at once after each change.
  bool opaque();
  // Looks now, while fresh texels are in the cache, rather than in the first frame that draws the
  // texture; a picture without alpha is opaque without looking.
  void settleOpacity(bool withoutAlpha);

 private:
  Texture() = default;
  ~Texture() override;

  // Where the texels are now: the renderer's texture or the own memory; null when neither holds
  // them (the display went).
  uint8_t* texels() const { return m_inRenderer ? m_inRenderer : m_bits.get(); }
  // Makes a streaming SDL texture and moves the own texels (if any) into it; false leaves
  // everything as it was.
  bool moveIntoRenderer();
  void destroySdl();

  Device* m_device = nullptr;
  int m_width = 0;
  int m_height = 0;
  D3DFORMAT m_format = D3DFMT_UNKNOWN;
  int m_pitch = 0;
  std::unique_ptr<uint8_t[]> m_bits;
  SDL_Texture* m_sdl = nullptr;
  // The SDL texture's memory while the texels live there.
  uint8_t* m_inRenderer = nullptr;
  bool m_locked = false;
  bool m_lockReadOnly = false;
  SDL_Rect m_lockRect{};
  // The part changed since the last upload; empty when none.
  SDL_Rect m_dirty{};
  enum class Opacity { kUnknown, kOpaque, kTranslucent };
  Opacity m_opacity = Opacity::kUnknown;
};

// An image surface in CPU memory (A8R8G8B8).
class Surface final : public ComObject<IDirect3DSurface8> {
 public:
  static HRESULT create(UINT width, UINT height, D3DFORMAT format, Surface** surface);

  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;

  int width() const { return m_width; }
  int height() const { return m_height; }
  uint32_t* pixels() { return m_pixels.data(); }

 private:
  Surface() = default;

  int m_width = 0;
  int m_height = 0;
  bool m_locked = false;
  std::vector<uint32_t> m_pixels;
};

// ---- Adapter ----
// Whether an OpenGL renderer's name (GL_RENDERER) is one of Mesa's software rasterizers.
bool isSoftwareRasterizer(const std::string& glRenderer);
// The renderer devices are made with, and why, as the adapter's driver line tells it.
struct RendererChoice {
  bool software = false;  // SDL's software renderer; otherwise the one SDL picks
  std::string name;       // the renderer expected; empty when SDL had none to give
  std::string why;
  // The adapter's driver line: the renderer SDL made once a device exists (its own word, not the
  // choice's), else the one expected; and why.
  std::string driver(const std::string& made) const;
};
RendererChoice chooseRenderer();
// The display modes offered (or the test's list).
std::vector<D3DDISPLAYMODE> adapterModes();
bool desktopMode(D3DDISPLAYMODE* mode);

// ---- Test seams ----
struct TestState {
  HRESULT cooperativeLevel = D3D_OK;
  bool failNextCreate = false;
  HRESULT failNextCreateDevice = D3D_OK;
  bool failNextImageSurface = false;
  bool modesSet = false;
  std::vector<D3DDISPLAYMODE> modes;
  int refreshRate = -1;  // the desktop's refresh rate in place of the real one, when not negative
  int resets = 0;
  int renderStates = 0;
  int presents = 0;
  int clears = 0;
  int draws = 0;
  int handDrawn = 0;
  int uploads = 0;
  bool failNextIndexedDraw = false;
  bool sdlDrawingOnly = false;
  // The OpenGL renderer's name in place of asking SDL ("" for none).
  bool glRendererSet = false;
  std::string glRenderer;
};
TestState& testState();

}  // namespace qpd3d
