/*
 * Exercises aLocaleServer, which reads files of keys and quoted texts through aFileServer paths
 * such as data:name. It stores each text as a wide string under an optional key prefix and answers
 * lookups through findString and getString. The fixture maps the data assign onto a fresh
 * temporary folder, and LogCapture records what gets logged. The last tests cover the singleton
 * pointer and the UTF-8 and Windows-1251 converters on their own.
 */
#include "engine/file/a_fileserver.h"
#include "engine/locale/a_localeserver.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using qp2dtest::LogCapture;
using Lines = std::vector<std::string>;

namespace {

class LocaleServer : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = qp2dtest::makeTempDir("loc");
    m_server.setAssign("data", m_dir);
  }
  void write(const std::string& name, const std::string& text) { qp2dtest::writeFile(m_dir + name, text); }
  // Returns the stored text or <missing>, so a failed lookup shows in the expected value without
  // writing to the log.
  std::wstring text(const std::string& key) {
    const std::wstring* found = m_locale.findString(key);
    return found ? *found : L"<missing>";
  }

  aFileServer m_server;
  std::string m_dir;
  aLocaleServer m_locale;
};

TEST_F(LocaleServer, LineGrammar) {
  // A key ends at blanks or an equals sign. A line whose first non-blank is a semicolon is a
  // comment, while # is part of the key. Blank-only lines pass without a log entry.
  write("texts.txt",
        "\xEF\xBB\xBF"
        "first \"one\"\n"
        "\xEF\xBB\xBF"
        "second \"two\"\n"
        "  \t; a comment\n"
        "#hash=\"ordinary\"\n"
        "\ttabbed\t\"q = \"say \"hi\" now\" trailing\n"
        "eq=\"x\"\n"
        "esc \"a\\nb\\\\nc\\td\\\"\n"
        "utf \"Zo\xC3\xAB \xE2\x82\xAC\"\n"
        "  \n");
  LogCapture log;
  m_locale.loadFile("data:texts.txt", "");
  EXPECT_EQ(text("first"), L"one");
  // The mark is only skipped on the first line.
  EXPECT_EQ(text("second"), L"<missing>");
  // The second mark stays in the key, so the lookup has to put the three bytes in front.
  EXPECT_EQ(text("\xEF\xBB\xBFsecond"), L"two");
  EXPECT_EQ(text("#hash"), L"ordinary");
  // From the first to the last quote of the line.
  EXPECT_EQ(text("tabbed"), L"q = \"say \"hi\" now");
  EXPECT_EQ(text("eq"), L"x");
  // Only a backslash followed by n becomes a newline. In a double backslash before n, the first
  // backslash stays and the pair after it becomes the newline. The backslash before t, and the one
  // before the last quote, are kept as written.
  EXPECT_EQ(text("esc"), L"a\nb\\\nc\\td\\");
  EXPECT_EQ(text("utf"), L"Zo\u00EB \u20AC");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocaleServer, BadLinesAreLoggedWithTheirNumbers) {
  write("bad.txt",
        "good \"1\"\n"
        "\n\n"
        "nokeyend\n"
        "single \"quote\n"
        "glued\"text\"\n"
        "nothing quoted\n"
        "   \n"
        "after \"2\"\n");
  LogCapture log;
  m_locale.loadFile("data:bad.txt", "");
  EXPECT_EQ(text("good"), L"1");
  EXPECT_EQ(text("after"), L"2");
  // Empty lines are not counted; a blank-only line is.
  EXPECT_EQ(log.lines(), (Lines{"aLocaleServer. Error in file data:bad.txt, line 2",
                                "aLocaleServer. Error in file data:bad.txt, line 3",
                                "aLocaleServer. Error in file data:bad.txt, line 4",
                                "aLocaleServer. Error in file data:bad.txt, line 5"}));
}

TEST_F(LocaleServer, TextsFromFiles) {
  // The referenced file starts with a byte-order mark, has CRLF endings and an embedded zero byte.
  // sizeof raw - 1 drops only the literal's closing zero, so the bytes after the embedded one are
  // written too.
  const char raw[] = "\xEF\xBB\xBFLine one\r\nline \"two\"\0ignored";
  write("long.txt", std::string(raw, sizeof raw - 1));
  write("empty.txt", "");
  write("texts.txt",
        "long file,\"data:long.txt\"\n"
        "spaced = file, \"data:long.txt\"\n"
        "late \"file,data:long.txt\"\n"
        "empty file,\"data:empty.txt\"\n"
        "kept \"old\"\n"
        "kept file,\"data:missing.txt\"\n");
  LogCapture log;
  m_locale.loadFile("data:texts.txt", "");
  // The mark is stripped, CRLF is kept, and the text ends at the embedded zero byte, so ignored
  // never shows up.
  EXPECT_EQ(text("long"), L"Line one\r\nline \"two\"");
  EXPECT_EQ(text("spaced"), L"Line one\r\nline \"two\"");
  // "file," only counts before the opening quote.
  EXPECT_EQ(text("late"), L"file,data:long.txt");
  EXPECT_EQ(text("empty"), L"");
  EXPECT_EQ(text("kept"), L"old");
  // A file that cannot be opened leaves the earlier text under kept. The file reader logs the
  // failure, not the locale server.
  EXPECT_EQ(log.lines(), Lines{"file_readFullAndMalloc. Error open file: data:missing.txt"});
}

