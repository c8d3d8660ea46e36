// Handlers of GUI events. Game code makes one on the heap per subscription and hands it to
// EventSet::SubscribeEvent, whose event owns it from then on:
//   button->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<Screen>(this, &Screen::OnOk));
#pragma once

#include "gui/a_guieventargs.h"

namespace GUI {

class SubscriberInterface {
 public:
  // True when the handler dealt with the event.
  virtual bool operator()(const EventArgs& args) = 0;
  virtual ~SubscriberInterface() = default;
};

// A member function of one object. The object must outlive the widget it listens to, or unsubscribe
// before it goes (widgets do so for their companions).
template <class T>
class _memberBinder : public SubscriberInterface {
 public:
  typedef bool (T::*Handler)(const EventArgs&);

  _memberBinder(T* object, Handler handler) : m_object(object), m_handler(handler) {}
  bool operator()(const EventArgs& args) override { return (m_object->*m_handler)(args); }

 private:
  T* m_object;
  Handler m_handler;
};

class _freeBinder : public SubscriberInterface {
 public:
  typedef bool (*Handler)(const EventArgs&);

  explicit _freeBinder(Handler handler) : m_handler(handler) {}
  bool operator()(const EventArgs& args) override { return m_handler(args); }

 private:
  Handler m_handler;
};

}  // namespace GUI
