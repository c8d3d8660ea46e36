/*
 * Implements the scroll bar's model and thumb dragging. Initialize adopts the companions and
 * subscribes member binders to their events. A press on the thumb records where the drag starts,
 * each move asks ThumbDragStep for a new offset, moves the thumb and turns the offset into a
 * position, and a release or CancelPress ends the drag. SetScrollPosition maps the other way, from
 * position to offset. Moving the thumb can run handlers that delete the bar, so MoveThumb reports
 * whether the bar survived and callers stop before touching members or launching events.
 */
#include "gui/a_guiscrollbar.h"

#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guithumbdrag.h"

#include <algorithm>
#include <cstdint>

namespace GUI {

Scrollbar::Scrollbar(const std::string& name) : Widget(name) {
  AddProperty("Vertical", &m_verticalProperty);
  AddProperty("StepValue", &m_stepValueProperty);
  AddProperty("Stretch", &m_stretchProperty);
  AddProperty("AutoHide", &m_autoHideProperty);
  AddEvent(Events::ThumbTrackStarted);
  AddEvent(Events::ThumbTrackFinished);
  AddEvent(Events::PositionChanged);
}

Scrollbar::~Scrollbar() = default;

// Step value, stretch and auto hide are kept for the scripts that give them; nothing reads them.
void Scrollbar::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_stretchProperty.changed) m_stretch = strToBool(m_stretchProperty.text);
  if (m_autoHideProperty.changed) m_autoHide = strToBool(m_autoHideProperty.text);
  if (m_verticalProperty.changed) m_vertical = strToBool(m_verticalProperty.text);
  if (m_stepValueProperty.changed) m_stepValue = strToFloat(m_stepValueProperty.text);
}

const char* Scrollbar::GetType() const { return "Scrollbar"; }

bool Scrollbar::IsA(const std::string& type) const { return type == "Scrollbar"; }

void Scrollbar::Initialize() {
  Widget::Initialize();
  m_thumb = AdoptCompanion("_auto_thumb");
  if (!m_thumb) {
    writeLog("Scrollbar::Initialize - Thumb for scrollbar '%s' not found", m_name.c_str());
  } else {
    SubscribeCompanion(m_thumb, Events::MouseDown, new _memberBinder<Scrollbar>(this, &Scrollbar::OnThumbMouseDown));
    SubscribeCompanion(m_thumb, Events::MouseUp, new _memberBinder<Scrollbar>(this, &Scrollbar::OnThumbMouseUp));
    SubscribeCompanion(m_thumb, Events::MouseMove, new _memberBinder<Scrollbar>(this, &Scrollbar::OnThumbMouseMove));
  }
  // Missing buttons are allowed without a log entry, unlike a missing thumb.
  m_incButton = AdoptCompanion("_auto_incbtn");
  if (m_incButton) {
    SubscribeCompanion(m_incButton, Events::Click, new _memberBinder<Scrollbar>(this, &Scrollbar::OnIncButtonClick));
  }
  m_decButton = AdoptCompanion("_auto_decbtn");
  if (m_decButton) {
    SubscribeCompanion(m_decButton, Events::Click, new _memberBinder<Scrollbar>(this, &Scrollbar::OnDecButtonClick));
  }
}

bool Scrollbar::OnThumbMouseDown(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  // Only the left button starts a drag; other buttons still count as handled.
  if (!mouse || mouse->button != 0) return true;
  m_tracking = true;
  // Records the coordinate along the bar's axis; ThumbDragStep compares later coordinates with it.
  m_trackStart = m_vertical ? mouse->y : mouse->x;
  WidgetEventArgs launched(this);
  OnThumbTrackStarted(launched);
  return true;
}

bool Scrollbar::OnThumbMouseUp(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (!mouse || mouse->button != 0) return true;
  m_tracking = false;
  WidgetEventArgs launched(this);
  OnThumbTrackFinished(launched);
  return true;
}

