/*
 * Creates the game's window and its Direct3D 8 device, then drives every frame on them. The
 * constructor registers the window class, makes the window, picks the full-screen modes, the
 * device type and the vertex processing, builds the present parameters and the device, and then
 * the sprite and the named fonts. beginFrame and endFrame bracket each frame: the first checks for
 * a lost device and resets the shared render state, the second draws the cursor, presents and
 * samples the frame rate. restoreDevice releases the sprite and fonts, resets the device and
 * re-creates them from the records in m_fonts. The frame statistics and the DirectDraw object live
 * at file scope, outside any server.
 */
#include "engine/gfx/a_graphserver.h"

#include "engine/file/a_file.h"
#include "engine/gfx/a_anim.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "engine/kernel/a_errors.h"
#include "engine/util/a_log.h"
#include "platform/ddraw.h"

#include <cstring>
#include <string>

namespace {
// Seconds between two frame-rate samples.
const float kSampleInterval = 1.0f;
// Key under which the constructor registers the bold Arial system font and the destructor deletes
// it.
const char kSystemFontName[] = "__system__";

// One copy per process, as the frame statistics and the DirectDraw object are shared by design.
struct FrameStatistics {
  // True until the first endFrame, which then resets the timer instead of timing a frame.
  bool firstFrame = true;
  // Timer reading at the previous endFrame.
  float lastFrameTime = 0.0f;
  // Timer reading when the last frame-rate sample was taken.
  float lastSampleTime = 0.0f;
  // Frames counted since that sample.
  int32_t framesSinceSample = 0;
  // Sum of the frame durations since that sample; the count divided by it gives the frame rate.
  float accumulatedTime = 0.0f;
};
// Outlives any server; resetFrameStatistics puts it back to these defaults.
FrameStatistics g_frameStatistics;
// Made lazily by createDirectDraw and released only by releaseDirectDraw.
IDirectDraw7* g_directDraw = nullptr;

// Callers pass masked flags, so any non-zero bit reads as "yes".
const char* yesNo(DWORD flag) { return flag ? "yes" : "no"; }

// A second call keeps the existing object. After a failure the pointer stays null, and the next
// call tries again.
void createDirectDraw() {
  if (g_directDraw) return;
  void* created = nullptr;
  HRESULT result = DirectDrawCreateEx(nullptr, &created, IID_IDirectDraw7, nullptr);
  if (FAILED(result)) {
    writeLog("aGraphServer. Error create DirectDraw interface (%s)", DXGetErrorString8A(result));
    return;
  }
  g_directDraw = static_cast<IDirectDraw7*>(created);
}
}  // namespace

