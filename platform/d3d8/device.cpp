// The device: an SDL_Renderer on the window drawing into a back-buffer texture (on the software
// renderer some draws are done by hand on pixels read out of it, see softdraw.h). Present shows the
// back buffer on the window, letterboxed when the window is larger (desktop full screen). The last
// shown frame (for GetFrontBuffer) is the software renderer's window itself when it shows the back
// buffer unscaled, and otherwise a front-buffer texture that Present copies the back buffer into.
// The back buffer keeps its contents across Present, so a frame that is not cleared starts from
// the previous one.
#include "platform/d3d8/internal.h"
#include "platform/win32/internal.h"

#include <SDL.h>  // Required for: SDL_CreateRenderer, SDL_RenderGeometry, SDL_RenderReadPixels

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qpd3d {
namespace {
std::vector<Device*>& devices() {
  static std::vector<Device*> list;
  return list;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) out = SDL_Rect{0, 0, 0, 0};
  return out;
}

bool deviceLost() { return testState().cooperativeLevel != D3D_OK; }
}  // namespace

const std::vector<Device*>& Device::liveDevices() { return devices(); }

HRESULT Device::create(HWND focusWindow, DWORD, const D3DPRESENT_PARAMETERS& params, bool software,
                       Device** device) {
  *device = nullptr;
  HWND window = params.hDeviceWindow ? params.hDeviceWindow : focusWindow;
  SDL_Window* sdlWindow = qpSdlWindow(window);
  if (!sdlWindow) return D3DERR_INVALIDCALL;
  // One device per window, as SDL allows one renderer.
  if (SDL_GetRenderer(sdlWindow)) return D3DERR_NOTAVAILABLE;

  SDL_Renderer* renderer =
      software ? nullptr : SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) return D3DERR_NOTAVAILABLE;

  Device* created = new Device;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) created->m_rendererName = info.name;
  created->m_softwareRenderer = created->m_rendererName == "software";
  created->m_window = window;
  created->m_sdlWindow = sdlWindow;
  created->m_renderer = renderer;
  created->m_thread = SDL_ThreadID();
  HRESULT result = created->applyParams(params);
  if (FAILED(result)) {
    created->Release();
    return result;
  }
  devices().push_back(created);
  *device = created;
  return D3D_OK;
}

Device::~Device() {
  releaseRenderer();
  devices().erase(std::remove(devices().begin(), devices().end(), this), devices().end());
}

void Device::releaseRenderer() {
  // Children first: their textures belong to the renderer.
  std::set<DeviceChild*> children = m_children;
  for (DeviceChild* child : children) child->dropRenderer();
  if (m_back) SDL_DestroyTexture(m_back);
  if (m_front) SDL_DestroyTexture(m_front);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  m_back = m_front = nullptr;
  m_renderer = nullptr;
  m_backBound = false;
}

void Device::windowGone() {
  releaseRenderer();
  m_sdlWindow = nullptr;
}

void Device::keepShownFrame() {
  if (m_shown == Shown::kFrontTexture || !m_front) return;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (readFrontBuffer(&pixels, &width, &height)) SDL_UpdateTexture(m_front, nullptr, pixels.data(), width * 4);
  m_shown = Shown::kFrontTexture;
  m_scaledInto = ScaledInto{};
}

