// A player's clicks as the shipped game meets them: taps quicker than a frame, clicks while finds
// vanish, cards that come up under a click, driven through the input seam.
#include "tests/game/support/real_game_fixture.h"

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

class Clicks : public gametest::RealGameTest {
 protected:
  // Pressed and let go between two frames, as a touchpad's tap or a click during a slow frame.
  void tap() {
    qpTestInjectMouseButton(app->getWindow(), 0, true);
    qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame();
    frame();
  }
  void tapOn(const GUI::Widget* widget) {
    qpTestInjectMouseMove(app->getWindow(), widget->GetAbsoluteX() + widget->GetWidth() / 2,
                          widget->GetAbsoluteY() + widget->GetHeight() / 2);
    frame();
    tap();
  }
  // A click without waiting for the widget to take clicks, as a player quick to click.
  void clickAtOnce(const GUI::Widget* widget) {
    clickAt(widget->GetAbsoluteX() + widget->GetWidth() / 2, widget->GetAbsoluteY() + widget->GetHeight() / 2);
  }
  // Chapter one's stateroom, entered by the private messages, past what stands in the way.
  void enterStateroom() {
    post(GameApp::kStartLevelMessage, 1);
    frames(0.5);
    clearTheWay();
    app->EnterRoom("stateroom");
    frames(1.0);
    clearTheWay();
    ASSERT_NE(currentSearchRoom(), nullptr);
  }
  // Things of the room's active items that a single click finds: in the picture, their own
  // container, the item's only thing; with a box after the find or without.
  std::vector<SpyObject*> singleThings(const SpyRoom& room, bool withBox) const {
    std::vector<SpyObject*> found;
    for (const SpyItem& item : room.GetActiveItems()) {
      if (item.objects.size() != 1 || item.containers[0] != item.objects[0]) continue;
      if (item.objects[0]->GetState() != SpyObject::kInPicture || item.messages[0].enabled != withBox) continue;
      found.push_back(item.objects[0]);
    }
    return found;
  }
  // The message box on screen, or null.
  GUI::Widget* shownBox() const {
    for (const char* name : names::kMessageBoxes) {
      if (shown(name)) return app->Find(name);
    }
    return nullptr;
  }

  // Every item's things and places of the room on show: the points a test tries are worked out over
  // all of them.
  static void showEverything(SpyRoom& room) {
    for (const SpyItem& item : room.GetItems()) {
      for (const std::vector<SpyObject*>* list : {&item.objects, &item.containers}) {
        for (SpyObject* object : *list) {
          if (object) object->SetState(SpyObject::kInPicture, false);
        }
      }
    }
  }
  static std::vector<SpyObject*> shownThings(const SpyRoom& room) {
    std::vector<SpyObject*> shown;
    for (SpyObject* object : room.GetObjects()) {
      if (object->GetState() == SpyObject::kInPicture && !object->IsInTopLayer()) shown.push_back(object);
    }
    return shown;
  }
  // The object is hit at the screen point by its own pixels (or a hole of them).
  static bool ownAt(SpyObject& object, int x, int y) {
    const int localX = x - static_cast<int>(object.GetX()), localY = y - static_cast<int>(object.GetY());
    return localX >= 0 && localY >= 0 && localX < static_cast<int>(object.GetWidth()) && localY < static_cast<int>(object.GetHeight()) &&
           object.HitTest(localX, localY);
  }

  gametest::PrivateHome home;
};

// A tap on the ship's register's Return, on the plan's room button and on a thing of the room is
// taken as a click, each once.
TEST_F(Clicks, TapsQuickerThanAFrameAreTaken) {
  ASSERT_NO_FATAL_FAILURE(startToRegister());
  gametest::typeText("Tess", [this] { frame(); });
  qpTestInjectDik(DIK_RETURN, true);
  qpTestInjectDik(DIK_RETURN, false);
  frames(0.5);
  EXPECT_EQ(g_player.name, "Tess");
  ASSERT_TRUE(shown(names::kTitleScreen));

  post(GameApp::kStartLevelMessage, 1);
  frames(0.5);
  clearTheWay();
  ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  tapOn(inside(names::kShipMap, "stateroom"));
  frames(1.0);
  ASSERT_NE(currentSearchRoom(), nullptr);
  EXPECT_EQ(currentSearchRoom()->GetName(), "stateroom");
  clearTheWay();

  SpyRoom* room = currentSearchRoom();
  const std::vector<SpyObject*> things = singleThings(*room, false);
  ASSERT_FALSE(things.empty());
  ASSERT_TRUE(pointAt(things[0]));
  tap();
  EXPECT_TRUE(things[0]->IsVanishing());
  EXPECT_EQ(room->GetItemsFound(), 1);
  EXPECT_EQ(room->GetMissCount(), 0);
}