// The steps run in a fixed order. The window comes first because the device is made for m_window.
// The modes are found before makePresentParams reads m_mode16 and m_mode32. The device exists
// before the sprite and fonts are made on it.
aGraphServer::aGraphServer(uint16_t width, uint16_t height, bool fullscreen, bool colour32, const char* title,
                           uint16_t iconId, bool vsync, bool multithreaded)
    : m_screenWidth(width), m_screenHeight(height), m_fullscreen(fullscreen), m_colour32(colour32), m_vsync(vsync) {
  // Set directly, because no device exists yet for setViewport to tell.
  m_viewport = aRect{0, 0, width, height};

  aApplication* app = aApplication::lpSingleton;
  // Without an application no window is made, so m_window stays null for the device.
  if (!app) {
    writeLog("aGraphServer. Error, aApplication object not created!");
  } else {
    app->setGraphServer(this);
    // A null title falls back to the application's name.
    std::string windowTitle = title ? title : app->getName();

    WNDCLASSEXA& windowClass = app->getWindowClass();
    // Cleared first, so every field not set below is zero.
    windowClass = WNDCLASSEXA{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
    windowClass.lpfnWndProc = &aApplication::staticWindowProc;
    windowClass.hInstance = app->getInstance();
    windowClass.hIcon = iconId != 0 ? LoadIconA(app->getInstance(), MAKEINTRESOURCEA(iconId)) : nullptr;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The application's name is also the class name used by CreateWindowExA below and by
    // UnregisterClassA in abandon.
    windowClass.lpszClassName = app->getName().c_str();
    RegisterClassExA(&windowClass);

    if (m_fullscreen) {
      // Full screen: a topmost borderless popup of the screen size at the screen's origin.
      m_window = CreateWindowExA(WS_EX_TOPMOST, app->getName().c_str(), windowTitle.c_str(), WS_POPUP | WS_SYSMENU, 0, 0,
                                 width, height, nullptr, nullptr, app->getInstance(), nullptr);
    } else {
      // Windowed: the outer frame is sized so that the client area is the screen size.
      RECT outer = windowedRect();
      m_window = CreateWindowExA(0, app->getName().c_str(), windowTitle.c_str(),
                                 WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, outer.left, outer.top,
                                 outer.right - outer.left, outer.bottom - outer.top, GetDesktopWindow(), nullptr,
                                 app->getInstance(), nullptr);
    }
    app->setWindow(m_window);
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
  }

  m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!m_d3d) {
    writeLog("aGraphServer. Error create D3D object");
    // abandon throws, so nothing below runs without the Direct3D object.
    abandon(static_cast<long>(AERR_NO_DIRECT3D));
  }

  // Its format becomes the windowed back-buffer format, and its size becomes the size of the
  // windowed screenshot surface.
  HRESULT result = m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &m_desktopMode);
  if (FAILED(result)) {
    writeLog("aGraphServer. Get adapter mode failed (%s)", DXGetErrorString8A(result));
  } else {
    logDisplayMode("Detected  windowed  mode:", m_desktopMode);
  }
  findFullscreenModes();

  D3DCAPS8 caps{};
  // If neither HAL nor REF answers, the caps come back zeroed, so the checks below choose software
  // vertex processing.
  D3DDEVTYPE type = readCaps(&caps);
  DWORD behaviour = 0;
  if ((caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) && (caps.DevCaps & D3DDEVCAPS_PUREDEVICE)) {
    behaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
    writeLog("aGraphServer: HARDWARE_VERTEXPROCESSING, PUREDEVICE");
  } else if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
    behaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    writeLog("aGraphServer: HARDWARE_VERTEXPROCESSING");
  } else {
    behaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    writeLog("aGraphServer: SOFTWARE_VERTEXPROCESSING");
  }
  // Set when the constructor's multithreaded argument is true.
  if (multithreaded) behaviour |= D3DCREATE_MULTITHREADED;

  // Full screen without a mode of the screen size has nothing to present in.
  result = makePresentParams() ? m_d3d->CreateDevice(D3DADAPTER_DEFAULT, type, m_window, behaviour, &m_presentParams,
                                                     &m_device)
                               : D3DERR_NOTAVAILABLE;
  // Once the device is made, the adapter names the renderer it draws with.
  logAdapter();
  // A missing full-screen mode also lands here, as D3DERR_NOTAVAILABLE, and maps to
  // AERR_DEVICE_CREATE.
  if (FAILED(result)) {
    writeLog("aGraphServer. Error create device object (%s)", DXGetErrorString8A(result));
    abandon(result == D3DERR_DRIVERINTERNALERROR ? static_cast<long>(AERR_DRIVER_INTERNAL)
                                                 : static_cast<long>(AERR_DEVICE_CREATE));
  }

  // Read once the device exists; restoreDevice reads it again after each reset.
  D3DDISPLAYMODE current{};
  m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &current);
  m_refreshRate = current.RefreshRate;
  createSpriteAndFonts();

  // A negative lfHeight asks GDI for a character height of 15 rather than a cell height.
  LOGFONTA systemFont{};
  systemFont.lfHeight = -15;
  systemFont.lfWeight = FW_BOLD;
  systemFont.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(systemFont.lfFaceName, "Arial");
  // Registered like any named font, so every reset re-creates it into m_systemFont.
  createFont(kSystemFontName, &systemFont, &m_systemFont);

  // A failure here is only logged; DirectDraw is used for the cooperative level and the
  // video-memory query.
  createDirectDraw();
  if (g_directDraw && FAILED(g_directDraw->SetCooperativeLevel(m_window, DDSCL_NORMAL | DDSCL_FPUSETUP))) {
    writeLog("aGraphServer. directDraw->SetCooperativeLevel");
  }
}

// releaseDevice already empties the font slots, so deleteFont then finds a null slot and only
// erases the record.
aGraphServer::~aGraphServer() {
  releaseDevice();
  deleteFont(kSystemFontName);
  aApplication* app = aApplication::lpSingleton;
  // Cleared only while the application still points at this server.
  if (app && app->getGraphServer() == this) app->setGraphServer(nullptr);
  // The mean of the per-second samples. The divisor is at least 1, so with no samples it logs 0.
  writeLog("aGraphServer. Average fps %4.1f", m_fpsSum / static_cast<float>(m_fpsSamples == 0 ? 1 : m_fpsSamples));
  m_fonts.clear();
}

