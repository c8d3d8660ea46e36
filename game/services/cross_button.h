// A text button of the search room's item panel that breaks its text into lines to fit its width,
// grows to their height, and strikes the lines through with a pen stroke drawn in one second per
// line once its item is found.
#pragma once

#include "engine/gfx/a_image.h"
#include "gui/a_guibuttonbase.h"

#include <memory>
#include <string>

class CrossButton : public GUI::ButtonBase {
 public:
  explicit CrossButton(const std::string& name);
  ~CrossButton() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;
  void OnUpdate(float seconds) override;
  // Breaks the text at blanks into lines that fit the width; the height follows the lines.
  void OnTextChanged(GUI::WidgetEventArgs& args) override;

  // Switches the strokes on or off. On from the start draws them in line by line; otherwise they
  // appear whole at once.
  void SetAnimated(bool on, bool fromStart);
  bool IsAnimated() const { return m_animated; }
  int GetLineCount() const { return m_lineCount; }

 private:
  // Breaks lines where the text is too wide (line breaks already there stay) and sets the height.
  void LayOutLines();

  // Which of the three strokes of the picture; chosen at the first use.
  int m_variant = -1;
  bool m_animated = false;
  // Lines stroked so far: line i is drawn over the part timer - i of its width.
  float m_timer = 0.0f;
  // Space above and below the lines together.
  int m_margin = 0;
  int m_lineCount = 1;
  float m_lineStep = 0.0f;
  // The button's handle on the stroke picture the GUI hands out.
  std::unique_ptr<aImage> m_stroke;
  GUI::Property m_marginProperty;
};
