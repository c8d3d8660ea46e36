/*
 * Tests aOptionsFile, an INI-style reader that loads "data:" paths through aFileServer. The
 * fixture makes a fresh temporary folder, assigns it to "data", and writes test files into it.
 * dump walks every section and key in file order through the cursor calls, so one comparison shows
 * the whole parse. The cases cover the line grammar, keys outside sections, includes with the
 * depth and count limits from aIncludeLimit, zero bytes, lookups by name and their log lines, the
 * cursors at both ends, and reloads.
 */
#include "engine/file/a_fileserver.h"
#include "engine/util/a_includelimit.h"
#include "engine/util/a_optionsfile.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using qp2dtest::LogCapture;
using Lines = std::vector<std::string>;

namespace {

// Every section as "[name]" followed by its keys as "name=value", walked with the cursors.
Lines dump(aOptionsFile& file) {
  Lines out;
  // Sections that share a name stay separate entries, so a repeated name is listed twice, in file
  // order.
  for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
    out.push_back("[" + file.getSectionName() + "]");
    for (file.firstKey(); !file.isKeyEnd(); file.nextKey()) out.push_back(file.getKeyName() + "=" + file.getKeyValue());
  }
  return out;
}

class OptionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a fresh folder, so files from other tests are never seen.
    m_dir = qp2dtest::makeTempDir("ini");
    m_server.setAssign("data", m_dir);
  }
  void write(const std::string& name, const std::string& text) { qp2dtest::writeFile(m_dir + name, text); }

  // This object holds the "data" assign for the whole test.
  aFileServer m_server;
  std::string m_dir;
};

TEST_F(OptionsFile, Grammar) {
  write("main.ini",
        "; comment\n"
        "   ; indented comment\n"
        "before = any section\n"
        "\n"
        "[General]\n"
        "title = Demo Game ; kept blank before the semicolon\n"
        "sizes = 1, 2,3 x\n"
        "key=value\n"
        "key value2\n"
        "k == v\n"
        "  flag\n"
        "= x\n"
        "\tindented = y\n"
        "#define x 1\n"
        "path = a=b;c\n"
        "[ spaced ] ignored after the bracket\n"
        "dup = 1\n"
        "dup = 2\n"
        "[General]\n"
        "second = yes\n"
        "[]\n"
        "[unclosed\n"
        "last = 1\r\n");
  LogCapture log;
  aOptionsFile file("data:main.ini");
  // After a load, the current section is already the first one.
  EXPECT_EQ(file.getSectionName(), "General");
  // Traced from the text: a value ends at ";" but keeps the blank before it ("Demo Game "); a
  // blank alone can separate key and value; "k == v" gives "v"; a bare name gets an empty value;
  // leading spaces are dropped but a tab is kept; "path = a=b;c" splits at the first "=" and cuts
  // at ";"; text after "]" is ignored while the spaces inside are kept; "[unclosed" still opens a
  // section; the final "\r" is dropped.
  EXPECT_EQ(dump(file), (Lines{"[General]", "title=Demo Game ", "sizes=1, 2,3 x", "key=value", "key=value2", "k=v",
                               "flag=", "=x", "\tindented=y", "#define=x 1", "path=a=b", "[ spaced ]", "dup=1", "dup=2",
                               "[General]", "second=yes", "[]", "[unclosed]", "last=1"}));
  // Only "before = any section" is outside a section, so exactly one line is logged; comment lines
  // and blank lines log nothing.
  EXPECT_EQ(log.lines(), Lines{"aOptionsFile. Incorrect file: data:main.ini"});
}

TEST_F(OptionsFile, KeysBeforeAnySectionAreLoggedPerLine) {
  write("bad.ini", "a = 1\nb = 2\n[S]\nc = 3\n");
  LogCapture log;
  aOptionsFile file("data:bad.ini");
  EXPECT_EQ(dump(file), (Lines{"[S]", "c=3"}));
  // Two key lines come before the first header, so the same message is logged twice.
  EXPECT_EQ(log.count("aOptionsFile. Incorrect file: data:bad.ini"), 2);
}

TEST_F(OptionsFile, IncludesReadInPlaceAndShareTheCurrentSection) {
  write("main.ini",
        "[A]\na = 1\n#include \"data:inc.ini\"\nb = 2\n  #include  \"data:missing.ini\n#include\"data:inc.ini\"\n");
  write("inc.ini", "c = 3\n[B]\nd = 4\n");
  LogCapture log;
  // Each include is read at the point of its directive, and the included "[B]" stays current, so
  // the includer's later "b = 2" lands in [B].
  aOptionsFile file("data:main.ini");
  // The included file's first key joins the includer's section; its header stays in force after it.
  EXPECT_EQ(dump(file), (Lines{"[A]", "a=1", "c=3", "[B]", "d=4", "b=2"}));
  // A closing quote is optional; a quote straight after the keyword gives no name.
  EXPECT_EQ(log.lines(), (Lines{"file_readFullAndMalloc. Error open file: data:missing.ini",
                                "file_readFullAndMalloc. Error open file: "}));

  // Loaded on its own, the same file has a key before its first section.
  log.clear();
  // load replaces everything read before.
  file.load("data:inc.ini");
  EXPECT_EQ(dump(file), (Lines{"[B]", "d=4"}));
  EXPECT_EQ(log.lines(), Lines{"aOptionsFile. Incorrect file: data:inc.ini"});
}

