// A one-line text field: the player types into the widget's text at a blinking cursor glyph. Typed
// characters pass a case rule and a set of allowed characters, and are refused once the text has its
// maximum length or would no longer fit the widget's width. Backspace, Delete and the arrows work by
// character, or by word with Ctrl; Home and End jump to the ends. The GUI server hands it keys while
// it has the keyboard focus; the spinner keeps its number in one.
#pragma once

#include "gui/a_guicolor.h"
#include "gui/a_guiwidget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace GUI {

class Editbox : public Widget {
 public:
  enum CaseRule : int32_t { kUpper = 0, kLower = 1, kUnchanged = 2 };

  explicit Editbox(const std::string& name);

  ~Editbox() override;
  void EndFillProperties() override;
  const char* GetType() const override;
  // Only "Editbox", compared exactly.
  bool IsA(const std::string& type) const override;
  // The text in its colour and, while focused and enabled, the cursor glyph in the blink's on phase.
  void Render() override;
  // The blink, while the widget has the focus.
  void OnUpdate(float seconds) override;
  bool IsFocusable() const override;
  // The cursor jumps to the end and shows.
  void OnFocusGain(WidgetEventArgs& args) override;
  void OnKeyDown(KeybEventArgs& args) override;
  // The cursor never stays past the end of a changed text.
  void OnTextChanged(WidgetEventArgs& args) override;

  virtual void OnPositionChanged(WidgetEventArgs& args);
  // Launched when a typed character is refused for the length or the width.
  virtual void OnEditboxFull(WidgetEventArgs& args);

  // Clamped to the text length; "PositionChanged" when it moves.
  void SetCursorPos(size_t position);
  size_t GetCursorPos() const { return m_cursorPos; }
  // Exactly the characters of the text become allowed.
  void SetCharset(const std::string& characters);
  // A typed character is also refused (as for the length) when the check refuses the text it would
  // make; none: no further check.
  void SetTextCheck(std::function<bool(const std::wstring&)> check) { m_textCheck = std::move(check); }
  // The character after the case rule, or 0 when it is not allowed.
  char FilterChar(char c) const;
  bool IsCursorVisible() const { return m_cursorVisible; }
  float GetBlinkTimer() const { return m_blinkTimer; }
  uint32_t GetMaxLength() const { return m_maxLength; }
  CaseRule GetCaseRule() const { return m_caseRule; }
  bool IsCentered() const { return m_centered; }

 protected:
  // Where the word before the cursor starts: one past the last blank before the last non-blank
  // ahead of the cursor.
  size_t WordStartBefore(size_t cursor) const;
  // The first non-blank after the first blank at or after the cursor; the text's end without one.
  size_t NextWordStart(size_t cursor) const;

  char m_cursorChar = '|';
  Color m_normalTextColor;
  Color m_disabledTextColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};
  Color m_cursorColor;
  bool m_centered = false;
  // 0 sets no limit.
  uint32_t m_maxLength = 0;
  // Characters before the cursor.
  size_t m_cursorPos = 0;
  float m_cursorOnTime = 0.7f;
  float m_cursorOffTime = 0.7f;
  // Seconds into the current blink period.
  float m_blinkTimer = 0.0f;
  bool m_cursorVisible = true;
  // Indexed by the character's byte value.
  bool m_allowed[256] = {};
  CaseRule m_caseRule = kUnchanged;
  std::function<bool(const std::wstring&)> m_textCheck;

 private:
  enum PropertyId {
    kCentered,
    kMaxLength,
    kCharset,
    kCharCase,
    kNormalTextColor,
    kDisabledTextColor,
    kCursorColor,
    kCursorOnTime,
    kCursorOffTime,
    kCursorChar,
    kPropertyCount
  };

  // Removes the characters from..to and puts the cursor at from.
  void Erase(size_t from, size_t to);
  void Type(char c);

  Property m_props[kPropertyCount];
};

}  // namespace GUI
