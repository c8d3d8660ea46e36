/*
 * Implements the one-line edit box: script properties are read into its settings once a fill ends,
 * keys arrive through OnKeyDown and become cursor moves, deletions or typed characters, and each
 * update advances the cursor blink. Text changes go through OnTextChanged, which pulls the cursor
 * back inside the text, and cursor moves go through SetCursorPos, which launches PositionChanged.
 * Any handler may delete the box, so each step that launches an event takes a life token first and
 * stops once the box is gone.
 */
#include "gui/a_guieditbox.h"

#include "engine/gfx/a_font.h"
#include "engine/util/a_convert.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guikeys.h"
#include "platform/crt.h"
#include "platform/dinput8.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

constexpr wchar_t kBlank = L' ';

// Goes through unsigned char so that bytes 0x80 to 0xFF become 128 to 255 rather than negative
// values.
wchar_t widen(char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); }

}  // namespace

Editbox::Editbox(const std::string& name) : Widget(name) {
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kCentered, "Centered"},
      {kMaxLength, "MaxLength"},
      {kCharset, "Charset"},
      {kCharCase, "CharCase"},
      {kNormalTextColor, "NormalTextColor"},
      {kDisabledTextColor, "DisabledTextColor"},
      {kCursorColor, "CursorColor"},
      {kCursorOnTime, "CursorOnTime"},
      {kCursorOffTime, "CursorOffTime"},
      {kCursorChar, "CursorChar"},
  };
  // A table that lost an entry or gained one would leave a property without a name; the build
  // fails instead.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every edit box property has a name");
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
  AddEvent(Events::PositionChanged);
  AddEvent(Events::EditboxFull);
  // Until a Charset property replaces it, bytes 0x20 to 0x7F are allowed and every other byte is
  // refused.
  std::fill(m_allowed + 0x20, m_allowed + 0x80, true);
}

Editbox::~Editbox() = default;

void Editbox::EndFillProperties() {
  Widget::EndFillProperties();
  auto changed = [this](PropertyId id) { return m_props[id].changed; };
  auto text = [this](PropertyId id) -> const std::string& { return m_props[id].text; };
  if (changed(kCentered)) m_centered = strToInt(text(kCentered)) != 0;
  if (changed(kMaxLength)) m_maxLength = static_cast<uint32_t>(strToInt(text(kMaxLength)));
  if (changed(kCharset)) SetCharset(text(kCharset));
  if (changed(kCharCase)) {
    const char* rule = text(kCharCase).c_str();
    // Compared without regard to case; any other word leaves the text's case unchanged.
    m_caseRule = stricmp(rule, "upper") == 0 ? kUpper : stricmp(rule, "lower") == 0 ? kLower : kUnchanged;
  }
  if (changed(kNormalTextColor)) m_normalTextColor = Color::FromPacked(strToHex(text(kNormalTextColor)));
  if (changed(kDisabledTextColor)) m_disabledTextColor = Color::FromPacked(strToHex(text(kDisabledTextColor)));
  if (changed(kCursorColor)) m_cursorColor = Color::FromPacked(strToHex(text(kCursorColor)));
  if (changed(kCursorOnTime)) m_cursorOnTime = strToFloat(text(kCursorOnTime));
  if (changed(kCursorOffTime)) m_cursorOffTime = strToFloat(text(kCursorOffTime));
  // Only the first character of the property is used; an empty value keeps the current glyph.
  if (changed(kCursorChar) && !text(kCursorChar).empty()) m_cursorChar = text(kCursorChar)[0];
}

const char* Editbox::GetType() const { return "Editbox"; }

bool Editbox::IsA(const std::string& type) const { return type == "Editbox"; }

