/*
 * Lays out the widget's text as lines of positioned words and draws them with the widget's font.
 * Property changes and text, font and size events only set m_dirty, and LayOut runs at the next
 * OnUpdate, Render, GetTextHeight or GetTextWidth. LayOut calls ScanLine once per line to measure
 * glyphs into m_spans and find a break point, then StoreLine turns those spans into reused Word
 * and Line records with x offsets for alignment and justification. Render starts at the first line
 * the vertical scroll reaches and shifts every word by the horizontal scroll. The scroll bars
 * adopted in Initialize get page and document sizes from here and report positions back through
 * OnHorzScroll and OnVertScroll.
 */
#include "gui/a_guistatictext.h"

#include "engine/gfx/a_font.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/util/a_convert.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiscriptwords.h"
#include "gui/a_guiscrollbar.h"
#include "gui/a_guisubscriber.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

// The HorzFormatting word that selects justified lines, kHorzWidth.
constexpr char kWidth[] = "width";
constexpr wchar_t kBlank = L' ';

// Either character ends a line, and ScanLine consumes a carriage return followed by a line feed as
// one break.
bool isLineBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

// m_words starts with one record, and StoreLine grows it when a layout needs more.
StaticText::StaticText(const std::string& name) : Widget(name), m_words(1) {
  AddProperty("TextNormalColor", &m_normalColorProperty);
  AddProperty("TextDisabledColor", &m_disabledColorProperty);
  AddProperty("HorzFormatting", &m_horzFormatProperty);
  AddProperty("VertFormatting", &m_vertFormatProperty);
  AddProperty(Words::LineSpacing, &m_lineSpacingProperty);
  AddProperty("WordWrap", &m_wordWrapProperty);
}

StaticText::~StaticText() = default;

void StaticText::EndFillProperties() {
  Widget::EndFillProperties();
  // Colours are read as hex text into a packed value, and only when the script set the property.
  if (m_normalColorProperty.changed) m_normalColor = Color::FromPacked(strToHex(m_normalColorProperty.text));
  if (m_disabledColorProperty.changed) m_disabledColor = Color::FromPacked(strToHex(m_disabledColorProperty.text));
  if (m_horzFormatProperty.changed) {
    const char* word = m_horzFormatProperty.text.c_str();
    // Words compare without regard to case, and any unrecognised word falls back to left
    // alignment.
    if (stricmp(word, Words::Center) == 0) {
      m_horzFormat = kHorzCenter;
    } else if (stricmp(word, Words::Right) == 0) {
      m_horzFormat = kHorzRight;
    } else if (stricmp(word, kWidth) == 0) {
      m_horzFormat = kHorzWidth;
    } else {
      m_horzFormat = kHorzLeft;
    }
    // Word x positions depend on the horizontal format, so the layout has to be redone.
    m_dirty = true;
  }
  if (m_vertFormatProperty.changed) {
    const char* word = m_vertFormatProperty.text.c_str();
    if (stricmp(word, Words::Center) == 0) {
      m_vertFormat = kVertCenter;
    } else if (stricmp(word, Words::Bottom) == 0) {
      m_vertFormat = kVertBottom;
    } else {
      m_vertFormat = kVertTop;
    }
    m_dirty = true;
  }
  if (m_lineSpacingProperty.changed) m_lineSpacing = strToFloat(m_lineSpacingProperty.text);
  if (m_wordWrapProperty.changed) {
    // Any non-zero integer turns wrapping on.
    m_wordWrap = strToInt(m_wordWrapProperty.text) != 0;
    m_dirty = true;
  }
}

const char* StaticText::GetType() const { return "StaticText"; }

bool StaticText::IsA(const std::string& type) const { return type == "StaticText"; }

void StaticText::Initialize() {
  Widget::Initialize();
  // Scroll bars are optional and their absence is not reported.
  m_horzBar = dynamic_cast<Scrollbar*>(AdoptCompanion("_auto_hscroll"));
  if (m_horzBar) {
    SubscribeCompanion(m_horzBar, Events::PositionChanged, new _memberBinder<StaticText>(this, &StaticText::OnHorzScroll));
    // The page size equals the visible width, so the bar's document size set by LayOut and this
    // page use the same pixel units.
    m_horzBar->SetPageSize(m_area.width);
  }
  m_vertBar = dynamic_cast<Scrollbar*>(AdoptCompanion("_auto_vscroll"));
  if (m_vertBar) {
    SubscribeCompanion(m_vertBar, Events::PositionChanged, new _memberBinder<StaticText>(this, &StaticText::OnVertScroll));
    m_vertBar->SetPageSize(m_area.height);
  }
  // Both scroll offsets start at the top left, whatever the bars held before.
  m_horzScroll = 0.0f;
  m_vertScroll = 0.0f;
}

