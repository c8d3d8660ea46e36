// One picture (or a rectangle of it) stretched over the widget's area, tinted and turned about its
// top-left corner, with a second picture for the disabled state. The game's map buttons derive from
// it and draw through its Render; game code replaces the picture of message boxes with SetImage.
#pragma once

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_rect.h"
#include "gui/a_guicolor.h"
#include "gui/a_guiwidget.h"

#include <memory>
#include <string>

namespace GUI {

class StaticImage : public Widget {
 public:
  explicit StaticImage(const std::string& name);

  ~StaticImage() override;
  // A picture's rectangle is read only in the fill that gives the picture.
  void EndFillProperties() override;
  const char* GetType() const override;
  // Only "StaticImage", compared exactly.
  bool IsA(const std::string& type) const override;
  // The disabled picture in white while the widget is disabled and has one, else the normal picture
  // in the colour; the widget's alpha is the alpha of either.
  void Render() override;

  // Replaces the normal picture and the part of it shown (the whole image without a rectangle); a
  // null image changes nothing.
  void SetImage(const aImage* image, const aRect* rect = nullptr);

  const aImage* GetNormalImage() const { return m_normalImage.get(); }
  const aRect& GetNormalRect() const { return m_normalRect; }
  const aImage* GetDisabledImage() const { return m_disabledImage.get(); }
  const aRect& GetDisabledRect() const { return m_disabledRect; }

 protected:
  std::unique_ptr<aImage> m_normalImage;
  std::unique_ptr<aImage> m_disabledImage;
  aRect m_normalRect;
  aRect m_disabledRect;
  // Its alpha is not used: the widget's alpha is.
  Color m_color;
  // Degrees.
  float m_rotation = 0.0f;

 private:
  Property m_normalImageProperty;
  Property m_normalRectProperty;
  Property m_disabledImageProperty;
  Property m_disabledRectProperty;
  Property m_colorProperty;
  Property m_rotationProperty;
};

}  // namespace GUI
