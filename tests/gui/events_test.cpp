/*
 * Tests the event set. Events are added by name, and subscribers are heap objects the set takes
 * over. A launch calls every subscriber of the named event and ORs their answers into the
 * arguments' handled flag. The test subscribers count their calls and destructions through
 * pointers to the test's locals, so each test checks both what ran and what was freed. The later
 * tests subscribe, unsubscribe, relaunch or delete the set from inside a running launch.
 */
#include "gui/a_guieventnames.h"
#include "gui/a_guieventset.h"
#include "gui/a_guisubscriber.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

using qp2dtest::LogCapture;
using Lines = std::vector<std::string>;

namespace {

// Records its calls and answers a fixed value; counts its own destruction.
class Recorder : public GUI::SubscriberInterface {
 public:
  // Both counters belong to the test and must outlive the recorder, because the destructor still
  // writes to one of them.
  Recorder(bool answer, int* calls, int* deaths) : m_answer(answer), m_calls(calls), m_deaths(deaths) {}
  // Counting destructions lets a test check that the set freed each subscriber exactly once.
  ~Recorder() override { ++*m_deaths; }
  bool operator()(const GUI::EventArgs&) override {
    ++*m_calls;
    return m_answer;
  }

 private:
  bool m_answer;
  int* m_calls;
  int* m_deaths;
};

class Screen {
 public:
  bool OnOk(const GUI::EventArgs& args) {
    // The cast relies on the launch passing WidgetEventArgs, as the binder test does.
    seen = static_cast<const GUI::WidgetEventArgs&>(args).widget;
    return true;
  }
  GUI::Widget* seen = nullptr;
};

// The free binder takes a plain function with no state, so the count is global and is reset before
// use.
int g_freeCalls = 0;
bool countFreeCall(const GUI::EventArgs&) {
  ++g_freeCalls;
  return false;
}

}  // namespace

TEST(EventSet, EverySubscriberIsCalledAndTheAnswersAreOred) {
  const struct {
    std::vector<bool> answers;
    bool handled;
  } cases[] = {{{}, false}, {{false}, false}, {{true}, true}, {{false, true}, true}, {{true, false, false}, true}};
  for (const auto& c : cases) {
    int calls = 0;
    int deaths = 0;
    {
      GUI::EventSet set;
      set.AddEvent(GUI::Events::Click);
      for (bool answer : c.answers) set.SubscribeEvent(GUI::Events::Click, new Recorder(answer, &calls, &deaths));
      GUI::WidgetEventArgs args;
      // The lower-case "click" still reaches Click, so the tests expect name lookup to ignore
      // case.
      set.LaunchEvent("click", args);
      EXPECT_EQ(args.handled, c.handled);
      EXPECT_EQ(calls, static_cast<int>(c.answers.size()));
    }
    // The set owned every subscriber.
    EXPECT_EQ(deaths, static_cast<int>(c.answers.size()));
  }
}

TEST(EventSet, BindersCallTheirMemberOrFreeFunction) {
  GUI::EventSet set;
  set.AddEvent(GUI::Events::Click);
  Screen screen;
  GUI::EventConnection connection = set.SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<Screen>(&screen, &Screen::OnOk));
  EXPECT_NE(connection.event, nullptr);
  EXPECT_EQ(connection.event->GetName(), "Click");
  g_freeCalls = 0;
  set.SubscribeEvent(GUI::Events::Click, new GUI::_freeBinder(&countFreeCall));
  // The widget pointer is only stored and compared, never dereferenced.
  GUI::Widget* source = reinterpret_cast<GUI::Widget*>(&screen);
  GUI::WidgetEventArgs args(source);
  set.LaunchEvent(GUI::Events::Click, args);
  EXPECT_EQ(screen.seen, source);
  EXPECT_EQ(g_freeCalls, 1);
  EXPECT_TRUE(args.handled);
}

TEST(EventSet, SubscriptionToAnUnknownEventFreesTheSubscriberAndStaysSilent) {
  GUI::EventSet set;
  set.AddEvent(GUI::Events::Click);
  int calls = 0;
  int deaths = 0;
  LogCapture log;
  // For the misspelled name the recorder is freed at once (deaths 1), and the returned connection
  // has no event. Its subscriber answers false, and the recorder's own call count stays 0.
  GUI::EventConnection connection = set.SubscribeEvent("Clik", new Recorder(true, &calls, &deaths));
  EXPECT_EQ(log.lines(), Lines{"EventSet::SubscribeEvent - event Clik not found"});
  EXPECT_EQ(connection.event, nullptr);
  ASSERT_NE(connection.subscriber, nullptr);
  EXPECT_FALSE((*connection.subscriber)(GUI::EventArgs()));
  EXPECT_EQ(deaths, 1);

  GUI::EventArgs args;
  set.LaunchEvent(GUI::Events::Click, args);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(args.handled);
}

TEST(EventSet, UnknownLaunchAndDuplicateEventAreLogged) {
  GUI::EventSet set;
  set.AddEvent(GUI::Events::Moved);
  int calls = 0;
  int deaths = 0;
  set.SubscribeEvent(GUI::Events::Moved, new Recorder(false, &calls, &deaths));
  LogCapture log;
  // "MOVED" counts as the existing Moved, so the second add is refused and logged. The first event
  // keeps its subscriber.
  set.AddEvent("MOVED");
  GUI::EventArgs args;
  set.LaunchEvent("Sized", args);
  EXPECT_EQ(log.lines(), (Lines{"EventSet::AddEvent - event MOVED already exists", "EventSet::LaunchEvent - event 'Sized' not found"}));
  // The first event, with its subscriber, stayed.
  set.LaunchEvent(GUI::Events::Moved, args);
  EXPECT_EQ(calls, 1);
}

