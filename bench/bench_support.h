// Scratch folders and files for the benchmarks, and the common main.
#pragma once

#include "engine/file/a_fileserver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qp2dbench {

inline bool writeScratchFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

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

}  // namespace qp2dbench
