/*
 * Tests the Direct3D 8 layer against its expected results: adapter queries, driver naming and
 * DirectDraw caps on their own, then, through the DeviceFixture's device, sprite and helpers
 * (texture, present, at, shownInWindow, fullScreen), clears, sprite draws, texture locks and
 * uploads, front buffer reads, lost devices and displays, full screen, pointer mapping, fonts and
 * pre-transformed primitives. Most device tests clear, draw, call present() and read single pixels
 * of the returned frame with at(), so the order of calls within a test is the order of what lands
 * on screen. The qpTest hooks steer the device (OpenGL renderer name, cooperative level, lost
 * display, injected input) or count its work; counts are reset just before the step they measure.
 * Tests that destroy the window set window to nullptr so later fixture steps can tell it is gone.
 */
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/ddraw.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/platform/device_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
using Device = qp2dtest::DeviceFixture;

// Shorthand for the vectors sprite Draw takes by pointer; each caller keeps the result in a named
// variable so its address lives through the call.
D3DXVECTOR2 vec(float x, float y) { return D3DXVECTOR2{x, y}; }
}  // namespace

TEST(Adapter, OffersTheGameSizeAndTheDesktopInBothDepths) {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  D3DDISPLAYMODE desktop{};
  ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop), D3D_OK);
  EXPECT_EQ(static_cast<int>(desktop.Width), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(static_cast<int>(desktop.Height), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(desktop.RefreshRate, 0u);  // 60 when the display does not say

  // The mode count sizes the list; every index below it must enumerate, and the first index past
  // it must be refused with D3DERR_INVALIDCALL.
  std::vector<D3DDISPLAYMODE> modes(d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT));
  for (UINT i = 0; i < modes.size(); ++i) ASSERT_EQ(d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, i, &modes[i]), D3D_OK);
  D3DDISPLAYMODE beyond{};
  EXPECT_EQ(d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, static_cast<UINT>(modes.size()), &beyond), D3DERR_INVALIDCALL);
  // A mode counts as offered only when size, format and refresh rate all match, the rate being the
  // desktop's; a mode at another rate would not satisfy it.
  auto offered = [&](UINT w, UINT h, D3DFORMAT format) {
    for (const D3DDISPLAYMODE& mode : modes) {
      if (mode.Width == w && mode.Height == h && mode.Format == format && mode.RefreshRate == desktop.RefreshRate) return true;
    }
    return false;
  };
  // Both the 16-bit and the 32-bit depth must offer the game's 800x600 and the desktop's own size.
  for (D3DFORMAT format : {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8}) {
    EXPECT_TRUE(offered(800, 600, format));
    EXPECT_TRUE(offered(desktop.Width, desktop.Height, format));
  }

  D3DCAPS8 caps{};
  // Only the HAL device type answers caps; asking for the reference type reports
  // D3DERR_NOTAVAILABLE and leaves the HAL query below to fill caps.
  EXPECT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
  ASSERT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
  // 8192 is the largest texture side; the texture lock test below expects 8193 to be refused.
  EXPECT_EQ(caps.MaxTextureWidth, 8192u);
  EXPECT_TRUE(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED);
  d3d->Release();
}

TEST(Adapter, ErrorNames) {
  EXPECT_STREQ(DXGetErrorString8A(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
  EXPECT_STREQ(DXGetErrorString8A(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
  EXPECT_STREQ(DXGetErrorString8A(D3DERR_DRIVERINTERNALERROR), "D3DERR_DRIVERINTERNALERROR");
  // An HRESULT outside the table gets the fixed text "Unknown" rather than a null pointer.
  EXPECT_STREQ(DXGetErrorString8A(static_cast<HRESULT>(0x8123ABCDu)), "Unknown");
}

// Where OpenGL is Mesa drawing in software the device takes SDL's own software renderer, which
// draws the game's frames at a small part of the cost; a GPU's OpenGL stays, SDL_RENDER_DRIVER has
// the last word. The adapter's driver line says which renderer is expected and why, and once a
// device is made, the one SDL made (the dummy driver has the software one only).
TEST(Adapter, TheRendererIsSdlsSoftwareOneWhereOpenGlDrawsInSoftware) {
  // Each case pairs what the hook reports as the OpenGL renderer and the SDL_RENDER_DRIVER value
  // with the driver line expected before any device exists and the line expected once one has been
  // made.
  struct Case {
    const char* glRenderer;  // null: what SDL finds itself (no OpenGL with the dummy driver)
    const char* asked;       // SDL_RENDER_DRIVER
    const char* driver;
    const char* made;        // null: as driver
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr,
       "SDL2 software renderer (OpenGL here is llvmpipe (LLVM 15.0.6, 256 bits), drawn in software)", nullptr},
      {"softpipe", nullptr, "SDL2 software renderer (OpenGL here is softpipe, drawn in software)", nullptr},
      {"Mesa X11 Software Rasterizer", nullptr,
       "SDL2 software renderer (OpenGL here is Mesa X11 Software Rasterizer, drawn in software)", nullptr},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", nullptr,
       "SDL2 opengl renderer (OpenGL here is AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, "
       "6.1.0-18-amd64))",
       "SDL2 software renderer (in place of the opengl one: OpenGL here is AMD Radeon RX 580 Series (polaris10, "
       "LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64))"},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", nullptr,
       "SDL2 opengl renderer (OpenGL here is Mesa Intel(R) UHD Graphics 620 (KBL GT2))",
       "SDL2 software renderer (in place of the opengl one: OpenGL here is Mesa Intel(R) UHD Graphics 620 (KBL GT2))"},
      {"", nullptr, "SDL2 software renderer (no OpenGL here)", nullptr},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", "SDL2 opengl renderer (as SDL_RENDER_DRIVER asks)",
       "SDL2 software renderer (in place of the opengl one: as SDL_RENDER_DRIVER asks)"},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "software", "SDL2 software renderer (as SDL_RENDER_DRIVER asks)", nullptr},
      {nullptr, nullptr, "SDL2 software renderer (no OpenGL here)", nullptr},
  };
  // A plain class with the default window procedure so each case can make its own window for
  // CreateDevice; it is unregistered after the loop.
  WNDCLASSEXA record{};
  record.cbSize = sizeof record;
  record.lpfnWndProc = DefWindowProcA;
  record.lpszClassName = "QpRenderer";
  RegisterClassExA(&record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    // The hook decides which renderer name the adapter sees; after the loop it goes back to null
    // so later tests see what SDL finds itself.
    qpTestSetOpenGlRenderer(c.glRenderer);
    // ScopedEnv holds SDL_RENDER_DRIVER at this case's value only for this loop pass.
    qp2dtest::ScopedEnv asked("SDL_RENDER_DRIVER", c.asked);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DADAPTER_IDENTIFIER8 identifier{};
    // Before a device is made the driver line states the renderer expected and the reason for the
    // choice.
    ASSERT_EQ(d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier), D3D_OK);
    EXPECT_STREQ(identifier.Driver, c.driver);
    // Whichever is asked for, a device is made.
    HWND window = CreateWindowExA(0, "QpRenderer", "r", WS_CAPTION, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    D3DPRESENT_PARAMETERS params{};
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_COPY;
    IDirect3DDevice8* device = nullptr;
    EXPECT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, 0, &params, &device), D3D_OK);
    // Asked again after CreateDevice, the line names the renderer SDL made; the cases expecting
    // opengl read "in place of the opengl one", since the dummy driver offers only the software
    // renderer.
    ASSERT_EQ(d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier), D3D_OK);
    EXPECT_STREQ(identifier.Driver, c.made ? c.made : c.driver);
    if (device) device->Release();
    DestroyWindow(window);
    d3d->Release();
  }
  // Restore the hook so the renderer name does not leak into other tests.
  qpTestSetOpenGlRenderer(nullptr);
  UnregisterClassA("QpRenderer", nullptr);
}

