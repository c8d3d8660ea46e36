// A stand-in for the game application in gameplay tests: managers handed in by the test, level
// state in plain fields, and every message box and call noted so tests can check them.
#pragma once

#include "game/core/game_context.h"

#include <string>
#include <vector>

namespace gametest {

struct QueuedBox {
  std::string box;
  int flags = 0;
  std::wstring text;     // for ShowMessageBox: empty, the key is in textKey
  std::string textKey;
  aImage* image = nullptr;
  aSound* sound = nullptr;
  aRect part;
};

class FakeGameContext : public GameContext {
 public:
  aImageManager* GetImageManager() override { return imageManager; }
  aSoundManager* GetSoundManager() override { return soundManager; }
  ParticlesManager* GetParticlesManager() override { return particlesManager; }

  int GetLevelCount() const override { return levelCount; }
  bool IsLevelComplete() override { return levelComplete; }
  void CloseLevel() override { ++closeLevelCalls; }
  int GetHintState() override { return hintState; }
  int GetHintsLeft() const override { return hintsLeft; }
  void SetHintsLeft(int hints) override { hintsLeft = hints; }
  void UpdateMapProgress() override { ++mapProgressCalls; }
  void ShowHelp() override { ++helpCalls; }
  void SetMusicVolume(float volume) override { musicVolume = volume; }

  bool QueueMessageBox(const std::string& box, int flags, const std::wstring& text, aImage* image, aSound* sound) override {
    boxes.push_back({box, flags, text, std::string(), image, sound, aRect{}});
    modal = modal || boxesAreModal;
    return true;
  }
  bool ShowMessageBox(const std::string& box, int flags, const std::string& textKey, aImage* image, aSound* sound) override {
    boxes.push_back({box, flags, std::wstring(), textKey, image, sound, aRect{}});
    modal = modal || boxesAreModal;
    return true;
  }
  bool ShowMessageBoxPart(const std::string& box, int flags, const std::string& textKey, aImage* image, const aRect& part,
                          aSound* sound) override {
    boxes.push_back({box, flags, std::wstring(), textKey, image, sound, part});
    modal = modal || boxesAreModal;
    return true;
  }
  bool IsModalShown() override { return modal; }

  aImageManager* imageManager = nullptr;
  aSoundManager* soundManager = nullptr;
  ParticlesManager* particlesManager = nullptr;
  int levelCount = 6;
  bool levelComplete = false;
  int closeLevelCalls = 0;
  int hintState = -1;
  int hintsLeft = 3;
  int mapProgressCalls = 0;
  int helpCalls = 0;
  float musicVolume = 1.0f;
  bool modal = false;
  // As in the game, a box shown is modal until the test says it is closed.
  bool boxesAreModal = false;
  std::vector<QueuedBox> boxes;
};

}  // namespace gametest
