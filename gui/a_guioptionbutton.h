// A button that steps through a list of option texts, forward on a left click and back on a right
// one, and shows the current option at its right edge beside the caption at its left. The program
// fills the options; there is no script property for them.
#pragma once

#include "gui/a_guibuttonbase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GUI {

class OptionButton : public ButtonBase {
 public:
  explicit OptionButton(const std::string& name);
  ~OptionButton() override;

  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;
  void OnClick(MouseEventArgs& args) override;
  virtual void OnOptionChanged(WidgetEventArgs& args);

  // The current option stays when it is still in the list, else none is chosen.
  void SetOptions(const std::vector<std::wstring>& options);
  const std::vector<std::wstring>& GetOptions() const { return m_options; }
  // -1, or an index outside the list, chooses none. Launches nothing.
  void SetCurrentOption(int32_t index);
  int32_t GetCurrentOption() const { return m_current; }

 protected:
  int32_t m_current = -1;
  std::vector<std::wstring> m_options;
};

}  // namespace GUI
