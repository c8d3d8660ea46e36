// A check box that belongs to a numbered group: checking it unchecks the checked radio buttons of
// the same group among its siblings, and clicking a checked one leaves it checked. Group 0 is no
// group. Its state changes launch no CheckChanged; listeners watch the clicks.
#pragma once

#include "gui/a_guicheckbox.h"

#include <cstdint>
#include <string>

namespace GUI {

class RadioButton : public Checkbox {
 public:
  explicit RadioButton(const std::string& name);
  ~RadioButton() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void OnClick(MouseEventArgs& args) override;
  void OnDoubleClick(MouseEventArgs& args) override;
  void OnCheckChanged(WidgetEventArgs& args) override;

  int32_t GetGroupID() const { return m_groupId; }

 protected:
  int32_t m_groupId = 0;

 private:
  Property m_groupIdProperty;
};

}  // namespace GUI
