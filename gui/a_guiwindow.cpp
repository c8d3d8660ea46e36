/*
 * Implements the Window widget. Once filling ends, it turns its Drag and style properties into a
 * flag and three style pointers, and it draws the style that fits its state. Left-button mouse
 * events become a drag: a press records the grab point and raises DragStarted. Each move shifts
 * the window by the cursor's change, clamped to the parent's screen rectangle, and raises
 * Dragging. A release, or CancelPress, raises DragFinished. Each mouse handler takes a life token
 * before calling the base handler, so it can stop at once if an event handler has destroyed the
 * window.
 */
#include "gui/a_guiwindow.h"

#include "engine/util/a_convert.h"
#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guistyle.h"
#include "gui/a_guiwidgethost.h"

#include <algorithm>
#include <memory>

namespace GUI {

// Each property is bound to a fixed slot of m_props, and EndFillProperties reads those slots by
// PropertyId.
Window::Window(const std::string& name) : Widget(name) {
  AddProperty("Drag", &m_props[kDrag]);
  AddProperty("NormalStyle", &m_props[kNormalStyle]);
  AddProperty("HoverStyle", &m_props[kHoverStyle]);
  AddProperty("DisabledStyle", &m_props[kDisabledStyle]);
  AddEvent(Events::DragStarted);
  AddEvent(Events::Dragging);
  AddEvent(Events::DragFinished);
}

Window::~Window() = default;

void Window::EndFillProperties() {
  Widget::EndFillProperties();
  WidgetHost* host = WidgetHost::Current();
  const struct {
    State state;
    PropertyId id;
  } kStyles[] = {{kNormal, kNormalStyle}, {kHover, kHoverStyle}, {kDisabled, kDisabledStyle}};
  for (const auto& style : kStyles) {
    // Only properties set in this fill are read again. With no current host, the style becomes
    // null and that state draws nothing.
    if (m_props[style.id].changed) m_styles[style.state] = host ? host->GetStyle(m_props[style.id].text) : nullptr;
  }
  if (m_props[kDrag].changed) m_drag = strToBool(m_props[kDrag].text);
}

const char* Window::GetType() const { return "Window"; }

bool Window::IsA(const std::string& type) const { return type == "Window"; }

void Window::Render() {
  const aRect area = ScreenRect(*this);
  const float alpha = GetAlpha();
  // A disabled window with no disabled style falls through and draws its normal and hover styles.
  if (!IsEnabled() && m_styles[kDisabled]) {
    m_styles[kDisabled]->Draw(area, WhiteTint(alpha));
    return;
  }
  if (m_styles[kNormal]) m_styles[kNormal]->Draw(area, WhiteTint(alpha));
  // The hover style is laid over the normal one, its alpha scaled by m_hoverFactor, so a factor of
  // 0 hides it.
  if (m_styles[kHover]) m_styles[kHover]->Draw(area, WhiteTint(alpha * m_hoverFactor));
}

// Grab points are in screen coordinates; the parent is tested and bounded at its own screen place,
// which for a window under the root is the screen's origin.
void Window::OnMouseDown(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  Widget::OnMouseDown(args);
  // When the token reads false, the base handler's events destroyed the window, and no member may
  // be touched.
  if (!*alive || !m_drag || args.button != 0 || !m_parent) return;
  // args is relative to the window. For example, a window at screen 100,50 pressed at 10,5 gives a
  // grab point of 110,55.
  const int32_t x = GetAbsoluteX() + args.x;
  const int32_t y = GetAbsoluteY() + args.y;
  // A press on a part of the window that lies outside its parent's hit area starts no drag.
  if (!m_parent->HitTest(x - m_parent->GetAbsoluteX(), y - m_parent->GetAbsoluteY())) return;
  m_grabX = x;
  m_grabY = y;
  m_dragging = true;
  WidgetEventArgs started(this);
  OnDragStarted(started);
}

void Window::OnMouseMove(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  Widget::OnMouseMove(args);
  if (!*alive || !m_dragging || !m_parent || (args.dx == 0 && args.dy == 0)) return;
  const int32_t left = m_parent->GetAbsoluteX();
  const int32_t top = m_parent->GetAbsoluteY();
  // max after min: a parent without width or height pins the point to its corner.
  const int32_t x = std::max(left, std::min(GetAbsoluteX() + args.x, left + m_parent->GetWidth() - 1));
  const int32_t y = std::max(top, std::min(GetAbsoluteY() + args.y, top + m_parent->GetHeight() - 1));
  // The step is measured from the last clamped point. For example, going from 110 to 130 gives dx
  // 20, which moves a window at x 40 to 60.
  const int32_t dx = x - m_grabX, dy = y - m_grabY;
  m_grabX = x;
  m_grabY = y;
  // A Moved handler may delete the window.
  SetPosition(static_cast<int16_t>(m_area.x + dx), static_cast<int16_t>(m_area.y + dy));
  if (!*alive) return;
  WidgetEventArgs dragging(this);
  OnDragging(dragging);
}

void Window::OnMouseUp(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  Widget::OnMouseUp(args);
  // Only a left release ends the drag, so a right-button release during a drag leaves it running.
  if (!*alive || !m_dragging || args.button != 0) return;
  m_dragging = false;
  WidgetEventArgs finished(this);
  OnDragFinished(finished);
}

// Raises DragFinished just as a release would, so each DragStarted is matched by a DragFinished.
void Window::CancelPress() {
  if (!m_dragging) return;
  m_dragging = false;
  WidgetEventArgs finished(this);
  OnDragFinished(finished);
}

void Window::OnDragStarted(WidgetEventArgs& args) { LaunchEvent(Events::DragStarted, args); }

void Window::OnDragging(WidgetEventArgs& args) { LaunchEvent(Events::Dragging, args); }

void Window::OnDragFinished(WidgetEventArgs& args) { LaunchEvent(Events::DragFinished, args); }

}  // namespace GUI
