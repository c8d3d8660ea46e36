#include "game/services/cross_button.h"

#include "engine/gfx/a_font.h"
#include "engine/util/a_convert.h"
#include "game/core/names.h"
#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiwidgetfactory.h"
#include "gui/a_guiwidgethost.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
GUI::WidgetRegistration<CrossButton> s_registration(names::kCrossButtonType);
// The stroke picture holds this many strokes, one above the other.
const int kStrokeVariants = 3;
}  // namespace

CrossButton::CrossButton(const std::string& name) : GUI::ButtonBase(name) {
  AddProperty(names::kCrossMarginProperty, &m_marginProperty);
  AddProperty(names::kCrossFitFontsProperty, &m_fitFontsProperty);
  if (const aImage* stroke = GUI::HostImage(names::kCrossStrokeImage)) m_stroke = std::make_unique<aImage>(*stroke);
}

CrossButton::~CrossButton() = default;

void CrossButton::EndFillProperties() {
  GUI::ButtonBase::EndFillProperties();
  bool again = false;
  if (m_marginProperty.changed) {
    m_margin = strToInt(m_marginProperty.text);
    again = true;
  }
  if (m_fitFontsProperty.changed) {
    DropFitFont();
    m_fitFonts.clear();
    GUI::WidgetHost* host = GUI::WidgetHost::Current();
    std::istringstream fonts(m_fitFontsProperty.text);
    for (std::string font; fonts >> font;) {
      // The host logs a name it does not know; the line does without that face.
      if (aFont* face = host ? host->GetFont(font) : nullptr) m_fitFonts.push_back(face);
    }
    again = true;
  }
  // The script's text was laid out before the margin and the faces were known.
  if (again) LayOutLines();
}

const char* CrossButton::GetType() const { return names::kCrossButtonClass; }

bool CrossButton::IsA(const std::string& type) const { return type == names::kCrossButtonClass || GUI::ButtonBase::IsA(type); }

void CrossButton::OnTextChanged(GUI::WidgetEventArgs& args) {
  const bool struckThrough = m_animated && m_timer >= static_cast<float>(m_lineCount);
  LayOutLines();
  // The panel's lines serve one item after another: a line struck through in full stays so over
  // however many lines its new text takes.
  if (struckThrough) m_timer = static_cast<float>(m_lineCount);
  GUI::ButtonBase::OnTextChanged(args);
}

float CrossButton::FontSize() const {
  const float size = GetFontSize();
  return size > 0.0f ? size : 1.0f;
}

void CrossButton::DropFitFont() {
  // A font the script gave the button since the face stood in is its own, and stays.
  if (m_fitFont && GetFont(true) == m_fitFont) SetFont(m_ownFont);
  m_fitFont = nullptr;
  m_ownFont = nullptr;
}

void CrossButton::LayOutLines() {
  m_lineCount = 1;
  m_lineWidths.clear();
  DropFitFont();
  aFont* font = GetFont();
  if (!font) return;
  const float size = FontSize();
  const float width = m_area.width;
  font->setScale(size);
  // Lines keep the step of the button's font, so a line in a smaller face is as high as the others.
  m_lineStep = font->getLineHeight() + m_lineSpacing;

  if (m_text.find(L'\n') == std::wstring::npos && font->getTextSize(m_text).width > width) {
    // A little too wide: the largest smaller face that holds it, at the same size.
    for (aFont* face : m_fitFonts) {
      face->setScale(size);
      if (face->getTextSize(m_text).width > width) continue;
      m_ownFont = GetFont(true);
      m_fitFont = face;
      SetFont(face);
      break;
    }
  }

  if (!m_fitFont) {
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
      if (lastBlank != std::wstring::npos && font->getTextSize(m_text.substr(lineStart, at - lineStart)).width > width) {
        m_text[lastBlank] = L'\n';
        ++m_lineCount;
        lineStart = lastBlank + 1;
      }
      lastBlank = at;
    }
  }
  aFont* drawn = m_fitFont ? m_fitFont : font;
  for (size_t start = 0; start <= m_text.size();) {
    size_t end = m_text.find(L'\n', start);
    if (end == std::wstring::npos) end = m_text.size();
    m_lineWidths.push_back(drawn->getTextSize(m_text.substr(start, end - start)).width);
    start = end + 1;
  }
  const int height = static_cast<int>(std::lround(m_lineStep * m_lineCount - m_lineSpacing)) + m_margin;
  SetSize(m_area.width, static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF)));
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

aRect CrossButton::GetStrokeRect(int line) const {
  if (!m_animated || !m_stroke || m_variant < 0 || line < 0 || line >= m_lineCount) return aRect{};
  const float drawn = std::clamp(m_timer - static_cast<float>(line), 0.0f, 1.0f);
  const float words = static_cast<size_t>(line) < m_lineWidths.size() ? m_lineWidths[line] : m_area.width;
  const float span = words + 2.0f * names::kCrossStrokeOverhang;
  const int x = GetAbsoluteX() + static_cast<int>(std::lround(GetCaptionLeft(words) - names::kCrossStrokeOverhang));
  const int y = GetAbsoluteY() + m_margin / 2 + static_cast<int>(line * m_lineStep);
  const int strokeHeight = m_stroke->getHeight() / kStrokeVariants;
  return aRect{GUI::ClampTo16(x), GUI::ClampTo16(y), static_cast<uint16_t>(std::max(0L, std::lround(span * drawn))),
               static_cast<uint16_t>(strokeHeight)};
}

void CrossButton::Render() {
  GUI::ButtonBase::Render();
  if (!m_animated || !m_stroke || m_variant < 0) return;
  const int strokeWidth = m_stroke->getWidth();
  const int strokeHeight = m_stroke->getHeight() / kStrokeVariants;
  for (int line = 0; line < m_lineCount; ++line) {
    const float drawn = std::min(m_timer - static_cast<float>(line), 1.0f);
    if (drawn <= 0.0f) break;
    const aRect destination = GetStrokeRect(line);
    if (destination.width == 0) break;
    // The stroke is stretched over the words; as it is drawn in, it uncovers its own picture.
    const aRect source{0, static_cast<int16_t>(m_variant * strokeHeight),
                       static_cast<uint16_t>(std::max(1L, std::lround(strokeWidth * drawn))), static_cast<uint16_t>(strokeHeight)};
    GUI::DrawImagePart(m_stroke.get(), source, destination, GUI::WhiteTint(GetAlpha()));
  }
}
