// The game application's screens on a data folder whose GUI script holds every window the shell
// wires: clicks, drags and keys reach them through the input seam, one frame at a time.
#include "engine/sound/a_music.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "game/app/gameapp.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/core/save_load_system.h"
#include "gui/a_guiserver.h"
#include "gui/a_guislider.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guiwidget.h"
#include "platform/dinput8.h"
#include "tests/game/app/game_fixture.h"
#include "tests/game/support/keys_for_text.h"
#include "tests/support/image_fixture.h"
#include "tests/support/sound_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Widget names must match the names:: constants the app looks up, and AreaRect gives x, y, width
// and height inside the parent. Several tests derive positions and margins from these numbers, so
// changing a rect changes their expectations. Names such as btn_cancel, btn_yes and msg_text occur
// in more than one window, which is why lookups are scoped by window.
const char kScript[] = R"(
window title_screen
{
  AreaRect 550 0 250 600
  statictext user_name
  {
    AreaRect 20 20 200 40
    Static 1
  }
  imagebutton btn_start
  {
    AreaRect 20 100 200 40
  }
  imagebutton change_profile
  {
    AreaRect 20 150 200 40
  }
  imagebutton btn_options
  {
    AreaRect 20 200 200 40
  }
  imagebutton btn_help
  {
    AreaRect 20 250 200 40
  }
  imagebutton btn_credits
  {
    AreaRect 20 300 200 40
  }
  imagebutton survey
  {
    AreaRect 20 350 200 40
  }
  imagebutton btn_quit
  {
    AreaRect 20 500 200 40
  }
}
imagebutton credits_back
{
  AreaRect 20 540 100 40
  Visible 0
}
window game_panel
{
  AreaRect 0 0 140 600
  Visible 0
  imagebutton clock
  {
    AreaRect 22 272 96 96
  }
  statictext timer_text
  {
    AreaRect 10 370 120 24
    Static 1
    NotifyRender 1
  }
  imagebutton btn_msal
  {
    AreaRect 10 500 120 38
  }
  imagebutton btn_menu
  {
    AreaRect 10 548 80 38
  }
  imagebutton help
  {
    AreaRect 93 545 44 44
  }
}
window ship_map
{
  AreaRect 140 0 660 476
  Visible 0
  roombutton galley
  {
    AreaRect 100 100 120 80
    statictext
    {
      AreaRect 240 200 80 20
    }
  }
}
window map_info
{
  AreaRect 140 476 660 124
  Visible 0
}
staticimage room_photo
{
  AreaRect 556 170 236 180
  Visible 0
}
window overlay
{
  AreaRect 0 0 800 600
  Visible 0
}
window options
{
  AreaRect 190 100 420 400
  Visible 0
  Modal 1
  statictext sound_volume_value
  {
    AreaRect 276 84 100 24
    Static 1
  }
  slider sound_volume
  {
    AreaRect 44 111 332 30
    imagebutton sound_volume_auto_thumb
    {
      AreaRect 0 0 24 30
    }
  }
  statictext music_volume_value
  {
    AreaRect 276 154 100 24
    Static 1
  }
  slider music_volume
  {
    AreaRect 44 181 332 30
    imagebutton music_volume_auto_thumb
    {
      AreaRect 0 0 24 30
    }
  }
  imagebutton fullscreen
  {
    AreaRect 44 232 28 28
    staticimage fullscreen_tick
    {
      AreaRect 2 0 26 24
      Static 1
    }
  }
  imagebutton show_tips
  {
    AreaRect 44 272 28 28
    staticimage show_tips_tick
    {
      AreaRect 2 0 26 24
      Static 1
    }
  }
  imagebutton btn_apply
  {
    AreaRect 40 330 160 40
  }
  imagebutton btn_cancel
  {
    AreaRect 220 330 160 40
  }
}
window gamehelp
{
  AreaRect 155 70 490 460
  Visible 0
  Modal 1
  window help_page0
  {
    AreaRect 20 76 450 300
  }
  window help_page1
  {
    AreaRect 20 76 450 300
  }
  window help_page2
  {
    AreaRect 20 76 450 300
  }
  imagebutton help_next
  {
    AreaRect 20 390 200 50
    statictext help_next0
    {
      AreaRect 0 0 200 50
      Static 1
    }
    statictext help_next1
    {
      AreaRect 0 0 200 50
      Static 1
    }
    statictext help_next2
    {
      AreaRect 0 0 200 50
      Static 1
    }
  }
  imagebutton ok
  {
    AreaRect 270 390 200 50
  }
}
window ingame_menu
{
  AreaRect 250 130 300 330
  Visible 0
  Modal 1
  imagebutton resume
  {
    AreaRect 20 60 260 40
  }
  imagebutton to_map
  {
    AreaRect 20 110 260 40
  }
  imagebutton menu_options
  {
    AreaRect 20 160 260 40
  }
  imagebutton exit
  {
    AreaRect 20 210 260 40
  }
}
window confirm_exit
{
  AreaRect 220 210 360 200
  Visible 0
  Modal 1
  imagebutton btn_yes
  {
    AreaRect 24 136 150 40
    Tag 1
  }
  imagebutton btn_no
  {
    AreaRect 186 136 150 40
  }
}
window profiles_list
{
  AreaRect 230 90 340 420
  Visible 0
  Modal 1
  imagebutton entry0
  {
    AreaRect 20 80 300 30
    Tag 1
  }
  imagebutton entry1
  {
    AreaRect 20 112 300 30
    Tag 1
  }
  staticimage selection_frame
  {
    AreaRect 16 78 308 34
    Static 1
  }
  imagebutton new_profile
  {
    AreaRect 18 288 148 40
  }
  imagebutton del_profile
  {
    AreaRect 174 288 148 40
  }
  imagebutton btn_select
  {
    AreaRect 60 350 220 46
  }
}
window create_new_profile
{
  AreaRect 210 190 380 230
  Visible 0
  Modal 1
  editbox name
  {
    AreaRect 48 111 284 32
  }
  imagebutton btn_ok
  {
    AreaRect 30 166 150 40
    Tag 1
  }
  imagebutton btn_cancel
  {
    AreaRect 200 166 150 40
  }
}
window confirm_profile_delete
{
  AreaRect 210 190 380 230
  Visible 0
  Modal 1
  statictext name
  {
    AreaRect 30 78 320 30
  }
  imagebutton btn_yes
  {
    AreaRect 30 166 150 40
    Tag 1
  }
  imagebutton btn_no
  {
    AreaRect 200 166 150 40
  }
}
staticimage msgbox_text
{
  AreaRect 250 160 300 200
  Visible 0
  Modal 1
  statictext msg_text
  {
    AreaRect 20 20 260 120
  }
  staticimage msg_image
  {
    AreaRect 20 20 100 100
  }
  imagebutton msg_button
  {
    AreaRect 100 150 100 40
  }
}
staticimage msgbox_timeover
{
  AreaRect 250 160 300 200
  Visible 0
  Modal 1
  statictext msg_text
  {
    AreaRect 20 20 260 120
  }
  imagebutton msg_button
  {
    AreaRect 100 150 100 40
  }
}
)";

