#include "gui/a_guicheckbox.h"

#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "gui/a_guieventnames.h"

#include <memory>

namespace GUI {

Checkbox::Checkbox(const std::string& name) : ImageButton(name) {
  AddProperty("Checked", &m_checkedProperty);
  AddEvent(Events::CheckChanged);
}

Checkbox::~Checkbox() = default;

void Checkbox::EndFillProperties() {
  ImageButton::EndFillProperties();
  if (m_checkedProperty.changed) SetChecked(strToBool(m_checkedProperty.text));
}

const char* Checkbox::GetType() const { return "Checkbox"; }

bool Checkbox::IsA(const std::string& type) const { return type == "Checkbox" || ImageButton::IsA(type); }

void Checkbox::Initialize() {
  ImageButton::Initialize();
  m_check = AdoptCompanion("_auto_check");
  if (!m_check) {
    writeLog("Checkbox::Initialize - Check widget for checkbox '%s' not found", m_name.c_str());
    return;
  }
  // A Checked line of the script came before the tick was known.
  m_check->SetVisible(m_checked);
}

// A handler of the state change may delete the box: then the click ends with it.
void Checkbox::OnClick(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  if (args.button == 0) SetChecked(!m_checked);
  if (*alive) ImageButton::OnClick(args);
}

void Checkbox::OnDoubleClick(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  if (args.button == 0) SetChecked(!m_checked);
  if (*alive) ImageButton::OnDoubleClick(args);
}

void Checkbox::SetChecked(bool checked) {
  const std::shared_ptr<const bool> alive = LifeToken();
  // The tick's Show and Hide handlers may delete the box.
  if (m_check) m_check->SetVisible(checked);
  if (!*alive || checked == m_checked) return;
  m_checked = checked;
  WidgetEventArgs args(this);
  OnCheckChanged(args);
}

void Checkbox::OnCheckChanged(WidgetEventArgs& args) { LaunchEvent(Events::CheckChanged, args); }

}  // namespace GUI