TEST(Adapter, DirectDrawAnswersTheCapsQueryOnlyForItsOwnSize) {
  void* object = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
  IDirectDraw7* directDraw = static_cast<IDirectDraw7*>(object);
  // A zeroed DDCAPS has dwSize 0, so the first GetCaps is refused; only after dwSize is the
  // structure's own size does the same call succeed.
  DDCAPS caps;
  std::memset(&caps, 0, sizeof caps);
  EXPECT_EQ(directDraw->GetCaps(&caps, nullptr), DDERR_INVALIDPARAMS);
  caps.dwSize = sizeof caps;
  EXPECT_EQ(directDraw->GetCaps(&caps, nullptr), DD_OK);
  // A null window with the normal level is accepted, so code that sets the level before it has a
  // window keeps working.
  EXPECT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL | DDSCL_FPUSETUP), DD_OK);
  directDraw->Release();
  // An all-zero GUID is not IID_IDirectDraw7, so creation fails and the out pointer, which still
  // held the released object, is cleared to null.
  GUID other{};
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, other, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(object, nullptr);
}

TEST_F(Device, ClearFillsTheViewportOnly) {
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
  // The viewport from (10,5), 20x8, covers x 10..29 and y 5..12: (29,12) turns red while (30,12)
  // and (10,13) keep the first colour.
  D3DVIEWPORT8 viewport{10, 5, 20, 8, 0.0f, 1.0f};
  ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
  // Rectangles are clipped by the viewport too.
  RECT across{0, 20, kWidth, 30};
  // The rectangle spans the whole width at y 20..29, but this viewport covers only x 50..59, so
  // green lands in x 50..59 alone, as the checks at 49 and 60 confirm.
  viewport = {50, 0, 10, kHeight, 0.0f, 1.0f};
  device->SetViewport(&viewport);
  device->Clear(1, &across, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  std::vector<uint32_t> frame = present();
  EXPECT_EQ(at(frame, 10, 5), 0xFFFF0000u);
  EXPECT_EQ(at(frame, 29, 12), 0xFFFF0000u);
  EXPECT_EQ(at(frame, 9, 5), 0xFF102030u);
  EXPECT_EQ(at(frame, 30, 12), 0xFF102030u);
  EXPECT_EQ(at(frame, 10, 13), 0xFF102030u);
  EXPECT_EQ(at(frame, 50, 20), 0xFF00FF00u);
  EXPECT_EQ(at(frame, 59, 29), 0xFF00FF00u);
  EXPECT_EQ(at(frame, 49, 25), 0xFF102030u);
  EXPECT_EQ(at(frame, 60, 25), 0xFF102030u);
}

TEST_F(Device, TheBackBufferKeepsItsContentsAcrossPresent) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  // The first frame is thrown away; the second, presented with nothing drawn in between, must
  // still show the clear, so Present leaves the back buffer as it was.
  present();
  std::vector<uint32_t> frame = present();
  EXPECT_EQ(at(frame, 0, 0), 0xFF0000FFu);
}

TEST_F(Device, SpritesDrawInCallOrderWithTheBlendStateOfEachDraw) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF646464, 1.0f, 0);
  // One red texel at alpha 0x80; scale (10,10) makes each draw a 10x10 square.
  IDirect3DTexture8* halfRed = texture(1, 1, D3DFMT_A8R8G8B8, {0x80FF0000});
  D3DXVECTOR2 scale = vec(10, 10);
  D3DXVECTOR2 left = vec(0, 0), right = vec(20, 0), later = vec(40, 0);
  // Begin and End bracket the draws, yet state changed between draws still applies to the next
  // draw only.
  ASSERT_EQ(sprite->Begin(), D3D_OK);
  sprite->Draw(halfRed, nullptr, &scale, nullptr, 0.0f, &left, 0xFFFFFFFF);
  // DESTBLEND ONE makes the second square additive while SRCBLEND stays source alpha.
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  sprite->Draw(halfRed, nullptr, &scale, nullptr, 0.0f, &right, 0xFFFFFFFF);
  // A clear after a draw covers it: the order of calls is the order on screen.
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // The rectangle x 40..44 clears the left half of the third square after it is drawn: (42,5) goes
  // black while (47,5) keeps the blended red.
  RECT third{40, 0, 45, 10};
  sprite->Draw(halfRed, nullptr, &scale, nullptr, 0.0f, &later, 0xFFFFFFFF);
  device->Clear(1, &third, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // With blending off the fourth square is pure red even though its texel's alpha is 0x80.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  D3DXVECTOR2 opaque = vec(60, 0);
  sprite->Draw(halfRed, nullptr, &scale, nullptr, 0.0f, &opaque, 0xFFFFFFFF);
  ASSERT_EQ(sprite->End(), D3D_OK);
  std::vector<uint32_t> frame = present();
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 5, 5), 0xFFB13232));   // alpha: 255*0.5 + 100*0.5
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 25, 5), 0xFFE46464));  // additive: 100 + 255*0.5
  EXPECT_EQ(at(frame, 42, 5), 0xFF000000u);
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 47, 5), 0xFFB13232));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 65, 5), 0xFFFF0000));  // blending off: the texel as it is
  halfRed->Release();
}

