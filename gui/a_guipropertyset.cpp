/*
 * Keeps the case-insensitive name table through which scripts set properties. Set stores text and
 * marks a property changed, BeginFillProperties clears the marks and derived EndFillProperties
 * read them. It also maps alignment words to codes.
 */
#include "gui/a_guipropertyset.h"

#include "engine/util/a_log.h"
#include "gui/a_guiscriptwords.h"
#include "platform/crt.h"

namespace GUI {

PropertySet::~PropertySet() = default;

void PropertySet::BeginFillProperties() {
  for (auto& entry : m_properties) entry.second->changed = false;
}

void PropertySet::EndFillProperties() {}

void PropertySet::AddProperty(const std::string& name, Property* property) {
  if (!property) return;
  // emplace leaves the map untouched when the name is already there, so the first registration
  // stays.
  if (!m_properties.emplace(name, property).second) {
    writeLog("PropertySet::AddProperty - property '%s' already exists", name.c_str());
  }
}

void PropertySet::Set(const std::string& name, const std::string& value) {
  auto found = m_properties.find(name);
  if (found == m_properties.end()) {
    writeLog("PropertySet::Set - property '%s' not found", name.c_str());
    return;
  }
  // Marked even when the text is unchanged: the flag means set in this fill, not different from
  // before.
  found->second->text = value;
  found->second->changed = true;
}

int ParseHorzAlign(const std::string& text) {
  if (stricmp(text.c_str(), Words::Center) == 0) return 1;
  if (stricmp(text.c_str(), Words::Right) == 0) return 2;
  return 0;
}

int ParseVertAlign(const std::string& text) {
  if (stricmp(text.c_str(), Words::Center) == 0) return 1;
  if (stricmp(text.c_str(), Words::Bottom) == 0) return 2;
  return 0;
}

}  // namespace GUI