void Editbox::Render() {
  aFont* font = GetFont();
  if (!font) return;
  font->setScale(GetFontSize());
  const size_t cursor = std::min(m_cursorPos, m_text.size());
  float x = static_cast<float>(GetAbsoluteX());
  // Half of the room left over, rounded down, e.g. a 100-wide box with 41-wide text starts the
  // text 29 pixels in.
  if (m_centered) x += std::floor((m_area.width - font->getTextSize(m_text).width) * 0.5f);
  // The line height, not the text's, so that the text does not jump when the first glyph is typed.
  const float y = static_cast<float>(GetAbsoluteY()) + std::floor((m_area.height - font->getLineHeight()) * 0.5f);

  Color color = IsEnabled() ? m_normalTextColor : m_disabledTextColor;
  color.a *= GetAlpha();
  font->setColor(color.Pack());
  font->drawText(x, y, m_text);
  if (m_hasFocus && IsEnabled() && m_cursorVisible) {
    font->setColor(m_cursorColor.Pack());
    // The cursor glyph sits where the text in front of the cursor ends.
    font->drawText(x + font->getTextSize(m_text.substr(0, cursor)).width, y, std::string(1, m_cursorChar));
  }
}

void Editbox::OnUpdate(float seconds) {
  if (m_hasFocus) {
    m_blinkTimer += seconds;
    // For example, with 0.7 seconds on and 0.7 off the period is 1.4; a timer reaching 1.5 wraps
    // to 0.1, so the cursor shows.
    const float period = m_cursorOnTime + m_cursorOffTime;
    // The negated test also catches a period that is not a number.
    if (!(period > 0.0f)) {
      // No period to wrap around: the timer stays at its start.
      m_blinkTimer = 0.0f;
    } else if (m_blinkTimer > period) {
      m_blinkTimer = std::fmod(m_blinkTimer, period);
    }
    m_cursorVisible = m_blinkTimer < m_cursorOnTime;
  }
  Widget::OnUpdate(seconds);
}

bool Editbox::IsFocusable() const { return true; }

void Editbox::OnFocusGain(WidgetEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  m_blinkTimer = 0.0f;
  m_cursorVisible = true;
  // May launch PositionChanged, whose handlers may delete the box.
  SetCursorPos(m_text.size());
  if (*alive) Widget::OnFocusGain(args);
}

void Editbox::OnKeyDown(KeybEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  const bool ctrl = (args.modifiers & ModCtrl) != 0;
  const size_t length = m_text.size();
  const size_t cursor = std::min(m_cursorPos, length);
  switch (args.key) {
    case DIK_BACK:
      // Ctrl with "ab cd" and the cursor at 5 erases from 3, leaving "ab ".
      if (cursor > 0) Erase(ctrl ? WordStartBefore(cursor) : cursor - 1, cursor);
      break;
    case DIK_LEFT:
      if (cursor > 0) SetCursorPos(ctrl ? WordStartBefore(cursor) : cursor - 1);
      break;
    case DIK_RIGHT:
      // SetCursorPos holds the cursor at the text's end.
      SetCursorPos(ctrl ? NextWordStart(cursor) : cursor + 1);
      break;
    case DIK_DELETE:
      if (cursor < length) {
        // The cursor stays where it is, so only the text change is reported.
        m_text.erase(cursor, (ctrl ? NextWordStart(cursor) : cursor + 1) - cursor);
        WidgetEventArgs changed(this);
        OnTextChanged(changed);
      }
      break;
    case DIK_HOME:
      SetCursorPos(0);
      break;
    case DIK_END:
      SetCursorPos(length);
      break;
    default:
      // Keys that type nothing carry character 0, which the default table refuses.
      if (const char c = FilterChar(args.character)) Type(c);
      break;
  }
  if (!*alive) return;
  // Any key restarts the blink in its on phase.
  m_blinkTimer = 0.0f;
  Widget::OnKeyDown(args);
}

void Editbox::OnTextChanged(WidgetEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  // Before the launch, so that subscribers never see the cursor past the end.
  const bool moved = m_cursorPos > m_text.size();
  if (moved) m_cursorPos = m_text.size();
  Widget::OnTextChanged(args);
  // Reported only after TextChanged has launched and the box is still alive.
  if (moved && *alive) {
    WidgetEventArgs position(this);
    OnPositionChanged(position);
  }
}