TEST_F(Device, SpriteScalesRotatesAboutTheScaledCentreAndModulates) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // 4x2 texels: the left column marks the picture's left edge.
  IDirect3DTexture8* picture =
      texture(4, 2, D3DFMT_A8R8G8B8, {0xFFFF0000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
  // Scale (2,3) makes the 4x2 picture 8x6 pixels, so each red texel is a band 2 wide; the tint
  // 0xFF808080 halves every colour channel.
  D3DXVECTOR2 scale = vec(2, 3);
  D3DXVECTOR2 at1 = vec(10, 10);
  sprite->Draw(picture, nullptr, &scale, nullptr, 0.0f, &at1, 0xFF808080);
  // A quarter turn about the centre of the scaled picture (4, 3): it then covers x 1..7, y -1..7
  // around the centre, moved by the translation; its left column is now at the top.
  D3DXVECTOR2 centre = vec(4, 3);
  D3DXVECTOR2 at2 = vec(40, 20);
  sprite->Draw(picture, nullptr, &scale, &centre, 1.5707964f, &at2, 0xFFFFFFFF);
  // Right and bottom are exclusive: x 1..2 of row 0 are the two white texels beside the red one,
  // drawn 2x1 at (70,10).
  RECT part{1, 0, 3, 1};
  D3DXVECTOR2 at3 = vec(70, 10);
  // Tint alpha 0x80 halves the white texels over black, so both pixels read 0x80 grey.
  sprite->Draw(picture, &part, nullptr, nullptr, 0.0f, &at3, 0x80FFFFFF);
  std::vector<uint32_t> frame = present();
  // Scaled: 8x6 pixels from (10, 10), red band 2 pixels wide, modulated to half.
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 10, 10), 0xFF800000));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 11, 15), 0xFF800000));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 12, 10), 0xFF808080));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 17, 15), 0xFF808080));
  EXPECT_EQ(at(frame, 18, 10), 0xFF000000u);
  EXPECT_EQ(at(frame, 10, 16), 0xFF000000u);
  // Rotated clockwise by a quarter: 6 wide, 8 high, from (41, 19); the red band on top.
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 42, 20), 0xFFFF0000));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 46, 20), 0xFFFF0000));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 44, 24), 0xFFFFFFFF));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 44, 26), 0xFFFFFFFF));
  // The rotated picture's 8 rows start at y 19, so y 27 is the first row past it; its 6 columns
  // run x 41..46, so x 40 and 47 stay black.
  EXPECT_EQ(at(frame, 44, 27), 0xFF000000u);
  EXPECT_EQ(at(frame, 47, 22), 0xFF000000u);
  EXPECT_EQ(at(frame, 40, 22), 0xFF000000u);
  // A source rectangle: 2x1 white texels at half alpha over black.
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 70, 10), 0xFF808080));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 71, 10), 0xFF808080));
  EXPECT_EQ(at(frame, 72, 10), 0xFF000000u);
  picture->Release();
}

TEST_F(Device, SixteenBitTexturesShowFullIntensityAndTheirAlpha) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // texel is the raw value in the format's own bits; shown is the frame pixel after the texel is
  // blended over the black clear.
  struct Case {
    D3DFORMAT format;
    uint32_t texel;
    uint32_t shown;
  } cases[] = {
      {D3DFMT_R5G6B5, 0xF800, 0xFFFF0000},   {D3DFMT_R5G6B5, 0xFFFF, 0xFFFFFFFF},
      {D3DFMT_A1R5G5B5, 0xFC00, 0xFFFF0000}, {D3DFMT_A1R5G5B5, 0x7FFF, 0xFF000000},
      {D3DFMT_A4R4G4B4, 0xF0F0, 0xFF00FF00}, {D3DFMT_A4R4G4B4, 0x80F0, 0xFF008800},
      {D3DFMT_X1R5G5B5, 0x001F, 0xFF0000FF}, {D3DFMT_X8R8G8B8, 0x00123456, 0xFF123456},
  };
  std::vector<IDirect3DTexture8*> made;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    made.push_back(texture(1, 1, cases[i].format, {cases[i].texel}));
    // Each one-texel texture is drawn 4 pixels to the right of the last, at x = 4*i.
    D3DXVECTOR2 position = vec(static_cast<float>(i * 4), 0);
    sprite->Draw(made.back(), nullptr, nullptr, nullptr, 0.0f, &position, 0xFFFFFFFF);
  }
  std::vector<uint32_t> frame = present();
  for (size_t i = 0; i < made.size(); ++i) {
    // A tolerance of 2 per channel allows for rounding when widening 4- and 5-bit channels.
    EXPECT_TRUE(qp2dtest::nearColor(at(frame, static_cast<int>(i * 4), 0), cases[i].shown, 2)) << "case " << i;
    made[i]->Release();
  }
}

TEST_F(Device, TextureLocksKeepTheDeclaredFormatAndUploadChanges) {
  IDirect3DTexture8* made = texture(4, 4, D3DFMT_A4R4G4B4, std::vector<uint32_t>(16, 0x1234));
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(made->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
  EXPECT_EQ(desc.Width, 4u);
  // The texture has only level 0, so asking for level 1 is refused.
  EXPECT_EQ(made->GetLevelDesc(1, &desc), D3DERR_INVALIDCALL);

  // Rectangle (2,3)-(3,4) is the single texel at x 2, y 3.
  RECT one{2, 3, 3, 4};
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(made->LockRect(0, &locked, &one, D3DLOCK_READONLY), D3D_OK);
  uint16_t texel = 0;
  std::memcpy(&texel, locked.pBits, 2);
  EXPECT_EQ(texel, 0x1234);
  // Pitch spans the whole row: 4 texels of 2 bytes is 8, though the locked rectangle is one texel
  // wide.
  EXPECT_EQ(locked.Pitch, 8);
  EXPECT_EQ(made->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  ASSERT_EQ(made->UnlockRect(0), D3D_OK);
  // A second unlock with nothing locked is refused.
  EXPECT_EQ(made->UnlockRect(0), D3DERR_INVALIDCALL);
  // Right edge 5 passes the width of 4, so the lock is refused instead of being clipped.
  RECT outside{3, 3, 5, 4};
  EXPECT_EQ(made->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);

  // Drawn once, then changed: the next draw shows the change.
  D3DXVECTOR2 origin = vec(0, 0);
  sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF);
  ASSERT_EQ(made->LockRect(0, &locked, &one, 0), D3D_OK);
  uint16_t white = 0xFFFF;
  std::memcpy(locked.pBits, &white, 2);
  made->UnlockRect(0);
  // The clear wipes the first draw, so the frame shows only the second draw, which must use the
  // texel written under the lock.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF);
  std::vector<uint32_t> frame = present();
  EXPECT_EQ(at(frame, 2, 3), 0xFFFFFFFFu);
  made->Release();

  IDirect3DTexture8* none = nullptr;
  // 8193 is one past the MaxTextureWidth the adapter reports, and D3DFMT_UNKNOWN has no texel
  // layout; both are refused and none stays null.
  EXPECT_EQ(device->CreateTexture(8193, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &none), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, &none), D3DERR_INVALIDCALL);
  EXPECT_EQ(none, nullptr);
}

// A 32-bit texture made on the drawing thread keeps its texels only in the renderer's texture:
// nothing to upload, locks read and write them there and draws show every change.
TEST_F(Device, ThirtyTwoBitTexturesHoldTheirTexelsOnceInTheRenderer) {
  for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8}) {
    SCOPED_TRACE(format);
    qpTestResetDeviceCounts();
    // The texel without alpha has a clear top byte: its format still shows it opaque.
    IDirect3DTexture8* made = texture(2, 2, format, {0xFF00FF00, 0x000000FF, 0xFF00FF00, 0xFF00FF00});
    EXPECT_EQ(qpTestTexelBytesBesideRenderer(made), 0u);
    D3DLOCKED_RECT locked{};
    RECT second{1, 0, 2, 1};
    // Texel (1,0) reads back exactly as written, top byte clear, even for X8R8G8B8: the lock
    // returns stored bytes and does not rewrite them.
    ASSERT_EQ(made->LockRect(0, &locked, &second, D3DLOCK_READONLY), D3D_OK);
    uint32_t texel = 0;
    std::memcpy(&texel, locked.pBits, 4);
    EXPECT_EQ(texel, 0x000000FFu);
    made->UnlockRect(0);

    D3DXVECTOR2 origin = vec(0, 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // Drawn before the lock below, so (0,0) must keep the green it had at this point.
    sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF);
    // A null rectangle locks the whole level, and pBits points at texel (0,0), the one turned red.
    ASSERT_EQ(made->LockRect(0, &locked, nullptr, 0), D3D_OK);
    const uint32_t red = 0xFFFF0000;
    std::memcpy(locked.pBits, &red, 4);
    made->UnlockRect(0);
    D3DXVECTOR2 beside = vec(2, 0);
    sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &beside, 0xFFFFFFFF);
    std::vector<uint32_t> frame = present();
    EXPECT_EQ(at(frame, 0, 0), 0xFF00FF00u);  // drawn before the change
    EXPECT_EQ(at(frame, 2, 0), red);
    // Texel (1,0) is 0x000000FF: as X8R8G8B8 it shows opaque blue, as A8R8G8B8 its alpha 0 leaves
    // the black clear.
    EXPECT_EQ(at(frame, 3, 0), format == D3DFMT_X8R8G8B8 ? 0xFF0000FFu : 0xFF000000u);
    // Counts were reset at the top of this pass; creating, locking and drawing the texture all
    // stay at zero uploads.
    EXPECT_EQ(qpTestDeviceCounts().uploads, 0);
    made->Release();
  }
}

