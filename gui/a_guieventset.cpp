/*
 * Keeps a case-insensitive map from event name to a heap Event that the set owns and deletes when
 * it is destroyed. Widgets add names first, then subscriptions and launches look the name up.
 * Unsubscription instead finds the event by the pointer its connection carries.
 */
#include "gui/a_guieventset.h"

#include "engine/util/a_log.h"
#include "gui/a_guisubscriber.h"

namespace GUI {

namespace {

bool answerNothing(const EventArgs&) { return false; }

// Stands in the connection of a subscription to an unknown event; never called, never freed.
_freeBinder s_unattached(&answerNothing);

}  // namespace

EventSet::~EventSet() {
  for (auto& entry : m_events) delete entry.second;
}

void EventSet::AddEvent(const std::string& name) {
  if (m_events.count(name)) {
    writeLog("EventSet::AddEvent - event %s already exists", name.c_str());
    return;
  }
  m_events.emplace(name, new Event(name));
}

EventConnection EventSet::SubscribeEvent(const std::string& name, SubscriberInterface* subscriber) {
  auto found = m_events.find(name);
  if (found == m_events.end()) {
    writeLog("EventSet::SubscribeEvent - event %s not found", name.c_str());
    delete subscriber;
    // The connection names no event, so UnsubscribeEvent ignores it, and its subscriber is the
    // shared placeholder rather than the one just deleted.
    return EventConnection{nullptr, &s_unattached};
  }
  return found->second->Subscribe(subscriber);
}

void EventSet::UnsubscribeEvent(const EventConnection& connection) {
  if (!connection.event) return;
  // Matched by pointer, so a connection made by another set touches nothing here.
  for (auto& entry : m_events) {
    if (entry.second == connection.event) {
      entry.second->Unsubscribe(connection.subscriber);
      return;
    }
  }
}

void EventSet::LaunchEvent(const std::string& name, EventArgs& args) {
  auto found = m_events.find(name);
  if (found == m_events.end()) {
    writeLog("EventSet::LaunchEvent - event '%s' not found", name.c_str());
    return;
  }
  found->second->Fire(args);
}

}  // namespace GUI
