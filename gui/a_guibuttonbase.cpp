/*
 * Turns a button's script properties into caption settings and draws the caption. The constructor
 * binds one script name to each PropertyId slot, and EndFillProperties then applies only the slots
 * the script changed. Mouse down, mouse up and CancelPress set the pushed state, which
 * GetTextColor and DrawCaption read. DrawCaption splits the text at line feeds and places each
 * line with GetCaptionTop, GetCaptionLineStep and GetCaptionLeft. While the button is pushed,
 * every line is shifted by the push offset.
 */
#include "gui/a_guibuttonbase.h"

#include "engine/gfx/a_font.h"
#include "gui/a_guiscriptwords.h"

#include <algorithm>

namespace GUI {

ButtonBase::ButtonBase(const std::string& name) : Widget(name) {
  // Entries are bound to m_props by their id, not by their position in the table. The
  // static_assert fails the build if a property is added without a name.
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kTextHorzAlign, "TextHorzAlign"},     {kTextVertAlign, "TextVertAlign"},
      {kTextPushOffset, "TextPushOffset"},   {kTextExtent, "TextExtent"},
      {kTextColor, "TextColor"},             {kTextNormalColor, "TextNormalColor"},
      {kTextDisabledColor, "TextDisabledColor"}, {kTextHoverColor, "TextHoverColor"},
      {kTextPushedColor, "TextPushedColor"}, {kLineSpacing, Words::LineSpacing},
  };
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every button property has a name");
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
}

ButtonBase::~ButtonBase() = default;

// The four colours first, so that a single colour given in the same section wins over its part of
// TextColor.
void ButtonBase::EndFillProperties() {
  Widget::EndFillProperties();
  auto changed = [this](PropertyId id) { return m_props[id].changed; };
  auto text = [this](PropertyId id) -> const std::string& { return m_props[id].text; };

  if (changed(kTextColor)) {
    aColorQuad colors;
    strToColor(colors, text(kTextColor));
    // The four TextColor values go to SetTextColors in its own order: normal, hover, pushed,
    // disabled.
    SetTextColors(colors.value[0], colors.value[1], colors.value[2], colors.value[3]);
  }
  if (changed(kTextNormalColor)) SetNormalTextColor(strToHex(text(kTextNormalColor)));
  if (changed(kTextDisabledColor)) SetDisabledTextColor(strToHex(text(kTextDisabledColor)));
  if (changed(kTextHoverColor)) SetHoverTextColor(strToHex(text(kTextHoverColor)));
  if (changed(kTextPushedColor)) SetPushedTextColor(strToHex(text(kTextPushedColor)));
  if (changed(kTextExtent)) m_textExtent = strToPoint(text(kTextExtent));
  if (changed(kTextPushOffset)) m_pushOffset = strToPoint(text(kTextPushOffset));
  if (changed(kTextHorzAlign)) m_textHorzAlign = ParseHorzAlign(text(kTextHorzAlign));
  if (changed(kTextVertAlign)) m_textVertAlign = ParseVertAlign(text(kTextVertAlign));
  if (changed(kLineSpacing)) m_lineSpacing = strToFloat(text(kLineSpacing));
}

const char* ButtonBase::GetType() const { return "ButtonBase"; }

bool ButtonBase::IsA(const std::string& type) const { return type == "ButtonBase"; }

void ButtonBase::Render() { DrawCaption(); }

void ButtonBase::OnMouseDown(MouseEventArgs& args) {
  // A press with any button other than button 0 clears the pushed state instead of setting it.
  m_pushed = args.button == 0;
  Widget::OnMouseDown(args);
}

void ButtonBase::OnMouseUp(MouseEventArgs& args) {
  m_pushed = false;
  Widget::OnMouseUp(args);
}

void ButtonBase::CancelPress() { m_pushed = false; }

void ButtonBase::SetTextColors(uint32_t normal, uint32_t hover, uint32_t pushed, uint32_t disabled) {
  m_normalTextColor = Color::FromPacked(normal);
  m_hoverTextColor = Color::FromPacked(hover);
  m_pushedTextColor = Color::FromPacked(pushed);
  m_disabledTextColor = Color::FromPacked(disabled);
}

uint32_t ButtonBase::GetTextColor() const {
  if (!IsEnabled()) return m_disabledTextColor.Pack();
  if (m_pushed) return m_pushedTextColor.Pack();
  // The colour is blended from normal towards hover by the hover factor, so a button fading in or
  // out of hover changes colour gradually.
  return m_normalTextColor.Blend(m_hoverTextColor, m_hoverFactor).Pack();
}

float ButtonBase::GetCaptionLineStep() const {
  aFont* font = GetFont();
  if (!font) return 0.0f;
  // The scale is set before the line height is read, so the height matches the widget's font size;
  // DrawCaption sets the scale again before drawing.
  font->setScale(GetFontSize());
  return font->getLineHeight() + m_lineSpacing;
}

float ButtonBase::GetCaptionTop() const {
  // The line count is the number of line feeds plus one, so "a\nb" has two lines and an empty text
  // counts as one.
  const size_t lines = static_cast<size_t>(std::count(m_text.begin(), m_text.end(), L'\n')) + 1;
  const float block = static_cast<float>(lines) * GetCaptionLineStep();
  // 1 centres the block, 2 aligns it to the bottom with the extent as margin, and any other value
  // aligns it to the top. For example, height 40 with two lines at step 12 gives a block of 24 and
  // a centred top of (40-24)/2 = 8.
  if (m_textVertAlign == 1) return (m_area.height - block) / 2.0f;
  if (m_textVertAlign == 2) return m_area.height - m_textExtent.y - block;
  return m_textExtent.y;
}

float ButtonBase::GetCaptionLeft(float lineWidth) const {
  if (m_textHorzAlign == 1) return (m_area.width - lineWidth) / 2.0f;
  if (m_textHorzAlign == 2) return m_area.width - m_textExtent.x - lineWidth;
  return m_textExtent.x;
}

void ButtonBase::DrawCaption() {
  aFont* font = GetFont();
  if (m_text.empty() || !font) return;

  const size_t lines = static_cast<size_t>(std::count(m_text.begin(), m_text.end(), L'\n')) + 1;
  const float step = GetCaptionLineStep();
  const float left = static_cast<float>(GetAbsoluteX());
  const float y = static_cast<float>(GetAbsoluteY()) + GetCaptionTop();
  font->setScale(GetFontSize());
  font->setColor(GetTextColor());

  size_t start = 0;
  for (size_t i = 0; i < lines; ++i) {
    // The last line has no line feed after it, so it ends at the end of the text.
    size_t end = m_text.find(L'\n', start);
    if (end == std::wstring::npos) end = m_text.size();
    const std::wstring line = m_text.substr(start, end - start);
    start = end + 1;

    // Each line is measured on its own, so centring and right alignment apply line by line.
    float x = left + GetCaptionLeft(font->getTextSize(line).width);
    float lineY = y + static_cast<float>(i) * step;
    if (m_pushed) {
      x += m_pushOffset.x;
      lineY += m_pushOffset.y;
    }
    font->drawText(x, lineY, line);
  }
}

}  // namespace GUI