// A texture made away from the drawing thread keeps its texels in its own memory until it is first
// used on that thread (PreLoad as the picture loads, or a draw): a 32-bit one then moves them into
// the renderer once, a 16-bit one uploads them after every change.
TEST_F(Device, TexturesMadeAwayFromTheDrawingThreadUploadOnItOnly) {
  // uploadsAfterChange is the running upload count once the changed texture has been preloaded;
  // bytesBeside is what stays in the texture's own memory after first use: 0 for 32-bit, 8 (four
  // 2-byte texels) for 16-bit.
  struct Case {
    D3DFORMAT format;
    uint32_t texel;
    int uploadsAfterChange;
    size_t bytesBeside;
  } cases[] = {{D3DFMT_A8R8G8B8, 0xFF00FF00, 1, 0}, {D3DFMT_A4R4G4B4, 0xF0F0, 2, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    IDirect3DTexture8* made = nullptr;
    // Creating on another thread and joining before use puts the texture on the path that keeps
    // texels in its own memory.
    std::thread([&] { made = texture(2, 2, c.format, std::vector<uint32_t>(4, c.texel)); }).join();
    ASSERT_NE(made, nullptr);
    qpTestResetDeviceCounts();
    // PreLoad from a thread that is not the drawing thread must not upload.
    std::thread([made] { made->PreLoad(); }).join();
    EXPECT_EQ(qpTestDeviceCounts().uploads, 0);
    // The first PreLoad on the drawing thread uploads once; the later PreLoad and the draw find
    // nothing new, so the count stays at 1.
    made->PreLoad();
    EXPECT_EQ(qpTestDeviceCounts().uploads, 1);
    made->PreLoad();
    D3DXVECTOR2 origin = vec(0, 0);
    sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF);
    EXPECT_EQ(qpTestDeviceCounts().uploads, 1);
    EXPECT_EQ(qpTestTexelBytesBesideRenderer(made), c.bytesBeside);

    D3DLOCKED_RECT locked{};
    ASSERT_EQ(made->LockRect(0, &locked, nullptr, 0), D3D_OK);
    made->PreLoad();  // locked: nothing to upload yet
    EXPECT_EQ(qpTestDeviceCounts().uploads, 1);
    const uint32_t red = 0xFFFF0000, red16 = 0xFF00;
    // Texel (0,0) is changed: 0xFFFF0000 in 32-bit, and in A4R4G4B4 0xFF00 is alpha 0xF, red 0xF,
    // so both show opaque red.
    std::memcpy(locked.pBits, c.format == D3DFMT_A8R8G8B8 ? &red : &red16, c.format == D3DFMT_A8R8G8B8 ? 4 : 2);
    made->UnlockRect(0);
    // The 32-bit texture now lives in the renderer, where the lock wrote directly, so its count
    // stays 1; the 16-bit one uploads its copy again, reaching 2.
    made->PreLoad();
    EXPECT_EQ(qpTestDeviceCounts().uploads, c.uploadsAfterChange);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF);
    std::vector<uint32_t> frame = present();
    EXPECT_EQ(at(frame, 0, 0), red);
    // Only the written texel changed; its neighbour still shows the green from creation.
    EXPECT_EQ(at(frame, 1, 0), 0xFF00FF00u);
    made->Release();
  }
}

