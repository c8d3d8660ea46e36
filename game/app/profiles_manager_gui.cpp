// The profile dialogs of the main menu: the list of profiles, the name dialog for a new one and the
// confirmation before one is deleted.
#include "game/core/profiles_manager.h"

#include "engine/file/a_file.h"
#include "engine/file/a_fileserver.h"
#include "engine/kernel/a_application.h"
#include "engine/locale/a_localeserver.h"
#include "engine/gfx/a_font.h"
#include "engine/util/a_format.h"
#include "engine/util/a_log.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "gui/a_guibuttonbase.h"
#include "gui/a_guieditbox.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiserver.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"
#include "platform/dinput8.h"
#include "platform/win32.h"

#include <algorithm>
#include <string>

using guiutil::inside;
using guiutil::setEnabled;
using guiutil::setVisible;
using guiutil::showInFront;
using guiutil::sourceOf;
using guiutil::subscribe;

namespace {

// SetupGui writes each list entry's position in m_entries under "Tag", and OnSelectProfile reads
// it back with GetTag to find the profile.
const char kTagProperty[] = "Tag";
const char kMultiClickProperty[] = "MultiClick";

// The name as the profiles file stores it: UTF-8.
std::string narrow(const std::wstring& text) {
  // The first call, with no buffer, returns the needed byte count, and the second fills the
  // string. The length is passed explicitly, so no terminator is counted. Empty text or a failed
  // conversion gives 0 and an empty string.
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
  return bytes;
}

// Without leading and trailing blanks (32 only).
std::string trimBlanks(const std::string& text) {
  // Example: "  Ann " gives first = 2 and last non-blank = 4, so substr(2, 3) is "Ann". Text that
  // is empty or all blanks returns empty.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// This decides whether OK is enabled: a name made only of blanks cannot be confirmed.
bool hasNonBlank(const std::wstring& text) { return text.find_first_not_of(L' ') != std::wstring::npos; }

// Every line of the text (between line feeds) is no wider than the width in the widget's font.
bool linesFit(const GUI::Widget* widget, const std::wstring& text, float width) {
  aFont* font = widget ? widget->GetFont() : nullptr;
  // With no widget or no font nothing can be measured, so the text counts as fitting.
  if (!font) return true;
  font->setScale(widget->GetFontSize());
  // The <= lets empty text, or a final line feed, be measured as one empty line. Example "ab\ncd":
  // start 0 measures "ab", start 3 measures "cd", and start 6 ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    if (font->getTextSize(text.substr(start, end - start)).width > width) return false;
    start = end + 1;
  }
  return true;
}

// Sets script properties the widget base has no setter for.
void setProperty(GUI::Widget* widget, const char* name, const std::string& value) {
  // Set is wrapped in Begin/EndFillProperties because widgets apply changed properties in
  // EndFillProperties, as Dish does.
  widget->BeginFillProperties();
  widget->Set(name, value);
  widget->EndFillProperties();
}

// The player's save of that name goes, so that a new profile starts without progress.
void deleteSaveOf(const std::string& name) {
  // makePlayerFileName takes a profile, so a temporary profile carries the name.
  PlayerProfile profile;
  profile.name = name;
  const std::string path = makePlayerFileName(profile);
  // A missing file or a missing application means nothing is done; a failed delete is only logged.
  if (!file_exists(path) || !aApplication::lpSingleton) return;
  if (!aApplication::lpSingleton->getFileServer().deleteFile(path)) {
    writeLog("ProfilesManager: could not delete \"%s\"", path.c_str());
  }
}

}  // namespace