// Unlike the destructor, this also destroys the window and unregisters its class. The application
// is left with neither a server nor a window before the throw.
void aGraphServer::abandon(long code) {
  releaseDevice();
  aApplication* app = aApplication::lpSingleton;
  if (app && app->getGraphServer() == this) app->setGraphServer(nullptr);
  if (m_window) {
    if (app && app->getWindow() == m_window) app->setWindow(nullptr);
    DestroyWindow(m_window);
    m_window = nullptr;
    if (app) UnregisterClassA(app->getName().c_str(), app->getWindowClass().hInstance);
  }
  throw code;
}

// Starts from the inclusive client rectangle 0..width-1, grows it by the frame, then adds 1 to get
// counts. For example, an outer width of 650 on a 1024-pixel screen gives x = 187, and the
// returned right edge 837 is exclusive.
RECT aGraphServer::windowedRect() const {
  RECT outer{0, 0, m_screenWidth - 1, m_screenHeight - 1};
  AdjustWindowRect(&outer, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE);
  int outerWidth = outer.right - outer.left + 1;
  int outerHeight = outer.bottom - outer.top + 1;
  int x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
  return RECT{x, y, x + outerWidth, y + outerHeight};
}

void aGraphServer::logAdapter() {
  D3DADAPTER_IDENTIFIER8 identifier{};
  if (FAILED(m_d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, D3DENUM_NO_WHQL_LEVEL, &identifier))) {
    writeLog("aGraphServer. Error get default adapter identifier");
    return;
  }
  // Terminated by force before printing, since the fixed arrays need not end in a null.
  identifier.Description[sizeof identifier.Description - 1] = '\0';
  identifier.Driver[sizeof identifier.Driver - 1] = '\0';
  writeLogThunk(aApplication::kDashLine);
  writeLog("Adapter: %s %d MB", identifier.Description, queryVideoMemory());
  // The 64-bit version splits into four 16-bit parts, printed from the high word of HighPart down.
  // For example, HighPart 0x00060000 prints as 6.0.
  DWORD high = static_cast<DWORD>(identifier.DriverVersion.u.HighPart);
  DWORD low = identifier.DriverVersion.u.LowPart;
  writeLog("Driver:  %s, version %u.%u.%u.%u", identifier.Driver, high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF);
  writeLogThunk(aApplication::kDashLine);
}

// Among the modes of exactly the screen size, keeps the index of the highest refresh rate for
// R5G6B5 and for X8R8G8B8. Because the test is >=, a later mode of equal rate wins. A depth with
// no such mode stays at -1.
void aGraphServer::findFullscreenModes() {
  m_mode16 = m_mode32 = -1;
  UINT best16 = 0, best32 = 0;
  UINT count = m_d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT);
  for (UINT i = 0; i < count; ++i) {
    D3DDISPLAYMODE mode{};
    if (FAILED(m_d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, i, &mode))) continue;
    if (mode.Width != m_screenWidth || mode.Height != m_screenHeight) continue;
    logDisplayMode("Detected fullscreen mode:", mode);
    if (mode.Format == D3DFMT_R5G6B5 && mode.RefreshRate >= best16) {
      best16 = mode.RefreshRate;
      m_mode16 = static_cast<int32_t>(i);
    }
    if (mode.Format == D3DFMT_X8R8G8B8 && mode.RefreshRate >= best32) {
      best32 = mode.RefreshRate;
      m_mode32 = static_cast<int32_t>(i);
    }
  }
  // Each chosen index is enumerated again so its mode can be printed.
  const struct {
    int32_t index;
    const char* selected;
    const char* missing;
  } found[2] = {{m_mode16, "Selected fullscreen 16 bit mode:", "aGraphServer. 16 bit fullscreen mode not found"},
                {m_mode32, "Selected fullscreen 32 bit mode:", "aGraphServer. 32 bit fullscreen mode not found"}};
  for (const auto& depth : found) {
    D3DDISPLAYMODE mode{};
    if (depth.index >= 0 && SUCCEEDED(m_d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, static_cast<UINT>(depth.index), &mode))) {
      logDisplayMode(depth.selected, mode);
    } else {
      writeLogThunk(depth.missing);
    }
  }
}