TEST(EventSet, HandlerMaySubscribeToTheEventItServes) {
  struct Chain : GUI::SubscriberInterface {
    explicit Chain(GUI::EventSet* owner) : set(owner) {}
    bool operator()(const GUI::EventArgs&) override {
      // The first call subscribes a new Chain with no set, then clears its own pointer, so the
      // second launch adds nothing. No Chain answers true.
      if (set) set->SubscribeEvent(GUI::Events::Show, new Chain(nullptr));
      set = nullptr;
      return false;
    }
    GUI::EventSet* set;
  };
  GUI::EventSet set;
  set.AddEvent(GUI::Events::Show);
  set.SubscribeEvent(GUI::Events::Show, new Chain(&set));
  GUI::EventArgs args;
  set.LaunchEvent(GUI::Events::Show, args);
  set.LaunchEvent(GUI::Events::Show, args);
  EXPECT_FALSE(args.handled);
}

TEST(EventSet, ASubscriberMayDestroyTheEventsOwner) {
  struct Destroyer : GUI::SubscriberInterface {
    explicit Destroyer(GUI::EventSet** owner) : set(owner) {}
    // The subscriber goes with the set: nothing of it is touched after the delete.
    bool operator()(const GUI::EventArgs&) override {
      // The test's pointer is cleared before the delete, so a Relaunch still running sees null and
      // the test can check that the set is gone.
      GUI::EventSet* doomed = *set;
      *set = nullptr;
      delete doomed;
      return true;
    }
    GUI::EventSet** set;
  };
  // Whichever subscriber runs first ends the launch; the others are freed with the event.
  int calls = 0, deaths = 0;
  GUI::EventSet* set = new GUI::EventSet;
  set->AddEvent(GUI::Events::Click);
  set->AddEvent(GUI::Events::Hide);
  set->SubscribeEvent(GUI::Events::Click, new Recorder(false, &calls, &deaths));
  set->SubscribeEvent(GUI::Events::Click, new Destroyer(&set));
  set->SubscribeEvent(GUI::Events::Click, new Recorder(false, &calls, &deaths));
  // A launch nested in another of the same event ends both.
  struct Relaunch : GUI::SubscriberInterface {
    explicit Relaunch(GUI::EventSet** owner) : set(owner) {}
    bool operator()(const GUI::EventArgs&) override {
      GUI::EventArgs inner;
      // The first Relaunch's nested Click launch ends in the Destroyer. The second Relaunch then
      // finds the pointer null and launches nothing.
      if (*set) (*set)->LaunchEvent(GUI::Events::Click, inner);
      return false;
    }
    GUI::EventSet** set;
  };
  set->SubscribeEvent(GUI::Events::Hide, new Relaunch(&set));
  set->SubscribeEvent(GUI::Events::Hide, new Relaunch(&set));
  GUI::EventArgs args;
  set->LaunchEvent(GUI::Events::Hide, args);
  EXPECT_EQ(set, nullptr);
  EXPECT_EQ(deaths, 2);
  EXPECT_LE(calls, 2);
}

TEST(EventSet, UnsubscribedHandlersAreCalledNoMoreAndFreedOnceNoLaunchRuns) {
  // Detaches every connection it holds when called, its own included, then launches again inside.
  struct Detacher : GUI::SubscriberInterface {
    Detacher(GUI::EventSet* owner, int* count) : set(owner), calls(count) {}
    bool operator()(const GUI::EventArgs&) override {
      ++*calls;
      // This unsubscribes both connections while the launch is still running, including the one
      // that is calling it.
      for (const GUI::EventConnection& connection : connections) set->UnsubscribeEvent(connection);
      GUI::EventArgs inner;
      // This nested launch must not call the detacher again, which is why detacherCalls stays 1.
      set->LaunchEvent(GUI::Events::Click, inner);
      return false;
    }
    GUI::EventSet* set;
    std::vector<GUI::EventConnection> connections;
    int* calls;
  };
  int calls = 0, deaths = 0, detacherCalls = 0;
  GUI::EventSet set;
  set.AddEvent(GUI::Events::Click);
  auto* detacher = new Detacher(&set, &detacherCalls);
  GUI::EventConnection own = set.SubscribeEvent(GUI::Events::Click, detacher);
  GUI::EventConnection other = set.SubscribeEvent(GUI::Events::Click, new Recorder(false, &calls, &deaths));
  detacher->connections = {own, other};
  GUI::EventArgs args;
  set.LaunchEvent(GUI::Events::Click, args);
  // The recorder ran only if the launch reached it before the detacher.
  EXPECT_EQ(detacherCalls, 1);
  EXPECT_LE(calls, 1);
  // Only the recorder counts deaths: it has been freed once the outer launch has finished.
  EXPECT_EQ(deaths, 1);
  const int before = calls;
  set.LaunchEvent(GUI::Events::Click, args);
  EXPECT_EQ(calls, before);
  // A connection already gone, or of no event, changes nothing.
  set.UnsubscribeEvent(other);
  // A default connection has no event, and unsubscribing it frees nothing.
  set.UnsubscribeEvent(GUI::EventConnection{});
  EXPECT_EQ(deaths, 1);
}
