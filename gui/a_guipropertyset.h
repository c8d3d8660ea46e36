// Base of every object a GUI script configures (widgets, styles, mouse cursors): a table from
// property name to a Property member of the object. A fill only stores texts (Set); the owner turns
// the changed ones into typed members in EndFillProperties, so a template and the section's own lines
// may set one property several times and the last text wins.
#pragma once

#include "gui/a_guinocaseless.h"
#include "gui/a_guiproperty.h"

#include <map>
#include <string>

namespace GUI {

class PropertySet {
 public:
  PropertySet() = default;
  // The properties belong to the object that registered them; only the table goes.
  virtual ~PropertySet();
  PropertySet(const PropertySet&) = delete;
  PropertySet& operator=(const PropertySet&) = delete;

  // Clears every changed flag.
  virtual void BeginFillProperties();
  // Each class first calls its base's, then converts its own changed properties.
  virtual void EndFillProperties();

  // A null property is ignored; a name already registered keeps its first property (logged).
  void AddProperty(const std::string& name, Property* property);
  // Stores the whole value as the property's text and marks it changed; an unknown name is logged.
  void Set(const std::string& name, const std::string& value);

 private:
  std::map<std::string, Property*, NoCaseLess> m_properties;
};

// Alignment words to codes: left/top 0, center 1, right/bottom 2; any other text 0. Compared
// without regard to case, like every word of a GUI script.
int ParseHorzAlign(const std::string& text);
int ParseVertAlign(const std::string& text);

}  // namespace GUI
