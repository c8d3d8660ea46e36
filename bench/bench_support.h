// Scratch folders for the benchmarks, and the common main. Fixture files are written with the
// tests' helpers (tests/support/test_support.h).
#pragma once

#include "engine/file/a_fileserver.h"
#include "tests/support/test_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

namespace qp2dbench {

// Makes a fresh folder under TMPDIR (or /tmp) named by the assign under a file server, lets
// prepare(folder) write the fixtures (false when it cannot), runs the benchmarks and removes the
// folder.
template <typename Prepare>
int runInScratchFolder(int argc, char** argv, const char* assign, Prepare prepare) {
  benchmark::Initialize(&argc, argv);
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/qp2d-bench-XXXXXX";
  if (!mkdtemp(&folder[0])) {
    std::fprintf(stderr, "cannot make a scratch folder\n");
    return 1;
  }
  folder += "/";
  int result = 0;
  {
    aFileServer server;
    server.setAssign(assign, folder);
    if (prepare(folder)) {
      benchmark::RunSpecifiedBenchmarks();
    } else {
      std::fprintf(stderr, "cannot write the fixtures\n");
      result = 1;
    }
  }
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}

// The user's folders (home, XDG data, config, cache and runtime) all in the scratch folder, so a
// game benchmark touches none of the real ones and its single-instance lock meets no game
// running elsewhere on the machine.
inline void useScratchFolders(const std::string& folder) {
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    setenv(variable, folder.c_str(), 1);
  }
}

// Processor time of this process, in seconds.
inline double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Page faults this process has taken so far (minor ones: memory touched for the first time).
inline long pageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// Runs both ways in every iteration, in alternating order so neither always runs warm, and reports
// the ratio of their processor times as the counter. Both run once untimed first, and each timed
// run starts with the memory the runs before it released given back to the system, as a
// program's first load finds it: otherwise a way would be paid for or spared by how the heap
// happened to keep what the other way freed.
template <typename Engine, typename Straight>
void sideBySide(benchmark::State& state, const char* counter, Engine engineWay, Straight straightWay) {
  engineWay();
  straightWay();
  double engine = 0.0, straight = 0.0;
  bool engineFirst = true;
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      bool runEngine = (pass == 0) == engineFirst;
      malloc_trim(0);
      double start = cpuSeconds();
      if (runEngine) {
        engineWay();
      } else {
        straightWay();
      }
      (runEngine ? engine : straight) += cpuSeconds() - start;
    }
    engineFirst = !engineFirst;
  }
  state.counters[counter] = straight > 0.0 ? engine / straight : 0.0;
}

}  // namespace qp2dbench
