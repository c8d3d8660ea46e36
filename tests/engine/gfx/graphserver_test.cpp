/*
 * Checks aGraphServer's window and device setup, full-screen mode choice, frame cycle, render
 * state, device loss and restore, named fonts and screenshots. Each test uses the fixture's open()
 * and close() with the full-screen, vsync and colour-depth flags. It then reads back the server's
 * state, the presented frame, the log and the device call counts. The qpTest calls from
 * platform/testing.h set adapter modes, force failures, change the cooperative level and drive the
 * clock, so their effect lands on the next open() or frame. Local helpers build display modes and
 * font descriptions and measure text.
 */
#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "engine/kernel/a_errors.h"
#include "platform/testing.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using qp2dtest::nearColor;

namespace {
class GraphServer : public qp2dtest::ServerFixture {};

D3DDISPLAYMODE mode(UINT width, UINT height, UINT rate, D3DFORMAT format) { return {width, height, rate, format}; }

// Builds a normal-weight Tahoma description in the default character set; the height of -5000 used
// later makes font creation fail.
LOGFONTA caption(LONG height = -14) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(description.lfFaceName, "Tahoma");
  return description;
}

// DT_CALCRECT makes DrawTextA only size the text into box without drawing, so box.right is the
// text's width. A positive width shows the font object works.
int measure(ID3DXFont* font, const char* text) {
  RECT box{0, 0, 0, 0};
  font->DrawTextA(text, -1, &box, DT_CALCRECT, 0xFF000000);
  return box.right;
}
}  // namespace

TEST_F(GraphServer, ConstructionMakesACentredWindowRegistersAndLogsTheAdapter) {
  // The renderer as on a player's machine: SDL's own choice, not the one the tests' environment asks for.
  qp2dtest::ScopedEnv asked("SDL_RENDER_DRIVER", nullptr);
  open();
  EXPECT_EQ(app->getGraphServer(), server.get());
  ASSERT_NE(server->getWindow(), nullptr);
  EXPECT_EQ(app->getWindow(), server->getWindow());
  // The window class is registered under the application's name, so FindWindowA finds the server's
  // window by that class.
  EXPECT_EQ(FindWindowA(app->getName().c_str(), nullptr), server->getWindow());
  EXPECT_EQ(app->getWindowClass().style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC));
  EXPECT_EQ(app->getWindowClass().lpfnWndProc, &aApplication::staticWindowProc);
  EXPECT_EQ(GetWindowLongA(server->getWindow(), GWL_STYLE), static_cast<LONG>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));

  RECT client{};
  ASSERT_TRUE(GetClientRect(server->getWindow(), &client));
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  POINT origin{0, 0};
  ClientToScreen(server->getWindow(), &origin);
  // The client area is centred on the screen: (screen width - 800) / 2, which is 560 on a
  // 1920-wide screen.
  EXPECT_EQ(origin.x, (GetSystemMetrics(SM_CXSCREEN) - 800) / 2);
  EXPECT_EQ(origin.y, (GetSystemMetrics(SM_CYSCREEN) - 600) / 2);

  EXPECT_NE(server->getSystemFont(), nullptr);
  EXPECT_NE(server->getSprite(), nullptr);
  EXPECT_GT(server->getRefreshRate(), 0u);
  EXPECT_EQ(server->getClearColor(), 0xFF000000u);
  // Each line must appear somewhere in the log written during construction: the adapter, the
  // driver, the detected and selected modes, and the capabilities.
  for (const char* line : {"Adapter: SDL display (dummy) 0 MB",
                           "Driver:  SDL2 software renderer (no OpenGL here), version 2.",
                           "aGraphServer. Detected  windowed  mode:", "aGraphServer. Detected fullscreen mode:  800x 600",
                           "aGraphServer. Selected fullscreen 16 bit mode:  800x 600", "Hz 23",
                           "aGraphServer. Selected fullscreen 32 bit mode:  800x 600",
                           "aGraphServer. Getting HAL device capabilities",
                           "----------------- Adapter capabilities --------------------------",
                           "        Can render windowed: yes", "     Presentation intervals: imm 1 ",
                           "           Max texture size: 8192x8192", "aGraphServer: SOFTWARE_VERTEXPROCESSING"}) {
    EXPECT_TRUE(log->contains(line)) << line;
  }

  // Destroying the server clears the application's pointer to it and logs the average frame rate.
  server.reset();
  EXPECT_EQ(app->getGraphServer(), nullptr);
  EXPECT_TRUE(log->contains("aGraphServer. Average fps"));
}

