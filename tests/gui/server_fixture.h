// A GUI server on real engine services for tests: an application with its graphics server, image
// and sound managers reading lists from the test's folder, scripts loaded from memory, and a widget
// kind "probe" that notes each handler it passes through.
#pragma once

#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/sound/a_soundmanager.h"
#include "gui/a_guiserver.h"
#include "gui/a_guiwidget.h"
#include "tests/engine/gfx/server_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

using Lines = std::vector<std::string>;

// Registered in the widget factory as "probe". Notes "name:Handler detail" into the journal the
// fixture points it at; in Initialize it adopts "<name>_auto_check" from anywhere in the tree, as
// widgets with companions do.
class ServerProbe : public GUI::Widget {
 public:
  static Lines* s_journal;

  explicit ServerProbe(const std::string& name) : GUI::Widget(name) {}

  bool IsFocusable() const override { return focusable; }
  void EndFillProperties() override;
  void Initialize() override;
  void OnMouseEnter(GUI::WidgetEventArgs& a) override;
  void OnMouseLeave(GUI::WidgetEventArgs& a) override;
  void OnMouseMove(GUI::MouseEventArgs& a) override;
  void OnMouseDown(GUI::MouseEventArgs& a) override;
  void OnMouseUp(GUI::MouseEventArgs& a) override;
  void OnMouseWheel(GUI::MouseEventArgs& a) override;
  void OnClick(GUI::MouseEventArgs& a) override;
  void OnKeyDown(GUI::KeybEventArgs& a) override;
  void OnKeyUp(GUI::KeybEventArgs& a) override;
  void OnFocusGain(GUI::WidgetEventArgs& a) override;
  void OnFocusLost(GUI::WidgetEventArgs& a) override;

  aSound* clickSound() const { return m_clickSound; }
  aSound* moveSound() const { return m_moveSound; }

  bool focusable = false;
  int fills = 0;

 private:
  void note(const std::string& what);
};

class GuiServerTest : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The script as a file of that name would be read.
  void load(const std::string& script, const std::string& name = "test.agui") { gui->loadText(name, script); }
  // A widget by name anywhere under the root.
  GUI::Widget* widget(const std::string& name) const { return gui->GetRootWidget()->FindChild(name, true); }
  ServerProbe* probe(const std::string& name) const { return dynamic_cast<ServerProbe*>(widget(name)); }
  // A picture in the test's folder listed under the name (without ".png") in the image manager.
  void addImage(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);
  // A short sound file listed under the name in the sound manager.
  void addSound(const std::string& name);

  // Frames of input: injected through the layer's seams, polled by the input server, dispatched.
  void moveTo(int x, int y);
  void button(int which, bool down);
  void key(int dik, bool down);
  // One frame: the poll, then the server's update with the seconds.
  void update(float seconds = 0.0f);
  // A left click at the point, one frame each for the move, the press and the release.
  void click(int x, int y);
  aInputServer* input() const;
  // Journal lines with this text, the rest dropped.
  Lines only(const std::string& text) const;

  Lines journal;
  aImageManager images;
  aSoundManager sounds;
  std::unique_ptr<GUI::Server> gui;
};

}  // namespace guitest
