// One music track, streamed by the sound system from the whole file held in memory. It counts as
// one user of the sound system for its whole life. The game shell makes the menu and level tracks,
// sets their volume and plays, stops and deletes them.
#pragma once

#include "engine/file/a_filebuffer.h"

#include <string>

struct FSOUND_STREAM;

class aMusic {
 public:
  // Loads a ".wav", ".mp3" or ".ogg" track (any letter case); nothing plays yet. A failure leaves a
  // track that plays nothing, after a log line.
  explicit aMusic(const std::string& fileName, float masterVolume = 1.0f);
  // Closes the stream (which stops it) before the file data it reads from goes.
  ~aMusic();
  aMusic(const aMusic&) = delete;
  aMusic& operator=(const aMusic&) = delete;

  // Starts from the beginning, on a fresh channel, looping until stopped.
  void play();
  void stop();
  bool isPlaying() const;
  // Each clamps to 0..1, stores and applies to a playing channel.
  void setVolume(float volume);
  void setMasterVolume(float masterVolume);

  float getVolume() const { return m_volume; }
  float getMasterVolume() const { return m_masterVolume; }
  bool isLoaded() const { return m_stream != nullptr; }

 private:
  void applyVolume();

  FSOUND_STREAM* m_stream = nullptr;
  int m_channel = -1;
  // The stream reads from this memory while it plays.
  aFileBuffer m_file;
  float m_volume = 1.0f;
  float m_masterVolume = 1.0f;
};
