// A filled rectangle or ellipse with an outline over the widget's area, in colours and a pen width
// that the script gives; it has no input behaviour of its own. Shapes draw through the primitive
// drawer they share with list boxes (SharedGdi).
#pragma once

#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiwidget.h"

#include <cstdint>
#include <string>

namespace GUI {

class Shape : public Widget {
 public:
  enum Style : int32_t { kRectangle = 0, kEllipse = 1 };

  explicit Shape(const std::string& name);

  ~Shape() override;
  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  // The fill inside the area inset by the pen width, then the outline of the pen width along the
  // area's edge. The widget's alpha does not apply.
  void Render() override;

  Style GetStyle() const { return m_style; }
  float GetPenWidth() const { return m_penWidth; }

 protected:
  Color m_penColor;
  Color m_fillColor;
  Style m_style = kRectangle;
  float m_penWidth = 1.0f;

 private:
  SharedGdi m_gdi;
  Property m_styleProperty;
  Property m_penWidthProperty;
  Property m_penColorProperty;
  Property m_fillColorProperty;
};

}  // namespace GUI
