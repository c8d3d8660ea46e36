// The cut scenes: Flash movies under the scenes folder, played one at a time in the "cut_scene"
// window, whose "frame" widget shows the movie and whose buttons skip it while it runs, or replay it
// or go on once it has ended. While a scene plays the application draws only this window. The
// movie's words are captions: texts of the locale files shown in text boxes of the window over the
// movie, frame by frame as the movie's captions file says.
#pragma once

#include "engine/flash/a_flashplayer.h"

#include <memory>
#include <string>
#include <vector>

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

class ScenePlayer : public aFlashPlayer {
 public:
  // One line of a captions file.
  struct Caption {
    int first = 0, last = 0;
    std::string box, key;
  };

  ScenePlayer();
  ScenePlayer(const ScenePlayer&) = delete;
  ScenePlayer& operator=(const ScenePlayer&) = delete;

  // Finds the window and its four children under the root, hides the window and subscribes the
  // movie's drawing and the buttons. The GUI must outlive the player's use of them.
  void SetupGui(GUI::Widget* root);
  // Nothing plays when the movie cannot be loaded. A scene prepared ahead, or still loaded from
  // its last showing, starts at once on its first frame, already drawn.
  void Play(const std::string& name);
  // Loads the scene into a spare player and draws its first frame there, at a level's load, so that
  // the frame that plays it only shows it; nothing is shown now. One scene is kept prepared.
  void Prepare(const std::string& name);
  const std::string& GetPreparedName() const { return m_preparedName; }
  // Once the movie has stopped by itself: replay and continue in place of skip. The captions follow
  // the movie's frame.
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

  // The captions file of a movie, and its lines; a line that is not "first last box key" with
  // 0 <= first <= last is logged and left out.
  static std::string CaptionsFile(const std::string& movie);
  static std::vector<Caption> ReadCaptions(const std::string& file);

 private:
  static void Show(GUI::Widget* widget, bool visible);
  // Each caption box shows the caption of the movie's frame, faded at its ends, or nothing.
  void ShowCaptions();
  // The pointer is not seen over a scene while it plays, until the mouse moves or the scene ends.
  void HidePointer();
  void ShowPointer();

  struct Shown {
    Caption caption;
    GUI::Widget* box = nullptr;
    std::wstring text;
  };

  GUI::Widget* m_window = nullptr;
  GUI::Widget* m_frame = nullptr;
  GUI::Widget* m_skip = nullptr;
  GUI::Widget* m_replay = nullptr;
  GUI::Widget* m_continue = nullptr;
  bool m_playing = false;
  // The pointer is hidden, and where the mouse was when it was.
  bool m_pointerHidden = false;
  int32_t m_pointerX = 0;
  int32_t m_pointerY = 0;
  std::string m_sceneName;
  std::vector<Shown> m_captions;
  // Every box a caption of the scene uses, emptied when no caption of it is on.
  std::vector<GUI::Widget*> m_boxes;
  int m_lastFrame = 0;
  // The scene this player's control holds and its captions file's lines, and the same of the one a
  // spare player holds ready: both read with the movie.
  std::string m_loadedName;
  std::vector<Caption> m_lines;
  std::unique_ptr<aFlashPlayer> m_prepared;
  std::string m_preparedName;
  std::vector<Caption> m_preparedLines;
};
