/*
 * An image object whose picture is cut into a grid of frames and played by an aAnim in one of
 * three modes: loop, ping-pong or once. LoadProperties builds the strip, its timing and its mode
 * from the options file. ResetState and Click rewind or start it. Update advances it and, in
 * played-once mode, brings the end object into the picture when the last frame is reached. Hit
 * tests and drawing use the frame shown, and once the vanish timer reaches 0 the growth takes over
 * drawing.
 */
#include "game/objects/spy_obj_anim.h"

#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"
#include "game/objects/spy_object_host.h"

#include <algorithm>

namespace {
const bool s_registered = SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjAnimClass, &SpyObjectFactory::Create<SpyObjAnim>);
}  // namespace

// m_interval starts from the anim's own frame time, which LoadProperties keeps when no positive
// rate is given.
SpyObjAnim::SpyObjAnim(SpyObjectHost* room, const std::string& name) : SpyObjImage(room, name), m_interval(m_anim.m_frameTime) {}

bool SpyObjAnim::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  const bool pending = record.GetBool();
  const bool started = record.GetBool();
  const bool endReached = record.GetBool();
  const uint16_t low = record.GetU8();
  // The frame comes as two bytes, low byte first: bytes 0x05 and 0x01 give 0x0105, that is 261.
  const int16_t frame = static_cast<int16_t>(low | record.GetU8() << 8);
  const bool playing = record.GetBool();
  Record common = ReadRecord(record);
  // Every field is read into a local first, so a short record returns false and leaves the object
  // unchanged.
  if (!RecordComplete(record)) return false;
  m_pending = pending;
  m_started = started;
  m_endReached = endReached;
  // A strip that has lost frames since the save keeps its last one.
  const int last = std::max(m_anim.getFrameCount() - 1, 0);
  // The saved frame is clamped into the strip. Frame 12 of an 8-frame strip becomes 7, and a
  // negative frame becomes 0. With no frames, last is 0.
  m_anim.setFrame(static_cast<uint16_t>(std::clamp<int>(frame, 0, last)), 0);
  if (playing) {
    m_anim.reset();
  } else {
    m_anim.m_stopped = 1;
  }
  ApplyRecord(common);
  return true;
}

void SpyObjAnim::Save(SaveLoadSystem& /*system*/, SaveWriter& out) {
  out.PutBool(m_pending);
  out.PutBool(m_started);
  out.PutBool(m_endReached);
  // Written low byte first, the order Load reads the bytes back in.
  const uint16_t frame = static_cast<uint16_t>(m_anim.getFrame());
  out.PutU8(static_cast<uint8_t>(frame));
  out.PutU8(static_cast<uint8_t>(frame >> 8));
  out.PutBool(!m_anim.m_stopped);
  WriteRecord(out);
}

void SpyObjAnim::LoadProperties(aOptionsFile& file) {
  SpyObjImage::LoadProperties(file);
  const std::vector<std::string> size = objectkeys::Words(file, names::kAnimFrameSizeKey);
  const int frameWidth = size.size() > 0 ? strToInt(size[0]) : 0;
  const int frameHeight = size.size() > 1 ? strToInt(size[1]) : 0;
  // Missing size words give a width or height of 0. A missing frame count key gives 0 frames.
  m_anim.createFromGrid(m_image, &m_source, frameWidth, frameHeight, objectkeys::Int(file, names::kAnimFrameCountKey, 0));
  ReadShape();
  if (file.hasKey(names::kAnimFpsKey)) {
    const float fps = objectkeys::Float(file, names::kAnimFpsKey, 0.0f);
    // A rate of 0 or less would give an animation that never ends: the interval stays.
    if (fps > 0.0f) {
      m_interval = 1.0f / fps;
    } else {
      writeLogAssert("SpyObjAnim::LoadProperties", "fps > 0", __FILE__, __LINE__);
    }
  }
  m_anim.setFrameTime(m_interval);
  m_mode = objectkeys::Int(file, names::kAnimModeKey, kModeLoop);
  // Any mode number other than 1 or 2 plays as a loop. A played-once strip gets no loop flags, so
  // it stops at its end.
  if (m_mode != kModePingPong && m_mode != kModeOnce) m_mode = kModeLoop;
  m_loopFlags = m_mode == kModeLoop ? aAnim::kLoop : m_mode == kModePingPong ? aAnim::kLoop | aAnim::kPingPong : 0;
  m_anim.m_startFlags = m_loopFlags;
  m_endObject = nullptr;
  // The end object is looked up only when the key is present and a room is set; otherwise it stays
  // null.
  if (file.hasKey(names::kAnimEndObjectKey) && m_room) {
    m_endObject = m_room->FindObjectByName(file.getString(names::kAnimEndObjectKey), false);
  }
  m_replay = objectkeys::Flag(file, names::kAnimReplayKey, true);
}

void SpyObjAnim::ReleaseResources() {
  m_anim.clearFrames();
  SpyObjImage::ReleaseResources();
}

