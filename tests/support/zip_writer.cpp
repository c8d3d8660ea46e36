/*
 * Lays out a zip archive in one pass: each member's local header and body go to the output while a
 * matching central directory entry collects in a second buffer, appended after the last body and
 * closed by the end record pointing back at it. All numbers are little-endian.
 */
#include "tests/support/zip_writer.h"

#include <zlib.h>

namespace qp2dtest {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first; put16 keeps only the low 16 bits of v.
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Raw deflate, as zip members hold it.
std::string deflateRaw(const std::string& data) {
  z_stream stream{};
  // Negative window bits give raw deflate with no zlib header or checksum, and deflateBound sizes
  // the buffer so one Z_FINISH call completes.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::vector<uint8_t> makeZip(const std::vector<ZipMember>& members) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> directory;
  for (const ZipMember& member : members) {
    // The CRC and the uncompressed size cover the original data; the compressed size is the
    // body's, equal to it for stored members.
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(member.data.data()), static_cast<uInt>(member.data.size()));
    std::string body = member.deflate ? deflateRaw(member.data) : member.data;
    uint32_t method = member.deflate ? 8 : 0;
    // Taken before the local header is written, so the central entry points at that header.
    uint32_t offset = static_cast<uint32_t>(out.size());
    auto header = [&](std::vector<uint8_t>& to, bool central) {
      put32(to, central ? 0x02014b50 : 0x04034b50);
      if (central) put16(to, 20);  // made by
      put16(to, 20);                // needed to extract
      put16(to, 0);                 // flags
      put16(to, method);
      put16(to, 0);  // time
      put16(to, 0x21);  // date: 1980-01-01
      put32(to, crc);
      put32(to, static_cast<uint32_t>(body.size()));
      put32(to, static_cast<uint32_t>(member.data.size()));
      put16(to, static_cast<uint32_t>(member.name.size()));
      put16(to, 0);  // extra
      if (central) {
        put16(to, 0);  // comment
        put16(to, 0);  // disk
        put16(to, 0);  // internal attributes
        put32(to, 0);  // external attributes
        put32(to, offset);
      }
      to.insert(to.end(), member.name.begin(), member.name.end());
    };
    header(out, false);
    out.insert(out.end(), body.begin(), body.end());
    header(directory, true);
  }
  uint32_t directoryOffset = static_cast<uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  // End record: disk numbers 0, the member count twice (this disk and in all), the directory's
  // size and offset, and no comment.
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint32_t>(members.size()));
  put16(out, static_cast<uint32_t>(members.size()));
  put32(out, static_cast<uint32_t>(directory.size()));
  put32(out, directoryOffset);
  put16(out, 0);
  return out;
}

}  // namespace qp2dtest
