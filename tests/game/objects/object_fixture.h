// Hidden-object tests: a room stand-in that holds objects made by the factory, real image and sound
// managers reading pictures and sounds the test writes into the room's group, the fake game
// context, and frames drawn on the graphics server and read back.
#pragma once

#include "engine/gfx/a_imagemanager.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_optionsfile.h"
#include "game/objects/spy_object.h"
#include "game/objects/spy_object_factory.h"
#include "game/objects/spy_object_host.h"
#include "platform/crt.h"
#include "tests/game/support/fake_game_context.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/support/sound_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// The room of the objects: finds them by name ignoring case, and notes every name it could not find.
class TestRoom : public SpyObjectHost {
 public:
  const std::string& GetRoomName() const override { return name; }
  SpyObject* FindObjectByName(const std::string& wanted, bool quiet) override {
    for (auto& object : objects) {
      if (stricmp(object->GetName().c_str(), wanted.c_str()) == 0) return object.get();
    }
    if (!quiet) missing.push_back(wanted);
    return nullptr;
  }

  std::string name = "cabin";
  std::vector<std::unique_ptr<SpyObject>> objects;
  std::vector<std::string> missing;
};

class ObjectTest : public guitest::GuiDraw {
 protected:
  void SetUp() override {
    GuiDraw::SetUp();
    qpTestAudioWithoutDevice(true);
    imageManager = std::make_unique<aImageManager>();
    soundManager = std::make_unique<aSoundManager>();
    context.imageManager = imageManager.get();
    context.soundManager = soundManager.get();
    crtSrand(1);
  }
  // Objects, then their pictures and sounds, then the device.
  void TearDown() override {
    room.objects.clear();
    imageManager.reset();
    soundManager.reset();
    GuiDraw::TearDown();
  }

  // A picture of ARGB pixels (row by row) in the room's group.
  void picture(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
    writePicture(name + ".png", width, height, argb);
    const std::string list = folder + name + ".images";
    qp2dtest::writeFile(list, name + ".png 8888 8888\n");
    imageManager->loadImageList(list, room.name);
  }
  // A row of cells of one colour each, every cell width x height.
  void cells(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& colours) {
    const uint32_t total = width * static_cast<uint32_t>(colours.size());
    std::vector<uint32_t> pixels(static_cast<size_t>(total) * height);
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < total; ++x) pixels[static_cast<size_t>(y) * total + x] = colours[x / width];
    }
    picture(name, total, height, pixels);
  }
  // A short sound in the room's group.
  aSound* sound(const std::string& name) {
    if (folder.empty()) folder = qp2dtest::makeTempDir("pictures");
    qp2dtest::writeFile(folder + name + ".wav",
                        qp2dtest::encodeSound(qp2dtest::SoundFormat::Wav, std::vector<int16_t>(4410, 1000), 1, 44100));
    const std::string list = folder + name + ".sounds";
    qp2dtest::writeFile(list, name + ".wav 1.0\n");
    soundManager->loadSoundList(list, room.name);
    return soundManager->getSound(name, room.name);
  }

  // An object of the kind made by the factory and kept by the room.
  template <typename Kind = SpyObject>
  Kind* make(const std::string& kind, const std::string& name) {
    SpyObject* object = SpyObjectFactory::GetInstance().NewObject(kind, &room, name);
    if (!object) return nullptr;
    room.objects.emplace_back(object);
    return dynamic_cast<Kind*>(object);
  }
  // Every object reads its own section of the objects.ini text, then restarts, as the room does.
  void load(const std::string& ini) {
    if (folder.empty()) folder = qp2dtest::makeTempDir("pictures");
    const std::string path = folder + "objects.ini";
    qp2dtest::writeFile(path, ini);
    aOptionsFile file(path);
    for (auto& object : room.objects) {
      if (file.selectSection(object->GetName())) object->LoadProperties(file);
    }
    for (auto& object : room.objects) object->ResetState();
  }

  // One frame with whatever the function draws; the frame read back.
  std::vector<uint32_t> drawFrame(const std::function<void()>& draw) {
    server->beginFrame();
    draw();
    server->endFrame();
    return frame();
  }

  static std::vector<uint8_t> record(SpyObject& object) {
    std::vector<uint8_t> bytes;
    SaveWriter out(bytes);
    object.Save(system(), out);
    return bytes;
  }
  static bool restore(SpyObject& object, const std::vector<uint8_t>& bytes) {
    SaveReader in(bytes.data(), bytes.size());
    return object.Load(system(), in);
  }
  // Objects never look at the save system they are given: they get a stand-in of no substance.
  static SaveLoadSystem& system() {
    alignas(16) static unsigned char unused[64];
    return *reinterpret_cast<SaveLoadSystem*>(unused);
  }

  FakeGameContext context;
  TestRoom room;
  std::unique_ptr<aImageManager> imageManager;
  std::unique_ptr<aSoundManager> soundManager;
};

}  // namespace gametest
