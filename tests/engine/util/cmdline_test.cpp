/*
 * Checks aCmdLine, which splits the command-line text held by aApplication into entries, looks
 * entries up, and rebuilds such text from argv. Each split needs a live application initialised
 * with the text and shut down afterwards.
 */
#include "engine/kernel/a_application.h"
#include "engine/util/a_cmdline.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Entry 0 is skipped, so only the parsed arguments are compared.
std::vector<std::string> split(const std::string& text) {
  aApplication app;
  app.init("QpCmdLine", nullptr, text.c_str(), "");
  aCmdLine line;
  std::vector<std::string> entries;
  for (int i = 1; i < line.getCount(); ++i) entries.push_back(line.getEntry(i));
  app.shutdown();
  return entries;
}
}  // namespace

// Quotes group words and may be left unclosed. Blanks after the last word yield one empty entry.
// Tabs, carriage returns and newlines separate like blanks, and the pair in a\tb\r\nc yields an
// empty entry. A pair of quotes is an empty argument.
TEST(CmdLine, SplitsLikeTheOriginalEntryPoint) {
  struct Case {
    std::string text;
    std::vector<std::string> entries;
  } cases[] = {
      {"-a \"two words\" c", {"-a", "two words", "c"}},
      {"\"unclosed", {"unclosed"}},
      {"word  ", {"word", ""}},
      {"", {}},
      {"  \t lead", {"lead"}},
      {"a\tb\r\nc", {"a", "b", "", "c"}},
      {"x\"y z", {"x\"y", "z"}},  // a quote inside a word is ordinary
      {"\"\" next", {"", "next"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.entries) << "[" << c.text << "]";
}

TEST(CmdLine, KeepsTheFirst63Arguments) {
  std::string text;
  // Seventy words, w0 to w69; only w0 to w62 survive.
  for (int i = 0; i < 70; ++i) text += "w" + std::to_string(i) + " ";
  auto entries = split(text);
  ASSERT_EQ(entries.size(), 63u);
  EXPECT_EQ(entries.back(), "w62");
}

TEST(CmdLine, FindIsExactAndCaseSensitive) {
  aApplication app;
  app.init("QpCmdFind", nullptr, "-cache \"two words\" -cache", "");
  aCmdLine line;
  // find returns the index of the first exact match, so the repeated -cache gives 1. It returns 0
  // when the name is absent.
  EXPECT_EQ(line.find("-cache"), 1);
  EXPECT_EQ(line.find("two words"), 2);
  EXPECT_EQ(line.find("invalid"), 0);
  EXPECT_FALSE(line.has("-CACHE"));
  EXPECT_FALSE(line.has("-cach"));
  // A null name is simply not found.
  EXPECT_FALSE(line.has(nullptr));
  app.shutdown();
}

TEST(CmdLine, WithoutAnApplicationHasNoArguments) {
  qp2dtest::LogCapture log;
  aCmdLine line;
  // Without an application the line holds only entry 0, the placeholder invalid, and the error is
  // logged.
  EXPECT_EQ(line.getCount(), 1);
  EXPECT_STREQ(line.getEntry(0), "invalid");
  EXPECT_TRUE(log.contains("aCmdLine. Error, aApplication object not created!"));
}

TEST(CmdLine, RebuildsTheTextFromArgv) {
  const char* argv[] = {"Vesperdale", "-record", "two words", "", "x\ty"};
  // argv[0] is dropped. Words containing a blank or a tab, and empty words, are quoted.
  EXPECT_EQ(aCmdLine::fromArgv(5, const_cast<char**>(argv)), "-record \"two words\" \"\" \"x\ty\"");
  EXPECT_EQ(aCmdLine::fromArgv(1, const_cast<char**>(argv)), "");
}
