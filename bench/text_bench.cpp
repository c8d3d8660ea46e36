// Parsing speed of the engine's text formats on generated files of a few megabytes, beside the
// plain read of the same file and its split into lines.
#include "bench/bench_support.h"
#include "engine/file/a_file.h"
#include "engine/util/a_optionsfile.h"
#include "engine/util/a_stringlist.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

size_t g_optionsBytes = 0;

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

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runInScratchFolder(argc, argv, "bench", [](const std::string& folder) {
    std::string options = makeOptionsText();
    g_optionsBytes = options.size();
    return qp2dbench::writeScratchFile(folder + "options.ini", options);
  });
}
