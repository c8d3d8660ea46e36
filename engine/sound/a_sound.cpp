/*
 * Plays one sample on at most one channel at a time. It keeps loop, pan and volume so they can be
 * reapplied on each play and to a live channel.
 */
#include "engine/sound/a_sound.h"

#include "engine/sound/a_soundsystem.h"
#include "platform/fmod3.h"

aSound::aSound(const std::string& fileName, float volume)
    : m_sample(std::make_unique<aSoundSample>(fileName)), m_volume(volume) {}

// A copy gets its own sample object and the settings but not the other's channel, so it starts
// silent.
aSound::aSound(const aSound& other)
    : m_sample(std::make_unique<aSoundSample>(*other.m_sample)),
      m_loop(other.m_loop),
      m_pan(other.m_pan),
      m_masterVolume(other.m_masterVolume),
      m_volume(other.m_volume) {}

aSound::~aSound() { stop(); }

void aSound::play(bool loop, float volume, float pan) {
  stop();
  // When every channel is busy, play returns without sound and leaves the stored loop, pan and
  // volume unchanged.
  if (FSOUND_GetChannelsPlaying() >= FSOUND_GetMaxChannels()) return;
  m_channel = FSOUND_PlaySoundEx(FSOUND_FREE, m_sample->getHandle(), nullptr, 1);
  if (pan != kKeepPan) m_pan = pan;
  if (volume != kKeepVolume) m_volume = volume;
  m_loop = loop;
  if (m_channel >= 0) FSOUND_SetLoopMode(m_channel, loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
  setVolume(m_volume);
  setPan(m_pan);
  FSOUND_SetPaused(m_channel, 0);
}

void aSound::stop() {
  if (m_channel < 0) return;
  FSOUND_StopSound(m_channel);
  m_channel = -1;
}

bool aSound::isPlaying() const { return m_channel >= 0 && FSOUND_IsPlaying(m_channel) != 0; }

void aSound::setVolume(float volume) {
  m_volume = sound_clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

void aSound::setMasterVolume(float masterVolume) {
  m_masterVolume = sound_clamp(masterVolume, 0.0f, 1.0f);
  applyVolume();
}

void aSound::setPan(float pan) {
  m_pan = sound_clamp(pan, kMinPan, 1.0f);
  // Maps pan to 128 plus 127 times pan, truncated toward zero: 0 gives 128, 0.5 gives 191 and 1
  // gives 255.
  if (m_channel >= 0) FSOUND_SetPan(m_channel, 128 - static_cast<int>(m_pan * -127.0));
}

void aSound::applyVolume() {
  if (m_channel >= 0) FSOUND_SetVolume(m_channel, sound_channelVolume(m_volume, m_masterVolume));
}