void Editbox::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(Events::PositionChanged, args); }

void Editbox::OnEditboxFull(WidgetEventArgs& args) { LaunchEvent(Events::EditboxFull, args); }

void Editbox::SetCursorPos(size_t position) {
  position = std::min(position, m_text.size());
  if (position == m_cursorPos) return;
  m_cursorPos = position;
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

void Editbox::SetCharset(const std::string& characters) {
  // Every byte is refused first, so an empty string allows nothing.
  std::fill(std::begin(m_allowed), std::end(m_allowed), false);
  for (char c : characters) m_allowed[static_cast<unsigned char>(c)] = true;
}

char Editbox::FilterChar(char c) const {
  // Setting bit 0x20 folds letters to lower case, e.g. 'A' 0x41 becomes 'a' 0x61, and clearing it
  // raises them; characters outside a to z pass unchanged.
  const char folded = static_cast<char>(c | 0x20);
  if (folded >= 'a' && folded <= 'z') {
    if (m_caseRule == kUpper) c = static_cast<char>(c & ~0x20);
    if (m_caseRule == kLower) c = folded;
  }
  return m_allowed[static_cast<unsigned char>(c)] ? c : 0;
}

size_t Editbox::WordStartBefore(size_t cursor) const {
  cursor = std::min(cursor, m_text.size());
  if (cursor == 0) return 0;
  const size_t lastWord = m_text.find_last_not_of(kBlank, cursor - 1);
  // No word ahead of the cursor, or a word starting at index 0: the word starts at the text's
  // beginning, e.g. "a " with the cursor at 2.
  if (lastWord == std::wstring::npos || lastWord == 0) return 0;
  const size_t blank = m_text.rfind(kBlank, lastWord - 1);
  return blank == std::wstring::npos ? 0 : blank + 1;
}

size_t Editbox::NextWordStart(size_t cursor) const {
  // For example, "ab cd" with the cursor at 1 finds the blank at 2 and returns 3; "ab  " with the
  // cursor at 2 finds only blanks and returns 4.
  const size_t blank = m_text.find(kBlank, cursor);
  if (blank == std::wstring::npos) return m_text.size();
  const size_t word = m_text.find_first_not_of(kBlank, blank);
  return word == std::wstring::npos ? m_text.size() : word;
}

void Editbox::Erase(size_t from, size_t to) {
  const std::shared_ptr<const bool> alive = LifeToken();
  m_text.erase(from, to - from);
  WidgetEventArgs changed(this);
  OnTextChanged(changed);
  // The cursor is set after TextChanged, which may already have pulled it back inside the shorter
  // text.
  if (*alive) SetCursorPos(from);
}

void Editbox::Type(char c) {
  const std::shared_ptr<const bool> alive = LifeToken();
  // Both limits need the font: a widget without one shows nothing to measure against.
  if (aFont* font = GetFont()) {
    font->setScale(GetFontSize());
    // Measures the text with the cursor glyph and the new character, so that the cursor still fits
    // after the character is added.
    const float wanted = font->getTextSize(m_text + widen(m_cursorChar) + widen(c)).width;
    // With a limit of 10, a tenth character is accepted and an eleventh is refused.
    if (m_area.width < wanted || (m_maxLength != 0 && m_text.size() >= m_maxLength)) {
      WidgetEventArgs full(this);
      OnEditboxFull(full);
      return;
    }
  }
  const size_t cursor = std::min(m_cursorPos, m_text.size());
  // The check sees the whole text with the character already placed at the cursor.
  if (m_textCheck) {
    std::wstring wanted = m_text;
    wanted.insert(cursor, 1, widen(c));
    if (!m_textCheck(wanted)) {
      WidgetEventArgs full(this);
      OnEditboxFull(full);
      return;
    }
  }
  m_text.insert(cursor, 1, widen(c));
  WidgetEventArgs changed(this);
  OnTextChanged(changed);
  // The cursor moves past the new character once the box has survived the TextChanged handlers.
  if (*alive) SetCursorPos(cursor + 1);
}

}  // namespace GUI