// SetUp and TearDown delete this file so every test begins as a first run with no profile.
std::string profilesFile() { return std::string(getenv("XDG_DATA_HOME")) + "/Brannock/Vesperdale/profiles.dat"; }

std::vector<std::string> g_opened;
// Keeps the argument list the app hands to the opener; returning true reports the open as done
// without starting any program.
bool noteOpener(const std::vector<std::string>& argv) {
  g_opened = argv;
  return true;
}

class Screens : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Deleted after the base SetUp so the name dialog opens in startGame.
    std::remove(profilesFile().c_str());
  }
  void TearDown() override {
    // The save's folder is the application's.
    const std::string save = app ? app->getFileServer().manglePath(makePlayerFileName(g_player)) : std::string();
    GameTest::TearDown();
    std::remove(profilesFile().c_str());
    if (!save.empty()) std::remove(save.c_str());
  }

  // The game after its resources loaded, with the first run's name dialog open.
  void startGame() {
    gametest::GameData data;
    data.guiScript = kScript;
    // The click is 441 samples at 44100 Hz, a hundredth of a second; the photo is 40 by 30, the
    // width the preview test checks.
    const std::vector<uint8_t> click =
        qp2dtest::encodeSound(qp2dtest::SoundFormat::Wav, std::vector<int16_t>(441, 1000), 1, 44100);
    const std::vector<uint8_t> photo = qp2dtest::encodePng(qp2dtest::patternPicture(40, 30, 3));
    // Levels without search rooms would be complete at once (and the map would send the player to
    // the detective's room): these want one object more than they have.
    data.files = {{"levels/level1.ini", "[General]\nTime = 600\nRandomLeft = -1\n[Room.galley]\n"},
                  {"levels/level2.ini", "[General]\nTime = 600\nRandomLeft = -1\n"},
                  {"loc/menu.txt", "user_name \"Welcome aboard,\\n%s.\"\nmsgbox_roomclear \"All found.\"\n"
                                   "help.ok \"Back to the Voyage\"\nhelp.close \"Close\"\n"},
                  {"sounds/SoundList.txt", "click.wav 1.0\n"},
                  {"sounds/click.wav", std::string(click.begin(), click.end())},
                  {"images/map/ImageList.txt", "photo_galley.png 8888 8888\n"},
                  {"images/map/photo_galley.png", std::string(photo.begin(), photo.end())}};
    // The app is built on these files, and one frame is enough for its resources to load.
    start(data);
    frame();
    ASSERT_TRUE(app->AreResourcesLoaded());
  }
  // Searches the whole tree and takes the first match, so names repeated across windows need in()
  // instead.
  GUI::Widget* find(const char* name) const { return app->GetGui()->GetRootWidget()->FindChild(name, true); }
  // Looks only below the named window, which tells apart, for example, the options' btn_cancel
  // from the profile dialog's and the two message boxes' msg_button.
  GUI::Widget* in(const char* window, const char* name) const { return find(window)->FindChild(name, true); }
  bool shown(const char* name) const { return find(name)->IsVisible(true); }

  // Each injected event is followed by a frame, so the app handles it before the next one arrives.
  void moveTo(int x, int y) {
    qpTestInjectMouseMove(app->getWindow(), x, y);
    frame();
  }
  void mouse(bool down) {
    qpTestInjectMouseButton(app->getWindow(), 0, down);
    frame();
  }
  using GameTest::clickOn;
  void clickOn(const char* window, const char* name) { clickOn(in(window, name)); }
  // Down and up go in separate frames.
  void press(int dik) {
    qpTestInjectDik(dik, true);
    frame();
    qpTestInjectDik(dik, false);
    frame();
  }
  void typeText(const std::string& text) {
    gametest::typeText(text, [this] { frame(); });
  }
  // Drags the slider's thumb by dx pixels.
  void drag(const char* slider, int dx) {
    GUI::Widget* thumb = dynamic_cast<GUI::Slider*>(in(names::kOptions, slider))->GetThumb();
    const int x = thumb->GetAbsoluteX() + thumb->GetWidth() / 2;
    const int y = thumb->GetAbsoluteY() + thumb->GetHeight() / 2;
    moveTo(x, y);
    mouse(true);
    moveTo(x + dx, y);
    mouse(false);
  }
  bool saveExists() const { return qp2dtest::fileExists(app->getFileServer().manglePath(makePlayerFileName(g_player))); }
  float slider(const char* name) const { return dynamic_cast<GUI::Slider*>(in(names::kOptions, name))->GetPosition(); }
  // The click sound listed in SoundList.txt; the sound slider sets its volume before the options
  // are applied.
  float clickVolume() const { return app->GetSoundManager()->getSound("click", "")->getMasterVolume(); }
  // Start pressed; the ship map's first-visit message answered.
  void startPlaying() {
    // Start leads to the map, whose first visit opens a message box; it is answered here so
    // nothing modal remains.
    clickOn(names::kTitleScreen, names::kBtnStart);
    frame();
    ASSERT_TRUE(shown(names::kMsgText));
    clickOn(names::kMsgText, names::kMsgBoxButtonChild);
    ASSERT_FALSE(app->IsModalShown());
  }
  // The first run's dialog, left with Escape: the default player.
  void enterAsDefaultPlayer() {
    ASSERT_TRUE(shown(names::kCreateNewProfile));
    // Escape closes the name dialog without a name, and the extra frame lets the title screen come
    // up.
    press(DIK_ESCAPE);
    frame();
  }
};

