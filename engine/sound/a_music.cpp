/*
 * Loads a whole track into memory and opens a looping stream over it. play and stop drive a single
 * channel. The volume setters store their values, which reach the sound system only while a
 * channel is held.
 */
#include "engine/sound/a_music.h"

#include "engine/file/a_fileserver.h"
#include "engine/sound/a_soundsystem.h"
#include "engine/util/a_log.h"
#include "platform/fmod3.h"

aMusic::aMusic(const std::string& fileName, float masterVolume) : m_masterVolume(masterVolume) {
  // Registered before any early return, so every track, even one that fails to load, is balanced
  // by the destructor's removal.
  sound_addFmodUser();
  if (!sound_isKnownFile(fileName)) {
    writeLog("aMusic. Unknown music extension: %s", fileName.c_str());
    return;
  }
  aFileServer* files = aFileServer::lpSingleton;
  m_file.load(files ? files->manglePath(fileName) : fileName);
  m_stream = FSOUND_Stream_Open(m_file.getData(), FSOUND_LOADMEMORY | FSOUND_HW2D | FSOUND_LOOP_NORMAL, 0,
                                m_file.getSize());
  if (!m_stream) writeLog("aMusic. Error loading music: %s", fileName.c_str());
}

aMusic::~aMusic() {
  FSOUND_Stream_Close(m_stream);
  sound_removeFmodUser();
}

void aMusic::play() {
  FSOUND_Stream_Stop(m_stream);
  // Started paused so that setMasterVolume can apply both stored volumes before the first sample
  // is heard.
  m_channel = FSOUND_Stream_PlayEx(FSOUND_FREE, m_stream, nullptr, 1);
  setMasterVolume(m_masterVolume);
  FSOUND_SetPaused(m_channel, 0);
}

void aMusic::stop() {
  FSOUND_Stream_Stop(m_stream);
  m_channel = -1;
}

bool aMusic::isPlaying() const { return m_channel >= 0 && FSOUND_IsPlaying(m_channel) != 0; }

void aMusic::setVolume(float volume) {
  m_volume = sound_clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

void aMusic::setMasterVolume(float masterVolume) {
  m_masterVolume = sound_clamp(masterVolume, 0.0f, 1.0f);
  applyVolume();
}

void aMusic::applyVolume() {
  if (m_channel >= 0) FSOUND_SetVolume(m_channel, sound_channelVolume(m_volume, m_masterVolume));
}
