/*
 * formatText walks the format once, copying plain characters and turning "%%" into one '%'. At
 * each other '%', parseDirective reads flags, width, precision, length modifier and conversion
 * into a Directive, taking '*' values from the arguments through a copy of the argument index, so
 * a rejected conversion uses up nothing. Text and %c go through appendJustified, numbers through
 * appendInteger. The shared index moves past the arguments only after the whole conversion is
 * accepted.
 */
#include "engine/util/a_format.h"

#include "engine/locale/a_localeserver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Bounds the text one conversion can make, whatever a data file asks for.
const int kMaxWidth = 1024;

// One parsed conversion; the defaults stand for a conversion with no flags, no width, no precision
// and no length modifier.
struct Directive {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  bool zero = false;
  int width = 0;
  int precision = -1;  // none
  int bits = 32;       // integer size: 16, 32 or 64
  wchar_t conversion = 0;
};

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads digits or '*' (taking an integer argument). False when the number is too large or the
// argument is missing or no integer.
bool readCount(const std::wstring& format, size_t& pos, const aFormatArg* args, size_t count, size_t& next,
               int& value, bool& fromArgument) {
  fromArgument = false;
  if (pos < format.size() && format[pos] == L'*') {
    ++pos;
    // A '*' needs an Integer argument; a Real or a Text fails the whole conversion.
    if (next >= count || args[next].kind() != aFormatArg::Kind::Integer) return false;
    int64_t given = args[next++].integer();
    if (given > kMaxWidth || given < -kMaxWidth) return false;
    value = static_cast<int>(given);
    fromArgument = true;
    return true;
  }
  value = 0;
  // Checking after each digit stops before int can overflow: "5000" fails at its fourth digit,
  // once 5000 exceeds 1024.
  while (pos < format.size() && isDigit(format[pos])) {
    value = value * 10 + (format[pos++] - L'0');
    if (value > kMaxWidth) return false;
  }
  return true;
}

// Parses one conversion after its '%'; pos ends on the conversion character. False when it is not
// one the formatter fills (the caller then prints it as written).
bool parseDirective(const std::wstring& format, size_t& pos, const aFormatArg* args, size_t count, size_t& next,
               Directive& directive) {
  const size_t n = format.size();
  // Flags come in any order and may repeat; the first other character ends them.
  for (; pos < n; ++pos) {
    wchar_t c = format[pos];
    if (c == L'-') directive.left = true;
    else if (c == L'+') directive.plus = true;
    else if (c == L' ') directive.space = true;
    else if (c == L'#') directive.alternate = true;
    else if (c == L'0') directive.zero = true;
    else break;
  }
  bool fromArgument = false;
  if (!readCount(format, pos, args, count, next, directive.width, fromArgument)) return false;
  if (directive.width < 0) {  // a negative width from an argument means left-justified
    directive.left = true;
    directive.width = -directive.width;
  }
  if (pos < n && format[pos] == L'.') {
    ++pos;
    if (!readCount(format, pos, args, count, next, directive.precision, fromArgument)) return false;
    if (directive.precision < 0) directive.precision = -1;  // a negative precision from an argument means none
  }
  // I32, l and w leave the default 32 bits; only ll and I64 select 64, and h selects 16.
  if (format.compare(pos, 3, L"I64") == 0) {
    directive.bits = 64;
    pos += 3;
  } else if (format.compare(pos, 3, L"I32") == 0) {
    pos += 3;
  } else if (format.compare(pos, 2, L"ll") == 0) {
    directive.bits = 64;
    pos += 2;
  } else if (pos < n && format[pos] == L'h') {
    directive.bits = 16;
    ++pos;
  } else if (pos < n && (format[pos] == L'l' || format[pos] == L'w')) {
    ++pos;
  }
  if (pos >= n) return false;
  directive.conversion = format[pos];
  switch (directive.conversion) {
    case L'd': case L'i': case L'u': case L'x': case L'X': case L'c':
      // A Real is accepted for these; integer() later cuts it toward zero.
      return next < count && args[next].kind() != aFormatArg::Kind::Text;
    case L's': case L'S':
      return next < count && args[next].kind() == aFormatArg::Kind::Text;
    default:
      return false;
  }
}

void pad(std::wstring& out, int count, wchar_t fill) {
  // A negative count adds nothing, so a body wider than the width is printed whole.
  if (count > 0) out.append(static_cast<size_t>(count), fill);
}

void appendJustified(std::wstring& out, const Directive& directive, const std::wstring& body) {
  // Example: width 5 and body "42" give a gap of 3, so three spaces go before, or after with the
  // '-' flag.
  int gap = directive.width - static_cast<int>(body.size());
  if (!directive.left) pad(out, gap, L' ');
  out += body;
  if (directive.left) pad(out, gap, L' ');
}

