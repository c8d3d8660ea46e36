// A text button of the search room's item panel that breaks its text into lines to fit its width,
// grows to their height, and strikes the lines through with a pen stroke drawn in one second per
// line once its item is found. A text a little too wide for one line is drawn instead in the
// largest of the script's smaller faces (FitFonts) that holds it, at that face's own size: glyphs
// scaled at every draw lose strokes on the way to the screen. Each stroke spans the words of its
// line.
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
  // Breaks the text at blanks into lines that fit the width (or keeps it on one line in a smaller
  // face); the height follows the lines. Strokes already drawn in full cover the new lines too.
  void OnTextChanged(GUI::WidgetEventArgs& args) override;

  // Switches the strokes on or off. On from the start draws them in line by line; otherwise they
  // appear whole at once.
  void SetAnimated(bool on, bool fromStart);
  bool IsAnimated() const { return m_animated; }
  int GetLineCount() const { return m_lineCount; }
  // The smaller face the text is drawn in, or null while it is in the button's font.
  aFont* GetFitFont() const { return m_fitFont; }
  // The faces a text too wide for one line may take (FitFonts), largest first.
  const std::vector<aFont*>& GetFitFonts() const { return m_fitFonts; }
  // Where line i's stroke lies on the screen (empty while it is not drawn).
  aRect GetStrokeRect(int line) const;

 private:
  // Breaks lines where the text is too wide (line breaks already there stay) and sets the height.
  void LayOutLines();
  // The size the text is drawn at: the button's own or its window's.
  float FontSize() const;
  // Gives the button back the font it had before a smaller face stood in for it.
  void DropFitFont();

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
  // The faces a text too wide for one line may take, largest first.
  std::vector<aFont*> m_fitFonts;
  // The face that stands in for the button's font, and the font of its own it had before (null:
  // its window's).
  aFont* m_fitFont = nullptr;
  aFont* m_ownFont = nullptr;
  // The button's handle on the stroke picture the GUI hands out.
  std::unique_ptr<aImage> m_stroke;
  GUI::Property m_marginProperty;
  GUI::Property m_fitFontsProperty;
};
