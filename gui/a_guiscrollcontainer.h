// Base of widgets whose content is larger than their area and is scrolled by up to two scroll bars,
// "<name>_auto_hscroll" and "<name>_auto_vscroll", found in the tree and adopted at Initialize. It
// keeps the content's position, follows the bars when the user drags them, pushes a position set by
// code into the bars, and reports every change once through its own "PositionChanged". Derived
// classes (the list box) draw the content and size the bars; scripts never make this class itself.
#pragma once

#include "gui/a_guiforward.h"
#include "gui/a_guiwidget.h"

#include <string>

namespace GUI {

class ScrollContainer : public Widget {
 public:
  explicit ScrollContainer(const std::string& name);

  ~ScrollContainer() override;
  const char* GetType() const override;
  // Only "ScrollContainer", compared exactly.
  bool IsA(const std::string& type) const override;
  void Initialize() override;
  void Render() override = 0;

  // Take the position of the bar that moved, unless the container is pushing its own position into
  // the bars (then false and nothing changes).
  virtual bool OnHorzScroll(const EventArgs& args);
  virtual bool OnVertScroll(const EventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  // Stores the position as asked, while each bar clamps its copy; one "PositionChanged" for a new
  // position, however many the bars launch.
  void SetScrollPosition(float x, float y);

  float GetScrollX() const { return m_scrollX; }
  float GetScrollY() const { return m_scrollY; }
  Scrollbar* GetHorzScrollbar() const { return m_horzBar; }
  Scrollbar* GetVertScrollbar() const { return m_vertBar; }

 protected:
  Scrollbar* m_horzBar = nullptr;
  Scrollbar* m_vertBar = nullptr;
  float m_scrollX = 0.0f;
  float m_scrollY = 0.0f;
  // Set while SetScrollPosition moves the bars, so that their events do not come back in.
  bool m_updating = false;

 private:
  // Takes the position of the bar that sent the event into the given coordinate.
  bool FollowBar(const EventArgs& args, Scrollbar* bar, float& position);
};

}  // namespace GUI