void StaticText::OnUpdate(float seconds) {
  // The layout is brought up to date before the base update runs.
  if (m_dirty) LayOut();
  Widget::OnUpdate(seconds);
}

void StaticText::OnTextChanged(WidgetEventArgs& args) {
  m_dirty = true;
  Widget::OnTextChanged(args);
}

void StaticText::OnFontChanged(WidgetEventArgs& args) {
  m_dirty = true;
  Widget::OnFontChanged(args);
}

void StaticText::OnSized(WidgetEventArgs& args) {
  m_dirty = true;
  if (m_horzBar) m_horzBar->SetPageSize(m_area.width);
  if (m_vertBar) m_vertBar->SetPageSize(m_area.height);
  Widget::OnSized(args);
}

bool StaticText::OnHorzScroll(const EventArgs&) {
  // The bar's position is used directly as a pixel offset: Render subtracts it from x, and for the
  // vertical axis divides it by the line pitch.
  if (m_horzBar) m_horzScroll = m_horzBar->GetScrollPosition();
  return true;
}

bool StaticText::OnVertScroll(const EventArgs&) {
  if (m_vertBar) m_vertScroll = m_vertBar->GetScrollPosition();
  return true;
}

float StaticText::GetTextHeight() {
  if (m_dirty) LayOut();
  // With a vertical bar the extra height scrolls, so the reported height is capped; for example, a
  // block 300 high in a widget 200 high reports 200.
  if (m_vertBar && m_textHeight > m_area.height) return m_area.height;
  return m_textHeight;
}

float StaticText::GetTextWidth() {
  if (m_dirty) LayOut();
  return m_textWidth;
}

// ---- Layout ----

void StaticText::LayOut() {
  // The flag is cleared before the font check, so a widget without a font does not retry every
  // frame and keeps its previous layout.
  m_dirty = false;
  aFont* font = GetFont(false);
  if (!font) return;
  // The scale must be set before measuring; ScanLine works in unscaled units and StoreLine
  // multiplies by this scale.
  font->setScale(GetFontSize(false));
  const float scale = font->getScale();
  m_textWidth = 0.0f;
  m_lineCount = 0;
  m_wordCount = 0;
  // Justified formatting forces wrapping even when WordWrap is off.
  const bool wrap = m_wordWrap || m_horzFormat == kHorzWidth;
  // ScanLine always returns a next position past position, so the loop ends. Empty text gives no
  // lines, and a final line break adds no empty line.
  for (size_t position = 0; position < m_text.size();) {
    const Scan scan = ScanLine(*font, position, wrap);
    StoreLine(scan, scale);
    position = scan.next;
  }
  // Spacing falls only between lines: 3 lines of height 16 with spacing 4 give 3*16 + 2*4 = 56.
  m_textHeight = m_lineCount == 0 ? 0.0f
                                  : static_cast<float>(m_lineCount) * font->getLineHeight() +
                                        static_cast<float>(m_lineCount - 1) * m_lineSpacing;
  // The bars scroll over the widest line and the whole block.
  if (m_horzBar) m_horzBar->SetDocumentSize(m_textWidth);
  if (m_vertBar) m_vertBar->SetDocumentSize(m_textHeight);
}

