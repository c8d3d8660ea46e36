// The game application on a copy of the data the build made: started as a player's copy starts, on a
// manual clock, with mouse clicks and the private window messages injected through the platform's
// seams. What a player meets, played by a test.
#pragma once

#include "engine/util/a_optionsfile.h"
#include "game/app/gameapp.h"
#include "game/core/names.h"
#include "game/objects/spy_object.h"
#include "game/rooms/dolbrec_room.h"
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "game/rooms/spy_room.h"
#include "game/screens/scene_player.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "gui/a_guibuttonbase.h"
#include "gui/a_guiwidget.h"
#include "platform/dinput8.h"
#include "platform/testing.h"
#include "tests/game/support/game_loop_fixture.h"
#include "tests/game/support/keys_for_text.h"
#include "tests/support/image_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

// A home of the test's own: the profiles, the saves and the log of a player who has never played,
// and nothing of them left for the tests after it.
class PrivateHome {
 public:
  PrivateHome()
      : root(qp2dtest::makeTempDir("home")),
        m_home("HOME", root.c_str()),
        m_data("XDG_DATA_HOME", (root + ".local/share").c_str()),
        m_config("XDG_CONFIG_HOME", (root + ".config").c_str()) {}
  ~PrivateHome() { qp2dtest::removeTree(root); }
  // Where the profiles file and the log are kept, and the player's saves.
  std::string UserData() const { return root + ".local/share/Brannock/Vesperdale/"; }

  const std::string root;

 private:
  qp2dtest::ScopedEnv m_home, m_data, m_config;
};

// Frames of the game as PNG pictures in a folder of the build, numbered in the order they were
// taken, for a reviewer to look at. Each test has a folder of its own, named after its suite and its
// name (a parameterised test's slashes make sub-folders), so tests run side by side never empty each
// other's: screenshots/<suite>/<name>/. The folder is emptied first.
class Screenshots {
 public:
  Screenshots() : m_folder(TestFolder()) {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  // screenshots/<suite>/<name>/ of the test running now.
  static std::string TestFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(QP2D_BINARY_DIR) + "/screenshots/";
    if (!test) return folder + "outside_a_test/";
    return folder + test->test_suite_name() + "/" + test->name() + "/";
  }
  const std::string& Folder() const { return m_folder; }
  // The last frame shown.
  void Take(const std::string& label) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(qpTestReadFrontBuffer(&pixels, &width, &height));
    Keep(label, pixels, width, height);
  }
  // A picture of ARGB pixels, as the next numbered PNG of the folder.
  void Keep(const std::string& label, const std::vector<uint32_t>& pixels, int width, int height) {
    qp2dtest::Picture picture;
    picture.width = static_cast<uint32_t>(width);
    picture.height = static_cast<uint32_t>(height);
    picture.channels = 3;
    picture.samples.reserve(pixels.size() * 3);
    for (uint32_t argb : pixels) {
      picture.samples.push_back(static_cast<uint8_t>(argb >> 16));
      picture.samples.push_back(static_cast<uint8_t>(argb >> 8));
      picture.samples.push_back(static_cast<uint8_t>(argb));
    }
    char number[16];
    std::snprintf(number, sizeof number, "%02d_", ++m_count);
    ASSERT_TRUE(qp2dtest::writeFile(m_folder + number + label + ".png", qp2dtest::encodePng(picture)));
  }

 private:
  std::string m_folder;
  int m_count = 0;
};

class RealGame : public GameApp {
 public:
  using GameApp::GameApp;
  GUI::Widget* Find(const std::string& name) const { return FindWindow(name); }
  bool SaveDisabled() const { return m_saveDisabled; }
  const ProfilesManager& Profiles() const { return m_profiles; }
  // A test that starts at a chapter's end counts the level's rooms as searched: the next frame in a
  // search room reaches the regular end, whose box leads to the detective's cabin and its round.
  bool IsLevelComplete() override { return roomsSearched || GameApp::IsLevelComplete(); }
  bool roomsSearched = false;
};

