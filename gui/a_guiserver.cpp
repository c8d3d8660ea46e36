/*
 * Builds the GUI from script sections and serves what they define by name. The loader calls
 * beginSection for each header, onKeyValue for each property line and endSection at each close.
 * The section code routes lines to the font or region list, the current style, cursor or template,
 * or the current widget. m_current and the m_parents stack follow the nesting of widget sections
 * under the root. InitializeWidgets walks the finished tree, and the Get functions look names up
 * in the owned tables and log a miss.
 */
#include "gui/a_guiserver.h"

#include "engine/gfx/a_font.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/kernel/a_application.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_log.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guiregion.h"
#include "gui/a_guistyle.h"
#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgetfactory.h"
#include "platform/crt.h"

#include <cstdio>
#include <unordered_set>

namespace GUI {

namespace {

// Tokens 2 to the last joined by single blanks: the value of a property line.
std::string valueText(const std::vector<std::string>& tokens) {
  std::string value;
  // Starts at 1 because tokens[0] is the key: {"color","255","0","0"} gives "255 0 0", and a key
  // alone gives an empty value.
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (i > 1) value += ' ';
    value += tokens[i];
  }
  return value;
}

// stricmp ignores letter case, so "Style", "style" and "STYLE" all open a style section.
bool isKeyword(const std::string& token, const char* keyword) { return stricmp(token.c_str(), keyword) == 0; }

// A named object of a table section ("style", "cursor", "template"): made and entered when the
// header names it and the name is free, otherwise logged and refused.
template <class T>
T* enterNamed(std::map<std::string, std::unique_ptr<T>, NoCaseLess>& table, const std::vector<std::string>& header,
              const char* noName, const char* taken) {
  // header[1] is the name; a header holding only the kind word is refused.
  if (header.size() < 2) {
    writeLogThunk(noName);
    return nullptr;
  }
  // On a duplicate name the first object stays; the second section is refused, and its lines are
  // skipped with it.
  if (table.count(header[1])) {
    writeLog(taken, header[1].c_str());
    return nullptr;
  }
  // The map owns the object; the returned pointer stays valid while its entry stays in the table.
  T* object = new T();
  table.emplace(header[1], std::unique_ptr<T>(object));
  return object;
}

template <class T>
T* findNamed(const std::map<std::string, std::unique_ptr<T>, NoCaseLess>& table, const std::string& name) {
  auto found = table.find(name);
  return found == table.end() ? nullptr : found->second.get();
}

}  // namespace

Server::Server(aImageManager* images, aSoundManager* sounds) : m_images(images), m_sounds(sounds) {
  // Without an application there is no input server, and the root keeps whatever area the factory
  // gave it.
  aApplication* app = aApplication::lpSingleton;
  m_input = app ? app->getInputServer() : nullptr;
  m_root = WidgetFactory::Instance().NewWidget("Widget", "__root__");
  aGraphServer* graphics = app ? app->getGraphServer() : nullptr;
  if (graphics) m_root->SetArea(aRect{0, 0, graphics->getScreenWidth(), graphics->getScreenHeight()});
  m_current = m_root;
}

Server::~Server() {
  // The widgets still ask this server to forget them and take back their sounds.
  m_current = nullptr;
  // Nothing is left open before the tree goes, so ForgetWidget calls made during the delete find
  // no current section to reset.
  m_parents.clear();
  Widget* root = m_root;
  m_root = nullptr;
  delete root;
  // The tables go only after the tree, because widgets may hold fonts, regions and styles they got
  // from them.
  m_fonts.clear();
  m_templates.clear();
  m_styles.clear();
  m_regions.clear();
  m_cursors.clear();
}

// ---- Loader hooks ----

void Server::onParseBegin(const std::string& file) {
  writeLog("GUI script '%s' parsing started", file.c_str());
  // Sections a previous script left open are never closed by the loader.
  m_parents.clear();
  m_current = m_root;
}

void Server::onParseEnd(const std::string& file) { writeLog("GUI script '%s' parsing finished", file.c_str()); }

