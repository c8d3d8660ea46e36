// What rooms, hidden objects and bonus rounds use of the game application. GameApp implements it;
// tests give a small stand-in, so gameplay code never includes the application's own header.
#pragma once

#include "engine/gfx/a_rect.h"

#include <string>

class aImage;
class aImageManager;
class aSound;
class aSoundManager;
class ParticlesManager;

class GameContext {
 public:
  // The one context of the run (the game application, or a test's stand-in); null when none.
  static GameContext* Get() { return s_current; }

  GameContext();
  virtual ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // ---- Managers (owned by the application; null before its resources are loaded) ----
  virtual aImageManager* GetImageManager() = 0;
  virtual aSoundManager* GetSoundManager() = 0;
  virtual ParticlesManager* GetParticlesManager() = 0;

  // ---- The level (the current player's level and stage are in g_player) ----
  virtual int GetLevelCount() const = 0;
  // Over the level's search rooms: everything needed is found.
  virtual bool IsLevelComplete() = 0;
  virtual void CloseLevel() = 0;
  // -1 without a current room, else the current room's answer (1 a hint can be given, 0 not now).
  virtual int GetHintState() = 0;
  virtual int GetHintsLeft() const = 0;
  virtual void SetHintsLeft(int hints) = 0;
  virtual void UpdateMapProgress() = 0;
  virtual void ShowHelp() = 0;
  // The volume of the level's music (rooms set their own while the player is inside).
  virtual void SetMusicVolume(float volume) = 0;

  // ---- Message boxes (the queue of the application) ----
  // flags: what happens when the last box closes (0 nothing, 1 map, 3 salon, 4 detective's room,
  // 6 highlight the room buttons, 0x82 close the level, 0x85 restart the level); bit 0x80 refuses
  // further boxes while this one waits.
  virtual bool QueueMessageBox(const std::string& box, int flags, const std::wstring& text, aImage* image, aSound* sound) = 0;
  // The same with a text key of the locale server; an empty key gives an empty text.
  virtual bool ShowMessageBox(const std::string& box, int flags, const std::string& textKey, aImage* image, aSound* sound) = 0;
  // The same showing one part of the image (one face of a strip, say); a part of width 0 is the
  // whole image.
  virtual bool ShowMessageBoxPart(const std::string& box, int flags, const std::string& textKey, aImage* image,
                                  const aRect& part, aSound* sound) = 0;
  // A message box is queued or the help window is open.
  virtual bool IsModalShown() = 0;

 private:
  static GameContext* s_current;
};