TEST_F(OptionsFile, IncludeChainsStopAtAFixedDepthAndLoadsAtAFixedCount) {
  // A chain too deep costs only its own last include: the file's later includes are read.
  write("ping.ini", "[P]\n#include \"data:pong.ini\"\n");
  write("pong.ini", "#include \"data:ping.ini\"\n");
  write("leaf.ini", "[Leaf]\nkey = 1\n");
  // ping and pong include each other until the depth limit, where only that last include is
  // refused and logged; main then still reads leaf.
  write("main.ini", "#include \"data:ping.ini\"\n#include \"data:leaf.ini\"\n");
  {
    LogCapture log;
    aOptionsFile file("data:main.ini");
    EXPECT_EQ(file.getValue("Leaf", "key"), "1");
    EXPECT_EQ(log.lines(), Lines{"aOptionsFile. Includes nested too deep, not read: data:ping.ini"});
  }
  // Including itself twice would multiply the work at every level: the load ends after a fixed
  // number of includes, and says so once.
  write("self.ini", "[S]\n#include \"data:self.ini\"\n#include \"data:self.ini\"\n");
  LogCapture log;
  aOptionsFile file("data:self.ini");
  size_t sections = 0;
  for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) ++sections;
  // Each include that is read adds another "[S]", so the top file plus kMaxIncludes includes gives
  // kMaxIncludes + 1 sections.
  EXPECT_EQ(sections, static_cast<size_t>(aIncludeLimit::kMaxIncludes) + 1);
  // The limit is reported once, however many further includes are skipped.
  EXPECT_EQ(log.count("aOptionsFile. Too many includes in one load, no more are read: data:self.ini"), 1);
}

TEST_F(OptionsFile, LinesCutAtAZeroByteAreLogged) {
  // The explicit length of 38 (4 + 13 + 10 + 11 bytes) keeps the embedded zero bytes in the
  // written file.
  write("zero.ini", std::string("[S]\nkey = va\0lue\nother = 1\nlast = x\0y\n", 38));
  LogCapture log;
  aOptionsFile file("data:zero.ini");
  // A zero byte ends its line, so "lue" and "y" are lost, while the lines after a cut are still
  // read.
  EXPECT_EQ(dump(file), (Lines{"[S]", "key=va", "other=1", "last=x"}));
  // Both cuts are summed up in one line that shows the text before the first cut.
  EXPECT_EQ(log.lines(), Lines{"aStringList. 2 line(s) of data:zero.ini cut at a zero byte, the first after \"key = va\""});
}

TEST_F(OptionsFile, LookUpsByName) {
  write("main.ini",
        "[General]\nnum =  -12abc\nsizes = 1, 2,3 x\nwords = ,a,, b  c,\nempty =\n"
        "[General]\nlater = 5\n");
  aOptionsFile file("data:main.ini");
  LogCapture log;
  EXPECT_EQ(file.getValue("General", "sizes"), "1, 2,3 x");
  // The number is read after leading blanks and stops at the first non-digit: "-12abc" gives -12,
  // "1, 2,3 x" gives 1, and an empty value gives 0.
  EXPECT_EQ(file.getSectionInt("General", "num"), -12);
  EXPECT_EQ(file.getSectionInt("General", "sizes"), 1);
  EXPECT_EQ(file.getSectionInt("General", "empty"), 0);

  std::vector<int32_t> ints{9};
  // Values are appended after the 9 already there; commas and blanks split the text and empty
  // pieces are dropped, so "1, 2,3 x" gives 1, 2, 3, and the non-number "x" gives 0.
  file.getIntList(ints, "General", "sizes");
  EXPECT_EQ(ints, (std::vector<int32_t>{9, 1, 2, 3, 0}));
  Lines words{"kept"};
  file.getStringList(words, "General", "words");
  EXPECT_EQ(words, (Lines{"kept", "a", "b", "c"}));
  // An empty value adds nothing to the list and logs nothing.
  file.getStringList(words, "General", "empty");
  EXPECT_EQ(words.size(), 4u);
  EXPECT_TRUE(log.lines().empty());

  // Only the first section of a name is searched. Names reach the log unchanged, "%" included.
  struct Case {
    const char* section;
    const char* key;
    const char* line;
  } missing[] = {
      {"General", "later", "aOptionsFile. Cannot find key: [General].later"},
      {"general", "num", "aOptionsFile. Cannot find section: [general]"},
      {"100%s", "%n", "aOptionsFile. Cannot find section: [100%s]"},
      {"General", "%d%n", "aOptionsFile. Cannot find key: [General].%d%n"},
  };
  // The four calls for one miss each log the same line once, so four equal lines are expected;
  // "later" lives only in the second [General], and section names are matched case-sensitively.
  for (const auto& c : missing) {
    log.clear();
    EXPECT_EQ(file.getValue(c.section, c.key), "");
    EXPECT_EQ(file.getSectionInt(c.section, c.key), 0);
    Lines list;
    file.getStringList(list, c.section, c.key);
    std::vector<int32_t> numbers;
    file.getIntList(numbers, c.section, c.key);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(log.lines(), Lines(4, c.line));
  }
}