// Each case gives the index of the chosen 800 by 600 mode, or -1. The first case takes 16-bit
// index 1, the later of two equal modes. The second takes 32-bit index 0 for 75 Hz over 60 Hz. The
// fourth skips 640 by 480 and takes the later 70 Hz mode, index 3. In the third, A8R8G8B8,
// X1R5G5B5 and 1024 by 768 count for neither depth.
TEST_F(GraphServer, FullScreenModesAreTheLastOfTheBestRateInTheirFormat) {
  struct Case {
    std::vector<D3DDISPLAYMODE> modes;
    int mode16;
    int mode32;
  } cases[] = {
      {{mode(800, 600, 60, D3DFMT_R5G6B5), mode(800, 600, 60, D3DFMT_R5G6B5)}, 1, -1},
      {{mode(800, 600, 75, D3DFMT_X8R8G8B8), mode(800, 600, 60, D3DFMT_X8R8G8B8), mode(800, 600, 60, D3DFMT_R5G6B5)}, 2, 0},
      {{mode(800, 600, 60, D3DFMT_A8R8G8B8), mode(800, 600, 60, D3DFMT_X1R5G5B5), mode(1024, 768, 60, D3DFMT_X8R8G8B8)},
       -1, -1},
      {{mode(640, 480, 85, D3DFMT_R5G6B5), mode(800, 600, 60, D3DFMT_R5G6B5), mode(800, 600, 70, D3DFMT_X8R8G8B8),
        mode(800, 600, 70, D3DFMT_X8R8G8B8)},
       1, 3},
  };
  for (const Case& c : cases) {
    // The modes are set and the log cleared before open(), so each case's search and its not-found
    // lines are its own. close() ends the server before the next case.
    qpTestSetAdapterModes(c.modes);
    log->clear();
    open();
    EXPECT_EQ(server->getMode16(), c.mode16);
    EXPECT_EQ(server->getMode32(), c.mode32);
    EXPECT_EQ(log->contains("aGraphServer. 16 bit fullscreen mode not found"), c.mode16 < 0);
    EXPECT_EQ(log->contains("aGraphServer. 32 bit fullscreen mode not found"), c.mode32 < 0);
    close();
  }
}

