/*
 * The shared base of room objects. It provides typed key readers over the options file and a save
 * record of position, state, container position, vanishing flag and timer, plus the state,
 * highlight and vanish timing every kind inherits. LoadProperties reads the common keys and links
 * the object to its silhouette by name. Update advances m_timer while the object vanishes or is
 * highlighted, and that timer drives both the pulse scale and the highlight alpha. SetState passes
 * a state on through the link unless the object is found for good.
 */
#include "game/objects/spy_object.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_sprite.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/objects/spy_object_host.h"
#include "gui/a_guidrawing.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>

namespace objectkeys {

// Each reader returns its fallback when the key is absent, and parses only keys that are present.
std::string String(const aOptionsFile& file, const char* key) { return file.hasKey(key) ? file.getString(key) : std::string(); }

int Int(const aOptionsFile& file, const char* key, int fallback) { return file.hasKey(key) ? file.getInt(key) : fallback; }

float Float(const aOptionsFile& file, const char* key, float fallback) {
  return file.hasKey(key) ? strToFloat(file.getString(key)) : fallback;
}

bool Flag(const aOptionsFile& file, const char* key, bool fallback) {
  return file.hasKey(key) ? file.getInt(key) != 0 : fallback;
}

std::vector<std::string> Words(const aOptionsFile& file, const char* key) {
  std::vector<std::string> words;
  // The list is read from the file's current section.
  if (file.hasKey(key)) file.getStringList(words, file.getSectionName(), key);
  return words;
}

}  // namespace objectkeys

namespace {
// A static empty name, so Group can return a reference even for objects without a room.
const std::string kNoGroup;
}  // namespace

// The save key is "o:" plus the room name, ":" and the object name, with an empty room name when
// there is none. For example, object "cup" in room "kitchen" saves as "o:kitchen:cup". A name
// starting with the silhouette prefix marks a silhouette, which the hit tests shown here refuse.
SpyObject::SpyObject(SpyObjectHost* room, const std::string& name)
    : SaveLoadEntity("o:" + (room ? room->GetRoomName() : kNoGroup) + ":" + name),
      m_app(GameContext::Get()),
      m_room(room),
      m_name(name),
      m_alphaThreshold(names::kDefaultAlphaThreshold),
      m_silhouette(name.compare(0, 2, names::kSilhouettePrefix) == 0) {}

SpyObject::~SpyObject() = default;

const std::string& SpyObject::Group() const { return m_room ? m_room->GetRoomName() : kNoGroup; }

void SpyObject::WriteRecord(SaveWriter& out) const {
  // The field order must match ReadRecord. Subclasses write their own fields before this record,
  // as the heap container does.
  out.PutF32(m_x);
  out.PutF32(m_y);
  out.PutI32(m_state);
  out.PutI32(m_posInContainer);
  out.PutBool(m_vanishing);
  out.PutF32(m_timer);
}

SpyObject::Record SpyObject::ReadRecord(SaveReader& in) {
  Record record;
  record.x = in.GetF32();
  record.y = in.GetF32();
  record.state = in.GetI32();
  record.posInContainer = in.GetI32();
  record.vanishing = in.GetBool();
  record.timer = in.GetF32();
  return record;
}

void SpyObject::ApplyRecord(const Record& record) {
  m_x = record.x;
  m_y = record.y;
  m_state = record.state;
  m_posInContainer = record.posInContainer;
  m_vanishing = record.vanishing;
  m_timer = record.timer;
}

bool SpyObject::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  // All fields are read first and applied only if the reader reports the record complete, so a
  // short record changes nothing.
  Record read = ReadRecord(record);
  if (!RecordComplete(record)) return false;
  ApplyRecord(read);
  return true;
}

void SpyObject::Save(SaveLoadSystem& /*system*/, SaveWriter& out) { WriteRecord(out); }

void SpyObject::LoadProperties(aOptionsFile& file) {
  // The alpha threshold and vanish flag fall back to their current values, so a key missing on
  // reload keeps the value set before.
  m_alphaThreshold = objectkeys::Int(file, names::kObjectAlphaKey, m_alphaThreshold);
  m_vanishFlag = objectkeys::Flag(file, names::kObjectVanishKey, m_vanishFlag);
  if (file.hasKey(names::kObjectPickupSoundKey)) {
    aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr;
    if (sounds) m_pickupSound = sounds->getSound(file.getString(names::kObjectPickupSoundKey), Group());
  }
  const std::string itemPrefix = names::kItemObjectPrefix;
  // Item names swap the item prefix for the silhouette prefix, and any other name gets the
  // silhouette-of prefix in front. The link stays null when the room has no such object.
  const std::string silhouette = m_name.compare(0, itemPrefix.size(), itemPrefix) == 0
                                     ? names::kSilhouettePrefix + m_name.substr(itemPrefix.size())
                                     : names::kSilhouetteOfPrefix + m_name;
  m_linked = m_room ? m_room->FindObjectByName(silhouette, true) : nullptr;
  m_posInContainer = objectkeys::Int(file, names::kObjectPosInContainerKey, 0);
  m_itemClickOnly = objectkeys::Flag(file, names::kObjectItemClickOnlyKey, true);
  // x is shifted by the room picture's left edge, so the keys give positions within the picture.
  m_x = objectkeys::Float(file, names::kObjectXKey, 0.0f) + names::kRoomPictureLeft;
  m_y = objectkeys::Float(file, names::kObjectYKey, 0.0f);
  m_state = kInPicture;
}

