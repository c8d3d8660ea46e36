// A player's clicks as the shipped game meets them: taps quicker than a frame, clicks while finds
// vanish, cards that come up under a click, driven through the input seam.
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_sprite.h"
#include "game/objects/spy_obj_anim.h"
#include "tests/game/support/real_game_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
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
  static bool outlineAt(const SpyObject& object, int x, int y) {
    return object.IsInOutline(x - static_cast<int>(object.GetX()), y - static_cast<int>(object.GetY()));
  }
  // The square of the distance from the point to the object's nearest own pixel, looked for as far
  // as `reach`; beyond it, more than reach squared.
  static int distanceSquared(SpyObject& object, int x, int y, int reach) {
    int best = reach * reach + 1;
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (dx * dx + dy * dy < best && ownAt(object, x + dx, y + dy)) best = dx * dx + dy * dy;
      }
    }
    return best;
  }
  // A point of the room's picture exactly `distance` beside the thing's nearest own pixel, outside
  // its outline, with no other thing shown within `clear` of it, that the pointer can be put on;
  // false when there is none.
  bool pointBeside(SpyObject& thing, int distance, int clear, std::pair<int, int>& point) {
    const std::vector<SpyObject*> others = [&] {
      std::vector<SpyObject*> shown = shownThings(*currentSearchRoom());
      shown.erase(std::remove(shown.begin(), shown.end(), &thing), shown.end());
      return shown;
    }();
    const aRect at = thing.GetScreenRect();
    for (int y = at.y - distance; y < at.y + at.height + distance; ++y) {
      for (int x = at.x - distance; x < at.x + at.width + distance; ++x) {
        if (x < names::kClickAreaLeft + clear || x >= names::kClickAreaRight - clear || y < clear || y >= names::kClickAreaBottom - clear) continue;
        if (outlineAt(thing, x, y) || distanceSquared(thing, x, y, distance) != distance * distance) continue;
        const bool alone = std::none_of(others.begin(), others.end(), [&](SpyObject* other) {
          return outlineAt(*other, x, y) || distanceSquared(*other, x, y, clear) <= clear * clear;
        });
        if (!alone || !reachable(x, y)) continue;
        point = {x, y};
        return true;
      }
    }
    return false;
  }
  // Puts the pointer at the point and tells whether the game sees it there.
  bool reachable(int x, int y) {
    qpTestInjectMouseMove(app->getWindow(), x, y);
    pump();
    app->getInputServer()->update();
    int32_t seenX = -1, seenY = -1;
    app->getInputServer()->getCursorPos(seenX, seenY);
    return seenX == x && seenY == y;
  }
  // The name of what the room's hover takes at the screen point, no time passing.
  std::string hoveredAt(int x, int y) {
    EXPECT_TRUE(reachable(x, y)) << x << "," << y;
    frame(0.0);
    const SpyObject* hovered = currentSearchRoom()->GetHovered();
    return hovered ? hovered->GetName() : std::string("nothing");
  }
  // How many of the room's pixels a pixel of the screen is.
  float shownScale() const {
    RECT client{};
    if (!GetClientRect(app->getWindow(), &client)) return 1.0f;
    return std::min(client.right / static_cast<float>(names::kScreenWidth), client.bottom / static_cast<float>(names::kScreenHeight));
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

// Every room's thin things as they ship, in a window and in full screen: a point a few pixels of the
// screen beside one, where nothing else lies near, is that thing's, and a pixel further is nobody's;
// a point between the parts of a thing of two (tongs, stockings, spectacles) is the thing's.
TEST_F(Clicks, ThinThingsTakeClicksAFewPixelsOfTheScreenBesideThem) {
  struct Row {
    const char* room;
    const char* thing;
    int gapX, gapY;  // between its parts, in the room's picture; -1 for a thing of one part
  } rows[] = {
      {"library", "fountain_pen", -1, -1},  {"library", "quill", -1, -1},
      {"library", "tweezers", -1, -1},      {"library", "clock_hand", -1, -1},
      {"galley", "sugar_tongs", 320, 303},  {"galley", "toasting_fork", -1, -1},
      {"galley", "ladle", -1, -1},          {"stateroom", "spectacles", 133, 296},
      {"stateroom", "walking_stick", -1, -1}, {"stateroom", "golf_club", -1, -1},
      {"venn_cabin", "stockings", 160, 54}, {"venn_cabin", "toothbrush", -1, -1},
      {"chapel", "pince_nez", 585, 447},    {"chapel", "candle_snuffer", -1, -1},
      {"chapel", "scissors", -1, -1},    {"ashcombe_room", "callipers", 300, 268},
      {"ashcombe_room", "buttonhook", -1, -1}, {"ashcombe_room", "pliers", -1, -1},
  };
  for (const Row& row : rows) ASSERT_NO_FATAL_FAILURE(openInChapterFour(row.room));
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("TESTER"));
  for (const bool fullScreen : {false, true}) {
    app->getGraphServer()->setFullscreen(fullScreen);
    frames(0.2);
    // A few pixels of the screen, in the room's own.
    const float reach = names::kNearClickPixels / shownScale();
    if (fullScreen) {
      ASSERT_LT(reach, names::kNearClickPixels) << "full screen is no larger than the window";
    }
    const int taken = static_cast<int>(reach), beyond = taken + 1;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.thing) + (fullScreen ? " in full screen" : " in a window"));
      if (!currentSearchRoom() || currentSearchRoom()->GetName() != row.room) {
        ASSERT_NO_FATAL_FAILURE(enterInChapterFour(row.room));
        showEverything(*currentSearchRoom());
      }
      SpyObject* thing = currentSearchRoom()->FindObjectByName(row.thing, false);
      ASSERT_NE(thing, nullptr);
      ASSERT_EQ(thing->GetState(), SpyObject::kInPicture);
      std::pair<int, int> point;
      ASSERT_TRUE(pointBeside(*thing, taken, beyond, point)) << "no point " << taken << " beside it, alone";
      EXPECT_EQ(hoveredAt(point.first, point.second), row.thing) << taken << " beside it at " << point.first << "," << point.second;
      ASSERT_TRUE(pointBeside(*thing, beyond, beyond, point)) << "no point " << beyond << " beside it, alone";
      EXPECT_EQ(hoveredAt(point.first, point.second), "nothing") << beyond << " beside it at " << point.first << "," << point.second;
      if (row.gapX >= 0) {
        const int x = names::kClickAreaLeft + row.gapX, y = row.gapY;
        ASSERT_FALSE(ownAt(*thing, x, y)) << "the gap point lies on the thing";
        EXPECT_EQ(hoveredAt(x, y), row.thing) << "between its parts";
      }
    }
  }
}

