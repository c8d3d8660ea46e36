// The sound-system sample behind an aSound. A sound and its copies share one decoded sample by a
// plain count: it is freed (stopping any channel still playing it) when the last of them goes, so a
// copy never plays freed data whatever the order of destruction. Each record counts one user of the
// sound system.
#pragma once

#include <string>

struct FSOUND_SAMPLE;

class aSoundSample {
 public:
  // Loads a ".wav", ".mp3" or ".ogg" file whole and hands it to the sound system, which decodes it.
  // A failure leaves a null handle after a log line.
  explicit aSoundSample(const std::string& fileName);
  // Shares the other record's sample.
  explicit aSoundSample(const aSoundSample& other);
  ~aSoundSample();
  aSoundSample& operator=(const aSoundSample&) = delete;

  FSOUND_SAMPLE* getHandle() const { return m_shared->handle; }

 private:
  struct Shared {
    FSOUND_SAMPLE* handle = nullptr;
    int users = 1;
  };
  Shared* m_shared = nullptr;
};
