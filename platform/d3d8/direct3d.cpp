// The Direct3D object: the primary display as the one adapter, its modes and capabilities, device
// creation; DirectX error names; the layer's test seams.
#include "platform/d3d8/internal.h"
#include "platform/testing.h"
#include "platform/win32/internal.h"

#include <SDL.h>  // Required for: SDL_GetDesktopDisplayMode, SDL_GetVersion, SDL_GL_GetProcAddress

#include <cstdio>
#include <cstring>
#include <string>

namespace qpd3d {

// A single instance for the whole process, made on the first call; every test seam below and the
// layer's own objects read and write this same state.
TestState& testState() {
  static TestState state;
  return state;
}

// Fills mode from SDL's first display; returns false and leaves mode untouched when video cannot
// start or SDL has no desktop mode.
bool desktopMode(D3DDISPLAYMODE* mode) {
  SDL_DisplayMode desktop{};
  if (!qpEnsureVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
  mode->Width = static_cast<UINT>(desktop.w);
  mode->Height = static_cast<UINT>(desktop.h);
  // SDL reports 0 when it does not know the rate, so 60 is offered then; a non-negative test rate
  // overrides both.
  mode->RefreshRate = desktop.refresh_rate > 0 ? static_cast<UINT>(desktop.refresh_rate) : 60;
  if (testState().refreshRate >= 0) mode->RefreshRate = static_cast<UINT>(testState().refreshRate);
  // Only a 16-bit desktop maps to R5G6B5; every other depth, 24 and 32 included, is reported as
  // X8R8G8B8.
  mode->Format = SDL_BITSPERPIXEL(desktop.format) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
  return true;
}

std::vector<D3DDISPLAYMODE> adapterModes() {
  // A test's list is returned as it is, even when empty, without asking SDL.
  if (testState().modesSet) return testState().modes;
  std::vector<D3DDISPLAYMODE> modes;
  D3DDISPLAYMODE desktop{};
  // No desktop mode means no modes at all, so GetAdapterModeCount then reports 0.
  if (!desktopMode(&desktop)) return modes;
  // Full screen is the desktop scaled, so the game's own size is always offered.
  UINT sizes[2][2] = {{800, 600}, {desktop.Width, desktop.Height}};
  for (int i = 0; i < 2; ++i) {
    // A desktop that is itself 800x600 would repeat the first entry, so the second size is
    // skipped. A 1920x1080 desktop gives four modes (800x600, then 1920x1080, each in R5G6B5 and
    // then X8R8G8B8); an 800x600 desktop gives two.
    if (i == 1 && sizes[1][0] == 800 && sizes[1][1] == 600) break;
    for (D3DFORMAT format : {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8}) {
      modes.push_back({sizes[i][0], sizes[i][1], desktop.RefreshRate, format});
    }
  }
  return modes;
}

bool isSoftwareRasterizer(const std::string& glRenderer) {
  std::string name = glRenderer;
  // Lowercases ASCII letters only, so the match ignores case without depending on the C locale; an
  // empty name matches no word.
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

namespace {
// The renderer SDL picks by itself, on a hidden window of its own, and the OpenGL renderer's name
// when it is one of SDL's OpenGL renderers; false when SDL has none to give.
bool probeRenderer(std::string* sdlName, std::string* glRenderer) {
  const TestState& test = testState();
  // A test's name stands in for the probe: an empty name reads as SDL's software renderer, and
  // anything else as an OpenGL one with that name.
  if (test.glRendererSet) {
    *sdlName = test.glRenderer.empty() ? "software" : "opengl";
    *glRenderer = test.glRenderer;
    return true;
  }
  // The OpenGL flag lets an OpenGL renderer make its context on the probe window; a plain window
  // is tried when OpenGL windows cannot be made.
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!probe) probe = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool found = false;
  // Index -1 lets SDL choose the first renderer that supports render targets, honouring
  // SDL_RENDER_DRIVER if set.
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_TARGETTEXTURE)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) {
      found = true;
      *sdlName = info.name;
      // SDL's OpenGL renderers leave their context current once made.
      using GetString = const unsigned char* (*)(unsigned int);
      // glGetString is looked up only when the renderer's name starts with opengl and a context is
      // current; otherwise glRenderer is left as the caller gave it.
      auto getString = reinterpret_cast<GetString>(
          sdlName->compare(0, 6, "opengl") == 0 && SDL_GL_GetCurrentContext() ? SDL_GL_GetProcAddress("glGetString")
                                                                              : nullptr);
      // The GL_RENDERER enum, written out because no OpenGL header is included.
      const unsigned kGlRenderer = 0x1F01;
      const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
      if (name) *glRenderer = reinterpret_cast<const char*>(name);
    }
    SDL_DestroyRenderer(renderer);
  }
  // The probe window and renderer are destroyed on every path, so only the two names outlive this
  // call.
  SDL_DestroyWindow(probe);
  return found;
}
}  // namespace