// Tries HAL, then REF; the first that answers is logged and returned.
D3DDEVTYPE aGraphServer::readCaps(D3DCAPS8* caps) {
  const struct {
    D3DDEVTYPE type;
    const char* name;
  } types[2] = {{D3DDEVTYPE_HAL, "HAL"}, {D3DDEVTYPE_REF, "REF"}};
  for (const auto& candidate : types) {
    writeLog("aGraphServer. Getting %s device capabilities", candidate.name);
    HRESULT result = m_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, candidate.type, caps);
    if (FAILED(result)) {
      writeLog("Failed (%s)", DXGetErrorString8A(result));
      continue;
    }
    logCaps(*caps);
    return candidate.type;
  }
  // No capabilities at all: try the hardware device with software vertex processing.
  *caps = D3DCAPS8{};
  return D3DDEVTYPE_HAL;
}

void aGraphServer::logDisplayMode(const char* label, const D3DDISPLAYMODE& mode) {
  writeLog("aGraphServer. %s %4ix%4i %3iHz %i", label, static_cast<int>(mode.Width), static_cast<int>(mode.Height),
           static_cast<int>(mode.RefreshRate), static_cast<int>(mode.Format));
}

void aGraphServer::logCaps(const D3DCAPS8& caps) {
  std::string intervals;
  if (caps.PresentationIntervals & D3DPRESENT_INTERVAL_IMMEDIATE) intervals += "imm ";
  if (caps.PresentationIntervals & D3DPRESENT_INTERVAL_ONE) intervals += "1 ";
  if (caps.PresentationIntervals & D3DPRESENT_INTERVAL_TWO) intervals += "2 ";
  if (caps.PresentationIntervals & D3DPRESENT_INTERVAL_THREE) intervals += "3 ";
  if (caps.PresentationIntervals & D3DPRESENT_INTERVAL_FOUR) intervals += "4";

  writeLogThunk(aApplication::kSeparatorLine);
  writeLog("----------------- Adapter capabilities --------------------------");
  writeLog("        Can render windowed: %s", yesNo(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED));
  writeLog("        Can manage resource: %s", yesNo(caps.Caps2 & D3DCAPS2_CANMANAGERESOURCE));
  writeLog("           Dynamic textures: %s", yesNo(caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES));
  writeLog("      No 2D During 3D Scene: %s", yesNo(caps.Caps2 & D3DCAPS2_NO2DDURING3DSCENE));
  writeLog("     Presentation intervals: %s", intervals.c_str());
  writeLog("  Separate texture memories: %s", yesNo(caps.DevCaps & D3DDEVCAPS_SEPARATETEXTUREMEMORIES));
  writeLog("  Texture non local vid mem: %s", yesNo(caps.DevCaps & D3DDEVCAPS_TEXTURENONLOCALVIDMEM));
  writeLog("      Texture system memory: %s", yesNo(caps.DevCaps & D3DDEVCAPS_TEXTURESYSTEMMEMORY));
  writeLog("       Texture video memory: %s", yesNo(caps.DevCaps & D3DDEVCAPS_TEXTUREVIDEOMEMORY));
  writeLog("      Source blend SRCALPHA: %s", yesNo(caps.SrcBlendCaps & D3DPBLENDCAPS_SRCALPHA));
  writeLog("     Dest blend INVSRCALPHA: %s", yesNo(caps.DestBlendCaps & D3DPBLENDCAPS_INVSRCALPHA));
  writeLog("             Dest blend ONE: %s", yesNo(caps.DestBlendCaps & D3DPBLENDCAPS_ONE));
  writeLog("           Max texture size: %ix%i", static_cast<int>(caps.MaxTextureWidth),
           static_cast<int>(caps.MaxTextureHeight));
  writeLog("   Max texture aspect ratio: %i", static_cast<int>(caps.MaxTextureAspectRatio));
  writeLog("                 Power of 2: %s", yesNo(caps.TextureCaps & D3DPTEXTURECAPS_POW2));
  writeLog("                Square only: %s", yesNo(caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY));
  writeLog("               Alpha pixels: %s", yesNo(caps.TextureCaps & D3DPTEXTURECAPS_ALPHA));
  writeLog("        Max primitive count: %i", static_cast<int>(caps.MaxPrimitiveCount));
  writeLogThunk(aApplication::kDashLine);
  writeLogThunk(aApplication::kSeparatorLine);
}

