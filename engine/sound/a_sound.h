// One playable sound effect: a sound-system sample with its own loop flag, pan, volume, master
// volume and the channel it last started. The sound manager keeps the game's named sounds and
// their clones; rooms, ambient sounds and the GUI fetch them by key and play them.
#pragma once

#include "engine/sound/a_soundsample.h"

#include <memory>
#include <string>

class aSound {
 public:
  // Pan runs from kMinPan (left) through 0 (centre) to 1 (right).
  static constexpr float kMinPan = -1.0f;
  // Arguments of play that keep the stored volume or pan.
  static constexpr float kKeepVolume = kMinPan;
  static constexpr float kKeepPan = -2.0f;

  // The volume is stored as given; it is clamped on the first play or set.
  aSound(const std::string& fileName, float volume);
  // Same settings and sample as the other, no channel.
  aSound(const aSound& other);
  aSound& operator=(const aSound&) = delete;
  // Stops its channel, so a deleted sound never goes on playing.
  ~aSound();

  // Stops the previous playing first: one aSound never plays twice at once (clones do). Nothing
  // starts while every channel is busy.
  void play(bool loop = false, float volume = kKeepVolume, float pan = kKeepPan);
  void stop();
  bool isPlaying() const;
  // Each clamps to its range, stores and applies to the channel.
  void setVolume(float volume);
  void setMasterVolume(float masterVolume);
  void setPan(float pan);

  float getVolume() const { return m_volume; }
  float getMasterVolume() const { return m_masterVolume; }
  float getPan() const { return m_pan; }
  bool isLooping() const { return m_loop; }
  int getChannel() const { return m_channel; }

 private:
  void applyVolume();

  std::unique_ptr<aSoundSample> m_sample;
  bool m_loop = false;
  float m_pan = 0.0f;
  float m_masterVolume = 1.0f;
  float m_volume = 1.0f;
  int m_channel = -1;
};