bool Scrollbar::OnThumbMouseMove(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  // Moves without a press on the thumb, or before Initialize found one, are ignored.
  if (!mouse || !m_tracking || !m_thumb) return true;
  const int f = FreeLength();
  const int offset = ThumbDragStep(ThumbOffset(), f, m_vertical ? mouse->dy : mouse->dx,
                                   m_vertical ? mouse->y : mouse->x, m_trackStart);
  // A thumb that moves has free length to map its offset over.
  if (offset < 0) return true;
  // Stops if the thumb's handlers deleted the bar.
  if (!MoveThumb(offset)) return true;
  // Example: document 1000, page 200, free length 80 and offset 20 give 800 * 20 / 80 = 200. The
  // position is set directly, without SetScrollPosition's clamp or equality check, so every
  // accepted move launches PositionChanged.
  m_scrollPosition = MaximumPosition() * static_cast<float>(offset) / static_cast<float>(f);
  WidgetEventArgs launched(this);
  OnPositionChanged(launched);
  return true;
}

bool Scrollbar::OnIncButtonClick(const EventArgs&) { return true; }

bool Scrollbar::OnDecButtonClick(const EventArgs&) { return true; }

void Scrollbar::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(Events::ThumbTrackStarted, args); }

void Scrollbar::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(Events::ThumbTrackFinished, args); }

void Scrollbar::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(Events::PositionChanged, args); }

void Scrollbar::SetPageSize(float size) {
  // A zero size is reported through the assert log but still stored.
  if (size == 0.0f) writeLogAssert("GUI::Scrollbar::SetPageSize", "size", "a_guiscrollbar", __LINE__);
  m_pageSize = size;
  // Offset 0 puts the thumb at the start, while m_scrollPosition keeps its value.
  if (m_thumb) MoveThumb(0);
}

void Scrollbar::SetDocumentSize(float size) {
  m_documentSize = size;
  if (m_thumb) MoveThumb(0);
}

void Scrollbar::SetScrollPosition(float position) {
  const float maximum = MaximumPosition();
  // Written so that NaN also gives 0.
  if (!(position > 0.0f)) {
    position = 0.0f;
  } else if (position > maximum) {
    position = maximum;
  }
  // An equal value leaves the thumb where it is and launches nothing.
  if (position == m_scrollPosition) return;
  m_scrollPosition = position;
  // Without a thumb, the position still changes and the event is still launched.
  if (m_thumb) {
    // Inverse of the drag mapping: position 200 of maximum 800 with free length 80 gives offset
    // 20, truncated to whole pixels.
    const float offset = maximum > 0.0f ? position / maximum * static_cast<float>(FreeLength()) : 0.0f;
    // A deleted bar launches no event.
    if (!MoveThumb(static_cast<int>(offset))) return;
  }
  WidgetEventArgs launched(this);
  OnPositionChanged(launched);
}

int Scrollbar::ThumbOffset() const {
  if (!m_thumb) return 0;
  return m_vertical ? m_thumb->GetArea().y : m_thumb->GetArea().x;
}

bool Scrollbar::MoveThumb(int offset) {
  // Callers make sure m_thumb is set, since it is used here without a check; the shared token
  // stays readable after the bar is gone.
  const std::shared_ptr<const bool> alive = LifeToken();
  const aRect& area = m_thumb->GetArea();
  if (m_vertical) {
    m_thumb->SetPosition(area.x, ClampTo16(offset));
  } else {
    m_thumb->SetPosition(ClampTo16(offset), area.y);
  }
  return *alive;
}

int Scrollbar::FreeLength() const {
  if (!m_thumb) return 0;
  const int length = m_vertical ? m_area.height : m_area.width;
  const int thumb = m_vertical ? m_thumb->GetHeight() : m_thumb->GetWidth();
  // Example: a bar 100 long with a thumb 20 long gives 80; a thumb 120 long gives 0 rather than
  // -20.
  return std::max(0, length - thumb);
}

// Example: document 1000 and page 200 give 800; a page longer than the document gives 0.
float Scrollbar::MaximumPosition() const { return std::max(0.0f, m_documentSize - m_pageSize); }

void Scrollbar::CancelPress() {
  // Without a drag nothing is launched, so repeated cancels report the end of the drag only once.
  if (!m_tracking) return;
  m_tracking = false;
  WidgetEventArgs finished(this);
  OnThumbTrackFinished(finished);
}

}  // namespace GUI