class RealGameTest : public GameLoopTest<RealGame> {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    frameMs = 20.0;
    mixAudio = true;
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
  // The game's first start for a player who has never played: the splashes, then the ship's
  // register, where the name is typed and taken with Enter; the main menu follows.
  void startAsNewPlayer(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(startToRegister());
    registerAs(name);
  }
  void startToRegister() {
    launch(data);
    for (int i = 0; i < 2000 && !app->AreResourcesLoaded(); ++i) frame();
    ASSERT_TRUE(app->AreResourcesLoaded());
    frames(0.5);
    ASSERT_TRUE(shown(names::kCreateNewProfile));
  }
  void registerAs(const std::string& name) {
    typeText(name, [this] { frame(); });
    qpTestInjectDik(DIK_RETURN, true);
    frame();
    qpTestInjectDik(DIK_RETURN, false);
    frames(0.5);
    ASSERT_EQ(g_player.name, name);
    ASSERT_TRUE(shown(names::kTitleScreen));
  }
  // The main menu's Start, the opening scene of a new game skipped, the map's first box closed.
  void startNewGame() {
    clickOn(inside(names::kTitleScreen, names::kBtnStart));
    frames(1.0);
    ASSERT_TRUE(app->GetScenePlayer()->IsScenePlaying());
    endScene();
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }
  // The program ended and started again by the same user: a new process knows no player until it
  // reads the profiles.
  void startAgain() {
    end();
    g_player = PlayerProfile();
    g_player.fullscreen = false;
    launch(data);
    for (int i = 0; i < 2000 && !app->AreResourcesLoaded(); ++i) frame();
    ASSERT_TRUE(app->AreResourcesLoaded());
    frames(0.5);
    ASSERT_TRUE(shown(names::kTitleScreen));
  }
  bool shown(const char* window) const {
    GUI::Widget* widget = app->Find(window);
    return widget && widget->IsVisible(true);
  }
  // A widget looked up inside its own window (names repeat across windows).
  GUI::Widget* inside(const char* window, const char* name) const {
    GUI::Widget* parent = app->Find(window);
    return parent ? parent->FindChild(name, true) : nullptr;
  }
  // The search rooms of the level, in the level file's order.
  std::vector<std::string> searchRooms() const {
    std::vector<std::string> rooms;
    for (const std::string& name : app->GetLevelRooms()) {
      if (name != names::kSalonRoom && name != names::kDetectiveRoom) rooms.push_back(name);
    }
    return rooms;
  }
  // Every search room of the ship's plan, in the plan's order.
  std::vector<SpyRoom*> planSearchRooms() const {
    std::vector<SpyRoom*> rooms;
    for (GUI::Widget* button : app->Find(names::kShipMap)->GetChildren()) {
      if (!button->IsA(names::kRoomButtonClass)) continue;
      auto* room = dynamic_cast<SpyRoom*>(app->GetRoom(button->GetName()));
      if (room && room->IsKind(ShipRoom::kSpyRoom)) rooms.push_back(room);
    }
    return rooms;
  }
  // In through the room's button on the ship map, past what stands in the way.
  void enterFromMap(const std::string& name) {
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
    GUI::Widget* button = inside(names::kShipMap, name.c_str());
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->IsVisible(true)) << name;
    clickOn(button);
    frames(1.0);
    ASSERT_NE(currentSearchRoom(), nullptr) << name;
    ASSERT_EQ(currentSearchRoom()->GetName(), name);
    clearTheWay();
  }
  // Chapter one as the level file's text gives it, started by the private message: the ship's plan.
  void startChapterOne(const std::string& level) {
    ASSERT_TRUE(qp2dtest::writeFile(data + "levels/level1.ini", level));
    post(GameApp::kStartLevelMessage, 1);
    frames(0.5);
    ASSERT_EQ(app->GetState(), GameApp::kStateMap);
  }
  // Chapter one asking in every search room for every thing carried to a place there; the rooms
  // that have one.
  std::vector<std::string> startChapterOfPlaces() {
    std::string level = "[General]\nTime = 3600\nHintsCount = 5\n";
    std::vector<std::string> rooms;
    for (SpyRoom* room : planSearchRooms()) {
      std::string composite;
      for (const SpyItem& item : room->GetItems()) {
        if (item.GoesToAPlace()) composite += (composite.empty() ? "" : ", ") + item.name;
      }
      if (composite.empty()) continue;
      rooms.push_back(room->GetName());
      level += "[Room." + room->GetName() + "]\nMustBeItems = " + composite + "\nItemsCount = 0 0 0\n";
    }
    startChapterOne(level);
    return rooms;
  }
  // Room by room, every part of the active items that is carried to a place: picked up (shown first
  // where something hides it) and handed to `visit` with its item and its place.
  void forEachPartInHand(const std::vector<std::string>& rooms,
                         const std::function<void(SpyRoom&, const SpyItem&, SpyObject& part, SpyObject& place)>& visit) {
    for (const std::string& name : rooms) {
      SCOPED_TRACE(name);
      SpyRoom* room = enterAtOnce(name);
      ASSERT_NE(room, nullptr);
      const std::map<std::string, std::string> shownBy = revealers(name);
      const std::vector<SpyItem> items = room->GetActiveItems();
      for (const SpyItem& item : items) {
        for (size_t k = 0; k < item.objects.size(); ++k) {
          SpyObject* part = item.objects[k];
          SpyObject* place = item.containers[k];
          if (!place || place == part) continue;
          SCOPED_TRACE(part->GetName() + " to " + place->GetName());
          ASSERT_NO_FATAL_FAILURE(pickUp(*room, part, shownBy));
          ASSERT_NO_FATAL_FAILURE(visit(*room, item, *part, *place));
        }
      }
    }
  }
  // A room of the chapter entered at once, past what stands in the way; null when it is no search
  // room.
  SpyRoom* enterAtOnce(const std::string& name) {
    app->EnterRoom(name);
    frames(1.0);
    clearTheWay();
    SpyRoom* room = currentSearchRoom();
    EXPECT_NE(room, nullptr) << name;
    return room;
  }
  // The test's copy of chapter four with `body` as the section of `room`: in place of the chapter's
  // own section, or added when the chapter does not open that room (a room first searched in a
  // later chapter), so that any search room can be entered there.
  void setChapterFourRoom(const std::string& room, const std::string& body) {
    const std::string path = data + "levels/level4.ini";
    std::string level = qp2dtest::readFile(path);
    ASSERT_FALSE(level.empty()) << path;
    const std::string header = "[" + std::string(names::kRoomSectionPrefix) + room + "]";
    const size_t start = level.find(header);
    if (start == std::string::npos) {
      level += "\n" + header + "\n" + body + "\n";
    } else {
      const size_t end = level.find("\n[", start + header.size());
      level.replace(start, (end == std::string::npos ? level.size() : end + 1) - start, header + "\n" + body + "\n");
    }
    ASSERT_TRUE(qp2dtest::writeFile(path, level));
  }
  // Chapter four opens `room`, with the chapter's own list there when it has one.
  void openInChapterFour(const std::string& room) {
    const std::string level = qp2dtest::readFile(data + "levels/level4.ini");
    if (level.find("[" + std::string(names::kRoomSectionPrefix) + room + "]") == std::string::npos) {
      setChapterFourRoom(room, std::string(names::kItemsCountKey) + " = 2 4 2");
    }
  }
  // Chapter four opens every search room: the chapter started by the private message and the room
  // entered straight away, past what stands in the way.
  void enterInChapterFour(const std::string& name) {
    post(GameApp::kStartLevelMessage, 4);
    frames(0.5);
    ASSERT_TRUE(app->IsRoomAvailable(name)) << name;
    app->EnterRoom(name);
    frames(1.0);
    clearTheWay();
    ASSERT_NE(currentSearchRoom(), nullptr) << name;
    ASSERT_EQ(currentSearchRoom()->GetName(), name);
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
  // Into the salon, past its help on a first visit and the tip on the passengers that follows it.
  void enterSalonPastItsFirstTip() {
    app->EnterRoom(names::kSalonRoom);
    frames(1.0);
    clearTheWay();
    frames(names::kRoomTipDelay + 0.5);
    clearTheWay();
  }
  // The night's regular end reached in a search room: past the colonel's note into the cabin, where
  // the round follows the countdown's fade; by the cabin's button from the salon, where questions
  // waiting there sent the player, or from the plan.
  void onToTheCabin() {
    waitOutTheCountdown(true);
    clearTheWay();
    if (app->IsInSalon() || app->GetState() == GameApp::kStateMap) {
      clickOn(inside(names::kGamePanel, names::kBtnDetective));
      frames(0.5);
    }
    waitOutTheCountdown(false);
    ASSERT_EQ(app->GetRegularEndCountdown(), GameApp::kCountdownStopped);
    clearTheWay();
  }
  // The countdown's fade over the cabin played out, in the game's time; or, if asked, until a box
  // comes up before it.
  void waitOutTheCountdown(bool untilABox) {
    for (double waited = 0.0; waited < names::kRegularEndCountdown + 1.0 && app->GetRegularEndCountdown() != GameApp::kCountdownStopped &&
                              !(untilABox && app->IsModalShown());
         waited += frameMs / 1000.0) {
      frame();
    }
  }
  // In the cabin at the night's end: its round passed by with Skip, the chapter closed and the next
  // one loaded (or the last one's ending begun).
  void skipTheRound() {
    ASSERT_TRUE(app->IsInDetectiveRoom());
    ASSERT_TRUE(static_cast<DolbrecRoom*>(app->GetCurrentRoom())->IsBonusMode());
    clickOn(app->Find(names::kSkipBonusRound));
    frames(0.5);
    ASSERT_TRUE(app->IsLevelClosed());
    app->roomsSearched = false;
    for (int i = 0; i < 200 && app->IsLevelClosed(); ++i) frame();
  }
  // A cut scene ends by its skip button while it runs, or its continue button once it has run.
  void endScene() {
    for (int tries = 0; tries < 10 && app->GetScenePlayer()->IsScenePlaying(); ++tries) {
      GUI::Widget* skip = inside(names::kCutScene, names::kSceneSkip);
      GUI::Widget* go = inside(names::kCutScene, names::kSceneContinue);
      clickOn(skip && skip->IsVisible(true) ? skip : go);
      frames(0.2);
    }
    ASSERT_FALSE(app->GetScenePlayer()->IsScenePlaying());
  }
  // The private message that names an item of the current room.
  void selectItem(const std::string& name) {
    post(GameApp::kTextMessage, GameApp::kTextClear);
    for (char c : name) post(GameApp::kTextMessage, GameApp::kTextAppend, static_cast<LPARAM>(c));
    post(GameApp::kTextMessage, GameApp::kTextHandOver);
  }
  using GameLoopTest::clickOn;
  // Puts the pointer on a point of the object that the room's hover takes (its own hit test,
  // nothing above it), searched from its middle outward; false when no point is taken.
  bool pointAt(SpyObject* object) {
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
          if (!room || room->GetHovered() == object) return true;
        }
      }
    }
    return false;
  }
  // A point of the object that the room's hover takes, then the click.
  void clickOn(SpyObject* object) {
    if (!pointAt(object)) {
      ADD_FAILURE() << "no point of " << object->GetName() << " takes a click";
      return;
    }
    qpTestInjectMouseButton(app->getWindow(), 0, true);
    frame();
    qpTestInjectMouseButton(app->getWindow(), 0, false);
    frame();
  }
  // Whatever stands between the player and the room: a message box (it keeps every click to
  // itself, a tip's close button too), the help, then an open tip.
  void clearTheWay() { clearTheWayBut(nullptr); }
  // The same but the window named (the help, or a message box, which keeps everything else waiting
  // behind it), left as it is: a test of what closes it meets it open.
  void clearTheWayBut(const char* leftOpen) {
    for (int tries = 0; tries < 20; ++tries) {
      GUI::Widget* box = nullptr;
      for (const char* name : names::kMessageBoxes) {
        GUI::Widget* candidate = app->Find(name);
        if (candidate && candidate->IsVisible()) box = candidate;
      }
      if (box && leftOpen && box->GetName() == leftOpen) return;
      if (box) {
        clickOn(box->FindChild(names::kMsgBoxButtonChild, true));
        frames(0.5);
        continue;
      }
      // The help that opens on a first visit.
      if (shown(names::kGameHelp) && leftOpen != names::kGameHelp) {
        clickOn(inside(names::kGameHelp, names::kHelpOk));
        frames(0.2);
        continue;
      }
      TipManager* tips = TipManager::getSingleton();
      if (!tips || !tips->IsTipShown()) return;
      expectTipBesideItsThing(*tips);
      if (onTip) onTip();
      clickOn(app->Find(names::kTipClose));
      frames(1.0);
    }
  }
  // Every box and balloon read and closed, and the wait after the last balloon out, until nothing
  // more comes: the next tip the game offers comes at once.
  void clearTheWayAndWaitOut() {
    for (int rounds = 0; rounds < 10; ++rounds) {
      clearTheWay();
      frames(names::kTipFollowWait + names::kTipQuietTime);
      if (!TipManager::getSingleton()->IsTipShown() && !app->IsModalShown()) return;
    }
    ADD_FAILURE() << "the balloons and boxes keep coming";
  }
  // An open balloon lies on the screen beside the thing it explains, over none of it.
  void expectTipBesideItsThing(const TipManager& tips) const {
    const aRect thing = tips.GetExplainedThing();
    GUI::Widget* balloon = inside(names::kGameTip, names::kBalloon);
    GUI::Widget* text = inside(names::kGameTip, names::kTipText);
    if (thing.width == 0 || !balloon || !text) return;
    const aRect shown{static_cast<int16_t>(balloon->GetAbsoluteX()), static_cast<int16_t>(balloon->GetAbsoluteY()),
                      balloon->GetWidth(), balloon->GetHeight()};
    const aRect over = shown.intersect(thing);
    const std::string said(text->GetText().begin(), text->GetText().end());
    EXPECT_TRUE(over.width == 0 || over.height == 0) << "the balloon \"" << said << "\" covers what it explains";
    // The list of things to find stays readable, unless it is what the balloon explains.
    const aRect list = tips.GetKeepClear();
    const aRect overList = shown.intersect(list), thingOnList = thing.intersect(list);
    EXPECT_TRUE(overList.width == 0 || overList.height == 0 || (thingOnList.width > 0 && thingOnList.height > 0))
        << "the balloon \"" << said << "\" covers the list of things to find";
    EXPECT_TRUE(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= 800 && shown.y + shown.height <= 600)
        << "the balloon \"" << said << "\" leaves the screen";
  }
  // The last frame shown, 800 pixels a row.
  static std::vector<uint32_t> frontBuffer() {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(qpTestReadFrontBuffer(&pixels, &width, &height));
    EXPECT_EQ(width, 800);
    return pixels;
  }
  // Two colours a player cannot tell apart.
  static bool sameColour(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
    }
    return true;
  }
  // The pointer on the panel's lens and a click: what the room's picture showed before and after.
  struct HintFrames {
    std::vector<uint32_t> before, after;
  };
  HintFrames clickTheLens() {
    HintFrames frames;
    GUI::Widget* lens = app->Find(names::kBtnHint);
    EXPECT_NE(lens, nullptr);
    if (!lens) return frames;
    qpTestInjectMouseMove(app->getWindow(), lens->GetAbsoluteX() + lens->GetWidth() / 2, lens->GetAbsoluteY() + lens->GetHeight() / 2);
    this->frames(0.3);
    frames.before = frontBuffer();
    qpTestInjectMouseButton(app->getWindow(), 0, true);
    frame();
    qpTestInjectMouseButton(app->getWindow(), 0, false);
    this->frames(1.0);
    frames.after = frontBuffer();
    return frames;
  }
  // Of the pixels of the room's picture the hint changed, how many, and how many lie round the thing
  // it shows (on its stars' ring or inside it).
  static std::pair<long, long> changedRound(const HintFrames& frames, const SpyObject& thing) {
    float middle[2];
    thing.GetCentre(middle, true);
    const float ring = std::max(names::kStarMinRadius, names::kStarRadiusFactor * std::max(thing.GetWidth(), thing.GetHeight()));
    long changed = 0, round = 0;
    for (int py = 0; py < 600 && frames.before.size() == frames.after.size(); ++py) {
      for (int px = static_cast<int>(names::kRoomPictureLeft); px < 800; ++px) {
        const size_t i = static_cast<size_t>(py) * 800 + static_cast<size_t>(px);
        if (i >= frames.after.size() || sameColour(frames.before[i], frames.after[i])) continue;
        ++changed;
        if (std::hypot(px - middle[0], py - middle[1]) <= ring + 24.0f) ++round;
      }
    }
    return {changed, round};
  }
  // What the panel's clock reads.
  std::wstring clockText() const { return inside(names::kGamePanel, names::kTimerText)->GetText(); }
  bool clockReadsPaused() const { return clockText() == localeText(names::kTimePausedKey); }
  // Things of the room a single click finds, with no card after it.
  static std::vector<SpyObject*> plainThings(const SpyRoom& room) {
    std::vector<SpyObject*> found;
    for (const SpyItem& item : room.GetActiveItems()) {
      if (item.objects.size() != 1 || item.containers[0] != item.objects[0] || item.messages[0].enabled) continue;
      if (item.objects[0]->GetState() == SpyObject::kInPicture) found.push_back(item.objects[0]);
    }
    return found;
  }
  // The first passenger of the salon with something new to tell; null when none has.
  static Suspect* passengerWithNews(const Salon& salon) {
    for (const auto& entry : salon.GetSuspects()) {
      if (entry.second->CountNewQuestions() > 0) return entry.second;
    }
    return nullptr;
  }
  Salon* salon() const { return dynamic_cast<Salon*>(app->GetRoom(names::kSalonRoom)); }
  // The questions left to ask in the salon, every passenger's.
  int unasked() const {
    int count = 0;
    for (const auto& entry : salon()->GetSuspects()) count += entry.second->CountNewQuestions();
    return count;
  }
  // The question lines of the card that show a question not yet asked.
  std::vector<GUI::Widget*> newLines() const {
    std::vector<GUI::Widget*> lines;
    for (GUI::Widget* child : app->Find(names::kSuspectsInfo)->GetChildren()) {
      auto* line = dynamic_cast<GUI::ButtonBase*>(child);
      if (line && child->IsA(names::kQuestionButtonClass) && child->IsVisible(true) &&
          line->GetNormalTextColor() == names::kNewQuestionColour) {
        lines.push_back(child);
      }
    }
    return lines;
  }
  // The talk followed with On, each line once its first moment is over, to its end. A talk that
  // ends in the passenger's good-bye leaves the passenger nothing new to tell.
  void followTalk(const Suspect& passenger, const std::string& when) {
    GUI::Widget* on = inside(names::kTalkFrame, names::kNextReplica);
    bool goodBye = false;
    for (int i = 0; i < 400 && salon()->IsTalking(); ++i) {
      goodBye = goodBye || salon()->IsClosingPhase();
      if (salon()->GetReplicaTimer() < names::kCardClickDelay) {
        frame();
        continue;
      }
      clickOn(on);
    }
    ASSERT_FALSE(salon()->IsTalking()) << when;
    if (goodBye) {
      EXPECT_EQ(passenger.CountNewQuestions(), 0)
          << when << ": " << passenger.GetName() << " said good-bye with questions left";
    }
    clearTheWay();
  }
  // In the salon, every passenger chosen in turn, and again while asking one has opened another's
  // questions: the sign over each promises exactly the new lines of the card, and each of them is
  // asked.
  void askEverything(const std::string& when) {
    ASSERT_TRUE(app->IsInSalon()) << when;
    for (int round = 0; round < 4 && unasked() > 0; ++round) ASSERT_NO_FATAL_FAILURE(askEveryPassenger(when));
    EXPECT_EQ(unasked(), 0) << when;
  }
  // The passenger's card, by a click on the passenger (after leaving the card shown, if any).
  void choosePassenger(Suspect* passenger, const std::string& who) {
    if (salon()->GetCurrentSuspect()) {
      clickOn(app->Find(names::kExitQuestions));
      frames(0.3);
    }
    clickOn(passenger);
    frames(0.5);
    clearTheWay();
    ASSERT_EQ(salon()->GetCurrentSuspect(), passenger) << who;
  }
  void askEveryPassenger(const std::string& when) {
    for (const auto& entry : salon()->GetSuspects()) {
      Suspect* passenger = entry.second;
      const std::string who = when + ", " + entry.first;
      ASSERT_NO_FATAL_FAILURE(choosePassenger(passenger, who));
      for (int asked = 0; asked < 20 && salon()->GetCurrentSuspect() == passenger; ++asked) {
        const std::vector<GUI::Widget*> lines = newLines();
        EXPECT_EQ(passenger->HasNewQuestions(), !lines.empty()) << who << ": the sign and the card disagree";
        if (lines.empty()) break;
        // A tip that opens as the click comes takes it; the player clicks again.
        for (int tries = 0; tries < 3 && !salon()->IsTalking(); ++tries) {
          clearTheWay();
          clickOn(lines.front());
          frames(0.2);
        }
        ASSERT_TRUE(salon()->IsTalking()) << who;
        ASSERT_NO_FATAL_FAILURE(followTalk(*passenger, who));
      }
      EXPECT_FALSE(passenger->HasNewQuestions()) << who << ": the sign stays after every question was asked";
    }
  }
  // The message box on the screen, if any.
  GUI::Widget* boxOnScreen() const {
    for (const char* name : names::kMessageBoxes) {
      GUI::Widget* box = app->Find(name);
      if (box && box->IsVisible()) return box;
    }
    return nullptr;
  }
  // The words of the box on the screen.
  std::wstring boxShown() const {
    GUI::Widget* box = boxOnScreen();
    return box ? box->FindChild(names::kMsgBoxTextChild, true)->GetText() : std::wstring();
  }
  // The box on the screen closed by its button.
  void closeBoxOnScreen() {
    if (GUI::Widget* box = boxOnScreen()) {
      clickOn(box->FindChild(names::kMsgBoxButtonChild, true));
      frames(0.5);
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
  // A part of a thing carried to its container: shown first where something hides it, then
  // clicked until the room carries it (a tip opening as the click comes takes the click); the tip
  // the pick-up offers is left open.
  void pickUp(SpyRoom& room, SpyObject* part, const std::map<std::string, std::string>& shownBy) {
    if (part->GetState() != SpyObject::kInPicture) {
      auto by = shownBy.find(part->GetName());
      ASSERT_NE(by, shownBy.end()) << part->GetName() << " is not in the picture";
      clickOn(room.FindObjectByName(by->second, false));
      frames(1.5);
      clearTheWay();
    }
    for (int tries = 0; tries < 3 && room.GetCarried() != part; ++tries) {
      clearTheWay();
      clickOn(part);
    }
    ASSERT_EQ(room.GetCarried(), part);
  }
  // The part carried put into its container: no longer carried, the way cleared after.
  void putInto(SpyRoom& room, SpyObject* part, SpyObject* container) {
    for (int tries = 0; tries < 3 && room.GetCarried() == part; ++tries) {
      clearTheWay();
      clickOn(container);
    }
    EXPECT_EQ(room.GetCarried(), nullptr) << part->GetName();
    frames(1.6);
    clearTheWay();
  }
  // Finds every active item of the current search room the way a player would: each named by the
  // private message, its hidden objects first shown, each part clicked and carried to its container,
  // every box closed but the one named; until the level's regular end leads away from the room. Given
  // a number, only that many of the items, in the room's order.
  void findEverything(size_t most = SIZE_MAX, const char* leftOpen = nullptr) {
    SpyRoom* room = currentSearchRoom();
    ASSERT_NE(room, nullptr);
    const std::map<std::string, std::string> shownBy = revealers(room->GetName());
    std::vector<std::string> wanted;
    for (const SpyItem& item : room->GetActiveItems()) {
      if (wanted.size() < most) wanted.push_back(item.name);
    }
    for (const std::string& name : wanted) {
      clearTheWayBut(leftOpen);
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
          // The item's tip opens over the thing that hides it and may take the click; click again.
          for (int tries = 0; tries < 3 && objects[k]->GetState() != SpyObject::kInPicture; ++tries) {
            clearTheWayBut(leftOpen);
            clickOn(room->FindObjectByName(by->second, false));
            frames(1.5);
            clearTheWayBut(leftOpen);
          }
        }
        // A tip that opens as the click comes takes the click; the player clicks again.
        for (int tries = 0; tries < 3; ++tries) {
          clearTheWayBut(leftOpen);
          clickOn(objects[k]);
          const bool taken = objects[k]->GetState() != SpyObject::kInPicture || objects[k]->IsVanishing() ||
                             room->GetCarried() == objects[k] || room->GetPendingItem() >= 0;
          if (taken) break;
        }
        if (containers[k] && containers[k] != objects[k]) {
          // The first part of a composite item is announced in a box, which the player closes.
          frames(0.2);
          for (int tries = 0; tries < 3 && room->GetCarried() == objects[k]; ++tries) {
            clearTheWayBut(leftOpen);
            clickOn(containers[k]);
          }
        }
        frames(1.6);
        clearTheWayBut(leftOpen);
      }
      if (currentSearchRoom() != room) return;
      bool complete = false;
      for (const SpyItem& active : room->GetActiveItems()) {
        if (active.name == name) complete = active.IsComplete();
      }
      EXPECT_TRUE(complete) << name << " in " << room->GetName();
    }
  }

  // Lines of the log that tell of something wrong, but for the expected ones.
  std::vector<std::string> complaints(const std::vector<std::string>& expected = {}) const {
    std::vector<std::string> found;
    for (const std::string& line : log->lines()) {
      std::string lower = line;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const char* fault : {"error", "fail", "warning", "cannot", "can't", "not found", "unknown", "invalid",
                                "damaged", "missing", "not registered", "skipped", "ignored"}) {
        if (lower.find(fault) != std::string::npos) {
          if (std::find(expected.begin(), expected.end(), line) == expected.end()) found.push_back(line);
          break;
        }
      }
    }
    return found;
  }

  std::string data;
  // Called with each tip balloon found open, before it is closed.
  std::function<void()> onTip;
};

}  // namespace gametest