// The next thing is found while the last still vanishes; a find's card comes up at once and takes
// no click in its first moment; once it is closed, the plan's button answers the next click.
TEST_F(Clicks, APlayerKeepsClickingThroughFindsAndCards) {
  start();
  ASSERT_NO_FATAL_FAILURE(enterStateroom());
  SpyRoom* room = currentSearchRoom();
  const std::vector<SpyObject*> plain = singleThings(*room, false);
  ASSERT_GE(plain.size(), 2u);
  clickOn(plain[0]);
  ASSERT_TRUE(plain[0]->IsVanishing());
  frames(0.3);
  clickOn(plain[1]);
  EXPECT_TRUE(plain[0]->IsVanishing());
  EXPECT_TRUE(plain[1]->IsVanishing());
  EXPECT_EQ(room->GetItemsFound(), 2);
  frames(1.5);
  clearTheWay();

  const std::vector<SpyObject*> carded = singleThings(*room, true);
  ASSERT_FALSE(carded.empty());
  clickOn(carded[0]);
  GUI::Widget* card = shownBox();
  ASSERT_NE(card, nullptr) << "no card after the find of " << carded[0]->GetName();
  EXPECT_TRUE(carded[0]->IsVanishing());
  // Clicked again at once, as a player quick to click: still there to be read.
  GUI::Widget* close = card->FindChild(names::kMsgBoxButtonChild, true);
  clickAtOnce(close);
  EXPECT_TRUE(card->IsVisible(true));
  clickOn(close);
  EXPECT_FALSE(card->IsVisible(true));
  EXPECT_FALSE(app->IsModalShown());
  clickOn(inside(names::kGamePanel, names::kBtnMap));
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
}

// The chapter's closing note comes up in the frame a player clicks: neither that click nor a quick
// second one closes it unread.
TEST_F(Clicks, TheClosingNoteIsNotClosedByTheClickItCameUpUnder) {
  start();
  ASSERT_NO_FATAL_FAILURE(enterStateroom());
  GUI::Widget* note = app->Find(names::kMsgColonelQuist);
  ASSERT_NE(note, nullptr);
  GUI::Widget* close = note->FindChild(names::kMsgBoxButtonChild, true);
  qpTestInjectMouseMove(app->getWindow(), close->GetAbsoluteX() + close->GetWidth() / 2,
                        close->GetAbsoluteY() + close->GetHeight() / 2);
  frame();
  app->roomsSearched = true;
  tap();
  ASSERT_TRUE(app->IsRegularEndReached());
  EXPECT_TRUE(note->IsVisible(true));
  frames(0.1);
  clickAtOnce(close);
  EXPECT_TRUE(note->IsVisible(true));
  clickOn(close);
  EXPECT_FALSE(note->IsVisible(true));
}

// Things are clicked where a player sees them: in the middle of a ring (its hole is part of it)
// and on the whole of a small thing, by the room's own hover over the shipped pictures.
TEST_F(Clicks, ThingsAreClickedWhereAPlayerSeesThem) {
  struct Case {
    const char* room;
    const char* thing;
    int x, y;  // in the room's picture
    const char* where;
  } cases[] = {
      {"stateroom", "lifebelt", 37, 83, "the lifebelt's middle"},
      {"library", "deck_quoit", 38, 163, "the quoit's middle"},
      {"stateroom", "sapphire_case", 447, 538, "the open lid of the jewel case"},
      {"stateroom", "sapphire_case", 424, 557, "the jewel case's front"},
  };
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("TESTER"));
  for (const Case& c : cases) {
    if (!currentSearchRoom() || currentSearchRoom()->GetName() != c.room) {
      ASSERT_NO_FATAL_FAILURE(enterInChapterFour(c.room));
    }
    SpyRoom* room = currentSearchRoom();
    SpyObject* thing = room->FindObjectByName(c.thing, false);
    ASSERT_NE(thing, nullptr) << c.thing;
    ASSERT_EQ(thing->GetState(), SpyObject::kInPicture) << c.thing;
    qpTestInjectMouseMove(app->getWindow(), names::kRoomPictureLeft + c.x, c.y);
    frame();
    EXPECT_EQ(room->GetHovered(), thing) << c.where;
  }
}