TEST_F(Screens, TheFirstRunAsksForANameBeforeTheMenuAndGreetsThePlayerLiterally) {
  startGame();
  EXPECT_TRUE(shown(names::kCreateNewProfile));
  EXPECT_FALSE(shown(names::kTitleScreen));
  // A name that looks like a format stays a name.
  typeText("  %s %n Ada ");
  press(DIK_RETURN);
  frame();
  EXPECT_FALSE(shown(names::kCreateNewProfile));
  EXPECT_TRUE(shown(names::kTitleScreen));
  EXPECT_EQ(g_player.name, "%s %n Ada");
  EXPECT_EQ(in(names::kTitleScreen, names::kUserName)->GetText(), L"Welcome aboard,\n%s %n Ada.");

  // The next start finds the profile and opens nothing.
  end();
  // The profile was written to the profiles file, so the second start skips the dialog.
  startGame();
  EXPECT_FALSE(shown(names::kCreateNewProfile));
  EXPECT_TRUE(shown(names::kTitleScreen));
  EXPECT_EQ(g_player.name, "%s %n Ada");
  ASSERT_EQ(app->GetProfiles().GetProfiles().size(), 1u);

  // Changing the profile opens the list over a hidden menu, and the menu comes back after it.
  clickOn(names::kTitleScreen, names::kBtnChangeProfile);
  EXPECT_TRUE(shown(names::kProfilesList));
  EXPECT_FALSE(shown(names::kTitleScreen));
  // Selecting with the one profile returns to the menu.
  clickOn(names::kProfilesList, names::kBtnSelectProfile);
  frame();
  EXPECT_TRUE(shown(names::kTitleScreen));
}

