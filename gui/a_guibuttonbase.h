// Base of every button: the pushed state and a caption, the widget's text drawn in its font in one
// of four colours (normal, hover, pushed, disabled), aligned inside the area with margins, split into
// lines at line feeds and shifted while pushed. Image, style, option buttons, check boxes and the
// game's buttons derive from it and call DrawCaption from their Render.
#pragma once

#include "engine/util/a_convert.h"
#include "gui/a_guicolor.h"
#include "gui/a_guiwidget.h"

#include <cstdint>
#include <string>

namespace GUI {

class ButtonBase : public Widget {
 public:
  // The looks of a button that derived classes draw a face for.
  enum State { kNormal, kDisabled, kHover, kPushed, kStateCount };

  explicit ButtonBase(const std::string& name);
  ~ButtonBase() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;
  // Pushed while the left button holds the button; any release lets go.
  void OnMouseDown(MouseEventArgs& args) override;
  void OnMouseUp(MouseEventArgs& args) override;
  void CancelPress() override;

  // Packed 0xAARRGGBB colours.
  void SetTextColors(uint32_t normal, uint32_t hover, uint32_t pushed, uint32_t disabled);
  void SetNormalTextColor(uint32_t color) { m_normalTextColor = Color::FromPacked(color); }
  void SetDisabledTextColor(uint32_t color) { m_disabledTextColor = Color::FromPacked(color); }
  void SetHoverTextColor(uint32_t color) { m_hoverTextColor = Color::FromPacked(color); }
  void SetPushedTextColor(uint32_t color) { m_pushedTextColor = Color::FromPacked(color); }
  // The caption's colour now: disabled, else pushed, else normal blended towards hover by the hover
  // factor. The widget's alpha does not enter it.
  uint32_t GetTextColor() const;
  uint32_t GetNormalTextColor() const { return m_normalTextColor.Pack(); }
  // The caption inside the widget's screen rectangle.
  void DrawCaption();
  // Where the caption's lines go, in the widget's font and size: the first line's top relative to
  // the widget's top, and the step from one line to the next (0 without a font).
  float GetCaptionTop() const;
  float GetCaptionLineStep() const;
  // A caption line's left relative to the widget's left, for a line that wide.
  float GetCaptionLeft(float lineWidth) const;

  bool IsPushed() const { return m_pushed; }
  int GetTextHorzAlign() const { return m_textHorzAlign; }
  const aFloatPair& GetTextExtent() const { return m_textExtent; }
  int GetTextVertAlign() const { return m_textVertAlign; }

 protected:
  Color m_normalTextColor;
  Color m_disabledTextColor;
  Color m_hoverTextColor;
  Color m_pushedTextColor;
  // Calls draw(state, alpha) for the face to show: disabled, else pushed, else (without fading) hover
  // at full hover or normal; when fading, normal and then hover at the alpha times the hover factor.
  // present says which faces the class has; a missing one falls back as described.
  template <class DrawFace>
  void DrawFaces(const bool (&present)[kStateCount], DrawFace draw) const {
    const float alpha = GetAlpha();
    if (!IsEnabled() && present[kDisabled]) {
      draw(kDisabled, alpha);
    } else if (m_pushed && present[kPushed]) {
      draw(kPushed, alpha);
    } else if (m_fadeInTime == 0.0f && m_fadeOutTime == 0.0f) {
      draw(m_hoverFactor == 1.0f && present[kHover] ? kHover : kNormal, alpha);
    } else {
      draw(kNormal, alpha);
      draw(kHover, alpha * m_hoverFactor);
    }
  }

  aFloatPair m_pushOffset;
  // Margins from the edges the caption is aligned to; centring ignores them.
  aFloatPair m_textExtent;
  int m_textHorzAlign = 1;
  int m_textVertAlign = 1;
  // Pixels added to each line step.
  float m_lineSpacing = 0.0f;
  bool m_pushed = false;

 private:
  enum PropertyId {
    kTextHorzAlign,
    kTextVertAlign,
    kTextPushOffset,
    kTextExtent,
    kTextColor,
    kTextNormalColor,
    kTextDisabledColor,
    kTextHoverColor,
    kTextPushedColor,
    kLineSpacing,
    kPropertyCount
  };

  Property m_props[kPropertyCount];
};

}  // namespace GUI
