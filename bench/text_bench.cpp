// Parsing speed of the engine's text formats (option files, scripts, locale texts) on generated
// files from 10 KB to 10 MB, beside the plain read of the same file and its split into lines. Each
// parse is checked for the count of sections, keys or texts the file was made with.
#include "bench/bench_support.h"
#include "engine/file/a_file.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "engine/util/a_scriptloader.h"
#include "engine/util/a_stringlist.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace {

const size_t kSizes[] = {10 * 1024, 100 * 1024, 1024 * 1024, 10 * 1024 * 1024};

// A generated file: its name under "bench:", its length and what a parse must find in it.
struct TextFile {
  std::string name;
  size_t bytes = 0;
  size_t items = 0;
};
std::map<size_t, TextFile> g_options, g_scripts, g_locales;

// Sections of keys; items counts keys.
std::string makeOptionsText(size_t size, size_t* items) {
  std::string text = "; generated settings\r\n";
  for (int section = 0; text.size() < size; ++section) {
    text += "[Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 20; ++key) {
      text += "key" + std::to_string(key) + " = value " + std::to_string(section * 31 + key) +
              ", 12, 34, 56 ; a comment\r\n";
      ++*items;
      if (key % 7 == 0) text += "   ; an indented comment line\r\n\r\n";
    }
  }
  return text;
}

// Blocks of properties and child blocks; items counts the tokens of every property line.
std::string makeScriptText(size_t size, size_t* items) {
  std::string text = "#define W \"40\"\r\n#define FONT \"main\"\r\n";
  for (int block = 0; text.size() < size; ++block) {
    text += "; panel " + std::to_string(block) + "\r\nwindow panel" + std::to_string(block) + " <big>\r\n{\r\n";
    text += "  AreaRect 10 20 $W$ 300\r\n  Font $FONT$\r\n  Text \"Some text of the panel\"\r\n";
    *items += 5 + 2 + 2;
    for (int child = 0; child < 5; ++child) {
      text += "  button b" + std::to_string(child) + "\r\n  {\r\n    Width $W$\r\n    Visible 1\r\n  }\r\n";
      *items += 2 + 2;
    }
    text += "}\r\n";
  }
  return text;
}

// Texts; items counts them.
std::string makeLocaleText(size_t size, size_t* items) {
  std::string text = "\xEF\xBB\xBF; generated texts\r\n";
  for (int key = 0; text.size() < size; ++key) {
    text += "text_" + std::to_string(key) + " = \"Some text \xC3\xA9\xE2\x82\xAC number " + std::to_string(key) +
            "\\nsecond line\"\r\n";
    ++*items;
  }
  return text;
}

// Accepts every block and does nothing else: what is measured is the loader.
class NullLoader : public aScriptLoader {
 public:
  size_t lines = 0;

 protected:
  Handle beginSection(Handle, const std::vector<std::string>&) override { return 1; }
  void endSection(Handle) override {}
  void onKeyValue(Handle, const std::vector<std::string>& tokens) override { lines += tokens.size(); }
};

size_t optionKeys(aOptionsFile& file) {
  size_t keys = 0;
  for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
    for (file.firstKey(); !file.isKeyEnd(); file.nextKey()) ++keys;
  }
  return keys;
}

size_t scriptItems(const std::string& name) {
  NullLoader loader;
  loader.load(name);
  return loader.lines;
}

size_t localeTexts(const TextFile& file) {
  aLocaleServer locale;
  locale.loadFile(file.name, "");
  size_t found = 0;
  for (size_t key = 0; key < file.items; ++key) found += locale.findString("text_" + std::to_string(key)) != nullptr;
  return found + (locale.findString("text_" + std::to_string(file.items)) != nullptr);
}

// The first check that fails stops the benchmark with a message.
bool parsesWhole(benchmark::State& state, size_t found, const TextFile& file) {
  if (found == file.items) return true;
  state.SkipWithError(("found " + std::to_string(found) + " of " + std::to_string(file.items)).c_str());
  return false;
}

void BM_ReadOnly(benchmark::State& state) {
  const TextFile& file = g_options[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    int32_t size = 0;
    char* data = file_readFullAndMalloc(file.name, &size);
    benchmark::DoNotOptimize(data);
    std::free(data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void BM_Lines(benchmark::State& state) {
  const TextFile& file = g_scripts[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    aStringList lines(file.name);
    benchmark::DoNotOptimize(lines.isEnd());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

// The target for the three loads is 50 MB/s at least at every size.
void BM_OptionsFile_Load(benchmark::State& state) {
  const TextFile& file = g_options[static_cast<size_t>(state.range(0))];
  aOptionsFile check(file.name);
  if (!parsesWhole(state, optionKeys(check), file)) return;
  for (auto _ : state) {
    aOptionsFile options(file.name);
    benchmark::DoNotOptimize(options.isSectionEnd());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void BM_ScriptFile_Load(benchmark::State& state) {
  const TextFile& file = g_scripts[static_cast<size_t>(state.range(0))];
  if (!parsesWhole(state, scriptItems(file.name), file)) return;
  NullLoader loader;
  for (auto _ : state) loader.load(file.name);
  benchmark::DoNotOptimize(loader.lines);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void BM_LocaleFile_Load(benchmark::State& state) {
  const TextFile& file = g_locales[static_cast<size_t>(state.range(0))];
  if (!parsesWhole(state, localeTexts(file), file)) return;
  for (auto _ : state) {
    aLocaleServer locale;
    locale.loadFile(file.name, "");
    benchmark::DoNotOptimize(locale.findString("text_1"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (size_t size : kSizes) benchmark->Arg(static_cast<int64_t>(size));
  benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ReadOnly)->Apply(sizes);
BENCHMARK(BM_Lines)->Apply(sizes);
BENCHMARK(BM_OptionsFile_Load)->Apply(sizes);
BENCHMARK(BM_ScriptFile_Load)->Apply(sizes);
BENCHMARK(BM_LocaleFile_Load)->Apply(sizes);

bool writeText(const std::string& folder, const std::string& stem, size_t size,
               std::string (*make)(size_t, size_t*), std::map<size_t, TextFile>* files) {
  TextFile file;
  std::string text = make(size, &file.items);
  std::string leaf = stem + std::to_string(size);
  file.name = "bench:" + leaf;
  file.bytes = text.size();
  (*files)[size] = file;
  return qp2dtest::writeFile(folder + leaf, text);
}

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runInScratchFolder(argc, argv, "bench", [](const std::string& folder) {
    for (size_t size : kSizes) {
      if (!writeText(folder, "options.ini.", size, makeOptionsText, &g_options) ||
          !writeText(folder, "script.agui.", size, makeScriptText, &g_scripts) ||
          !writeText(folder, "texts.txt.", size, makeLocaleText, &g_locales)) {
        return false;
      }
    }
    return true;
  });
}
