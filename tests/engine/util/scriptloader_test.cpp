#include "engine/file/a_fileserver.h"
#include "engine/util/a_includelimit.h"
#include "engine/util/a_scriptloader.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using qp2dtest::LogCapture;
using Calls = std::vector<std::string>;

namespace {

std::string joined(const std::vector<std::string>& tokens) {
  std::string text = "[";
  for (size_t i = 0; i < tokens.size(); ++i) text += (i ? "|" : "") + tokens[i];
  return text + "]";
}

// Writes every hook call as text. Blocks whose header starts with "refuse" are refused; the others
// get handles 1, 2, 3 ... in opening order.
class RecordingLoader : public aScriptLoader {
 public:
  Calls calls;

 protected:
  void onParseBegin(const std::string& file) override { calls.push_back("parseBegin " + file); }
  void onParseEnd(const std::string& file) override { calls.push_back("parseEnd " + file); }
  Handle beginSection(Handle parent, const std::vector<std::string>& header) override {
    Handle handle = header.empty() || header[0] != "refuse" ? ++m_next : 0;
    calls.push_back("begin " + std::to_string(parent) + " " + joined(header) + " -> " + std::to_string(handle));
    return handle;
  }
  void endSection(Handle section) override { calls.push_back("end " + std::to_string(section)); }
  void onKeyValue(Handle section, const std::vector<std::string>& tokens) override {
    EXPECT_FALSE(tokens.empty());
    calls.push_back("kv " + std::to_string(section) + " " + joined(tokens));
  }

 private:
  Handle m_next = 0;
};

class ScriptLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = qp2dtest::makeTempDir("scripts");
    m_server.setAssign("data", m_dir);
  }
  // Loads the text as data:<name> and returns the calls between the begin and end hooks.
  Calls run(const std::string& text, const std::string& name = "s.txt") {
    qp2dtest::writeFile(m_dir + name, text);
    m_loader.calls.clear();
    m_loader.load("data:" + name);
    Calls calls = m_loader.calls;
    EXPECT_EQ(calls.front(), "parseBegin data:" + name);
    EXPECT_EQ(calls.back(), "parseEnd data:" + name);
    return Calls(calls.begin() + 1, calls.end() - 1);
  }
  void write(const std::string& name, const std::string& text) { qp2dtest::writeFile(m_dir + name, text); }

  aFileServer m_server;
  std::string m_dir;
  RecordingLoader m_loader;
};