HRESULT Device::applyParams(const D3DPRESENT_PARAMETERS& params) {
  if (!m_renderer) return D3DERR_INVALIDCALL;
  // A window's mode changes wait on its display.
  if (qpDisplayLost()) return D3DERR_DEVICELOST;
  // The window may change size or mode now.
  keepShownFrame();
  int width = static_cast<int>(params.BackBufferWidth);
  int height = static_cast<int>(params.BackBufferHeight);
  bool vsync = false;
  if (params.Windowed) {
    vsync = params.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC;
  } else {
    std::vector<D3DDISPLAYMODE> modes = adapterModes();
    bool offered = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& mode) {
      return mode.Width == params.BackBufferWidth && mode.Height == params.BackBufferHeight &&
             mode.Format == params.BackBufferFormat;
    });
    if (!offered) return D3DERR_INVALIDCALL;
    vsync = params.FullScreen_PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
  }
  bool fullscreen = qpIsFullScreen(m_window);
  if (fullscreen && params.Windowed) {
    qpSetFullScreen(m_window, false);
    // Back to the placement the window was last given.
    if (m_window->width > 0 && m_window->height > 0) SDL_SetWindowSize(m_sdlWindow, m_window->width, m_window->height);
    SDL_SetWindowPosition(m_sdlWindow, m_window->left, m_window->top);
  } else if (!fullscreen && !params.Windowed) {
    qpSetFullScreen(m_window, true);
  }
  SDL_RenderSetVSync(m_renderer, vsync ? 1 : 0);
  if (params.Windowed && (width == 0 || height == 0)) {
    int clientWidth = 0, clientHeight = 0;
    SDL_GetWindowSize(m_sdlWindow, &clientWidth, &clientHeight);
    if (width == 0) width = clientWidth;
    if (height == 0) height = clientHeight;
  }
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return D3DERR_INVALIDCALL;

  if (!m_back || width != m_backWidth || height != m_backHeight) {
    if (m_back) SDL_DestroyTexture(m_back);
    if (m_front) SDL_DestroyTexture(m_front);
    // The software renderer copies a back buffer of the window's own format at present as plain
    // rows; converting every pixel costs a tenth of a light frame. The back buffer's alpha is
    // never shown or read.
    Uint32 windowFormat = SDL_GetWindowPixelFormat(m_sdlWindow);
    Uint32 backFormat = SDL_PIXELFORMAT_ARGB8888;
    if (m_softwareRenderer && windowFormat == SDL_PIXELFORMAT_RGB888) backFormat = windowFormat;
    m_back = SDL_CreateTexture(m_renderer, backFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    m_backFormat = backFormat;
    m_front = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!m_back || !m_front) return D3DERR_NOTAVAILABLE;
    m_backWidth = width;
    m_backHeight = height;
    // Room for reading back the whole back buffer, touched now: growing it later, in the frame that
    // first draws a larger picture by hand, would pay there for memory new to the process.
    m_scratch.assign(static_cast<size_t>(width) * height, 0);
    for (SDL_Texture* target : {m_front, m_back}) {
      SDL_SetRenderTarget(m_renderer, target);
      SDL_RenderSetClipRect(m_renderer, nullptr);
      SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
      SDL_RenderClear(m_renderer);
    }
    m_backBound = false;
  }
  m_params = params;
  m_viewport = {0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0.0f, 1.0f};
  // Mouse positions over a full-screen window are given in the back buffer's pixels.
  m_window->contentWidth = params.Windowed ? 0 : width;
  m_window->contentHeight = params.Windowed ? 0 : height;
  m_backBound = false;
  return D3D_OK;
}

void Device::bindBackBuffer() {
  if (m_backBound || !m_renderer) return;
  SDL_SetRenderTarget(m_renderer, m_back);
  SDL_Rect clip = viewportRect();
  SDL_RenderSetClipRect(m_renderer, &clip);
  m_backBound = true;
}

SDL_BlendMode Device::blendMode() const {
  if (!m_alphaBlend) return SDL_BLENDMODE_NONE;
  if (m_srcBlend == D3DBLEND_ONE && m_destBlend == D3DBLEND_ZERO) return SDL_BLENDMODE_NONE;
  if (m_destBlend == D3DBLEND_ONE) return SDL_BLENDMODE_ADD;
  return SDL_BLENDMODE_BLEND;
}

void Device::setDrawColor(D3DCOLOR color) {
  SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
}

HRESULT Device::TestCooperativeLevel() { return testState().cooperativeLevel; }

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* params) {
  if (!params) return D3DERR_INVALIDCALL;
  TestState& test = testState();
  ++test.resets;
  if (test.cooperativeLevel == D3DERR_DEVICELOST) return D3DERR_DEVICELOST;
  HRESULT result = applyParams(*params);
  if (SUCCEEDED(result)) {
    test.cooperativeLevel = D3D_OK;
    m_inScene = false;
  }
  return result;
}