RendererChoice chooseRenderer() {
  RendererChoice choice;
  // A non-empty hint wins without probing; software stays false, so the named renderer is left for
  // SDL to make when the device asks it to pick.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) {
    choice.name = asked;
    choice.why = "as SDL_RENDER_DRIVER asks";
    return choice;
  }
  std::string sdlName, glRenderer;
  // Only why is set and name stays empty, which driver() reports as a renderer the probe did not
  // find.
  if (!probeRenderer(&sdlName, &glRenderer)) {
    choice.why = "none to be had";
    return choice;
  }
  // Mesa's software OpenGL keeps every core busy for an 800x600 picture; SDL's own software
  // renderer draws it at a small part of that cost.
  if (isSoftwareRasterizer(glRenderer)) {
    // Whatever SDL picked, a Mesa software OpenGL is replaced by SDL's own software renderer; an
    // empty glRenderer never matches.
    choice.software = true;
    choice.name = "software";
    choice.why = "OpenGL here is " + glRenderer + ", drawn in software";
  } else {
    choice.name = sdlName;
    // A renderer that is not OpenGL, such as SDL's software one, arrives here with an empty
    // glRenderer.
    choice.why = glRenderer.empty() ? "no OpenGL here" : "OpenGL here is " + glRenderer;
  }
  return choice;
}

std::string RendererChoice::driver(const std::string& made) const {
  // With name opengl and nothing made yet this gives "SDL2 opengl renderer (OpenGL here is X)";
  // with no name it gives "SDL2 renderer (none to be had)".
  if (made.empty() || made == name) return "SDL2 " + (name.empty() ? "" : name + " ") + "renderer (" + why + ")";
  // A device was made although the probe found none, so the made name is given alone.
  if (name.empty()) return "SDL2 " + made + " renderer (the probe found none)";
  // SDL made something other than the expected renderer, for example "SDL2 software renderer (in
  // place of the opengl one: ...)".
  return "SDL2 " + made + " renderer (in place of the " + name + " one: " + why + ")";
}

namespace {
class Direct3D final : public ComObject<IDirect3D8> {
 public:
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier) override {
    if (adapter != D3DADAPTER_DEFAULT || !identifier) return D3DERR_INVALIDCALL;
    // Zeroed first, so every field not written below (vendor and device ids, identifier GUID, WHQL
    // level) reads as 0.
    std::memset(identifier, 0, sizeof *identifier);
    const char* driver = SDL_GetCurrentVideoDriver();
    // snprintf truncates at the field size and always terminates the string.
    std::snprintf(identifier->Description, sizeof identifier->Description, "SDL display (%s)", driver ? driver : "none");
    SDL_version version{};
    SDL_GetVersion(&version);
    // Before the first device m_made is empty, so the line names the expected renderer; after that
    // it names the one SDL made.
    std::snprintf(identifier->Driver, sizeof identifier->Driver, "%s", renderer().driver(m_made).c_str());
    // SDL's version is packed as major and minor in the high part and patch in the low part's top
    // half. For SDL 2.26.5, HighPart is 0x0002001A and LowPart is 0x00050000.
    identifier->DriverVersion.u.HighPart = static_cast<LONG>(version.major << 16 | version.minor);
    identifier->DriverVersion.u.LowPart = static_cast<DWORD>(version.patch) << 16;
    return D3D_OK;
  }

