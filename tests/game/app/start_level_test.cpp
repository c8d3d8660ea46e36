// A level started by the private message answers the player's clicks at once, whatever window the
// screen before it had open: the first run's register, the options, the help, the credits, the
// profiles, the in-game menu, the pause.
#include "tests/game/support/real_game_fixture.h"

#include "game/core/names.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guiserver.h"

#include <functional>

namespace {

class StartLevel : public gametest::RealGameTest {
 protected:
  // A player who has never played: the first start opens the register.
  gametest::PrivateHome home;

  // The pointer rests on the widget for a frame: the GUI finds it under the pointer or not.
  GUI::Widget* underPointer(const GUI::Widget* widget) {
    qpTestInjectMouseMove(app->getWindow(), widget->GetAbsoluteX() + widget->GetWidth() / 2,
                          widget->GetAbsoluteY() + widget->GetHeight() / 2);
    frame();
    return app->GetGui()->GetHoverWidget();
  }
};

TEST_F(StartLevel, TheMapsRoomButtonAndThePanelsHintButtonAnswerRightAfterTheMessage) {
  // The first start: the register waits for a name when the message comes.
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(shown(names::kCreateNewProfile));
  const GUI::EventArgs none;
  struct Case {
    const char* open;
    std::function<void()> openIt;
  };
  const Case cases[] = {
      {"the register of a first run", [] {}},
      {"the options", [&] { app->OnOptionsClicked(none); }},
      {"the help", [&] { app->OnHelpClicked(none); }},
      {"the credits", [&] { app->OnCreditsClicked(none); }},
      {"the list of profiles", [&] { app->OnChangeProfileClicked(none); }},
      {"the in-game menu", [&] { app->OnMenuClicked(none); }},
      {"the pause", [&] { app->OnClockClicked(none); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    c.openIt();
    frame();
    post(GameApp::kStartLevelMessage, 1);
    frames(0.5);
    // The map's first message of a game is the one window in the way; the help, left open, would be
    // another.
    clearTheWayBut(names::kGameHelp);
    GUI::Widget* room = inside(names::kShipMap, "stateroom");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(underPointer(room), room);
    clickOn(room);
    frames(1.0);
    ASSERT_EQ(app->GetState(), GameApp::kStateRoom);
    ASSERT_EQ(app->GetCurrentRoom()->GetName(), "stateroom");
    clearTheWay();

    GUI::Widget* hint = inside(names::kGamePanel, names::kBtnHint);
    EXPECT_EQ(underPointer(hint), hint);
    const int hints = app->GetHintsLeft();
    ASSERT_GT(hints, 0);
    clickOn(hint);
    frames(0.2);
    EXPECT_EQ(app->GetHintsLeft(), hints - 1);
  }
  // The first run's register took the player as its profile.
  EXPECT_EQ(app->Profiles().GetProfiles().size(), 1u);
}

}  // namespace
