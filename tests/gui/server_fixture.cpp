/*
 * Test support for running a real GUI server. ServerProbe, registered in the widget factory as
 * "probe", writes one journal line per handler and then forwards to the base widget so the default
 * behaviour still runs. GuiServerTest builds the input server and the GUI server in SetUp and
 * tears them down in reverse order. Its helpers write pictures and sounds into the test folder and
 * register them with the managers. They also inject input at the platform seams and run one poll
 * and one GUI update per frame.
 */
#include "tests/gui/server_fixture.h"

#include "engine/input/a_inputserver.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guiwidgetfactory.h"
#include "platform/testing.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/test_support.h"

namespace guitest {

namespace {

// Registered at static initialisation, so any script header "probe <name>" creates a ServerProbe.
GUI::WidgetRegistration<ServerProbe> s_probeKind("probe");

// Formats as "<button> @<x>,<y>".
std::string mouseDetail(const GUI::MouseEventArgs& a) {
  return std::to_string(a.button) + " @" + std::to_string(a.x) + "," + std::to_string(a.y);
}

// The key code, followed by the quoted character only when the character is nonzero.
std::string keyDetail(const GUI::KeybEventArgs& a) {
  std::string text = std::to_string(a.key);
  if (a.character) text += std::string(" '") + a.character + "'";
  return text;
}

}  // namespace

// Null outside a test, so probes made then note nothing.
Lines* ServerProbe::s_journal = nullptr;

void ServerProbe::note(const std::string& what) {
  if (s_journal) s_journal->push_back(GetName() + ":" + what);
}

// Counts the fills before the base widget finishes its own.
void ServerProbe::EndFillProperties() {
  ++fills;
  GUI::Widget::EndFillProperties();
}

// Notes the call and adopts "<name>_auto_check" without calling the base Initialize.
void ServerProbe::Initialize() {
  note("Initialize");
  AdoptCompanion("_auto_check");
}

void ServerProbe::OnMouseEnter(GUI::WidgetEventArgs& a) {
  note("MouseEnter");
  GUI::Widget::OnMouseEnter(a);
}
void ServerProbe::OnMouseLeave(GUI::WidgetEventArgs& a) {
  note("MouseLeave");
  GUI::Widget::OnMouseLeave(a);
}
void ServerProbe::OnMouseMove(GUI::MouseEventArgs& a) {
  note("MouseMove " + mouseDetail(a) + " d" + std::to_string(a.dx) + "," + std::to_string(a.dy));
  GUI::Widget::OnMouseMove(a);
}
void ServerProbe::OnMouseDown(GUI::MouseEventArgs& a) {
  note("MouseDown " + mouseDetail(a));
  GUI::Widget::OnMouseDown(a);
}
void ServerProbe::OnMouseUp(GUI::MouseEventArgs& a) {
  note("MouseUp " + mouseDetail(a));
  GUI::Widget::OnMouseUp(a);
}
void ServerProbe::OnMouseWheel(GUI::MouseEventArgs& a) {
  note("MouseWheel " + std::to_string(a.button) + " " + std::to_string(a.wheel));
  GUI::Widget::OnMouseWheel(a);
}
void ServerProbe::OnClick(GUI::MouseEventArgs& a) {
  note("Click");
  GUI::Widget::OnClick(a);
}
void ServerProbe::OnKeyDown(GUI::KeybEventArgs& a) {
  note("KeyDown " + keyDetail(a));
  GUI::Widget::OnKeyDown(a);
}
void ServerProbe::OnKeyUp(GUI::KeybEventArgs& a) {
  note("KeyUp " + keyDetail(a));
  GUI::Widget::OnKeyUp(a);
}
void ServerProbe::OnFocusGain(GUI::WidgetEventArgs& a) {
  note("FocusGain");
  GUI::Widget::OnFocusGain(a);
}
void ServerProbe::OnFocusLost(GUI::WidgetEventArgs& a) {
  note("FocusLost");
  GUI::Widget::OnFocusLost(a);
}

// The input server must exist before the GUI server is built, and the journal must be in place
// before scripts create probes.
void GuiServerTest::SetUp() {
  ServerFixture::SetUp();
  qpTestAudioWithoutDevice(true);
  open();
  // The application owns it; the GUI server takes it at construction.
  new aInputServer;
  ServerProbe::s_journal = &journal;
  gui = std::make_unique<GUI::Server>(&images, &sounds);
}

void GuiServerTest::TearDown() {
  // The GUI server goes first, while the input server it took is still alive; the input server is
  // deleted only afterwards.
  gui.reset();
  ServerProbe::s_journal = nullptr;
  app->deleteInputServer();
  ServerFixture::TearDown();
  qpTestAudioWithoutDevice(false);
  qpTestResetInput();
}

void GuiServerTest::addImage(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  // Writes the picture, then a one-line list naming it, and loads that list so the image manager
  // knows the name.
  writePicture(name + ".png", width, height, argb);
  const std::string list = folder + name + ".list";
  qp2dtest::writeFile(list, name + ".png 8888 8888\n");
  images.loadImageList(list, "");
}

// The injected move reaches the window only as a message, so the queue is pumped dry before the
// next poll.
void GuiServerTest::moveTo(int x, int y) {
  qpTestInjectMouseMove(app->getWindow(), x, y);
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Injects only; the change is seen at the next update's poll.
void GuiServerTest::button(int which, bool down) { qpTestInjectMouseButton(app->getWindow(), which, down); }

void GuiServerTest::key(int dik, bool down) { qpTestInjectDik(dik, down); }

// Polls first so the GUI server's update sees this frame's input.
void GuiServerTest::update(float seconds) {
  input()->update();
  gui->Update(seconds);
}

// Three frames, for the move, the press and the release, so the server sees hover, press and
// release in turn.
void GuiServerTest::click(int x, int y) {
  moveTo(x, y);
  update();
  button(0, true);
  update();
  button(0, false);
  update();
}

aInputServer* GuiServerTest::input() const { return app->getInputServer(); }

// Keeps, in order, every journal line containing the text as a substring.
Lines GuiServerTest::only(const std::string& text) const {
  Lines kept;
  for (const std::string& line : journal) {
    if (line.find(text) != std::string::npos) kept.push_back(line);
  }
  return kept;
}

void GuiServerTest::addSound(const std::string& name) {
  // 441 mono samples at 44100 Hz, which is 10 ms of sound, listed under the name.
  qp2dtest::writeFile(folder + name + ".wav",
                      qp2dtest::encodeSound(qp2dtest::SoundFormat::Wav, std::vector<int16_t>(441, 1000), 1, 44100));
  const std::string list = folder + name + ".sounds";
  qp2dtest::writeFile(list, name + ".wav 1.0\n");
  sounds.loadSoundList(list, "");
}

}  // namespace guitest