TEST_F(Screens, SlidersChangeTheVolumesAtOnceCancelRestoresThemAndApplyKeepsThem) {
  startGame();
  enterAsDefaultPlayer();
  clickOn(names::kTitleScreen, names::kBtnOptions);
  ASSERT_TRUE(shown(names::kOptions));
  // On a first run the sound is at 100%, fullscreen is off and tips are on.
  EXPECT_EQ(in(names::kOptions, names::kSoundValue)->GetText(), L"100%");
  EXPECT_TRUE(shown(names::kFullscreenTick) == false);
  EXPECT_TRUE(shown(names::kShowTipsTick));

  // The slider is 332 wide and the thumb 24, leaving 308 pixels of travel, so 154 of them move it
  // from 1.0 to 0.5.
  drag(names::kSoundSlider, -154);  // half of the thumb's travel
  EXPECT_NEAR(slider(names::kSoundSlider), 0.5f, 0.01f);
  EXPECT_EQ(in(names::kOptions, names::kSoundValue)->GetText(), L"50%");
  // The click sound follows the slider at once, but the profile keeps 1.0 until Apply.
  EXPECT_NEAR(clickVolume(), 0.5f, 0.01f);
  EXPECT_EQ(g_player.soundVolume, 1.0f);
  clickOn(names::kOptions, names::kBtnCancel);
  EXPECT_FALSE(shown(names::kOptions));
  // Cancel puts the sound back to the profile's value.
  EXPECT_EQ(clickVolume(), 1.0f);
  EXPECT_EQ(g_player.soundVolume, 1.0f);

  clickOn(names::kTitleScreen, names::kBtnOptions);
  EXPECT_EQ(slider(names::kSoundSlider), 1.0f);
  // 231 is three quarters of the 308-pixel travel, which leaves 0.25.
  drag(names::kMusicSlider, -231);  // three quarters of the way down
  EXPECT_NEAR(app->GetMenuMusic()->getMasterVolume(), 0.25f, 0.01f);
  clickOn(names::kOptions, names::kShowTips);
  EXPECT_FALSE(shown(names::kShowTipsTick));
  clickOn(names::kOptions, names::kBtnApply);
  EXPECT_FALSE(shown(names::kOptions));
  EXPECT_NEAR(g_player.musicVolume, 0.25f, 0.01f);
  EXPECT_EQ(g_player.soundVolume, 1.0f);
  EXPECT_FALSE(g_player.showTips);
  EXPECT_FALSE(g_player.fullscreen);
  EXPECT_NEAR(app->GetMenuMusic()->getMasterVolume(), 0.25f, 0.01f);
  // Volumes are logged as whole percents: 1.0 as 100% and about 0.25 as 25%.
  EXPECT_TRUE(log->contains("GameApp: options applied (sound 100%, music 25%)"));
}

