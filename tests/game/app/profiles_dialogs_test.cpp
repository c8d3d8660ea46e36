// The profile dialogs on a real GUI server: names typed and keys pressed through the input seam,
// buttons clicked where the player sees them, in a script whose other windows repeat the dialogs'
// widget names.
#include "engine/file/a_file.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/core/profiles_manager.h"
#include "game/core/save_load_system.h"
#include "platform/dinput8.h"
#include "tests/game/support/game_gui_fixture.h"
#include "tests/game/support/keys_for_text.h"
#include "tests/support/folder_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the tests direct write access to the manager's profile list and selected index, so a list
// can be set up without a profiles file on disk.
class Profiles : public ProfilesManager {
 public:
  std::vector<PlayerProfile>& List() { return m_profiles; }
  int& Index() { return m_currentIndex; }
};

// A profile with only its name set and every other field at its default; the tests use it both to
// fill the list and, through saveOf, to name a profile's save file.
PlayerProfile named(const std::string& name) {
  PlayerProfile profile;
  profile.name = name;
  return profile;
}

// Windows that come first in the tree hold "name", "btn_cancel", "btn_yes" and "btn_no" too: a
// look-up from the root would find theirs.
const char kScript[] = R"(
window options
{
  AreaRect 0 0 100 100
  Visible 0
  imagebutton btn_cancel
  {
    AreaRect 0 0 10 10
  }
  statictext name
  {
    AreaRect 0 20 10 10
  }
}
window confirm_exit
{
  AreaRect 0 0 100 100
  Visible 0
  imagebutton btn_yes
  {
    AreaRect 0 0 10 10
    Tag 1
  }
  imagebutton btn_no
  {
    AreaRect 20 0 10 10
  }
}
window profiles_list
{
  AreaRect 200 100 400 300
  Visible 0
  statictext heading
  {
    AreaRect 20 0 200 20
    Font small
  }
  statictext line0
  {
    AreaRect 20 30 200 20
    Font small
    Tag 7
  }
  statictext line1
  {
    AreaRect 20 60 200 20
    Font small
    Tag 7
  }
  statictext line2
  {
    AreaRect 20 90 200 20
    Font small
    Tag 7
  }
  staticimage selection_frame
  {
    AreaRect 0 0 240 30
    Static 1
  }
  imagebutton new_profile
  {
    AreaRect 20 250 80 30
  }
  imagebutton del_profile
  {
    AreaRect 120 250 80 30
  }
  imagebutton btn_select
  {
    AreaRect 220 250 80 30
  }
}
window create_new_profile
{
  AreaRect 250 200 300 150
  Visible 0
  editbox name
  {
    AreaRect 20 20 260 20
    Font small
    MaxLength 20
  }
  imagebutton btn_ok
  {
    AreaRect 20 100 80 30
    Tag 1
  }
  imagebutton btn_cancel
  {
    AreaRect 200 100 80 30
  }
}
window confirm_profile_delete
{
  AreaRect 250 200 300 150
  Visible 0
  statictext name
  {
    AreaRect 20 20 260 20
    Font small
  }
  imagebutton btn_yes
  {
    AreaRect 20 100 80 30
    Tag 1
  }
  imagebutton btn_no
  {
    AreaRect 200 100 80 30
  }
}
)";

class ProfileDialogs : public gametest::GameGuiTest {
 protected:
  // Saves under an assign, as the game names them.
  std::unique_ptr<aApplication> makeApplication() override {
    // The app is built on the "saves:" assign, and the assign is then pointed at a fresh temporary
    // folder, so the save files that creating and deleting profiles write or remove stay inside
    // this test.
    auto folders = std::make_unique<qp2dtest::FolderApp>("saves:");
    folders->getFileServer().setAssign("saves", qp2dtest::makeTempDir("saves"));
    return folders;
  }
  void SetUp() override {
    GameGuiTest::SetUp();
    // The fonts must come before the script that names them, and the widgets must be initialized
    // before SetupGui looks up the dialogs under the root.
    load(fontList() + kScript);
    gui->InitializeWidgets();
    profiles.SetupGui(gui->GetRootWidget());
  }
  void TearDown() override {
    // Tests change the global current player; restoring the copy taken at construction keeps that
    // change from reaching later tests.
    g_player = m_savedPlayer;
    GameGuiTest::TearDown();
  }