HRESULT Device::Present(const RECT* source, const RECT* dest, HWND overrideWindow, const void* dirtyRegion) {
  if (source || dest || overrideWindow || dirtyRegion) return D3DERR_INVALIDCALL;
  if (deviceLost()) return D3DERR_DEVICELOST;
  if (!m_renderer) return D3DERR_INVALIDCALL;
  // The window went with its display; the program is closing, nothing can be shown any more.
  if (qpDisplayLost()) return D3D_OK;
  ++testState().presents;
  SDL_SetRenderTarget(m_renderer, nullptr);
  int outWidth = 0, outHeight = 0;
  SDL_GetRendererOutputSize(m_renderer, &outWidth, &outHeight);
  SDL_SetTextureBlendMode(m_back, SDL_BLENDMODE_NONE);
  // The software renderer's window keeps what was shown until the next present, so when it shows
  // the back buffer pixel for pixel it is the front buffer and one copy per frame is enough.
  if (m_softwareRenderer && outWidth == m_backWidth && outHeight == m_backHeight) {
    m_shown = Shown::kWindow;
    SDL_RenderCopy(m_renderer, m_back, nullptr, nullptr);
  } else if (presentScaledByHand(outWidth, outHeight)) {
    m_shown = Shown::kPixels;
  } else {
    m_shown = Shown::kFrontTexture;
    m_scaledInto = ScaledInto{};
    SDL_SetRenderTarget(m_renderer, m_front);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_back, nullptr, nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    QpRect fit = qpLetterbox(outWidth, outHeight, m_backWidth, m_backHeight);
    SDL_Rect shown{fit.x, fit.y, fit.width, fit.height};
    if (outWidth != m_backWidth || outHeight != m_backHeight) {
      SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
      SDL_RenderClear(m_renderer);
    }
    SDL_SetTextureBlendMode(m_front, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, m_front, nullptr, &shown);
  }
  SDL_RenderPresent(m_renderer);
  m_backBound = false;
  return D3D_OK;
}

