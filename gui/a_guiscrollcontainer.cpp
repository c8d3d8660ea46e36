/*
 * Implements a container that tracks two companion scroll bars. Initialize adopts the horizontal
 * and vertical companions and subscribes to their PositionChanged. The bar handlers copy the moved
 * bar's position into m_scrollX or m_scrollY and relaunch the container's own PositionChanged.
 * SetScrollPosition goes the other way: it pushes a position set by code into the bars under
 * m_updating, so FollowBar drops the events the bars send back.
 */
#include "gui/a_guiscrollcontainer.h"

#include "gui/a_guieventnames.h"
#include "gui/a_guiscrollbar.h"
#include "gui/a_guisubscriber.h"

namespace GUI {

ScrollContainer::ScrollContainer(const std::string& name) : Widget(name) { AddEvent(Events::PositionChanged); }

ScrollContainer::~ScrollContainer() = default;

const char* ScrollContainer::GetType() const { return "ScrollContainer"; }

bool ScrollContainer::IsA(const std::string& type) const { return type == "ScrollContainer"; }

void ScrollContainer::Initialize() {
  Widget::Initialize();
  // Missing bars are not reported: a container may scroll along one axis or none.
  m_horzBar = dynamic_cast<Scrollbar*>(AdoptCompanion("_auto_hscroll"));
  if (m_horzBar) {
    SubscribeCompanion(m_horzBar, Events::PositionChanged,
                              new _memberBinder<ScrollContainer>(this, &ScrollContainer::OnHorzScroll));
  }
  m_vertBar = dynamic_cast<Scrollbar*>(AdoptCompanion("_auto_vscroll"));
  if (m_vertBar) {
    SubscribeCompanion(m_vertBar, Events::PositionChanged,
                              new _memberBinder<ScrollContainer>(this, &ScrollContainer::OnVertScroll));
  }
}

bool ScrollContainer::OnHorzScroll(const EventArgs& args) { return FollowBar(args, m_horzBar, m_scrollX); }

bool ScrollContainer::OnVertScroll(const EventArgs& args) { return FollowBar(args, m_vertBar, m_scrollY); }

bool ScrollContainer::FollowBar(const EventArgs& args, Scrollbar* bar, float& position) {
  // True only inside SetScrollPosition, which afterwards stores the requested value itself rather
  // than the value each bar clamped to.
  if (m_updating) return false;
  const auto* widgetArgs = dynamic_cast<const WidgetEventArgs*>(&args);
  // The sending bar is used when the arguments carry a widget that is a Scrollbar; otherwise the
  // stored bar is read, and with neither the event is declined.
  if (auto* sender = widgetArgs ? dynamic_cast<Scrollbar*>(widgetArgs->widget) : nullptr) bar = sender;
  if (!bar) return false;
  position = bar->GetScrollPosition();
  WidgetEventArgs launched(this);
  OnPositionChanged(launched);
  return true;
}

void ScrollContainer::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(Events::PositionChanged, args); }

void ScrollContainer::SetScrollPosition(float x, float y) {
  // Exact float comparison: asking for (10, 0) twice launches one event, and any difference in
  // either axis launches one more.
  if (x == m_scrollX && y == m_scrollY) return;
  m_updating = true;
  if (m_horzBar) m_horzBar->SetScrollPosition(x);
  if (m_vertBar) m_vertBar->SetScrollPosition(y);
  // Cleared before the stored position changes, so a handler of the container's own event that
  // moves a bar is followed again.
  m_updating = false;
  m_scrollX = x;
  m_scrollY = y;
  WidgetEventArgs launched(this);
  OnPositionChanged(launched);
}

}  // namespace GUI
