// A GUI event handler that reaches its object only while the object lives. Widgets keep their
// subscribers for their whole life and nothing unsubscribes, so an object that goes before the
// widgets it listens to (a room, a bonus round) hands out these, tied to a token that its
// destructor clears.
#pragma once

#include "gui/a_guieventnames.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"

#include <memory>

template <class T>
class GuardedBinder : public GUI::SubscriberInterface {
 public:
  typedef bool (T::*Handler)(const GUI::EventArgs&);

  // token: points at the object until the object sets it to null.
  GuardedBinder(const std::shared_ptr<T*>& token, Handler handler) : m_token(token), m_handler(handler) {}

  bool operator()(const GUI::EventArgs& args) override {
    std::shared_ptr<T*> token = m_token.lock();
    return token && *token ? ((*token)->*m_handler)(args) : false;
  }

 private:
  std::weak_ptr<T*> m_token;
  Handler m_handler;
};

// Subscribes the handler to the widget's clicks, reached through the token; nothing without a widget.
template <class T>
void subscribeClick(GUI::Widget* widget, const std::shared_ptr<T*>& token, typename GuardedBinder<T>::Handler handler) {
  if (widget) widget->SubscribeEvent(GUI::Events::Click, new GuardedBinder<T>(token, handler));
}
