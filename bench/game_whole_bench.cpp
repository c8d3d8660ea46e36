// The whole game on the data the content build ships, played through its own handlers as a player
// meets it, on SDL's software renderer at 800x600: a new profile typed into the first-run dialog,
// the title screen, Start, then every level from its opening scene: the ship map, each search room
// with every item it chose found (hidden objects first brought out, parts carried to their
// containers, every box answered), the evidence in the detective's room, the salon's new questions
// asked, the bonus round played a while and skipped through its button, the level closed; after the
// last one the denouement and the credits.
//
// The clock is manual at 60 frames a second. Each frame (the player's action, the messages, input,
// update and render) is timed as the process's processor time and counted at the place it was
// shown (screen, room or round); the frames that load a level or the resources are loads, counted
// apart by wall-clock time. Counters: the worst frame and the mean, the frames over 8 ms, the
// slowest level load, the peak resident memory (VmHWM); the label names where the worst frame was.
// To stderr: a table of every place, every frame over 8 ms, the slowest frames with the page faults
// they took (memory touched for the first time, which a virtual machine may make costly) and the
// monotonic time they ended at (to find them in a profile taken with
// `perf record -k CLOCK_MONOTONIC`), and the loads. On a shared or virtual machine a frame may also
// be charged for time the processor was taken away: a frame over 8 ms in one run only is the
// machine's, one over it at the same place in run after run the game's.
#include "bench/game_bench_support.h"
#include "engine/file/a_file.h"
#include "engine/input/a_inputserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/level_names.h"
#include "game/core/names.h"
#include "game/objects/spy_obj_ambrine_body.h"
#include "game/objects/spy_obj_anim.h"
#include "game/rooms/dolbrec_room.h"
#include "game/rooms/salon.h"
#include "game/rooms/spy_room.h"
#include "game/rooms/suspect.h"
#include "game/screens/scene_player.h"
#include "game/services/tip_manager.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guiwidget.h"
#include "platform/testing.h"
#include "tests/game/support/keys_for_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const double kFrameMs = 1000.0 / 60.0;

class WalkGame : public GameApp {
 public:
  using GameApp::GameApp;
  GUI::Widget* Find(const std::string& name) const { return FindWindow(name); }
};

// Frames counted at one place.
struct Place {
  std::string name;
  int frames = 0;
  double total = 0.0;
  double worst = 0.0;
  int worstIndex = 0;
};

// One of the slowest frames: where, which frame of that place, and whether the player acted in it.
struct SlowFrame {
  double cpu = 0.0;
  std::string place;
  int index = 0;
  bool acted = false;
  double at = 0.0;
  long faults = 0;
};

// A load: the frame that made a level (or the resources) ready, in wall-clock and processor time.
struct Load {
  std::string name;
  double wall = 0.0;
  double cpu = 0.0;
};

class Walk {
 public:
  explicit Walk(WalkGame& app) : m_app(app) {}

  void at(const std::string& place) { m_place = place; }

