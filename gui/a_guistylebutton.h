// A button whose face is drawn by the GUI server's styles, one per state (normal, disabled, hover,
// pushed), the hover style fading in over the normal one; pressing, clicks and the caption are the
// button base's.
#pragma once

#include "gui/a_guibuttonbase.h"

#include <string>

namespace GUI {

class StyleButton : public ButtonBase {
 public:
  explicit StyleButton(const std::string& name);
  ~StyleButton() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;

  const Style* GetStyle(State state) const { return m_styles[state]; }

 protected:
  // The server's; null for none.
  Style* m_styles[kStateCount] = {};

 private:
  Property m_props[kStateCount];
};

}  // namespace GUI
