// One named event of a GUI object (its EventSet owns it): the subscribers attached to it, each called
// on every launch. The event owns its subscribers and their connections for its whole life.
#pragma once

#include "gui/a_guieventargs.h"
#include "gui/a_guiforward.h"

#include <map>
#include <set>
#include <string>

namespace GUI {

// Identifies one subscription. The event of a subscription that could not be made is null.
struct EventConnection {
  Event* event = nullptr;
  SubscriberInterface* subscriber = nullptr;
};

class Event {
 public:
  explicit Event(const std::string& name) : m_name(name) {}
  // Deletes every subscriber given to it.
  virtual ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  const std::string& GetName() const { return m_name; }

  // Takes ownership of the heap-made subscriber. Each subscriber is attached to one event only;
  // subscribing the same one again changes nothing.
  EventConnection Subscribe(SubscriberInterface* subscriber);
  // Detaches and deletes the subscriber; during a launch it is called no more and deleted once the
  // launch is over. One that is not attached changes nothing.
  void Unsubscribe(SubscriberInterface* subscriber);
  // Calls every subscriber, whatever the earlier ones answered, and ORs their answers into
  // args.handled. Callers must not rely on the order of the calls. A subscriber may destroy the
  // event's owner: the launch then ends with that subscriber.
  void Fire(EventArgs& args);

 private:
  std::string m_name;
  std::map<SubscriberInterface*, EventConnection> m_subscribers;
  // Set while a launch runs; the destructor raises it, and each launch of a nested series passes it
  // on to the one that called it.
  bool* m_destroyed = nullptr;
  // Launches under way (nested ones counted), and the subscribers detached meanwhile.
  int m_firing = 0;
  std::set<SubscriberInterface*> m_detached;
};

}  // namespace GUI
