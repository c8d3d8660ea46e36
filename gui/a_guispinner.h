// A number the player types or steps: an edit box holding the value as text and two buttons that add
// or subtract the step, the value kept between a minimum and a maximum and shown in decimal,
// hexadecimal or floating point. The three parts are widgets of the script named after the spinner
// ("<name>_auto_editbox", "<name>_auto_incbtn", "<name>_auto_decbtn"), found and adopted at
// Initialize. A press reads the edit box first, so the step applies to what the player typed; held
// buttons repeat through the widget's mouse auto-repeat. The spinner's script properties are accepted
// and left unused: code sets the range, the step and the mode.
#pragma once

#include "gui/a_guiforward.h"
#include "gui/a_guiwidget.h"

#include <cstdint>
#include <string>

namespace GUI {

class Editbox;

class Spinner : public Widget {
 public:
  enum InputMode : int32_t { kDecimal = 0, kHexadecimal = 1, kFloat = 2 };

  explicit Spinner(const std::string& name);

  ~Spinner() override;
  const char* GetType() const override;
  // Only "Spinner", compared exactly.
  bool IsA(const std::string& type) const override;
  // Finds the three parts (each missing one is logged) and listens to them.
  void Initialize() override;

  // The edit box's text read in the input mode; 0 for text that is no number, or without an edit box.
  virtual float GetTextValue() const;
  // The value in the input mode; decimal and hexadecimal drop the fraction.
  virtual std::wstring FormatValue() const;
  // The value read from the edit box plus or minus the step; answer true.
  virtual bool OnIncrease(const EventArgs& args);
  virtual bool OnDecrease(const EventArgs& args);
  virtual bool OnEditboxTextChanged(const EventArgs& args);
  virtual void OnMinimumValueChanged(WidgetEventArgs& args);
  virtual void OnMaximumValueChanged(WidgetEventArgs& args);
  virtual void OnValueChanged(WidgetEventArgs& args);
  virtual void OnStepChanged(WidgetEventArgs& args);
  virtual void OnInputModeChanged(WidgetEventArgs& args);

  // A value other than the current one is kept within the range, written into the edit box and
  // announced; the comparison comes before the clamp, so a value outside the range is announced
  // even when the clamped value is the old one.
  void SetValue(float value);
  // Each launches its event when the setting changes; the value is not clamped again.
  void SetMinimum(float minimum);
  void SetMaximum(float maximum);
  void SetStep(float step);
  void SetInputMode(InputMode mode);

  float GetValue() const { return m_value; }
  float GetMinimum() const { return m_minimum; }
  float GetMaximum() const { return m_maximum; }
  float GetStep() const { return m_step; }
  InputMode GetInputMode() const { return m_inputMode; }
  Editbox* GetEditbox() const { return m_editbox; }
  Widget* GetIncreaseButton() const { return m_increaseButton; }
  Widget* GetDecreaseButton() const { return m_decreaseButton; }

 protected:
  // Children once found; the tree owns them.
  Widget* m_increaseButton = nullptr;
  Widget* m_decreaseButton = nullptr;
  Editbox* m_editbox = nullptr;
  float m_minimum = 0.0f;
  float m_maximum = 100.0f;
  float m_value = 0.0f;
  // Until the first SetValue there is no value to compare with.
  bool m_hasValue = false;
  float m_step = 1.0f;
  InputMode m_inputMode = kDecimal;

 private:
  enum PropertyId { kMinimum, kMaximum, kValue, kStep, kInputMode, kPropertyCount };

  void Launch(void (Spinner::*handler)(WidgetEventArgs&));

  Property m_props[kPropertyCount];
};

}  // namespace GUI