// When the renderer goes with the window, the texels it held move into the texture's own memory,
// where locks still find them; once the display itself is gone nothing keeps them.
TEST_F(Device, TexelsOutliveTheRendererUnlessTheDisplayWent) {
  for (bool displayLost : {false, true}) {
    SCOPED_TRACE(displayLost);
    // The previous pass tore the fixture down, so this pass makes a new window and device before
    // using them.
    if (!window) SetUp();
    IDirect3DTexture8* made = texture(2, 1, D3DFMT_A8R8G8B8, {0x80FF0000, 0xFF0000FF});
    // The display is lost before the window goes, so the renderer cannot hand its texels back.
    if (displayLost) qpTestLoseDisplay(true);
    DestroyWindow(window);
    window = nullptr;
    D3DLOCKED_RECT locked{};
    if (displayLost) {
      // With nothing holding the texels, the lock is refused and no bytes sit beside the renderer.
      EXPECT_EQ(made->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
      EXPECT_EQ(qpTestTexelBytesBesideRenderer(made), 0u);
    } else {
      ASSERT_EQ(made->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
      uint32_t texels[2];
      std::memcpy(texels, locked.pBits, 8);
      EXPECT_EQ(texels[0], 0x80FF0000u);
      EXPECT_EQ(texels[1], 0xFF0000FFu);
      made->UnlockRect(0);
      // 8 bytes: both 4-byte texels moved into the texture's own memory when the renderer went.
      EXPECT_EQ(qpTestTexelBytesBesideRenderer(made), 8u);
    }
    made->Release();
    // After this TearDown the fixture's pointers are cleared, so nothing in the fixture still
    // refers to the released sprite, device and Direct3D object.
    TearDown();
    sprite = nullptr;
    device = nullptr;
    d3d = nullptr;
  }
}

TEST_F(Device, FrontBufferOfAWindowIsTheDesktopWithTheFrameAtTheClientArea) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF405060, 1.0f, 0);
  present();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);  // not presented
  int desktopWidth = GetSystemMetrics(SM_CXSCREEN), desktopHeight = GetSystemMetrics(SM_CYSCREEN);
  IDirect3DSurface8* wrong = nullptr;
  // A surface of the back buffer's size is refused: for a windowed device the front buffer is the
  // size of the whole desktop.
  ASSERT_EQ(device->CreateImageSurface(kWidth, kHeight, D3DFMT_A8R8G8B8, &wrong), D3D_OK);
  EXPECT_EQ(device->GetFrontBuffer(wrong), D3DERR_INVALIDCALL);
  wrong->Release();

  IDirect3DSurface8* surface = nullptr;
  ASSERT_EQ(device->CreateImageSurface(desktopWidth, desktopHeight, D3DFMT_A8R8G8B8, &surface), D3D_OK);
  ASSERT_EQ(device->GetFrontBuffer(surface), D3D_OK);
  POINT origin{0, 0};
  // The client area's top-left in screen coordinates is where the presented frame sits within the
  // front buffer.
  ASSERT_TRUE(ClientToScreen(window, &origin));
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Pitch is in bytes; dividing by 4 gives 32-bit pixels per row.
  auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x]; };
  // The front buffer shows the presented colour, not the white cleared afterwards without a
  // present.
  EXPECT_EQ(pixel(origin.x, origin.y), 0xFF405060u);
  EXPECT_EQ(pixel(origin.x + kWidth - 1, origin.y + kHeight - 1), 0xFF405060u);
  // The pixel left of the client area is checked only when there is one, that is, when the window
  // is not at the screen's left edge.
  if (origin.x > 0) {
    EXPECT_EQ(pixel(origin.x - 1, origin.y), 0xFF000000u);
  }
  surface->UnlockRect();

  // Saved as a 24-bit BMP of just the client area.
  std::string file = qp2dtest::makeTempDir("shot") + "front.bmp";
  // The source rectangle limits the saved image to the client area, so the file is kWidth by
  // kHeight.
  RECT area{origin.x, origin.y, origin.x + kWidth, origin.y + kHeight};
  ASSERT_EQ(D3DXSaveSurfaceToFileA(file.c_str(), D3DXIFF_BMP, surface, nullptr, &area), D3D_OK);
  std::string bmp = qp2dtest::readFile(file);
  ASSERT_GT(bmp.size(), 54u);
  auto u32 = [&](size_t offset) { uint32_t v; std::memcpy(&v, bmp.data() + offset, 4); return v; };
  auto u16 = [&](size_t offset) { uint16_t v; std::memcpy(&v, bmp.data() + offset, 2); return v; };
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Standard BMP header offsets: width at 18, height at 22, bits per pixel at 28, and at 10 the
  // offset where pixel data begins.
  EXPECT_EQ(static_cast<int>(u32(18)), kWidth);
  EXPECT_EQ(static_cast<int>(u32(22)), kHeight);
  EXPECT_EQ(u16(28), 24);
  const uint8_t* first = reinterpret_cast<const uint8_t*>(bmp.data()) + u32(10);
  EXPECT_EQ(first[0], 0x60);  // blue, green, red
  EXPECT_EQ(first[1], 0x50);
  EXPECT_EQ(first[2], 0x40);
  // A path in a directory that does not exist fails with E_FAIL.
  EXPECT_EQ(D3DXSaveSurfaceToFileA("/nonexistent/dir/x.bmp", D3DXIFF_BMP, surface, nullptr, &area), E_FAIL);
  surface->Release();
}

TEST_F(Device, ALostDeviceRefusesPresentAndResetUntilItCanBeReset) {
  D3DPRESENT_PARAMETERS params{};
  params.Windowed = TRUE;
  params.SwapEffect = D3DSWAPEFFECT_COPY;
  // The hook fixes what TestCooperativeLevel reports; while it reports lost, Present and Reset are
  // refused too.
  qpTestSetCooperativeLevel(D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Reset(&params), D3DERR_DEVICELOST);
  qpTestSetCooperativeLevel(D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Once the level reports not reset, Reset succeeds and clears the lost state: afterwards
  // TestCooperativeLevel and Present both return OK.
  EXPECT_EQ(device->Reset(&params), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(Device, OnALostDisplayNothingIsShownAndNoModeChanges) {
  D3DPRESENT_PARAMETERS params{};
  params.Windowed = TRUE;
  params.SwapEffect = D3DSWAPEFFECT_COPY;
  qpTestLoseDisplay(true);
  qpTestResetDeviceCounts();
  // Present still returns OK, but the present count stays 0, so nothing reached the window.
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(qpTestDeviceCounts().presents, 0);
  // Reset is refused while the display is lost, so no mode change is tried.
  EXPECT_EQ(device->Reset(&params), D3DERR_DEVICELOST);
  qpTestLoseDisplay(false);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // One present counted since the reset above: the one made after the display came back.
  EXPECT_EQ(qpTestDeviceCounts().presents, 1);
}

TEST_F(Device, FullScreenNeedsAnOfferedMode) {
  // 801x600 is not an offered mode and Reset refuses it; 800x600 is offered and accepted.
  D3DPRESENT_PARAMETERS params = fullScreen(801, 600);
  EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);
  params.BackBufferWidth = 800;
  ASSERT_EQ(device->Reset(&params), D3D_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  std::vector<uint32_t> frame;
  int width = 0, height = 0;
  // The front buffer read back is the mode's 800x600, not the desktop's size.
  ASSERT_TRUE(qpTestReadFrontBuffer(&frame, &width, &height));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  // In full screen the front buffer is the back buffer's size.
  IDirect3DSurface8* surface = nullptr;
  ASSERT_EQ(device->CreateImageSurface(800, 600, D3DFMT_A8R8G8B8, &surface), D3D_OK);
  EXPECT_EQ(device->GetFrontBuffer(surface), D3D_OK);
  surface->Release();
}

// Full screen covers the screen: the window manager makes it so where there is one; on a bare X
// server the window itself becomes borderless and as large as the screen, at its corner. Either
// way the window comes back to its own place and size in a window.
// Without a window manager the window covers the screen by itself; the dummy driver cannot tell
// that from the manager's full screen: tests/scripts/full_screen.sh does, on a bare X server.
TEST_F(Device, FullScreenCoversTheScreenAndTheWindowComesBack) {
  const int desktopWidth = GetSystemMetrics(SM_CXSCREEN), desktopHeight = GetSystemMetrics(SM_CYSCREEN);
  // With the desktop wider than the back buffer, the client size checks can tell full screen from
  // the windowed size.
  ASSERT_GT(desktopWidth, kWidth);
  ShowWindow(window, SW_SHOWNORMAL);  // a hidden window has nothing to show in full screen
  // The windowed client origin is saved so the position after returning to a window can be
  // compared with it.
  POINT placed{0, 0};
  ASSERT_TRUE(ClientToScreen(window, &placed));
  D3DPRESENT_PARAMETERS full = fullScreen(800, 600);
  ASSERT_EQ(device->Reset(&full), D3D_OK);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  // In full screen the client area is the whole screen and starts at screen (0,0).
  EXPECT_EQ(client.right, desktopWidth);
  EXPECT_EQ(client.bottom, desktopHeight);
  POINT corner{0, 0};
  ASSERT_TRUE(ClientToScreen(window, &corner));
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
  // The whole picture shows, scaled to the screen.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  std::vector<uint32_t> shown = shownInWindow(desktopWidth, desktopHeight);
  EXPECT_EQ(shown.front(), 0xFF336699u);
  EXPECT_EQ(shown.back(), 0xFF336699u);

  D3DPRESENT_PARAMETERS windowed{};
  windowed.Windowed = TRUE;
  windowed.SwapEffect = D3DSWAPEFFECT_COPY;
  windowed.BackBufferWidth = kWidth;
  windowed.BackBufferHeight = kHeight;
  // Back in a window, both the client size and its position on screen must return to what they
  // were.
  ASSERT_EQ(device->Reset(&windowed), D3D_OK);
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  corner = POINT{0, 0};
  ASSERT_TRUE(ClientToScreen(window, &corner));
  EXPECT_EQ(corner.x, placed.x);
  EXPECT_EQ(corner.y, placed.y);
}

// A picture scaled up to the screen: every one of its pixels can be pointed at, by the mouse moved
// there and by SetCursorPos, and reads back as itself (rounding each way once lost a pixel).
TEST_F(Device, EveryPixelOfAPictureScaledToTheScreenIsPointedAtExactly) {
  ShowWindow(window, SW_SHOWNORMAL);
  D3DPRESENT_PARAMETERS full = fullScreen(800, 600);
  ASSERT_EQ(device->Reset(&full), D3D_OK);
  ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 800);
  // Pending messages are dispatched first so an injected move reaches the device before the cursor
  // is read; the position comes back in client coordinates.
  auto pointer = [this] {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    POINT at{};
    EXPECT_TRUE(GetCursorPos(&at));
    EXPECT_TRUE(ScreenToClient(window, &at));
    return at;
  };
  int moved = 0, set = 0;
  // The diagonal meets every column and every row.
  for (int x = 0; x < 800; ++x) {
    // Integer division maps x 0..799 onto y 0..599: x 400 gives 239600/799 = 299, x 799 gives 599.
    // The slope is below 1, so y steps by 0 or 1 and every row is met.
    const int y = x * 599 / 799;
    // First the pixel is reached by an injected mouse move in client coordinates.
    qpTestInjectMouseMove(window, x, y);
    POINT at = pointer();
    if (at.x != x || at.y != y) ++moved;
    // Then the same pixel is reached by SetCursorPos, which takes screen coordinates, so the
    // client point is converted first.
    POINT screen{x, y};
    ASSERT_TRUE(ClientToScreen(window, &screen));
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    at = pointer();
    if (at.x != x || at.y != y) ++set;
  }
  EXPECT_EQ(moved, 0) << "pixels the moved mouse missed";
  EXPECT_EQ(set, 0) << "pixels SetCursorPos missed";
  // Clears injected input so later tests start without it.
  qpTestResetInput();
}

TEST_F(Device, OneDevicePerWindowAndNoneOnAForeignHandle) {
  D3DPRESENT_PARAMETERS params{};
  params.Windowed = TRUE;
  IDirect3DDevice8* second = nullptr;
  // A window that already has a device gets D3DERR_NOTAVAILABLE; the desktop window, not one of
  // the program's own, gets D3DERR_INVALIDCALL.
  EXPECT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, 0, &params, &second), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, GetDesktopWindow(), 0, &params, &second),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(second, nullptr);
}