void ProfilesManager::SetupGui(GUI::Widget* root) {
  // Clearing first lets a repeated call rebuild the entry list instead of appending to it.
  m_entries.clear();
  m_listWindow = root ? root->FindChild(names::kProfilesList, true) : nullptr;
  m_newWindow = root ? root->FindChild(names::kCreateNewProfile, true) : nullptr;
  m_deleteWindow = root ? root->FindChild(names::kConfirmProfileDelete, true) : nullptr;
  if (!m_listWindow || !m_newWindow || !m_deleteWindow) {
    // Missing windows are only logged; setup goes on with null pointers, and ShowProfiles returns
    // false when the list or the name dialog it needs is missing.
    writeLog("ProfilesManager: the GUI has no \"%s\", \"%s\" or \"%s\"", names::kProfilesList, names::kCreateNewProfile,
             names::kConfirmProfileDelete);
  }
  // Names repeat across windows ("name", "btn_cancel", "btn_yes"...): each is looked up in its own.
  m_selection = inside(m_listWindow, names::kProfileSelection);
  m_newButton = inside(m_listWindow, names::kBtnNewProfile);
  m_deleteButton = inside(m_listWindow, names::kBtnDeleteProfile);
  m_nameBox = inside(m_newWindow, names::kProfileNameBox);
  m_okButton = inside(m_newWindow, names::kBtnOk);
  m_deleteName = inside(m_deleteWindow, names::kProfileNameBox);
  // OnNewProfile puts this layout text back into the box each time the dialog opens.
  m_initialName = m_nameBox ? m_nameBox->GetText() : std::wstring();

  subscribe(m_newButton, GUI::Events::Click, this, &ProfilesManager::OnNewProfile);
  subscribe(m_deleteButton, GUI::Events::Click, this, &ProfilesManager::OnDeleteProfile);
  subscribe(inside(m_listWindow, names::kBtnSelectProfile), GUI::Events::Click, this, &ProfilesManager::OnConfirmProfile);
  subscribe(m_okButton, GUI::Events::Click, this, &ProfilesManager::OnNameButton);
  subscribe(inside(m_newWindow, names::kBtnCancel), GUI::Events::Click, this, &ProfilesManager::OnNameButton);
  subscribe(m_nameBox, GUI::Events::TextChanged, this, &ProfilesManager::OnNameChanged);
  subscribe(m_nameBox, GUI::Events::KeyDown, this, &ProfilesManager::OnNameKey);
  // The text check applies only when the box is an Editbox; NameFits then refuses typing that
  // would not fit where the name is shown.
  if (auto* box = dynamic_cast<GUI::Editbox*>(m_nameBox)) {
    box->SetTextCheck([this](const std::wstring& name) { return NameFits(name); });
  }
  subscribe(inside(m_deleteWindow, names::kBtnYes), GUI::Events::Click, this, &ProfilesManager::OnConfirmDelete);
  subscribe(inside(m_deleteWindow, names::kBtnNo), GUI::Events::Click, this, &ProfilesManager::OnConfirmDelete);

  if (!m_listWindow) return;
  for (GUI::Widget* child : m_listWindow->GetChildren()) {
    // Only children with a nonzero layout tag are profile slots. Their tag is then replaced by
    // their index, so with tags 0, 5 and 7 the last two become entries 0 and 1. The number of
    // entries caps how many profiles are shown.
    if (child->GetTag() == 0) continue;
    setProperty(child, kTagProperty, std::to_string(m_entries.size()));
    // Double clicks are counted, so the second press of one is no new selection of its own.
    setProperty(child, kMultiClickProperty, "1");
    subscribe(child, GUI::Events::MouseDown, this, &ProfilesManager::OnSelectProfile);
    subscribe(child, GUI::Events::DoubleClick, this, &ProfilesManager::OnEntryDoubleClick);
    m_entries.push_back(child);
  }
}

void ProfilesManager::SetGreeting(GUI::Widget* greeting, const std::wstring& format) {
  m_greeting = greeting;
  m_greetingFormat = format;
}

bool ProfilesManager::NameFits(const std::wstring& typed) const {
  const size_t first = typed.find_first_not_of(L' ');
  // The name is trimmed as OnNameKey will store it. Example: "  Ann " is measured as "Ann".
  const std::wstring name = first == std::wstring::npos ? std::wstring() : typed.substr(first, typed.find_last_not_of(L' ') - first + 1);
  // The name must fit in three places: the greeting formatted with it, every list entry, and the
  // delete dialog's name. Any failure refuses the text.
  if (m_greeting && !linesFit(m_greeting, formatText(m_greetingFormat, {aFormatArg(name)}), m_greeting->GetWidth())) {
    return false;
  }
  for (const GUI::Widget* entry : m_entries) {
    const auto* button = dynamic_cast<const GUI::ButtonBase*>(entry);
    // A button's text extent x is taken off on both sides of the entry.
    const float margins = button ? 2.0f * button->GetTextExtent().x : 0.0f;
    if (!linesFit(entry, name, entry->GetWidth() - margins)) return false;
  }
  return !m_deleteName || linesFit(m_deleteName, name, m_deleteName->GetWidth());
}