TEST_F(Screens, NoOnlyClosesTheExitQuestionAndYesSavesAndReturnsToTheTitle) {
  startGame();
  enterAsDefaultPlayer();
  startPlaying();
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  // With no save, the first Start begins a new game at level 1 on the map.
  EXPECT_EQ(g_player.level, 1);  // no save yet: a new game
  EXPECT_FALSE(shown(names::kTitleScreen));
  EXPECT_TRUE(shown(names::kGamePanel));
  EXPECT_TRUE(shown(names::kShipMap));

  clickOn(names::kGamePanel, names::kBtnMenu);
  // The in-game menu keeps the app busy until Resume closes it.
  EXPECT_TRUE(app->IsBusy());
  clickOn(names::kIngameMenu, names::kBtnResume);
  EXPECT_FALSE(app->IsBusy());
  EXPECT_FALSE(shown(names::kIngameMenu));

  clickOn(names::kGamePanel, names::kBtnMenu);
  clickOn(names::kIngameMenu, names::kBtnExit);
  EXPECT_TRUE(shown(names::kConfirmExit));
  // No closes only the question and goes back to the menu, and nothing is saved.
  clickOn(names::kConfirmExit, names::kBtnNo);
  EXPECT_FALSE(shown(names::kConfirmExit));
  EXPECT_TRUE(shown(names::kIngameMenu));
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  EXPECT_FALSE(saveExists());

  clickOn(names::kIngameMenu, names::kBtnExit);
  // Yes saves, hides every game window and returns to the title.
  clickOn(names::kConfirmExit, names::kBtnYes);
  EXPECT_EQ(app->GetState(), GameApp::kStateTitle);
  EXPECT_TRUE(shown(names::kTitleScreen));
  EXPECT_FALSE(shown(names::kIngameMenu));
  EXPECT_FALSE(shown(names::kGamePanel));
  EXPECT_FALSE(shown(names::kShipMap));
  EXPECT_FALSE(app->IsBusy());
  EXPECT_TRUE(saveExists());

  // Start again continues the saved game.
  g_player.level = 0;
  clickOn(names::kTitleScreen, names::kBtnStart);
  // Level 0 was set beforehand, so the 1 here comes from the save.
  EXPECT_EQ(g_player.level, 1);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
}