  // Looks a name up only under the given window: the script's options and exit windows repeat
  // several dialog names, so a look-up from the root could return their widgets instead.
  GUI::Widget* in(const char* window, const char* name) const { return widget(window)->FindChild(name, true); }
  bool shown(const char* window) const { return widget(window)->IsVisible(true); }
  // Clicks the middle of the widget on screen, so the click goes through the same hit testing as
  // the player's. Example: the create window sits at 250,200 and its btn_ok at 20,100 with size
  // 80x30, giving a click at 310,315.
  void clickOn(GUI::Widget* target) {
    click(target->GetAbsoluteX() + target->GetWidth() / 2, target->GetAbsoluteY() + target->GetHeight() / 2);
  }
  void clickOn(const char* window, const char* name) { clickOn(in(window, name)); }
  // An update after both the press and the release lets the GUI see each edge in its own frame;
  // without the first one the key would go down and up before any frame read it.
  void press(int dik) {
    key(dik, true);
    update();
    key(dik, false);
    update();
  }
  void typeText(const std::string& text) {
    // The shared helper turns the text into key events and runs the given update between them, so
    // the edit box receives characters as it would from the keyboard.
    gametest::typeText(text, [this] { update(); });
  }
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (const PlayerProfile& p : profiles.GetProfiles()) names.push_back(p.name);
    return names;
  }
  // Entry i is the widget "line<i>" of the list window, e.g. "line2" for the third profile.
  std::wstring entryText(int i) const { return in(names::kProfilesList, ("line" + std::to_string(i)).c_str())->GetText(); }
  bool entryShown(int i) const { return in(names::kProfilesList, ("line" + std::to_string(i)).c_str())->IsVisible(true); }
  bool enabled(const char* window, const char* name) const { return in(window, name)->IsEnabled(true); }
  // The frame's middle row, or -1 while it is hidden.
  int framedRow() const {
    GUI::Widget* frame = in(names::kProfilesList, names::kProfileSelection);
    if (!frame->IsVisible(true)) return -1;
    // Rows are 30 apart and line0's middle is at 100 + 30 + 10 = 140 on screen, so a frame whose
    // middle is line1's, 170, gives (170 - 140) / 30 = 1; integer division counts any middle from
    // 140 to 169 as row 0.
    return (frame->GetAbsoluteY() + frame->GetHeight() / 2 - 100 - 40) / 30;
  }
  // Fills the list and selection directly and opens it as the regular list dialog, not the
  // first-run one; the ASSERT stops only this helper, so callers go on if it fails.
  void openListWith(const std::vector<std::string>& names, int index) {
    for (const std::string& name : names) profiles.List().push_back(named(name));
    profiles.Index() = index;
    ASSERT_TRUE(profiles.ShowProfiles(false));
  }
  // The path of the save file that a profile of this name owns.
  std::string saveOf(const std::string& name) const { return makePlayerFileName(named(name)); }

  // Copied when the fixture is built, before SetUp or a test changes the global player.
  PlayerProfile m_savedPlayer = g_player;
  Profiles profiles;
};

TEST_F(ProfileDialogs, TheFirstRunAsksForANameAndEscapeTakesTheDefaultPlayer) {
  // The volume is set to check that the default profile made on Escape takes the current player's
  // settings.
  g_player.soundVolume = 0.25f;
  EXPECT_TRUE(profiles.ShowProfiles(true));
  EXPECT_EQ(profiles.GetDialogState(), ProfilesManager::kFirstRunDialog);
  EXPECT_TRUE(shown(names::kCreateNewProfile));
  EXPECT_FALSE(shown(names::kProfilesList));
  EXPECT_EQ(gui->GetFocusWidget(), in(names::kCreateNewProfile, names::kProfileNameBox));
  EXPECT_FALSE(enabled(names::kCreateNewProfile, names::kBtnOk));
  // A second call while it is open opens nothing.
  EXPECT_FALSE(profiles.ShowProfiles(false));

  // Escape in the first-run dialog creates the default "PLAYER" profile, selects it and makes it
  // the current player.
  press(DIK_ESCAPE);
  EXPECT_FALSE(profiles.IsDialogOpen());
  EXPECT_FALSE(shown(names::kCreateNewProfile));
  EXPECT_EQ(listed(), std::vector<std::string>{"PLAYER"});
  EXPECT_EQ(profiles.GetCurrentIndex(), 0);
  EXPECT_EQ(g_player.name, "PLAYER");
  EXPECT_EQ(profiles.GetProfiles()[0].soundVolume, 0.25f);
  // The hidden box keeps no focus: keys in the menu type nothing into it.
  EXPECT_EQ(gui->GetFocusWidget(), nullptr);

  // With a profile, the first-run call opens nothing.
  EXPECT_FALSE(profiles.ShowProfiles(true));
}

