#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgetfactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Kind {
  const char* typeName;
  const char* type;
  std::vector<std::string> is;
};

// What the factory makes for each type name, and the names each kind answers IsA with true for.
const Kind kKinds[] = {
    {"tooltip", "Tooltip", {"Tooltip"}},
    {"mainmenu", "MainMenu", {"MainMenu", "MenuBase"}},
    {"popupmenu", "PopupMenu", {"PopupMenu", "MenuBase"}},
    {"menuitem", "MenuItem", {"MenuItem"}},
    {"scrollbar", "Scrollbar", {"Scrollbar"}},
    {"shape", "Shape", {"Shape"}},
    {"staticanim", "StaticAnim", {"StaticAnim"}},
    {"staticimage", "StaticImage", {"StaticImage"}},
    {"statictext", "StaticText", {"StaticText"}},
    {"editbox", "Editbox", {"Editbox"}},
    {"listbox", "Listbox", {"Listbox", "ScrollContainer"}},
    {"spinner", "Spinner", {"Spinner"}},
};

const char* const kAsked[] = {"Widget",    "Tooltip",   "MenuBase",   "MainMenu",   "PopupMenu", "MenuItem",
                              "Scrollbar", "Shape",     "StaticAnim", "StaticImage", "StaticText", "tooltip",   "menubase",
                              "Editbox",   "Listbox",   "ScrollContainer", "Spinner"};

}  // namespace

TEST(WidgetKinds, TypeNamesAndIsA) {
  for (const Kind& kind : kKinds) {
    std::unique_ptr<GUI::Widget> widget(GUI::WidgetFactory::Instance().NewWidget(kind.typeName, "w"));
    ASSERT_NE(widget, nullptr) << kind.typeName;
    EXPECT_STREQ(widget->GetType(), kind.type);
    EXPECT_EQ(widget->GetName(), "w");
    // IsA never asks the widget base and compares names exactly.
    for (const char* asked : kAsked) {
      bool expected = false;
      for (const std::string& name : kind.is) expected = expected || name == asked;
      EXPECT_EQ(widget->IsA(asked), expected) << kind.type << " IsA " << asked;
    }
  }
  // The menus' base has no type name of its own in scripts.
  EXPECT_EQ(GUI::WidgetFactory::Instance().NewWidget("menubase", "m"), nullptr);
}