void appendInteger(std::wstring& out, const Directive& directive, int64_t raw) {
  bool isSigned = directive.conversion == L'd' || directive.conversion == L'i';
  // The argument read at the conversion's size, as the C runtime reads it from the stack.
  uint64_t magnitude = 0;
  bool negative = false;
  // The value is cut to the conversion's size before its sign is taken: %hd of 70000 keeps the low
  // 16 bits, 4464; %u of -1 at 32 bits gives 4294967295.
  if (isSigned) {
    int64_t value = directive.bits == 64   ? raw
                    : directive.bits == 16 ? static_cast<int16_t>(raw)
                                           : static_cast<int32_t>(raw);
    negative = value < 0;
    // Negating in unsigned arithmetic keeps INT64_MIN defined; its magnitude 9223372036854775808
    // fits uint64_t.
    magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  } else {
    magnitude = static_cast<uint64_t>(raw);
    if (directive.bits == 32) magnitude &= 0xFFFFFFFFu;
    if (directive.bits == 16) magnitude &= 0xFFFFu;
  }

  std::wstring digits;
  if (directive.conversion == L'x' || directive.conversion == L'X') {
    const wchar_t* hex = directive.conversion == L'x' ? L"0123456789abcdef" : L"0123456789ABCDEF";
    for (uint64_t v = magnitude; v != 0; v >>= 4) digits.insert(digits.begin(), hex[v & 0xF]);
  } else {
    for (uint64_t v = magnitude; v != 0; v /= 10) digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + v % 10));
  }
  // The digit loops give nothing for zero; "0" is put back except at precision 0, where a zero
  // prints no digits.
  if (magnitude == 0 && directive.precision != 0) digits = L"0";
  // Precision is a minimum digit count: "%.4d" of 42 gives "0042".
  if (directive.precision > static_cast<int>(digits.size())) {
    digits.insert(0, static_cast<size_t>(directive.precision) - digits.size(), L'0');
  }

  std::wstring prefix;
  if (isSigned) {
    if (negative) prefix = L"-";
    else if (directive.plus) prefix = L"+";
    else if (directive.space) prefix = L" ";
  } else if (directive.alternate && magnitude != 0 && (directive.conversion == L'x' || directive.conversion == L'X')) {
    prefix = directive.conversion == L'x' ? L"0x" : L"0X";
  }

  // Zeros go between prefix and digits, and only with no '-' and no precision: "%05d" of -42 gives
  // "-0042".
  if (directive.zero && !directive.left && directive.precision < 0) {
    out += prefix;
    pad(out, directive.width - static_cast<int>(prefix.size() + digits.size()), L'0');
    out += digits;
  } else {
    appendJustified(out, directive, prefix + digits);
  }
}

}  // namespace

aFormatArg::aFormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? toWideString(text) : L"(null)") {}

aFormatArg::aFormatArg(const std::string& text) : m_kind(Kind::Text), m_text(toWideString(text)) {}

int64_t aFormatArg::integer() const {
  switch (m_kind) {
    case Kind::Integer:
      return m_integer;
    // Reals: NaN gives 0, others are cut toward zero (2.9 gives 2, -2.9 gives -2) and held to the
    // int64_t range.
    case Kind::Real: {
      if (std::isnan(m_real)) return 0;
      double cut = std::trunc(m_real);
      if (cut >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
      if (cut <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
      return static_cast<int64_t>(cut);
    }
    default:
      return 0;
  }
}

std::wstring formatText(const std::wstring& format, const aFormatArg* args, size_t count) {
  std::wstring out;
  out.reserve(format.size());
  size_t next = 0;
  const size_t n = format.size();
  for (size_t pos = 0; pos < n; ++pos) {
    wchar_t c = format[pos];
    if (c != L'%') {
      out += c;
      continue;
    }
    if (pos + 1 < n && format[pos + 1] == L'%') {
      out += L'%';
      ++pos;
      continue;
    }
    size_t start = pos;
    size_t end = pos + 1;
    size_t taken = next;
    Directive directive;
    if (!parseDirective(format, end, args, count, taken, directive)) {
      // As written, up to and including the character where reading stopped.
      size_t stop = end < n ? end + 1 : n;
      out.append(format, start, stop - start);
      pos = stop - 1;
      continue;
    }
    // taken is below count here, since parseDirective checked it for the accepted conversion.
    const aFormatArg& arg = args[taken];
    next = taken + 1;
    pos = end;
    if (directive.conversion == L's' || directive.conversion == L'S') {
      const std::wstring& text = arg.text();
      size_t length = text.size();
      // Precision limits how many characters of the text are printed.
      if (directive.precision >= 0) length = std::min(length, static_cast<size_t>(directive.precision));
      appendJustified(out, directive, text.substr(0, length));
    } else if (directive.conversion == L'c') {
      // A wide character is 16 bits for the C runtime; a zero one would end the text, so it is left out.
      wchar_t character = static_cast<wchar_t>(static_cast<uint16_t>(arg.integer()));
      // A zero character still gets its padding: %3c of 0 prints three spaces.
      appendJustified(out, directive, character ? std::wstring(1, character) : std::wstring());
    } else {
      appendInteger(out, directive, arg.integer());
    }
  }
  return out;
}