// The help shows the pages of the level; with more than one, the next button names the page it
// leads to and wraps; with one, only the button that closes it shows, in the middle.
TEST_F(Screens, HelpShowsThePagesOfTheLevelAndTheNextButtonWraps) {
  startGame();
  enterAsDefaultPlayer();
  GUI::Widget* ok = in(names::kGameHelp, names::kHelpOk);
  GUI::Widget* next = in(names::kGameHelp, names::kHelpNext);
  const int helpWidth = find(names::kGameHelp)->GetWidth();
  // Alone in the middle, or beside the next button with the same margin on the other side.
  auto expectButtons = [&](int pages) {
    EXPECT_EQ(next->IsVisible(true), pages > 1);
    const int right = helpWidth - ok->GetX() - ok->GetWidth();
    if (pages > 1) {
      EXPECT_EQ(right, next->GetX());
    } else {
      EXPECT_EQ(right, ok->GetX());
    }
  };
  auto pageShown = [this]() {
    // Returns the one visible page and fails the test if two show at once.
    int page = -1;
    for (int i = 0; i < 3; ++i) {
      if (shown(names::kHelpPages[i])) {
        EXPECT_EQ(page, -1);
        page = i;
      }
    }
    return page;
  };
  auto nextLabel = [this]() {
    // Returns which of the next button's three labels is visible, or -1 when none is.
    for (int i = 0; i < 3; ++i) {
      if (in(names::kGameHelp, names::kHelpNextLabels[i])->IsVisible(false)) return i;
    }
    return -1;
  };

  // On the title screen only the first page, at any level, and nowhere to go from it; no voyage is
  // open to go back to, and the button only closes the help.
  g_player.level = 3;
  clickOn(names::kTitleScreen, names::kBtnHelpMenu);
  EXPECT_TRUE(shown(names::kGameHelp));
  EXPECT_TRUE(app->IsModalShown());
  EXPECT_EQ(app->GetHelpPages(), std::vector<int>{0});
  EXPECT_EQ(pageShown(), 0);
  expectButtons(1);
  EXPECT_EQ(nextLabel(), -1);
  EXPECT_EQ(ok->GetText(), L"Close");
  clickOn(names::kGameHelp, names::kHelpOk);
  EXPECT_FALSE(shown(names::kGameHelp));
  EXPECT_FALSE(app->IsModalShown());

  struct Case {
    int level;
    std::vector<int> pages;
  };
  // Each level adds a page, in the order 0, 2, 1 rather than by number.
  const Case cases[] = {{1, {0}}, {2, {0, 2}}, {3, {0, 2, 1}}};
  startPlaying();
  for (const Case& c : cases) {
    g_player.level = c.level;
    app->ShowHelp();
    EXPECT_EQ(app->GetHelpPages(), c.pages) << c.level;
    EXPECT_EQ(pageShown(), 0) << c.level;
    const int count = static_cast<int>(c.pages.size());
    SCOPED_TRACE(c.level);
    expectButtons(count);
    EXPECT_EQ(ok->GetText(), L"Back to the Voyage");
    if (count == 1) {
      EXPECT_EQ(nextLabel(), -1) << c.level;
      continue;
    }
    // The label names the page the next click opens, and count clicks lead back to the first page.
    // For level 3 the labels read 2, 1, 0 in turn, and the third click shows page 0 again.
    for (int step = 1; step <= count; ++step) {
      EXPECT_EQ(nextLabel(), c.pages[step % count]) << c.level << " " << step;
      clickOn(names::kGameHelp, names::kHelpNext);
      EXPECT_EQ(pageShown(), c.pages[step % count]) << c.level << " " << step;
    }
  }

  // In the salon from level 2 help opens on the salon's page.
  g_player.level = 2;
  app->EnterRoom(names::kSalonRoom);
  ASSERT_TRUE(app->IsInSalon());
  app->ShowHelp();
  // Index 1 is a position in level 2's list {0, 2}, so page 2 shows.
  EXPECT_EQ(app->GetHelpIndex(), 1);
  EXPECT_EQ(pageShown(), 2);

  // In the detective's room from level 3 help opens on the cabin's page, the last; next wraps.
  g_player.level = 3;
  app->EnterRoom(names::kDetectiveRoom);
  ASSERT_TRUE(app->IsInDetectiveRoom());
  app->ShowHelp();
  // Index 2 in {0, 2, 1} is page 1, the last, so next wraps to the list's first entry, page 0.
  EXPECT_EQ(app->GetHelpIndex(), 2);
  EXPECT_EQ(pageShown(), 1);
  clickOn(names::kGameHelp, names::kHelpNext);
  EXPECT_EQ(pageShown(), 0);

  // Back on the title screen the voyage is put away: the button only closes the help again.
  app->SetState(GameApp::kStateTitle);
  app->ShowHelp();
  EXPECT_EQ(ok->GetText(), L"Close");
}

