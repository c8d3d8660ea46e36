// The graphics server: owns the game's window and its Direct3D device, brackets every frame, keeps
// the state all drawing shares (colour multipliers, blend mode, clip rectangle), recovers from a
// lost device, switches full screen and vertical sync, keeps named fonts alive across resets and
// writes screenshots. The game's run step makes the one server; it registers itself in the
// application, where every other service finds it.
#pragma once

#include "engine/gfx/a_rect.h"
#include "engine/util/a_timer.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"

#include <cstdint>
#include <map>
#include <string>

class aAnim;
struct IDirectDraw7;

class aGraphServer {
 public:
  // Throws its engine error code (a long) when Direct3D or the device cannot be made; by then it
  // has left the application and destroyed its window.
  aGraphServer(uint16_t width, uint16_t height, bool fullscreen, bool colour32, const char* title, uint16_t iconId,
               bool vsync, bool multithreaded = false);
  ~aGraphServer();
  aGraphServer(const aGraphServer&) = delete;
  aGraphServer& operator=(const aGraphServer&) = delete;

  // Everything of a frame is drawn between these two. While the device is lost beginFrame sets the
  // frame-skip flag, drawing code draws nothing and endFrame does nothing.
  void beginFrame();
  void endFrame();

  // The clip rectangle of all drawing; callers read it to restore it later.
  void setViewport(const aRect& viewport);
  const aRect& getViewport() const { return m_viewport; }
  // 1 additive, anything else alpha blending. Cached: the device is told only of changes.
  void setBlendMode(int32_t mode);
  int32_t getBlendMode() const { return m_blendMode; }
  void setFullscreen(bool on);
  void setVSync(bool on);

  void restoreDevice();
  // False when full screen has no display mode of the screen size (the parameters are then unusable).
  bool makePresentParams();
  void createSpriteAndFonts();
  void releaseFonts();
  void releaseDevice();

  // A named font the caller owns through its slot: created into the slot now and again after every
  // device reset. The slot must stay valid until deleteFont.
  void createFont(const std::string& name, const LOGFONTA* logFont, ID3DXFont** slot);
  void deleteFont(const std::string& name);
  // The visible game area as the first free "<folder>/<prefix>NNN.bmp".
  void saveScreenshot(const std::string& folder, const std::string& prefix);

  void logDisplayMode(const char* label, const D3DDISPLAYMODE& mode);
  void logCaps(const D3DCAPS8& caps);
  static int32_t queryVideoMemory();
  static void releaseDirectDraw();
  // Back to the state of a new process: the next endFrame is the first frame.
  static void resetFrameStatistics();

  // ---- State read and set by drawing code ----
  IDirect3DDevice8* getDevice() const { return m_device; }
  ID3DXSprite* getSprite() const { return m_sprite; }
  ID3DXFont* getSystemFont() const { return m_systemFont; }
  HWND getWindow() const { return m_window; }
  bool isFrameSkipped() const { return m_frameSkip; }
  uint16_t getScreenWidth() const { return m_screenWidth; }
  uint16_t getScreenHeight() const { return m_screenHeight; }
  bool isFullscreen() const { return m_fullscreen; }
  bool is32Bit() const { return m_colour32; }
  bool isVSync() const { return m_vsync; }
  uint32_t getRefreshRate() const { return m_refreshRate; }
  // 0 leaves the back buffer uncleared at frame begin.
  uint32_t getClearColor() const { return m_clearColor; }
  void setClearColor(uint32_t color) { m_clearColor = color; }
  // Each 0..255; 255 leaves image colours unchanged. Reset to 255 at frame begin and end.
  void setColorMultipliers(int32_t alpha, int32_t red, int32_t green, int32_t blue);
  int32_t getAlphaMultiplier() const { return m_mulAlpha; }
  int32_t getRedMultiplier() const { return m_mulRed; }
  int32_t getGreenMultiplier() const { return m_mulGreen; }
  int32_t getBlueMultiplier() const { return m_mulBlue; }
  // The colour with each channel times its multiplier / 255, rounded down: what images and movies
  // draw with.
  uint32_t modulateColor(uint32_t color) const;
  const D3DPRESENT_PARAMETERS& getPresentParams() const { return m_presentParams; }
  int32_t getMode16() const { return m_mode16; }
  int32_t getMode32() const { return m_mode32; }
  float getFps() const { return m_fps; }
  int32_t getFpsSamples() const { return m_fpsSamples; }

 private:
  struct FontRecord {
    LOGFONTA logFont{};
    ID3DXFont** slot = nullptr;
  };

  void findFullscreenModes();
  void logAdapter();
  D3DDEVTYPE readCaps(D3DCAPS8* caps);
  // Where a window of the screen size goes: centred on the primary screen.
  RECT windowedRect() const;
  // Undoes the construction so far and throws.
  [[noreturn]] void abandon(long code);
  // The application's software cursor, drawn when it has one to show; null otherwise.
  aAnim* drawCursor();

  bool m_frameSkip = false;
  HWND m_window = nullptr;
  IDirect3D8* m_d3d = nullptr;
  IDirect3DDevice8* m_device = nullptr;
  D3DPRESENT_PARAMETERS m_presentParams{};
  D3DDISPLAYMODE m_desktopMode{};
  int32_t m_blendMode = 0;
  ID3DXSprite* m_sprite = nullptr;
  ID3DXFont* m_systemFont = nullptr;
  uint32_t m_clearColor = 0xFF000000u;
  bool m_framePresented = false;
  uint32_t m_refreshRate = 0;
  std::map<std::string, FontRecord> m_fonts;
  aRect m_viewport;
  uint16_t m_screenWidth = 0;
  uint16_t m_screenHeight = 0;
  bool m_fullscreen = false;
  bool m_colour32 = false;
  bool m_vsync = false;
  int32_t m_mode16 = -1;
  int32_t m_mode32 = -1;
  int32_t m_mulAlpha = 255;
  int32_t m_mulRed = 255;
  int32_t m_mulGreen = 255;
  int32_t m_mulBlue = 255;
  aTimer m_frameTimer{false};
  float m_fps = 0.0f;
  float m_fpsSum = 0.0f;
  int32_t m_fpsSamples = 0;
};
