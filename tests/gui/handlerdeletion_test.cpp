/*
 * Checks that a widget stops touching itself when a handler it fires deletes it. Each table case
 * builds a widget under a fresh root and subscribes deleteVictim for one event on the watched
 * widget, which is the widget itself, its thumb, its tick or a child. It then drives the widget by
 * mouse, by a setter or by Draw. The loop and deleteVictim share g_victim, which must point at the
 * made widget before act runs. After act, g_victim must be null and the widget's name must no
 * longer be found under the root.
 */
#include "gui/a_guicheckbox.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guioptionbutton.h"
#include "gui/a_guiscrollbar.h"
#include "gui/a_guislider.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwindow.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using guitest::FakeHost;
using guitest::fill;

namespace {

// Shared with deleteVictim: set to the made widget before each act, and reset to nullptr only by
// the handler, so a null value afterwards proves the handler ran.
GUI::Widget* g_victim = nullptr;

// Free-function handler wrapped by _freeBinder; it deletes whatever g_victim points at, which may
// be an ancestor of the widget firing the event.
bool deleteVictim(const GUI::EventArgs&) {
  delete g_victim;
  g_victim = nullptr;
  return true;
}

// Builds mouse args with button 0 at (x, 5) and sends a down or an up, so a press then a release
// makes a full click.
void press(GUI::Widget* widget, bool down, int x = 5) {
  GUI::MouseEventArgs args = guitest::mouse(widget, 0, x, 5);
  if (down) {
    widget->OnMouseDown(args);
  } else {
    widget->OnMouseUp(args);
  }
}

// A move with no button held to 5 + dx, with dx also passed as the last argument; after press(w,
// true) at the default x of 5, moveBy(w, 3) moves to 8.
void moveBy(GUI::Widget* widget, int dx) {
  GUI::MouseEventArgs args = guitest::mouse(widget, GUI::MouseEventArgs::kNoButton, 5 + dx, 5, dx);
  widget->OnMouseMove(args);
}

}  // namespace