// Walks the characters as the font's drawText does (a glyph's lead offset before every character
// but the line's first, then its width, then its trail offset and the character spacing; underline
// marks and characters without a glyph move nothing), so a line measured to fit is drawn inside the
// widget. A line breaks at its last break point, the start of a run of blanks after a non-blank,
// when a glyph would reach past the widget's right edge; a line without one overflows.
StaticText::Scan StaticText::ScanLine(const aFont& font, size_t start, bool wrap) {
  // The limit is in scaled pixels, so every unscaled glyph end is multiplied by the scale before
  // it is compared with it.
  const float limit = m_area.width;
  const float scale = font.getScale();
  // With an underline offset, '_' serves as a mark and is neither drawn nor measured.
  const bool marks = font.getUnderlineOffset() != 0.0f;
  m_spans.clear();
  float pen = 0.0f, extent = 0.0f, breakExtent = 0.0f;
  bool inWord = false, hasBreak = false, wrapped = false;
  size_t breakAt = 0, breakSpans = 0, i = start;
  for (; i < m_text.size() && !isLineBreak(m_text[i]); ++i) {
    const wchar_t c = m_text[i];
    const uint32_t code = static_cast<uint32_t>(c);
    const bool drawn = !(marks && c == L'_') && font.hasGlyph(code);
    // Leaving out the lead offset on the line's first character keeps a line's x measure starting
    // at 0.
    const float lead = drawn && i > start ? font.getGlyphAdvance(static_cast<uint16_t>(code)) : 0.0f;
    const float glyphStart = pen + lead;
    // A character that draws nothing takes the current extent, so on its own it never pushes the
    // line past the limit.
    const float glyphEnd = drawn ? glyphStart + font.getGlyph(static_cast<uint16_t>(code)).width : extent;
    if (c == kBlank) {
      // Only the first blank after a word records a break point, so breakExtent is the width up to
      // that word's last glyph.
      if (inWord) {
        m_spans.back().end = i;
        inWord = false;
        hasBreak = true;
        breakAt = i;
        breakExtent = extent;
        breakSpans = m_spans.size();
      }
    } else {
      // A line can break only after one of its words has ended, so a line's first word is never
      // split; if it is too wide, the line overflows.
      if (wrap && hasBreak && glyphEnd * scale > limit) {
        wrapped = true;
        break;
      }
      if (!inWord) {
        // The span's x is where its first glyph starts, after the lead offset, or the pen position
        // if that glyph draws nothing.
        m_spans.push_back(Span{i, i, drawn ? glyphStart : pen});
        inWord = true;
      }
      // Blanks are not drawn: a line's width ends at its last visible glyph.
      if (drawn) extent = glyphEnd;
    }
    // Only characters that draw move the pen, blanks with a glyph included.
    if (drawn) pen = glyphEnd + font.getGlyphOffset(static_cast<uint16_t>(code)) + font.getCharSpacing();
  }
  // Closes a word that runs to the end of the line or of the text.
  if (inWord) m_spans.back().end = i;

  Scan scan;
  if (wrapped) {
    // Keeps the words before the break and drops the one that did not fit.
    m_spans.resize(breakSpans);
    scan.end = breakAt;
    scan.width = breakExtent;
    scan.wrapped = true;
    // The blanks at the break belong to neither line.
    scan.next = breakAt;
    while (scan.next < m_text.size() && m_text[scan.next] == kBlank) ++scan.next;
  } else {
    scan.end = i;
    scan.width = extent;
    // A carriage return and a line feed after it are one break.
    scan.next = i;
    // For example, with "ab\r\nc" scanning stops at 2 and the next line starts at 4.
    if (i < m_text.size()) scan.next += m_text[i] == L'\r' && i + 1 < m_text.size() && m_text[i + 1] == L'\n' ? 2 : 1;
  }
  return scan;
}

