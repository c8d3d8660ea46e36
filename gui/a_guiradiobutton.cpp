/*
 * Adds a group number, read from GroupID, to the check box and replaces its click handling: left
 * clicks only check, and checking unchecks same-group siblings in OnCheckChanged. Each step that
 * can run handlers holds a life token and stops once the button is gone.
 */
#include "gui/a_guiradiobutton.h"

#include "engine/util/a_convert.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace GUI {

RadioButton::RadioButton(const std::string& name) : Checkbox(name) { AddProperty("GroupID", &m_groupIdProperty); }

RadioButton::~RadioButton() = default;

void RadioButton::EndFillProperties() {
  Checkbox::EndFillProperties();
  if (m_groupIdProperty.changed) m_groupId = strToInt(m_groupIdProperty.text);
}

const char* RadioButton::GetType() const { return "RadioButton"; }

bool RadioButton::IsA(const std::string& type) const { return type == "RadioButton" || Checkbox::IsA(type); }

// The widget's own click events, without the check box's toggle.
void RadioButton::OnClick(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  // Checks before the base click events, so Click handlers see the new state; a button that is
  // already checked is never toggled off.
  if (args.button == 0 && !m_checked) SetChecked(true);
  if (*alive) Widget::OnClick(args);
}

void RadioButton::OnDoubleClick(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  if (args.button == 0 && !m_checked) SetChecked(true);
  if (*alive) Widget::OnDoubleClick(args);
}

void RadioButton::OnCheckChanged(WidgetEventArgs&) {
  // An unchecked button returns here, so unchecking a sibling never starts a second sweep.
  if (!m_checked || m_groupId == 0 || !m_parent) return;
  const std::shared_ptr<const bool> alive = LifeToken();
  // By index: handlers of the unchecked buttons' events may change the tree.
  const std::vector<Widget*>& siblings = m_parent->GetChildren();
  for (size_t i = 0; *alive && i < siblings.size(); ++i) {
    Widget* sibling = siblings[i];
    // IsA filters before the cast; the button itself is skipped.
    auto* radio = sibling != this && sibling->IsA("RadioButton") ? dynamic_cast<RadioButton*>(sibling) : nullptr;
    if (radio && radio->m_groupId == m_groupId && radio->m_checked) radio->SetChecked(false);
  }
}

}  // namespace GUI