bool Device::presentScaledByHand(int outWidth, int outHeight) {
  if (!handDrawing() || m_backFormat != SDL_PIXELFORMAT_RGB888) return false;
  // The surface the software renderer draws the window's frames on.
  SDL_Surface* window = SDL_GetWindowSurface(m_sdlWindow);
  if (!window || !window->pixels || window->format->format != m_backFormat || window->w != outWidth ||
      window->h != outHeight) {
    return false;
  }
  const QpRect fit = qpLetterbox(outWidth, outHeight, m_backWidth, m_backHeight);
  if (fit.width <= 0 || fit.height <= 0) return false;
  const size_t count = static_cast<size_t>(m_backWidth) * m_backHeight;
  m_lastPixels.swap(m_shownPixels);
  m_shownPixels.resize(count);
  SDL_SetRenderTarget(m_renderer, m_back);
  const int read = SDL_RenderReadPixels(m_renderer, nullptr, m_backFormat, m_shownPixels.data(), m_backWidth * 4);
  SDL_SetRenderTarget(m_renderer, nullptr);
  if (read != 0) {
    m_scaledInto = ScaledInto{};
    return false;
  }
  // Nothing the renderer still holds may land on the window after the pixels below.
  SDL_RenderFlush(m_renderer);

  const ScaledInto into{window->pixels, window->w, window->h, window->pitch, m_backWidth, m_backHeight};
  const bool whole = !(into == m_scaledInto) || m_lastPixels.size() != count;
  if (whole) {
    // SDL's scaled blit steps through the source in 16.16 fixed point from half a step in.
    auto steps = [](int source, int shown, std::vector<int>* out) {
      const int64_t step = (static_cast<int64_t>(source) << 16) / shown;
      out->resize(static_cast<size_t>(shown));
      for (int i = 0; i < shown; ++i) (*out)[static_cast<size_t>(i)] = static_cast<int>((step / 2 + i * step) >> 16);
    };
    steps(m_backWidth, fit.width, &m_columns);
    steps(m_backHeight, fit.height, &m_rows);
    // For each source column the first column of the picture that shows it or one to its right.
    m_firstColumns.assign(static_cast<size_t>(m_backWidth) + 1, fit.width);
    for (int x = fit.width - 1; x >= 0; --x) m_firstColumns[static_cast<size_t>(m_columns[static_cast<size_t>(x)])] = x;
    for (int s = m_backWidth - 1; s >= 0; --s) {
      m_firstColumns[static_cast<size_t>(s)] =
          std::min(m_firstColumns[static_cast<size_t>(s)], m_firstColumns[static_cast<size_t>(s) + 1]);
    }
    // The borders once; only the picture changes from frame to frame.
    SDL_Rect borders[4] = {{0, 0, outWidth, fit.y},
                           {0, fit.y + fit.height, outWidth, outHeight - fit.y - fit.height},
                           {0, fit.y, fit.x, fit.height},
                           {fit.x + fit.width, fit.y, outWidth - fit.x - fit.width, fit.height}};
    SDL_FillRects(window, borders, 4, 0);
    m_scaledInto = into;
  }
  auto row = [](std::vector<uint32_t>& pixels, int width, int y) { return pixels.data() + static_cast<size_t>(y) * width; };
  auto windowRow = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) + static_cast<size_t>(fit.y + y) * window->pitch) +
           fit.x;
  };
  const size_t rowBytes = static_cast<size_t>(m_backWidth) * 4;
  const int* columns = m_columns.data();
  // Only the part of a row between its first and last changed pixel is scaled again: on most
  // frames little moves, and a large screen has many pixels to each of the frame's.
  int lastSource = -1, spanFrom = 0, spanTo = 0;
  for (int y = 0; y < fit.height; ++y) {
    const int source = m_rows[static_cast<size_t>(y)];
    uint32_t* out = windowRow(y);
    if (source == lastSource) {
      if (spanTo > spanFrom) std::memcpy(out + spanFrom, windowRow(y - 1) + spanFrom, static_cast<size_t>(spanTo - spanFrom) * 4);
      continue;
    }
    lastSource = source;
    const uint32_t* in = row(m_shownPixels, m_backWidth, source);
    int first = 0, last = m_backWidth - 1;
    if (!whole) {
      const uint32_t* before = row(m_lastPixels, m_backWidth, source);
      if (std::memcmp(in, before, rowBytes) == 0) {
        spanFrom = spanTo = 0;
        continue;
      }
      while (in[first] == before[first]) ++first;
      while (in[last] == before[last]) --last;
    }
    spanFrom = m_firstColumns[static_cast<size_t>(first)];
    spanTo = m_firstColumns[static_cast<size_t>(last) + 1];
    // The window's top byte is left 0, as SDL's blit leaves it.
    for (int x = spanFrom; x < spanTo; ++x) out[x] = in[columns[x]] & 0x00FFFFFFu;
  }
  ++testState().handDrawn;
  return true;
}

bool Device::readFrontBuffer(std::vector<uint32_t>* pixels, int* width, int* height) {
  if (!m_renderer || !m_front) return false;
  if (m_shown == Shown::kPixels && m_shownPixels.size() == static_cast<size_t>(m_backWidth) * m_backHeight) {
    *pixels = m_shownPixels;
    for (uint32_t& pixel : *pixels) pixel |= 0xFF000000u;
    *width = m_backWidth;
    *height = m_backHeight;
    return true;
  }
  pixels->assign(static_cast<size_t>(m_backWidth) * m_backHeight, 0);
  int outWidth = 0, outHeight = 0;
  SDL_SetRenderTarget(m_renderer, nullptr);
  SDL_GetRendererOutputSize(m_renderer, &outWidth, &outHeight);
  bool inWindow = m_shown == Shown::kWindow && outWidth == m_backWidth && outHeight == m_backHeight;
  if (!inWindow) SDL_SetRenderTarget(m_renderer, m_front);
  int result = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), m_backWidth * 4);
  m_backBound = false;
  if (result != 0) return false;
  for (uint32_t& pixel : *pixels) pixel |= 0xFF000000u;
  *width = m_backWidth;
  *height = m_backHeight;
  return true;
}

