// A text button of the search room's item panel that breaks its text into lines to fit its width,
// grows to their height, and strikes the lines through with a pen stroke drawn in one second per
// line once its item is found. With a fit scale below 1 a text a little too wide for one line is
// drawn that much smaller instead of wrapping. Each stroke spans the words of its line.
#pragma once

#include "engine/gfx/a_image.h"
#include "gui/a_guibuttonbase.h"

#include <memory>
#include <string>
#include <vector>

class CrossButton : public GUI::ButtonBase {
 public:
  explicit CrossButton(const std::string& name);
  ~CrossButton() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;
  void OnUpdate(float seconds) override;
  // Breaks the text at blanks into lines that fit the width (or shrinks it onto one line); the
  // height follows the lines. Strokes already drawn in full cover the new lines too.
  void OnTextChanged(GUI::WidgetEventArgs& args) override;

  // Switches the strokes on or off. On from the start draws them in line by line; otherwise they
  // appear whole at once.
  void SetAnimated(bool on, bool fromStart);
  bool IsAnimated() const { return m_animated; }
  int GetLineCount() const { return m_lineCount; }
  // The scale of the font the text is drawn at, relative to the size it inherits.
  float GetFitScale() const { return m_fit; }
  // Where line i's stroke lies on the screen (empty while it is not drawn).
  aRect GetStrokeRect(int line) const;

 private:
  // Breaks lines where the text is too wide (line breaks already there stay) and sets the height.
  void LayOutLines();
  // The size the text has when it is not shrunk: the button's own or its window's.
  float FullFontSize() const;

  // Which of the three strokes of the picture; chosen at the first use.
  int m_variant = -1;
  bool m_animated = false;
  // Lines stroked so far: line i is drawn over the part timer - i of its width.
  float m_timer = 0.0f;
  // Space above and below the lines together.
  int m_margin = 0;
  int m_lineCount = 1;
  float m_lineStep = 0.0f;
  // The width of each line's words, in pixels as drawn.
  std::vector<float> m_lineWidths;
  // The smallest scale allowed to keep a text on one line, and the scale taken.
  float m_minFit = 1.0f;
  float m_fit = 1.0f;
  // While shrunk: the size of its own it had before (0: its window's) and the full size.
  float m_ownSize = 0.0f;
  float m_fullSize = 1.0f;
  // The button's handle on the stroke picture the GUI hands out.
  std::unique_ptr<aImage> m_stroke;
  GUI::Property m_marginProperty;
  GUI::Property m_fitProperty;
};
