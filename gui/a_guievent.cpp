#include "gui/a_guievent.h"

#include "gui/a_guisubscriber.h"

namespace GUI {

Event::~Event() {
  if (m_destroyed) *m_destroyed = true;
  // Detached subscribers waiting for the launch to end are still in the map.
  for (auto& entry : m_subscribers) delete entry.first;
}

EventConnection Event::Subscribe(SubscriberInterface* subscriber) {
  EventConnection connection{this, subscriber};
  if (subscriber) m_subscribers.emplace(subscriber, connection);
  return connection;
}

void Event::Unsubscribe(SubscriberInterface* subscriber) {
  auto found = m_subscribers.find(subscriber);
  if (found == m_subscribers.end()) return;
  if (m_firing > 0) {
    // A launch may be calling it, or standing on its entry: both stay until the launches end.
    m_detached.insert(subscriber);
    return;
  }
  m_subscribers.erase(found);
  delete subscriber;
}

void Event::Fire(EventArgs& args) {
  bool destroyed = false;
  bool* outer = m_destroyed;
  m_destroyed = &destroyed;
  ++m_firing;
  // A handler may subscribe further handlers to this event; map iterators survive insertion.
  for (auto& entry : m_subscribers) {
    if (m_detached.count(entry.first)) continue;
    if ((*entry.first)(args)) args.handled = true;
    if (destroyed) {
      if (outer) *outer = true;
      return;
    }
  }
  m_destroyed = outer;
  if (--m_firing > 0) return;
  for (SubscriberInterface* detached : m_detached) {
    m_subscribers.erase(detached);
    delete detached;
  }
  m_detached.clear();
}

}  // namespace GUI