// In every search room as it ships, with all its things on show: a point of a thing's hole where
// another thing shows its own pixels is that other thing's, and one where nothing else lies is the
// holed thing's. A few points of each pair are pointed at through the room's own hover. A room
// where some thing shows through another's hole says so, and must have such points to try; the
// others must have none, so that a row never passes for want of points.
struct HoleRoom {
  const char* room;
  bool seenThrough;  // some thing shows through another's hole
};
void PrintTo(const HoleRoom& row, std::ostream* out) { *out << row.room; }

class HoleClicks : public Clicks, public ::testing::WithParamInterface<HoleRoom> {};

TEST_P(HoleClicks, AThingSeenThroughAnothersHoleIsClickedThere) {
  const std::string name = GetParam().room;
  ASSERT_NO_FATAL_FAILURE(openInChapterFour(name));
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("TESTER"));
  ASSERT_NO_FATAL_FAILURE(enterInChapterFour(name));
  SpyRoom* room = currentSearchRoom();
  showEverything(*room);
  enum Hit { kNone, kOwn, kHole };
  auto hitOf = [](SpyObject* object, int x, int y) {
    if (!ownAt(*object, x, y)) return kNone;
    return object->IsInHole(x - static_cast<int>(object->GetX()), y - static_cast<int>(object->GetY())) ? kHole : kOwn;
  };
  const std::vector<SpyObject*> shown = shownThings(*room);
  // For each thing with a hole, the points of it by what the hover must take there: the thing seen
  // through the hole, or the holed thing where nothing else is near.
  std::map<std::pair<SpyObject*, SpyObject*>, std::vector<std::pair<int, int>>> points;
  for (SpyObject* ring : shown) {
    const int left = static_cast<int>(ring->GetX()), top = static_cast<int>(ring->GetY());
    for (int y = top; y < top + static_cast<int>(ring->GetHeight()); ++y) {
      for (int x = left; x < left + static_cast<int>(ring->GetWidth()); ++x) {
        if (x < names::kClickAreaLeft || x >= names::kClickAreaRight || y < 0 || y >= names::kClickAreaBottom) continue;
        if (hitOf(ring, x, y) != kHole) continue;
        std::vector<SpyObject*> near;
        for (SpyObject* other : shown) {
          if (other == ring) continue;
          for (const auto& step : {std::make_pair(0, 0), std::make_pair(0, -1), std::make_pair(0, 1), std::make_pair(-1, 0), std::make_pair(1, 0)}) {
            if (hitOf(other, x + step.first, y + step.second) != kNone) {
              near.push_back(other);
              break;
            }
          }
        }
        if (near.empty()) {
          points[{ring, ring}].emplace_back(x, y);
        } else if (near.size() == 1 && hitOf(near[0], x, y) == kOwn) {
          points[{ring, near[0]}].emplace_back(x, y);
        }
      }
    }
  }
  std::vector<std::string> seenThrough;
  for (const auto& entry : points) {
    SpyObject* ring = entry.first.first;
    SpyObject* expected = entry.first.second;
    if (expected != ring) seenThrough.push_back(expected->GetName() + " through " + ring->GetName());
    const std::vector<std::pair<int, int>>& at = entry.second;
    for (size_t k : {size_t{0}, at.size() / 2, at.size() - 1}) {
      qpTestInjectMouseMove(app->getWindow(), at[k].first, at[k].second);
      // No time passes: the animations keep the frame the points were worked out on.
      frame(0.0);
      const SpyObject* hovered = room->GetHovered();
      EXPECT_EQ(hovered, expected) << "in the hole of " << ring->GetName() << " at " << at[k].first << "," << at[k].second << ": "
                                   << (hovered ? hovered->GetName() : std::string("nothing")) << " in place of " << expected->GetName();
    }
  }
  std::string listed;
  for (const std::string& pair : seenThrough) listed += " " + pair + ";";
  if (GetParam().seenThrough) {
    EXPECT_FALSE(seenThrough.empty()) << "no thing shows through another's hole in " << name << ": nothing was tried";
  } else {
    EXPECT_TRUE(seenThrough.empty()) << "things show through others' holes in " << name << " now:" << listed << " mark the room so";
  }
}

INSTANTIATE_TEST_SUITE_P(SearchRooms, HoleClicks,
                         ::testing::Values(HoleRoom{"stateroom", false}, HoleRoom{"galley", true}, HoleRoom{"library", true},
                                           HoleRoom{"ashcombe_room", true}, HoleRoom{"venn_cabin", true}, HoleRoom{"chapel", true}),
                         [](const ::testing::TestParamInfo<HoleRoom>& info) { return std::string(info.param.room); });

}  // namespace
