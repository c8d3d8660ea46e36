// The search rooms as a player looks at them: a thing of the lists takes the click wherever it shows,
// and a thing that shuts another in shows that it opens, takes the hand and opens wherever it shows,
// and a hint on what it keeps lights it alone. Each rule runs over every room as it ships and over
// copies of the data with a fault planted.
#include "game/core/gui_helpers.h"
#include "game/objects/spy_obj_anim.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guiserver.h"
#include "tests/game/support/real_game_fixture.h"
#include "tests/game/support/room_data.h"
#include "tests/game/support/shown_pixels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using gametest::addThingOnTop;
using gametest::clearPng;
using gametest::roomPicture;
using gametest::setObjectKey;

// A listed thing drawn over another is taken to show there where it changes the picture this much
// (less than a clear step, so that rounding on either side of the step decides nothing)...
constexpr int kFaintStep = 24;
// ... or where its picture is at least this opaque, whatever its colours.
constexpr int kSolidAlpha = 128;
// A thing that shuts another in says how it shows it opens under this key of its section of
// objects.ini; its first frame shows the cue on so many pixels of the room, at least.
constexpr char kCueKey[] = "Cue";
constexpr int kCuePixels = 20;
// A hint's stars turn at most so far beyond the farthest pixel of what they light.
constexpr float kHintSlack = 16.0f;