bool ProfilesManager::ShowProfiles(bool newOnly) {
  // A GUI without the dialog opens nothing (SetupGui logged it): the player plays as they are.
  if (m_dialogState != kNoDialog) return false;
  // With newOnly set and profiles present, neither branch runs, so nothing opens and the call
  // returns false.
  if (!newOnly && !m_profiles.empty()) {
    if (!m_listWindow) return false;
    // The list shows the current player's options as they are now; a player whose name is not in
    // the list has no slot to write into.
    const int slot = FindProfile(g_player.name);
    if (slot != -1) m_profiles[slot] = g_player;
    showInFront(m_listWindow);
    RefreshList();
    m_dialogState = kListDialog;
  } else if (m_profiles.empty()) {
    if (!m_newWindow || !m_nameBox) return false;
    // OnNewProfile ignores its arguments, so empty ones can be passed here.
    OnNewProfile(GUI::EventArgs());
    // The first-run state makes Escape and CloseDialogs fall back to the default profile.
    m_dialogState = kFirstRunDialog;
  }
  return m_dialogState != kNoDialog;
}

void ProfilesManager::RefreshList() {
  // Example with 5 entries and 3 profiles: entries 3 and 4 are hidden, New is enabled because 3 <
  // 5, and Delete is enabled because 3 > 1, so the last profile can never be deleted from the
  // list.
  const size_t shown = std::min(m_profiles.size(), m_entries.size());
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (i < shown) m_entries[i]->SetText(toWideString(m_profiles[i].name));
    m_entries[i]->SetVisible(i < shown);
  }
  // The selection frame is shown only when the current index points at a visible entry.
  const bool framed = m_currentIndex >= 0 && static_cast<size_t>(m_currentIndex) < shown;
  if (framed) FrameEntry(m_entries[m_currentIndex]);
  setVisible(m_selection, framed);
  setEnabled(m_newButton, m_profiles.size() < m_entries.size());
  setEnabled(m_deleteButton, m_profiles.size() > 1);
}

bool ProfilesManager::OnNewProfile(const GUI::EventArgs& /*args*/) {
  showInFront(m_newWindow);
  if (m_nameBox) {
    m_nameBox->SetText(m_initialName);
    // Focus goes to the box so that typing and the Return and Escape keys reach OnNameKey.
    if (GUI::Server* gui = GUI::Server::getSingleton()) gui->SetFocus(m_nameBox);
  }
  return true;
}

bool ProfilesManager::OnDeleteProfile(const GUI::EventArgs& /*args*/) {
  // With no valid selection the Delete button does nothing.
  if (m_currentIndex < 0 || static_cast<size_t>(m_currentIndex) >= m_profiles.size()) return true;
  if (m_deleteName) m_deleteName->SetText(toWideString(m_profiles[m_currentIndex].name));
  showInFront(m_deleteWindow);
  return true;
}

bool ProfilesManager::OnConfirmProfile(const GUI::EventArgs& /*args*/) {
  // Nothing is chosen until an entry is selected.
  if (m_currentIndex < 0 || static_cast<size_t>(m_currentIndex) >= m_profiles.size()) return true;
  setVisible(m_listWindow, false);
  // The chosen profile becomes the player, and the dialog state closes.
  g_player = m_profiles[m_currentIndex];
  m_dialogState = kNoDialog;
  return true;
}

bool ProfilesManager::OnSelectProfile(const GUI::EventArgs& args) {
  const GUI::Widget* entry = sourceOf(args);
  if (!entry) return true;
  const int index = entry->GetTag();
  // Hidden entries past the profile count are refused here as well.
  if (index < 0 || static_cast<size_t>(index) >= m_entries.size() || static_cast<size_t>(index) >= m_profiles.size()) {
    return true;
  }
  m_currentIndex = index;
  FrameEntry(m_entries[index]);
  setVisible(m_selection, true);
  return true;
}

bool ProfilesManager::OnEntryDoubleClick(const GUI::EventArgs& /*args*/) { return true; }

bool ProfilesManager::OnNameButton(const GUI::EventArgs& args) {
  const GUI::Widget* button = sourceOf(args);
  GUI::KeybEventArgs key(m_nameBox);
  // OK and Cancel share this handler: a source with a nonzero tag acts as Return, and any other
  // source, or none, acts as Escape. Both paths then go through OnNameKey.
  key.key = button && button->GetTag() != 0 ? DIK_RETURN : DIK_ESCAPE;
  return OnNameKey(key);
}

bool ProfilesManager::OnNameChanged(const GUI::EventArgs& /*args*/) {
  // OnNameKey checks this enabled state for Return too, so the Enter key cannot get round a blank
  // name.
  if (m_nameBox) setEnabled(m_okButton, hasNonBlank(m_nameBox->GetText()));
  return true;
}