TEST_F(GraphServer, PresentParametersFollowTheFlags) {
  D3DDISPLAYMODE desktop{};
  // The desktop's format is read here because windowed cases expect their back buffer to take it.
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop);
  d3d->Release();
  struct Case {
    bool fullscreen, vsync, colour32;
    D3DSWAPEFFECT swap;
    UINT interval;
    UINT width;
    D3DFORMAT format;
  } cases[] = {
      {true, true, true, D3DSWAPEFFECT_FLIP, static_cast<UINT>(D3DPRESENT_INTERVAL_ONE), 800, D3DFMT_X8R8G8B8},
      {true, false, true, D3DSWAPEFFECT_FLIP, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE), 800, D3DFMT_X8R8G8B8},
      {true, true, false, D3DSWAPEFFECT_FLIP, static_cast<UINT>(D3DPRESENT_INTERVAL_ONE), 800, D3DFMT_R5G6B5},
      // The window's flag means the main loop paces itself.
      {false, true, true, D3DSWAPEFFECT_COPY, 0, 0, desktop.Format},
      {false, false, true, D3DSWAPEFFECT_COPY_VSYNC, 0, 0, desktop.Format},
  };
  // Full screen expects a flip chain with one back buffer, 800 wide, the chosen colour depth, and
  // a present interval chosen by vsync. Windowed expects width 0, the desktop format, and COPY
  // with vsync on or COPY_VSYNC with it off.
  for (const Case& c : cases) {
    open(c.fullscreen, c.vsync, c.colour32);
    const D3DPRESENT_PARAMETERS& params = server->getPresentParams();
    EXPECT_EQ(params.Windowed, c.fullscreen ? FALSE : TRUE);
    EXPECT_EQ(params.SwapEffect, c.swap);
    EXPECT_EQ(params.FullScreen_PresentationInterval, c.interval);
    EXPECT_EQ(params.BackBufferWidth, c.width);
    EXPECT_EQ(params.BackBufferFormat, c.format);
    EXPECT_EQ(params.BackBufferCount, c.fullscreen ? 1u : 0u);
    EXPECT_EQ(params.hDeviceWindow, c.fullscreen ? server->getWindow() : nullptr);
    EXPECT_EQ(params.Flags, static_cast<DWORD>(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
    // Only in full screen is the window style exactly WS_POPUP | WS_SYSMENU.
    EXPECT_EQ(GetWindowLongA(server->getWindow(), GWL_STYLE) == static_cast<LONG>(WS_POPUP | WS_SYSMENU), c.fullscreen);
    close();
  }
}

TEST_F(GraphServer, AFailedConstructionLeavesTheApplicationAndThrowsItsCode) {
  struct Case {
    const char* what;
    void (*arrange)();
    bool fullscreen;
    long code;
    const char* line;
  } cases[] = {
      {"no Direct3D", [] { qpTestFailNextDirect3DCreate(); }, false, static_cast<long>(AERR_NO_DIRECT3D),
       "aGraphServer. Error create D3D object"},
      {"driver fault", [] { qpTestFailNextCreateDevice(D3DERR_DRIVERINTERNALERROR); }, false,
       static_cast<long>(AERR_DRIVER_INTERNAL), "aGraphServer. Error create device object (D3DERR_DRIVERINTERNALERROR)"},
      {"no device", [] { qpTestFailNextCreateDevice(D3DERR_NOTAVAILABLE); }, false, static_cast<long>(AERR_DEVICE_CREATE),
       "aGraphServer. Error create device object (D3DERR_NOTAVAILABLE)"},
      // Full screen with no mode of the screen size fails instead of presenting in no mode.
      {"no full-screen mode", [] { qpTestSetAdapterModes({mode(1024, 768, 60, D3DFMT_X8R8G8B8)}); }, true,
       static_cast<long>(AERR_DEVICE_CREATE), "aGraphServer. 32 bit fullscreen mode not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->clear();
    // arrange() runs just before open(), so the failure hits this construction.
    c.arrange();
    long thrown = 0;
    // open() throws the code as a long; if nothing is thrown, thrown stays 0 and the check fails.
    try {
      open(c.fullscreen);
    } catch (long code) {
      thrown = code;
    }
    EXPECT_EQ(thrown, c.code);
    EXPECT_TRUE(log->contains(c.line));
    EXPECT_EQ(app->getGraphServer(), nullptr);
    EXPECT_EQ(app->getWindow(), nullptr);
    EXPECT_EQ(FindWindowA(app->getName().c_str(), nullptr), nullptr);
    // This undoes the mode list that the last case set, so the later open() sees the real modes.
    qpTestUseRealAdapterModes();
  }
  // Nothing is left behind that stops the next server.
  open();
  EXPECT_EQ(app->getGraphServer(), server.get());
}

TEST_F(GraphServer, BeginFrameClearsToTheClearColourUnlessItIsZero) {
  open();
  server->setClearColor(0xFF336699);
  server->beginFrame();
  server->endFrame();
  // A nonzero clear colour fills the whole 800 by 600 back buffer, corners included.
  EXPECT_EQ(at(frame(), 400, 300), 0xFF336699u);
  EXPECT_EQ(at(frame(), 799, 599), 0xFF336699u);

  // A clear colour of 0 turns off the clear in the next beginFrame.
  server->setClearColor(0);
  server->beginFrame();
  IDirect3DTexture8* red = solid(0xFFFF0000);
  fill(red, 0, 0, 10, 10);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  EXPECT_EQ(at(pixels, 5, 5), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 400, 300), 0xFF336699u);  // the previous frame, not cleared
}

TEST_F(GraphServer, TheViewportClipsDrawingAndEndFrameRestoresTheScreen) {
  open();
  IDirect3DTexture8* white = solid(0xFFFFFFFF);
  aRect clip{100, 50, 20, 10};
  server->setViewport(clip);
  server->beginFrame();
  // The clear covers the screen, the caller's clip stays for drawing.
  EXPECT_EQ(server->getViewport().x, 100);
  EXPECT_EQ(server->getViewport().width, 20);
  // The full-screen fill is clipped to x 100..119 and y 50..59, and the pixels just past each edge
  // keep the black clear.
  fill(white, 0, 0, 800, 600);
  server->endFrame();
  // endFrame sets the viewport back to the whole 800 by 600 screen.
  EXPECT_EQ(server->getViewport().x, 0);
  EXPECT_EQ(server->getViewport().width, 800);
  std::vector<uint32_t> pixels = frame();
  EXPECT_EQ(at(pixels, 100, 50), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 119, 59), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 99, 50), 0xFF000000u);
  EXPECT_EQ(at(pixels, 120, 50), 0xFF000000u);
  EXPECT_EQ(at(pixels, 100, 60), 0xFF000000u);

  // A clip reaching off the screen's left edge still clips to its visible part.
  server->beginFrame();
  // Set inside the frame, this clip spans x -10..4, so only columns 0..4 are lit: (4, 10) white
  // and (5, 10) black.
  server->setViewport(aRect{-10, 0, 15, 600});
  fill(white, 0, 0, 800, 600);
  server->endFrame();
  pixels = frame();
  EXPECT_EQ(at(pixels, 4, 10), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 5, 10), 0xFF000000u);
}