void SpyObjAnim::ResetState() {
  SpyObjImage::ResetState();
  m_anim.firstFrame();
  // A played-once strip rewinds in the stopped state, and its end object goes out of play until
  // the end is reached again.
  if (m_mode == kModeOnce) {
    m_started = false;
    m_endReached = false;
    m_anim.m_stopped = 1;
    if (m_endObject) m_endObject->SetState(kOutOfPlay, true);
    // If the strip had been started before, it is started again through an unpicked Click, which
    // also sets m_pending again from m_replay. FinishVanish then runs right away.
    if (m_pending) {
      Click(false, nullptr);
      FinishVanish();
    }
  } else {
    m_anim.reset();
    m_started = true;
  }
}

bool SpyObjAnim::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjAnimClass || SpyObjImage::IsKindOf(key);
}

void SpyObjAnim::Update(float dt) {
  if (!Growing()) m_anim.update(dt);
  // m_endReached makes the end fire once per run, so the end object's state is not set again on
  // every later frame.
  if (m_mode == kModeOnce && m_started && !m_endReached && m_anim.isLastFrame()) {
    m_endReached = true;
    if (m_endObject) m_endObject->SetState(kInPicture, true);
  }
  SpyObjImage::Update(dt);
}

bool SpyObjAnim::HitTest(int x, int y) {
  // Without a shape map, the frame's own hit test decides. With one, a point hits when it is
  // opaque or in a hole, and never while the object is vanishing or shown as a silhouette.
  if (m_shape.empty()) return FrameHit(m_anim, x, y);
  return !m_vanishing && !m_silhouette && (FrameShapeAt(x, y) & (kShapeOpaque | kShapeHole)) != 0;
}

uint8_t SpyObjAnim::FrameShapeAt(int x, int y) const {
  const aSpriteFrame* frame = m_anim.getFrameAt(m_anim.getFrame());
  // x and y are relative to the object and are moved into the frame's place in the source picture.
  // With a frame rect at x 64, point 10 reads the shape at 74.
  if (!frame || frame->hidden || x < 0 || y < 0 || x >= frame->rect.width || y >= frame->rect.height) return 0;
  return ShapeAt(frame->rect.x + x, frame->rect.y + y);
}

bool SpyObjAnim::IsInHole(int x, int y) const { return (FrameShapeAt(x, y) & kShapeHole) != 0; }

bool SpyObjAnim::IsInOutline(int x, int y) const {
  return !m_vanishing && !m_silhouette && (FrameShapeAt(x, y) & kShapeOutline) != 0;
}

bool SpyObjAnim::Hides(const SpyObject* object) const {
  return m_mode == kModeOnce && object && object == m_endObject && !m_endReached;
}

aRect SpyObjAnim::ShownSource() const {
  const aSpriteFrame* frame = m_anim.getFrameAt(m_anim.getFrame());
  return frame && !frame->hidden ? frame->rect : aRect{};
}

std::vector<aRect> SpyObjAnim::HoleAreas() const {
  // None until the frames are cut.
  std::vector<aRect> frames;
  // One rectangle per frame, in frame order.
  for (int32_t index = 0; index < m_anim.getFrameCount(); ++index) frames.push_back(m_anim.getFrameAt(index)->rect);
  return frames;
}

void SpyObjAnim::Reset() {
  m_pending = false;
  SpyObjImage::Reset();
}

bool SpyObjAnim::IsVanishing() const {
  // An animation without frames never stops: it must not hold the room up.
  return m_vanishing || (m_mode == kModeOnce && m_started && !m_anim.m_stopped && m_anim.getFrameCount() > 0);
}

bool SpyObjAnim::Click(bool picked, SpyObject* partner) {
  bool taken = false;
  // In played-once mode, only the first click starts the strip, even an unpicked one. Later clicks
  // go on to the pick handling.
  if (m_mode == kModeOnce && !m_started) {
    m_anim.firstFrame();
    m_anim.reset();
    m_started = true;
    m_pending = m_replay;
    taken = true;
  }
  // An unpicked click reports only whether it started the strip.
  if (!picked) return taken;
  // With a partner, the object is marked found at once, without a vanish.
  if (partner) {
    SetState(kFound, true);
    return true;
  }
  if (m_vanishFlag) {
    // A played-once strip of 8 frames at 0.1 s sets the timer to -0.8. Growing then stays false
    // for 0.8 s while the strip runs to its end. In other modes the growth starts at once.
    m_vanishing = true;
    // A played-once animation runs to its end before the growth starts.
    m_timer = m_mode == kModeOnce ? -(m_interval * static_cast<float>(m_anim.getFrameCount())) : 0.0f;
  }
  if (m_linked) m_linked->SetState(kFound, true);
  return true;
}

void SpyObjAnim::Enter() {
  SpyObjImage::Enter();
  // Looping and ping-pong strips restart on entering; a played-once strip keeps its state.
  if (m_mode != kModeOnce) m_anim.reset();
}

void SpyObjAnim::Draw(uint32_t colour) {
  if (m_state != kInPicture) return;
  // While growing, the frame is drawn at the placement and scale from GrowthPlacement, in opaque
  // white instead of the colour passed in.
  if (!Growing()) {
    m_anim.drawAt(m_x, m_y, colour);
    return;
  }
  float at[2], scale[2];
  GrowthPlacement(at, scale);
  m_anim.draw(at, 0xFFFFFFFFu, scale);
}
