// Hidden-object tests: a room stand-in that holds objects made by the factory, with pictures and
// sounds in the room's group.
#pragma once

#include "engine/util/a_optionsfile.h"
#include "game/objects/spy_object.h"
#include "game/objects/spy_object_factory.h"
#include "game/objects/spy_object_host.h"
#include "platform/crt.h"
#include "tests/game/support/gameplay_fixture.h"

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

class ObjectTest : public GameplayTest {
 protected:
  // Objects before their pictures and sounds.
  void TearDown() override {
    room.objects.clear();
    GameplayTest::TearDown();
  }

  // A picture of ARGB pixels (row by row) in the room's group.
  void picture(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
    GameplayTest::picture(name, width, height, argb, room.name);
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
  aSound* sound(const std::string& name) { return GameplayTest::sound(name, room.name); }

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
    const std::string path = folder + "objects.ini";
    qp2dtest::writeFile(path, ini);
    aOptionsFile file(path);
    for (auto& object : room.objects) {
      if (file.selectSection(object->GetName())) object->LoadProperties(file);
    }
    for (auto& object : room.objects) object->ResetState();
  }

  TestRoom room;
};

}  // namespace gametest
