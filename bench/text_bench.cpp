// Parsing speed of the engine's text formats (option files, scripts, locale texts) on generated
// files of a few megabytes, beside the plain read of the same file and its split into lines.
#include "bench/bench_support.h"
#include "engine/file/a_file.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "engine/util/a_scriptloader.h"
#include "engine/util/a_stringlist.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

size_t g_optionsBytes = 0;
size_t g_scriptBytes = 0;
size_t g_localeBytes = 0;

std::string makeOptionsText() {
  std::string text = "; generated settings\r\n";
  for (int section = 0; text.size() < 4u * 1024 * 1024; ++section) {
    text += "[Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 20; ++key) {
      text += "key" + std::to_string(key) + " = value " + std::to_string(section * 31 + key) +
              ", 12, 34, 56 ; a comment\r\n";
      if (key % 7 == 0) text += "   ; an indented comment line\r\n\r\n";
    }
  }
  return text;
}

std::string makeScriptText() {
  std::string text = "#define W \"40\"\r\n#define FONT \"main\"\r\n";
  for (int block = 0; text.size() < 4u * 1024 * 1024; ++block) {
    text += "; panel " + std::to_string(block) + "\r\nwindow panel" + std::to_string(block) + " <big>\r\n{\r\n";
    text += "  AreaRect 10 20 $W$ 300\r\n  Font $FONT$\r\n  Text \"Some text of the panel\"\r\n";
    for (int child = 0; child < 5; ++child) {
      text += "  button b" + std::to_string(child) + "\r\n  {\r\n    Width $W$\r\n    Visible 1\r\n  }\r\n";
    }
    text += "}\r\n";
  }
  return text;
}

std::string makeLocaleText() {
  std::string text = "\xEF\xBB\xBF; generated texts\r\n";
  for (int key = 0; text.size() < 4u * 1024 * 1024; ++key) {
    text += "text_" + std::to_string(key) + " = \"Some text \xC3\xA9\xE2\x82\xAC number " + std::to_string(key) +
            "\\nsecond line\"\r\n";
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

void BM_OptionsFile_ReadOnly(benchmark::State& state) {
  for (auto _ : state) {
    int32_t size = 0;
    char* data = file_readFullAndMalloc("bench:options.ini", &size);
    benchmark::DoNotOptimize(data);
    std::free(data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_optionsBytes));
}
BENCHMARK(BM_OptionsFile_ReadOnly)->Unit(benchmark::kMillisecond);

void BM_OptionsFile_Lines(benchmark::State& state) {
  for (auto _ : state) {
    aStringList lines("bench:options.ini");
    benchmark::DoNotOptimize(lines.isEnd());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_optionsBytes));
}
BENCHMARK(BM_OptionsFile_Lines)->Unit(benchmark::kMillisecond);

// The target is 50 MB/s at least.
void BM_OptionsFile_Load(benchmark::State& state) {
  for (auto _ : state) {
    aOptionsFile file("bench:options.ini");
    benchmark::DoNotOptimize(file.isSectionEnd());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_optionsBytes));
}
BENCHMARK(BM_OptionsFile_Load)->Unit(benchmark::kMillisecond);

void BM_ScriptFile_Lines(benchmark::State& state) {
  for (auto _ : state) {
    aStringList lines("bench:script.agui");
    benchmark::DoNotOptimize(lines.isEnd());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_scriptBytes));
}
BENCHMARK(BM_ScriptFile_Lines)->Unit(benchmark::kMillisecond);

// The target is 50 MB/s at least.
void BM_ScriptFile_Load(benchmark::State& state) {
  NullLoader loader;
  for (auto _ : state) loader.load("bench:script.agui");
  benchmark::DoNotOptimize(loader.lines);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_scriptBytes));
}
BENCHMARK(BM_ScriptFile_Load)->Unit(benchmark::kMillisecond);

void BM_LocaleFile_Lines(benchmark::State& state) {
  for (auto _ : state) {
    aStringList lines("bench:texts.txt");
    benchmark::DoNotOptimize(lines.isEnd());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_localeBytes));
}
BENCHMARK(BM_LocaleFile_Lines)->Unit(benchmark::kMillisecond);

// The target is 50 MB/s at least.
void BM_LocaleFile_Load(benchmark::State& state) {
  for (auto _ : state) {
    aLocaleServer locale;
    locale.loadFile("bench:texts.txt", "");
    benchmark::DoNotOptimize(locale.findString("text_1"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_localeBytes));
}
BENCHMARK(BM_LocaleFile_Load)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runInScratchFolder(argc, argv, "bench", [](const std::string& folder) {
    std::string options = makeOptionsText();
    std::string script = makeScriptText();
    std::string locale = makeLocaleText();
    g_optionsBytes = options.size();
    g_scriptBytes = script.size();
    g_localeBytes = locale.size();
    return qp2dtest::writeFile(folder + "options.ini", options) &&
           qp2dtest::writeFile(folder + "script.agui", script) &&
           qp2dtest::writeFile(folder + "texts.txt", locale);
  });
}