// A frame of an animated thing as it is drawn, read from the texture its strip is cut from: its own
// pixels (opaque enough for the thing), relative to the thing's corner, and the eight lines that
// bound them (across, down and along both diagonals).
struct DrawnFrame {
  int width = 0, height = 0;
  std::vector<bool> ink;
  int left = 0, right = -1, top = 0, bottom = -1, sumLow = 0, sumHigh = -1, differenceLow = 0, differenceHigh = -1;

  DrawnFrame(const SpyObjAnim& thing, int index) {
    const aSpriteFrame* frame = thing.GetAnim().getFrameAt(index);
    std::vector<uint32_t> argb;
    if (!frame || frame->hidden || !frame->image) return;
    width = frame->rect.width, height = frame->rect.height;
    if (!frame->image->getPixels(frame->rect.x, frame->rect.y, width, height, argb)) return;
    ink.assign(argb.size(), false);
    left = width, top = height, sumLow = width + height, differenceLow = width, differenceHigh = -height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (static_cast<int>(argb[static_cast<size_t>(y * width + x)] >> 24) < thing.GetAlphaThreshold()) continue;
        ink[static_cast<size_t>(y * width + x)] = true;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        sumLow = std::min(sumLow, x + y), sumHigh = std::max(sumHigh, x + y);
        differenceLow = std::min(differenceLow, x - y), differenceHigh = std::max(differenceHigh, x - y);
      }
    }
  }
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<size_t>(y * width + x)]; }
  // One of its pixels within `reach` of the point.
  bool near(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (dx * dx + dy * dy <= reach * reach && at(x + dx, y + dy)) return true;
      }
    }
    return false;
  }
  // All of its pixels lie beyond a line through the point, a pixel and more away: no outline of
  // the frame holds the point.
  bool beyond(int x, int y) const {
    return x < left || x > right || y < top || y > bottom || x + y < sumLow - 1 || x + y > sumHigh + 1 ||
           x - y < differenceLow - 1 || x - y > differenceHigh + 1;
  }
  // The point's middle lies on the line between the middles of two of its pixels: the frame's
  // outline holds the point.
  bool between(int x, int y) const {
    auto inkAlong = [&](int dx, int dy) {
      for (int k = 1; std::abs(k * dx) < width && std::abs(k * dy) < height; ++k) {
        if (at(x + k * dx, y + k * dy)) return true;
      }
      return false;
    };
    static const int kSteps[][2] = {{1, 0},  {0, 1}, {1, 1},  {1, -1}, {1, 2},  {2, 1},
                                    {1, -2}, {2, -1}, {1, 3}, {3, 1}, {1, -3}, {3, -1}};
    return std::any_of(std::begin(kSteps), std::end(kSteps),
                       [&](const int* step) { return inkAlong(step[0], step[1]) && inkAlong(-step[0], -step[1]); });
  }
};

