/*
 * Implements a button that cycles through option texts set by the program. OnClick first lets
 * Widget launch the click events, then steps m_current with wrap-around and launches
 * OptionChanged. Render draws the caption and the current option on one line, using the base's
 * font, margins and alignment. SetOptions and SetCurrentOption keep m_current within -1 .. size-1
 * and launch nothing.
 */
#include "gui/a_guioptionbutton.h"

#include "engine/gfx/a_font.h"
#include "gui/a_guieventnames.h"

#include <memory>

namespace GUI {

OptionButton::OptionButton(const std::string& name) : ButtonBase(name) { AddEvent(Events::OptionChanged); }

OptionButton::~OptionButton() = default;

const char* OptionButton::GetType() const { return "OptionButton"; }

// Delegates to ButtonBase so the button also answers to its base kinds' names.
bool OptionButton::IsA(const std::string& type) const { return type == "OptionButton" || ButtonBase::IsA(type); }

// One line: the caption from the left margin, the option ending at the right margin, both at the
// caption's vertical place.
void OptionButton::Render() {
  aFont* font = GetFont();
  if (!font) return;
  font->setScale(GetFontSize());
  const aTextSize caption = font->getTextSize(m_text);
  const float left = static_cast<float>(GetAbsoluteX());
  const float top = static_cast<float>(GetAbsoluteY());

  // Alignment code 0 puts the text m_textExtent.y below the top, 1 centres it and 2 keeps the same
  // margin from the bottom; for example, a height of 40 and a text 16 high centre at top + 12.
  float y = top + m_textExtent.y;
  if (m_textVertAlign == 1) {
    y = top + (m_area.height - caption.height) / 2.0f;
  } else if (m_textVertAlign == 2) {
    y = top + m_area.height - m_textExtent.y - caption.height;
  }
  float x = left + m_textExtent.x;
  float shift = 0.0f;
  // A pressed, enabled button shifts both texts; the option shares y and gets only the horizontal
  // shift.
  if (IsEnabled() && m_pushed) {
    shift = m_pushOffset.x;
    x += m_pushOffset.x;
    y += m_pushOffset.y;
  }
  font->setColor(GetTextColor());
  font->drawText(x, y, m_text);
  if (m_current >= 0 && m_current < static_cast<int32_t>(m_options.size())) {
    const std::wstring& option = m_options[static_cast<size_t>(m_current)];
    // Right-aligned: with left 100, width 200, margin 5 and an option 30 wide, the option starts
    // at x 265.
    font->drawText(left + m_area.width - m_textExtent.x - font->getTextSize(option).width + shift, y, option);
  }
}

void OptionButton::OnClick(MouseEventArgs& args) {
  // Taken before the base call so that a deletion during the Click handlers can be seen
  // afterwards.
  const std::shared_ptr<const bool> alive = LifeToken();
  Widget::OnClick(args);
  // A Click handler may have deleted the button.
  if (!*alive) return;
  const int32_t count = static_cast<int32_t>(m_options.size());
  if (count == 0) return;
  if (args.button == 0) {
    // The left button steps forward and wraps, so with 3 options 2 goes to 0 and -1 goes to 0; the
    // right button steps back, so 0 or -1 goes to 2.
    m_current = m_current + 1 >= count ? 0 : m_current + 1;
  } else if (args.button == 1) {
    m_current = m_current <= 0 ? count - 1 : m_current - 1;
  } else {
    // Other buttons change nothing and launch nothing.
    return;
  }
  WidgetEventArgs changed(this);
  OnOptionChanged(changed);
}

void OptionButton::OnOptionChanged(WidgetEventArgs& args) { LaunchEvent(Events::OptionChanged, args); }

void OptionButton::SetOptions(const std::vector<std::wstring>& options) {
  m_options = options;
  // An index that no longer fits, such as 3 with two new options, becomes -1; an index that still
  // fits is kept even if its text changed.
  if (m_current >= static_cast<int32_t>(m_options.size())) m_current = -1;
}

void OptionButton::SetCurrentOption(int32_t index) {
  m_current = index >= 0 && index < static_cast<int32_t>(m_options.size()) ? index : -1;
}

}  // namespace GUI
