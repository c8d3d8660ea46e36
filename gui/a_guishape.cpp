/*
 * Draws a rectangle or ellipse over the widget's area. EndFillProperties turns the script's style,
 * pen width and colour texts into fields. It reads only the properties a fill marks changed, so a
 * later fill keeps any value it does not repeat. Render then paints the fill and, over it, the
 * outline through the shared drawer.
 */
#include "gui/a_guishape.h"

#include "engine/gfx/a_gdi.h"
#include "engine/util/a_convert.h"
#include "platform/crt.h"

#include <algorithm>

namespace GUI {

Shape::Shape(const std::string& name) : Widget(name) {
  AddProperty("ShapeStyle", &m_styleProperty);
  AddProperty("PenWidth", &m_penWidthProperty);
  AddProperty("PenColor", &m_penColorProperty);
  AddProperty("FillColor", &m_fillColorProperty);
}

Shape::~Shape() = default;

void Shape::EndFillProperties() {
  Widget::EndFillProperties();
  // Only "ellipse", in any letter case, picks the ellipse; every other style text picks the
  // rectangle.
  if (m_styleProperty.changed) m_style = stricmp(m_styleProperty.text.c_str(), "ellipse") == 0 ? kEllipse : kRectangle;
  if (m_penWidthProperty.changed) m_penWidth = strToFloat(m_penWidthProperty.text);
  if (m_penColorProperty.changed) m_penColor = Color::FromPacked(strToHex(m_penColorProperty.text));
  if (m_fillColorProperty.changed) m_fillColor = Color::FromPacked(strToHex(m_fillColorProperty.text));
}

const char* Shape::GetType() const { return "Shape"; }

bool Shape::IsA(const std::string& type) const { return type == "Shape"; }

void Shape::Render() {
  aGDI& gdi = m_gdi.Get();
  const float x = static_cast<float>(GetAbsoluteX()), y = static_cast<float>(GetAbsoluteY());
  const float width = m_area.width, height = m_area.height;
  // A pen wider than half the area fills it; a negative one draws no outline.
  const float pen = std::clamp(m_penWidth, 0.0f, std::min(width, height) * 0.5f);

  if (m_style == kEllipse) {
    const float centreX = x + width * 0.5f, centreY = y + height * 0.5f;
    // The inner radii are the half sizes less the pen: a 100 by 40 area with a pen of 4 fills
    // radii 46 and 16, and the ring covers from there out to 50 and 20.
    const float innerX = width * 0.5f - pen, innerY = height * 0.5f - pen;
    gdi.setColor(m_fillColor.Pack());
    gdi.drawEllipse(centreX, centreY, innerX, innerY, true);
    if (pen > 0.0f) {
      gdi.setColor(m_penColor.Pack());
      gdi.drawRing(centreX, centreY, width * 0.5f, height * 0.5f, centreX, centreY, innerX, innerY);
    }
    return;
  }
  gdi.setColor(m_fillColor.Pack());
  // The fill stops where the outline begins: for the same 100 by 40 area and pen of 4 it is 92 by
  // 32 at (x+4, y+4).
  gdi.drawRect(x + pen, y + pen, width - 2.0f * pen, height - 2.0f * pen, true);
  if (pen > 0.0f) {
    // Top and bottom bars span the width; the side bars fit between them, so no pixel is blended twice.
    gdi.setColor(m_penColor.Pack());
    gdi.drawRect(x, y, width, pen, true);
    gdi.drawRect(x, y + height - pen, width, pen, true);
    gdi.drawRect(x, y + pen, pen, height - 2.0f * pen, true);
    gdi.drawRect(x + width - pen, y + pen, pen, height - 2.0f * pen, true);
  }
}

}  // namespace GUI
