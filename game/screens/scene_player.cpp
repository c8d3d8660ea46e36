/*
 * Plays cut scenes on itself as an aFlashPlayer, inside widgets found once by SetupGui, which Play
 * and Prepare need first. Play uses a spare player filled by Prepare when it matches the name and
 * size, reuses the loaded movie when it matches, or loads the movie fresh. It then lays out the
 * captions and shows the window. Update, called each frame, fades the captions by the current
 * frame and swaps the buttons once the movie ends. OnFrameRender draws the movie when the frame
 * widget renders, and the button handlers Stop and Replay end or restart the scene.
 */
#include "game/screens/scene_player.h"

#include "engine/file/a_file.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"
#include "engine/util/a_stringlist.h"
#include "game/core/names.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiserver.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"

#include <algorithm>
#include <cstdio>

namespace {
const uint32_t kWhite = 0xFFFFFFFFu;
}  // namespace

std::string ScenePlayer::CaptionsFile(const std::string& movie) {
  const std::string extension = names::kSceneMovieExtension;
  const bool hasExtension =
      movie.size() >= extension.size() && movie.compare(movie.size() - extension.size(), extension.size(), extension) == 0;
  return names::kScenesFolder + (hasExtension ? movie.substr(0, movie.size() - extension.size()) : movie) +
         names::kSceneCaptionsExtension;
}

std::vector<ScenePlayer::Caption> ScenePlayer::ReadCaptions(const std::string& file) {
  std::vector<Caption> captions;
  if (!file_exists(file)) return captions;
  aStringList lines(file);
  for (lines.first(); !lines.isEnd(); lines.next()) {
    const std::string& line = lines.getLine();
    // Empty lines and lines starting with ';' are comments.
    if (line.empty() || line[0] == ';') continue;
    Caption caption;
    char box[64] = {}, key[128] = {}, rest = 0;
    // The trailing %c catches any fifth token, so "10 40 box key" is read but "10 40 box key
    // extra" counts 5 fields and is rejected. The field widths leave room for the terminator.
    if (std::sscanf(line.c_str(), "%d %d %63s %127s %c", &caption.first, &caption.last, box, key, &rest) != 4 ||
        caption.first < 0 || caption.last < caption.first) {
      writeLog("ScenePlayer: %s: not a caption: \"%s\"", file.c_str(), line.c_str());
      continue;
    }
    caption.box = box;
    caption.key = key;
    captions.push_back(caption);
  }
  return captions;
}

ScenePlayer::ScenePlayer() = default;

void ScenePlayer::Show(GUI::Widget* widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

void ScenePlayer::SetupGui(GUI::Widget* root) {
  m_window = root ? root->FindChild(names::kCutScene, true) : nullptr;
  if (!m_window) {
    writeLog("ScenePlayer: no window \"%s\"; cut scenes are not shown", names::kCutScene);
    return;
  }
  // The children are looked for inside the window only: their names repeat elsewhere.
  m_frame = m_window->FindChild(names::kSceneFrame, true);
  m_skip = m_window->FindChild(names::kSceneSkip, true);
  m_continue = m_window->FindChild(names::kSceneContinue, true);
  m_replay = m_window->FindChild(names::kSceneReplay, true);
  // The window stays hidden until Play.
  m_window->SetVisible(false);
  if (m_frame) m_frame->SubscribeEvent(GUI::Events::EndRender, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::OnFrameRender));
  if (m_continue) m_continue->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::Stop));
  if (m_skip) m_skip->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::Stop));
  if (m_replay) m_replay->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::Replay));
}

void ScenePlayer::Play(const std::string& name) {
  m_sceneName = name;
  // Without a frame widget the movie is sized 0 x 0.
  const int width = m_frame ? m_frame->GetArea().width : 0;
  const int height = m_frame ? m_frame->GetArea().height : 0;
  if (!m_window) {
    writeLog("ScenePlayer: scene \"%s\" cannot be played", name.c_str());
    return;
  }
  // The spare is used only for the same name at the frame's current size. Its movie is swapped in,
  // its captions are moved, and it is then released.
  if (m_prepared && m_preparedName == name && m_prepared->getWidth() == width && m_prepared->getHeight() == height) {
    swapMovie(*m_prepared);
    m_loadedName = name;
    m_lines = std::move(m_preparedLines);
    m_prepared.reset();
    m_preparedName.clear();
    m_preparedLines.clear();
    rewind();
  } else if (m_loadedName == name && getTexture() && getWidth() == width && getHeight() == height) {
    rewind();
  } else if (loadMovie(names::kScenesFolder + name, width, height)) {
    m_loadedName = name;
    m_lines = ReadCaptions(CaptionsFile(name));
    // Draws the first frame now, so the first shown frame is ready.
    refreshTexture();
  } else {
    // The loaded name is cleared so that the next Play loads again.
    m_loadedName.clear();
    m_lines.clear();
    writeLog("ScenePlayer: scene \"%s\" cannot be played", name.c_str());
    return;
  }
  setQuality(names::kSceneQuality);
  setLoop(false);
  play();
  // Boxes of the previous scene are emptied before the list is rebuilt.
  for (GUI::Widget* box : m_boxes) box->SetText(L"");
  m_boxes.clear();
  m_captions.clear();
  for (const Caption& caption : m_lines) {
    // A caption naming a box the window lacks is logged and left out.
    GUI::Widget* box = m_window->FindChild(caption.box, true);
    if (!box) {
      writeLog("ScenePlayer: scene \"%s\" has no caption box \"%s\"", name.c_str(), caption.box.c_str());
      continue;
    }
    // The locale text is looked up once per Play, not per frame.
    m_captions.push_back(Shown{caption, box, localeText(caption.key)});
    if (std::find(m_boxes.begin(), m_boxes.end(), box) == m_boxes.end()) m_boxes.push_back(box);
  }
  // Captions that end on this frame are not faded out in ShowCaptions.
  m_lastFrame = getFrameCount() - 1;
  Show(m_continue, false);
  Show(m_skip, true);
  Show(m_replay, false);
  m_playing = true;
  m_window->SetVisible(true);
  m_window->BringToFront();
  ShowCaptions();
  HidePointer();
}

