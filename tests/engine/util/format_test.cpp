/*
 * Checks formatText, a printf-like formatter over wide text whose arguments are passed as
 * aFormatArg values. The conversions it supports are filled from the arguments in order, with
 * sizes read as the C runtime reads them. Anything it cannot fill is copied as written, including
 * a conversion that lacks an argument of the right kind. A seeded fuzz loop bounds the output
 * length.
 */
#include "engine/util/a_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Case {
  const wchar_t* format;
  std::vector<aFormatArg> args;
  const wchar_t* expected;
};

// Formats each case and tags any failure with its format string.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(formatText(c.format, c.args.data(), c.args.size()), c.expected) << c.format;
  }
}

TEST(Format, ConversionsWithTheirArguments) {
  std::wstring wide = L"Anna";
  std::string narrow = "Zo\xC3\xAB";
  // %S, %ls and %ws all take wide text, a null wide string prints (null), and %c takes a code
  // point. Arguments beyond the conversions are ignored.
  check({
      {L"Items found %d/%d", {3, 10}, L"Items found 3/10"},
      {L"Hello, %s!", {wide}, L"Hello, Anna!"},
      {L"%S and %ls and %ws", {L"a", L"b", L"c"}, L"a and b and c"},
      {L"%s", {narrow}, L"Zo\u00EB"},
      {L"%s", {static_cast<const wchar_t*>(nullptr)}, L"(null)"},
      {L"%i %u %x %X %c", {-7, 7u, 255, 255, 0x416}, L"-7 7 ff FF \u0416"},
      {L"100%% sure", {}, L"100% sure"},
      {L"%d%%", {50}, L"50%"},
      {L"", {1}, L""},
      {L"no conversions", {1, L"x"}, L"no conversions"},
  });
}

TEST(Format, FlagsWidthAndPrecision) {
  check({
      {L"[%5d|%-5d|%05d|%+d|% d|%+05d]", {42, 42, 42, 42, 42, -42}, L"[   42|42   |00042|+42| 42|-0042]"},
      {L"[%.3d|%8.3d|%-8.3d|%05.3d|%.0d|%.0d]", {7, 7, -7, 7, 0, 3}, L"[007|     007|-007    |  007||3]"},
      {L"[%#x|%#X|%#x|%08x|%#010x]", {255, 255, 0, 0xBEEF, 0xBEEF}, L"[0xff|0XFF|0|0000beef|0x0000beef]"},
      {L"[%6s|%-6s|%.2s|%6.2s|%.0s]", {L"abc", L"abc", L"abc", L"abc", L"abc"},
       L"[   abc|abc   |ab|    ab|]"},
      {L"[%*d|%-*d|%*d|%.*s]", {4, 1, 4, 2, -4, 3, 2, L"xyz"}, L"[   1|2   |3   |xy]"},
      {L"[%3c|%-3c]", {L'a', L'b'}, L"[  a|b  ]"},
  });
}

// Arguments are cut or widened to the conversion's size. 70000 as a short is 70000 - 65536 = 4464,
// and 3000000000 as a 32-bit int is 3000000000 - 4294967296 = -1294967296. Doubles passed to %d
// are truncated toward zero.
TEST(Format, IntegerSizesAsTheCRuntimeReadsThem) {
  check({
      {L"%u %x", {-1, -1}, L"4294967295 ffffffff"},
      {L"%d", {3000000000u}, L"-1294967296"},
      {L"%lld %I64d %llu", {-5000000000LL, 5000000000LL, -1LL}, L"-5000000000 5000000000 18446744073709551615"},
      {L"%hd %hu %I32d %ld", {70000, -1, 7, 8}, L"4464 65535 7 8"},
      {L"%d %d %d", {2.9, -2.9, 1e300}, L"2 -2 -1"},
      {L"%d", {-2147483647 - 1}, L"-2147483648"},
  });
}

TEST(Format, AnythingElseIsPrintedAsWritten) {
  check({
      // Only the supplied arguments are used.
      {L"%d/%d", {5}, L"5/%d"},
      {L"%s and %s", {}, L"%s and %s"},
      // Conversions the formatter does not fill take no argument.
      {L"%n%d", {7}, L"%n7"},
      {L"%f %e %g %p %o %q %d", {1.5, 2}, L"%f %e %g %p %o %q 1"},
      // An argument of the other kind is left for the next conversion.
      {L"%d %s", {L"name", 3}, L"%d name"},
      {L"%s %d", {3, L"name"}, L"%s 3"},
      {L"%d %s", {3, L"name"}, L"3 name"},
      // Sizes no text needs.
      {L"%99999d|%.5000s|%*d", {1, L"x", 5000, 2}, L"%99999d|%.5000s|%*d"},
      {L"%*d", {L"x", 1}, L"%*d"},
      {L"%", {1}, L"%"},
      {L"50%", {1}, L"50%"},
      {L"%5", {1}, L"%5"},
      {L"%-", {}, L"%-"},
      {L"%lc", {L'x'}, L"x"},
      {L"%hhd", {1}, L"%hhd"},
  });
}

TEST(Format, RandomFormatsStaySafe) {
  // QP2D_FUZZ_SEED replaces the fixed default seed, and the seed is printed so a failing run can
  // be repeated.
  const char* fixed = std::getenv("QP2D_FUZZ_SEED");
  unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : 20240611u;
  std::cout << "fuzz seed " << seed << " (QP2D_FUZZ_SEED repeats it)\n";
  std::mt19937 random(seed);
  const wchar_t* pieces[] = {L"%", L"d", L"i", L"s", L"S", L"u", L"x", L"c", L"n", L"%%", L"-", L"+", L" ", L"#",
                             L"0", L"*", L".", L"9", L"12", L"99999", L"l", L"ll", L"h", L"I64", L"w", L"text",
                             L"\u0416", L"f", L"\0"};
  // Arguments of every kind: numbers at their extremes, wide strings, and narrow strings with
  // bytes above 0x7F.
  std::vector<aFormatArg> pool = {0, -1, 7u, 1e30, -1e30, 2.5, L"", L"wide", "narrow \xC3\xA9", "\xFF\xFE", 0x7FFFFFFF,
                                  -2147483647 - 1, 5000000000LL};
  // Each round joins up to 20 random fragments into a format and passes up to 5 random arguments.
  for (int round = 0; round < 5000; ++round) {
    std::wstring format;
    for (int i = std::uniform_int_distribution<int>(0, 20)(random); i > 0; --i) {
      format += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    }
    std::vector<aFormatArg> args;
    for (int i = std::uniform_int_distribution<int>(0, 5)(random); i > 0; --i) {
      args.push_back(pool[random() % pool.size()]);
    }
    std::wstring out = formatText(format, args.data(), args.size());
    // Every conversion is bounded, so the text stays a small multiple of its pieces.
    ASSERT_LE(out.size(), format.size() + args.size() * 1100) << "round " << round;
  }
}

}  // namespace
