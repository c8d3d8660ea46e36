// Gameplay tests on real engine services: a graphics server whose frames are read back, image and
// sound managers reading pictures and sounds the test writes, the fake game context handing them
// out, a save system for records, and the application's "data:" folder in the test's folder.
#pragma once

#include "engine/gfx/a_imagemanager.h"
#include "engine/sound/a_soundmanager.h"
#include "game/core/save_load_entity.h"
#include "game/core/save_load_system.h"
#include "platform/crt.h"
#include "tests/game/support/fake_game_context.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/support/sound_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

class GameplayTest : public guitest::GuiDraw {
 protected:
  void SetUp() override {
    GuiDraw::SetUp();
    qpTestAudioWithoutDevice(true);
    imageManager = std::make_unique<aImageManager>();
    soundManager = std::make_unique<aSoundManager>();
    context.imageManager = imageManager.get();
    context.soundManager = soundManager.get();
    folder = qp2dtest::makeTempDir("gameplay");
    app->getFileServer().setAssign("data", folder + "data/");
    crtSrand(1);
  }
  // Pictures and sounds before the device.
  void TearDown() override {
    imageManager.reset();
    soundManager.reset();
    GuiDraw::TearDown();
  }

  // A picture of ARGB pixels (row by row) listed in the group.
  void picture(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb,
               const std::string& group) {
    writePicture(name + ".png", width, height, argb);
    const std::string list = folder + name + ".images";
    qp2dtest::writeFile(list, name + ".png 8888 8888\n");
    imageManager->loadImageList(list, group);
  }
  // A short sound file at the path (a tenth of a second).
  static void soundFile(const std::string& path) {
    qp2dtest::writeFile(path, qp2dtest::encodeSound(qp2dtest::SoundFormat::Wav, std::vector<int16_t>(4410, 1000), 1, 44100));
  }
  // A short sound listed in the group.
  aSound* sound(const std::string& name, const std::string& group) {
    soundFile(folder + name + ".wav");
    const std::string list = folder + name + ".sounds";
    qp2dtest::writeFile(list, name + ".wav 1.0\n");
    soundManager->loadSoundList(list, group);
    return soundManager->getSound(name, group);
  }

  // One frame with whatever the function draws; the frame read back.
  std::vector<uint32_t> drawFrame(const std::function<void()>& draw) {
    server->beginFrame();
    draw();
    server->endFrame();
    return frame();
  }

  // An entity's record as it writes it, and read back into an entity.
  std::vector<uint8_t> record(SaveLoadEntity& entity) {
    std::vector<uint8_t> bytes;
    SaveWriter out(bytes);
    entity.Save(saves, out);
    return bytes;
  }
  bool restore(SaveLoadEntity& entity, const std::vector<uint8_t>& bytes) {
    SaveReader in(bytes.data(), bytes.size());
    return entity.Load(saves, in);
  }

  FakeGameContext context;
  SaveLoadSystem saves{1};
  std::unique_ptr<aImageManager> imageManager;
  std::unique_ptr<aSoundManager> soundManager;
};

}  // namespace gametest