TEST_F(GraphServer, BlendModesApplyToLaterSpriteDrawsAndAreCached) {
  open();
  server->setClearColor(0xFF646464);
  // The texture is red at alpha 0x80, drawn over a clear grey of 0x64 in each channel.
  IDirect3DTexture8* halfRed = solid(0x80FF0000);
  server->beginFrame();
  EXPECT_EQ(server->getBlendMode(), 0);
  fill(halfRed, 0, 0, 10, 10);
  qpTestResetDeviceCounts();
  // Setting the same mode twice sends the source and destination blend states only once. Switching
  // back to 0 sends two more, 4 in all.
  server->setBlendMode(1);
  server->setBlendMode(1);
  EXPECT_EQ(qpTestDeviceCounts().renderStates, 2);  // source and destination, once
  EXPECT_EQ(server->getBlendMode(), 1);
  fill(halfRed, 20, 0, 10, 10);
  server->setBlendMode(0);
  EXPECT_EQ(qpTestDeviceCounts().renderStates, 4);
  fill(halfRed, 40, 0, 10, 10);
  // Mode 1 is left set at endFrame, so the next beginFrame has to reset it.
  server->setBlendMode(1);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  // Alpha blending gives red 0xFF * 0.5 + 0x64 * 0.5 ≈ 0xB1, and green and blue 0x64 * 0.5 = 0x32.
  EXPECT_TRUE(nearColor(at(pixels, 5, 5), 0xFFB13232));
  // Mode 1 adds red 0xFF * 0.5 ≈ 0x80 to 0x64, giving 0xE4, and leaves green and blue at 0x64.
  EXPECT_TRUE(nearColor(at(pixels, 25, 5), 0xFFE46464));
  EXPECT_TRUE(nearColor(at(pixels, 45, 5), 0xFFB13232));

  // Every frame starts in alpha blending.
  server->beginFrame();
  EXPECT_EQ(server->getBlendMode(), 0);
  fill(halfRed, 0, 0, 10, 10);
  server->endFrame();
  EXPECT_TRUE(nearColor(at(frame(), 5, 5), 0xFFB13232));
}