bool Device::readWindow(std::vector<uint32_t>* pixels, int* width, int* height) {
  if (!m_renderer) return false;
  SDL_SetRenderTarget(m_renderer, nullptr);
  m_backBound = false;
  if (SDL_GetRendererOutputSize(m_renderer, width, height) != 0) return false;
  pixels->assign(static_cast<size_t>(*width) * *height, 0);
  return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), *width * 4) == 0;
}

HRESULT Device::GetFrontBuffer(IDirect3DSurface8* destination) {
  Surface* surface = dynamic_cast<Surface*>(destination);
  if (!surface) return D3DERR_INVALIDCALL;
  if (deviceLost()) return D3DERR_DEVICELOST;
  std::vector<uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
  if (!readFrontBuffer(&frame, &frameWidth, &frameHeight)) return D3DERR_INVALIDCALL;

  // The front buffer of a window is the whole desktop with the frame at the client area's place.
  int left = 0, top = 0;
  int wantWidth = frameWidth, wantHeight = frameHeight;
  if (m_params.Windowed) {
    D3DDISPLAYMODE desktop{};
    if (!desktopMode(&desktop)) return D3DERR_NOTAVAILABLE;
    wantWidth = static_cast<int>(desktop.Width);
    wantHeight = static_cast<int>(desktop.Height);
    if (m_sdlWindow) SDL_GetWindowPosition(m_sdlWindow, &left, &top);
  }
  if (surface->width() != wantWidth || surface->height() != wantHeight) return D3DERR_INVALIDCALL;

  uint32_t* out = surface->pixels();
  std::fill(out, out + static_cast<size_t>(wantWidth) * wantHeight, 0xFF000000u);
  SDL_Rect placed = intersect({left, top, frameWidth, frameHeight}, {0, 0, wantWidth, wantHeight});
  for (int y = placed.y; y < placed.y + placed.h; ++y) {
    std::memcpy(out + static_cast<size_t>(y) * wantWidth + placed.x,
                frame.data() + static_cast<size_t>(y - top) * frameWidth + (placed.x - left),
                static_cast<size_t>(placed.w) * 4);
  }
  return D3D_OK;
}

HRESULT Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  // One level only; a full chain (0) is one level here too.
  if (levels > 1 || pool != D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  Texture* created = nullptr;
  HRESULT result = Texture::create(this, width, height, format, &created);
  if (SUCCEEDED(result)) *texture = created;
  return result;
}

HRESULT Device::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (testState().failNextImageSurface) {
    testState().failNextImageSurface = false;
    return E_OUTOFMEMORY;
  }
  Surface* created = nullptr;
  HRESULT result = Surface::create(width, height, format, &created);
  if (SUCCEEDED(result)) *surface = created;
  return result;
}

HRESULT Device::BeginScene() {
  if (m_inScene) return D3DERR_INVALIDCALL;
  m_inScene = true;
  return D3D_OK;
}

HRESULT Device::EndScene() {
  if (!m_inScene) return D3DERR_INVALIDCALL;
  m_inScene = false;
  return D3D_OK;
}

HRESULT Device::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float, DWORD) {
  if (count > 0 && !rects) return D3DERR_INVALIDCALL;
  if (!m_renderer) return D3DERR_INVALIDCALL;
  ++testState().clears;
  if (!(flags & D3DCLEAR_TARGET) || deviceLost() || m_viewport.Width == 0 || m_viewport.Height == 0) return D3D_OK;
  bindBackBuffer();
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  setDrawColor(color);
  SDL_Rect viewport = viewportRect();
  if (count == 0) {
    SDL_RenderFillRect(m_renderer, &viewport);
    return D3D_OK;
  }
  for (DWORD i = 0; i < count; ++i) {
    SDL_Rect area = intersect({rects[i].left, rects[i].top, rects[i].right - rects[i].left, rects[i].bottom - rects[i].top},
                              viewport);
    if (area.w > 0 && area.h > 0) SDL_RenderFillRect(m_renderer, &area);
  }
  return D3D_OK;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (!matrix || state != D3DTS_PROJECTION) return D3DERR_INVALIDCALL;
  // Everything drawn is pre-transformed screen geometry; the projection is only kept.
  m_projection = *matrix;
  return D3D_OK;
}