TEST_F(ProfileDialogs, ANewNameIsTrimmedAndStartsWithoutProgress) {
  // All these settings except showTips are carried into the new profile; showTips starts on
  // whatever the current player had.
  g_player.soundVolume = 0.5f;
  g_player.musicVolume = 0.75f;
  g_player.vsync = false;
  g_player.fullscreen = false;
  g_player.showTips = false;
  // A save left by an earlier profile of that name goes.
  ASSERT_TRUE(file_writeFull(saveOf("Ada Vane"), "x", 1));
  ASSERT_TRUE(profiles.ShowProfiles(true));

  // Blanks alone keep OK disabled, and Return then neither closes the dialog nor adds a profile.
  typeText("   ");
  EXPECT_FALSE(enabled(names::kCreateNewProfile, names::kBtnOk));
  press(DIK_RETURN);  // blanks only: nothing at all
  EXPECT_TRUE(shown(names::kCreateNewProfile));
  EXPECT_TRUE(profiles.GetProfiles().empty());

  // The box keeps the three blanks typed before, so it now holds "   Ada Vane  ", which trims to
  // "Ada Vane" on both sides.
  typeText("Ada Vane  ");
  EXPECT_TRUE(enabled(names::kCreateNewProfile, names::kBtnOk));
  press(DIK_RETURN);
  ASSERT_EQ(listed(), std::vector<std::string>{"Ada Vane"});
  const PlayerProfile& made = profiles.GetProfiles()[0];
  EXPECT_EQ(made.soundVolume, 0.5f);
  EXPECT_EQ(made.musicVolume, 0.75f);
  EXPECT_FALSE(made.vsync);
  EXPECT_FALSE(made.fullscreen);
  EXPECT_TRUE(made.showTips);
  EXPECT_EQ(g_player.name, "Ada Vane");
  EXPECT_FALSE(profiles.IsDialogOpen());
  // Creating the profile removed the save written before it, so the new player starts with no
  // progress.
  EXPECT_FALSE(file_exists(saveOf("Ada Vane")));
}

TEST_F(ProfileDialogs, AnExistingNameIsSelectedAndCaseMakesANewOne) {
  openListWith({"Mira", "Oskar"}, 0);
  clickOn(names::kProfilesList, names::kBtnNewProfile);
  EXPECT_TRUE(shown(names::kCreateNewProfile));
  // " Oskar" trims to "Oskar", which matches the second entry exactly, so that entry is selected
  // and nothing is added.
  typeText(" Oskar");
  clickOn(names::kCreateNewProfile, names::kBtnOk);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Mira", "Oskar"}));
  EXPECT_EQ(profiles.GetCurrentIndex(), 1);
  EXPECT_EQ(framedRow(), 1);
  EXPECT_FALSE(shown(names::kCreateNewProfile));
  // The list stays open; only its confirm button ends it.
  EXPECT_EQ(profiles.GetDialogState(), ProfilesManager::kListDialog);

  clickOn(names::kProfilesList, names::kBtnNewProfile);
  // The box starts empty again.
  EXPECT_EQ(in(names::kCreateNewProfile, names::kProfileNameBox)->GetText(), L"");
  // Names are matched with case, so "oskar" is a new profile appended at index 2 and framed there.
  typeText("oskar");
  press(DIK_RETURN);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Mira", "Oskar", "oskar"}));
  EXPECT_EQ(entryText(2), L"oskar");
  EXPECT_EQ(framedRow(), 2);

  // Cancel makes nothing.
  clickOn(names::kProfilesList, names::kBtnNewProfile);
  typeText("Tess");
  clickOn(names::kCreateNewProfile, names::kBtnCancel);
  EXPECT_FALSE(shown(names::kCreateNewProfile));
  EXPECT_EQ(listed().size(), 3u);

  // Only confirming the list closes it and makes the selected profile the current player.
  clickOn(names::kProfilesList, names::kBtnSelectProfile);
  EXPECT_FALSE(profiles.IsDialogOpen());
  EXPECT_FALSE(shown(names::kProfilesList));
  EXPECT_EQ(g_player.name, "oskar");
}