void StaticText::StoreLine(const Scan& scan, float scale) {
  const float limit = m_area.width;
  // The width is scaled here and compared with the widget width, which is in scaled pixels.
  const float width = scan.width * scale;
  float left = 0.0f;
  if (m_horzFormat == kHorzCenter) {
    left = std::floor((limit - width) * 0.5f);
  } else if (m_horzFormat == kHorzRight) {
    // Becomes negative when the line is wider than the widget, so the line overflows to the left.
    left = limit - width;
  }
  // Justified lines spread the free width over the blanks after the first word; the last line of a
  // paragraph stays as it is.
  float extra = 0.0f;
  // Only lines ended by wrapping that are narrower than the widget are justified.
  if (m_horzFormat == kHorzWidth && scan.wrapped && limit > width && !m_spans.empty()) {
    // Counts from the end of the first word to scan.end, the break point, so blanks at the break
    // are not counted; 30 free pixels over 3 blanks give 10 pixels per blank.
    const auto blanks = std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_spans.front().end),
                                   m_text.begin() + static_cast<std::ptrdiff_t>(scan.end), kBlank);
    if (blanks > 0) extra = (limit - width) / static_cast<float>(blanks);
  }

  // Records only grow; those past m_lineCount keep stale contents that Render never reads.
  if (m_lines.size() <= m_lineCount) m_lines.resize(m_lineCount + 1);
  Line& line = m_lines[m_lineCount++];
  line.firstWord = m_wordCount;
  line.wordCount = static_cast<uint32_t>(m_spans.size());
  size_t blanksBefore = 0;
  for (size_t k = 0; k < m_spans.size(); ++k) {
    const Span& span = m_spans[k];
    if (k > 0) {
      // Adds the blanks between this word and the previous one, so each word moves right by extra
      // times the blanks to its left: with extra 10, the second word moves 10 and the third 20
      // when each gap is one blank.
      blanksBefore += static_cast<size_t>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_spans[k - 1].end),
                                                     m_text.begin() + static_cast<std::ptrdiff_t>(span.start), kBlank));
    }
    if (m_words.size() <= m_wordCount) m_words.resize(m_wordCount + 1);
    Word& word = m_words[m_wordCount++];
    word.text.assign(m_text, span.start, span.end - span.start);
    // The alignment offset, the scaled measured position and the justification share.
    word.x = left + span.x * scale + extra * static_cast<float>(blanksBefore);
  }
  // Lines are compared at their scaled widths.
  m_textWidth = std::max(m_textWidth, width);
}

// ---- Drawing ----

void StaticText::Render() {
  // A text changed since the last update is drawn as it now reads.
  if (m_dirty) LayOut();
  aFont* font = GetFont(false);
  // Nothing is drawn for empty text or when there is no font.
  if (!font || m_lineCount == 0) return;
  const int x = GetAbsoluteX(), y = GetAbsoluteY();
  aGraphServer* graphics = GraphServer();
  // The caller's viewport is restored at the end, so the clip set here affects only this widget.
  const aRect remembered = graphics ? graphics->getViewport() : aRect{};
  if (graphics) {
    // Along an axis without a bar the text may spill out of the widget.
    aRect clip{0, 0, graphics->getScreenWidth(), graphics->getScreenHeight()};
    if (m_horzBar) {
      // Positions pass through ClampTo16 because aRect holds 16-bit coordinates.
      clip.x = ClampTo16(x);
      clip.width = m_area.width;
    }
    if (m_vertBar) {
      clip.y = ClampTo16(y);
      clip.height = m_area.height;
    }
    // Intersecting with the remembered viewport keeps the text inside any enclosing clip.
    graphics->setViewport(remembered.intersect(clip));
  }

  font->setScale(GetFontSize(false));
  // The disabled colour is used whenever the widget is not enabled, and the widget's alpha tints
  // both colours.
  font->setColor(Tint(IsEnabled(false) ? m_normalColor : m_disabledColor, GetAlpha(false)));
  // The distance from one line's top to the next.
  const float pitch = font->getLineHeight() + m_lineSpacing;
  const float height = m_area.height;
  // Scrolling moves by whole lines; a position past the text shows its last line.
  long first = pitch > 0.0f ? std::lround(m_vertScroll / pitch) : 0;
  first = std::clamp(first, 0L, static_cast<long>(m_lineCount) - 1);
  float top = static_cast<float>(y);
  if (m_vertFormat == kVertBottom) {
    // Becomes negative for a block taller than the widget, which then starts above the widget's
    // top.
    top += height - m_textHeight;
  } else if (m_vertFormat == kVertCenter) {
    top += std::floor((height - m_textHeight) * 0.5f);
  }
  const float left = static_cast<float>(x) - m_horzScroll;
  float offset = 0.0f;
  // Lines whose top lies below the widget's height are not drawn.
  for (uint32_t index = static_cast<uint32_t>(first); index < m_lineCount && offset <= height; ++index) {
    const Line& line = m_lines[index];
    for (uint32_t k = 0; k < line.wordCount; ++k) {
      const Word& word = m_words[line.firstWord + k];
      // Each word is drawn at its own x, so the blanks between words are never drawn.
      font->drawText(left + word.x, top + offset, word.text);
    }
    offset += pitch;
  }
  // Restores the viewport saved above.
  if (graphics) graphics->setViewport(remembered);
}

}  // namespace GUI