  UINT GetAdapterModeCount(UINT adapter) override {
    // Any other adapter has no modes.
    return adapter == D3DADAPTER_DEFAULT ? static_cast<UINT>(adapterModes().size()) : 0;
  }

  HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* displayMode) override {
    // The list is rebuilt from SDL on every call, so an index from GetAdapterModeCount stays valid
    // only while the desktop mode is unchanged.
    std::vector<D3DDISPLAYMODE> modes = adapterModes();
    if (adapter != D3DADAPTER_DEFAULT || !displayMode || mode >= modes.size()) return D3DERR_INVALIDCALL;
    *displayMode = modes[mode];
    return D3D_OK;
  }

  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) override {
    if (adapter != D3DADAPTER_DEFAULT || !displayMode) return D3DERR_INVALIDCALL;
    // Reports the current desktop mode, not an entry of the mode list; D3DERR_NOTAVAILABLE when
    // SDL cannot give it.
    return desktopMode(displayMode) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }

  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override {
    if (adapter != D3DADAPTER_DEFAULT || !caps) return D3DERR_INVALIDCALL;
    // Only the hardware device type is offered, here as in CreateDevice.
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    // Zeroed, so every capability not set below reads as absent.
    std::memset(caps, 0, sizeof *caps);
    caps->DeviceType = type;
    caps->AdapterOrdinal = adapter;
    caps->Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_CANMANAGERESOURCE | D3DCAPS2_DYNAMICTEXTURES;
    caps->PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    caps->DevCaps = D3DDEVCAPS_TEXTURESYSTEMMEMORY;
    caps->SrcBlendCaps = D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_ONE;
    caps->DestBlendCaps = D3DPBLENDCAPS_INVSRCALPHA | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_ZERO;
    caps->TextureCaps = D3DPTEXTURECAPS_ALPHA;
    // Texture limits are kMaxTextureSize, which no texture or image surface exceeds; an aspect
    // ratio limit equal to it allows any shape within that size.
    caps->MaxTextureWidth = kMaxTextureSize;
    caps->MaxTextureHeight = kMaxTextureSize;
    caps->MaxTextureAspectRatio = kMaxTextureSize;
    caps->MaxPrimitiveCount = 0xFFFFF;
    return D3D_OK;
  }

  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override {
    // The out pointer is cleared before any check, so every failure leaves it null.
    if (device) *device = nullptr;
    if (adapter != D3DADAPTER_DEFAULT || !params || !device) return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    TestState& test = testState();
    // A test's failure code is returned once and then cleared, so the following call creates
    // normally.
    if (FAILED(test.failNextCreateDevice)) {
      HRESULT result = test.failNextCreateDevice;
      test.failNextCreateDevice = D3D_OK;
      return result;
    }
    Device* created = nullptr;
    // The first call runs the renderer probe if GetAdapterIdentifier has not already run it, and
    // every device of this object uses that one choice.
    HRESULT result = Device::create(focusWindow, behaviorFlags, *params, renderer().software, &created);
    if (SUCCEEDED(result)) {
      *device = created;
      // Only a device that was made updates m_made, so a failed create keeps the previous driver
      // line.
      m_made = created->rendererName();
    }
    return result;
  }

 private:
  // Found once, when first needed: the adapter's description and the device agree on it.
  const RendererChoice& renderer() {
    // Made on the first call from GetAdapterIdentifier or CreateDevice, whichever comes first;
    // later test changes to the OpenGL name no longer reach this object.
    if (!m_renderer) m_renderer.reset(new RendererChoice(chooseRenderer()));
    return *m_renderer;
  }

  std::unique_ptr<RendererChoice> m_renderer;
  // The renderer SDL made for the last device: what the game draws with.
  std::string m_made;
};
}  // namespace
}  // namespace qpd3d

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  qpd3d::TestState& test = qpd3d::testState();
  // The test failure is used up before the SDK version is checked, so only the very next call
  // returns null for it.
  if (test.failNextCreate) {
    test.failNextCreate = false;
    return nullptr;
  }
  // Only the exact SDK version is accepted, and video must start, since the adapter's methods
  // query SDL's display.
  if (sdkVersion != D3D_SDK_VERSION || !qpEnsureVideo()) return nullptr;
  return new qpd3d::Direct3D;
}

