// The Flash movie player: hosts the Flash control windowless through an aControlSite, lets it paint
// each new movie frame into a DIB section, copies the pixels into a texture and draws that with the
// graphics server's sprite, tinted by the server's colour multipliers. Every live player is in one
// set so the application can pause them together (pauseAll, from aApplication::setPaused). The
// game's scene player derives from it. Main thread only.
//
// Without the control (none on the system, or its creation failed) every control call is skipped
// and loadMovie returns false.
#pragma once

#include "engine/gfx/a_rect.h"
#include "platform/d3d8.h"
#include "platform/flash.h"
#include "platform/win32.h"

#include <cstdint>
#include <set>
#include <string>

class aGraphServer;
class aControlSite;

class aFlashPlayer {
 public:
  // The default rotation centre is this share of the drawn rectangle's scaled size: its middle.
  static constexpr float kDefaultCentreFactor = 0.5f;

  // Creates and activates the control; no movie is loaded.
  aFlashPlayer();
  ~aFlashPlayer();
  aFlashPlayer(const aFlashPlayer&) = delete;
  aFlashPlayer& operator=(const aFlashPlayer&) = delete;

  // Loads the movie at an assign path (a loose file) and sizes the player; false when the movie has
  // no frames (it cannot be read) or there is no control. Playing starts with play.
  bool loadMovie(const std::string& path, int width, int height);
  // Lays the control out to width x height and rebuilds the DIB section and, unless the texture is
  // strictly larger both ways, the texture. On failure the player is left without buffers.
  bool resize(int width, int height);

  // The control's Play; clears the pause count.
  void play();
  // The control's StopPlay.
  void stop();
  // Counted: each pause needs its resume; the first pause stops the control, the last resume plays.
  void pause(bool paused);
  bool isPlaying() const;
  // The frame the movie shows, counted from 0, and the movie's number of frames; -1 and 0 without a
  // control.
  int getCurrentFrame() const;
  int getFrameCount() const;
  void setLoop(bool loop);
  // The control's quality number.
  void setQuality(int quality);

  // Draws the movie's current frame (refreshing the texture first when the movie's frame differs
  // from the last one any player refreshed) with the server's sprite: the source rectangle in
  // texture pixels at (x, y), colour ARGB times the server's multipliers, scale and rotation centre
  // two floats each or null (1:1; the middle of the rectangle), rotation in radians. Draws nothing
  // without a texture.
  void update(float x, float y, const aRect& source, uint32_t color, const float* scale = nullptr,
              float rotation = 0.0f, const float* centre = nullptr);

  // Draws the movie's current frame into the texture now, whatever frame the last refresh of any
  // player showed: a movie drawn as it loads costs nothing in the first frame that shows it.
  void refreshTexture();
  // Back to the movie's first frame, drawn into the texture at once unless the texture shows it
  // already; playing goes on with play.
  void rewind();
  // Takes over the other player's control, movie, buffers, texture and pause count, and gives it
  // this one's: a movie loaded and drawn ahead in a spare player starts at once. The next update
  // refreshes the texture only when the movie's frame differs from the one it shows.
  void swapMovie(aFlashPlayer& other);

  // Pause or resume every player, in address order.
  static void pauseAll(bool paused);

  // ---- State, for the scene player and tests ----
  bool hasControl() const { return m_flash != nullptr; }
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  int getTextureWidth() const { return m_textureWidth; }
  int getTextureHeight() const { return m_textureHeight; }
  int getPauseCount() const { return m_pauseCount; }
  IDirect3DTexture8* getTexture() const { return m_texture; }
  const void* getDibBits() const { return m_dibBits; }
  static const std::set<aFlashPlayer*>& getPlayers() { return s_players; }
  // The frame number the last refresh of any player showed; -1 when the next update must refresh.
  static int32_t getLastFrame() { return s_lastFrame; }

 private:
  void createControl();
  void releaseBuffers();
  void releaseTexture();
  int bytesPerPixel() const;

  aGraphServer* m_graphServer = nullptr;
  HMODULE m_module = nullptr;
  aControlSite* m_site = nullptr;
  IShockwaveFlash* m_flash = nullptr;
  IOleObject* m_oleObject = nullptr;
  void* m_dibBits = nullptr;
  HDC m_memoryDC = nullptr;
  HBITMAP m_dib = nullptr;
  IDirect3DTexture8* m_texture = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_textureWidth = 0;
  int m_textureHeight = 0;
  int m_pauseCount = 0;
  // The movie frame the texture shows; -1 when it shows none.
  LONG m_textureFrame = -1;

  static std::set<aFlashPlayer*> s_players;
  static int32_t s_lastFrame;
};