TEST_F(ProfileDialogs, NewNeedsAFreeEntryAndDeleteASecondProfile) {
  struct Case {
    std::vector<std::string> names;
    bool canAdd;
    bool canDelete;
    int entriesShown;
  };
  // New is enabled only while fewer profiles exist than the three entry lines; Delete needs at
  // least two, so the last profile cannot be deleted; the first min(count, 3) entries are shown.
  const Case cases[] = {{{"A"}, true, false, 1}, {{"A", "B"}, true, true, 2}, {{"A", "B", "C"}, false, true, 3},
                        // A file may hold more than the entries: they are only not shown.
                        {{"A", "B", "C", "D"}, false, true, 3}};
  for (const Case& c : cases) {
    profiles.List().clear();
    for (const std::string& name : c.names) profiles.List().push_back(named(name));
    profiles.Index() = 0;
    // Redraws the open dialog for the changed list without reopening it.
    profiles.RefreshList();
    EXPECT_EQ(enabled(names::kProfilesList, names::kBtnNewProfile), c.canAdd) << c.names.size();
    EXPECT_EQ(enabled(names::kProfilesList, names::kBtnDeleteProfile), c.canDelete) << c.names.size();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entryShown(i), i < c.entriesShown) << c.names.size() << " " << i;
  }
  // The heading without a tag is no entry.
  EXPECT_EQ(in(names::kProfilesList, "heading")->GetTag(), 0);
  EXPECT_EQ(in(names::kProfilesList, "line2")->GetTag(), 2);
}

TEST_F(ProfileDialogs, DeletingTheLastEntrySelectsTheOneBeforeAndAnyOtherTheNextOne) {
  ASSERT_TRUE(file_writeFull(saveOf("Cora"), "x", 1));
  openListWith({"Ada", "Bram", "Cora"}, 0);
  // Clicking an entry selects its row and moves the frame to it.
  clickOn(in(names::kProfilesList, "line2"));
  EXPECT_EQ(profiles.GetCurrentIndex(), 2);
  EXPECT_EQ(framedRow(), 2);

  // Delete first asks, showing the selected name; No closes the question and keeps the list.
  clickOn(names::kProfilesList, names::kBtnDeleteProfile);
  EXPECT_TRUE(shown(names::kConfirmProfileDelete));
  EXPECT_EQ(in(names::kConfirmProfileDelete, names::kProfileNameBox)->GetText(), L"Cora");
  clickOn(names::kConfirmProfileDelete, names::kBtnNo);
  EXPECT_FALSE(shown(names::kConfirmProfileDelete));
  EXPECT_EQ(listed().size(), 3u);

  clickOn(names::kProfilesList, names::kBtnDeleteProfile);
  // Yes removes the profile and its save; with the last entry gone, the one before it (index 1) is
  // selected.
  clickOn(names::kConfirmProfileDelete, names::kBtnYes);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Ada", "Bram"}));
  EXPECT_EQ(profiles.GetCurrentIndex(), 1);
  EXPECT_EQ(framedRow(), 1);
  EXPECT_FALSE(entryShown(2));
  EXPECT_FALSE(file_exists(saveOf("Cora")));

  // Deleting the first entry selects the one after it, which after the removal sits at index 0;
  // with one profile left, Delete is disabled.
  clickOn(in(names::kProfilesList, "line0"));
  clickOn(names::kProfilesList, names::kBtnDeleteProfile);
  clickOn(names::kConfirmProfileDelete, names::kBtnYes);
  EXPECT_EQ(listed(), std::vector<std::string>{"Bram"});
  EXPECT_EQ(profiles.GetCurrentIndex(), 0);
  EXPECT_FALSE(enabled(names::kProfilesList, names::kBtnDeleteProfile));
  // The current player changes only when the list is confirmed.
  EXPECT_EQ(g_player.name, m_savedPlayer.name);
}