TEST_F(ScriptLoader, HeaderThenPropertiesThenEnd) {
  LogCapture log;
  EXPECT_EQ(run("button ok\n{\n\tText \"Press here\"\n  Width 40  \n}\n"),
            (Calls{"begin 0 [button|ok] -> 1", "kv 1 [Text|Press here]", "kv 1 [Width|40]", "end 1"}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ScriptLoader, NestedAndRefusedBlocks) {
  EXPECT_EQ(run("window main\n{\nTitle x\nbutton a\n{\nW 1\n}\nH 2\n}\n"),
            (Calls{"begin 0 [window|main] -> 1", "kv 1 [Title|x]", "begin 1 [button|a] -> 2", "kv 2 [W|1]", "end 2",
                   "kv 1 [H|2]", "end 1"}));
  // Nothing inside a refused block reaches the derived class, nested blocks included.
  EXPECT_EQ(run("refuse x\n{\na 1\nbutton b\n{\nc 2\n}\nd 3\n}\nok y\n{\ne 4\n}\n"),
            (Calls{"begin 0 [refuse|x] -> 0", "begin 0 [ok|y] -> 3", "kv 3 [e|4]", "end 3"}));
}

TEST_F(ScriptLoader, CommentsAndTokens) {
  EXPECT_EQ(run("b\n{\n   ; a comment\nkey ; text\nkey \"a b\" c\nkey \"a\"  \"b\"\nkey \"unclosed\n"
                "key \"\" a\"b\"\nx\t\"tab sep\"y\n}\n"),
            (Calls{"begin 0 [b] -> 1", "kv 1 [key|;|text]", "kv 1 [key|a b|c]", "kv 1 [key|a|b]", "kv 1 [key]",
                   "kv 1 [key||a\"b\"]", "kv 1 [x|tab sep|y]", "end 1"}));
}

TEST_F(ScriptLoader, Macros) {
  // Directive lines are substituted too; an inserted value is not scanned again.
  EXPECT_EQ(run("#define W \"40\"\n#define B \"b\"\n  #define\tD \"$X$ and $W$\" ignored \"!\"\n#define X \"x\"\n"
                "b\n{\nWidth $W$\nHeight $H$\nMix $A$B$\nPair $W$$W$\nRaw $D$\nOpen $W\n}\n"),
            (Calls{"begin 0 [b] -> 1", "kv 1 [Width|40]", "kv 1 [Height|$H$]", "kv 1 [Mix|$Ab]", "kv 1 [Pair|4040]",
                   "kv 1 [Raw|$X$|and|40\"|ignored]", "kv 1 [Open|$W]", "end 1"}));
  // A later definition replaces the value; a macro can make a whole line.
  EXPECT_EQ(run("#define L \"b\"\n#define L \"c\"\n$L$\n{\n}\n"), (Calls{"begin 0 [c] -> 2", "end 2"}));
}

TEST_F(ScriptLoader, SyntaxErrorsAreLoggedWithTheirLine) {
  LogCapture log;
  Calls calls = run(
      "{\n"                              // 1: no header
      "x 1\n"                            // 2: a top-level line, dropped
      "}\n"                              // 3: no open block
      "#define\n"                        // 4: shorter than the keyword allows
      "#define N\n"                      // 5: no blank after the name
      "#define V no quotes\n"            // 6: V stays defined, empty
      "#define Q \"only one\n"           // 7
      "#include\n"                       // 8
      "#include no quotes\n"             // 9
      "#include\"x\"\n"                  // 10: the quote right after the keyword is skipped
      "\"unclosed\n"                     // 11: no tokens, so no header for the next line
      "{\n"                              // 12
      "b $V$\n"
      "{\n"
      "}\n");
  EXPECT_EQ(calls, (Calls{"begin 0 [b] -> 1", "end 1"}));
  Calls expected;
  for (int line : {1, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
    expected.push_back("Error in script \"data:s.txt\", line " + std::to_string(line));
  }
  EXPECT_EQ(log.lines(), expected);
}

TEST_F(ScriptLoader, IncludesShareThePendingLineAndMacros) {
  write("inc.txt", "#define W \"7\"\nwindow w\n");
  write("props.txt", "a 1\n");
  LogCapture log;
  EXPECT_EQ(run("  #include \"data:inc.txt\" \n{\nw $W$\n#include \"data:props.txt\"\nb 2\n"
                "#include \"data:missing.txt\"\n}\n"),
            (Calls{"begin 0 [window|w] -> 1", "kv 1 [w|7]", "kv 1 [a|1]", "kv 1 [b|2]", "end 1"}));
  EXPECT_EQ(log.lines(), Calls{"file_readFullAndMalloc. Error open file: data:missing.txt"});
}

TEST_F(ScriptLoader, IncludeChainsStopAtAFixedDepthAndLoadsAtAFixedCount) {
  // A chain too deep costs only its own last include: the script's later includes are read.
  write("deep.txt", "#include \"data:deep.txt\"\n");
  write("leaf.txt", "leaf 1\n");
  {
    LogCapture log;
    EXPECT_EQ(run("b\n{\n#include \"data:deep.txt\"\n#include \"data:leaf.txt\"\n}\n"),
              (Calls{"begin 0 [b] -> 1", "kv 1 [leaf|1]", "end 1"}));
    EXPECT_EQ(log.lines(), Calls{"aScriptLoader. Includes nested too deep, not read: data:deep.txt"});
  }
  // Including itself twice would multiply the work at every level: the load ends after a fixed
  // number of includes, and says so once.
  write("self.txt", "b\n{\n}\n#include \"data:self.txt\"\n#include \"data:self.txt\"\n");
  LogCapture log;
  Calls calls = run(qp2dtest::readFile(m_dir + "self.txt"), "self.txt");
  EXPECT_EQ(calls.size(), 2u * (aIncludeLimit::kMaxIncludes + 1));
  EXPECT_EQ(log.count("aScriptLoader. Too many includes in one load, no more are read: data:self.txt"), 1);
}

TEST_F(ScriptLoader, BlocksNestedTooDeepAreRefusedWithEverythingInThem) {
  const size_t depth = aScriptLoader::kMaxBlockDepth + 3;
  std::string text;
  for (size_t level = 0; level < depth; ++level) text += "b\n{\n";
  text += "deepest 1\n";
  for (size_t level = 0; level < depth; ++level) text += "}\n";
  text += "after\n{\n}\n";
  LogCapture log;
  Calls calls = run(text);
  Calls expected;
  for (size_t level = 0; level < aScriptLoader::kMaxBlockDepth; ++level) {
    expected.push_back("begin " + std::to_string(level) + " [b] -> " + std::to_string(level + 1));
  }
  for (size_t level = aScriptLoader::kMaxBlockDepth; level > 0; --level) expected.push_back("end " + std::to_string(level));
  expected.push_back("begin 0 [after] -> " + std::to_string(aScriptLoader::kMaxBlockDepth + 1));
  expected.push_back("end " + std::to_string(aScriptLoader::kMaxBlockDepth + 1));
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(log.lines(), Calls{"aScriptLoader. Blocks nested too deep, not read: \"data:s.txt\", line " +
                               std::to_string(2 * aScriptLoader::kMaxBlockDepth + 2)});
}

TEST_F(ScriptLoader, TextInMemoryParsesLikeAFileOfThatName) {
  write("inc.txt", "a 1\n");
  LogCapture log;
  m_loader.calls.clear();
  m_loader.loadText("memory", "b\n{\n#include \"data:inc.txt\"\nc 2\n}\n}\n");
  EXPECT_EQ(m_loader.calls, (Calls{"parseBegin memory", "begin 0 [b] -> 1", "kv 1 [a|1]", "kv 1 [c|2]", "end 1",
                                   "parseEnd memory"}));
  EXPECT_EQ(log.lines(), Calls{"Error in script \"memory\", line 6"});
}

TEST_F(ScriptLoader, EachLoadStartsFromScratch) {
  // Left open and pending at the end: nothing is closed or handed over.
  EXPECT_EQ(run("#define M \"m\"\nb\n{\nkey 1\n"), (Calls{"begin 0 [b] -> 1"}));
  LogCapture log;
  EXPECT_EQ(run("}\nx $M$\n{\n}\n"), (Calls{"begin 0 [x|$M$] -> 2", "end 2"}));
  EXPECT_EQ(log.lines(), Calls{"Error in script \"data:s.txt\", line 1"});
  log.clear();
  EXPECT_EQ(run("", "missing-now.txt"), Calls{});
}

}  // namespace