TEST_F(Screens, MessageBoxesPauseTheGameAndTheirFlagsActWhenTheLastCloses) {
  startGame();
  enterAsDefaultPlayer();
  startPlaying();
  app->SetState(GameApp::kStateRoom);

  // A box whose window the script lacks is refused.
  EXPECT_FALSE(app->QueueMessageBox("msgbox_nowhere", 0, L"x", nullptr, nullptr));
  ASSERT_TRUE(app->ShowMessageBox(names::kMsgText, 1, names::kRoomClearKey, nullptr, nullptr));
  EXPECT_TRUE(app->IsModalShown());
  // The text comes from the loc key msgbox_roomclear, and with no image passed the image child
  // stays hidden.
  EXPECT_EQ(in(names::kMsgText, names::kMsgBoxTextChild)->GetText(), L"All found.");
  EXPECT_FALSE(shown(names::kMsgBoxImageChild));
  clickOn(names::kMsgText, names::kMsgBoxButtonChild);
  EXPECT_FALSE(app->IsModalShown());
  // Closing the box leaves the room for the map.
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);

  // The time ran out: nothing else is shown until the level starts again at its next stage.
  app->SetState(GameApp::kStateRoom);
  const int stage = g_player.stage;
  ASSERT_TRUE(app->QueueMessageBox(names::kMsgTimeOver, 0x85, L"Time is up.", nullptr, nullptr));
  // While the time-over box is pending, the queue takes nothing else.
  EXPECT_FALSE(app->QueueMessageBox(names::kMsgText, 0, L"later", nullptr, nullptr));
  clickOn(names::kMsgTimeOver, names::kMsgBoxButtonChild);
  // Closing it starts the level again at the next stage, saves and returns to the map, and
  // afterwards boxes are accepted again.
  EXPECT_EQ(g_player.stage, stage + 1);
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  EXPECT_TRUE(saveExists());
  EXPECT_TRUE(app->QueueMessageBox(names::kMsgText, 0, L"later", nullptr, nullptr));
}

TEST_F(Screens, TheSurveyOpensOurAddressWithTheDesktopsOpener) {
  // Set before the game starts and reset to nullptr at the end so the hook does not stay set for
  // later tests.
  qpTestSetShellOpener(&noteOpener);
  g_opened.clear();
  startGame();
  enterAsDefaultPlayer();
  clickOn(names::kTitleScreen, names::kBtnSurvey);
  // The app passes xdg-open and the address as the whole argument list.
  EXPECT_EQ(g_opened, (std::vector<std::string>{"xdg-open", names::kSurveyAddress}));
  qpTestSetShellOpener(nullptr);
}

TEST_F(Screens, CreditsReplaceTheMenuUntilBack) {
  startGame();
  enterAsDefaultPlayer();
  clickOn(names::kTitleScreen, names::kBtnCredits);
  EXPECT_FALSE(shown(names::kTitleScreen));
  EXPECT_TRUE(shown(names::kCreditsBack));
  EXPECT_TRUE(app->AreCreditsShown());
  clickOn(find(names::kCreditsBack));
  EXPECT_TRUE(shown(names::kTitleScreen));
  EXPECT_FALSE(shown(names::kCreditsBack));
  EXPECT_FALSE(app->AreCreditsShown());
}

