// The one formatter for texts that come from data files ("Items found %d/%d", a greeting with the
// player's name): such texts never reach the C library's printf family as a format. Conversions
// keep their Windows meaning: %s and %S take text (wide, or narrow UTF-8 widened), %d %i %u %x %X
// %c take numbers, %% is a percent sign; flags "-+ #0", a width and a precision (digits or '*'),
// and the length modifiers h, l, ll, w, I32 and I64 are understood. A conversion is filled only
// from the arguments the caller supplied and only with one of its kind; anything else (a missing
// argument, a text for %d, %n, %f, a width beyond 1024) is printed as written and uses no
// argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

class aFormatArg {
 public:
  enum class Kind { Integer, Real, Text };

  aFormatArg(int value) : m_kind(Kind::Integer), m_integer(value) {}
  aFormatArg(unsigned value) : m_kind(Kind::Integer), m_integer(value) {}
  aFormatArg(long value) : m_kind(Kind::Integer), m_integer(value) {}
  aFormatArg(unsigned long value) : m_kind(Kind::Integer), m_integer(static_cast<int64_t>(value)) {}
  aFormatArg(long long value) : m_kind(Kind::Integer), m_integer(value) {}
  aFormatArg(unsigned long long value) : m_kind(Kind::Integer), m_integer(static_cast<int64_t>(value)) {}
  // Numbers given to %d and its kin are cut toward zero.
  aFormatArg(double value) : m_kind(Kind::Real), m_real(value) {}
  aFormatArg(const wchar_t* text) : m_kind(Kind::Text), m_text(text ? text : L"(null)") {}
  aFormatArg(const std::wstring& text) : m_kind(Kind::Text), m_text(text) {}
  // Narrow text is UTF-8.
  aFormatArg(const char* text);
  aFormatArg(const std::string& text);

  Kind kind() const { return m_kind; }
  // The value as a 64-bit integer (a real cut toward zero and held in range); 0 for text.
  int64_t integer() const;
  const std::wstring& text() const { return m_text; }

 private:
  Kind m_kind;
  int64_t m_integer = 0;
  double m_real = 0.0;
  std::wstring m_text;
};

std::wstring formatText(const std::wstring& format, const aFormatArg* args, size_t count);

inline std::wstring formatText(const std::wstring& format, std::initializer_list<aFormatArg> args) {
  return formatText(format, args.begin(), args.size());
}
