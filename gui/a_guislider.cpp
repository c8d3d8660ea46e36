/*
 * Turns drags of a separate thumb widget into a position from 0 to 1 along one axis, and moves the
 * thumb when code sets the position. Initialize adopts the thumb and subscribes to its mouse down,
 * up and move. A press of button 0 starts tracking and records the grab coordinate, each move asks
 * ThumbDragStep for the thumb's next offset and derives the position from it, and a release or
 * CancelPress ends tracking. Both the drag and SetPosition launch PositionChanged only after a
 * life token shows the slider survived the thumb's move.
 */
#include "gui/a_guislider.h"

#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guithumbdrag.h"

#include <algorithm>
#include <memory>

namespace GUI {

Slider::Slider(const std::string& name) : Widget(name) {
  AddProperty("Vertical", &m_verticalProperty);
  AddEvent(Events::ThumbTrackStarted);
  AddEvent(Events::ThumbTrackFinished);
  AddEvent(Events::PositionChanged);
}

Slider::~Slider() = default;

void Slider::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_verticalProperty.changed) m_vertical = strToBool(m_verticalProperty.text);
}

const char* Slider::GetType() const { return "Slider"; }

bool Slider::IsA(const std::string& type) const { return type == "Slider"; }

void Slider::Initialize() {
  Widget::Initialize();
  // Without a thumb the slider still stores positions given to SetPosition; it just has nothing to
  // drag.
  Widget* thumb = AdoptCompanion("_auto_thumb");
  if (!thumb) {
    writeLog("Slider::Initialize - Thumb for slider '%s' not found", m_name.c_str());
    return;
  }
  // Listening twice to one thumb would move it twice per step.
  if (thumb == m_thumb) return;
  m_thumb = thumb;
  SubscribeCompanion(m_thumb, Events::MouseDown, new _memberBinder<Slider>(this, &Slider::ThumbMouseDown));
  SubscribeCompanion(m_thumb, Events::MouseUp, new _memberBinder<Slider>(this, &Slider::ThumbMouseUp));
  SubscribeCompanion(m_thumb, Events::MouseMove, new _memberBinder<Slider>(this, &Slider::ThumbMouseMove));
}

bool Slider::ThumbMouseDown(const EventArgs& args) {
  return OnThumbMouseDown(static_cast<const MouseEventArgs&>(args));
}

bool Slider::ThumbMouseUp(const EventArgs& args) { return OnThumbMouseUp(static_cast<const MouseEventArgs&>(args)); }

bool Slider::ThumbMouseMove(const EventArgs& args) {
  return OnThumbMouseMove(static_cast<const MouseEventArgs&>(args));
}

bool Slider::OnThumbMouseDown(const MouseEventArgs& args) {
  if (args.button != 0) return true;
  m_tracking = true;
  // The pointer's coordinate on the slider's axis at the press; ThumbDragStep compares later
  // pointer positions with it.
  m_grab = m_vertical ? args.y : args.x;
  WidgetEventArgs started(this);
  OnThumbTrackStarted(started);
  return true;
}

bool Slider::OnThumbMouseUp(const MouseEventArgs& args) {
  if (args.button != 0) return true;
  m_tracking = false;
  WidgetEventArgs finished(this);
  OnThumbTrackFinished(finished);
  return true;
}

bool Slider::OnThumbMouseMove(const MouseEventArgs& args) {
  if (!m_tracking || !m_thumb) return true;
  const int range = GetFreeRange();
  const int next = ThumbDragStep(ThumbOffset(), range, m_vertical ? args.dy : args.dx, m_vertical ? args.y : args.x,
                                 m_grab);
  if (next < 0) return true;
  // The position is the offset over the travel: offset 50 on a free range of 200 gives 0.25.
  m_position = static_cast<float>(next) / static_cast<float>(range);
  const std::shared_ptr<const bool> alive = LifeToken();
  // The thumb's Moved handlers may delete the slider.
  MoveThumb(next);
  // If the slider was destroyed, none of its members may be touched, so the event is skipped.
  if (!*alive) return true;
  WidgetEventArgs changed(this);
  OnPositionChanged(changed);
  return true;
}

void Slider::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(Events::ThumbTrackStarted, args); }

void Slider::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(Events::ThumbTrackFinished, args); }

void Slider::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(Events::PositionChanged, args); }

void Slider::SetPosition(float position) {
  const std::shared_ptr<const bool> alive = LifeToken();
  if (position != m_position) {
    const int range = GetFreeRange();
    if (m_thumb && range <= 0) {
      // A thumb that cannot travel keeps the slider at its start.
      m_position = 0.0f;
    } else {
      // Not a number counts as 0.
      m_position = position > 0.0f ? std::min(position, 1.0f) : 0.0f;
      // The offset truncates: 0.5 over a range of 199 puts the thumb at 99.
      if (m_thumb) MoveThumb(static_cast<int>(m_position * static_cast<float>(range)));
    }
  }
  // MoveThumb can run the thumb's handlers, which may destroy the slider; the token taken before
  // them tells whether it still exists.
  if (!*alive) return;
  WidgetEventArgs changed(this);
  OnPositionChanged(changed);
}

int Slider::GetFreeRange() const {
  if (!m_thumb) return 0;
  return m_vertical ? m_area.height - m_thumb->GetHeight() : m_area.width - m_thumb->GetWidth();
}

// Unlike GetFreeRange it does not test m_thumb; its callers do that first.
int Slider::ThumbOffset() const { return m_vertical ? m_thumb->GetArea().y : m_thumb->GetArea().x; }

void Slider::MoveThumb(int offset) {
  const aRect& area = m_thumb->GetArea();
  const int16_t along = static_cast<int16_t>(offset);
  // Only the coordinate on the axis changes; the other keeps the thumb's current value, and the
  // offset is narrowed to 16 bits for the widget's SetPosition.
  m_thumb->SetPosition(m_vertical ? area.x : along, m_vertical ? along : area.y);
}

void Slider::CancelPress() {
  if (!m_tracking) return;
  m_tracking = false;
  WidgetEventArgs finished(this);
  OnThumbTrackFinished(finished);
}

}  // namespace GUI
