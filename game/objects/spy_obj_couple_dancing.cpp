/*
 * Two strips for one findable object: a front strip cut from the picture named after the object,
 * over a back strip from the picture with the back suffix. Both restart from their first frame
 * after every pause. Update counts the pause only while the pair is in the picture, not vanishing
 * and not dancing; then StartDance restarts both strips and the music and draws a new pause
 * length. A picked click stops the music, marks the linked object found and starts the vanish,
 * during which the front grows while the back keeps playing.
 */
#include "game/objects/spy_obj_couple_dancing.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"

namespace {
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjCoupleDancingClass, &SpyObjectFactory::Create<SpyObjCoupleDancing>);
}  // namespace

SpyObjCoupleDancing::SpyObjCoupleDancing(SpyObjectHost* room, const std::string& name) : SpyObject(room, name) {}

void SpyObjCoupleDancing::LoadProperties(aOptionsFile& file) {
  SpyObject::LoadProperties(file);
  // The frame words are width, height, count and seconds per frame, not a rate. Missing words give
  // 0, and 0 or less keeps the strips' default frame time.
  const std::vector<std::string> frame = objectkeys::Words(file, names::kDancingFrameKey);
  const int width = frame.size() > 0 ? strToInt(frame[0]) : 0;
  const int height = frame.size() > 1 ? strToInt(frame[1]) : 0;
  const int count = frame.size() > 2 ? strToInt(frame[2]) : 0;
  const float interval = frame.size() > 3 ? strToFloat(frame[3]) : 0.0f;
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  aImage* front = images ? images->getImage(m_name, Group()) : nullptr;
  aImage* back = images ? images->getImage(m_name + names::kDancingBackSuffix, Group()) : nullptr;
  m_front.createFromGrid(front, nullptr, width, height, count);
  m_back.createFromGrid(back, nullptr, width, height, count);
  for (aAnim* strip : {&m_front, &m_back}) {
    if (interval > 0.0f) strip->setFrameTime(interval);
    strip->m_startFlags = 0;
  }
  const aFloatPair pause = strToPoint(objectkeys::String(file, names::kDancingPauseKey));
  m_pauseMin = pause.x;
  m_pauseMax = pause.y;
  // The first pause is drawn here; each dance draws the next one.
  m_pauseLength = RandomBetween(m_pauseMin, m_pauseMax);
  m_pauseTimer = 0.0f;
  m_music = nullptr;
  if (file.hasKey(names::kDancingMusicKey)) {
    aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr;
    // Without the key or a sound manager, the pair dances with no music.
    if (sounds) m_music = sounds->getSound(file.getString(names::kDancingMusicKey), Group());
  }
}

void SpyObjCoupleDancing::ReleaseResources() {
  StopMusic();
  m_music = nullptr;
  m_front.clearFrames();
  m_back.clearFrames();
  SpyObject::ReleaseResources();
}

bool SpyObjCoupleDancing::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjCoupleDancingClass || SpyObject::IsKindOf(key);
}

void SpyObjCoupleDancing::StopMusic() {
  // Checked first so that Click and FinishVanish can both call it.
  if (m_music && m_music->isPlaying()) m_music->stop();
}

void SpyObjCoupleDancing::StartDance() {
  if (m_music) m_music->play(false, aSound::kKeepVolume, aSound::kKeepPan);
  for (aAnim* strip : {&m_front, &m_back}) {
    strip->firstFrame();
    strip->reset();
  }
  m_pauseTimer = 0.0f;
  m_pauseLength = RandomBetween(m_pauseMin, m_pauseMax);
}

void SpyObjCoupleDancing::Update(float dt) {
  // The back strip goes on while the front vanishes; the front stops advancing once the vanish
  // starts.
  m_back.update(dt);
  if (!m_vanishing) m_front.update(dt);
  // Found dancers dance no more.
  if (m_state == kInPicture && !m_vanishing && !IsDancing()) {
    m_pauseTimer += dt;
    if (m_pauseTimer >= m_pauseLength) StartDance();
  }
  SpyObject::Update(dt);
}

bool SpyObjCoupleDancing::HitTest(int x, int y) {
  return FrameHit(m_front, x, y);
}

bool SpyObjCoupleDancing::Click(bool picked, SpyObject* /*partner*/) {
  if (!picked) return false;
  StopMusic();
  if (m_linked) m_linked->SetState(kFound, true);
  // The vanish timer starts at 0, so the growth begins at once.
  m_timer = 0.0f;
  m_vanishing = true;
  return true;
}

void SpyObjCoupleDancing::FinishVanish() {
  SpyObject::FinishVanish();
  StopMusic();
}

void SpyObjCoupleDancing::SetHighlight(bool on) {
  // Filling the pause timer makes the next Update start a dance, as long as the pair is in the
  // picture, not vanishing and not already dancing.
  if (on) m_pauseTimer = m_pauseLength;
  SpyObject::SetHighlight(on);
}

void SpyObjCoupleDancing::Draw(uint32_t colour) {
  if (m_state != kInPicture) return;
  m_back.drawAt(m_x, m_y, colour);
  // The back is always drawn in place. Only the front grows during the vanish, drawn in opaque
  // white.
  if (!m_vanishing) {
    m_front.drawAt(m_x, m_y, colour);
    return;
  }
  float at[2], scale[2];
  GrowthPlacement(at, scale);
  m_front.draw(at, 0xFFFFFFFFu, scale);
}