HRESULT Device::SetViewport(const D3DVIEWPORT8* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  // Kept inside the back buffer, so a rectangle reaching past the screen still clips.
  int64_t x = std::min<int64_t>(viewport->X, m_backWidth);
  int64_t y = std::min<int64_t>(viewport->Y, m_backHeight);
  int64_t width = std::min<int64_t>(viewport->Width, m_backWidth - x);
  int64_t height = std::min<int64_t>(viewport->Height, m_backHeight - y);
  m_viewport = {static_cast<DWORD>(x), static_cast<DWORD>(y), static_cast<DWORD>(width), static_cast<DWORD>(height),
                viewport->MinZ, viewport->MaxZ};
  if (m_backBound) {
    SDL_Rect clip{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
    SDL_RenderSetClipRect(m_renderer, &clip);
  }
  return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT8* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = m_viewport;
  return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  ++testState().renderStates;
  switch (state) {
    case D3DRS_ZENABLE: m_zEnable = value; break;
    case D3DRS_LIGHTING: m_lighting = value; break;
    case D3DRS_ALPHABLENDENABLE: m_alphaBlend = value; break;
    case D3DRS_SRCBLEND: m_srcBlend = value; break;
    case D3DRS_DESTBLEND: m_destBlend = value; break;
    default: return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (!value) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DRS_ZENABLE: *value = m_zEnable; break;
    case D3DRS_LIGHTING: *value = m_lighting; break;
    case D3DRS_ALPHABLENDENABLE: *value = m_alphaBlend; break;
    case D3DRS_SRCBLEND: *value = m_srcBlend; break;
    case D3DRS_DESTBLEND: *value = m_destBlend; break;
    default: return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

SDL_Rect Device::viewportRect() const {
  return SDL_Rect{static_cast<int>(m_viewport.X), static_cast<int>(m_viewport.Y), static_cast<int>(m_viewport.Width),
                  static_cast<int>(m_viewport.Height)};
}

bool Device::prepareDraw(const SDL_Rect* clip) {
  if (!m_renderer || deviceLost() || m_viewport.Width == 0 || m_viewport.Height == 0) return false;
  bindBackBuffer();
  if (clip) {
    SDL_Rect both = intersect(*clip, viewportRect());
    if (both.w <= 0 || both.h <= 0) return false;
    SDL_RenderSetClipRect(m_renderer, &both);
  }
  ++testState().draws;
  return true;
}

void Device::endDraw(const SDL_Rect* clip) {
  if (!clip) return;
  SDL_Rect viewport = viewportRect();
  SDL_RenderSetClipRect(m_renderer, &viewport);
}

void Device::drawTexture(SDL_Texture* texture, Texture* texels, const SDL_Rect& source, const SDL_FRect& destination,
                         double angle, const SDL_FPoint& centre, SDL_RendererFlip flip, SDL_Color tint,
                         const SDL_Rect* clip) {
  if (!texture || !prepareDraw(clip)) return;
  SDL_BlendMode mode = blendMode();
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // A picture drawn smaller (a text fitted to its line, a find shrinking away) is filtered: sampled
  // at the nearest texel, small letters lose whole strokes. Every other draw keeps its exact texels.
  const bool shrunk = destination.w < static_cast<float>(source.w) || destination.h < static_cast<float>(source.h);
  const SDL_ScaleMode filter = shrunk ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode current = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &current) == 0 && current != filter) SDL_SetTextureScaleMode(texture, filter);
  if (angle == 0.0 && flip == SDL_FLIP_NONE) {
    bool scaled = destination.w != static_cast<float>(source.w) || destination.h != static_cast<float>(source.h);
    SDL_Rect limit = viewportRect();
    if (clip) limit = intersect(limit, *clip);
    bool cut = destination.x < static_cast<float>(limit.x) || destination.y < static_cast<float>(limit.y) ||
               destination.x + destination.w > static_cast<float>(limit.x + limit.w) ||
               destination.y + destination.h > static_cast<float>(limit.y + limit.h);
    // An opaque picture blended at full alpha is a plain copy, which SDL does several times faster.
    if (!scaled && mode == SDL_BLENDMODE_BLEND && tint.a == 255 && texels && handDrawing() && texels->opaque()) {
      mode = SDL_BLENDMODE_NONE;
    }
    SDL_SetTextureBlendMode(texture, mode);
    if (scaled && cut) {
      drawStretchedClipped(texture, source, destination, tint);
    } else if (scaled || !copyByHand(texels, source, destination, tint, mode, clip)) {
      SDL_RenderCopyF(m_renderer, texture, &source, &destination);
    }
  } else {
    SDL_SetTextureBlendMode(texture, mode);
    // The software renderer places turns about the middle of the rectangle exactly but rounds
    // others: turn about the middle and move the rectangle to where the pivot would have put it.
    SDL_FPoint middle{destination.w / 2.0f, destination.h / 2.0f};
    double radians = angle * M_PI / 180.0;
    double cosine = std::cos(radians), sine = std::sin(radians);
    double dx = middle.x - centre.x, dy = middle.y - centre.y;
    SDL_FRect moved = destination;
    moved.x += static_cast<float>(dx * cosine - dy * sine + centre.x - middle.x);
    moved.y += static_cast<float>(dx * sine + dy * cosine + centre.y - middle.y);
    SDL_RenderCopyExF(m_renderer, texture, &source, &moved, angle, &middle, flip);
  }
  endDraw(clip);
}

void Device::drawStretchedClipped(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination,
                                  SDL_Color tint) {
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  // Texel coordinate to texture coordinate. The software renderer reaches the last texel only at
  // 1.0, so the last row and column are drawn as pieces of their own.
  auto coordinate = [&](float t, int size) {
    if (!m_softwareRenderer) return t / static_cast<float>(size);
    if (size == 1) return t;
    return std::min(t, static_cast<float>(size - 1)) / static_cast<float>(size - 1);
  };
  auto pieces = [&](int from, int length, int size) {
    std::vector<std::pair<float, float>> out;
    float start = static_cast<float>(from), end = static_cast<float>(from + length);
    float last = static_cast<float>(size - 1);
    if (m_softwareRenderer && size > 1 && start < last && end > last) {
      out.push_back({start, last});
      out.push_back({last, end});
    } else {
      out.push_back({start, end});
    }
    return out;
  };
  float scaleX = destination.w / static_cast<float>(source.w);
  float scaleY = destination.h / static_cast<float>(source.h);
  SDL_SetTextureBlendMode(texture, blendMode());
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  for (const auto& across : pieces(source.x, source.w, textureWidth)) {
    for (const auto& down : pieces(source.y, source.h, textureHeight)) {
      float left = destination.x + (across.first - static_cast<float>(source.x)) * scaleX;
      float right = destination.x + (across.second - static_cast<float>(source.x)) * scaleX;
      float top = destination.y + (down.first - static_cast<float>(source.y)) * scaleY;
      float bottom = destination.y + (down.second - static_cast<float>(source.y)) * scaleY;
      float u0 = coordinate(across.first, textureWidth), u1 = coordinate(across.second, textureWidth);
      float v0 = coordinate(down.first, textureHeight), v1 = coordinate(down.second, textureHeight);
      // A piece of constant coordinate draws nothing in SDL; a hair's difference keeps the texel.
      if (u0 == u1) u0 = std::max(0.0f, u1 - 1e-4f);
      if (v0 == v1) v0 = std::max(0.0f, v1 - 1e-4f);
      // The shift keeps SDL from turning the quad back into the rounded copy.
      SDL_Vertex corners[4] = {{{left, top}, tint, {u0, v0}},
                               {{right, top}, tint, {u1, v0}},
                               {{left, bottom}, tint, {u0, v1}},
                               {{right + 1.0f / 1024.0f, bottom}, tint, {u1, v1}}};
      static const int kQuad[6] = {0, 1, 2, 1, 3, 2};
      SDL_RenderGeometry(m_renderer, texture, corners, 4, kQuad, 6);
    }
  }
}

void Device::drawGeometry(SDL_Texture* texture, Texture* texels, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount) {
  if (!prepareDraw(nullptr)) return;
  if (texture) {
    SDL_SetTextureBlendMode(texture, blendMode());
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (texels && drawTrianglesByHand(texels, vertices, vertexCount, indices, indexCount)) return;
  } else {
    SDL_SetRenderDrawBlendMode(m_renderer, blendMode());
  }
  SDL_RenderGeometry(m_renderer, texture, vertices, vertexCount, indices, indexCount);
}

bool Device::handDrawing() const { return m_softwareRenderer && !testState().sdlDrawingOnly; }

bool Device::readBack(const SDL_Rect& area, soft::Canvas* canvas) {
  const size_t count = static_cast<size_t>(area.w) * area.h;
  if (m_scratch.size() < count) m_scratch.resize(count);
  if (SDL_RenderReadPixels(m_renderer, &area, m_backFormat, m_scratch.data(), area.w * 4) != 0) return false;
  canvas->pixels = m_scratch.data();
  canvas->area = area;
  canvas->alpha = SDL_ISPIXELFORMAT_ALPHA(m_backFormat);
  return true;
}

void Device::writeBack(const soft::Canvas& canvas) {
  SDL_UpdateTexture(m_back, &canvas.area, canvas.pixels, canvas.area.w * 4);
  ++testState().handDrawn;
}

bool Device::drawTrianglesByHand(Texture* texels, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
  if (!handDrawing()) return false;
  const soft::Texels source{texels->argbTexels(), texels->width(), texels->height()};
  if (!source.pixels || !soft::prepareTriangles(source, vertices, vertexCount, indices, indexCount, &m_triangles)) {
    return false;
  }
  const SDL_Rect clip = viewportRect();
  const SDL_Rect area = soft::trianglesArea(m_triangles, clip);
  if (area.w <= 0 || area.h <= 0) return true;
  soft::Canvas canvas;
  if (!readBack(area, &canvas)) return false;
  soft::drawTriangles(canvas, source, m_triangles, blendMode(), clip);
  writeBack(canvas);
  return true;
}

bool Device::copyByHand(Texture* texels, const SDL_Rect& source, const SDL_FRect& destination, SDL_Color tint,
                        SDL_BlendMode mode, const SDL_Rect* clip) {
  if (!texels || !handDrawing()) return false;
  // Plain copies SDL does as fast as a copy can be.
  const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  if (!modulated && mode == SDL_BLENDMODE_NONE) return false;
  const soft::Texels texture{texels->argbTexels(), texels->width(), texels->height()};
  if (!texture.pixels || source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
      source.x + source.w > texture.width || source.y + source.h > texture.height) {
    return false;
  }
  // SDL places the copy at the position cut to whole pixels.
  if (!(std::fabs(destination.x) < 1.0e6f && std::fabs(destination.y) < 1.0e6f)) return false;
  SDL_Point at{static_cast<int>(destination.x), static_cast<int>(destination.y)};
  SDL_Rect limit = viewportRect();
  if (clip) limit = intersect(limit, *clip);
  SDL_Rect part = source;
  if (!soft::clipCopy(texture, &part, &at, limit)) return true;
  soft::Canvas canvas;
  if (!readBack(SDL_Rect{at.x, at.y, part.w, part.h}, &canvas)) return false;
  soft::drawCopy(canvas, texture, part, at, tint, mode);
  writeBack(canvas);
  return true;
}

}  // namespace qpd3d

void qpD3DWindowDestroyed(HWND window) {
  for (qpd3d::Device* device : qpd3d::Device::liveDevices()) {
    if (device->window() == window) device->windowGone();
  }
}
