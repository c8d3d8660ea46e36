// The players' profiles: the list kept in the profiles file, and the profile dialogs of the main
// menu. A profile holds a name and options; a player's progress lives in the player's own save.
#pragma once

#include "game/core/player_profile.h"
#include "game/core/save_load_entity.h"
#include "game/core/save_load_system.h"

#include <string>
#include <vector>

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

class ProfilesManager : public SaveLoadEntity, public SaveLoadSystem {
 public:
  ProfilesManager();
  ~ProfilesManager() override;

  // Reads the profiles file: the current player's name and options, and the list (levels and stages
  // 0). False when the file is missing, damaged or holds no profiles: the list then stays empty and
  // the current index keeps its value.
  bool LoadProfiles();
  // Copies the current player into the slot of its name (a selection in the list does not count)
  // and writes the profiles file. False when the write failed; the old file is kept then.
  bool SaveProfiles();
  // The first profile of exactly this name (case counts), else -1.
  int FindProfile(const std::string& name) const;

  // The "<profiles>" record: the current player's name and options, then every profile's.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  using SaveLoadSystem::Load;

  // ---- The dialogs (profiles_manager_gui.cpp) ----
  // Dialog states.
  static constexpr int kNoDialog = 0;
  static constexpr int kFirstRunDialog = 1;
  static constexpr int kListDialog = 2;

  // After the GUI script is loaded: the three windows by name, every widget by name inside its own
  // window, and the handlers. The list window's children with a Tag become its entries, their tags
  // renumbered 0, 1, ... in child order.
  void SetupGui(GUI::Widget* root);
  // The main menu's greeting and its text, in which "%s" is the player's name.
  void SetGreeting(GUI::Widget* greeting, const std::wstring& format);
  // The name (without its leading and trailing blanks) fits every place that shows it, measured with
  // the font that shows it there: each line of the greeting, a line of the list inside its margins,
  // the delete confirmation. The name box refuses a character that would make a name that does not.
  bool NameFits(const std::wstring& name) const;
  // Opens the list, or the name dialog when there is no profile yet; with newOnly only the latter.
  // Nothing while a dialog is open. True when a dialog is open now.
  bool ShowProfiles(bool newOnly);
  // The entries show the profiles' names, the frame the selected one; "new" while there is room,
  // "delete" while more than one profile is left.
  void RefreshList();
  bool IsDialogOpen() const { return m_dialogState != kNoDialog; }
  // Every dialog closes as its cancel would: a first run takes the current player as its profile.
  void CloseDialogs();
  int GetDialogState() const { return m_dialogState; }
  int GetCurrentIndex() const { return m_currentIndex; }
  const std::vector<PlayerProfile>& GetProfiles() const { return m_profiles; }

  // Handlers of the dialogs' widgets; each answers true.
  bool OnNewProfile(const GUI::EventArgs& args);
  bool OnDeleteProfile(const GUI::EventArgs& args);
  bool OnConfirmProfile(const GUI::EventArgs& args);
  bool OnSelectProfile(const GUI::EventArgs& args);
  bool OnEntryDoubleClick(const GUI::EventArgs& args);
  bool OnNameButton(const GUI::EventArgs& args);
  bool OnNameChanged(const GUI::EventArgs& args);
  bool OnNameKey(const GUI::EventArgs& args);
  bool OnConfirmDelete(const GUI::EventArgs& args);

 protected:
  std::vector<PlayerProfile> m_profiles;
  // Into m_profiles, -1 for none.
  int m_currentIndex = -1;
  // 0 no dialog, 1 the name dialog of the first run, 2 the profile list.
  int m_dialogState = kNoDialog;

 private:
  void HideNameDialog();
  // Centres the selection frame on the entry.
  void FrameEntry(GUI::Widget* entry);

  // Owned by the GUI.
  GUI::Widget* m_listWindow = nullptr;
  GUI::Widget* m_newWindow = nullptr;
  GUI::Widget* m_deleteWindow = nullptr;
  GUI::Widget* m_selection = nullptr;
  GUI::Widget* m_nameBox = nullptr;
  GUI::Widget* m_okButton = nullptr;
  GUI::Widget* m_newButton = nullptr;
  GUI::Widget* m_deleteButton = nullptr;
  GUI::Widget* m_deleteName = nullptr;
  std::vector<GUI::Widget*> m_entries;
  // The name box's text as the script gives it; every new name starts from it.
  std::wstring m_initialName;
  GUI::Widget* m_greeting = nullptr;
  std::wstring m_greetingFormat;
};