aScriptLoader::Handle Server::beginSection(Handle parent, const std::vector<std::string>& header) {
  if (header.empty()) return kRefused;
  // kRefused as the parent means top level. A nested section opens only inside a widget, and there
  // it is always a child widget, so keywords have no meaning below the top.
  if (parent != kRefused) return parent == kWidget ? BeginWidget(header) : kRefused;

  const std::string& word = header[0];
  if (isKeyword(word, "fontlist")) return kFontList;
  if (isKeyword(word, "regionlist")) return kRegionList;
  if (isKeyword(word, "style")) {
    m_currentStyle = enterNamed(m_styles, header, "Server - style name not specified in section header",
                                "Server - style '%s' already exists");
    if (!m_currentStyle) return kRefused;
    // Paired with EndFillProperties in endSection; the property lines in between go through Set.
    m_currentStyle->BeginFillProperties();
    return kStyle;
  }
  if (isKeyword(word, "cursor")) {
    m_currentCursor = enterNamed(m_cursors, header, "Server - mouse cursor name not specified in section header",
                                 "Server - mouse cursor '%s' already exists");
    if (!m_currentCursor) return kRefused;
    m_currentCursor->BeginFillProperties();
    return kCursor;
  }
  if (isKeyword(word, "template")) {
    m_currentTemplate = enterNamed(m_templates, header, "Server. Template name not specified section header",
                                   "Server - template '%s' already exists");
    // A template needs no begin or end: its lines are only appended, in order.
    return m_currentTemplate ? kTemplate : kRefused;
  }
  // Any other first word names a widget type for the factory; an unknown type is refused.
  return BeginWidget(header);
}

aScriptLoader::Handle Server::BeginWidget(const std::vector<std::string>& header) {
  // A second word of one character, or one that opens a template, is no name.
  const bool named = header.size() > 1 && header[1].size() > 1 && header[1][0] != '<';
  std::string name;
  if (named) {
    name = header[1];
  } else {
    char buffer[16];
    // Gives auto0000, auto0001 and so on; the counter is only incremented, so automatic names stay
    // distinct across scripts.
    std::snprintf(buffer, sizeof(buffer), "auto%04d", static_cast<int>(m_autoNames++));
    name = buffer;
  }
  Widget* widget = WidgetFactory::Instance().NewWidget(header[0], name);
  if (!widget) return kRefused;

  // The parent is pushed before the child becomes current, so endSection can return to it.
  m_parents.push_back(m_current);
  m_current->AddChild(widget);
  m_current = widget;
  // Templates are applied inside the same fill as the section's own lines, which reach Set after
  // them.
  widget->BeginFillProperties();

  const size_t firstTemplate = named ? 2 : 1;
  for (size_t i = firstTemplate; i < header.size(); ++i) {
    const std::string& token = header[i];
    // Only "<name>" with a non-empty name counts. "<>" or a bare word is logged by its place among
    // the parameters, counting from 1.
    if (token.size() > 2 && token.front() == '<' && token.back() == '>') {
      ApplyTemplate(token.substr(1, token.size() - 2), widget);
    } else {
      writeLog("Server - invalid template parameter %d", static_cast<int>(i - firstTemplate + 1));
    }
  }
  return kWidget;
}

void Server::onKeyValue(Handle section, const std::vector<std::string>& tokens) {
  if (tokens.empty()) return;
  const std::string& key = tokens[0];
  switch (section) {
    case kFontList:
      if (tokens.size() < 2) return;
      // A duplicate font line only logs, and the first font stays; tokens after the file name are
      // ignored.
      if (m_fonts.count(key)) {
        writeLog("Server - font with name '%s' already exists", key.c_str());
        return;
      }
      m_fonts.emplace(key, std::make_unique<aFont>(tokens[1]));
      return;
    case kRegionList: {
      if (tokens.size() < 2) return;
      if (m_regions.count(key)) {
        writeLog("Server - region with name '%s' already exists", key.c_str());
        return;
      }
      // Entered even when the bitmap is bad: widgets using it are then never hit.
      auto region = std::make_unique<Region>();
      region->LoadFromBitmap(tokens[1]);
      m_regions.emplace(key, std::move(region));
      return;
    }
    case kStyle:
      // Values with blanks survive: "caption Hello world" sets "Hello world".
      if (m_currentStyle) m_currentStyle->Set(key, valueText(tokens));
      return;
    case kTemplate:
      // Repeated keys are all kept, and ApplyTemplate sets them in file order.
      if (m_currentTemplate) m_currentTemplate->emplace_back(key, valueText(tokens));
      return;
    case kWidget:
      if (m_current) m_current->Set(key, valueText(tokens));
      return;
    case kCursor:
      if (m_currentCursor) m_currentCursor->Set(key, valueText(tokens));
      return;
    default:
      return;
  }
}

