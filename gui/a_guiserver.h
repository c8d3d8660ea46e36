// The GUI server: reads GUI scripts through the engine's script loader and owns what they define
// (fonts, hit regions, styles, mouse cursors, templates and the widget tree under "__root__"), hands
// widgets images and sound copies by name, and once a frame turns the input server's state into
// widget events. The game makes the one server after the graphics and input servers and the image
// and sound managers, loads its scripts, calls InitializeWidgets, then Update and Draw every frame.
// Widgets reach it through WidgetHost, other GUI classes through getSingleton.
#pragma once

#include "engine/util/a_scriptloader.h"
#include "engine/util/a_singleton.h"
#include "gui/a_guiforward.h"
#include "gui/a_guinocaseless.h"
#include "gui/a_guiwidgethost.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class aImage;
class aImageManager;
class aInputServer;
class aSoundManager;

namespace GUI {

class Server : public aScriptLoader, public aSingleton<Server>, public WidgetHost {
 public:
  // The property lines of a "template" section, in file order.
  typedef std::vector<std::pair<std::string, std::string>> Template;

  // What beginSection answers for each kind of section; the loader hands it back with the section's
  // lines and its end. Refused sections are skipped with everything inside them.
  enum SectionCode : Handle {
    kRefused = 0,
    kFontList = 1,
    kRegionList = 2,
    kStyle = 3,
    kTemplate = 4,
    kWidget = 5,
    kCursor = 6,
  };

  // Mouse buttons of the input server; kNoButton while none is held.
  static constexpr int32_t kNoButton = 3;

  // The application's input and graphics servers must exist; the root covers the screen.
  Server(aImageManager* images, aSoundManager* sounds);
  // The widget tree goes first (its widgets hand their sound copies back), then the tables.
  ~Server() override;

  // Scripts are loaded with the loader's load (a file) or loadText (a script in memory). Names are
  // global across scripts: a later one may use what an earlier one defined.

  // Initialize on every widget of the tree once, each before its children, the last child first;
  // then the input state starts afresh.
  void InitializeWidgets();
  // Sets every line of the named template on the widget, in order.
  void ApplyTemplate(const std::string& name, Widget* widget);
  void Draw();

  // ---- Resources by name; null after a log line when there is none ----
  aFont* GetFont(const std::string& name) override;
  Region* GetRegion(const std::string& name) override;
  Style* GetStyle(const std::string& name) override;
  MouseCursor* GetMouseCursor(const std::string& name);
  // Shared with the image manager; the caller does not own it.
  aImage* GetImage(const std::string& name) override;
  // A playing copy of the named sound, the caller's until it hands it back with DeleteSound.
  aSound* NewSound(const std::string& name) override;
  void DeleteSound(aSound* sound) override;

  Widget* GetRootWidget() const override { return m_root; }

  // ---- Input dispatch ----
  // Once a frame after the input server's poll: mouse and key events, repeats, hover, then the
  // update of the whole tree.
  void Update(float seconds);
  // Makes the widget (or none) the hover widget: leave events down the old chain below the part both
  // chains share, then enter events down the new one.
  void UpdateMouseOver(Widget* widget);
  // Keyboard focus to the widget (or to none); a widget that takes no focus changes nothing.
  void SetFocus(Widget* widget) override;
  // Shows the named cursor while cursor switching is on; an empty or unknown name changes nothing.
  void SetMouseCursor(const std::string& name) override;
  // Hides the pointer (false): it still moves and hits, but nothing of it is seen, while the game
  // draws what the player holds in its place or plays a scene. Cursors named meanwhile are taken
  // and come back with the pointer (true).
  void ShowMouseCursor(bool shown);
  bool IsMouseCursorShown() const { return m_cursorShown; }
  void ForgetWidget(Widget* widget) override;

  // The modifier bits of the keys held now and the lock toggles.
  uint32_t GetModifiers() const;
  static char KeyToChar(uint32_t key, uint32_t modifiers);

  Widget* GetHoverWidget() const { return m_hover; }
  Widget* GetFocusWidget() const { return m_focus; }
  MouseCursor* GetCurrentMouseCursor() const { return m_mouseCursor; }
  int32_t GetPressedButton() const { return m_pressedButton; }

 protected:
  void onParseBegin(const std::string& file) override;
  void onParseEnd(const std::string& file) override;
  Handle beginSection(Handle parent, const std::vector<std::string>& header) override;
  void endSection(Handle section) override;
  void onKeyValue(Handle section, const std::vector<std::string>& tokens) override;

 private:
  // Registers a list of widget pointers that events may invalidate while the server walks it:
  // ForgetWidget clears the entries of a subtree that leaves the tree in every registered list.
  // Walks nest, so lists come and go in stack order.
  class WatchedList {
   public:
    WatchedList(Server* server, std::vector<Widget*>* list) : m_server(server) { server->m_watched.push_back(list); }
    ~WatchedList() { m_server->m_watched.pop_back(); }
    WatchedList(const WatchedList&) = delete;
    WatchedList& operator=(const WatchedList&) = delete;

   private:
    Server* m_server;
  };

  Handle BeginWidget(const std::vector<std::string>& header);
  void ResetInputState();
  void DispatchMouseButtons(int32_t x, int32_t y, int32_t dx, int32_t dy, float wheel);
  void DispatchKeys();
  void DispatchRepeat(float seconds, int32_t x, int32_t y, int32_t dx, int32_t dy, float wheel);
  void FillMouseArgs(MouseEventArgs& args, Widget* widget, int32_t button, int32_t x, int32_t y, int32_t dx, int32_t dy,
                     float wheel) const;
  void FillKeyArgs(KeybEventArgs& args, Widget* widget, uint32_t key) const;

  std::map<std::string, std::unique_ptr<Template>, NoCaseLess> m_templates;
  std::map<std::string, std::unique_ptr<Style>, NoCaseLess> m_styles;
  std::map<std::string, std::unique_ptr<Region>, NoCaseLess> m_regions;
  std::map<std::string, std::unique_ptr<aFont>, NoCaseLess> m_fonts;
  std::map<std::string, std::unique_ptr<MouseCursor>, NoCaseLess> m_cursors;
  std::vector<Widget*> m_parents;
  aImageManager* m_images = nullptr;
  aSoundManager* m_sounds = nullptr;
  aInputServer* m_input = nullptr;
  int32_t m_autoNames = 0;
  Widget* m_root = nullptr;
  Widget* m_current = nullptr;
  Style* m_currentStyle = nullptr;
  Template* m_currentTemplate = nullptr;
  MouseCursor* m_currentCursor = nullptr;

  // Input state.
  uint32_t m_modifiers = 0;
  int32_t m_repeatKey = -1;
  float m_repeatTimer = 0.0f;
  bool m_repeatStarted = false;
  // A press counts its time from the next update: the update it came in may be a long frame that
  // mostly passed before it.
  bool m_repeatFresh = false;
  bool m_keyDown[256] = {};
  int32_t m_pressedButton = kNoButton;
  bool m_cursorShown = true;
  MouseCursor* m_mouseCursor = nullptr;
  int32_t m_lastX = 0;
  int32_t m_lastY = 0;
  Widget* m_hover = nullptr;
  Widget* m_focus = nullptr;

  std::vector<std::vector<Widget*>*> m_watched;
};

}  // namespace GUI
