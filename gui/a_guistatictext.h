// Text in the widget's bitmap font, broken into lines at line breaks and, with wrapping on, at blanks
// so that lines fit the widget's width; lines are aligned left, centred, right or justified, the block
// to the top, centre or bottom, and the block scrolls with the optional scroll bars
// "<name>_auto_hscroll" and "<name>_auto_vscroll". Text is clipped to the widget only along an axis
// that has a bar. Changes only mark the layout as due; it runs at the next update or GetTextHeight.
// Game screens size boxes around it through GetTextHeight.
#pragma once

#include "gui/a_guicolor.h"
#include "gui/a_guiforward.h"
#include "gui/a_guiwidget.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GUI {

class StaticText : public Widget {
 public:
  enum HorzFormat : int32_t { kHorzCenter = 0, kHorzLeft = 1, kHorzRight = 2, kHorzWidth = 5 };
  enum VertFormat : int32_t { kVertCenter = 0, kVertTop = 3, kVertBottom = 4 };

  explicit StaticText(const std::string& name);

  ~StaticText() override;
  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  // Finds and adopts the scroll bars and listens to their positions.
  void Initialize() override;
  void Render() override;
  void OnUpdate(float seconds) override;
  void OnTextChanged(WidgetEventArgs& args) override;
  void OnFontChanged(WidgetEventArgs& args) override;
  // The bars' page sizes follow the widget's size.
  void OnSized(WidgetEventArgs& args) override;

  // Take the bar's position as the scroll offset of its axis.
  virtual bool OnHorzScroll(const EventArgs& args);
  virtual bool OnVertScroll(const EventArgs& args);

  // The laid-out block's height, no more than the widget's height when a vertical bar scrolls it.
  float GetTextHeight();
  // The widest laid-out line's width: more than the widget's where a line does not break.
  float GetTextWidth();

 protected:
  // A run of non-blank characters and the x of its first glyph from the widget's left edge.
  struct Word {
    std::wstring text;
    float x = 0.0f;
  };
  struct Line {
    uint32_t firstWord = 0;
    uint32_t wordCount = 0;
  };

  // Breaks the text into lines of words with their positions, and hands the block's size to the bars.
  void LayOut();

  // Word records are reused from one layout to the next; the first counts are in use.
  std::vector<Word> m_words;
  uint32_t m_wordCount = 0;
  std::vector<Line> m_lines;
  uint32_t m_lineCount = 0;
  float m_textHeight = 0.0f;
  // The widest line.
  float m_textWidth = 0.0f;
  bool m_dirty = false;
  float m_horzScroll = 0.0f;
  float m_vertScroll = 0.0f;
  Scrollbar* m_horzBar = nullptr;
  Scrollbar* m_vertBar = nullptr;
  HorzFormat m_horzFormat = kHorzLeft;
  VertFormat m_vertFormat = kVertTop;
  bool m_wordWrap = true;
  float m_lineSpacing = 0.0f;
  Color m_normalColor;
  Color m_disabledColor;

 private:
  // A word found while scanning a line: characters start .. end of the text, x in unscaled pixels.
  struct Span {
    size_t start = 0;
    size_t end = 0;
    float x = 0.0f;
  };
  // One line from position start: where the next line begins, its measured width in unscaled
  // pixels (the drawn glyphs' extent), and whether it was ended by wrapping.
  struct Scan {
    size_t end = 0;
    size_t next = 0;
    float width = 0.0f;
    bool wrapped = false;
  };
  Scan ScanLine(const aFont& font, size_t start, bool wrap);
  void StoreLine(const Scan& scan, float scale);

  // Words of the line being laid out.
  std::vector<Span> m_spans;
  Property m_normalColorProperty;
  Property m_disabledColorProperty;
  Property m_horzFormatProperty;
  Property m_vertFormatProperty;
  Property m_lineSpacingProperty;
  Property m_wordWrapProperty;
};

}  // namespace GUI