TEST_F(Device, ObjectsOutlivingTheWindowAreReleasedSafely) {
  IDirect3DTexture8* made = texture(2, 2, D3DFMT_A8R8G8B8, {0, 0, 0, 0});
  D3DXVECTOR2 origin = vec(0, 0);
  sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF);
  DestroyWindow(window);
  window = nullptr;
  EXPECT_EQ(sprite->Draw(made, nullptr, nullptr, nullptr, 0.0f, &origin, 0xFFFFFFFF), D3D_OK);  // draws nothing
  // With its window gone, Present is refused, while sprite draws still return OK.
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  made->Release();
}

TEST_F(Device, FontsMeasureAndDrawText) {
  LOGFONTA description{};
  // A negative lfHeight asks for a character height of 15 pixels rather than a cell height.
  description.lfHeight = -15;
  description.lfWeight = FW_BOLD;
  description.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(description.lfFaceName, "Arial");
  ID3DXFont* font = nullptr;
  ASSERT_EQ(D3DXCreateFontIndirect(device, &description, &font), D3D_OK);

  RECT shortText{5, 5, 5, 5}, longText{5, 5, 5, 5}, cyrillic{0, 0, 0, 0}, twoLines{0, 0, 0, 0};
  // DT_CALCRECT draws nothing; it grows the rectangle from its left and top to fit the text and
  // returns the text's height.
  int height = font->DrawTextA("Menu", -1, &shortText, DT_CALCRECT, 0xFF000000);
  font->DrawTextA("Menu and more", -1, &longText, DT_CALCRECT, 0xFF000000);
  EXPECT_GT(height, 10);
  EXPECT_EQ(shortText.bottom - shortText.top, height);
  EXPECT_GT(shortText.right - shortText.left, 20);
  EXPECT_GT(longText.right, shortText.right);
  EXPECT_EQ(font->DrawTextA("\xD0\x92\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4", -1, &cyrillic, DT_CALCRECT, 0), height);  // "Выход"
  EXPECT_GT(cyrillic.right, 20);
  RECT windows1251{0, 0, 0, 0};
  font->DrawTextA("\xC2\xFB\xF5\xEE\xE4", -1, &windows1251, DT_CALCRECT, 0);  // the same word
  EXPECT_EQ(windows1251.right, cyrillic.right);
  // The newline breaks the text into two lines, so the height doubles.
  EXPECT_EQ(font->DrawTextA("Menu\nMenu", -1, &twoLines, DT_CALCRECT, 0), 2 * height);
  // A count of 4 measures only "Menu"; twoLines starts at x 0, so its right edge equals
  // shortText's width (shortText starts at 5).
  EXPECT_EQ(font->DrawTextA("Menu and more", 4, &twoLines, DT_CALCRECT, 0), height);
  EXPECT_EQ(twoLines.right, shortText.right - shortText.left);

  // Measured from (10,10), this gives the area the drawn text below may darken.
  RECT measured{10, 10, 10, 10};
  font->DrawTextA("MMMM", -1, &measured, DT_CALCRECT, 0);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
  RECT box{10, 10, 90, 60};
  font->DrawTextA("MMMM", -1, &box, 0, 0xFF000000);
  // A box only 4 pixels wide at y 40 cuts the text off at x 14.
  RECT clipped{10, 40, 14, 60};
  font->DrawTextA("MMMM", -1, &clipped, 0, 0xFF000000);
  std::vector<uint32_t> frame = present();
  int dark = 0, darkOutside = 0, clippedDark = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // A pixel counts as ink when the channel taken at bit 16 is below 100 on the white clear.
      bool isDark = qp2dtest::channelOf(at(frame, x, y), 16) < 100;
      bool inText = x >= 10 && x < measured.right && y >= 10 && y < measured.bottom;
      // The clipped box's ink must stay within x 10..13 and one line of height from y 40.
      bool inClipped = x >= 10 && x < 14 && y >= 40 && y < 40 + height;
      if (isDark && inText) ++dark;
      if (isDark && inClipped) ++clippedDark;
      if (isDark && !inText && !inClipped) ++darkOutside;
    }
  }
  EXPECT_GT(dark, 30);
  EXPECT_GT(clippedDark, 0);
  // No ink anywhere outside the two areas shows that both draws were clipped to their boxes.
  EXPECT_EQ(darkOutside, 0);
  font->Release();
}