// In full screen, the 32-bit mode is used when it was asked for and found, and the 16-bit mode
// otherwise. For example, m_colour32 true, m_mode32 -1 and m_mode16 3 give index 3. When neither
// mode exists the result is false, but the other fields are still filled.
bool aGraphServer::makePresentParams() {
  m_presentParams = D3DPRESENT_PARAMETERS{};
  bool usable = true;
  if (m_fullscreen) {
    int32_t index = m_colour32 && m_mode32 >= 0 ? m_mode32 : m_mode16;
    D3DDISPLAYMODE mode{};
    usable = index >= 0 && m_d3d && SUCCEEDED(m_d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, static_cast<UINT>(index), &mode));
    if (usable) {
      m_presentParams.BackBufferWidth = mode.Width;
      m_presentParams.BackBufferHeight = mode.Height;
      m_presentParams.BackBufferFormat = mode.Format;
    }
    // A flip chain of one back buffer; a refresh rate of 0 leaves the choice to the device.
    m_presentParams.BackBufferCount = 1;
    m_presentParams.SwapEffect = D3DSWAPEFFECT_FLIP;
    m_presentParams.hDeviceWindow = m_window;
    m_presentParams.FullScreen_RefreshRateInHz = 0;
    m_presentParams.FullScreen_PresentationInterval = m_vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
  } else {
    // The windowed width and height stay 0, so the device takes the window's client size.
    m_presentParams.BackBufferFormat = m_desktopMode.Format;
    // With the flag set the main loop paces windowed frames itself.
    m_presentParams.SwapEffect = m_vsync ? D3DSWAPEFFECT_COPY : D3DSWAPEFFECT_COPY_VSYNC;
  }
  // Set in both modes.
  m_presentParams.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  m_presentParams.Windowed = m_fullscreen ? FALSE : TRUE;
  m_presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
  m_presentParams.EnableAutoDepthStencil = FALSE;
  return usable;
}

// Needs m_device. It is called after the device is made and again after each reset. Failures are
// only logged, and the record is kept for the next try.
void aGraphServer::createSpriteAndFonts() {
  HRESULT result = D3DXCreateSprite(m_device, &m_sprite);
  if (FAILED(result)) writeLog("aGraphServer. Sprite creation failed (%s)", DXGetErrorString8A(result));
  for (auto& entry : m_fonts) {
    result = D3DXCreateFontIndirect(m_device, &entry.second.logFont, entry.second.slot);
    if (FAILED(result)) {
      writeLog("aGraphServer. Font '%s' creation failed (%s)", entry.first.c_str(), DXGetErrorString8A(result));
    }
  }
}

// The records are kept so createSpriteAndFonts can rebuild the fonts. The slots are nulled so
// their owners see no font in between.
void aGraphServer::releaseFonts() {
  for (auto& entry : m_fonts) {
    ID3DXFont** slot = entry.second.slot;
    if (*slot) {
      (*slot)->Release();
      *slot = nullptr;
    }
  }
}

// Dependants go before the device and the device before the Direct3D object. Each pointer is
// nulled, so a second call does nothing.
void aGraphServer::releaseDevice() {
  releaseFonts();
  if (m_sprite) {
    m_sprite->Release();
    m_sprite = nullptr;
  }
  if (m_device) {
    m_device->Release();
    m_device = nullptr;
  }
  if (m_d3d) {
    m_d3d->Release();
    m_d3d = nullptr;
  }
}

// The D3DX objects are released before Reset and made again after it. A failed Reset is only
// logged, and the steps after it still run.
void aGraphServer::restoreDevice() {
  releaseFonts();
  if (m_sprite) {
    m_sprite->Release();
    m_sprite = nullptr;
  }
  if (!m_device) return;
  HRESULT result = m_device->Reset(&m_presentParams);
  if (FAILED(result)) writeLog("aGraphServer. Device reset failed (%s)", DXGetErrorString8A(result));
  // This also overwrites m_viewport with the whole screen.
  setViewport(aRect{0, 0, m_screenWidth, m_screenHeight});
  result = m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  if (FAILED(result)) writeLog("aGraphServer. Clear failed (%s)", DXGetErrorString8A(result));
  createSpriteAndFonts();
  D3DDISPLAYMODE current{};
  // A mode switch can change the refresh rate.
  if (m_d3d && SUCCEEDED(m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &current))) m_refreshRate = current.RefreshRate;
}

// m_viewport keeps the rectangle as asked, while the device gets the clipped one. For example,
// x=-10, y=5, w=100, h=50 gives left 0, top 5, right 90, bottom 55, so the device gets 90x50.
void aGraphServer::setViewport(const aRect& viewport) {
  m_viewport = viewport;
  if (!m_device) return;
  // The device takes unsigned values: a rectangle reaching left of or above the screen is clipped
  // to it, keeping its far edges.
  int32_t left = viewport.x < 0 ? 0 : viewport.x;
  int32_t top = viewport.y < 0 ? 0 : viewport.y;
  int32_t right = viewport.x + static_cast<int32_t>(viewport.width);
  int32_t bottom = viewport.y + static_cast<int32_t>(viewport.height);
  // A rectangle that ends at or before the screen's left or top edge gets a size of 0.
  D3DVIEWPORT8 applied{static_cast<DWORD>(left), static_cast<DWORD>(top),
                       static_cast<DWORD>(right > left ? right - left : 0),
                       static_cast<DWORD>(bottom > top ? bottom - top : 0), 0.0f, 1.0f};
  m_device->SetViewport(&applied);
}