TEST_F(ProfileDialogs, WithNoProfileSelectedNothingIsReadOrErased) {
  // The current player's name is not in the list (it was deleted before the program ended).
  g_player.name = "Gone";
  // An index of -1 leaves the frame hidden and copies the current player into no slot.
  openListWith({"Ada", "Bram"}, -1);
  EXPECT_EQ(framedRow(), -1);
  EXPECT_EQ(profiles.GetProfiles()[0].name, "Ada");  // nothing copied into a slot

  // With nothing selected, Delete opens no question, and calling the confirm handler directly as
  // if Yes were clicked removes nothing; Select keeps the dialog open.
  clickOn(names::kProfilesList, names::kBtnDeleteProfile);
  EXPECT_FALSE(shown(names::kConfirmProfileDelete));
  profiles.OnConfirmDelete(GUI::WidgetEventArgs(in(names::kConfirmProfileDelete, names::kBtnYes)));
  EXPECT_EQ(listed().size(), 2u);
  clickOn(names::kProfilesList, names::kBtnSelectProfile);
  EXPECT_TRUE(profiles.IsDialogOpen());
  EXPECT_EQ(g_player.name, "Gone");

  // Once a row is picked, Select closes the list and makes that profile the current player.
  clickOn(in(names::kProfilesList, "line1"));
  clickOn(names::kProfilesList, names::kBtnSelectProfile);
  EXPECT_FALSE(profiles.IsDialogOpen());
  EXPECT_EQ(g_player.name, "Bram");
}

TEST_F(ProfileDialogs, OpeningTheListStoresTheCurrentPlayerIntoTheSlotOfItsName) {
  g_player = named("Bram");
  g_player.musicVolume = 0.125f;
  // The index points elsewhere (a selection never confirmed): the slot of the name counts.
  openListWith({"Ada", "Bram"}, 0);
  // Slot 1 now holds Bram's music volume from the current player; slot 0 keeps its default of 1.0.
  EXPECT_EQ(profiles.GetProfiles()[1].musicVolume, 0.125f);
  EXPECT_EQ(profiles.GetProfiles()[0].musicVolume, 1.0f);
}

TEST_F(ProfileDialogs, NamesWithFormatCharactersShowLiterally) {
  ASSERT_TRUE(profiles.ShowProfiles(true));
  // Characters such as % stay in the name as typed and are shown the same way in the entry and in
  // the delete question.
  typeText("%s%n %d");
  press(DIK_RETURN);
  ASSERT_EQ(listed(), std::vector<std::string>{"%s%n %d"});
  ASSERT_TRUE(profiles.ShowProfiles(false));
  EXPECT_EQ(entryText(0), L"%s%n %d");
  // A second profile is added so that Delete is enabled for the first one.
  clickOn(names::kProfilesList, names::kBtnNewProfile);
  typeText("x");
  press(DIK_RETURN);
  clickOn(in(names::kProfilesList, "line0"));
  clickOn(names::kProfilesList, names::kBtnDeleteProfile);
  EXPECT_EQ(in(names::kConfirmProfileDelete, names::kProfileNameBox)->GetText(), L"%s%n %d");
}

TEST_F(ProfileDialogs, WidgetsOfTheSameNameInOtherWindowsReachNoDialog) {
  // Clicks on the options' and exit confirmation's buttons of the same names reach no dialog.
  openListWith({"Ada", "Bram"}, 1);
  // Opens the delete question for Bram, then shows both other windows and puts the exit question
  // on top.
  clickOn(names::kProfilesList, names::kBtnDeleteProfile);
  widget(names::kOptions)->SetVisible(true);
  widget(names::kConfirmExit)->SetVisible(true);
  widget(names::kConfirmExit)->BringToFront();
  // The exit window's own btn_yes is clicked; the dialogs react only to their own widgets, so
  // nothing is deleted and the delete question stays open.
  clickOn(names::kConfirmExit, names::kBtnYes);
  EXPECT_EQ(listed().size(), 2u);
  EXPECT_TRUE(shown(names::kConfirmProfileDelete));
  // The options window's "name" text stays empty: the delete question wrote the name only into its
  // own window.
  EXPECT_EQ(in(names::kOptions, names::kProfileNameBox)->GetText(), L"");
}

}  // namespace