void SpyObject::ReleaseResources() {}

void SpyObject::ResetState() {
  m_vanishing = false;
  m_highlighted = false;
}

bool SpyObject::IsKindOf(const std::string& /*key*/) const { return false; }

void SpyObject::Update(float dt) {
  if (m_vanishing) {
    m_timer += dt;
    // When the vanish time ends, the object becomes found only if its vanish flag is set, and
    // without passing that to its link.
    if (m_timer >= names::kVanishSeconds) {
      m_vanishing = false;
      if (m_vanishFlag) SetState(kFound, false);
    }
  } else if (m_highlighted) {
    m_timer += dt;
  }
}

bool SpyObject::HitTest(int /*x*/, int /*y*/) { return false; }

bool SpyObject::IsInHole(int /*x*/, int /*y*/) const { return false; }

bool SpyObject::IsInOutline(int /*x*/, int /*y*/) const { return false; }

bool SpyObject::Hides(const SpyObject* /*object*/) const { return false; }

aRect SpyObject::GetPlaceRect() const { return GetScreenRect(); }

void SpyObject::Reset() {}

void SpyObject::SetState(int state, bool propagate) {
  // Once the object is found for good, the state stays kFound whatever is asked. Propagation
  // passes the resulting state down the link, and each linked object passes it on to its own link.
  m_state = m_foundForGood ? kFound : state;
  if (propagate && m_linked) m_linked->SetState(m_state, true);
}

bool SpyObject::IsVanishing() const { return m_vanishing; }

bool SpyObject::Click(bool /*picked*/, SpyObject* /*partner*/) { return false; }

bool SpyObject::IsEmpty() const { return false; }

void SpyObject::Enter() {}

void SpyObject::FinishVanish() {
  // Advances the timer by a fixed step through Update, so the vanish end and the found state
  // follow the same path as normal timing.
  Update(names::kFinishVanishStep);
  m_highlighted = false;
}

void SpyObject::SetHighlight(bool on) {
  m_highlighted = on;
  if (on) m_timer = 0.0f;
}

void SpyObject::DrawHighlighted() {
  Draw(0xFFFFFFFFu);
  if (m_vanishing || !m_highlighted) return;
  // The alpha swings around 0.6 by the amplitude, clamped to 0..1, then scaled to a byte; alpha
  // 0.6 gives 153. It is drawn as a second white pass in blend mode 1 over the normal draw.
  const float alpha = std::clamp(0.6f + names::kHighlightAmplitude * std::sin(m_timer * names::kHighlightSpeed), 0.0f, 1.0f);
  const uint32_t byte = static_cast<uint32_t>(std::lround(alpha * 255.0f));
  aGraphServer* server = GUI::GraphServer();
  if (server) server->setBlendMode(1);
  Draw(byte << 24 | 0xFFFFFFu);
  if (server) server->setBlendMode(0);
}

void SpyObject::GetCentre(float out[2], bool absolute) const {
  out[0] = GetWidth() / 2.0f;
  out[1] = GetHeight() / 2.0f;
  if (absolute) {
    out[0] += m_x;
    out[1] += m_y;
  }
}

uint32_t SpyObject::ColourAt(int /*x*/, int /*y*/) const { return 0; }

bool SpyObject::GetDrawnCircle(float /*centre*/[2], float& /*radius*/) const { return false; }

aRect SpyObject::GetScreenRect() const {
  const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
  // Sizes are rounded and clamped to 0..65535 to fit the 16-bit width and height.
  const auto size = [&](float value) { return static_cast<uint16_t>(std::clamp(whole(value), 0, 0xFFFF)); };
  return aRect{GUI::ClampTo16(whole(m_x)), GUI::ClampTo16(whole(m_y)), size(GetWidth()), size(GetHeight())};
}

void SpyObject::PlayPickupSound(aSound* fallback) {
  aSound* sound = m_pickupSound ? m_pickupSound : fallback;
  if (sound) sound->play(false, aSound::kKeepVolume, 0.0f);
}

float SpyObject::PulseScale() const {
  const float twoPi = 6.2831853f;
  // The scale runs from 1 to 1.5 as the sine goes from -1 to 1, since (sin + 1) * 0.25 adds 0 to
  // 0.5.
  return 1.0f + (std::sin(twoPi * m_timer / names::kPulsePeriod - names::kPulsePhase) + 1.0f) * 0.25f;
}

bool SpyObject::FrameHit(const aSprite& frames, int x, int y) const {
  if (m_vanishing || m_silhouette) return false;
  if (x < 0 || y < 0 || x >= frames.getFrameWidth() || y >= frames.getFrameHeight()) return false;
  return IsOpaque(frames.getPixel(x, y));
}

void SpyObject::GrowthPlacement(float at[2], float scale[2]) const {
  const float s = PulseScale();
  scale[0] = scale[1] = s;
  // The position moves so the scaled object keeps its centre. For example, width 100 at scale 1.5
  // starts 25 pixels left of m_x.
  at[0] = m_x + GetWidth() * (1.0f - s) / 2.0f;
  at[1] = m_y + GetHeight() * (1.0f - s) / 2.0f;
}

float SpyObject::RandomBetween(float min, float max) {
  // Spreads crtRand over min..max, reaching max when crtRand returns CRT_RAND_MAX.
  return min + (max - min) * static_cast<float>(crtRand()) / static_cast<float>(CRT_RAND_MAX);
}