// The cache is checked before the device, so a mode set while there is no device is recorded but
// never sent. beginFrame writes both factors itself.
void aGraphServer::setBlendMode(int32_t mode) {
  if (mode == m_blendMode) return;
  m_blendMode = mode;
  if (!m_device) return;
  // Only the destination factor varies: ONE adds onto the background, INVSRCALPHA blends over it.
  m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  m_device->SetRenderState(D3DRS_DESTBLEND, mode == 1 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
}

// Stored as given, with no clamping.
void aGraphServer::setColorMultipliers(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  m_mulAlpha = alpha;
  m_mulRed = red;
  m_mulGreen = green;
  m_mulBlue = blue;
}

// Walks the channels from alpha at bit 24 down to blue at bit 0, masking each result to 8 bits.
// For example, 0x80FF4000 with multipliers 255, 128, 255, 255 gives red 255*128/255 = 128, so the
// result is 0x80804000.
uint32_t aGraphServer::modulateColor(uint32_t color) const {
  const int32_t multipliers[4] = {m_mulAlpha, m_mulRed, m_mulGreen, m_mulBlue};
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    int shift = 24 - 8 * i;
    uint32_t channel = (color >> shift) & 0xFF;
    out |= (channel * static_cast<uint32_t>(multipliers[i]) / 255 & 0xFF) << shift;
  }
  return out;
}

void aGraphServer::setFullscreen(bool on) {
  if (on == m_fullscreen) return;
  // With 32-bit colour asked for, a 16-bit mode is enough, matching the fallback in
  // makePresentParams.
  if (on && (m_colour32 ? m_mode32 < 0 && m_mode16 < 0 : m_mode16 < 0)) {
    // No mode of the screen size: stay in the window.
    writeLogThunk(m_colour32 ? "aGraphServer. 32 bit fullscreen mode not found"
                             : "aGraphServer. 16 bit fullscreen mode not found");
    return;
  }
  m_fullscreen = on;
  if (on) {
    // The window is restyled before the reset, so the device meets the window of the new mode.
    SetParent(m_window, nullptr);
    SetWindowLongA(m_window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_SYSMENU));
    SetWindowLongA(m_window, GWL_EXSTYLE, WS_EX_TOPMOST);
    SetWindowPos(m_window, HWND_TOP, 0, 0, m_screenWidth, m_screenHeight, SWP_SHOWWINDOW);
  } else {
    RECT outer = windowedRect();
    SetParent(m_window, GetDesktopWindow());
    SetWindowLongA(m_window, GWL_STYLE, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    SetWindowLongA(m_window, GWL_EXSTYLE, 0);
    SetWindowPos(m_window, HWND_NOTOPMOST, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_SHOWWINDOW);
  }
  // The result can be ignored, since the mode was checked above.
  makePresentParams();
  restoreDevice();
  ShowWindow(m_window, SW_SHOWNORMAL);
  UpdateWindow(m_window);
}

// The present interval and the swap effect only take effect through new parameters and a device
// reset.
void aGraphServer::setVSync(bool on) {
  if (on == m_vsync) return;
  m_vsync = on;
  makePresentParams();
  restoreDevice();
  ShowWindow(m_window, SW_SHOWNORMAL);
  UpdateWindow(m_window);
}

