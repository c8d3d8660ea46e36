// The game application on a copy of the data the build made: started as a player's copy starts, on a
// manual clock, with mouse clicks and the private window messages injected through the platform's
// seams. What a player meets, played by a test.
#pragma once

#include "engine/util/a_optionsfile.h"
#include "game/app/gameapp.h"
#include "game/app/names.h"
#include "game/objects/spy_object.h"
#include "game/rooms/spy_room.h"
#include "game/services/tip_manager.h"
#include "gui/a_guiwidget.h"
#include "platform/testing.h"
#include "tests/game/support/game_loop_fixture.h"
#include "tests/support/image_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

class RealGame : public GameApp {
 public:
  using GameApp::GameApp;
  GUI::Widget* Find(const std::string& name) const { return FindWindow(name); }
  bool SaveDisabled() const { return m_saveDisabled; }
};

class RealGameTest : public GameLoopTest<RealGame> {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    frameMs = 20.0;
    data = qp2dtest::makeTempDir("data");
    std::filesystem::copy(QP2D_BINARY_DIR "/game/data/", data, std::filesystem::copy_options::recursive);
  }

  // The game up to its main menu: splashes played, resources loaded.
  void start() {
    launch(data);
    g_player.name = "TESTER";
    for (int i = 0; i < 2000 && !app->AreResourcesLoaded(); ++i) frame();
    ASSERT_TRUE(app->AreResourcesLoaded());
  }
  // The private message that names an item of the current room.
  void selectItem(const std::string& name) {
    post(GameApp::kTextMessage, GameApp::kTextClear);
    for (char c : name) post(GameApp::kTextMessage, GameApp::kTextAppend, static_cast<LPARAM>(c));
    post(GameApp::kTextMessage, GameApp::kTextHandOver);
  }
  using GameLoopTest::clickOn;
  // A point of the object that the room's hover takes (its own hit test, nothing above it), searched
  // from its middle outward; then the click.
  void clickOn(SpyObject* object) {
    SpyRoom* room = currentSearchRoom();
    const int w = static_cast<int>(object->GetWidth()), h = static_cast<int>(object->GetHeight());
    for (int r = 0; r < std::max(w, h); ++r) {
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          const int x = w / 2 + dx, y = h / 2 + dy;
          if ((std::abs(dx) != r && std::abs(dy) != r) || x < 0 || y < 0 || x >= w || y >= h) continue;
          if (!object->HitTest(x, y)) continue;
          qpTestInjectMouseMove(app->getWindow(), static_cast<int>(object->GetX()) + x, static_cast<int>(object->GetY()) + y);
          frame();
          if (room && room->GetHovered() != object) continue;
          qpTestInjectMouseButton(app->getWindow(), 0, true);
          frame();
          qpTestInjectMouseButton(app->getWindow(), 0, false);
          frame();
          return;
        }
      }
    }
    ADD_FAILURE() << "no point of " << object->GetName() << " takes a click";
  }
  // Whatever stands between the player and the room: a message box (it keeps every click to
  // itself, a tip's close button too), then an open tip.
  void clearTheWay() {
    for (int tries = 0; tries < 20; ++tries) {
      GUI::Widget* box = nullptr;
      for (const char* name : names::kMessageBoxes) {
        GUI::Widget* candidate = app->Find(name);
        if (candidate && candidate->IsVisible()) box = candidate;
      }
      if (box) {
        clickOn(box->FindChild(names::kMsgBoxButtonChild, true));
        frames(0.5);
        continue;
      }
      TipManager* tips = TipManager::getSingleton();
      if (!tips || !tips->IsTipShown()) return;
      clickOn(app->Find(names::kTipClose));
      frames(1.0);
    }
  }
  SpyRoom* currentSearchRoom() const {
    ShipRoom* room = app->GetCurrentRoom();
    return room && room->IsKind(ShipRoom::kSpyRoom) ? static_cast<SpyRoom*>(room) : nullptr;
  }
  // What each hidden object of the room waits for: the thing whose click shows it.
  std::map<std::string, std::string> revealers(const std::string& room) const {
    std::map<std::string, std::string> by;
    aOptionsFile objects(data + "rooms/" + room + "/" + names::kSpyObjectsFile);
    for (objects.firstSection(); !objects.isSectionEnd(); objects.nextSection()) {
      std::vector<std::string> shown;
      if (objects.hasKey(names::kBodyMembersKey)) objects.getStringList(shown, objects.getSectionName(), names::kBodyMembersKey);
      if (objects.hasKey(names::kAnimEndObjectKey)) shown.push_back(objects.getString(names::kAnimEndObjectKey));
      for (const std::string& name : shown) by[name] = objects.getSectionName();
    }
    return by;
  }
  // Finds every active item of the current search room the way a player would: each named by the
  // private message, its hidden objects first shown, each part clicked and carried to its container,
  // every box closed; until the level's regular end leads away from the room.
  void findEverything() {
    SpyRoom* room = currentSearchRoom();
    ASSERT_NE(room, nullptr);
    const std::map<std::string, std::string> shownBy = revealers(room->GetName());
    std::vector<std::string> wanted;
    for (const SpyItem& item : room->GetActiveItems()) wanted.push_back(item.name);
    for (const std::string& name : wanted) {
      clearTheWay();
      // Closing the box of the level's regular end takes the player to the detective's cabin.
      if (currentSearchRoom() != room) return;
      selectItem(name);
      const SpyItem* item = room->GetSelectedItem();
      ASSERT_NE(item, nullptr) << name;
      ASSERT_EQ(item->name, name);
      const std::vector<SpyObject*> objects = item->objects;
      const std::vector<SpyObject*> containers = item->containers;
      for (size_t k = 0; k < objects.size(); ++k) {
        if (objects[k]->GetState() != SpyObject::kInPicture) {
          auto by = shownBy.find(objects[k]->GetName());
          ASSERT_NE(by, shownBy.end()) << objects[k]->GetName() << " is not in the picture";
          clickOn(room->FindObjectByName(by->second, false));
          frames(1.5);
          clearTheWay();
        }
        clickOn(objects[k]);
        if (containers[k] && containers[k] != objects[k]) {
          // The first part of a composite item is announced in a box, which the player closes.
          frames(0.2);
          clearTheWay();
          clickOn(containers[k]);
        }
        frames(1.6);
        clearTheWay();
      }
    }
  }

  std::string data;
};

}  // namespace gametest
