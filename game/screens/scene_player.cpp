#include "game/screens/scene_player.h"

#include "engine/util/a_log.h"
#include "game/app/names.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"

namespace {
const uint32_t kWhite = 0xFFFFFFFFu;
}  // namespace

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
  m_window->SetVisible(false);
  if (m_frame) m_frame->SubscribeEvent(GUI::Events::EndRender, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::OnFrameRender));
  if (m_continue) m_continue->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::Stop));
  if (m_skip) m_skip->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::Stop));
  if (m_replay) m_replay->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<ScenePlayer>(this, &ScenePlayer::Replay));
}

void ScenePlayer::Play(const std::string& name) {
  m_sceneName = name;
  const int width = m_frame ? m_frame->GetArea().width : 0;
  const int height = m_frame ? m_frame->GetArea().height : 0;
  if (!m_window || !loadMovie(names::kScenesFolder + name, width, height)) {
    writeLog("ScenePlayer: scene \"%s\" cannot be played", name.c_str());
    return;
  }
  setQuality(names::kSceneQuality);
  setLoop(false);
  play();
  Show(m_continue, false);
  Show(m_skip, true);
  Show(m_replay, false);
  m_playing = true;
  m_window->SetVisible(true);
  m_window->BringToFront();
}

void ScenePlayer::Update() {
  // A paused movie (the game lost the focus) has not ended.
  if (!m_playing || isPlaying() || getPauseCount() > 0) return;
  Show(m_continue, true);
  Show(m_skip, false);
  Show(m_replay, true);
}

bool ScenePlayer::Stop(const GUI::EventArgs& /*args*/) {
  stop();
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
  source.width = static_cast<uint16_t>(getWidth());
  source.height = static_cast<uint16_t>(getHeight());
  update(static_cast<float>(m_frame->GetAbsoluteX()), static_cast<float>(m_frame->GetAbsoluteY()), source, kWhite);
  return true;
}
