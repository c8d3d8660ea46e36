/*
 * Exercises the widget factory singleton. Type names match regardless of case. A registration
 * object at namespace scope adds GameKind before any test runs. RegisterClass refuses duplicate
 * names (case-insensitively) and null creators, and returns true only for a new name. An unknown
 * type logs one line and yields null.
 */
#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgetfactory.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>

using qp2dtest::LogCapture;
using Lines = std::vector<std::string>;

namespace {

class GameKind : public GUI::Widget {
 public:
  using GUI::Widget::Widget;
  const char* GetType() const override { return "GameKind"; }
};

// Appends "!" to the name, so a widget made through this creator can be told apart from one made
// by a library creator.
GUI::Widget* makeAnyWidget(const std::string& name) { return new GameKind(name + "!"); }

// Runs before main, like the game's registrations: the first use of the factory.
GUI::WidgetRegistration<GameKind> s_gameKind("gamekind");

}  // namespace

TEST(WidgetFactory, TypeNamesIgnoreCase) {
  GUI::WidgetFactory& factory = GUI::WidgetFactory::Instance();
  // Instance hands out the same object on every call.
  EXPECT_EQ(&factory, &GUI::WidgetFactory::Instance());
  for (const char* type : {"Widget", "WIDGET", "widget"}) {
    std::unique_ptr<GUI::Widget> widget(factory.NewWidget(type, "w"));
    ASSERT_NE(widget, nullptr) << type;
    EXPECT_STREQ(widget->GetType(), "Widget");
    EXPECT_EQ(widget->GetName(), "w");
  }
}

TEST(WidgetFactory, StaticRegistrationJoinsTheLibrarysKinds) {
  GUI::WidgetFactory& factory = GUI::WidgetFactory::Instance();
  std::unique_ptr<GUI::Widget> game(factory.NewWidget("GameKind", "hint"));
  ASSERT_NE(game, nullptr);
  EXPECT_STREQ(game->GetType(), "GameKind");
  // A second registration changes nothing.
  EXPECT_FALSE(factory.RegisterClass("GAMEKIND", &makeAnyWidget));
  EXPECT_FALSE(factory.RegisterClass("widget", &makeAnyWidget));
  EXPECT_FALSE(factory.RegisterClass("other", nullptr));
  // The refused attempt left the built-in creator in place, so a plain Widget with the requested
  // name comes back.
  std::unique_ptr<GUI::Widget> again(factory.NewWidget("widget", "w"));
  EXPECT_STREQ(again->GetType(), "Widget");
  EXPECT_EQ(again->GetName(), "w");
  // other was never taken by the null attempt, so it registers now. Creating "Other" then goes
  // through makeAnyWidget, which is why the name becomes x!.
  EXPECT_TRUE(factory.RegisterClass("other", &makeAnyWidget));
  std::unique_ptr<GUI::Widget> other(factory.NewWidget("Other", "x"));
  EXPECT_EQ(other->GetName(), "x!");
}

TEST(WidgetFactory, UnknownTypeIsLoggedAndMakesNothing) {
  LogCapture log;
  EXPECT_EQ(GUI::WidgetFactory::Instance().NewWidget("buton", "OK"), nullptr);
  // The message names the widget first and the requested class second.
  EXPECT_EQ(log.lines(), Lines{"WidgetFactory::NewWidget - cannot create widget 'OK' of unregistered class 'buton'"});
}

TEST(WidgetFactory, LibraryKindsMakeTheirClasses) {
  const struct {
    const char* type;
    const char* made;
  } kinds[] = {{"checkbox", "Checkbox"},       {"imagebutton", "ImageButton"}, {"optionbutton", "OptionButton"},
               {"RadioButton", "RadioButton"}, {"SLIDER", "Slider"},           {"stylebutton", "StyleButton"},
               {"Window", "Window"}};
  // The type names mix lower, upper and capitalised spellings, and each must still map to the
  // listed class.
  for (const auto& kind : kinds) {
    std::unique_ptr<GUI::Widget> widget(GUI::WidgetFactory::Instance().NewWidget(kind.type, "w"));
    ASSERT_NE(widget, nullptr) << kind.type;
    EXPECT_STREQ(widget->GetType(), kind.made);
    EXPECT_EQ(widget->GetName(), "w");
  }
}
