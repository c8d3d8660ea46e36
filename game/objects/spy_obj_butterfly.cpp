/*
 * A looping animation that alternates rests and flights. While resting, the strip is stopped and a
 * rest timer runs. When the timer reaches a random rest length, StartFlight flips the direction,
 * picks a random frame interval and restarts the strip. Update then stops the strip again near the
 * end it is heading for, up to a random slack of frames short of that end.
 */
#include "game/objects/spy_obj_butterfly.h"

#include "engine/util/a_convert.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"
#include "platform/crt.h"

namespace {
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjButterflyClass, &SpyObjectFactory::Create<SpyObjButterfly>);
}  // namespace

SpyObjButterfly::SpyObjButterfly(SpyObjectHost* room, const std::string& name) : SpyObjAnim(room, name) {}

void SpyObjButterfly::LoadProperties(aOptionsFile& file) {
  SpyObjAnim::LoadProperties(file);
  // Without a fastest rate, both bounds equal the loaded interval, so every flight has the same
  // speed. A fastest rate of 20 gives a shortest interval of 0.05 s.
  m_intervalMin = m_intervalMax = m_interval;
  const float fastest = objectkeys::Float(file, names::kButterflyFpsMaxKey, 0.0f);
  if (fastest > 0.0f) m_intervalMax = 1.0f / fastest;
  const aFloatPair rest = strToPoint(objectkeys::String(file, names::kButterflyRestKey));
  m_restMin = rest.x;
  m_restMax = rest.y;
  m_slack = objectkeys::Int(file, names::kButterflySlackKey, 0);
  if (m_slack < 0) m_slack = 0;
}

void SpyObjButterfly::ResetState() {
  // The mode is forced to loop before the base reset, so a butterfly never takes the played-once
  // path.
  m_mode = kModeLoop;
  SpyObjAnim::ResetState();
  // At rest with the wings at the first frame, as if a flight backwards had just ended: the next
  // flight goes forwards.
  m_anim.m_stopped = 1;
  m_anim.m_startFlags = aAnim::kLoop | aAnim::kBackward;
  m_restTimer = 0.0f;
  m_restLength = RandomBetween(m_restMin, m_restMax);
}

bool SpyObjButterfly::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjButterflyClass || SpyObjAnim::IsKindOf(key);
}

void SpyObjButterfly::StartFlight() {
  const float interval = RandomBetween(m_intervalMin, m_intervalMax);
  if (interval > 0.0f) m_anim.setFrameTime(interval);
  // Flipping the backward flag makes flights alternate direction. ResetState sets the flag, so the
  // first flip makes the first flight go forwards.
  m_anim.m_startFlags ^= aAnim::kBackward;
  m_anim.reset();
  m_restTimer = 0.0f;
  m_restLength = RandomBetween(m_restMin, m_restMax);
}

void SpyObjButterfly::Update(float dt) {
  if (IsResting() && !m_vanishing) {
    m_restTimer += dt;
    if (m_restTimer >= m_restLength) StartFlight();
  }
  SpyObjAnim::Update(dt);
  if (IsResting()) return;
  // The reach is drawn anew on every update. With slack 2 it is 0, 1 or 2, so a forward flight on
  // 8 frames stops at frame 7, 6 or 5.
  const int reach = m_slack > 0 ? crtRand() % (m_slack + 1) : 0;
  const bool backwards = (m_anim.m_flags & aAnim::kBackward) != 0;
  const int frame = m_anim.getFrame();
  if (backwards ? frame <= reach : frame >= m_anim.getFrameCount() - 1 - reach) m_anim.m_stopped = 1;
}