TEST_F(LocaleServer, PrefixesLastDefinitionWinsAndReload) {
  write("main.txt", "title \"Main\"\nshared \"from main\"\nshared \"main again\"\n");
  write("room.txt", "title \"Room\"\n");
  write("over.txt", "title \"Over\"\n");
  m_locale.loadFile("data:main.txt", "");
  m_locale.loadFile("data:room.txt", "room1.");
  m_locale.loadFile("data:later.txt", "");  // not there yet: remembered all the same
  EXPECT_EQ(text("title"), L"Main");
  EXPECT_EQ(text("room1.title"), L"Room");
  EXPECT_EQ(text("shared"), L"main again");

  m_locale.loadFile("data:over.txt", "");
  EXPECT_EQ(text("title"), L"Over");

  write("later.txt", "late \"now here\"\n");
  write("room.txt", "other \"changed\"\n");
  m_locale.reload();
  EXPECT_EQ(text("title"), L"Over");  // files are read again in their order
  EXPECT_EQ(text("late"), L"now here");
  // Reload drops every stored key before reading again, so keys that left room.txt are gone.
  EXPECT_EQ(text("room1.title"), L"<missing>");
  EXPECT_EQ(text("room1.other"), L"changed");
}

TEST_F(LocaleServer, GetStringLogsAMissingKeyAndFindStringDoesNot) {
  write("t.txt", "k \"v\"\n");
  m_locale.loadFile("data:t.txt", "");
  LogCapture log;
  EXPECT_EQ(m_locale.getString("k"), L"v");
  EXPECT_EQ(m_locale.findString("nope%s"), nullptr);
  EXPECT_TRUE(log.lines().empty());
  // Each miss logs the key as written, even with %s in it, and returns an empty text.
  EXPECT_EQ(m_locale.getString("nope%s"), L"");
  EXPECT_EQ(m_locale.getString("nope%s"), L"");
  EXPECT_EQ(log.lines(), Lines(2, "aLocaleServer. String [nope%s] not found"));

  // The pointer sees a later definition of its key.
  const std::wstring* stored = m_locale.findString("k");
  write("t2.txt", "k \"new\"\n");
  m_locale.loadFile("data:t2.txt", "");
  // A later definition overwrites the stored string in place, so the pointer from findString stays
  // usable and reads the new value.
  EXPECT_EQ(*stored, L"new");
}

TEST(LocaleServerSingleton, OneInstanceAtATime) {
  LogCapture log;
  // Building a second server while one exists logs an assertion and takes over the pointer.
  // Destroying that second server clears the pointer, so destroying the first one logs a second
  // assertion.
  EXPECT_EQ(aLocaleServer::lpSingleton, nullptr);
  {
    aLocaleServer first;
    EXPECT_EQ(aLocaleServer::lpSingleton, &first);
    {
      aLocaleServer second;
      EXPECT_EQ(aLocaleServer::lpSingleton, &second);
    }
    EXPECT_EQ(aLocaleServer::lpSingleton, nullptr);
  }
  EXPECT_EQ(log.lines(),
            (Lines{"aLocaleServer::aLocaleServer: assertion failed: Singleton==0 (a_localeserver, line 121)",
                   "aLocaleServer::~aLocaleServer: assertion failed: Singleton (a_localeserver, line 127)"}));
}

TEST(TextConversions, Utf8) {
  struct Case {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"plain", L"plain"},
      {"\xC3\xA9", L"\u00E9"},
      {"\xE2\x82\xAC", L"\u20AC"},
      {"ab\xC3" "A", L"ab"},            // a bad continuation ends the text
      {"ab\xE2\x82", L"ab"},            // so does the end of the input
      {"\xEF\xBB\xBFx", L"\uFEFFx"},
      // Four bytes read as three (the length bits dropped at 16 bits), then a stray byte at the end.
      {"\xF0\x9F\x98\x80", L"\u07D8"},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  // Decoding stops at a bad continuation byte or a cut-off sequence and keeps what it already has.
  // A byte-order mark decodes like any other character, and embedded zero bytes pass through.
  for (const Case& c : cases) EXPECT_EQ(toWideString(c.bytes), c.text) << c.bytes;
}

TEST(TextConversions, Windows1251) {
  EXPECT_EQ(wideToCp1251(L"\u0416"), "\xC6");
  EXPECT_EQ(wideToCp1251(L"a\u4E00b"), "a?b");
  // Byte 0x98 maps to U+FFFD and U+FFFD maps back to it, which lets every byte from 1 to 255
  // round-trip below.
  EXPECT_EQ(cp1251ToWide("\x98"), L"\uFFFD");
  EXPECT_EQ(wideToCp1251(L"\uFFFD"), "\x98");
  EXPECT_EQ(cp1251ToWide("\x80\xA8\xB9\xC0\xFF"), L"\u0402\u0401\u2116\u0410\u044F");
  // Every byte goes there and back.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::wstring wide = cp1251ToWide(all);
  ASSERT_EQ(wide.size(), all.size());
  EXPECT_EQ(wideToCp1251(wide), all);
  // Long texts keep their whole length.
  std::string big(70000, '\xC6');
  // 70000 is above 65535, so any length held in 16 bits would cut these texts short.
  EXPECT_EQ(cp1251ToWide(big), std::wstring(70000, L'\u0416'));
  EXPECT_EQ(wideToCp1251(std::wstring(70000, L'\u0416')), big);
}

}  // namespace
