// Reading every member of a package of N members whole through the engine, against raw zziplib
// opening the package once and reading each member from it. Both sides' bytes are compared before
// anything is timed.
#include "bench/bench_support.h"
#include "engine/file/a_file.h"
#include "engine/file/a_fileserver.h"
#include "tests/support/zip_writer.h"

#include <benchmark/benchmark.h>
#include <zzip/zzip.h>

#include <cstdlib>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

std::string g_folder;

std::string memberText(int index) {
  std::string text;
  for (int line = 0; text.size() < 2000u + 40u * static_cast<unsigned>(index % 97); ++line) {
    text += "Member " + std::to_string(index) + " line " + std::to_string(line * 7919 % 1013) + " of the package\n";
  }
  return text;
}

struct Package {
  std::string path;                 // the package file
  std::vector<std::string> names;   // as the engine is asked: "pkg:pack<N>/..."
  std::vector<std::string> members; // as zziplib is asked inside the package
};

// By member count.
std::map<int, Package> g_packages;

// The package's members are named in another case than asked, as packers leave them.
bool makePackage(int count, Package* package) {
  std::vector<qp2dtest::ZipMember> members;
  std::string stem = "pack" + std::to_string(count);
  for (int i = 0; i < count; ++i) {
    std::string name = "room" + std::to_string(i % 10) + "/Item_" + std::to_string(i) + ".TXT";
    // Every fourth member stored, the rest deflated, as packers mix them.
    members.push_back({name, memberText(i), i % 4 != 0});
    std::string asked = "room" + std::to_string(i % 10) + "/item_" + std::to_string(i) + ".txt";
    package->names.push_back("pkg:" + stem + "/" + asked);
    package->members.push_back(asked);
  }
  package->path = g_folder + stem + ".zip";
  return qp2dtest::writeFile(package->path, qp2dtest::makeZip(members));
}

// Adds a member's bytes to a running FNV-1a hash.
void addBytes(uint64_t* hash, const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) *hash = (*hash ^ static_cast<uint8_t>(data[i])) * 1099511628211ull;
}

uint64_t readThroughEngine(const Package& package, bool hash) {
  uint64_t result = hash ? 14695981039346656037ull : 0;
  for (const std::string& name : package.names) {
    int32_t size = 0;
    char* data = file_readFullAndMalloc(name, &size);
    benchmark::DoNotOptimize(data);
    if (hash) {
      addBytes(&result, data, static_cast<size_t>(size));
    } else {
      result += static_cast<uint64_t>(size);
    }
    std::free(data);
  }
  return result;
}

uint64_t readStraight(const Package& package, bool hash) {
  uint64_t result = hash ? 14695981039346656037ull : 0;
  zzip_error_t error = ZZIP_NO_ERROR;
  ZZIP_DIR* dir = zzip_dir_open(package.path.c_str(), &error);
  if (!dir) return 0;
  for (const std::string& member : package.members) {
    ZZIP_FILE* file = zzip_file_open(dir, member.c_str(), ZZIP_CASELESS);
    if (!file) continue;
    ZZIP_STAT info{};
    zzip_file_stat(file, &info);
    char* data = static_cast<char*>(std::malloc(static_cast<size_t>(info.st_size)));
    zzip_ssize_t got = zzip_file_read(file, data, static_cast<zzip_size_t>(info.st_size));
    benchmark::DoNotOptimize(data);
    if (hash) {
      addBytes(&result, data, static_cast<size_t>(got));
    } else {
      result += static_cast<uint64_t>(got);
    }
    std::free(data);
    zzip_file_close(file);
  }
  zzip_dir_close(dir);
  return result;
}

// Side by side in one run: "engine_vs_zziplib" is the ratio of their processor times (the target
// is 1.10 at most).
void BM_PackageReads(benchmark::State& state) {
  const Package& package = g_packages[static_cast<int>(state.range(0))];
  if (readThroughEngine(package, true) != readStraight(package, true)) {
    state.SkipWithError("the engine's bytes differ from zziplib's");
    return;
  }
  uint64_t bytes = 0;
  qp2dbench::sideBySide(
      state, "engine_vs_zziplib", [&] { bytes += readThroughEngine(package, false); },
      [&] { benchmark::DoNotOptimize(readStraight(package, false)); });
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PackageReads)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runInScratchFolder(argc, argv, "pkg", [](const std::string& folder) {
    g_folder = folder;
    for (int count : {100, 300, 1000}) {
      if (!makePackage(count, &g_packages[count])) return false;
    }
    // A game's packages were written long before it reads them; the engine keeps a package's
    // directory open only once the package has stood unchanged for a moment.
    sleep(2);
    return true;
  });
}