TEST_F(GraphServer, ColourMultipliersAreResetAtFrameBeginAndEnd) {
  open();
  // Multipliers set before beginFrame are reset by it, and multipliers set during the frame are
  // reset by endFrame.
  server->setColorMultipliers(10, 20, 30, 40);
  server->beginFrame();
  EXPECT_EQ(server->getAlphaMultiplier(), 255);
  server->setColorMultipliers(10, 20, 30, 40);
  server->endFrame();
  EXPECT_EQ(server->getRedMultiplier(), 255);
  EXPECT_EQ(server->getBlueMultiplier(), 255);
}

TEST_F(GraphServer, SwitchingToTheCurrentValueDoesNothingAndARealSwitchRestoresTheDevice) {
  // The server opens windowed with vsync on, so setting either flag to its current value resets
  // nothing.
  open(false, true);
  qpTestResetDeviceCounts();
  server->setFullscreen(false);
  server->setVSync(true);
  EXPECT_EQ(qpTestDeviceCounts().resets, 0);

  // Turning vsync off resets the device once and gives the windowed COPY_VSYNC swap effect.
  server->setVSync(false);
  EXPECT_EQ(qpTestDeviceCounts().resets, 1);
  EXPECT_EQ(server->getPresentParams().SwapEffect, D3DSWAPEFFECT_COPY_VSYNC);

  // Going full screen resets the device again, makes the window a topmost popup, and presents on
  // the next frame.
  server->setFullscreen(true);
  EXPECT_EQ(qpTestDeviceCounts().resets, 2);
  EXPECT_TRUE(server->isFullscreen());
  EXPECT_EQ(server->getPresentParams().Windowed, FALSE);
  EXPECT_EQ(GetWindowLongA(server->getWindow(), GWL_STYLE), static_cast<LONG>(WS_POPUP | WS_SYSMENU));
  EXPECT_EQ(GetWindowLongA(server->getWindow(), GWL_EXSTYLE), static_cast<LONG>(WS_EX_TOPMOST));
  server->beginFrame();
  server->endFrame();
  EXPECT_EQ(qpTestDeviceCounts().presents, 1);

  // Back in a window, the third reset restores the caption style and the 800 by 600 client area.
  server->setFullscreen(false);
  EXPECT_EQ(qpTestDeviceCounts().resets, 3);
  EXPECT_EQ(GetWindowLongA(server->getWindow(), GWL_STYLE), static_cast<LONG>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  RECT client{};
  GetClientRect(server->getWindow(), &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  EXPECT_NE(server->getSystemFont(), nullptr);  // fonts come back after every restore
}

TEST_F(GraphServer, FullScreenWithoutAModeStaysInTheWindow) {
  // With only a 1024 by 768 mode, no 800 by 600 full-screen mode exists, so setFullscreen(true)
  // keeps the window and leaves the device alone.
  qpTestSetAdapterModes({mode(1024, 768, 60, D3DFMT_X8R8G8B8)});
  open(false);
  qpTestResetDeviceCounts();
  server->setFullscreen(true);
  EXPECT_FALSE(server->isFullscreen());
  EXPECT_EQ(qpTestDeviceCounts().resets, 0);
}

TEST_F(GraphServer, ALostDeviceSkipsFramesAndANotResetDeviceIsRestoredWithItsFonts) {
  // The clock starts at 0 and moves only through qpTestAdvanceClockMs, so frame-rate sampling
  // depends only on the test's steps.
  qpTestSetClockNs(0);
  open();
  ID3DXFont* font = nullptr;
  LOGFONTA description = caption();
  // The server writes through the address of font: it stays usable after the restore, and
  // deleteFont sets it to nullptr.
  server->createFont("Caption", &description, &font);
  ASSERT_NE(font, nullptr);
  server->beginFrame();
  server->endFrame();  // the first frame starts the statistics
  qpTestResetDeviceCounts();

  // While the device reports itself lost, every beginFrame skips its frame. The 15 frames over 1.5
  // s make no present, no reset and no frame-rate sample.
  qpTestSetCooperativeLevel(D3DERR_DEVICELOST);
  for (int i = 0; i < 15; ++i) {
    qpTestAdvanceClockMs(100);
    server->beginFrame();
    EXPECT_TRUE(server->isFrameSkipped());
    server->endFrame();
  }
  EXPECT_EQ(qpTestDeviceCounts().presents, 0);
  EXPECT_EQ(qpTestDeviceCounts().resets, 0);
  EXPECT_EQ(server->getFpsSamples(), 0);  // statistics stand still

  // A device that is not yet reset is reset by the next beginFrame, which then draws; the named
  // font and the system font both work again.
  qpTestSetCooperativeLevel(D3DERR_DEVICENOTRESET);
  server->beginFrame();
  EXPECT_FALSE(server->isFrameSkipped());
  EXPECT_EQ(qpTestDeviceCounts().resets, 1);
  ASSERT_NE(font, nullptr);
  EXPECT_GT(measure(font, "Restored"), 0);
  EXPECT_NE(server->getSystemFont(), nullptr);
  server->endFrame();
  EXPECT_EQ(qpTestDeviceCounts().presents, 1);
  server->deleteFont("Caption");
  EXPECT_EQ(font, nullptr);
}

TEST_F(GraphServer, FrameRateIsSampledEverySecond) {
  qpTestSetClockNs(0);
  open();
  // Frames at 0, 100, ..., 1100 ms cross the one-second mark once, so there is one sample, of 10
  // frames in that second.
  for (int i = 0; i < 12; ++i) {
    server->beginFrame();
    server->endFrame();
    qpTestAdvanceClockMs(100);
  }
  EXPECT_EQ(server->getFpsSamples(), 1);
  EXPECT_NEAR(server->getFps(), 10.0f, 0.01f);
  server.reset();
  EXPECT_TRUE(log->contains("aGraphServer. Average fps 10.0"));
}

TEST_F(GraphServer, NamedFontsKeepTheirSlotsAndLogMisuse) {
  open();
  LOGFONTA description = caption();
  ID3DXFont* first = nullptr;
  server->createFont("Caption", &description, &first);
  ASSERT_NE(first, nullptr);
  // A second font under a name already in use is refused, and the output pointer keeps the 0x1234
  // the test put in it.
  ID3DXFont* second = reinterpret_cast<ID3DXFont*>(0x1234);
  server->createFont("Caption", &description, &second);
  EXPECT_EQ(second, reinterpret_cast<ID3DXFont*>(0x1234));
  EXPECT_TRUE(log->contains("aGraphServer. Font with name 'Caption' already exists"));
  ID3DXFont* system = nullptr;
  // "__system__" is already the system font's name, so it cannot be taken.
  server->createFont("__system__", &description, &system);
  EXPECT_EQ(system, nullptr);
  EXPECT_TRUE(log->contains("aGraphServer. Font with name '__system__' already exists"));

  server->deleteFont("Nothing");
  EXPECT_TRUE(log->contains("aGraphServer::deleteFont. Font 'Nothing' not exists"));

  // A font that cannot be made keeps its record and is tried again at the next restore.
  LOGFONTA huge = caption(-5000);
  ID3DXFont* big = nullptr;
  server->createFont("Huge", &huge, &big);
  EXPECT_EQ(big, nullptr);
  EXPECT_EQ(log->count("aGraphServer. Font 'Huge' creation failed (D3DERR_INVALIDCALL)"), 1);
  server->restoreDevice();
  EXPECT_EQ(log->count("aGraphServer. Font 'Huge' creation failed (D3DERR_INVALIDCALL)"), 2);
  EXPECT_NE(first, nullptr);
  // Deleting the failed font and then Caption clears first.
  server->deleteFont("Huge");
  server->deleteFont("Caption");
  EXPECT_EQ(first, nullptr);
}

TEST_F(GraphServer, ScreenshotsAreNumberedInACreatedFolderAndHoldTheFrame) {
  open();
  server->setClearColor(0xFF204060);
  server->beginFrame();
  IDirect3DTexture8* mark = solid(0xFFFF8000);
  fill(mark, 0, 0, 1, 1);
  server->endFrame();

  // The nested "shots/deep" folder does not exist yet, so saveScreenshot has to create it.
  std::string folder = qp2dtest::makeTempDir("home") + "shots/deep";
  server->saveScreenshot(folder, "ScreenShot");
  server->saveScreenshot(folder, "ScreenShot");
  EXPECT_TRUE(qp2dtest::fileExists(folder + "/ScreenShot000.bmp"));
  EXPECT_TRUE(qp2dtest::fileExists(folder + "/ScreenShot001.bmp"));
  EXPECT_TRUE(log->contains("Screenshot saved: " + folder + "/ScreenShot001.bmp"));
  std::remove((folder + "/ScreenShot000.bmp").c_str());
  // Each save takes the lowest number with no file. With 000 removed and 002 taken by a
  // placeholder, the next saves get 000 and then 003.
  qp2dtest::writeFile(folder + "/ScreenShot002.bmp", "x");
  server->saveScreenshot(folder, "ScreenShot");
  EXPECT_TRUE(qp2dtest::fileExists(folder + "/ScreenShot000.bmp"));
  server->saveScreenshot(folder, "ScreenShot");
  EXPECT_TRUE(qp2dtest::fileExists(folder + "/ScreenShot003.bmp"));

  std::string bmp = qp2dtest::readFile(folder + "/ScreenShot001.bmp");
  // A BMP starts with a 54-byte header: "BM", the pixel data offset at byte 10, the width at 18
  // and the height at 22.
  ASSERT_GT(bmp.size(), 54u);
  auto u32 = [&](size_t offset) {
    uint32_t value;
    std::memcpy(&value, bmp.data() + offset, 4);
    return value;
  };
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(u32(18), 800u);
  EXPECT_EQ(u32(22), 600u);
  // Each 24-bit row is 800 * 3 = 2400 bytes, already a multiple of 4, so rows carry no padding.
  size_t row = 800 * 3;
  const uint8_t* pixels = reinterpret_cast<const uint8_t*>(bmp.data()) + u32(10);
  const uint8_t* topLeft = pixels + 599 * row;  // rows are stored bottom-up
  // Pixel bytes run blue, green, red, so the orange mark 0xFFFF8000 at the top left reads 00, 80,
  // FF.
  EXPECT_EQ(topLeft[0], 0x00);
  EXPECT_EQ(topLeft[1], 0x80);
  EXPECT_EQ(topLeft[2], 0xFF);
  // The first stored row is the frame's bottom row; its pixel 400 holds the clear colour
  // 0xFF204060 as 60, 40, 20.
  EXPECT_EQ(pixels[3 * 400 + 0], 0x60);
  EXPECT_EQ(pixels[3 * 400 + 1], 0x40);
  EXPECT_EQ(pixels[3 * 400 + 2], 0x20);
}

TEST_F(GraphServer, AScreenshotThatCannotBeMadeIsLoggedWithItsName) {
  open();
  server->beginFrame();
  server->endFrame();
  std::string folder = qp2dtest::makeTempDir("fail");
  qpTestResetDeviceCounts();
  // The next image surface fails to be made, so the save is logged as failed under the name it
  // would have used, and no file is written.
  qpTestFailNextImageSurface();
  server->saveScreenshot(folder, "Shot");
  EXPECT_TRUE(log->contains("Screenshot save failed: " + folder + "/Shot000.bmp"));
  EXPECT_FALSE(qp2dtest::fileExists(folder + "/Shot000.bmp"));

  // A folder that cannot be made.
  qp2dtest::writeFile(folder + "file", "x");
  server->saveScreenshot(folder + "file/sub", "Shot");
  EXPECT_TRUE(log->contains("Screenshot save failed: " + folder + "file/sub/Shot000.bmp"));
}
