// What sounds and music share: the one process-wide count of sound-system users (every sound
// sample and every music track counts one while it lives; the first opens the sound system on the
// application's window, the last closes it, a later one opens it again) and the channel volume.
#pragma once

#include <string>

// Turns volume x master volume (0..1) into a channel volume (0..255); sounds and music share it.
const float kFmodVolumeFactor = 255.0f;

// volume x master volume x the factor, truncated toward zero.
int sound_channelVolume(float volume, float masterVolume);
// Clamps to low..high; NaN (from a bad data file) gives low.
float sound_clamp(float value, float low, float high);
// True for a ".wav", ".mp3" or ".ogg" file, the extension in any letter case: what sounds and music
// load.
bool sound_isKnownFile(const std::string& fileName);

void sound_addFmodUser();
void sound_removeFmodUser();
int sound_getFmodUserCount();
// Forgets every user and closes the sound system when it is open. For tests.
void sound_resetFmodUsers();
