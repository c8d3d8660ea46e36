// Writes zip packages for fixtures: stored or deflated members (zlib), no extras, no zip64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qp2dtest {

struct ZipMember {
  std::string name;
  std::string data;
  bool deflate = true;
};

std::vector<uint8_t> makeZip(const std::vector<ZipMember>& members);

}  // namespace qp2dtest
