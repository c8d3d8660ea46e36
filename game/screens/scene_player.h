// The cut scenes: Flash movies under the scenes folder, played one at a time in the "cut_scene"
// window, whose "frame" widget shows the movie and whose buttons skip it while it runs, or replay it
// or go on once it has ended. While a scene plays the application draws only this window.
#pragma once

#include "engine/flash/a_flashplayer.h"

#include <string>

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

class ScenePlayer : public aFlashPlayer {
 public:
  ScenePlayer();
  ScenePlayer(const ScenePlayer&) = delete;
  ScenePlayer& operator=(const ScenePlayer&) = delete;

  // Finds the window and its four children under the root, hides the window and subscribes the
  // movie's drawing and the buttons. The GUI must outlive the player's use of them.
  void SetupGui(GUI::Widget* root);
  // Nothing plays when the movie cannot be loaded.
  void Play(const std::string& name);
  // Once the movie has stopped by itself: replay and continue in place of skip.
  void Update();
  // Skip and continue: the movie stops and the window closes.
  bool Stop(const GUI::EventArgs& args);
  bool Replay(const GUI::EventArgs& args);
  // The window, while a scene plays.
  void Draw();
  // The movie's current frame at the "frame" widget.
  bool OnFrameRender(const GUI::EventArgs& args);

  bool IsScenePlaying() const { return m_playing; }
  const std::string& GetSceneName() const { return m_sceneName; }

 private:
  static void Show(GUI::Widget* widget, bool visible);

  GUI::Widget* m_window = nullptr;
  GUI::Widget* m_frame = nullptr;
  GUI::Widget* m_skip = nullptr;
  GUI::Widget* m_replay = nullptr;
  GUI::Widget* m_continue = nullptr;
  bool m_playing = false;
  std::string m_sceneName;
};
