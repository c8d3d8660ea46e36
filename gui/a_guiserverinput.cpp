// The GUI server's input half: the per-frame dispatch of the input server's state to widgets, the
// hover chain, the keyboard focus and the mouse cursor.
#include "gui/a_guiserver.h"

#include "engine/gfx/a_anim.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guikeys.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guiscriptwords.h"
#include "gui/a_guiwidget.h"
#include "platform/win32.h"

#include <algorithm>

namespace GUI {

namespace {

bool isDown(int32_t state) { return state == aInputServer::kPressed || state == aInputServer::kHeld; }

bool isEnabled(const Widget* widget) { return widget && widget->IsEnabled(); }

// The widget and its ancestors, the root first.
std::vector<Widget*> chainOf(Widget* widget) {
  std::vector<Widget*> chain;
  for (Widget* w = widget; w; w = w->GetParent()) chain.push_back(w);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace

void Server::ResetInputState() {
  m_focus = nullptr;
  m_hover = nullptr;
  m_pressedButton = kNoButton;
  m_lastX = 0;
  m_lastY = 0;
  m_mouseCursor = nullptr;
  m_cursorShown = true;
  m_repeatKey = -1;
}

uint32_t Server::GetModifiers() const {
  if (!m_input) return 0;
  return GUI::GetModifiers(m_input->getKeyStates(), (GetAsyncKeyState(VK_CAPITAL) & 1) != 0,
                           (GetAsyncKeyState(VK_NUMLOCK) & 1) != 0, (GetAsyncKeyState(VK_SCROLL) & 1) != 0);
}

char Server::KeyToChar(uint32_t key, uint32_t modifiers) { return GUI::KeyToChar(key, modifiers); }

void Server::FillMouseArgs(MouseEventArgs& args, Widget* widget, int32_t button, int32_t x, int32_t y, int32_t dx,
                           int32_t dy, float wheel) const {
  args.widget = widget;
  args.modifiers = m_modifiers;
  args.button = button;
  args.wheel = wheel;
  args.x = x - widget->GetAbsoluteX();
  args.y = y - widget->GetAbsoluteY();
  args.dx = dx;
  args.dy = dy;
}

void Server::FillKeyArgs(KeybEventArgs& args, Widget* widget, uint32_t key) const {
  args.widget = widget;
  args.modifiers = m_modifiers;
  args.key = key;
  args.character = KeyToChar(key, m_modifiers);
}

void Server::Update(float seconds) {
  int32_t x = 0;
  int32_t y = 0;
  if (m_input) m_input->getCursorPos(x, y);
  const int32_t dx = x - m_lastX;
  const int32_t dy = y - m_lastY;
  m_lastX = x;
  m_lastY = y;
  m_modifiers = GetModifiers();
  const float wheel = m_input ? static_cast<float>(m_input->getWheel()) / Words::WheelDivisor : 0.0f;

  if (m_input) {
    DispatchMouseButtons(x, y, dx, dy, wheel);
    DispatchKeys();
  }
  DispatchRepeat(seconds, x, y, dx, dy, wheel);

  // While a button is held the widget that took the press keeps the movement and the release.
  if (m_pressedButton == kNoButton) {
    Widget* hit = m_root->GetWidgetAt(x - m_root->GetX(), y - m_root->GetY(), true, true);
    UpdateMouseOver(isEnabled(hit) ? hit : nullptr);
  }
  if (isEnabled(m_hover)) {
    if (dx != 0 || dy != 0) {
      MouseEventArgs args;
      FillMouseArgs(args, m_hover, MouseEventArgs::kNoButton, x, y, dx, dy, wheel);
      m_hover->OnMouseMove(args);
    }
    if (wheel != 0.0f && isEnabled(m_hover)) {
      MouseEventArgs args;
      FillMouseArgs(args, m_hover, MouseEventArgs::kNoButton, x, y, dx, dy, wheel);
      m_hover->OnMouseWheel(args);
    }
  }
  m_root->Update(seconds);
}

void Server::DispatchMouseButtons(int32_t x, int32_t y, int32_t dx, int32_t dy, float wheel) {
  if (m_pressedButton != kNoButton) {
    // Only the held button is watched; another pressed meanwhile is never taken.
    const int32_t state = m_input->getButtonState(m_pressedButton);
    if (state == aInputServer::kHeld) return;
    if (state == aInputServer::kReleased) {
      if (isEnabled(m_hover)) {
        MouseEventArgs args;
        FillMouseArgs(args, m_hover, m_pressedButton, x, y, dx, dy, wheel);
        m_hover->OnMouseUp(args);
      }
      m_pressedButton = kNoButton;
      return;
    }
    // The release came while the server was not updated (a screen that skipped it): the press ends
    // without a click, and a new press is a press.
    m_pressedButton = kNoButton;
    if (m_hover) m_hover->CancelPress();
    if (state != aInputServer::kPressed) return;
  }
  for (int32_t button = 0; button < 3; ++button) {
    if (m_input->getButtonState(button) != aInputServer::kPressed) continue;
    // The press belongs to the widget under the pointer now: a pointer that reached it in this
    // same poll would otherwise hand the press to the widget it left.
    Widget* hit = m_root->GetWidgetAt(x - m_root->GetX(), y - m_root->GetY(), true, true);
    UpdateMouseOver(isEnabled(hit) ? hit : nullptr);
    // A window just shown takes none: the press was meant for what was there before.
    if (hit && !hit->TakesPresses()) return;
    m_pressedButton = button;
    m_repeatTimer = 0.0f;
    m_repeatKey = -1;
    m_repeatStarted = false;
    m_repeatFresh = true;
    if (isEnabled(m_hover)) {
      m_hover->RiseToFront();
      MouseEventArgs args;
      FillMouseArgs(args, m_hover, button, x, y, dx, dy, wheel);
      m_hover->OnMouseDown(args);
    }
    return;
  }
}

void Server::DispatchKeys() {
  const int32_t* states = m_input->getKeyStates();
  for (uint32_t key = 0; key < 256; ++key) {
    if (isDown(states[key])) {
      // A key pressed while a mouse button is held waits for the release.
      if (m_keyDown[key] || m_pressedButton != kNoButton) continue;
      m_keyDown[key] = true;
      m_repeatTimer = 0.0f;
      m_repeatKey = static_cast<int32_t>(key);
      m_repeatStarted = false;
      m_repeatFresh = true;
      if (isEnabled(m_focus)) {
        KeybEventArgs args;
        FillKeyArgs(args, m_focus, key);
        m_focus->OnKeyDown(args);
      }
    } else if (m_keyDown[key]) {
      m_keyDown[key] = false;
      if (m_repeatKey == static_cast<int32_t>(key)) m_repeatKey = -1;
      if (isEnabled(m_focus)) {
        KeybEventArgs args;
        FillKeyArgs(args, m_focus, key);
        m_focus->OnKeyUp(args);
      }
    }
  }
}

void Server::DispatchRepeat(float seconds, int32_t x, int32_t y, int32_t dx, int32_t dy, float wheel) {
  const bool mouse = m_pressedButton != kNoButton;
  if (!mouse && m_repeatKey < 0) return;
  if (m_repeatFresh) {
    m_repeatFresh = false;
    return;
  }
  m_repeatTimer += seconds;
  Widget* target = mouse ? m_hover : m_focus;
  if (!isEnabled(target)) return;

  // At most one repeat per update; what the rate leaves over carries to the next.
  if (!m_repeatStarted) {
    if (m_repeatTimer < target->GetAutoRepeatDelay()) return;
    m_repeatStarted = true;
    m_repeatTimer = 0.0f;
  } else {
    if (m_repeatTimer < target->GetAutoRepeatRate()) return;
    m_repeatTimer -= target->GetAutoRepeatRate();
  }

  if (mouse) {
    if (!target->IsMouseAutoRepeat() || !target->HitTest(x - target->GetAbsoluteX(), y - target->GetAbsoluteY())) return;
    MouseEventArgs args;
    FillMouseArgs(args, target, m_pressedButton, x, y, dx, dy, wheel);
    target->OnMouseDown(args);
  } else {
    KeybEventArgs args;
    FillKeyArgs(args, target, static_cast<uint32_t>(m_repeatKey));
    target->OnKeyDown(args);
  }
}

void Server::UpdateMouseOver(Widget* widget) {
  if (widget == m_hover) return;
  std::vector<Widget*> leaving = chainOf(m_hover);
  std::vector<Widget*> entering = chainOf(widget);
  WatchedList watchLeaving(this, &leaving);
  WatchedList watchEntering(this, &entering);

  size_t shared = 0;
  while (shared < leaving.size() && shared < entering.size() && leaving[shared] == entering[shared]) ++shared;
  // A handler may take widgets of either chain out of the tree; ForgetWidget clears their entries.
  for (size_t i = shared; i < leaving.size(); ++i) {
    if (!leaving[i]) continue;
    WidgetEventArgs args(leaving[i]);
    leaving[i]->OnMouseLeave(args);
  }
  for (size_t i = shared; i < entering.size(); ++i) {
    if (!entering[i]) continue;
    WidgetEventArgs args(entering[i]);
    entering[i]->OnMouseEnter(args);
  }
  m_hover = entering.empty() ? nullptr : entering.back();
}

void Server::SetFocus(Widget* widget) {
  if (widget && !widget->IsFocusable()) return;
  std::vector<Widget*> target{widget};
  WatchedList watchTarget(this, &target);
  if (m_focus) {
    WidgetEventArgs args(m_focus);
    m_focus->OnFocusLost(args);
  }
  m_focus = target[0];
  // A key still held goes down again at the new focus in the next update.
  std::fill(std::begin(m_keyDown), std::end(m_keyDown), false);
  if (m_focus) {
    WidgetEventArgs args(m_focus);
    m_focus->OnFocusGain(args);
  }
}

void Server::SetMouseCursor(const std::string& name) {
  if (name.empty()) return;
  MouseCursor* cursor = GetMouseCursor(name);
  if (!cursor || cursor == m_mouseCursor) return;
  if (m_cursorShown) {
    if (m_mouseCursor) m_mouseCursor->SetActive(false);
    cursor->SetActive(true);
  }
  m_mouseCursor = cursor;
}

void Server::ShowMouseCursor(bool shown) {
  if (shown == m_cursorShown) return;
  m_cursorShown = shown;
  if (shown) {
    if (m_mouseCursor) m_mouseCursor->SetActive(true);
    return;
  }
  if (m_mouseCursor) m_mouseCursor->SetActive(false);
  // A cursor of no frames is drawn as nothing, and keeps the system's arrow away.
  static const aAnim kNoPointer;
  aApplication* app = aApplication::lpSingleton;
  if (aInputServer* input = app ? app->getInputServer() : nullptr) input->setCursorImage(&kNoPointer, 0, 0);
}

void Server::ForgetWidget(Widget* widget) {
  if (!widget) return;
  auto inSubtree = [widget](const Widget* w) { return w && (w == widget || widget->IsAncestorOf(w)); };
  if (inSubtree(m_hover)) {
    // The hover chain ends at the parent that stays, so the next hover change leaves it properly.
    Widget* parent = widget->GetParent();
    m_hover = parent != m_root ? parent : nullptr;
    // The press went to a widget that is gone: nothing is held any more.
    m_pressedButton = kNoButton;
  }
  if (inSubtree(m_focus)) m_focus = nullptr;
  for (std::vector<Widget*>* list : m_watched) {
    for (Widget*& entry : *list) {
      if (inSubtree(entry)) entry = nullptr;
    }
  }
  // A script section still open on a widget that went: what follows goes to the root.
  if (inSubtree(m_current)) {
    m_current = m_root;
    m_parents.clear();
  }
}

}  // namespace GUI
