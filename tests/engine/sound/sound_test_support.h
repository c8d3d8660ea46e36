// Shared set-up of the engine's sound tests: the sound system without a device (the mixer moves only
// when a test pulls frames), sound files written into a temporary folder, and the engine log.
#pragma once

#include "engine/sound/a_soundsystem.h"
#include "platform/testing.h"
#include "tests/support/log_capture.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace qp2dtest {

// Mono 44100 Hz at one level throughout, so a channel's volume and pan read straight off the mix.
const int16_t kLevel = 16000;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qpTestAudioWithoutDevice(true);
    qpTestResetSoundCalls();
    m_dir = makeTempDir("sounds");
  }
  void TearDown() override {
    sound_resetFmodUsers();
    qpTestAudioWithoutDevice(false);
  }

  // Writes a sound file under the folder (one sub-folder level is made) and returns its path.
  std::string writeSound(const std::string& name, SoundFormat format = SoundFormat::Wav, int frames = 4410) {
    std::vector<int16_t> samples = format == SoundFormat::Wav ? std::vector<int16_t>(static_cast<size_t>(frames), kLevel)
                                                              : toneFrames(frames, 1, 44100, 441, kLevel);
    std::string path = m_dir + name;
    ::mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
    EXPECT_TRUE(writeFile(path, encodeSound(format, samples, 1, 44100)));
    return path;
  }
  std::string writeText(const std::string& name, const std::string& text) {
    std::string path = m_dir + name;
    EXPECT_TRUE(writeFile(path, text));
    return path;
  }

  // The mix after frames frames: the last frame's left and right values.
  static std::pair<int, int> levelAfter(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    EXPECT_TRUE(qpTestPullAudio(out.data(), frames));
    return {out[out.size() - 2], out[out.size() - 1]};
  }
  // Left and right within one of the expected values (the mixer's fixed-point gain may round).
  static void expectLevels(std::pair<int, int> level, int left, int right) {
    EXPECT_NEAR(level.first, left, 1);
    EXPECT_NEAR(level.second, right, 1);
  }
  // level x volume x master x 255, as the sound system scales a centred channel (one off for rounding).
  static int scaled(float volume, float master = 1.0f) {
    return kLevel * static_cast<int>(volume * master * 255.0f) / 255;
  }

  std::string m_dir;
  LogCapture m_log;
};

}  // namespace qp2dtest
