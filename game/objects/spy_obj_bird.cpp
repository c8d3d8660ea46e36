/*
 * A decoration that cycles through four phases. It holds pose strip A for a random time, plays
 * transition strip C forwards to pose B, holds B, then plays C backwards to A. m_byPhase maps the
 * phase number to its strip, so Update, HitTest, Draw and the size queries all use the strip of
 * the current phase. Each hold draws a new length between two bounds from the options file.
 */
#include "game/objects/spy_obj_bird.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"

namespace {
const bool s_registered = SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjBirdClass, &SpyObjectFactory::Create<SpyObjBird>);
}  // namespace

SpyObjBird::SpyObjBird(SpyObjectHost* room, const std::string& name) : SpyObject(room, name) {}

// The strip words are image name, frame width, height, count and frames per second. Missing words
// give 0, and a rate of 0 or less keeps the strip's default frame time. With no words at all the
// image is null and a line is logged.
void SpyObjBird::LoadStrip(aOptionsFile& file, const char* key, aAnim& anim, int32_t flags) {
  const std::vector<std::string> words = objectkeys::Words(file, key);
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  aImage* image = images && !words.empty() ? images->getImage(words[0], Group()) : nullptr;
  if (words.empty()) writeLog("SpyObjBird: no %s strip for '%s'", key, m_name.c_str());
  const int width = words.size() > 1 ? strToInt(words[1]) : 0;
  const int height = words.size() > 2 ? strToInt(words[2]) : 0;
  const int count = words.size() > 3 ? strToInt(words[3]) : 0;
  anim.createFromGrid(image, nullptr, width, height, count);
  const float fps = words.size() > 4 ? strToFloat(words[4]) : 0.0f;
  if (fps > 0.0f) anim.setFrameTime(1.0f / fps);
  anim.m_startFlags = flags;
}

void SpyObjBird::LoadProperties(aOptionsFile& file) {
  SpyObject::LoadProperties(file);
  LoadStrip(file, names::kBirdAnimAKey, m_a, aAnim::kLoop);
  LoadStrip(file, names::kBirdAnimBKey, m_b, aAnim::kLoop);
  // A and B loop while held. C has no loop flag, so its stop marks the end of a transition.
  LoadStrip(file, names::kBirdAnimCKey, m_c, 0);
  const aFloatPair hold = strToPoint(objectkeys::String(file, names::kBirdHoldKey));
  m_holdMin = hold.x;
  m_holdMax = hold.y;
}

void SpyObjBird::ReleaseResources() {
  m_a.clearFrames();
  m_b.clearFrames();
  m_c.clearFrames();
  SpyObject::ReleaseResources();
}

void SpyObjBird::ResetState() {
  SpyObject::ResetState();
  m_phase = kHoldA;
  m_holdTimer = RandomBetween(m_holdMin, m_holdMax);
  m_a.firstFrame();
  m_a.reset();
}

bool SpyObjBird::IsKindOf(const std::string& key) const { return key == names::kSpyObjBirdClass || SpyObject::IsKindOf(key); }

void SpyObjBird::Hold() {
  // Flipping bit 1 turns a transition into its hold: 0 (to A) becomes 2 (holds A), and 1 (to B)
  // becomes 3 (holds B).
  m_phase ^= 2;
  m_holdTimer = RandomBetween(m_holdMin, m_holdMax);
  aAnim& held = *m_byPhase[m_phase];
  // The hold starts mid-strip: an 8-frame strip starts at frame 4, the same frame Update waits for
  // before leaving the hold.
  held.setFrame(static_cast<uint16_t>(held.getFrameCount() / 2), 0);
  held.reset();
}

void SpyObjBird::Update(float dt) {
  if (m_state != kInPicture) return;
  aAnim& current = *m_byPhase[m_phase];
  current.update(dt);
  if (m_phase == kHoldA || m_phase == kHoldB) {
    m_holdTimer -= dt;
    // A hold ends only when its timer has run out and the looping strip is back at its middle
    // frame, so each turn starts from the same frame.
    if (m_holdTimer <= 0.0f && current.getFrame() == current.getFrameCount() / 2) {
      const bool fromA = m_phase == kHoldA;
      // From A, C plays forwards from its first frame; from B, it plays backwards from its last.
      m_c.m_startFlags = fromA ? 0 : aAnim::kBackward;
      if (fromA) {
        m_c.firstFrame();
      } else {
        m_c.lastFrame();
      }
      m_c.reset();
      m_phase = fromA ? kToB : kToA;
    }
  } else if (m_c.m_stopped || m_c.getFrameCount() == 0) {
    // A transition without frames never stops by itself.
    Hold();
  }
  SpyObject::Update(dt);
}

bool SpyObjBird::HitTest(int x, int y) {
  return FrameHit(Current(), x, y);
}

void SpyObjBird::Draw(uint32_t colour) {
  if (m_state != kInPicture) return;
  Current().drawAt(m_x, m_y, colour);
}
