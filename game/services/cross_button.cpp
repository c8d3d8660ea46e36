#include "game/services/cross_button.h"

#include "engine/gfx/a_font.h"
#include "engine/util/a_convert.h"
#include "game/app/names.h"
#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiwidgetfactory.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>

namespace {
GUI::WidgetRegistration<CrossButton> s_registration(names::kCrossButtonType);
// The stroke picture holds this many strokes, one above the other.
const int kStrokeVariants = 3;
}  // namespace

CrossButton::CrossButton(const std::string& name) : GUI::ButtonBase(name) {
  AddProperty(names::kCrossMarginProperty, &m_marginProperty);
  if (const aImage* stroke = GUI::HostImage(names::kCrossStrokeImage)) m_stroke = std::make_unique<aImage>(*stroke);
}

CrossButton::~CrossButton() = default;

void CrossButton::EndFillProperties() {
  GUI::ButtonBase::EndFillProperties();
  if (m_marginProperty.changed) {
    m_margin = strToInt(m_marginProperty.text);
    // The script's text was laid out before the margin was known.
    LayOutLines();
  }
}

const char* CrossButton::GetType() const { return names::kCrossButtonClass; }

bool CrossButton::IsA(const std::string& type) const { return type == names::kCrossButtonClass || GUI::ButtonBase::IsA(type); }

void CrossButton::OnTextChanged(GUI::WidgetEventArgs& args) {
  LayOutLines();
  GUI::ButtonBase::OnTextChanged(args);
}

void CrossButton::LayOutLines() {
  m_lineCount = 1;
  aFont* font = GetFont();
  if (font) {
    font->setScale(GetFontSize());
    const float width = m_area.width;
    size_t lineStart = 0;
    // The blank before the word being measured; a break goes there.
    size_t lastBlank = std::wstring::npos;
    for (size_t at = 0; at <= m_text.size(); ++at) {
      const wchar_t c = at < m_text.size() ? m_text[at] : L' ';
      if (c == L'\n') {
        // A break the text brings with it.
        ++m_lineCount;
        lineStart = at + 1;
        lastBlank = std::wstring::npos;
        continue;
      }
      if (c != L' ') continue;
      if (lastBlank != std::wstring::npos &&
          font->getTextSize(m_text.substr(lineStart, at - lineStart)).width > width) {
        m_text[lastBlank] = L'\n';
        ++m_lineCount;
        lineStart = lastBlank + 1;
      }
      lastBlank = at;
    }
    m_lineStep = font->getLineHeight() + m_lineSpacing;
    const int height = static_cast<int>(std::lround(m_lineStep * m_lineCount - m_lineSpacing)) + m_margin;
    SetSize(m_area.width, static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF)));
  }
}

void CrossButton::SetAnimated(bool on, bool fromStart) {
  if (on == m_animated) return;
  m_animated = on;
  if (!on) return;
  m_timer = fromStart ? 0.0f : static_cast<float>(m_lineCount);
  if (m_variant < 0) m_variant = crtRand() % kStrokeVariants;
}

void CrossButton::OnUpdate(float seconds) {
  if (m_animated) m_timer = std::min(m_timer + seconds, static_cast<float>(m_lineCount));
  GUI::ButtonBase::OnUpdate(seconds);
}

void CrossButton::Render() {
  GUI::ButtonBase::Render();
  if (!m_animated || !m_stroke || m_variant < 0) return;
  const int strokeWidth = m_stroke->getWidth();
  const int strokeHeight = m_stroke->getHeight() / kStrokeVariants;
  for (int line = 0; line < m_lineCount; ++line) {
    const int width = std::min(static_cast<int>((m_timer - line) * strokeWidth), strokeWidth);
    if (width <= 0) break;
    const aRect source{0, static_cast<int16_t>(m_variant * strokeHeight), static_cast<uint16_t>(width),
                       static_cast<uint16_t>(strokeHeight)};
    const int top = GetAbsoluteY() + m_margin / 2 + static_cast<int>(line * m_lineStep);
    const aRect destination{GUI::ClampTo16(GetAbsoluteX()), GUI::ClampTo16(top), source.width, source.height};
    GUI::DrawImagePart(m_stroke.get(), source, destination, GUI::WhiteTint(GetAlpha()));
  }
}