void Server::endSection(Handle section) {
  switch (section) {
    case kStyle:
      if (m_currentStyle) m_currentStyle->EndFillProperties();
      return;
    case kCursor:
      if (m_currentCursor) m_currentCursor->EndFillProperties();
      return;
    // Only sections that BeginWidget accepted end as kWidget, and each of those pushed one parent,
    // so each end pops once.
    case kWidget:
      if (m_current) m_current->EndFillProperties();
      // The stack is empty when ForgetWidget cleared it mid-section; the next lines then go to the
      // root.
      if (m_parents.empty()) {
        m_current = m_root;
      } else {
        m_current = m_parents.back();
        m_parents.pop_back();
      }
      return;
    default:
      return;
  }
}

// ---- Templates, the tree ----

void Server::ApplyTemplate(const std::string& name, Widget* widget) {
  Template* found = findNamed(m_templates, name);
  if (!found) {
    writeLog("Server::ApplyTemplate - template '%s' not found", name.c_str());
    return;
  }
  // A missing template is logged even when there is no widget to apply it to.
  if (!widget) return;
  for (const auto& line : *found) widget->Set(line.first, line.second);
}

void Server::InitializeWidgets() {
  // A companion adopted by its owner during Initialize is pushed again under the owner; the set
  // keeps it from being initialised twice.
  std::unordered_set<Widget*> done;
  std::vector<Widget*> stack{m_root};
  // Holds one slot, watched, so ForgetWidget can null the widget being initialised if it leaves
  // the tree.
  std::vector<Widget*> visiting{nullptr};
  WatchedList watchStack(this, &stack);
  WatchedList watchVisiting(this, &visiting);
  while (!stack.empty()) {
    Widget* widget = stack.back();
    stack.pop_back();
    if (!widget || !done.insert(widget).second) continue;
    visiting[0] = widget;
    widget->Initialize();
    // Null when the widget left the tree (or was deleted) during its Initialize.
    if (!visiting[0]) continue;
    // Children are pushed in order and popped from the back, so the last child is initialised
    // first.
    for (Widget* child : widget->GetChildren()) stack.push_back(child);
  }
  // Called after the walk, so any hover or focus set during an Initialize is dropped.
  ResetInputState();
}

void Server::Draw() { m_root->Draw(); }

// ---- Resources ----

aFont* Server::GetFont(const std::string& name) {
  aFont* font = findNamed(m_fonts, name);
  if (!font) writeLog("Server::GetFont - font '%s' not found!", name.c_str());
  return font;
}

Region* Server::GetRegion(const std::string& name) {
  Region* region = findNamed(m_regions, name);
  if (!region) writeLog("Server::GetRegion - region '%s' not found!", name.c_str());
  return region;
}

Style* Server::GetStyle(const std::string& name) {
  Style* style = findNamed(m_styles, name);
  if (!style) writeLog("Server::GetStyle - style '%s' not found!", name.c_str());
  return style;
}

MouseCursor* Server::GetMouseCursor(const std::string& name) {
  MouseCursor* cursor = findNamed(m_cursors, name);
  if (!cursor) writeLog("Server::GetMouseCursor - mouse cursor '%s' not found!", name.c_str());
  return cursor;
}

aImage* Server::GetImage(const std::string& name) {
  // Images are not kept in a table here: each name goes to the image manager with an empty second
  // argument.
  aImage* image = m_images ? m_images->getImage(name, "") : nullptr;
  if (!image) writeLog("GUI::Server::GetImage - image \"%s\" not found!", name.c_str());
  return image;
}

aSound* Server::NewSound(const std::string& name) {
  aSound* sound = m_sounds ? m_sounds->getSound(name, "") : nullptr;
  if (!sound) {
    writeLog("Server::NewSound - sound '%s' not found!", name.c_str());
    return nullptr;
  }
  // A clone is handed out rather than the managed sound, so each caller has a copy to return with
  // DeleteSound.
  return m_sounds->cloneSound(sound);
}

void Server::DeleteSound(aSound* sound) {
  // A null sound, or a server made without a sound manager, does nothing.
  if (sound && m_sounds) m_sounds->deleteSound(sound);
}

}  // namespace GUI
