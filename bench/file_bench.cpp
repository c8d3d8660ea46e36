// Whole-file reads of package members through the engine against the same reads made straight
// with zziplib, side by side.
#include "bench/bench_support.h"
#include "engine/file/a_file.h"
#include "engine/file/a_fileserver.h"
#include "tests/support/zip_writer.h"

#include <benchmark/benchmark.h>
#include <zzip/zzip.h>

#include <cstdlib>
#include <vector>

namespace {

const int kMembers = 300;

std::string g_folder;
std::vector<std::string> g_names;  // as the engine is asked: "pkg:assets/..."
std::vector<std::string> g_paths;  // as zziplib is asked: the real path

std::string memberText(int index) {
  std::string text;
  for (int line = 0; text.size() < 2000u + 40u * static_cast<unsigned>(index % 97); ++line) {
    text += "Member " + std::to_string(index) + " line " + std::to_string(line * 7919 % 1013) + " of the package\n";
  }
  return text;
}

bool makePackage() {
  std::vector<qp2dtest::ZipMember> members;
  for (int i = 0; i < kMembers; ++i) {
    std::string name = "room" + std::to_string(i % 10) + "/Item_" + std::to_string(i) + ".TXT";
    // Every fourth member stored, the rest deflated, as packers mix them.
    members.push_back({name, memberText(i), i % 4 != 0});
    g_names.push_back("pkg:assets/room" + std::to_string(i % 10) + "/item_" + std::to_string(i) + ".txt");
    g_paths.push_back(g_folder + "assets/room" + std::to_string(i % 10) + "/item_" + std::to_string(i) + ".txt");
  }
  std::vector<uint8_t> zip = qp2dtest::makeZip(members);
  return qp2dtest::writeFile(g_folder + "assets.zip", zip);
}

size_t readThroughEngine() {
  size_t total = 0;
  for (const std::string& name : g_names) {
    int32_t size = 0;
    char* data = file_readFullAndMalloc(name, &size);
    benchmark::DoNotOptimize(data);
    total += static_cast<size_t>(size);
    std::free(data);
  }
  return total;
}

size_t readStraight() {
  static zzip_strings_t extensions[] = {".zip", ".pak", nullptr};
  size_t total = 0;
  for (const std::string& path : g_paths) {
    ZZIP_FILE* file = zzip_open_ext_io(path.c_str(), 0, ZZIP_CASELESS, extensions, nullptr);
    if (!file) continue;
    ZZIP_STAT info{};
    zzip_fstat(file, &info);
    char* data = static_cast<char*>(std::malloc(static_cast<size_t>(info.st_size)));
    zzip_ssize_t got = zzip_read(file, data, static_cast<zzip_size_t>(info.st_size));
    benchmark::DoNotOptimize(data);
    total += static_cast<size_t>(got);
    std::free(data);
    zzip_close(file);
  }
  return total;
}

void BM_PackageReads_Engine(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) bytes += readThroughEngine();
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PackageReads_Engine)->Unit(benchmark::kMillisecond);

void BM_PackageReads_Zziplib(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) bytes += readStraight();
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PackageReads_Zziplib)->Unit(benchmark::kMillisecond);

// Side by side in one run:
// "engine_vs_zziplib" is the ratio of their times (the target is 1.10 at most).
void BM_PackageReads_SideBySide(benchmark::State& state) {
  qp2dbench::sideBySide(
      state, "engine_vs_zziplib", [] { benchmark::DoNotOptimize(readThroughEngine()); },
      [] { benchmark::DoNotOptimize(readStraight()); });
}
BENCHMARK(BM_PackageReads_SideBySide)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runInScratchFolder(argc, argv, "pkg", [](const std::string& folder) {
    g_folder = folder;
    return makePackage() && readStraight() > 0 && readThroughEngine() == readStraight();
  });
}
