// pathmake: writes a trajectory file (the engine's path format) from a text list of points.
//
//   pathmake <source.path> <out.trj>
//
// Source lines ('#' starts a comment):
//   type <curve|bezier>   a spline through the points, or Bezier segments: anchor, handle, handle,
//                         anchor ... (3k+1 points; anchors are smooth nodes, the rest handles)
//   closed <0|1>
//   point <x> <y>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void putU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

int fail(const std::string& message) {
  std::fprintf(stderr, "pathmake: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: pathmake <source.path> <out.trj>");
  std::ifstream in(argv[1]);
  if (!in) return fail(std::string("cannot read ") + argv[1]);

  int32_t type = 0;
  uint32_t closed = 0;
  std::vector<std::pair<int32_t, int32_t>> points;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    const std::string where = std::string(argv[1]) + ":" + std::to_string(number) + ": ";
    if (word == "type") {
      std::string kind;
      words >> kind;
      if (kind != "curve" && kind != "bezier") return fail(where + "type is curve or bezier");
      type = kind == "bezier" ? 1 : 0;
    } else if (word == "closed") {
      if (!(words >> closed) || closed > 1) return fail(where + "closed is 0 or 1");
    } else if (word == "point") {
      int32_t x = 0, y = 0;
      if (!(words >> x >> y)) return fail(where + "a point is two whole numbers");
      points.emplace_back(x, y);
    } else {
      return fail(where + "unknown word " + word);
    }
  }
  if (points.size() < 2) return fail("fewer than two points");
  if (type == 1 && points.size() % 3 != 1) return fail("a Bezier path has 3k+1 points");

  // Count, header, points and nodes sizes; the header (type, closed, padding); points; nodes.
  std::vector<uint8_t> out;
  putU32(out, 3);
  putU32(out, 8);
  putU32(out, static_cast<uint32_t>(8 * points.size()));
  putU32(out, static_cast<uint32_t>(8 * points.size()));
  putU32(out, static_cast<uint32_t>(type));
  putU32(out, closed);
  for (const auto& [x, y] : points) {
    putU32(out, static_cast<uint32_t>(x));
    putU32(out, static_cast<uint32_t>(y));
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const bool handle = type == 1 && i % 3 != 0;
    putU32(out, handle ? 3 : 0);
    putU32(out, 0);
  }
  std::ofstream file(argv[2], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file.good() ? 0 : fail(std::string("cannot write ") + argv[2]);
}