TEST_F(Device, StretchedSpritesKeepEveryTexelWhenTheClipCutsThem) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  IDirect3DTexture8* one = texture(1, 1, D3DFMT_A8R8G8B8, {0xFFFFFFFF});
  IDirect3DTexture8* four = texture(4, 1, D3DFMT_A8R8G8B8, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
  // The viewport covers x 13..32 and y 0..19.
  D3DVIEWPORT8 viewport{13, 0, 20, 20, 0.0f, 1.0f};
  device->SetViewport(&viewport);
  D3DXVECTOR2 wide = vec(800, 4), origin = vec(0, 0);
  // One white texel stretched to 800x4 from the origin: only x 13..32 of rows 0..3 may show it.
  sprite->Draw(one, nullptr, &wide, nullptr, 0.0f, &origin, 0xFFFFFFFF);
  // Texels of 3 pixels each from x 10: the clip starts inside the second texel.
  D3DXVECTOR2 triple = vec(3, 2), at10 = vec(10, 10);
  sprite->Draw(four, nullptr, &triple, nullptr, 0.0f, &at10, 0xFFFFFFFF);
  // Mirrored: the last texel comes first.
  D3DXVECTOR2 mirrored = vec(-1, 1), at20 = vec(24, 14);
  sprite->Draw(four, nullptr, &mirrored, nullptr, 0.0f, &at20, 0xFFFFFFFF);
  std::vector<uint32_t> frame = present();
  EXPECT_EQ(at(frame, 13, 0), 0xFFFFFFFFu);
  EXPECT_EQ(at(frame, 32, 3), 0xFFFFFFFFu);
  EXPECT_EQ(at(frame, 12, 0), 0xFF000000u);
  EXPECT_EQ(at(frame, 33, 0), 0xFF000000u);
  // Scale 3 from x 10 gives texels at x 10..12, 13..15, 16..18 and 19..21. The clip at 13 hides
  // the first, so values 2, 3 and 4 follow, and x 22 is past the picture.
  const int expected[] = {0, 0, 0, 2, 2, 2, 3, 3, 3, 4, 4, 4, 0};
  for (int x = 10; x <= 22; ++x) EXPECT_EQ(at(frame, x, 11) & 0xFF, static_cast<uint32_t>(expected[x - 10])) << x;
  // Scale -1 at x 24 spans x 20..23 mirrored: x 20 shows texel value 4 and x 23 value 1, that is,
  // 24 - x.
  for (int x = 20; x < 24; ++x) EXPECT_EQ(at(frame, x, 14) & 0xFF, static_cast<uint32_t>(24 - x)) << x;
  one->Release();
  four->Release();
}

// A text fitted to its line is drawn a little smaller: a stroke one texel wide must still show
// wherever it lies, not fall between the texels a nearest sampling picks.
TEST_F(Device, ShrunkSpritesLoseNoStroke) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  std::vector<IDirect3DTexture8*> strokes;
  // Half width squeezes 10 texels into 5 pixels, so each pixel covers two texels and one of them
  // may be the stroke.
  D3DXVECTOR2 half = vec(0.5f, 1.0f);
  for (int column = 0; column < 10; ++column) {
    std::vector<uint32_t> texels(10, 0xFF000000);
    texels[static_cast<size_t>(column)] = 0xFFFFFFFF;
    strokes.push_back(texture(10, 1, D3DFMT_A8R8G8B8, texels));
    D3DXVECTOR2 at = vec(10, static_cast<float>(10 + 2 * column));
    sprite->Draw(strokes.back(), nullptr, &half, nullptr, 0.0f, &at, 0xFFFFFFFF);
  }
  std::vector<uint32_t> frame = present();
  for (int column = 0; column < 10; ++column) {
    uint32_t brightest = 0;
    // The brightest of the five pixels must reach 0x60: a stroke averaged with a black neighbour
    // gives about 0x80, while a sampler that skipped it would give 0.
    for (int x = 10; x < 15; ++x) brightest = std::max(brightest, at(frame, x, 10 + 2 * column) & 0xFF);
    EXPECT_GE(brightest, 0x60u) << "the stroke in column " << column << " was lost";
  }
  for (IDirect3DTexture8* stroke : strokes) stroke->Release();
}

namespace {
using qp2dtest::kTlFormat;
using qp2dtest::TlVertex;

// Pre-transformed vertices at z 0 and rhw 1, all one colour, texture coordinates 0; the draws
// below set no texture.
std::vector<TlVertex> tl(std::initializer_list<std::pair<float, float>> points, uint32_t color) {
  std::vector<TlVertex> out;
  for (const auto& p : points) out.push_back({p.first, p.second, 0.0f, 1.0f, color, 0.0f, 0.0f});
  return out;
}

// The lit pixels of a frame cleared to black, as "x,y" texts.
std::vector<std::string> lit(const std::vector<uint32_t>& frame, int width) {
  std::vector<std::string> out;
  for (size_t i = 0; i < frame.size(); ++i) {
    if ((frame[i] & 0xFFFFFF) != 0) out.push_back(std::to_string(i % width) + "," + std::to_string(i / width));
  }
  return out;
}
}  // namespace

TEST_F(Device, PrimitivesLightTheirPixelsByType) {
  struct Case {
    const char* name;
    D3DPRIMITIVETYPE type;
    UINT count;
    std::vector<TlVertex> vertices;
    std::vector<std::string> pixels;
  } cases[] = {
      {"points round to the nearest pixel", D3DPT_POINTLIST, 3, tl({{10, 10}, {12.4f, 10.6f}, {-3, 5}}, 0xFFFFFFFF),
       {"10,10", "12,11"}},
      {"a line stops before its last pixel", D3DPT_LINELIST, 1, tl({{10, 10}, {14, 10}}, 0xFFFFFFFF),
       {"10,10", "11,10", "12,10", "13,10"}},
      {"steep lines step down", D3DPT_LINELIST, 1, tl({{10, 10}, {11, 13}}, 0xFFFFFFFF),
       {"10,10", "10,11", "11,12"}},
      {"a line of no length lights its pixel", D3DPT_LINESTRIP, 2, tl({{20, 20}, {20, 20}, {20, 20}}, 0xFFFFFFFF),
       {"20,20"}},
      {"a closed strip draws every pixel of the loop", D3DPT_LINESTRIP, 4,
       tl({{10, 10}, {12, 10}, {12, 11}, {10, 11}, {10, 10}}, 0xFFFFFFFF),
       {"10,10", "11,10", "12,10", "10,11", "11,11", "12,11"}},
      {"a 1x1 strip covers one pixel", D3DPT_TRIANGLESTRIP, 2, tl({{10, 10}, {11, 10}, {10, 11}, {11, 11}}, 0xFFFFFFFF),
       {"10,10"}},
      {"a fan covers its square", D3DPT_TRIANGLEFAN, 2, tl({{10, 10}, {12, 10}, {12, 12}, {10, 12}}, 0xFFFFFFFF),
       {"10,10", "11,10", "10,11", "11,11"}},
      {"no primitives draw nothing", D3DPT_TRIANGLEFAN, 0, tl({{10, 10}}, 0xFFFFFFFF), {}},
  };
  // With no texture set, primitives draw their vertex colour.
  ASSERT_EQ(device->SetVertexShader(kTlFormat), D3D_OK);
  ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
  for (const Case& c : cases) {
    // Each case starts from black, so lit() sees only that case's pixels.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    EXPECT_EQ(device->DrawPrimitiveUP(c.type, c.count, c.vertices.data(), sizeof(TlVertex)), D3D_OK) << c.name;
    EXPECT_EQ(lit(present(), kWidth), c.pixels) << c.name;
  }
}

