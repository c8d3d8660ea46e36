// A scroll bar: maps a scroll position inside a document onto a thumb that can be dragged. It draws
// nothing itself; its look is three companion widgets the script names after it (the thumb and the
// increase and decrease buttons), which Initialize finds in the tree and adopts. It keeps the page
// size, the document size and the scroll position, moves the thumb when the position is set from
// outside, turns a drag of the thumb back into a position, and reports through its own events. Static
// text, the scroll container and the list box set its sizes and listen to "PositionChanged".
#pragma once

#include "gui/a_guiwidget.h"

#include <cstdint>
#include <string>

namespace GUI {

class Scrollbar : public Widget {
 public:
  explicit Scrollbar(const std::string& name);

  ~Scrollbar() override;
  void EndFillProperties() override;
  const char* GetType() const override;
  // Only "Scrollbar", compared exactly.
  bool IsA(const std::string& type) const override;
  // Finds and adopts "<name>_auto_thumb" (its absence is logged), "<name>_auto_incbtn" and
  // "<name>_auto_decbtn", and listens to them.
  void Initialize() override;

  // Handlers of the companions' events; each answers true.
  virtual bool OnThumbMouseDown(const EventArgs& args);
  virtual bool OnThumbMouseUp(const EventArgs& args);
  // The thumb follows the cursor's movement along the axis while the cursor is on the far side of
  // the point where the drag began, between the bar's ends.
  virtual bool OnThumbMouseMove(const EventArgs& args);
  // The buttons are inert: they take their clicks and change nothing.
  virtual bool OnIncButtonClick(const EventArgs& args);
  virtual bool OnDecButtonClick(const EventArgs& args);
  virtual void OnThumbTrackStarted(WidgetEventArgs& args);
  virtual void OnThumbTrackFinished(WidgetEventArgs& args);
  // A thumb dragged meanwhile stops, its track finished.
  void CancelPress() override;
  virtual void OnPositionChanged(WidgetEventArgs& args);

  // The page and document sizes put the thumb back at the start without touching the position or
  // launching anything; a page size of 0 is reported and kept.
  void SetPageSize(float size);
  void SetDocumentSize(float size);
  // Clamped to 0 .. document size - page size (0 when the document is the shorter); a new value
  // moves the thumb and launches "PositionChanged".
  void SetScrollPosition(float position);

  float GetPageSize() const { return m_pageSize; }
  float GetDocumentSize() const { return m_documentSize; }
  float GetScrollPosition() const { return m_scrollPosition; }
  float GetStepValue() const { return m_stepValue; }
  bool IsVertical() const { return m_vertical; }
  bool IsTracking() const { return m_tracking; }
  Widget* GetThumb() const { return m_thumb; }
  Widget* GetIncButton() const { return m_incButton; }
  Widget* GetDecButton() const { return m_decButton; }

 protected:
  // The thumb's x or y in the bar, along the axis.
  int ThumbOffset() const;
  // False when the thumb's Moved handlers deleted this bar.
  bool MoveThumb(int offset);
  // The bar's length less the thumb's, along the axis; 0 when the thumb is the longer.
  int FreeLength() const;
  float MaximumPosition() const;

  Widget* m_incButton = nullptr;
  Widget* m_decButton = nullptr;
  Widget* m_thumb = nullptr;
  float m_pageSize = 0.0f;
  float m_documentSize = 0.0f;
  float m_scrollPosition = 0.0f;
  float m_stepValue = 0.0f;
  bool m_vertical = false;
  bool m_autoHide = false;
  bool m_stretch = true;
  bool m_tracking = false;
  // The cursor's coordinate along the axis when the drag began.
  int32_t m_trackStart = 0;

 private:
  Property m_verticalProperty;
  Property m_stepValueProperty;
  Property m_stretchProperty;
  Property m_autoHideProperty;
};

}  // namespace GUI