// The skip flag stays set until the device is known to be usable. A lost device returns early, so
// endFrame and drawing code skip the frame. A device that needs a reset is restored, and the frame
// goes on.
void aGraphServer::beginFrame() {
  m_frameSkip = true;
  if (!m_device) return;
  HRESULT level = m_device->TestCooperativeLevel();
  if (level == D3DERR_DEVICELOST) return;
  if (level == D3DERR_DEVICENOTRESET) restoreDevice();

  // The viewport is widened so the clear covers the whole back buffer, then the caller's clip
  // rectangle is restored.
  aRect remembered = m_viewport;
  m_frameSkip = false;
  setViewport(aRect{0, 0, m_screenWidth, m_screenHeight});
  if (m_clearColor != 0) {
    HRESULT result = m_device->Clear(0, nullptr, D3DCLEAR_TARGET, m_clearColor, 1.0f, 0);
    if (FAILED(result)) writeLog("aGraphServer. Clear failed (%s)", DXGetErrorString8A(result));
  }
  HRESULT result = m_device->BeginScene();
  if (FAILED(result)) writeLog("aGraphServer. BeginScene failed (%s)", DXGetErrorString8A(result));
  // A missing sprite counts as a failed Begin and is logged.
  result = m_sprite ? m_sprite->Begin() : D3DERR_INVALIDCALL;
  if (FAILED(result)) writeLog("aGraphServer. BeginSprite failed (%s)", DXGetErrorString8A(result));
  setViewport(remembered);

  // These states are set every frame, since a reset discards device state.
  m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
  m_device->SetRenderState(D3DRS_ZENABLE, TRUE);
  D3DXMATRIX projection;
  // Maps x from 0 to the width, left to right, and y from 0 at the top to the height at the
  // bottom; depth runs 0..1.
  D3DXMatrixOrthoOffCenterLH(&projection, 0.0f, static_cast<float>(m_screenWidth), static_cast<float>(m_screenHeight),
                             0.0f, 0.0f, 1.0f);
  m_device->SetTransform(D3DTS_PROJECTION, &projection);

  setColorMultipliers(255, 255, 255, 255);
  // The cache is set directly because it may already read 0 after the device lost its states. The
  // two lines below then write the factors without a check.
  m_blendMode = 0;
  m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// Draws only with an application, a cursor animation, an input server, a shown cursor and an
// active window. The cursor goes at the pointer minus its hot spot, truncated to 16 bits.
aAnim* aGraphServer::drawCursor() {
  aApplication* app = aApplication::lpSingleton;
  aAnim* cursor = app ? app->getCustomCursor() : nullptr;
  aInputServer* input = app ? app->getInputServer() : nullptr;
  // While the window is away the pointer over it is the system's: drawn, the game's own would stay
  // where the pointer left, on the frame shown meanwhile.
  if (!cursor || !input || !input->isCursorShown() || !app->isActive()) return nullptr;
  int32_t x = 0, y = 0;
  input->getCursorPos(x, y);
  cursor->drawAt(static_cast<int16_t>(x - input->getHotSpotX()), static_cast<int16_t>(y - input->getHotSpotY()),
                 0xFFFFFFFFu, nullptr, 0.0f, nullptr);
  return cursor;
}

void aGraphServer::endFrame() {
  if (m_frameSkip || !m_device) return;
  // The whole screen and neutral multipliers, so the cursor is neither clipped nor tinted by the
  // last caller's state.
  setViewport(aRect{0, 0, m_screenWidth, m_screenHeight});
  setColorMultipliers(255, 255, 255, 255);
  // Drawn last, so it lies above everything.
  aAnim* cursor = drawCursor();

  HRESULT result = m_sprite ? m_sprite->End() : D3DERR_INVALIDCALL;
  if (FAILED(result)) writeLog("aGraphServer. EndSprite failed (%s)", DXGetErrorString8A(result));
  result = m_device->EndScene();
  if (FAILED(result)) writeLog("aGraphServer. EndScene failed (%s)", DXGetErrorString8A(result));
  result = m_device->Present(nullptr, nullptr, nullptr, nullptr);
  if (FAILED(result)) {
    writeLog("aGraphServer. Present failed (%s)", DXGetErrorString8A(result));
  } else if (!m_framePresented) {
    // The log's stamps count from process start, so this line gives the start-up time.
    m_framePresented = true;
    writeLog("aGraphServer. First frame presented");
  }

  // The first frame resets the timer, so now stays 0 and nothing is counted. Each later frame adds
  // its duration since the previous endFrame. Once more than a second has passed since the last
  // sample, the rate is taken; for example, 62 frames in 1.02 s give about 60.8.
  FrameStatistics& stats = g_frameStatistics;
  float now = 0.0f;
  if (stats.firstFrame) {
    stats.firstFrame = false;
    m_frameTimer.reset();
  } else {
    now = m_frameTimer.getTime();
    ++stats.framesSinceSample;
    stats.accumulatedTime += now - stats.lastFrameTime;
  }
  if (now - stats.lastSampleTime > kSampleInterval) {
    m_fps = static_cast<float>(stats.framesSinceSample) / stats.accumulatedTime;
    m_fpsSum += m_fps;
    ++m_fpsSamples;
    stats.lastSampleTime = now;
    stats.framesSinceSample = 0;
    stats.accumulatedTime = 0.0f;
  }
  // The cursor animation advances by this frame's duration, which is 0 on the first frame.
  if (cursor) cursor->update(now - stats.lastFrameTime);
  stats.lastFrameTime = now;
}

// Only the file-scope statistics are reset; m_fps, m_fpsSum and m_fpsSamples keep their values.
void aGraphServer::resetFrameStatistics() { g_frameStatistics = FrameStatistics{}; }

// Makes DirectDraw if needed, so logAdapter can call it during construction. It returns the total
// in whole megabytes, rounded down by the 20-bit shift, or 0 when DirectDraw or GetCaps fails.
int32_t aGraphServer::queryVideoMemory() {
  createDirectDraw();
  if (!g_directDraw) return 0;
  DDCAPS caps;
  // DirectDraw reads dwSize to know the structure's layout, so the structure is zeroed and sized
  // first.
  std::memset(&caps, 0, sizeof caps);
  caps.dwSize = sizeof caps;
  if (FAILED(g_directDraw->GetCaps(&caps, nullptr))) return 0;
  return static_cast<int32_t>(caps.dwVidMemTotal >> 20);
}

// After this call, the next createDirectDraw makes a new object.
void aGraphServer::releaseDirectDraw() {
  if (!g_directDraw) return;
  g_directDraw->Release();
  g_directDraw = nullptr;
}

// A duplicate name keeps the first record and its slot, and a null font or slot is ignored. The
// record is stored before creation, so a failed font is tried again on the next reset.
void aGraphServer::createFont(const std::string& name, const LOGFONTA* logFont, ID3DXFont** slot) {
  if (m_fonts.count(name)) {
    writeLog("aGraphServer. Font with name '%s' already exists", name.c_str());
    return;
  }
  if (!logFont || !slot) return;
  FontRecord& record = m_fonts[name];
  record.logFont = *logFont;
  record.slot = slot;
  HRESULT result = D3DXCreateFontIndirect(m_device, logFont, slot);
  if (FAILED(result)) writeLog("aGraphServer. Font '%s' creation failed (%s)", name.c_str(), DXGetErrorString8A(result));
}

void aGraphServer::deleteFont(const std::string& name) {
  auto it = m_fonts.find(name);
  if (it == m_fonts.end()) {
    writeLog("aGraphServer::deleteFont. Font '%s' not exists", name.c_str());
    return;
  }
  ID3DXFont** slot = it->second.slot;
  // The caller's font is released and its slot nulled before the record goes.
  if (*slot) {
    (*slot)->Release();
    *slot = nullptr;
  }
  m_fonts.erase(it);
}

void aGraphServer::saveScreenshot(const std::string& folder, const std::string& prefix) {
  aFileServer* files = aFileServer::lpSingleton;
  // Makes the folder when the file server says it does not exist.
  if (files && !files->isDirectory(folder)) files->makeDir(folder);

  IDirect3DSurface8* surface = nullptr;
  RECT area{0, 0, m_screenWidth, m_screenHeight};
  if (m_device) {
    // Full screen captures the whole screen-sized surface. Windowed captures the whole desktop, so
    // the surface takes the desktop's size and the saved area is the client rectangle in screen
    // coordinates. For example, a client origin of (100, 80) at 640x480 gives 100,80 to 740,560.
    if (m_fullscreen) {
      m_device->CreateImageSurface(m_screenWidth, m_screenHeight, D3DFMT_A8R8G8B8, &surface);
    } else {
      m_device->CreateImageSurface(m_desktopMode.Width, m_desktopMode.Height, D3DFMT_A8R8G8B8, &surface);
      POINT origin{0, 0};
      ClientToScreen(m_window, &origin);
      area = RECT{origin.x, origin.y, origin.x + m_screenWidth, origin.y + m_screenHeight};
    }
  }

  // Mangled through the file server when there is one; file_firstFreeName then picks the first
  // free name with the .bmp extension.
  std::string resolved = files ? files->manglePath(folder) : folder;
  std::string name = file_firstFreeName(resolved + "/" + prefix, ".bmp");

  // A surface that could not be made is never handed to the device.
  bool saved = surface && SUCCEEDED(m_device->GetFrontBuffer(surface)) &&
               SUCCEEDED(D3DXSaveSurfaceToFileA(name.c_str(), D3DXIFF_BMP, surface, nullptr, &area));
  if (saved) {
    writeLog("Screenshot saved: %s", name.c_str());
  } else {
    writeLog("Screenshot save failed: %s", name.c_str());
  }
  if (surface) surface->Release();
}
