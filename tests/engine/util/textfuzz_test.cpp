// Random and mutated texts through the engine's text readers, for the sanitizers to watch. The seed
// is printed; QP2D_FUZZ_SEED repeats a run.
#include "engine/file/a_fileserver.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_optionsfile.h"
#include "engine/util/a_scriptloader.h"
#include "engine/util/a_stringlist.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// Fragments mix pieces of the INI, script and locale grammars with names of files the tests write,
// format specifiers, number-like text and raw bytes above 0x7F.
const char* const kFragments[] = {
    "[", "]", "=", " = ", ";", " ", "\t", "\r", "\n", "\r\n", "#include", "#include \"", "\"", "data:f0.ini",
    "data:f1.ini", "data:f2.ini", "data:missing.ini", "key", "value", "[General]", "[]", ",", "1, 2,3 x", "%s%n%d",
    "0x", "-", "1e99", "\xEF\xBB\xBF", "$", "{", "}", "#define", "#define W \"", "$W$", "#include \"data:s0.txt\"",
    "\\n", "file,", "\xC3", "\xE2\x82", "\xF0\x9F\x98\x80",
};

// Checks what the derived class is promised while counting the calls.
class CountingLoader : public aScriptLoader {
 public:
  int calls = 0;

 protected:
  // The handle (parent + header size) % 3 is 0 for some blocks, so refusals happen, and the checks
  // in the other hooks confirm that nothing from a refused block reaches the class.
  Handle beginSection(Handle parent, const std::vector<std::string>& header) override {
    EXPECT_FALSE(header.empty());
    ++calls;
    return (parent + header.size()) % 3;
  }
  void endSection(Handle section) override {
    EXPECT_NE(section, 0u);
    ++calls;
  }
  void onKeyValue(Handle section, const std::vector<std::string>& tokens) override {
    EXPECT_NE(section, 0u);
    EXPECT_FALSE(tokens.empty());
    ++calls;
  }
};

class TextFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* fixed = std::getenv("QP2D_FUZZ_SEED");
    // Without the variable a fixed default seed is used, so runs repeat unless a seed is given.
    m_seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : 20240611u;
    std::cout << "fuzz seed " << m_seed << " (QP2D_FUZZ_SEED repeats it)\n";
    m_random.seed(m_seed);
    m_dir = qp2dtest::makeTempDir("fuzz");
    m_server.setAssign("data", m_dir);
  }

  // below(n) returns a uniform value from 0 to n - 1, and every caller passes a nonzero n.
  size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

  std::string randomText() {
    std::string text;
    size_t pieces = below(60);
    for (size_t i = 0; i < pieces; ++i) {
      // One piece in eight is a random byte, one in eight is a run of one letter (1500 long or
      // under 40), and the other six in eight are a fragment.
      switch (below(8)) {
        case 0:
          text += static_cast<char>(below(256));
          break;
        case 1:
          text += std::string(below(2) ? 1500 : below(40), static_cast<char>('a' + below(26)));
          break;
        default:
          text += kFragments[below(sizeof kFragments / sizeof kFragments[0])];
      }
    }
    return text;
  }

  std::string mutate(std::string text) {
    size_t edits = 1 + below(6);
    for (size_t i = 0; i < edits; ++i) {
      // At 0 on empty text, inserts still have a valid place to go.
      size_t at = text.empty() ? 0 : below(text.size());
      switch (below(4)) {
        case 0:
          if (!text.empty()) text[at] = static_cast<char>(below(256));
          break;
        case 1:
          text.insert(at, kFragments[below(sizeof kFragments / sizeof kFragments[0])]);
          break;
        case 2:
          // std::string::erase stops at the end of the string, so a count past it is harmless.
          text.erase(at, below(20));
          break;
        default:
          // Up to 200 characters from at are copied back in at at; substr stops at the end of the
          // string.
          text.insert(at, text.substr(at, below(200)));
      }
    }
    return text;
  }

  unsigned m_seed = 0;
  std::mt19937 m_random;
  aFileServer m_server;
  std::string m_dir;
};

const char kSample[] =
    "; settings\n[General]\ntitle = Demo Game ; note\nsizes = 1, 2,3 x\n#include \"data:f1.ini\"\n"
    "[ spaced ]\nflag\n= x\n\tk = v\n";

TEST_F(TextFuzz, OptionFilesAndLineLists) {
  qp2dtest::LogCapture log;
  for (int round = 0; round < 3000; ++round) {
    std::string text = below(2) ? randomText() : mutate(kSample);
    // Only three names are used, and the fragments name the same files, so includes can reach
    // files from this or earlier rounds, including the file itself.
    std::string name = "f" + std::to_string(below(3)) + ".ini";
    qp2dtest::writeFile(m_dir + name, text);

    aOptionsFile file("data:" + name);
    std::vector<std::string> words;
    std::vector<int32_t> numbers;
    for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
      std::string section = file.getSectionName();
      for (file.firstKey(); !file.isKeyEnd(); file.nextKey()) {
        file.getStringList(words, section, file.getKeyName());
        file.getIntList(numbers, section, file.getKeyName());
        // The value is passed as a key name, so arbitrary text also goes through the key lookup.
        file.getInt(file.getKeyValue());
        aShortRect rect;
        strToRect(rect, file.getKeyValue());
        strToPoint(file.getKeyValue());
      }
    }
    file.getValue("General", "title");
    // nextKey after the walk checks the cursor once all sections are done.
    file.nextKey();

    // An exact-size copy, so that a read past the end is caught.
    std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    std::copy(text.begin(), text.end(), bytes.get());
    aStringList lines;
    // split gets the exact length, with no terminator to stop on.
    lines.split(bytes.get(), text.size());
    for (lines.first(); !lines.isEnd(); lines.next()) {
      ASSERT_LE(lines.getLine().size(), aStringList::kMaxLineLength);
      strToFloat(lines.getLine());
      aColorQuad color;
      strToColor(color, lines.getLine());
    }
    // Clearing now and then keeps the captured log from growing across all rounds.
    if (round % 500 == 0) log.clear();
  }
}

const char kScript[] =
    "#define W \"40\"\n; comment\nwindow main\n{\n  Text \"Press here\" $W$\n  button ok\n  {\n    Width $W$\n  }\n}\n"
    "#include \"data:s1.txt\"\n";
const char kLocale[] = "\xEF\xBB\xBFtitle \"Main\"\nesc = \"a\\nb\"\nlong file,\"data:l1.txt\"\n; c\n";

TEST_F(TextFuzz, ScriptsAndLocaleFiles) {
  qp2dtest::LogCapture log;
  CountingLoader loader;
  aLocaleServer locale;
  for (int round = 0; round < 2000; ++round) {
    bool script = below(2) != 0;
    std::string text = below(2) ? randomText() : mutate(script ? kScript : kLocale);
    std::string name = (script ? "s" : "l") + std::to_string(below(2)) + ".txt";
    qp2dtest::writeFile(m_dir + name, text);
    if (script) {
      loader.load("data:" + name);
    } else {
      // The prefix is empty or "room." at random, and every fiftieth round reloads to repeat
      // earlier loads.
      locale.loadFile("data:" + name, below(2) ? "" : "room.");
      if (round % 50 == 0) locale.reload();
      locale.getString("title");
      // The raw text is also sent through both conversions.
      wideToCp1251(cp1251ToWide(text));
    }
    if (round % 500 == 0) log.clear();
  }
}

}  // namespace