  // One frame of the program's loop with the player's action in it, as a click's handler runs.
  template <typename Action>
  void frame(Action action, bool acted = true) {
    qpTestAdvanceClockMs(kFrameMs);
    const int level = g_player.level;
    const bool loaded = m_app.AreResourcesLoaded();
    const ShipRoom* room = m_app.GetCurrentRoom();
    const auto wallBegin = std::chrono::steady_clock::now();
    const long faultsBefore = qp2dbench::pageFaults();
    const double begin = qp2dbench::cpuSeconds();
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    m_app.getInputServer()->update();
    action();
    if (m_app.update() == 0) m_app.render();
    // Without a device the sound is mixed frame by frame, so sounds end in the game's time.
    qp2dbench::mixFrameOfAudio();
    const double cpu = qp2dbench::cpuSeconds() - begin;
    const long faults = qp2dbench::pageFaults() - faultsBefore;
    if (g_player.level != level || loaded != m_app.AreResourcesLoaded()) {
      const std::string what = loaded ? "level " + std::to_string(g_player.level) : std::string("resources");
      loads.push_back({what, qp2dbench::secondsSince(wallBegin), cpu});
      return;
    }
    // A frame that takes the player into another room (a box's answer, say) is that room's start.
    const ShipRoom* now = m_app.GetCurrentRoom();
    count(now && now != room && now->GetName() != m_place ? m_place + " into " + now->GetName() : m_place, cpu, acted,
          faults);
  }
  void frame() {
    frame([] {}, false);
  }
  void frames(double seconds) {
    for (double left = seconds * 1000.0; left > 1e-6; left -= kFrameMs) frame();
  }
  // Frames until done() holds, at most the seconds; whether it held.
  template <typename Done>
  bool framesUntil(Done done, double seconds) {
    for (double left = seconds * 1000.0; left > 1e-6; left -= kFrameMs) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  // Answers whatever asks for the player's attention, one thing a frame with time to read it in
  // between: message boxes, the help, a tip.
  void clearTheWay() {
    for (int tries = 0; tries < 30; ++tries) {
      TipManager* tips = TipManager::getSingleton();
      GUI::Widget* help = m_app.Find(names::kGameHelp);
      if (!m_app.GetMessageBoxes().IsEmpty()) {
        frame([this] { m_app.OnMessageBoxButton(GUI::EventArgs()); });
      } else if (help && help->IsVisible(true)) {
        frame([this] { m_app.OnHelpOkClicked(GUI::EventArgs()); });
      } else if (tips && tips->IsTipShown()) {
        frame([tips] { tips->HideTip(); });
      } else {
        return;
      }
      frames(0.4);
    }
  }

  // A cut scene, if one plays, watched to its end and left by its continue button.
  void watchScene(const std::string& place) {
    ScenePlayer* scene = m_app.GetScenePlayer();
    if (!scene || !scene->IsScenePlaying()) return;
    at(place + " (" + scene->GetSceneName() + ")");
    framesUntil([scene] { return !scene->isPlaying(); }, 300.0);
    frames(0.5);
    frame([scene] { scene->Stop(GUI::EventArgs()); });
  }

  void enter(const std::string& room) {
    at(room);
    frame([this, room] { m_app.EnterRoom(room); });
    frames(0.5);
    clearTheWay();
  }

  // Every item the room chose, found as a player finds it; false when something could not be.
  bool findEverything(SpyRoom& room) {
    std::vector<std::string> wanted;
    for (const SpyItem& item : room.GetActiveItems()) wanted.push_back(item.name);
    for (const std::string& name : wanted) {
      clearTheWay();
      // The box of the level's regular end took the player away.
      if (m_app.GetCurrentRoom() != &room) return true;
      auto item = std::find_if(room.GetActiveItems().begin(), room.GetActiveItems().end(),
                               [&name](const SpyItem& active) { return active.name == name; });
      if (item == room.GetActiveItems().end()) return false;
      const std::vector<SpyObject*> objects = item->objects;
      const std::vector<SpyObject*> containers = item->containers;
      for (size_t k = 0; k < objects.size(); ++k) {
        SpyObject* object = objects[k];
        if (object->GetState() != SpyObject::kInPicture) {
          SpyObject* revealer = revealerOf(room, object);
          if (!revealer) {
            std::fprintf(stderr, "%s: nothing brings %s out\n", room.GetName().c_str(), object->GetName().c_str());
            return false;
          }
          frame([&room, revealer] { room.OnClick(revealer); });
          framesUntil([object] { return object->GetState() == SpyObject::kInPicture; }, 3.0);
          frames(0.3);
          clearTheWay();
        }
        frame([&room, object] { room.OnClick(object); });
        if (containers[k] && containers[k] != object) {
          frames(0.2);
          clearTheWay();
          frame([&room, &containers, k] { room.OnClick(containers[k]); });
        }
        framesUntil([&room] { return room.GetPendingItem() < 0; }, 3.0);
        frames(0.5);
      }
    }
    clearTheWay();
    return true;
  }

  // Every new question of every suspect asked, and the talk heard to its end.
  void askEverything(Salon& salon) {
    GUI::Widget* questions = m_app.Find(names::kSuspectsInfo);
    if (!questions) return;
    for (int asked = 0; asked < 20 && m_app.GetSalonOpenCount() > 0; ++asked) {
      auto suspect = std::find_if(salon.GetSuspects().begin(), salon.GetSuspects().end(),
                                  [](const auto& entry) { return entry.second->CountNewQuestions() > 0; });
      if (suspect == salon.GetSuspects().end()) return;
      Suspect* who = suspect->second;
      if (salon.GetCurrentSuspect() != who) frame([&salon, who] { salon.OnClick(who); });
      frames(0.5);
      clearTheWay();
      GUI::Widget* button = nullptr;
      for (GUI::Widget* line : questions->GetChildren()) {
        const int tag = line->GetTag();
        if (!line->IsA(names::kQuestionButtonClass) || !line->IsVisible(true) || tag < 0 ||
            static_cast<size_t>(tag) >= who->GetQuestions().size()) {
          continue;
        }
        const SuspectQuestion& question = *who->GetQuestions()[static_cast<size_t>(tag)];
        if (question.open && !question.asked) button = line;
      }
      if (!button) return;
      frame([&salon, button] { salon.OnTopicClick(GUI::WidgetEventArgs(button)); });
      // A tip that opens meanwhile holds the talk until the player closes it.
      for (int quarter = 0; quarter < 480 && salon.IsTalking(); ++quarter) {
        frames(0.25);
        clearTheWay();
      }
      frames(0.5);
    }
  }

  static constexpr size_t kSlowestKept = 12;
  // Half a frame at 60 frames a second: the rest is the display's and the other programs'.
  static constexpr double kBudget = 0.008;
  std::vector<Place> places;
  std::vector<SlowFrame> slowest;
  // Every frame over the budget: a frame slow in run after run is the game's, one slow in a single
  // run the machine's.
  std::vector<SlowFrame> overBudget;
  std::vector<Load> loads;
  double worst = 0.0;
  std::string worstPlace;

 private:
  void count(const std::string& where, double cpu, bool acted, long faults) {
    auto place = std::find_if(places.begin(), places.end(), [&where](const Place& p) { return p.name == where; });
    if (place == places.end()) place = places.insert(places.end(), Place{where});
    ++place->frames;
    place->total += cpu;
    if (cpu > place->worst) {
      place->worst = cpu;
      place->worstIndex = place->frames;
    }
    if (cpu > worst) {
      worst = cpu;
      worstPlace = where;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const SlowFrame frame{cpu, where, place->frames, acted, now.tv_sec + now.tv_nsec * 1e-9, faults};
    if (cpu > kBudget) overBudget.push_back(frame);
    if (slowest.size() < kSlowestKept || cpu > slowest.back().cpu) {
      slowest.insert(std::upper_bound(slowest.begin(), slowest.end(), frame,
                                      [](const SlowFrame& a, const SlowFrame& b) { return a.cpu > b.cpu; }),
                     frame);
      if (slowest.size() > kSlowestKept) slowest.pop_back();
    }
  }

  // The object of the room whose click shows the hidden one: an animation that ends on it, or a
  // body whose parts it is among.
  static SpyObject* revealerOf(SpyRoom& room, const SpyObject* hidden) {
    for (SpyObject* object : room.GetObjects()) {
      if (auto* anim = dynamic_cast<SpyObjAnim*>(object); anim && anim->GetEndObject() == hidden) return object;
      if (auto* body = dynamic_cast<SpyObjAmbrineBody*>(object)) {
        const auto& parts = body->GetParts();
        if (std::find(parts.begin(), parts.end(), hidden) != parts.end()) return object;
      }
    }
    return nullptr;
  }

  WalkGame& m_app;
  std::string m_place;
};

std::string bonusClassOf(int level) {
  aOptionsFile options(levelFilePath(level));
  if (!options.selectSection(names::kLevelBonusSection)) return "none";
  return options.getString(names::kBonusClassKey);
}

// One level from its map to its close; false (after a line on stderr) where it got stuck.
bool playLevel(Walk& walk, WalkGame& app, int level) {
  walk.watchScene("opening scene");
  walk.at("ship map");
  walk.frames(1.0);
  walk.clearTheWay();
  walk.frames(1.0);

  std::vector<std::string> searchRooms;
  for (const std::string& name : app.GetLevelRooms()) {
    if (name != names::kSalonRoom && name != names::kDetectiveRoom) searchRooms.push_back(name);
  }
  auto* salon = dynamic_cast<Salon*>(app.GetRoom(names::kSalonRoom));
  for (size_t r = 0; r < searchRooms.size(); ++r) {
    if (app.IsLevelComplete()) break;
    if (r > 0) {
      walk.at("ship map");
      walk.frame([&app] { app.GoToMap(GUI::EventArgs()); });
      walk.frames(1.0);
      walk.clearTheWay();
    }
    walk.enter(searchRooms[r]);
    walk.frames(1.0);
    auto* room = dynamic_cast<SpyRoom*>(app.GetCurrentRoom());
    if (!room || !walk.findEverything(*room)) {
      std::fprintf(stderr, "level %d: the room %s was not searched through\n", level, searchRooms[r].c_str());
      return false;
    }
    if (app.IsLevelComplete()) break;
    // The evidence so far, and the salon's new questions while its button still takes the player.
    walk.enter(names::kDetectiveRoom);
    walk.frames(2.0);
    if (salon && app.GetSalonOpenCount() > 0) {
      walk.enter(names::kSalonRoom);
      walk.frames(1.0);
      walk.askEverything(*salon);
    }
  }
  if (!app.IsLevelComplete()) {
    std::fprintf(stderr, "level %d is not complete after its rooms\n", level);
    return false;
  }
  // The regular end's box leads to the detective's room and its bonus round.
  walk.clearTheWay();
  if (!app.IsInDetectiveRoom()) walk.enter(names::kDetectiveRoom);
  auto* cabin = dynamic_cast<DolbrecRoom*>(app.GetCurrentRoom());
  if (!cabin || !cabin->IsBonusMode()) {
    std::fprintf(stderr, "level %d: no bonus round in the detective's room\n", level);
    return false;
  }
  walk.at("bonus " + bonusClassOf(level));
  walk.frames(6.0);
  walk.frame([cabin] { cabin->OnSkip(GUI::EventArgs()); });
  walk.at("level end");
  walk.frames(0.5);
  walk.clearTheWay();
  const bool closed = walk.framesUntil([&app, level] { return g_player.level != level || app.GetState() == GameApp::kStateTitle; }, 30.0);
  if (!closed) std::fprintf(stderr, "level %d did not close (closed %d modal %d boxes %d)\n", level, app.IsLevelClosed(), app.IsModalShown(), (int)app.GetMessageBoxes().IsEmpty());
  return closed;
}

void BM_WholeGame(benchmark::State& state) {
  for (auto _ : state) {
    qpTestSetClockNs(1000000000LL);
    qpTestAudioWithoutDevice(true);
    std::unique_ptr<WalkGame> app = qp2dbench::startGame<WalkGame>();
    if (!app) {
      qpTestUseRealClock();
      qpTestAudioWithoutDevice(false);
      state.SkipWithError("the game did not start");
      return;
    }
    Walk walk(*app);
    bool whole = true;

    // The splashes, the resources, then the first run's name dialog: a new player.
    walk.at("splashes");
    whole = walk.framesUntil([&app] { return app->AreResourcesLoaded(); }, 60.0);
    walk.at("new profile");
    walk.frames(1.0);
    gametest::typeText("Ines", [&walk] { walk.frame(); });
    qpTestInjectDik(DIK_RETURN, true);
    walk.frame();
    qpTestInjectDik(DIK_RETURN, false);
    walk.frame();
    walk.at("title");
    walk.frames(3.0);

    walk.at("start");
    walk.frame([&app] { app->OnStartClicked(GUI::EventArgs()); });
    for (int level = 1; whole && level <= app->GetLevelCount(); ++level) {
      whole = g_player.level == level && playLevel(walk, *app, level);
    }
    if (whole) {
      walk.watchScene("denouement");
      walk.at("title");
      walk.frames(2.0);
      walk.at("credits");
      walk.frame([&app] { app->OnCreditsClicked(GUI::EventArgs()); });
      walk.frames(20.0);
      walk.frame([&app] { app->OnCreditsBackClicked(GUI::EventArgs()); });
      walk.at("title");
      walk.frames(1.0);
    }
    const double peak = qp2dbench::peakResidentMegabytes();
    qp2dbench::endGame(app);
    qpTestUseRealClock();
    qpTestAudioWithoutDevice(false);
    qpTestResetInput();
    if (!whole) {
      state.SkipWithError("the walk through the game got stuck (see stderr)");
      return;
    }

    int frames = 0;
    double total = 0.0;
    std::fprintf(stderr, "%-40s %7s %9s %9s %9s\n", "place", "frames", "mean ms", "worst ms", "at frame");
    for (const Place& place : walk.places) {
      frames += place.frames;
      total += place.total;
      std::fprintf(stderr, "%-40s %7d %9.3f %9.3f %9d\n", place.name.c_str(), place.frames,
                   1000.0 * place.total / place.frames, 1000.0 * place.worst, place.worstIndex);
    }
    auto print = [](const char* what, const SlowFrame& frame) {
      std::fprintf(stderr, "%s %8.3f ms: %s, frame %d%s, %ld page faults, ended at %.3f s of the monotonic clock\n", what,
                   1000.0 * frame.cpu, frame.place.c_str(), frame.index, frame.acted ? " (the player acted)" : "",
                   frame.faults, frame.at);
    };
    for (const SlowFrame& frame : walk.slowest) print("slow frame", frame);
    for (const SlowFrame& frame : walk.overBudget) print("over budget", frame);
    double slowestLoad = 0.0;
    for (const Load& load : walk.loads) {
      std::fprintf(stderr, "load %-35s wall %7.1f ms, cpu %7.1f ms\n", load.name.c_str(), 1000.0 * load.wall,
                   1000.0 * load.cpu);
      if (load.name != "resources") slowestLoad = std::max(slowestLoad, load.wall);
    }
    state.SetIterationTime(walk.worst);
    state.counters["worst_frame_ms"] = 1000.0 * walk.worst;
    state.counters["mean_frame_ms"] = frames ? 1000.0 * total / frames : 0.0;
    state.counters["frames"] = frames;
    state.counters["frames_over_8ms"] = static_cast<double>(walk.overBudget.size());
    state.counters["slowest_level_load_ms"] = 1000.0 * slowestLoad;
    state.counters["peak_rss_MB"] = peak;
    state.SetLabel("worst frame: " + walk.worstPlace);
  }
}
BENCHMARK(BM_WholeGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runGameBenchmarks(argc, argv, [](const std::string& data) {
    if (!file_exists(data + levelFilePath(1).substr(std::strlen("data:")))) {
      std::fprintf(stderr, "%s lacks the levels: build the content first\n", data.c_str());
      return false;
    }
    return true;
  });
}
