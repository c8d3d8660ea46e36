// Base of every GUI object that raises events (every widget): its events by name. A class adds its
// events in its constructor and launches each from a virtual handler of the same name; game code
// subscribes after the scripts are loaded. The set owns its events and so every subscriber.
#pragma once

#include "gui/a_guievent.h"
#include "gui/a_guinocaseless.h"

#include <map>
#include <string>

namespace GUI {

class EventSet {
 public:
  EventSet() = default;
  virtual ~EventSet();
  EventSet(const EventSet&) = delete;
  EventSet& operator=(const EventSet&) = delete;

  // A name already added keeps its event (logged).
  void AddEvent(const std::string& name);
  // Attaches the heap-made subscriber, which the event owns from then on. For an unknown name the
  // subscriber is deleted after a log line and the connection returned has no event: the handler is
  // never called.
  EventConnection SubscribeEvent(const std::string& name, SubscriberInterface* subscriber);
  // Detaches and deletes the subscriber of a connection made here (Event::Unsubscribe).
  void UnsubscribeEvent(const EventConnection& connection);
  // Fires the named event; an unknown name is logged and calls nothing.
  void LaunchEvent(const std::string& name, EventArgs& args);

 private:
  std::map<std::string, Event*, NoCaseLess> m_events;
};

}  // namespace GUI