// What the rules say, one line each, as one text for a failure's message.
std::string said(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

struct RoomRow {
  const char* what;
  const char* room;
  // A fault planted in the test's copy of the data; none for the room as it ships.
  std::function<void(const std::string& data)> plant;
  // What a line of the rule must say; empty: the rule finds nothing.
  const char* expected;
};

void PrintTo(const RoomRow& row, std::ostream* out) { *out << row.what; }

std::string nameOf(const ::testing::TestParamInfo<RoomRow>& info) { return qp2dtest::testNameOf(info.param.what); }

class FairFinds : public gametest::RealGameTest {
 protected:
  std::vector<uint32_t> drawn() {
    app->render();
    return frontBuffer();
  }
  // Every thing a list of the room can ask for and every place a part goes to, once each.
  static std::vector<SpyObject*> listedThings(const SpyRoom& room) {
    std::vector<SpyObject*> things;
    for (const SpyItem& item : room.GetItems()) {
      for (const std::vector<SpyObject*>* list : {&item.objects, &item.containers}) {
        for (SpyObject* object : *list) {
          if (object && std::find(things.begin(), things.end(), object) == things.end()) things.push_back(object);
        }
      }
    }
    return things;
  }
  // The things of the room that shut another in, each with what it keeps.
  static std::map<SpyObject*, std::vector<SpyObject*>> openers(const SpyRoom& room) {
    std::map<SpyObject*, std::vector<SpyObject*>> shut;
    for (SpyObject* object : room.GetObjects()) {
      for (SpyObject* other : room.GetObjects()) {
        if (other != object && object->Hides(other)) shut[object].push_back(other);
      }
    }
    return shut;
  }
  // Where each of the things shows, the pointer on the panel: the pixels it changes by the step.
  std::map<SpyObject*, std::vector<int>> shownNow(const std::vector<SpyObject*>& things, int step) {
    qpTestInjectMouseMove(app->getWindow(), 20, 590);
    frame(0.0);
    return gametest::shownPixels(things, drawn(), [this] { return drawn(); }, step);
  }
  // The colour the thing puts at a pixel of the screen.
  static uint32_t colourAt(const SpyObject& object, int pixel) {
    const int x = pixel % gametest::kFrameWidth, y = pixel / gametest::kFrameWidth;
    return object.ColourAt(x - static_cast<int>(object.GetX()), y - static_cast<int>(object.GetY()));
  }
  // The thing's pixel is its soft shadow: what it falls on is what shows there.
  static bool shadowAt(const SpyObject& object, int pixel) {
    const uint32_t colour = colourAt(object, pixel);
    const int ink = static_cast<int>(std::max({(colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu, colour & 0xFFu}));
    return static_cast<int>(colour >> 24) < names::kShadowAlpha && ink < names::kShadowInk;
  }

  // The things of `things` in the picture that take no click of their own somewhere they show (not
  // by their shadow): a line each, with how many of those pixels go to what. A pixel is another's
  // to take only where that other is a listed thing drawn above it that shows there too, faintly or
  // opaque. `takes` says what the room must make of the click on the thing's own pixels.
  std::vector<std::string> unclickedWhereShown(const SpyRoom& room, const std::vector<SpyObject*>& things, const std::string& how,
                                               const std::function<bool(SpyObject*)>& takes = nullptr) {
    std::vector<SpyObject*> shownThings;
    for (SpyObject* thing : things) {
      if (thing->GetState() == SpyObject::kInPicture) shownThings.push_back(thing);
    }
    const std::map<SpyObject*, std::vector<int>> shown = shownNow(shownThings, gametest::kVisibleStep);
    const std::vector<SpyObject*> listed = listedThings(room);
    // Where every listed thing on show shows faintly: one drawn over these may take their clicks there.
    std::vector<SpyObject*> faintThings = shownThings;
    for (SpyObject* other : listed) {
      if (other->GetState() == SpyObject::kInPicture && std::find(faintThings.begin(), faintThings.end(), other) == faintThings.end()) {
        faintThings.push_back(other);
      }
    }
    const std::map<SpyObject*, std::vector<int>> faint = shownNow(faintThings, kFaintStep);
    const std::vector<SpyObject*>& order = room.GetObjects();
    auto layer = [&](const SpyObject* object) { return std::find(order.begin(), order.end(), object) - order.begin(); };
    auto showsAbove = [&](SpyObject* other, SpyObject* thing, int pixel) {
      if (std::find(listed.begin(), listed.end(), other) == listed.end() || layer(other) <= layer(thing)) return false;
      if (static_cast<int>(colourAt(*other, pixel) >> 24) >= kSolidAlpha) return true;
      const auto found = faint.find(other);
      return found != faint.end() && std::binary_search(found->second.begin(), found->second.end(), pixel) && !shadowAt(*other, pixel);
    };
    std::vector<std::string> lines;
    for (SpyObject* thing : shownThings) {
      std::map<std::string, int> taken;
      int missed = 0, counted = 0;
      for (int pixel : shown.at(thing)) {
        if (shadowAt(*thing, pixel)) continue;
        ++counted;
        const int x = pixel % gametest::kFrameWidth, y = pixel / gametest::kFrameWidth;
        SpyObject* at = room.ThingAt(x, y);
        if (at == thing && (!takes || takes(thing))) continue;
        if (at && at != thing && showsAbove(at, thing, pixel)) continue;
        // Through a ring's hole, what lies beneath is what the room takes.
        if (at && at != thing && thing->IsInHole(x - static_cast<int>(thing->GetX()), y - static_cast<int>(thing->GetY()))) continue;
        ++missed;
        ++taken[at == thing ? "it, which does not open" : at ? at->GetName() : std::string("nobody")];
      }
      if (missed == 0) continue;
      std::string line = room.GetName() + ": " + thing->GetName() + " takes no click on " + std::to_string(missed) + " of the " +
                         std::to_string(counted) + " pixels where it shows" + how + " (";
      for (const auto& entry : taken) line += std::to_string(entry.second) + " to " + entry.first + ", ";
      line.erase(line.size() - 2);
      lines.push_back(line + ")");
    }
    return lines;
  }

  // The room opened in chapter four with the items given on its list, or with the chapter's own
  // choice; entered at once.
  SpyRoom* enterWith(const std::string& room, const std::vector<std::string>& items) {
    if (items.empty()) {
      openInChapterFour(room);
    } else {
      std::string wanted;
      for (const std::string& item : items) wanted += (wanted.empty() ? "" : ", ") + item;
      setChapterFourRoom(room, std::string(names::kMustBeItemsKey) + " = " + wanted + "\n" + names::kItemsCountKey + " = 0 0 0");
    }
    startAsNewPlayer("TESTER");
    enterInChapterFour(room);
    return currentSearchRoom();
  }

  gametest::PrivateHome home;
};

// ---------------------------------------------------------------------------------------------
// Every listed thing takes the click where it shows

class ClickedWhereShown : public FairFinds, public ::testing::WithParamInterface<RoomRow> {};

// Every thing a list can ask and every place a part goes to in the room's picture, as a player meets
// them: first with what opens shut (a drawer, a cloth over what it hides) and every other thing on
// show, then with those opened and what they kept on show. Each pixel where one shows (its soft
// shadow aside) is taken by it through the room's own reading of a click, unless another listed
// thing drawn above it shows there too.
TEST_P(ClickedWhereShown, EveryPixelWhereAListedThingShowsTakesItsClick) {
  const RoomRow& row = GetParam();
  if (row.plant) row.plant(data);
  SpyRoom* room = enterWith(row.room, {});
  ASSERT_NE(room, nullptr);
  const std::vector<SpyObject*> things = listedThings(*room);
  const std::map<SpyObject*, std::vector<SpyObject*>> shut = openers(*room);
  std::set<SpyObject*> kept;
  for (const auto& opener : shut) kept.insert(opener.second.begin(), opener.second.end());

  for (SpyObject* thing : things) thing->SetState(kept.count(thing) ? SpyObject::kFound : SpyObject::kInPicture, false);
  std::vector<std::string> lines = unclickedWhereShown(*room, things, " with what opens shut");

  for (const auto& opener : shut) {
    if (dynamic_cast<SpyObjAnim*>(opener.first)) {
      opener.first->Click(false, nullptr);
      for (int step = 0; step < 100 && opener.first->IsVanishing(); ++step) opener.first->Update(0.1f);
    } else {
      opener.first->SetState(SpyObject::kFound, false);
    }
  }
  for (SpyObject* thing : kept) thing->SetState(SpyObject::kInPicture, false);
  for (const std::string& line : unclickedWhereShown(*room, things, " with what opens opened")) lines.push_back(line);

  if (*row.expected == 0) {
    EXPECT_TRUE(lines.empty()) << said(lines);
  } else {
    EXPECT_NE(said(lines).find(row.expected), std::string::npos) << "no line says \"" << row.expected << "\":" << said(lines);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SearchRooms, ClickedWhereShown,
    ::testing::Values(
        RoomRow{"stateroom", "stateroom", nullptr, ""}, RoomRow{"galley", "galley", nullptr, ""}, RoomRow{"library", "library", nullptr, ""},
        RoomRow{"venn_cabin", "venn_cabin", nullptr, ""}, RoomRow{"chapel", "chapel", nullptr, ""},
        RoomRow{"ashcombe_room", "ashcombe_room", nullptr, ""},
        // Nothing to see, over the golf club's shaft: it takes the clicks there all the same.
        RoomRow{"a clear thing over a listed thing takes its clicks", "stateroom",
                [](const std::string& d) { addThingOnTop(d, "stateroom", "pane", 520, 560, 1, clearPng(40, 30, 6)); },
                "stateroom: golf_club takes no click on"},
        // The bunk curtain's soft shadow over the magazine, taken as the curtain's own pixels.
        RoomRow{"a thing's threshold takes its unseen shadow for it", "venn_cabin",
                [](const std::string& d) { setObjectKey(d, "venn_cabin", "curtain", names::kObjectAlphaKey, "16"); },
                "venn_cabin: magazine takes no click on"}),
    nameOf);

// ---------------------------------------------------------------------------------------------
// What opens shows it, takes the hand and opens where it shows; a hint on what it keeps lights it

// The sections of an ini file as the data holds it, each a map of its keys.
std::vector<std::pair<std::string, std::map<std::string, std::string>>> sectionsOf(const std::string& path) {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> sections;
  const std::string text = qp2dtest::readFile(path);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    line = line.substr(0, line.find(';'));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      sections.emplace_back(line.substr(1, line.size() - 2), std::map<std::string, std::string>());
    } else if (!sections.empty() && line.find('=') != std::string::npos) {
      auto trim = [](std::string word) {
        word.erase(0, word.find_first_not_of(" \t"));
        word.erase(word.find_last_not_of(" \t") + 1);
        return word;
      };
      sections.back().second[trim(line.substr(0, line.find('=')))] = trim(line.substr(line.find('=') + 1));
    }
  }
  return sections;
}

// The words of a list value, split at commas and blanks.
std::vector<std::string> wordsOf(const std::string& value) {
  std::vector<std::string> words;
  std::string word;
  for (char c : value + ",") {
    if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

class Openers : public FairFinds, public ::testing::WithParamInterface<RoomRow> {
 protected:
  // The items of the room, as its files give them, that hold a thing that opens or a thing it keeps.
  std::vector<std::string> itemsWithOpeners(const std::string& room) const {
    std::set<std::string> involved;
    for (const auto& section : sectionsOf(data + "rooms/" + room + "/" + names::kSpyObjectsFile)) {
      std::vector<std::string> kept = wordsOf(section.second.count(names::kBodyMembersKey) ? section.second.at(names::kBodyMembersKey) : "");
      if (section.second.count(names::kAnimEndObjectKey)) kept.push_back(section.second.at(names::kAnimEndObjectKey));
      if (kept.empty()) continue;
      involved.insert(section.first);
      involved.insert(kept.begin(), kept.end());
    }
    std::vector<std::string> items;
    for (const auto& section : sectionsOf(data + "rooms/" + room + "/" + names::kSpyItemsFile)) {
      const auto objects = section.second.find(names::kItemObjectKey);
      if (objects == section.second.end()) continue;
      const std::vector<std::string> words = wordsOf(objects->second);
      if (std::any_of(words.begin(), words.end(), [&](const std::string& word) { return involved.count(word) > 0; })) {
        items.push_back(section.first);
      }
    }
    return items;
  }
  // The cursor the game shows with the pointer at the point, no time passing.
  std::string cursorAt(int x, int y) {
    qpTestInjectMouseMove(app->getWindow(), x, y);
    frame(0.0);
    frame(0.0);
    GUI::Server* server = GUI::Server::getSingleton();
    const GUI::MouseCursor* current = server ? server->GetCurrentMouseCursor() : nullptr;
    for (const char* name : {names::kDefaultCursor, names::kOpensCursor}) {
      if (current && server->GetMouseCursor(name) == current) return name;
    }
    return "another";
  }
  // A pixel of a thing's first frame (relative to its corner) that differs visibly from the thing
  // drawn shut, with the colour (ARGB) it has drawn shut.
  struct CuePixel {
    int x, y;
    uint32_t shut;
  };
  // The opener's first frame as the data holds it against the same drawn shut as its art leaves it
  // in the build's work folder: the pixels that differ visibly.
  std::vector<CuePixel> cueDrawn(const std::string& room, const std::string& opener, std::string& problem) {
    std::string image;
    for (const auto& section : sectionsOf(data + "rooms/" + room + "/" + names::kSpyObjectsFile)) {
      if (section.first == opener && section.second.count(names::kObjectImageKey)) image = section.second.at(names::kObjectImageKey);
    }
    qp2dtest::PngFile first, shut;
    const std::string shutPath = QP2D_BINARY_DIR "/content_work/rooms/" + room + "/_work/" + image + "_shut.png";
    if (!qp2dtest::decodePng(roomPicture(data, room, image), &first) || !qp2dtest::decodePng(shutPath, &shut) ||
        first.picture.channels != 4 || shut.picture.channels != 4) {
      problem = "its picture drawn shut, " + shutPath + ", cannot be read";
      return {};
    }
    const uint32_t width = shut.picture.width, height = shut.picture.height;
    std::vector<CuePixel> differ;
    for (uint32_t y = 0; y < height && y < first.picture.height; ++y) {
      for (uint32_t x = 0; x < width && x < first.picture.width; ++x) {
        const uint8_t* a = &first.picture.samples[(y * first.picture.width + x) * 4];
        const uint8_t* b = &shut.picture.samples[(y * width + x) * 4];
        bool visible = std::abs(a[3] - b[3]) >= gametest::kVisibleStep;
        for (int c = 0; c < 3 && !visible; ++c) visible = std::abs(a[c] * a[3] - b[c] * b[3]) >= gametest::kVisibleStep * 255;
        if (visible) differ.push_back({static_cast<int>(x), static_cast<int>(y), static_cast<uint32_t>(b[3]) << 24 | b[0] << 16 | b[1] << 8 | b[2]});
      }
    }
    return differ;
  }
  // Of the pixels where the opener's first frame differs from it drawn shut, those where the room as
  // it shows differs visibly from the room with the opener drawn shut there, nothing lying over it.
  long cueShown(const SpyRoom& room, SpyObject& opener, const std::vector<CuePixel>& differ) {
    qpTestInjectMouseMove(app->getWindow(), 20, 590);
    frame(0.0);
    const std::vector<uint32_t> with = drawn();
    opener.SetState(SpyObject::kFound, false);
    const std::vector<uint32_t> without = drawn();
    opener.SetState(SpyObject::kInPicture, false);
    const std::vector<SpyObject*>& order = room.GetObjects();
    const std::vector<SpyObject*> above(std::find(order.begin(), order.end(), &opener) + 1, order.end());
    return std::count_if(differ.begin(), differ.end(), [&](const CuePixel& p) {
      const int x = static_cast<int>(opener.GetX()) + p.x, y = static_cast<int>(opener.GetY()) + p.y;
      if (x < 0 || y < 0 || x >= gametest::kFrameWidth || static_cast<size_t>(y * gametest::kFrameWidth + x) >= with.size()) return false;
      const bool covered = std::any_of(above.begin(), above.end(), [&](const SpyObject* other) {
        return other->GetState() == SpyObject::kInPicture &&
               (other->ColourAt(x - static_cast<int>(other->GetX()), y - static_cast<int>(other->GetY())) >> 24) >= 32;
      });
      if (covered) return false;
      const size_t at = static_cast<size_t>(y * gametest::kFrameWidth + x);
      const float alpha = static_cast<float>(p.shut >> 24) / 255.0f;
      for (int shift : {16, 8, 0}) {
        const float beneath = static_cast<float>((without[at] >> shift) & 0xFF);
        const float shutThere = beneath + (static_cast<float>((p.shut >> shift) & 0xFF) - beneath) * alpha;
        if (std::fabs(static_cast<float>((with[at] >> shift) & 0xFF) - shutThere) >= gametest::kVisibleStep) return true;
      }
      return false;
    });
  }
};

// In every room as it ships, with the items of what opens and of what it keeps on the list: each
// thing that shuts another in says in objects.ini how it shows it opens (its Cue), its first frame
// draws that cue (it differs from the thing drawn shut that its art leaves in the build) and the cue
// shows in the room; each pixel where it shows is taken by it and opens it, the pointer shows the
// hand there and the arrow beside, and a click there opens it; a hint on what it keeps turns its
// stars on a circle about it that holds all of it shown and not much more.
TEST_P(Openers, EachShowsItOpensTakesTheHandOpensWhereItShowsAndItsHintLightsItAlone) {
  const RoomRow& row = GetParam();
  if (row.plant) row.plant(data);
  const std::vector<std::string> items = itemsWithOpeners(row.room);
  ASSERT_FALSE(items.empty()) << "nothing opens in " << row.room;
  SpyRoom* room = enterWith(row.room, items);
  ASSERT_NE(room, nullptr);
  const std::map<SpyObject*, std::vector<SpyObject*>> shut = openers(*room);
  ASSERT_FALSE(shut.empty());
  std::vector<SpyObject*> shutters;
  for (const auto& opener : shut) shutters.push_back(opener.first);
  std::vector<std::string> lines;

  // The cue, declared, drawn and shown.
  const std::map<SpyObject*, std::vector<int>> shown = shownNow(shutters, gametest::kVisibleStep);
  gametest::Screenshots shots;
  shots.Take(row.room);
  std::map<std::string, std::string> cues;
  for (const auto& section : sectionsOf(data + "rooms/" + row.room + "/" + names::kSpyObjectsFile)) {
    if (section.second.count(kCueKey)) cues[section.first] = section.second.at(kCueKey);
  }
  for (SpyObject* opener : shutters) {
    const std::string name = std::string(row.room) + ": " + opener->GetName();
    if (cues[opener->GetName()].empty()) {
      lines.push_back(name + " declares no cue of how it opens (" + kCueKey + " in objects.ini)");
      continue;
    }
    const std::string cue = cues[opener->GetName()];
    std::string problem;
    const std::vector<CuePixel> differ = cueDrawn(row.room, opener->GetName(), problem);
    if (!problem.empty()) {
      lines.push_back(name + ": " + problem);
      continue;
    }
    if (static_cast<int>(differ.size()) < kCuePixels) {
      lines.push_back(name + ": its cue \"" + cue + "\" is not drawn: " + std::to_string(differ.size()) + " pixels differ from it drawn shut");
      continue;
    }
    const long showing = cueShown(*room, *opener, differ);
    if (showing < kCuePixels) {
      lines.push_back(name + ": its cue \"" + cue + "\" shows on " + std::to_string(showing) + " pixels of the room");
    }
  }

  // Taken and opened wherever it shows, under the hand.
  const std::vector<std::string> unopened =
      unclickedWhereShown(*room, shutters, " shut", [&](SpyObject* opener) { return room->OpensOnClick(opener); });
  lines.insert(lines.end(), unopened.begin(), unopened.end());
  for (SpyObject* opener : shutters) {
    const std::string name = std::string(row.room) + ": " + opener->GetName();
    // Where no widget (the list) lies over the picture: there the widget says what the pointer is.
    std::vector<int> taken;
    GUI::Widget* root = GUI::Server::getSingleton()->GetRootWidget();
    for (int pixel : shown.at(opener)) {
      const int x = pixel % gametest::kFrameWidth, y = pixel / gametest::kFrameWidth;
      if (!shadowAt(*opener, pixel) && room->ThingAt(x, y) == opener && !root->GetWidgetAt(x, y, true, true)) taken.push_back(pixel);
    }
    if (taken.empty()) continue;
    // Its leftmost, rightmost, highest and lowest pixels taken, and the one in the middle of the list.
    auto byX = [](int a, int b) { return a % gametest::kFrameWidth < b % gametest::kFrameWidth; };
    const std::vector<int> tried = {*std::min_element(taken.begin(), taken.end(), byX), *std::max_element(taken.begin(), taken.end(), byX),
                                    taken.front(), taken.back(), taken[taken.size() / 2]};
    for (int pixel : tried) {
      const std::string cursor = cursorAt(pixel % gametest::kFrameWidth, pixel / gametest::kFrameWidth);
      if (cursor != names::kOpensCursor) {
        lines.push_back(name + ": the pointer shows the " + cursor + " at " + std::to_string(pixel % gametest::kFrameWidth) + "," +
                        std::to_string(pixel / gametest::kFrameWidth));
      }
    }
  }
  // Away from everything, the arrow.
  EXPECT_EQ(cursorAt(names::kRoomPictureLeft + 4, 4), names::kDefaultCursor) << "the pointer over nothing of the room";

  // A hint on what each keeps.
  for (SpyObject* opener : shutters) {
    const std::string name = std::string(row.room) + ": " + opener->GetName();
    for (int tries = 0; tries < 60 && room->GetHintObject() != opener; ++tries) room->ShowHint();
    if (room->GetHintObject() != opener) {
      lines.push_back(name + ": no hint lights it");
      continue;
    }
    float centre[2], radius;
    room->GetHintCircle(centre, radius);
    float farthest = 0.0f;
    for (int pixel : shown.at(opener)) {
      const float dx = static_cast<float>(pixel % gametest::kFrameWidth) + 0.5f - centre[0];
      const float dy = static_cast<float>(pixel / gametest::kFrameWidth) + 0.5f - centre[1];
      farthest = std::max(farthest, std::hypot(dx, dy));
    }
    if (radius < farthest || radius > std::max(farthest + kHintSlack, names::kOpenerStarMinRadius)) {
      lines.push_back(name + ": a hint's stars turn " + std::to_string(static_cast<int>(radius)) + " pixels from their middle, its pixels " +
                      std::to_string(static_cast<int>(farthest)));
    }
  }

  // A click on the farthest pixel of each from its middle opens it.
  for (SpyObject* opener : shutters) {
    if (opener->GetState() != SpyObject::kInPicture) continue;
    float middle[2];
    opener->GetCentre(middle, true);
    int best = -1;
    float far = -1.0f;
    for (int pixel : shown.at(opener)) {
      const int x = pixel % gametest::kFrameWidth, y = pixel / gametest::kFrameWidth;
      const float distance = std::hypot(x - middle[0], y - middle[1]);
      if (distance > far && !shadowAt(*opener, pixel) && room->ThingAt(x, y) == opener) best = pixel, far = distance;
    }
    if (best < 0) continue;
    clearTheWay();
    clickAt(best % gametest::kFrameWidth, best / gametest::kFrameWidth);
    frames(2.0);
    const bool opened = std::none_of(shut.at(opener).begin(), shut.at(opener).end(), [&](SpyObject* kept) { return opener->Hides(kept); });
    if (!opened) lines.push_back(std::string(row.room) + ": " + opener->GetName() + " does not open on a click at its edge");
    clearTheWay();
  }

  if (*row.expected == 0) {
    EXPECT_TRUE(lines.empty()) << said(lines);
  } else {
    EXPECT_NE(said(lines).find(row.expected), std::string::npos) << "no line says \"" << row.expected << "\":" << said(lines);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SearchRooms, Openers,
    ::testing::Values(
        RoomRow{"stateroom", "stateroom", nullptr, ""}, RoomRow{"galley", "galley", nullptr, ""}, RoomRow{"library", "library", nullptr, ""},
        RoomRow{"venn_cabin", "venn_cabin", nullptr, ""}, RoomRow{"chapel", "chapel", nullptr, ""},
        RoomRow{"ashcombe_room", "ashcombe_room", nullptr, ""},
        RoomRow{"a thing that opens declares no cue", "venn_cabin",
                [](const std::string& d) { setObjectKey(d, "venn_cabin", "hatbox", "Cue", ""); },
                "venn_cabin: hatbox declares no cue"},
        // Its first frame is the hatbox drawn shut: the lid ajar the Cue names is not there.
        RoomRow{"a thing that opens declares a cue it does not draw", "venn_cabin",
                [](const std::string& d) {
                  qp2dtest::PngFile strip, shut;
                  ASSERT_TRUE(qp2dtest::decodePng(roomPicture(d, "venn_cabin", "hatbox"), &strip));
                  ASSERT_TRUE(qp2dtest::decodePng(QP2D_BINARY_DIR "/content_work/rooms/venn_cabin/_work/hatbox_shut.png", &shut));
                  ASSERT_EQ(strip.picture.channels, 4);
                  ASSERT_EQ(shut.picture.channels, 4);
                  for (uint32_t y = 0; y < shut.picture.height; ++y) {
                    std::copy_n(&shut.picture.samples[y * shut.picture.width * 4], shut.picture.width * 4,
                                &strip.picture.samples[y * strip.picture.width * 4]);
                  }
                  qp2dtest::writeFile(roomPicture(d, "venn_cabin", "hatbox"), qp2dtest::encodePng(strip.picture));
                },
                "venn_cabin: hatbox: its cue \"lid ajar\" is not drawn"},
        // A solid square laid over the hatbox's lid and the gap under it.
        RoomRow{"a thing laid over a cue hides it", "venn_cabin",
                [](const std::string& d) { addThingOnTop(d, "venn_cabin", "cover", 14, 439, 160, clearPng(95, 90, 0xFF)); },
                "venn_cabin: hatbox: its cue \"lid ajar\" shows on"},
        RoomRow{"a clear thing over a thing that opens takes its clicks", "venn_cabin",
                [](const std::string& d) { addThingOnTop(d, "venn_cabin", "pane", 30, 520, 1, clearPng(40, 40, 6)); },
                "venn_cabin: hatbox takes no click on"}),
    nameOf);

// ---------------------------------------------------------------------------------------------
// A balloon up elsewhere leaves the player's click to the thing clicked

// Chapter two's stateroom asks for the diary (whose tip comes up by the desk's drawer once the
// player rests a moment) and the golf club on the floor: with the tip's balloon up, a click on the
// club's shaft finds the club, and a click on the balloon itself is the balloon's.
TEST_F(FairFinds, AThingClickedIsFoundWhileATipShowsElsewhere) {
  const std::string path = data + "levels/level2.ini";
  std::string level = qp2dtest::readFile(path);
  const size_t at = level.find("MustBeItems = diary,");
  ASSERT_NE(at, std::string::npos);
  level.replace(at, std::string("MustBeItems = diary,").size(), "MustBeItems = diary, golf_club,");
  ASSERT_TRUE(qp2dtest::writeFile(path, level));
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("TESTER"));
  post(GameApp::kStartLevelMessage, 2);
  frames(0.5);
  clearTheWay();
  SpyRoom* room = enterAtOnce("stateroom");
  ASSERT_NE(room, nullptr);
  // The player's hand rests on the floor by the club while the diary's tip comes up.
  SpyObject* club = room->FindObjectByName("golf_club", false);
  ASSERT_NE(club, nullptr);
  const int shaftX = static_cast<int>(club->GetX()) + 58, shaftY = static_cast<int>(club->GetY()) + 20;
  ASSERT_EQ(room->ThingAt(shaftX, shaftY), club) << "no shaft at the point";
  qpTestInjectMouseMove(app->getWindow(), shaftX, shaftY - 12);
  TipManager* tips = TipManager::getSingleton();
  for (int i = 0; i < 600 && !tips->TakesClicks(); ++i) frame();
  ASSERT_TRUE(tips->TakesClicks()) << "the diary's tip never came up";
  const aRect balloon = guiutil::screenRect(*inside(names::kGameTip, names::kBalloon));
  ASSERT_FALSE(shaftX >= balloon.x && shaftX < balloon.x + balloon.width && shaftY >= balloon.y && shaftY < balloon.y + balloon.height);

  // On the balloon, the click is the balloon's: nothing under it is taken.
  const int found = room->GetItemsFound();
  clickAt(balloon.x + balloon.width / 3, balloon.y + balloon.height / 2);
  EXPECT_EQ(room->GetItemsFound(), found);
  EXPECT_EQ(room->GetMissCount(), 0);
  for (int i = 0; i < 600 && !tips->TakesClicks(); ++i) frame();
  ASSERT_TRUE(tips->TakesClicks());
  // On the shaft, the club is found.
  clickAt(shaftX, shaftY);
  EXPECT_TRUE(club->IsVanishing()) << "the click on the club's shaft went to the balloon";
  EXPECT_EQ(room->GetItemsFound(), found + 1);
}

}  // namespace