TEST_F(Screens, TheClockPausesTheGameUntilAKeyOrAClickThatDoesNothingElse) {
  startGame();
  enterAsDefaultPlayer();
  startPlaying();
  // The clock pause shows the overlay and waits, and a frame with no input does not end it.
  clickOn(names::kGamePanel, names::kClock);
  EXPECT_TRUE(app->IsWaitingForKey());
  EXPECT_TRUE(shown(names::kOverlay));
  frame();
  EXPECT_TRUE(app->IsWaitingForKey());
  press(DIK_SPACE);
  EXPECT_FALSE(app->IsWaitingForKey());
  EXPECT_FALSE(shown(names::kOverlay));
  // A click on the clock ends the pause and is not a click on the clock as well; the next click
  // is taken whole.
  clickOn(names::kGamePanel, names::kClock);
  ASSERT_TRUE(app->IsWaitingForKey());
  clickOn(names::kGamePanel, names::kClock);
  EXPECT_FALSE(app->IsWaitingForKey());
  EXPECT_FALSE(shown(names::kOverlay));
  // The menu opening shows that this click, coming after the pause, is handled normally.
  clickOn(names::kGamePanel, names::kBtnMenu);
  EXPECT_TRUE(shown(names::kIngameMenu));
}

TEST_F(Screens, TheRoomPreviewHoldsWhileThePointerRestsAndFadesAfter) {
  startGame();
  enterAsDefaultPlayer();
  startPlaying();
  GUI::Widget* galley = in(names::kShipMap, "galley");
  // The script's one roombutton is the only room button the app collects.
  ASSERT_EQ(app->GetRoomButtons(), std::vector<GUI::Widget*>{galley});
  auto* photo = dynamic_cast<GUI::StaticImage*>(find(names::kRoomPhoto));
  moveTo(galley->GetAbsoluteX() + 10, galley->GetAbsoluteY() + 10);
  EXPECT_TRUE(photo->IsVisible(true));
  ASSERT_NE(photo->GetNormalImage(), nullptr);
  // 40 is the width of the picture listed for the galley in ImageList.txt, so the photo shown is
  // this room's.
  EXPECT_EQ(photo->GetNormalImage()->getWidth(), 40);
  // While the pointer rests on the button, ten more frames keep the photo fully opaque.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(photo->GetAlpha(true), 1.0f);

  moveTo(20, 20);  // over the panel
  // After one frame(100) step away from the button the photo is partly faded, and ten more steps
  // hide it.
  frame(100);
  EXPECT_GT(photo->GetAlpha(true), 0.0f);
  EXPECT_LT(photo->GetAlpha(true), 1.0f);
  for (int i = 0; i < 10; ++i) frame(100);
  EXPECT_FALSE(photo->IsVisible(true));

  // A click hides it at once.
  moveTo(galley->GetAbsoluteX() + 10, galley->GetAbsoluteY() + 10);
  moveTo(photo->GetAbsoluteX() + 10, photo->GetAbsoluteY() + 10);
  mouse(true);
  mouse(false);
  EXPECT_FALSE(photo->IsVisible(true));
}

TEST_F(Screens, TheRoomPreviewGoesWithTheMapIntoTheRoom) {
  startGame();
  enterAsDefaultPlayer();
  startPlaying();
  GUI::Widget* galley = in(names::kShipMap, "galley");
  auto* photo = find(names::kRoomPhoto);
  moveTo(galley->GetAbsoluteX() + 10, galley->GetAbsoluteY() + 10);
  ASSERT_TRUE(photo->IsVisible(true));
  // Clicking the room button while its photo shows enters the room, and the photo does not stay
  // over it.
  mouse(true);
  mouse(false);
  ASSERT_EQ(app->GetState(), GameApp::kStateRoom);
  for (int i = 0; i < 10; ++i) frame(100);
  EXPECT_FALSE(photo->IsVisible(true));
}

}  // namespace