TEST_F(OptionsFile, CurrentSectionAndKeyCursors) {
  write("main.ini", "[One]\na = 1\nb = x\n[Two]\n[One]\nc = 3\n");
  aOptionsFile file("data:main.ini");
  LogCapture log;
  // The current section is the first [One], so "c" from the second [One] is not found.
  EXPECT_TRUE(file.hasKey("a"));
  EXPECT_FALSE(file.hasKey("c"));
  EXPECT_EQ(file.getString("b"), "x");
  EXPECT_EQ(file.getInt("a"), 1);
  // A value that is not a number reads as 0 and is not logged.
  EXPECT_EQ(file.getInt("b"), 0);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(file.getString("zz"), "");
  EXPECT_EQ(file.getInt("zz%s"), 0);
  EXPECT_EQ(log.lines(), (Lines{"aOptionsFile. Cannot find key \"zz\" in current section!",
                                "aOptionsFile. Cannot find key \"zz%s\" in current section!"}));

  // Keys: nextKey may step onto the end, then refuses.
  ASSERT_TRUE(file.firstKey());
  EXPECT_EQ(file.getKeyName(), "a");
  EXPECT_TRUE(file.nextKey());
  EXPECT_EQ(file.getKeyValue(), "x");
  // The second nextKey moves from the last key onto the end and still returns true.
  EXPECT_TRUE(file.nextKey());
  EXPECT_TRUE(file.isKeyEnd());
  EXPECT_EQ(file.getKeyName(), "");
  EXPECT_EQ(file.getKeyValue(), "");
  EXPECT_FALSE(file.nextKey());

  // An empty section.
  file.nextSection();
  EXPECT_EQ(file.getSectionName(), "Two");
  // firstKey succeeds on an empty section but lands straight on the end.
  EXPECT_TRUE(file.firstKey());
  EXPECT_TRUE(file.isKeyEnd());
  EXPECT_FALSE(file.nextKey());

  EXPECT_TRUE(file.selectSection("One"));
  EXPECT_TRUE(file.hasKey("a"));  // the first of the two
  // A failed select keeps the section that was current before it.
  EXPECT_FALSE(file.selectSection("Three"));
  EXPECT_EQ(file.getSectionName(), "One");

  // At the end of the sections.
  file.nextSection();
  file.nextSection();
  file.nextSection();
  EXPECT_TRUE(file.isSectionEnd());
  // Stepping again at the end stays at the end.
  file.nextSection();
  EXPECT_TRUE(file.isSectionEnd());
  EXPECT_EQ(file.getSectionName(), "");
  EXPECT_FALSE(file.hasKey("c"));
  EXPECT_FALSE(file.firstKey());
  EXPECT_FALSE(file.nextKey());
  EXPECT_TRUE(file.isKeyEnd());
  EXPECT_EQ(file.getKeyName(), "");
  log.clear();
  EXPECT_EQ(file.getString("c"), "");
  EXPECT_EQ(file.getInt("c"), 0);
  // With no current section, reads log a message of their own instead of the missing-key one.
  EXPECT_EQ(log.lines(), Lines(2, "aOptionsFile. Error get key \"c\" from unspecified current section!"));
  // firstSection brings the cursor back from the end.
  file.firstSection();
  EXPECT_EQ(file.getSectionName(), "One");
}

TEST_F(OptionsFile, EmptyAndReloadedObjects) {
  // A default-built object has no sections and no current section, so every cursor call reports
  // the end.
  aOptionsFile empty;
  EXPECT_TRUE(empty.isSectionEnd());
  EXPECT_TRUE(empty.isKeyEnd());
  EXPECT_FALSE(empty.firstKey());
  EXPECT_FALSE(empty.selectSection(""));

  write("a.ini", "[A]\nx = 1\n");
  write("b.ini", "[B]\ny = 2\n");
  aOptionsFile file("data:a.ini");
  file.load("data:b.ini");
  EXPECT_EQ(dump(file), (Lines{"[B]", "y=2"}));
  LogCapture log;
  // A failed load still drops the earlier content, leaving no sections.
  file.load("data:missing.ini");
  EXPECT_TRUE(file.isSectionEnd());
  EXPECT_EQ(log.lines(), Lines{"file_readFullAndMalloc. Error open file: data:missing.ini"});
}

}  // namespace
