// The one table from widget type name (compared without regard to case) to creator. The GUI server
// asks it for every widget section of a script and for its root. The library's kinds are entered by
// the constructor; the game's kinds by static WidgetRegistration objects before the program's entry.
#pragma once

#include "gui/a_guiforward.h"
#include "gui/a_guinocaseless.h"

#include <map>
#include <string>

namespace GUI {

class WidgetFactory {
 public:
  // Makes a widget of the class from its name; the caller owns it.
  typedef Widget* (*Creator)(const std::string& name);

  // Made on the first call with the library's kinds, destroyed at program exit.
  static WidgetFactory& Instance();

  virtual ~WidgetFactory();
  WidgetFactory(const WidgetFactory&) = delete;
  WidgetFactory& operator=(const WidgetFactory&) = delete;

  // A new widget, or null after a log line when the type is not registered.
  Widget* NewWidget(const std::string& type, const std::string& name) const;
  // False, keeping the first creator, when the type is registered already.
  bool RegisterClass(const std::string& type, Creator creator);

  template <class T>
  static Widget* Create(const std::string& name) {
    return new T(name);
  }

 private:
  WidgetFactory();

  std::map<std::string, Creator, NoCaseLess> m_creators;
};

// A static object of this type registers a widget kind before the program's entry:
//   static GUI::WidgetRegistration<HintButton> s_registration("hintbutton");
// Keep it in a source file the program links for another reason too (a static library drops object
// files nothing refers to).
template <class T>
struct WidgetRegistration {
  explicit WidgetRegistration(const char* type) { WidgetFactory::Instance().RegisterClass(type, &WidgetFactory::Create<T>); }
};

}  // namespace GUI