// A game handler may close the screen a widget is on while the widget is still inside its own
// handler: the widget must stop touching itself (the sanitizer sees any use after the delete).
TEST(HandlerDeletion, WidgetsStopWhenAHandlerDeletesThem) {
  // make builds the widget under the root, watched picks the widget that carries the subscription,
  // and act fires the event.
  struct Case {
    const char* name;
    const char* event;
    std::function<GUI::Widget*(GUI::Widget* root)> make;
    // The widget whose event is watched, given the one made.
    std::function<GUI::Widget*(GUI::Widget* made)> watched;
    std::function<void(GUI::Widget* made)> act;
  };
  auto self = [](GUI::Widget* made) { return made; };
  // A 50 x 50 window filled with Drag set to 1, which the press-then-move case relies on to raise
  // Moved.
  auto window = [](GUI::Widget* root) {
    auto* w = new GUI::Window("w");
    root->AddChild(w);
    fill(*w, {{"AreaRect", "0 0 50 50"}, {"Drag", "1"}});
    return static_cast<GUI::Widget*>(w);
  };
  // The thumb is added under the root before Initialize with the slider's name plus _auto_thumb,
  // so that GetThumb in thumbOf and in the act can return it.
  auto slider = [](GUI::Widget* root) {
    auto* s = new GUI::Slider("s");
    root->AddChild(s);
    fill(*s, {{"AreaRect", "0 0 110 10"}});
    auto* thumb = new GUI::Widget("s_auto_thumb");
    root->AddChild(thumb);
    fill(*thumb, {{"AreaRect", "0 0 10 10"}});
    s->Initialize();
    return static_cast<GUI::Widget*>(s);
  };
  auto thumbOf = [](GUI::Widget* made) { return static_cast<GUI::Slider*>(made)->GetThumb(); };
  // Same thumb setup as the slider; a document of 100 with a page of 10 leaves room to scroll, so
  // SetScrollPosition(40) and a thumb drag both have a position to move to.
  auto scrollbar = [](GUI::Widget* root) {
    auto* bar = new GUI::Scrollbar("b");
    root->AddChild(bar);
    fill(*bar, {{"AreaRect", "0 0 110 10"}});
    auto* thumb = new GUI::Widget("b_auto_thumb");
    root->AddChild(thumb);
    fill(*thumb, {{"AreaRect", "0 0 10 10"}});
    bar->Initialize();
    bar->SetDocumentSize(100.0f);
    bar->SetPageSize(10.0f);
    return static_cast<GUI::Widget*>(bar);
  };
  auto barThumbOf = [](GUI::Widget* made) { return static_cast<GUI::Scrollbar*>(made)->GetThumb(); };
  // A widget that tells of its drawing, with two such children.
  auto rendering = [](GUI::Widget* root) {
    auto* widget = new GUI::Widget("r");
    root->AddChild(widget);
    for (const char* name : {"r_first", "r_second"}) {
      auto* child = new GUI::Widget(name);
      widget->AddChild(child);
      fill(*child, {{"NotifyRender", "1"}});
    }
    fill(*widget, {{"NotifyRender", "1"}});
    return widget;
  };
  auto firstChild = [](GUI::Widget* made) { return made->GetChildren().front(); };
  auto draw = [](GUI::Widget* made) { made->Draw(); };
  const Case cases[] = {
      {"check box on its change", GUI::Events::CheckChanged,
       [](GUI::Widget* root) {
         auto* box = new GUI::Checkbox("c");
         root->AddChild(box);
         box->SetArea(aRect{0, 0, 10, 10});
         return static_cast<GUI::Widget*>(box);
       },
       self, [](GUI::Widget* made) { press(made, true), press(made, false); }},
      {"check box on its tick's show", GUI::Events::Show,
       [](GUI::Widget* root) {
         auto* box = new GUI::Checkbox("c");
         root->AddChild(box);
         auto* tick = new GUI::Widget("c_auto_check");
         root->AddChild(tick);
         box->Initialize();
         return static_cast<GUI::Widget*>(box);
       },
       [](GUI::Widget* made) { return static_cast<GUI::Checkbox*>(made)->GetCheckWidget(); },
       [](GUI::Widget* made) { static_cast<GUI::Checkbox*>(made)->SetChecked(true); }},
      {"option button on its click", GUI::Events::Click,
       [](GUI::Widget* root) {
         auto* option = new GUI::OptionButton("o");
         root->AddChild(option);
         option->SetArea(aRect{0, 0, 10, 10});
         option->SetOptions({L"a", L"b"});
         return static_cast<GUI::Widget*>(option);
       },
       self, [](GUI::Widget* made) { press(made, true), press(made, false); }},
      {"window on its press", GUI::Events::MouseDown, window, self, [](GUI::Widget* made) { press(made, true); }},
      {"window on its move", GUI::Events::Moved, window, self,
       [](GUI::Widget* made) { press(made, true), moveBy(made, 3); }},
      {"window on the release", GUI::Events::MouseUp, window, self,
       [](GUI::Widget* made) { press(made, true), press(made, false); }},
      {"slider on its thumb's move", GUI::Events::Moved, slider, thumbOf,
       [](GUI::Widget* made) {
         GUI::Widget* thumb = static_cast<GUI::Slider*>(made)->GetThumb();
         press(thumb, true), moveBy(thumb, 3);
       }},
      {"slider set from code", GUI::Events::Moved, slider, thumbOf,
       [](GUI::Widget* made) { static_cast<GUI::Slider*>(made)->SetPosition(0.5f); }},
      {"scroll bar on its thumb's move", GUI::Events::Moved, scrollbar, barThumbOf,
       [](GUI::Widget* made) {
         GUI::Widget* thumb = static_cast<GUI::Scrollbar*>(made)->GetThumb();
         press(thumb, true), moveBy(thumb, 3);
       }},
      {"scroll bar set from code", GUI::Events::Moved, scrollbar, barThumbOf,
       [](GUI::Widget* made) { static_cast<GUI::Scrollbar*>(made)->SetScrollPosition(40.0f); }},
      {"widget on its begin of drawing", GUI::Events::BeginRender, rendering, self, draw},
      {"widget on a child's begin of drawing", GUI::Events::BeginRender, rendering, firstChild, draw},
      {"widget on a child's end of drawing", GUI::Events::EndRender, rendering, firstChild, draw},
  };
  // Each case gets its own host and stack root, so nothing from a failed case carries into the
  // next one.
  for (const Case& c : cases) {
    FakeHost host;
    GUI::Widget root("__root__");
    root.SetArea(aRect{0, 0, 800, 600});
    host.root = &root;
    GUI::Widget* made = c.make(&root);
    // The name is copied before act because made is deleted during act and must not be read
    // afterwards.
    const std::string name = made->GetName();
    g_victim = made;
    // The subscription may sit on a thumb, tick or child, yet the handler deletes made, which owns
    // that widget too.
    c.watched(made)->SubscribeEvent(c.event, new GUI::_freeBinder(&deleteVictim));
    c.act(made);
    EXPECT_EQ(g_victim, nullptr) << c.name;
    // Checks that the deletion also unhooked the widget from the root's tree; a recursive search
    // by the saved name must find nothing.
    EXPECT_EQ(root.FindChild(name, true), nullptr) << c.name;
  }
}
