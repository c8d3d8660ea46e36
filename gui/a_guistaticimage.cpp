/*
 * Draws one of two stored pictures over the widget's screen rectangle. EndFillProperties loads
 * each picture with its rectangle through FillPicture and reads the colour and rotation. Render
 * chooses the picture by the enabled state and draws it rotated.
 */
#include "gui/a_guistaticimage.h"

#include "engine/util/a_convert.h"
#include "gui/a_guidrawing.h"

namespace GUI {

StaticImage::StaticImage(const std::string& name) : Widget(name) {
  AddProperty("NormalImage", &m_normalImageProperty);
  AddProperty("NormalRect", &m_normalRectProperty);
  AddProperty("DisabledImage", &m_disabledImageProperty);
  AddProperty("DisabledRect", &m_disabledRectProperty);
  AddProperty("Color", &m_colorProperty);
  AddProperty("RotAngle", &m_rotationProperty);
}

StaticImage::~StaticImage() = default;

void StaticImage::EndFillProperties() {
  Widget::EndFillProperties();
  FillPicture(m_normalImageProperty, m_normalRectProperty, m_normalImage, m_normalRect);
  FillPicture(m_disabledImageProperty, m_disabledRectProperty, m_disabledImage, m_disabledRect);
  if (m_colorProperty.changed) m_color = Color::FromPacked(strToHex(m_colorProperty.text));
  if (m_rotationProperty.changed) m_rotation = strToFloat(m_rotationProperty.text);
}

const char* StaticImage::GetType() const { return "StaticImage"; }

bool StaticImage::IsA(const std::string& type) const { return type == "StaticImage"; }

void StaticImage::Render() {
  const aRect destination = ScreenRect(*this);
  const float alpha = GetAlpha(false);
  // The script's degrees become radians for the drawer.
  const float angle = Radians(m_rotation);
  if (!IsEnabled(false) && m_disabledImage) {
    // The disabled picture takes a white tint, so m_color never affects it.
    DrawImageRotated(m_disabledImage.get(), m_disabledRect, destination, WhiteTint(alpha), angle);
    return;
  }
  DrawImageRotated(m_normalImage.get(), m_normalRect, destination, Tint(m_color, alpha), angle);
}

// Only the normal picture is replaced; the disabled one is untouched.
void StaticImage::SetImage(const aImage* image, const aRect* rect) { SetPicture(image, rect, m_normalImage, m_normalRect); }

}  // namespace GUI
