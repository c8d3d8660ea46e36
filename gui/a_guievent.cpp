#include "gui/a_guievent.h"

#include "gui/a_guisubscriber.h"

namespace GUI {

Event::~Event() {
  if (m_destroyed) *m_destroyed = true;
  for (auto& entry : m_subscribers) delete entry.first;
}

EventConnection Event::Subscribe(SubscriberInterface* subscriber) {
  EventConnection connection{this, subscriber};
  if (subscriber) m_subscribers.emplace(subscriber, connection);
  return connection;
}

void Event::Fire(EventArgs& args) {
  bool destroyed = false;
  bool* outer = m_destroyed;
  m_destroyed = &destroyed;
  // A handler may subscribe further handlers to this event; map iterators survive insertion.
  for (auto& entry : m_subscribers) {
    if ((*entry.first)(args)) args.handled = true;
    if (destroyed) {
      if (outer) *outer = true;
      return;
    }
  }
  m_destroyed = outer;
}

}  // namespace GUI