void ScenePlayer::HidePointer() {
  GUI::Server* server = GUI::Server::getSingleton();
  const aInputServer* input = aApplication::lpSingleton ? aApplication::lpSingleton->getInputServer() : nullptr;
  if (!server || !input) return;
  // The position is kept so that Update can show the pointer again when the mouse moves.
  input->getCursorPos(m_pointerX, m_pointerY);
  server->ShowMouseCursor(false);
  m_pointerHidden = true;
}

void ScenePlayer::ShowPointer() {
  if (!m_pointerHidden) return;
  m_pointerHidden = false;
  if (GUI::Server* server = GUI::Server::getSingleton()) server->ShowMouseCursor(true);
}

void ScenePlayer::ShowCaptions() {
  const int frame = getCurrentFrame();
  for (GUI::Widget* box : m_boxes) {
    const Shown* on = nullptr;
    for (const Shown& shown : m_captions) {
      // With overlapping captions for one box, the last matching line of the file wins.
      if (shown.box == box && shown.caption.first <= frame && frame <= shown.caption.last) on = &shown;
    }
    if (!on) {
      if (!box->GetText().empty()) box->SetText(L"");
      continue;
    }
    if (box->GetText() != on->text) box->SetText(on->text);
    const float fade = static_cast<float>(names::kSceneCaptionFadeFrames);
    // With a fade of 10 frames and a first frame of 100, alpha is 0.1 on frame 100 and reaches 1
    // on frame 109.
    float alpha = std::min(1.0f, (frame - on->caption.first + 1) / fade);
    // The fade-out mirrors the fade-in, counted back from the last frame; a caption lasting to the
    // movie's end keeps full alpha.
    if (on->caption.last < m_lastFrame) alpha = std::min(alpha, (on->caption.last - frame + 1) / fade);
    box->SetAlpha(alpha);
  }
}

void ScenePlayer::Prepare(const std::string& name) {
  const int width = m_frame ? m_frame->GetArea().width : 0;
  const int height = m_frame ? m_frame->GetArea().height : 0;
  // A scene already prepared is not loaded again.
  if (!m_window || (m_prepared && m_preparedName == name)) return;
  m_preparedName.clear();
  m_preparedLines.clear();
  // The spare player is reused across Prepare calls.
  if (!m_prepared) m_prepared = std::make_unique<aFlashPlayer>();
  if (!m_prepared->loadMovie(names::kScenesFolder + name, width, height)) {
    writeLog("ScenePlayer: scene \"%s\" cannot be prepared", name.c_str());
    m_prepared.reset();
    return;
  }
  m_prepared->refreshTexture();
  m_preparedName = name;
  m_preparedLines = ReadCaptions(CaptionsFile(name));
}

void ScenePlayer::Update() {
  if (m_playing) ShowCaptions();
  if (m_pointerHidden) {
    const aInputServer* input = aApplication::lpSingleton ? aApplication::lpSingleton->getInputServer() : nullptr;
    int32_t x = m_pointerX, y = m_pointerY;
    if (input) input->getCursorPos(x, y);
    // Any mouse movement shows the pointer again.
    if (x != m_pointerX || y != m_pointerY) ShowPointer();
  }
  // A paused movie (the game lost the focus) has not ended.
  if (!m_playing || isPlaying() || getPauseCount() > 0) return;
  // Ended: the way on is to be clicked.
  ShowPointer();
  // Runs on every Update after the end, which keeps the ended-movie buttons in place.
  Show(m_continue, true);
  Show(m_skip, false);
  Show(m_replay, true);
}

bool ScenePlayer::Stop(const GUI::EventArgs& /*args*/) {
  // Serves both the skip and continue buttons.
  stop();
  ShowPointer();
  m_playing = false;
  Show(m_window, false);
  return true;
}

bool ScenePlayer::Replay(const GUI::EventArgs& /*args*/) {
  Play(m_sceneName);
  return true;
}

void ScenePlayer::Draw() {
  if (m_playing && m_window) m_window->Draw();
}

bool ScenePlayer::OnFrameRender(const GUI::EventArgs& /*args*/) {
  if (!m_frame) return true;
  aRect source;
  // The source covers the whole movie; the other fields keep their defaults.
  source.width = static_cast<uint16_t>(getWidth());
  source.height = static_cast<uint16_t>(getHeight());
  // Draws at the frame's absolute position, in white.
  update(static_cast<float>(m_frame->GetAbsoluteX()), static_cast<float>(m_frame->GetAbsoluteY()), source, kWhite);
  return true;
}
