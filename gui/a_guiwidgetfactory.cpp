/*
 * Builds the one process-wide table from widget type name to creator function and makes widgets
 * from it. Instance builds the factory on first use, and its constructor enters the library's
 * kinds before anything else can register. Later kinds arrive through RegisterClass, which keeps
 * whichever creator came first for a name. NewWidget looks the type up and calls the stored
 * creator with the widget's name, or logs and returns null.
 */
#include "gui/a_guiwidgetfactory.h"

#include "engine/util/a_log.h"
#include "gui/a_guicheckbox.h"
#include "gui/a_guieditbox.h"
#include "gui/a_guiimagebutton.h"
#include "gui/a_guilistbox.h"
#include "gui/a_guimainmenu.h"
#include "gui/a_guimenuitem.h"
#include "gui/a_guioptionbutton.h"
#include "gui/a_guipopupmenu.h"
#include "gui/a_guiradiobutton.h"
#include "gui/a_guiscrollbar.h"
#include "gui/a_guishape.h"
#include "gui/a_guislider.h"
#include "gui/a_guispinner.h"
#include "gui/a_guistaticanim.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guistatictext.h"
#include "gui/a_guistylebutton.h"
#include "gui/a_guitooltip.h"
#include "gui/a_guiwidget.h"
#include "gui/a_guiwindow.h"

namespace GUI {

WidgetFactory& WidgetFactory::Instance() {
  // A function-local static is built on the first call, so a WidgetRegistration running during
  // another file's static initialisation still finds a fully built factory, whatever order the
  // files initialise in.
  static WidgetFactory factory;
  return factory;
}

WidgetFactory::WidgetFactory() {
  // The library's kinds, in this order; each widget class joins the list when it is built.
  const struct {
    const char* type;
    Creator creator;
  } kBuiltIn[] = {
      {"checkbox", &Create<Checkbox>},
      {"editbox", &Create<Editbox>},
      {"imagebutton", &Create<ImageButton>},
      {"listbox", &Create<Listbox>},
      {"mainmenu", &Create<MainMenu>},
      {"menuitem", &Create<MenuItem>},
      {"optionbutton", &Create<OptionButton>},
      {"popupmenu", &Create<PopupMenu>},
      {"radiobutton", &Create<RadioButton>},
      {"scrollbar", &Create<Scrollbar>},
      {"shape", &Create<Shape>},
      {"slider", &Create<Slider>},
      {"spinner", &Create<Spinner>},
      {"staticanim", &Create<StaticAnim>},
      {"staticimage", &Create<StaticImage>},
      {"statictext", &Create<StaticText>},
      {"stylebutton", &Create<StyleButton>},
      {"tooltip", &Create<Tooltip>},
      {"widget", &Create<Widget>},
      {"window", &Create<Window>},
  };
  // These go in first, and RegisterClass refuses duplicates, so a later registration under a
  // built-in name fails and the library's class is kept.
  for (const auto& kind : kBuiltIn) RegisterClass(kind.type, kind.creator);
}

WidgetFactory::~WidgetFactory() = default;

Widget* WidgetFactory::NewWidget(const std::string& type, const std::string& name) const {
  auto found = m_creators.find(type);
  if (found == m_creators.end()) {
    writeLog("WidgetFactory::NewWidget - cannot create widget '%s' of unregistered class '%s'", name.c_str(), type.c_str());
    return nullptr;
  }
  // For a creator made from Create<T>, this is new T(name).
  return found->second(name);
}

bool WidgetFactory::RegisterClass(const std::string& type, Creator creator) {
  // A null creator is refused here, so NewWidget never calls through a null pointer.
  if (!creator) return false;
  // emplace leaves an existing entry untouched and reports that through .second.
  return m_creators.emplace(type, creator).second;
}

}  // namespace GUI
