/*
 * Opens the sound system on the first registered user and closes it when the count falls back to
 * zero, alongside the volume, clamp and extension helpers that sounds and music use.
 */
#include "engine/sound/a_soundsystem.h"

#include "engine/file/a_file.h"
#include "engine/kernel/a_application.h"
#include "platform/crt.h"
#include "platform/fmod3.h"

namespace {
// Main thread only, like every media object.
int g_fmodUserCount = 0;

void openSoundSystem() {
  // The stand-in needs no window; without an application it is opened on none.
  aApplication* app = aApplication::lpSingleton;
  FSOUND_SetHWND(app ? app->getWindow() : nullptr);
  FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND);
  // 44100 Hz output with 32 channels; the effects master stays at the full 255, so each channel's
  // own volume does all the scaling.
  FSOUND_Init(44100, 32, FSOUND_INIT_USEDEFAULTMIDISYNTH);
  FSOUND_SetSFXMasterVolume(255);
}
}  // namespace

void sound_addFmodUser() {
  if (g_fmodUserCount == 0) openSoundSystem();
  ++g_fmodUserCount;
}

void sound_removeFmodUser() {
  // A removal after sound_resetFmodUsers finds zero and returns, so the count never goes negative.
  if (g_fmodUserCount <= 0) return;
  if (--g_fmodUserCount == 0) FSOUND_Close();
}

int sound_getFmodUserCount() { return g_fmodUserCount; }

void sound_resetFmodUsers() {
  if (g_fmodUserCount > 0) FSOUND_Close();
  g_fmodUserCount = 0;
}

int sound_channelVolume(float volume, float masterVolume) {
  // Example: volume 0.5 and master 0.5 give 0.25 x 255 = 63.75, which truncates to 63.
  return static_cast<int>(volume * masterVolume * kFmodVolumeFactor);
}

float sound_clamp(float value, float low, float high) {
  if (!(value > low)) return low;
  return value > high ? high : value;
}

bool sound_isKnownFile(const std::string& fileName) {
  const std::string extension = file_getExtension(fileName);
  for (const char* known : {".wav", ".mp3", ".ogg"}) {
    if (stricmp(extension.c_str(), known) == 0) return true;
  }
  return false;
}
