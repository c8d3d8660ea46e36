// A panel drawn with the GUI server's styles (normal, hover faded in over it, disabled) that the
// player may drag with the left button when its Drag property is on; its children move with it. The
// cursor point of a drag stays inside the window's parent.
#pragma once

#include "gui/a_guiwidget.h"

#include <cstdint>
#include <string>

namespace GUI {

class Window : public Widget {
 public:
  enum State { kNormal, kHover, kDisabled, kStateCount };

  explicit Window(const std::string& name);
  ~Window() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;
  void OnMouseMove(MouseEventArgs& args) override;
  // A left press inside the parent starts a drag; a left release ends it.
  void OnMouseDown(MouseEventArgs& args) override;
  void OnMouseUp(MouseEventArgs& args) override;
  // A drag under way finishes.
  void CancelPress() override;
  virtual void OnDragStarted(WidgetEventArgs& args);
  virtual void OnDragging(WidgetEventArgs& args);
  virtual void OnDragFinished(WidgetEventArgs& args);

  bool IsDraggable() const { return m_drag; }
  bool IsDragging() const { return m_dragging; }
  const Style* GetStyle(State state) const { return m_styles[state]; }

 protected:
  bool m_drag = false;
  bool m_dragging = false;
  // The server's; null for none.
  Style* m_styles[kStateCount] = {};
  // The cursor's screen position at the last drag step.
  int32_t m_grabX = 0;
  int32_t m_grabY = 0;

 private:
  enum PropertyId { kDrag, kNormalStyle, kHoverStyle, kDisabledStyle, kPropertyCount };

  Property m_props[kPropertyCount];
};

}  // namespace GUI