const char* DXGetErrorString8A(HRESULT result) {
  // The cast lets failure codes, which are negative as signed HRESULTs, compare with the unsigned
  // case labels.
  switch (static_cast<uint32_t>(result)) {
    case 0: return "S_OK";
    case 0x80004005u: return "E_FAIL";
    case 0x80070057u: return "E_INVALIDARG";
    case 0x8007000Eu: return "E_OUTOFMEMORY";
    case 0x80004001u: return "E_NOTIMPL";
    case 0x80004002u: return "E_NOINTERFACE";
    case 0x88760827u: return "D3DERR_DRIVERINTERNALERROR";
    case 0x88760868u: return "D3DERR_DEVICELOST";
    case 0x88760869u: return "D3DERR_DEVICENOTRESET";
    case 0x8876086Au: return "D3DERR_NOTAVAILABLE";
    case 0x8876086Cu: return "D3DERR_INVALIDCALL";
    case 0x88760B59u: return "D3DXERR_INVALIDDATA";
    // Any code not listed, including success codes other than S_OK, is named Unknown.
    default: return "Unknown";
  }
}

// ---- Test seams ----
void qpTestSetCooperativeLevel(HRESULT result) { qpd3d::testState().cooperativeLevel = result; }
void qpTestFailNextDirect3DCreate() { qpd3d::testState().failNextCreate = true; }
void qpTestFailNextCreateDevice(HRESULT result) { qpd3d::testState().failNextCreateDevice = result; }
void qpTestFailNextImageSurface() { qpd3d::testState().failNextImageSurface = true; }
void qpTestSetAdapterModes(const std::vector<D3DDISPLAYMODE>& modes) {
  // A list set here, even an empty one, replaces the real modes until qpTestUseRealAdapterModes.
  qpd3d::testState().modesSet = true;
  qpd3d::testState().modes = modes;
}
void qpTestDrawWithSdlOnly(bool sdlOnly) { qpd3d::testState().sdlDrawingOnly = sdlOnly; }
// A negative value returns to the desktop's real rate.
void qpTestSetRefreshRate(int hertz) { qpd3d::testState().refreshRate = hertz; }
void qpTestSetOpenGlRenderer(const char* name) {
  // Null returns to probing SDL, and the empty string stands for no OpenGL. A Direct3D object that
  // has already chosen its renderer keeps that choice.
  qpd3d::testState().glRendererSet = name != nullptr;
  qpd3d::testState().glRenderer = name ? name : "";
}
void qpTestUseRealAdapterModes() {
  qpd3d::testState().modesSet = false;
  qpd3d::testState().modes.clear();
}
QpTestDeviceCounts qpTestDeviceCounts() {
  const qpd3d::TestState& test = qpd3d::testState();
  return {test.resets, test.renderStates, test.presents, test.clears, test.draws, test.handDrawn, test.uploads};
}
void qpTestResetDeviceCounts() {
  qpd3d::TestState& test = qpd3d::testState();
  test.resets = test.renderStates = test.presents = test.clears = test.draws = test.handDrawn = test.uploads = 0;
}
bool qpTestReadWindow(std::vector<uint32_t>* pixels, int* width, int* height) {
  const std::vector<qpd3d::Device*>& devices = qpd3d::Device::liveDevices();
  // Reads from the newest live device; false when no device is alive or the read fails.
  return !devices.empty() && devices.back()->readWindow(pixels, width, height);
}
size_t qpTestTexelBytesBesideRenderer(IDirect3DTexture8* texture) {
  // Null, or a texture from another implementation, reports 0.
  auto* own = dynamic_cast<qpd3d::Texture*>(texture);
  return own ? own->bytesBesideRenderer() : 0;
}
bool qpTestReadFrontBuffer(std::vector<uint32_t>* pixels, int* width, int* height) {
  const std::vector<qpd3d::Device*>& devices = qpd3d::Device::liveDevices();
  return !devices.empty() && devices.back()->readFrontBuffer(pixels, width, height);
}