// The animated things as they ship, frame by frame, each frame read as it is drawn: a point clear
// of a thing's pixels by more than a few pixels of the screen, with nothing else near, is the
// thing's where its frame's outline must hold it (on the line between two of that frame's pixels),
// and nobody's where the frame's outline cannot (all its pixels lie beyond a line through the
// point), past the frame's right edge too, where the strip's next frame lies in the picture. Among
// them, for each other frame, a point that frame's outline would not take and one it would: the
// click goes by the frame shown, not by another of the strip.
TEST_F(Clicks, AnAnimatedThingTakesClicksWithinTheOutlineOfTheFrameItShows) {
  struct Row {
    const char* room;
    const char* thing;
    bool framesPart;  // false: every frame has one outline (the fan's blades turn within its guard)
  } rows[] = {{"library", "ship_cat", true},
              {"chapel", "model_ship", true},
              {"chapel", "sanctuary_lamp", true},
              {"stateroom", "electric_fan", false},
              {"venn_cabin", "lavender_bag", true}};
  for (const Row& row : rows) ASSERT_NO_FATAL_FAILURE(openInChapterFour(row.room));
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("TESTER"));
  const int reach = static_cast<int>(names::kNearClickPixels / shownScale());
  // Beyond a few pixels of the frame's own, and of every other thing's, and outside the others'
  // outlines: only the thing's outline can take the point.
  auto alone = [&](const DrawnFrame& shown, int x, int y, int cornerX, int cornerY, const std::vector<SpyObject*>& others) {
    if (x < names::kClickAreaLeft || x >= names::kClickAreaRight || y < 0 || y >= names::kClickAreaBottom) return false;
    if (shown.near(x - cornerX, y - cornerY, reach)) return false;
    return std::none_of(others.begin(), others.end(), [&](SpyObject* other) {
      return outlineAt(*other, x, y) || distanceSquared(*other, x, y, reach) <= reach * reach;
    });
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.thing);
    if (!currentSearchRoom() || currentSearchRoom()->GetName() != row.room) {
      ASSERT_NO_FATAL_FAILURE(enterInChapterFour(row.room));
      showEverything(*currentSearchRoom());
    }
    auto* thing = dynamic_cast<SpyObjAnim*>(currentSearchRoom()->FindObjectByName(row.thing, false));
    ASSERT_NE(thing, nullptr) << "not an animation";
    ASSERT_EQ(thing->GetState(), SpyObject::kInPicture);
    const int frameCount = thing->GetAnim().getFrameCount();
    ASSERT_GT(frameCount, 1);
    std::vector<DrawnFrame> drawn;
    for (int index = 0; index < frameCount; ++index) drawn.emplace_back(*thing, index);
    const int cornerX = static_cast<int>(thing->GetX()), cornerY = static_cast<int>(thing->GetY());
    std::vector<bool> seen(static_cast<size_t>(frameCount));
    int held = 0, free = 0, told = 0;
    for (int step = 0; step < 400 && std::count(seen.begin(), seen.end(), false) > 0; ++step) {
      const int shown = thing->GetAnim().getFrame();
      if (seen[static_cast<size_t>(shown)]) {
        frame(20.0);
        continue;
      }
      seen[static_cast<size_t>(shown)] = true;
      SCOPED_TRACE("frame " + std::to_string(shown));
      std::vector<SpyObject*> others = shownThings(*currentSearchRoom());
      others.erase(std::remove(others.begin(), others.end(), thing), others.end());
      const DrawnFrame& ink = drawn[static_cast<size_t>(shown)];
      ASSERT_GE(ink.right, 0) << "the frame shows nothing";
      std::vector<std::pair<int, int>> inside, outside;
      // The frame and a band past its right edge.
      for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width + 12; ++x) {
          if (ink.at(x, y)) continue;
          if (x < ink.width && ink.between(x, y)) inside.emplace_back(x, y);
          if (ink.beyond(x, y)) outside.emplace_back(x, y);
        }
      }
      auto tryPoint = [&](const std::pair<int, int>& point, const std::string& expected, const std::string& why) {
        const int x = cornerX + point.first, y = cornerY + point.second;
        if (!alone(ink, x, y, cornerX, cornerY, others)) return false;
        EXPECT_EQ(hoveredAt(x, y), expected) << "at " << point.first << "," << point.second << " of the frame" << why;
        return true;
      };
      // A few of each kind spread over the frame, each alone.
      auto tryPoints = [&](const std::vector<std::pair<int, int>>& points, const char* expected, int& tried) {
        int taken = 0;
        for (size_t part = 0; part < 4 && taken < 3; ++part) {
          for (size_t k = part * points.size() / 4; k < (part + 1) * points.size() / 4; ++k) {
            if (!tryPoint(points[k], expected, "")) continue;
            ++taken, ++tried;
            break;
          }
        }
      };
      tryPoints(inside, row.thing, held);
      tryPoints(outside, "nothing", free);
      // Where this frame and another part: held by this one's outline and clear of the other's
      // pixels and outline, or the other way round.
      for (int other = 0; other < frameCount; ++other) {
        if (other == shown) continue;
        const DrawnFrame& another = drawn[static_cast<size_t>(other)];
        const std::string why = ", where frame " + std::to_string(other) + " would ";
        for (const auto& point : inside) {
          if (!another.beyond(point.first, point.second) || another.near(point.first, point.second, reach)) continue;
          if (tryPoint(point, row.thing, why + "take no click")) {
            ++told;
            break;
          }
        }
        for (const auto& point : outside) {
          if (!another.at(point.first, point.second) && !another.between(point.first, point.second)) continue;
          if (tryPoint(point, "nothing", why + "take it")) {
            ++told;
            break;
          }
        }
      }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "not every frame was shown";
    // Each row tries points of every kind: none passes for want of them.
    EXPECT_GT(held, 0) << "no point its outline must hold, clear of everything";
    EXPECT_GT(free, 0) << "no point beyond its outline, clear of everything";
    if (row.framesPart) {
      EXPECT_GT(told, 0) << "no point where its frames part, clear of everything";
    }
  }
}

