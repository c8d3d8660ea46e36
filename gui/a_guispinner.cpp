/*
 * Keeps a number clamped to a range and mirrors it into an adopted edit box, stepped by two
 * adopted buttons. Initialize subscribes to the edit box's text changes and to the buttons' mouse
 * down. A press parses the edit box's text in the input mode, adds or subtracts the step and hands
 * the result to SetValue, which clamps it, writes the formatted value back and launches
 * ValueChanged. The other setters store their setting and launch their own event through Launch.
 */
#include "gui/a_guispinner.h"

#include "engine/util/a_log.h"
#include "gui/a_guieditbox.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guisubscriber.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <sstream>

namespace GUI {

namespace {

// The value's integer part, held to the 32-bit range (0 for NaN).
int32_t truncated(float value) {
  // Only NaN compares unequal to itself.
  if (!(value == value)) return 0;
  if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  // The maximum converts to 2147483648.0f, one above it, so floats the cast could not hold stop
  // here; the others truncate toward zero, 3.9 to 3 and -3.9 to -3.
  if (value >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

Spinner::Spinner(const std::string& name) : Widget(name) {
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kMinimum, "Minimum"}, {kMaximum, "Maximum"}, {kValue, "Value"}, {kStep, "Step"}, {kInputMode, "InputMode"},
  };
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every spinner property has a name");
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
  for (const char* event : {Events::MinimumValueChanged, Events::MaximumValueChanged, Events::ValueChanged,
                            Events::StepChanged, Events::InputModeChanged}) {
    AddEvent(event);
  }
}

Spinner::~Spinner() = default;

const char* Spinner::GetType() const { return "Spinner"; }

bool Spinner::IsA(const std::string& type) const { return type == "Spinner"; }

void Spinner::Initialize() {
  Widget::Initialize();
  // A part found again by a second Initialize is listened to once only.
  Editbox* editbox = dynamic_cast<Editbox*>(AdoptCompanion("_auto_editbox"));
  if (!editbox) {
    writeLog("Spinner::Initialize - Editbox for spinner '%s' not found", m_name.c_str());
  } else if (editbox != m_editbox) {
    m_editbox = editbox;
    SubscribeCompanion(m_editbox, Events::TextChanged, new _memberBinder<Spinner>(this, &Spinner::OnEditboxTextChanged));
  }
  Widget* increase = AdoptCompanion("_auto_incbtn");
  if (!increase) {
    writeLog("Spinner::Initialize - Increment button for spinner '%s' not found", m_name.c_str());
  } else if (increase != m_increaseButton) {
    m_increaseButton = increase;
    SubscribeCompanion(m_increaseButton, Events::MouseDown, new _memberBinder<Spinner>(this, &Spinner::OnIncrease));
  }
  Widget* decrease = AdoptCompanion("_auto_decbtn");
  if (!decrease) {
    writeLog("Spinner::Initialize - Decrement button for spinner '%s' not found", m_name.c_str());
  } else if (decrease != m_decreaseButton) {
    m_decreaseButton = decrease;
    SubscribeCompanion(m_decreaseButton, Events::MouseDown, new _memberBinder<Spinner>(this, &Spinner::OnDecrease));
  }
}

float Spinner::GetTextValue() const {
  if (!m_editbox) return 0.0f;
  const wchar_t* text = m_editbox->GetText().c_str();
  wchar_t* end = nullptr;
  switch (m_inputMode) {
    case kDecimal: {
      // Parsing stops at the first character that is not a digit, so "12abc" gives 12; values past
      // the 32-bit range are held to its ends.
      const long long value = std::wcstoll(text, &end, 10);
      if (end == text) return 0.0f;
      return static_cast<float>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    }
    case kHexadecimal: {
      // wcstoull negates a leading minus in unsigned arithmetic, so "-1" wraps and is held to
      // FFFFFFFF, that is 4294967295.
      const unsigned long long value = std::wcstoull(text, &end, 16);
      if (end == text) return 0.0f;
      return static_cast<float>(std::min<unsigned long long>(value, std::numeric_limits<uint32_t>::max()));
    }
    case kFloat: {
      const float value = std::wcstof(text, &end);
      return end == text ? 0.0f : value;
    }
  }
  return 0.0f;
}

std::wstring Spinner::FormatValue() const {
  std::wostringstream out;
  switch (m_inputMode) {
    case kDecimal:
      out << truncated(m_value);
      break;
    case kHexadecimal:
      // A negative value wraps through the unsigned cast: -1 shows as FFFFFFFF, and 255.7 shows as
      // FF.
      out << std::hex << std::uppercase << static_cast<uint32_t>(truncated(m_value));
      break;
    case kFloat:
      out << m_value;
      break;
  }
  return out.str();
}

bool Spinner::OnIncrease(const EventArgs&) {
  // Steps from the edit box's text rather than from m_value: with "7" typed and a step of 1, the
  // value becomes 8.
  SetValue(GetTextValue() + m_step);
  return true;
}

bool Spinner::OnDecrease(const EventArgs&) {
  SetValue(GetTextValue() - m_step);
  return true;
}

bool Spinner::OnEditboxTextChanged(const EventArgs&) { return true; }

void Spinner::OnMinimumValueChanged(WidgetEventArgs& args) { LaunchEvent(Events::MinimumValueChanged, args); }

void Spinner::OnMaximumValueChanged(WidgetEventArgs& args) { LaunchEvent(Events::MaximumValueChanged, args); }

void Spinner::OnValueChanged(WidgetEventArgs& args) { LaunchEvent(Events::ValueChanged, args); }

void Spinner::OnStepChanged(WidgetEventArgs& args) { LaunchEvent(Events::StepChanged, args); }

void Spinner::OnInputModeChanged(WidgetEventArgs& args) { LaunchEvent(Events::InputModeChanged, args); }

void Spinner::SetValue(float value) {
  // m_hasValue lets the first call through even when it equals the initial 0, so the edit box gets
  // its text.
  if (m_hasValue && value == m_value) return;
  m_hasValue = true;
  // Written so that NaN gives the minimum.
  if (!(value >= m_minimum)) {
    value = m_minimum;
  } else if (value > m_maximum) {
    value = m_maximum;
  }
  // With the default range of 0 to 100, 150 is stored as 100 and -5 as 0.
  m_value = value;
  const std::shared_ptr<const bool> alive = LifeToken();
  // Setting the text can run handlers that destroy the spinner; the token shows whether it
  // survived.
  if (m_editbox) m_editbox->SetText(FormatValue());
  if (*alive) Launch(&Spinner::OnValueChanged);
}

void Spinner::SetMinimum(float minimum) {
  // Here and in the other setters NaN never equals itself, so setting NaN launches the event every
  // time.
  if (minimum == m_minimum) return;
  m_minimum = minimum;
  Launch(&Spinner::OnMinimumValueChanged);
}

void Spinner::SetMaximum(float maximum) {
  if (maximum == m_maximum) return;
  m_maximum = maximum;
  Launch(&Spinner::OnMaximumValueChanged);
}

void Spinner::SetStep(float step) {
  if (step == m_step) return;
  m_step = step;
  Launch(&Spinner::OnStepChanged);
}

void Spinner::SetInputMode(InputMode mode) {
  if (mode == m_inputMode) return;
  m_inputMode = mode;
  Launch(&Spinner::OnInputModeChanged);
}

void Spinner::Launch(void (Spinner::*handler)(WidgetEventArgs&)) {
  // The handler is called through a member pointer, so an override in a subclass receives the
  // event.
  WidgetEventArgs args(this);
  (this->*handler)(args);
}

}  // namespace GUI
