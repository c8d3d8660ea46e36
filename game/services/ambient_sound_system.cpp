/*
 * Reads an ambient file into a list of sounds, one per section, each with a clone of a sound found
 * in the manager. Each sound carries its own lists of delay, volume, pan and duration ranges.
 * Start draws each sound's first pause. Update counts each timer, plays the sound with a drawn
 * volume and pan once its pause is over, and shapes a looped play into fade-in, hold and fade-out.
 * When the sound stops, a new pause is drawn. Start and Stop only act on a change of state.
 */
#include "game/services/ambient_sound_system.h"

#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "platform/crt.h"

namespace {

// The key's numbers (separated by commas or blanks) two by two; a number without a partner is
// dropped.
std::vector<AmbientSoundSystem::Range> readRanges(const aOptionsFile& file, const char* key) {
  std::vector<AmbientSoundSystem::Range> ranges;
  // A missing key gives an empty list, which PickFromRanges turns into 0.
  if (!file.hasKey(key)) return ranges;
  const std::string text = file.getString(key);
  std::vector<float> numbers;
  size_t at = 0;
  while (at < text.size()) {
    size_t start = text.find_first_not_of(", \t", at);
    if (start == std::string::npos) break;
    size_t end = text.find_first_of(", \t", start);
    if (end == std::string::npos) end = text.size();
    numbers.push_back(strToFloat(text.substr(start, end - start)));
    at = end;
  }
  // Example: "1, 2 5 8 3" gives the pairs 1..2 and 5..8, and the 3 is dropped.
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) ranges.push_back({numbers[i], numbers[i + 1]});
  return ranges;
}

}  // namespace

AmbientSoundSystem::AmbientSoundSystem(aSoundManager* sounds, const std::string& path, const std::string& group)
    : m_manager(sounds) {
  aOptionsFile file(path);
  LoadConfig(file, group);
}

AmbientSoundSystem::AmbientSoundSystem(aSoundManager* sounds, aOptionsFile& file, const std::string& group)
    : m_manager(sounds) {
  LoadConfig(file, group);
}

AmbientSoundSystem::~AmbientSoundSystem() {
  for (AmbientSound& entry : m_sounds) {
    entry.sound->stop();
    // m_sounds is filled only when there is a manager, so this never reaches a null one.
    m_manager->deleteSound(entry.sound);
  }
  m_sounds.clear();
}

void AmbientSoundSystem::LoadConfig(aOptionsFile& file, const std::string& group) {
  if (!m_manager) return;
  for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
    const std::string name = file.getSectionName();
    aSound* source = nullptr;
    // A sound in the group wins over an ungrouped sound of the same name.
    if (m_manager->hasSound(name, group)) {
      source = m_manager->getSound(name, group);
    } else if (m_manager->hasSound(name, "")) {
      source = m_manager->getSound(name, "");
    }
    aSound* copy = source ? m_manager->cloneSound(source) : nullptr;
    if (!copy) {
      writeLog("AmbientSoundSystem: no sound \"%s\", its section is skipped", name.c_str());
      continue;
    }
    AmbientSound entry;
    entry.sound = copy;
    entry.initialDelays = readRanges(file, names::kAmbientInitialDelaysKey);
    entry.delays = readRanges(file, names::kAmbientDelaysKey);
    entry.volumes = readRanges(file, names::kAmbientVolumesKey);
    entry.pans = readRanges(file, names::kAmbientPansKey);
    entry.looped = file.hasKey(names::kAmbientLoopKey) && file.getInt(names::kAmbientLoopKey) != 0;
    // Durations are read only for looped sounds; the others end when their sound does.
    if (entry.looped) entry.durations = readRanges(file, names::kAmbientDurationsKey);
    entry.fadeTime = file.hasKey(names::kAmbientFadeTimeKey) ? strToFloat(file.getString(names::kAmbientFadeTimeKey))
                                                              : names::kAmbientDefaultFadeTime;
    m_sounds.push_back(std::move(entry));
  }
}

float AmbientSoundSystem::PickFromRanges(const std::vector<Range>& ranges) {
  if (ranges.empty()) return 0.0f;
  // First a pair is drawn at random, then a value within it; with 0..1 and 5..6, either span may
  // be chosen.
  const Range& range = ranges[static_cast<size_t>(crtRand()) % ranges.size()];
  return range.min + (range.max - range.min) * static_cast<float>(crtRand()) / static_cast<float>(CRT_RAND_MAX);
}

void AmbientSoundSystem::Start() {
  if (m_running) return;
  m_running = true;
  for (AmbientSound& entry : m_sounds) {
    entry.sound->stop();
    // With no initial delays the wait is 0, so the first Update starts the sound.
    entry.wait = PickFromRanges(entry.initialDelays);
    entry.playing = false;
    entry.timer = 0.0f;
  }
}

void AmbientSoundSystem::Stop() {
  if (!m_running) return;
  m_running = false;
  for (AmbientSound& entry : m_sounds) {
    entry.sound->stop();
    entry.playing = false;
  }
}

void AmbientSoundSystem::Update(float dt) {
  if (!m_running) return;
  for (AmbientSound& entry : m_sounds) {
    entry.timer += dt;
    // A non-looped play leaves the timer and wait as they are; it ends when the sound stops, which
    // is checked below.
    if (!entry.playing && entry.timer >= entry.wait) {
      entry.volume = PickFromRanges(entry.volumes);
      // A looped play starts silent and fades in.
      entry.sound->play(entry.looped, entry.looped ? 0.0f : entry.volume, PickFromRanges(entry.pans));
      entry.playing = true;
      if (entry.looped) {
        // From here on, wait holds the loop's duration, timed from zero.
        entry.wait = PickFromRanges(entry.durations);
        entry.timer = 0.0f;
      }
    }
    if (entry.playing && entry.looped) {
      // A negative duration never ends: the play holds its volume after the fade-in.
      const float total = 2.0f * entry.fadeTime + entry.wait;
      if (entry.wait >= 0.0f && entry.timer >= total) {
        entry.sound->stop();
      } else if (entry.timer < entry.fadeTime) {
        entry.sound->setVolume(entry.volume * entry.timer / entry.fadeTime);
      } else if (entry.wait < 0.0f || entry.timer < entry.wait + entry.fadeTime) {
        entry.sound->setVolume(entry.volume);
      } else {
        entry.sound->setVolume(entry.volume * (total - entry.timer) / entry.fadeTime);
      }
    }
    // Any finished play, whether it ended by itself or by the stop above, draws a new pause from
    // delays.
    if (entry.playing && !entry.sound->isPlaying()) {
      entry.playing = false;
      entry.wait = PickFromRanges(entry.delays);
      entry.timer = 0.0f;
    }
  }
}