bool ProfilesManager::OnNameKey(const GUI::EventArgs& args) {
  const auto* key = dynamic_cast<const GUI::KeybEventArgs*>(&args);
  // Keys other than Escape and Return are ignored. Outside the first run, Escape only closes the
  // dialog.
  if (!key) return true;
  if (key->key == DIK_ESCAPE) {
    // The first run cannot be left without a profile: the default one is taken.
    if (m_dialogState == kFirstRunDialog) {
      // In the first run, the current player becomes the only profile.
      m_profiles.push_back(g_player);
      m_currentIndex = static_cast<int>(m_profiles.size()) - 1;
      writeLog("ProfilesManager: profile \"%s\" created", g_player.name.c_str());
    }
  } else if (key->key == DIK_RETURN) {
    if (!m_nameBox || (m_okButton && !m_okButton->IsEnabled(true))) return true;
    const std::string name = trimBlanks(narrow(m_nameBox->GetText()));
    if (name.empty()) return true;
    // A name that already exists is selected rather than added twice; FindProfile gives -1 for a
    // new name.
    m_currentIndex = FindProfile(name);
    if (m_currentIndex == -1) {
      // The size before push_back is the index the new profile will have.
      m_currentIndex = static_cast<int>(m_profiles.size());
      PlayerProfile profile;
      profile.name = name;
      // A new profile starts with no progress but takes over the current sound, music, vsync and
      // fullscreen settings.
      profile.level = 0;
      profile.stage = 0;
      profile.soundVolume = g_player.soundVolume;
      profile.musicVolume = g_player.musicVolume;
      profile.vsync = g_player.vsync;
      profile.fullscreen = g_player.fullscreen;
      profile.showTips = true;
      m_profiles.push_back(profile);
      deleteSaveOf(name);
      writeLog("ProfilesManager: profile \"%s\" created", name.c_str());
    }
    RefreshList();
  } else {
    return true;
  }
  // In the first run both keys end here with m_currentIndex set, so the player takes either the
  // chosen profile or the default one.
  if (m_dialogState == kFirstRunDialog) {
    g_player = m_profiles[m_currentIndex];
    m_dialogState = kNoDialog;
  }
  HideNameDialog();
  return true;
}

bool ProfilesManager::OnConfirmDelete(const GUI::EventArgs& args) {
  const GUI::Widget* button = sourceOf(args);
  // The Yes and No buttons share this handler; a nonzero tag means Yes.
  const bool yes = button && button->GetTag() != 0;
  if (yes && m_currentIndex >= 0 && static_cast<size_t>(m_currentIndex) < m_profiles.size()) {
    deleteSaveOf(m_profiles[m_currentIndex].name);
    m_profiles.erase(m_profiles.begin() + m_currentIndex);
    // Deleting the last entry moves the selection to the new last one. Example: deleting index 2
    // of 3 leaves size 2, so the index becomes 1; deleting index 0 keeps index 0, which is now the
    // former second profile.
    if (static_cast<size_t>(m_currentIndex) == m_profiles.size()) --m_currentIndex;
    RefreshList();
  }
  setVisible(m_deleteWindow, false);
  return true;
}

void ProfilesManager::CloseDialogs() {
  if (m_dialogState == kFirstRunDialog) {
    // A simulated Escape makes sure the first run still leaves a profile and a player set.
    GUI::KeybEventArgs escape(m_nameBox);
    escape.key = DIK_ESCAPE;
    OnNameKey(escape);
  }
  HideNameDialog();
  setVisible(m_deleteWindow, false);
  setVisible(m_listWindow, false);
  m_dialogState = kNoDialog;
}

void ProfilesManager::HideNameDialog() {
  setVisible(m_newWindow, false);
  // A hidden box keeps no focus: keys would still reach it.
  GUI::Server* gui = GUI::Server::getSingleton();
  if (gui && m_nameBox && gui->GetFocusWidget() == m_nameBox) gui->SetFocus(nullptr);
}

void ProfilesManager::FrameEntry(GUI::Widget* entry) {
  if (!m_selection || !entry) return;
  // The target centres the frame on the entry in absolute coordinates. Example: an entry at
  // (100,50) of size 200×40 and a 220×60 frame give (90,40).
  const int x = entry->GetAbsoluteX() + (entry->GetWidth() - m_selection->GetWidth()) / 2;
  const int y = entry->GetAbsoluteY() + (entry->GetHeight() - m_selection->GetHeight()) / 2;
  const aRect& area = m_selection->GetArea();
  // The absolute target is converted into the frame's own coordinates. With area.x = 10 and an
  // absolute x of 110, x becomes 10 + 90 − 110 = −10. The int16_t cast bounds the range.
  m_selection->SetPosition(static_cast<int16_t>(area.x + x - m_selection->GetAbsoluteX()),
                           static_cast<int16_t>(area.y + y - m_selection->GetAbsoluteY()));
}