// Every room's places that parts are carried to, as they ship: with the part in hand, the place
// takes the click on all of it drawn and on no less than the part's own size about it, but where
// another thing's own pixels lie, that thing; the inkstand also on its tray's shadow, where a
// player's click once missed it.
TEST_F(Clicks, APartInHandGoesOntoAllOfItsPlace) {
  frameMs = 100.0;
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  std::vector<std::string> rooms;
  ASSERT_NO_FATAL_FAILURE(rooms = startChapterOfPlaces());
  ASSERT_EQ(rooms.size(), 6u);
  // Where a player's click missed the inkstand: on its tray's shadow, below the pen's holder.
  const std::map<std::string, std::vector<std::pair<int, int>>> seen = {{"inkstand", {{372, 306}}}};
  int places = 0;
  forEachPartInHand(rooms, [&](SpyRoom& room, const SpyItem&, SpyObject& part, SpyObject& place) {
    clearTheWay();
    ++places;
    // The place as drawn now, and the part's size about its middle.
    const aRect whole = place.GetScreenRect();
    int left = whole.x + whole.width, top = whole.y + whole.height, right = whole.x, bottom = whole.y;
    for (int y = whole.y; y < whole.y + whole.height; ++y) {
      for (int x = whole.x; x < whole.x + whole.width; ++x) {
        if (!ownAt(place, x, y)) continue;
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
      }
    }
    ASSERT_LE(left, right) << "the place shows nothing";
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    // Inside by a few pixels: the place's soft shadow moves its middle a little.
    const int halfWidth = static_cast<int>(part.GetWidth()) / 2 - 3, halfHeight = static_cast<int>(part.GetHeight()) / 2 - 3;
    std::vector<std::pair<int, int>> points = {{left, top},
                                               {right, bottom},
                                               {left, bottom},
                                               {right, top},
                                               {middleX - halfWidth, middleY - halfHeight},
                                               {middleX + halfWidth, middleY + halfHeight},
                                               {middleX - halfWidth, middleY + halfHeight},
                                               {middleX + halfWidth, middleY - halfHeight}};
    const auto known = seen.find(place.GetName());
    if (known != seen.end()) {
      for (const auto& point : known->second) points.emplace_back(names::kClickAreaLeft + point.first, point.second);
    }
    for (const auto& point : points) {
      if (point.first < names::kClickAreaLeft || point.first >= names::kClickAreaRight || point.second < 0 ||
          point.second >= names::kClickAreaBottom) {
        continue;
      }
      // Where things' own pixels lie, at the point or a pixel beside it, the topmost keeps the click.
      const SpyObject* expected = &place;
      const std::vector<SpyObject*> shown = shownThings(room);
      for (auto other = shown.rbegin(); other != shown.rend(); ++other) {
        const bool hit = ownAt(**other, point.first, point.second) || ownAt(**other, point.first, point.second - 1) ||
                         ownAt(**other, point.first, point.second + 1) || ownAt(**other, point.first - 1, point.second) ||
                         ownAt(**other, point.first + 1, point.second);
        if (hit) {
          expected = *other;
          break;
        }
      }
      EXPECT_EQ(hoveredAt(point.first, point.second), expected->GetName()) << "at " << point.first << "," << point.second;
    }
    putInto(room, &part, &place);
  });
  EXPECT_GE(places, 20);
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