TEST_F(Device, PrimitivesBlendOncePerPixelInCallOrderWithSprites) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->SetVertexShader(kTlFormat);
  // A translucent outline: its corners, reached by two lines each, blend like its edges.
  std::vector<TlVertex> loop = tl({{10, 10}, {19, 10}, {19, 19}, {10, 19}, {10, 10}}, 0x80FFFFFF);
  device->DrawPrimitiveUP(D3DPT_LINESTRIP, 4, loop.data(), sizeof(TlVertex));
  // A loop of no size passes its one pixel four times and still blends it once.
  std::vector<TlVertex> dot = tl({{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}}, 0x80FFFFFF);
  device->DrawPrimitiveUP(D3DPT_LINESTRIP, 4, dot.data(), sizeof(TlVertex));
  // Square, sprite over it, square over the sprite's right half.
  std::vector<TlVertex> under = tl({{30, 10}, {40, 10}, {30, 20}, {40, 20}}, 0xFF0000FF);
  std::vector<TlVertex> over = tl({{35, 10}, {40, 10}, {35, 20}, {40, 20}}, 0xFF00FF00);
  IDirect3DTexture8* red = texture(1, 1, D3DFMT_A8R8G8B8, {0xFFFF0000});
  D3DXVECTOR2 scale = vec(10, 10), position = vec(30, 10);
  // Blue square, then the red sprite over it, then green over x 35..39: (32,15) is red and (37,15)
  // green, so primitives and sprites keep call order.
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, under.data(), sizeof(TlVertex));
  sprite->Draw(red, nullptr, &scale, nullptr, 0.0f, &position, 0xFFFFFFFF);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, over.data(), sizeof(TlVertex));
  // Colours follow the vertices along a line.
  std::vector<TlVertex> graded = tl({{50, 30}, {60, 30}}, 0xFF000000);
  graded[1].color = 0xFF0000FF;
  device->DrawPrimitiveUP(D3DPT_LINELIST, 1, graded.data(), sizeof(TlVertex));
  std::vector<uint32_t> frame = present();
  for (auto corner : {std::make_pair(10, 10), std::make_pair(19, 10), std::make_pair(19, 19), std::make_pair(10, 19)}) {
    EXPECT_TRUE(qp2dtest::nearColor(at(frame, corner.first, corner.second), 0xFF808080)) << corner.first << "," << corner.second;
  }
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 15, 10), 0xFF808080));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 5, 5), 0xFF808080));
  EXPECT_EQ(at(frame, 15, 15), 0xFF000000u);
  EXPECT_EQ(at(frame, 32, 15), 0xFFFF0000u);
  EXPECT_EQ(at(frame, 37, 15), 0xFF00FF00u);
  EXPECT_EQ(at(frame, 50, 30), 0xFF000000u);
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 55, 30), 0xFF000080, 2));
  EXPECT_TRUE(qp2dtest::nearColor(at(frame, 59, 30), 0xFF0000E6, 2));
  red->Release();
}

TEST_F(Device, PrimitivesStayInsideTheViewportWhateverTheirCoordinates) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->SetVertexShader(kTlFormat);
  // The viewport covers x 20..49 and y 10..29.
  D3DVIEWPORT8 viewport{20, 10, 30, 20, 0.0f, 1.0f};
  device->SetViewport(&viewport);
  // Far beyond what a rasteriser's fixed point holds, and not numbers at all.
  std::vector<TlVertex> huge = tl({{-1e9f, -1e9f}, {1e9f, -1e9f}, {-1e9f, 1e9f}, {1e9f, 1e9f}}, 0xFF0000FF);
  // One segment reaches far past both sides at y 12; the next two touch a NaN coordinate, and the
  // last point lies above the viewport, so only the clipped y 12 run may show.
  std::vector<TlVertex> across = tl({{-1e9f, 12}, {1e9f, 12}, {NAN, 5}, {25, 5}}, 0xFFFFFFFF);
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, huge.data(), sizeof(TlVertex)), D3D_OK);
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_LINESTRIP, 3, across.data(), sizeof(TlVertex)), D3D_OK);
  std::vector<uint32_t> frame = present();
  EXPECT_EQ(at(frame, 20, 10), 0xFF0000FFu);
  EXPECT_EQ(at(frame, 49, 29), 0xFF0000FFu);
  EXPECT_EQ(at(frame, 19, 15), 0xFF000000u);
  EXPECT_EQ(at(frame, 50, 15), 0xFF000000u);
  // y 30 is one row below the viewport's last row, 10 + 20 - 1.
  EXPECT_EQ(at(frame, 35, 30), 0xFF000000u);
  EXPECT_EQ(at(frame, 20, 12), 0xFFFFFFFFu);
  EXPECT_EQ(at(frame, 49, 12), 0xFFFFFFFFu);
  EXPECT_EQ(at(frame, 19, 12), 0xFF000000u);
  EXPECT_EQ(at(frame, 50, 12), 0xFF000000u);
}

TEST_F(Device, PrimitiveCallsRefuseWhatTheDeviceCannotDraw) {
  std::vector<TlVertex> square = tl({{0, 0}, {4, 0}, {0, 4}, {4, 4}}, 0xFFFFFFFF);
  // Before SetVertexShader has named the vertex format, drawing is refused.
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square.data(), sizeof(TlVertex)), D3DERR_INVALIDCALL);
  // Only kTlFormat is accepted; a format without texture coordinates is refused.
  EXPECT_EQ(device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE), D3DERR_INVALIDCALL);
  ASSERT_EQ(device->SetVertexShader(kTlFormat), D3D_OK);
  // A stride that is not sizeof(TlVertex), a null vertex pointer and a primitive type beyond the
  // defined ones are each refused.
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square.data(), 20), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, nullptr, sizeof(TlVertex)), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(9), 2, square.data(), sizeof(TlVertex)),
            D3DERR_INVALIDCALL);
  // Only texture stage 0 exists.
  EXPECT_EQ(device->SetTexture(1, nullptr), D3DERR_INVALIDCALL);

  // A texture set and then released is no longer drawn with.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  IDirect3DTexture8* green = texture(1, 1, D3DFMT_A8R8G8B8, {0xFF00FF00});
  ASSERT_EQ(device->SetTexture(0, green), D3D_OK);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square.data(), sizeof(TlVertex));
  green->Release();
  std::vector<TlVertex> beside = tl({{10, 0}, {14, 0}, {10, 4}, {14, 4}}, 0xFFFF0000);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, beside.data(), sizeof(TlVertex));
  std::vector<uint32_t> frame = present();
  // The first square was drawn while the texture was set and shows green; the second, drawn after
  // the release, shows its vertex red with no texture applied.
  EXPECT_EQ(at(frame, 1, 1), 0xFF00FF00u);
  EXPECT_EQ(at(frame, 11, 1), 0xFFFF0000u);
}
