// Reading a movie: header, tag list, shapes and display-list tags. Every read goes through Reader,
// which stops at the end of its span: a count or length that runs past its tag fails the movie.
#include "platform/flash/swf.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qpflash {

namespace {

// Tag codes readTags acts on; every other code is skipped by its length.
enum TagCode {
  kTagEnd = 0,
  kTagShowFrame = 1,
  kTagDefineShape = 2,
  kTagSetBackgroundColor = 9,
  kTagDefineBitsLossless = 20,
  kTagDefineBitsJpeg2 = 21,
  kTagDefineShape2 = 22,
  kTagPlaceObject2 = 26,
  kTagRemoveObject2 = 28,
  kTagDefineShape3 = 32,
  kTagDefineBitsLossless2 = 36,
};

// Frames hold at most this many display-list changes in all.
const size_t kMaxDisplayOps = 1u << 20;
// Shape coordinates are clamped to this many twips either way.
const int64_t kMaxCoordinate = int64_t(1) << 30;

// Bytes and bit fields of one span, most significant bit first. After a read past the span every
// later read gives 0 and ok() stays false.
class Reader {
 public:
  // The bytes are not owned: they must outlive this reader and every reader made from it by take.
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  bool ok() const { return m_ok; }
  // A partly read byte counts as used, so this counts whole bytes still unread.
  size_t remaining() const { return m_size - position(); }
  const uint8_t* here() const { return m_data + position(); }

  // Byte reads and spans always start on a byte boundary, so the rest of a partly read byte is
  // dropped.
  void align() {
    if (m_bit) {
      ++m_pos;
      m_bit = 0;
    }
  }
  // Bits come most significant first: from byte 0xB0, ub(3) gives 101, that is 5, and leaves m_bit
  // at 3; running out gives 0 and discards the bits already gathered.
  uint32_t ub(int bits) {
    uint32_t value = 0;
    for (int i = 0; i < bits; ++i) {
      if (m_pos >= m_size) return fail();
      value = value << 1 | ((m_data[m_pos] >> (7 - m_bit)) & 1u);
      if (++m_bit == 8) {
        m_bit = 0;
        ++m_pos;
      }
    }
    return value;
  }
  // Zero bits give 0 without reading; for 32 bits nothing is extended, since shifting by 32 is
  // undefined.
  int32_t sb(int bits) {
    if (bits == 0) return 0;
    uint32_t value = ub(bits);
    // For 4 bits, 1100 (12) has its top bit set and becomes 0xFFFFFFFC, that is -4.
    if (bits < 32 && (value >> (bits - 1)) & 1u) value |= ~0u << bits;  // sign extension
    return static_cast<int32_t>(value);
  }
  // 16.16 fixed point: 65536 gives 1.0.
  double fb(int bits) { return sb(bits) / 65536.0; }
  uint8_t u8() {
    align();
    if (m_pos >= m_size) return static_cast<uint8_t>(fail());
    return m_data[m_pos++];
  }
  // Little-endian: bytes 0x34 0x12 give 0x1234; the low byte is read in its own statement because
  // two reads within one expression would run in unspecified order.
  uint16_t u16() {
    uint16_t low = u8();
    return static_cast<uint16_t>(low | u8() << 8);
  }
  uint32_t u32() {
    uint32_t low = u16();
    return low | static_cast<uint32_t>(u16()) << 16;
  }
  // A reader over the next n bytes; this one moves past them. Fails when fewer remain.
  Reader take(size_t n) {
    align();
    // On failure this reader fails too and the part is empty, so every read on it fails at once.
    if (n > remaining()) {
      fail();
      return Reader(m_data, 0);
    }
    Reader part(m_data + m_pos, n);
    m_pos += n;
    return part;
  }

 private:
  // Rounds a partly read byte up, so remaining() and here() point at the next whole byte.
  size_t position() const { return m_pos + (m_bit ? 1 : 0); }
  // Moving to the end keeps every later read failing and remaining() at 0.
  uint32_t fail() {
    m_ok = false;
    m_pos = m_size;
    m_bit = 0;
    return 0;
  }

  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
  int m_bit = 0;
  bool m_ok = true;
};

// What the movie read so far holds; every element counts against kMaxMovieMemory.
struct Budget {
  size_t used = 0;
  bool exhausted = false;
  bool spend(size_t bytes) {
    // Compared against what is left rather than used + bytes, so a huge request cannot overflow
    // the sum.
    if (bytes > kMaxMovieMemory - used) {
      // Lets readTags tell a movie over its memory limit, which is refused, from a malformed
      // shape, which is only left out.
      exhausted = true;
      return false;
    }
    used += bytes;
    return true;
  }
  size_t left() const { return kMaxMovieMemory - used; }
};

// The scale pair (a, d) and the rotate pair (b, c) are each optional with their own bit width,
// defaulting to identity; the translation is always present; the record starts and ends on a byte.
Matrix readMatrix(Reader& r) {
  r.align();
  Matrix m;
  if (r.ub(1)) {
    int bits = static_cast<int>(r.ub(5));
    m.a = r.fb(bits);
    m.d = r.fb(bits);
  }
  if (r.ub(1)) {
    int bits = static_cast<int>(r.ub(5));
    m.b = r.fb(bits);
    m.c = r.fb(bits);
  }
  int bits = static_cast<int>(r.ub(5));
  m.tx = r.sb(bits);
  m.ty = r.sb(bits);
  r.align();
  return m;
}

ColorTransform readColorTransform(Reader& r) {
  r.align();
  ColorTransform c;
  // The add flag comes before the multiply flag; missing parts keep the identity (multiplier 256,
  // addend 0).
  bool hasAdd = r.ub(1), hasMult = r.ub(1);
  int bits = static_cast<int>(r.ub(4));
  if (hasMult)
    for (int32_t& v : c.mult) v = r.sb(bits);
  if (hasAdd)
    for (int32_t& v : c.add) v = r.sb(bits);
  r.align();
  return c;
}

Rgba readColor(Reader& r, bool alpha) {
  Rgba c;
  c.r = r.u8();
  c.g = r.u8();
  c.b = r.u8();
  c.a = alpha ? r.u8() : 255;
  return c;
}

// In the extended form byte 0xFF means a 16-bit count follows; otherwise 0xFF is simply 255
// styles.
size_t readStyleCount(Reader& r, bool extended) {
  size_t count = r.u8();
  if (count == 0xFF && extended) count = r.u16();
  return count;
}

bool readFillStyles(Reader& r, int version, Budget& budget, std::vector<FillStyle>* fills) {
  size_t count = readStyleCount(r, version >= 2);
  // The smallest style is a type byte and a colour: a count beyond that is not in the tag.
  if (count > r.remaining() / 4 || !budget.spend(count * sizeof(FillStyle))) return false;
  for (size_t i = 0; i < count && r.ok(); ++i) {
    FillStyle fill;
    uint8_t type = r.u8();
    if (type == 0x00) {
      fill.kind = FillStyle::kSolid;
      fill.color = readColor(r, version >= 3);
    } else if (type == 0x10 || type == 0x12) {
      // Gradients are read past and not drawn.
      readMatrix(r);
      r.align();
      // Only the low four bits count the records; each record is a ratio byte and a colour.
      uint32_t records = r.ub(8) & 0x0F;
      for (uint32_t g = 0; g < records; ++g) {
        r.u8();
        readColor(r, version >= 3);
      }
    } else if (type >= 0x40 && type <= 0x43) {
      fill.bitmapId = r.u16();
      fill.matrix = readMatrix(r);
      // Only clipped fills are drawn; repeating ones are read past.
      if (type == 0x41 || type == 0x43) fill.kind = FillStyle::kClippedBitmap;
    } else {
      // A fill of unknown type has no known size, so nothing after it can be found and the shape
      // fails.
      return false;
    }
    // Styles that are not drawn are still kept (as kNone), so style numbers in the records still
    // point at the right entries.
    fills->push_back(fill);
  }
  return r.ok();
}

bool readLineStyles(Reader& r, int version, Budget& budget, std::vector<LineStyle>* lines) {
  size_t count = readStyleCount(r, true);
  // A line style is at least a 16-bit width and a three-byte colour.
  if (count > r.remaining() / 5 || !budget.spend(count * sizeof(LineStyle))) return false;
  for (size_t i = 0; i < count && r.ok(); ++i) {
    LineStyle line;
    line.width = r.u16();
    line.color = readColor(r, version >= 3);
    lines->push_back(line);
  }
  return r.ok();
}

bool readShape(Reader& r, int version, Budget& budget, Shape* shape) {
  r.align();
  int bits = static_cast<int>(r.ub(5));  // the bounds are not needed to draw
  for (int i = 0; i < 4; ++i) r.sb(bits);
  if (!readFillStyles(r, version, budget, &shape->fills) || !readLineStyles(r, version, budget, &shape->lines)) {
    return false;
  }
  // Style numbers of the records are relative to the latest style lists.
  size_t fillBase = 0, lineBase = 0;
  size_t fillCount = shape->fills.size(), lineCount = shape->lines.size();
  // Widths in bits of the style numbers in the records; a new style block brings new widths.
  int fillBits = static_cast<int>(r.ub(4)), lineBits = static_cast<int>(r.ub(4));
  int32_t x = 0, y = 0;
  uint32_t fill0 = 0, fill1 = 0, line = 0;
  // Positions stay far inside 32 bits however the deltas add up.
  auto add = [](int32_t base, int32_t delta) {
    int64_t sum = static_cast<int64_t>(base) + delta;
    return static_cast<int32_t>(sum < -kMaxCoordinate ? -kMaxCoordinate : sum > kMaxCoordinate ? kMaxCoordinate : sum);
  };
  // Number 0 means none; otherwise it is offset by the latest block's start, so with fillBase 3,
  // number 2 becomes 5, which is fills[4]; a number above the latest block's count fails the
  // shape.
  auto style = [](uint32_t number, size_t base, size_t count, uint32_t* out) {
    if (number > count) return false;
    *out = number ? static_cast<uint32_t>(base + number) : 0;
    return true;
  };
  for (;;) {
    if (!r.ok()) return false;
    // A first bit of 0 marks a style change or the end; 1 marks an edge.
    if (r.ub(1) == 0) {
      uint32_t flags = r.ub(5);
      if (flags == 0) break;  // end of shape
      // A move sets the pen absolutely, not relative to where it was.
      if (flags & 0x01) {
        int moveBits = static_cast<int>(r.ub(5));
        x = r.sb(moveBits);
        y = r.sb(moveBits);
      }
      if ((flags & 0x02) && !style(r.ub(fillBits), fillBase, fillCount, &fill0)) return false;
      if ((flags & 0x04) && !style(r.ub(fillBits), fillBase, fillCount, &fill1)) return false;
      if ((flags & 0x08) && !style(r.ub(lineBits), lineBase, lineCount, &line)) return false;
      if (flags & 0x10) {
        if (version < 2) return false;
        // New styles are appended after the old ones; the current styles drop back to none.
        fillBase = shape->fills.size();
        lineBase = shape->lines.size();
        if (!readFillStyles(r, version, budget, &shape->fills) || !readLineStyles(r, version, budget, &shape->lines)) {
          return false;
        }
        fillCount = shape->fills.size() - fillBase;
        lineCount = shape->lines.size() - lineBase;
        fillBits = static_cast<int>(r.ub(4));
        lineBits = static_cast<int>(r.ub(4));
        fill0 = fill1 = line = 0;
      }
      continue;
    }
    // Each edge is paid for before it is stored.
    if (!budget.spend(sizeof(Edge))) return false;
    // The edge starts at the pen; a straight edge keeps its control point on that start.
    Edge edge{x, y, x, y, x, y, false, fill0, fill1, line};
    bool straight = r.ub(1);
    // The stored width is two less than the real one.
    int edgeBits = static_cast<int>(r.ub(4)) + 2;
    if (straight) {
      int32_t dx = 0, dy = 0;
      // A general line has both deltas; otherwise one flag chooses vertical (dy only) or
      // horizontal (dx only).
      if (r.ub(1)) {
        dx = r.sb(edgeBits);
        dy = r.sb(edgeBits);
      } else if (r.ub(1)) {
        dy = r.sb(edgeBits);
      } else {
        dx = r.sb(edgeBits);
      }
      x = add(x, dx);
      y = add(y, dy);
    } else {
      edge.curved = true;
      edge.cx = add(x, r.sb(edgeBits));
      edge.cy = add(y, r.sb(edgeBits));
      // The anchor is relative to the control point, which is relative to the pen.
      x = add(edge.cx, r.sb(edgeBits));
      y = add(edge.cy, r.sb(edgeBits));
    }
    edge.x1 = x;
    edge.y1 = y;
    shape->edges.push_back(edge);
  }
  return r.ok();
}

// Each optional field is present only when its flag bit is set; 0x01 marks a change of what
// already sits at the depth.
bool readPlaceObject2(Reader& r, DisplayOp* op) {
  uint8_t flags = r.u8();
  op->depth = r.u16();
  op->move = flags & 0x01;
  op->hasCharacter = flags & 0x02;
  op->hasMatrix = flags & 0x04;
  op->hasTransform = flags & 0x08;
  if (op->hasCharacter) op->character = r.u16();
  if (op->hasMatrix) op->matrix = readMatrix(r);
  if (op->hasTransform) op->transform = readColorTransform(r);
  if (flags & 0x10) r.u16();  // ratio
  if (flags & 0x20) {
    // A name: its terminating zero must lie inside the tag.
    while (r.ok() && r.u8() != 0) {
    }
  }
  if (flags & 0x40) {
    r.u16();
    // The clip depth itself is dropped; only the fact that the object is a clip layer is kept.
    op->isClipLayer = true;
  }
  // Clip actions (flag 0x80) are not read: nothing after them is needed.
  return r.ok();
}

// The tag list. A tag whose content is bad is left out (noted in the report); a list that is cut
// short or goes beyond the limits refuses the movie (false, the reason in the report).
bool readTags(Reader& r, Movie* movie, ReadReport* report) {
  // One budget for the whole movie, shared by every shape and bitmap.
  Budget budget;
  // Changes since the last ShowFrame; those after the last one never become a frame.
  std::vector<DisplayOp> pending;
  size_t ops = 0;
  auto refuse = [report](const char* reason) {
    report->refusal = reason;
    return false;
  };
  auto leaveOut = [report](const char* what, unsigned id) {
    report->leftOut.push_back(std::string(what) + (id ? " " + std::to_string(id) : std::string()));
  };
  for (;;) {
    // Fewer than two bytes cannot hold a tag header.
    if (r.remaining() < 2) return refuse("the tag list ends without an End tag");
    uint16_t header = r.u16();
    // The top ten bits are the code and the low six the length: header 0x0040 is code 1
    // (ShowFrame) with length 0; length 0x3F means a 32-bit length follows.
    uint16_t code = header >> 6;
    size_t length = header & 0x3F;
    if (length == 0x3F) {
      if (r.remaining() < 4) return refuse("a tag's length is cut short");
      length = r.u32();
    }
    if (length > r.remaining()) return refuse("a tag runs past the end of the movie");
    // The tag's own reader bounds its content, and r moves past the whole length whatever the case
    // reads, so unread trailing bytes are skipped.
    Reader tag = r.take(length);
    switch (code) {
      case kTagEnd:
        return true;
      case kTagShowFrame:
        // Frames beyond frameCount are dropped; clearing leaves pending empty after a move, whose
        // state is otherwise only valid, not known.
        if (movie->frames.size() < static_cast<size_t>(movie->frameCount)) movie->frames.push_back(std::move(pending));
        pending.clear();
        break;
      case kTagSetBackgroundColor: {
        Rgba color = readColor(tag, false);
        if (!tag.ok()) {
          leaveOut("a malformed background colour", 0);
        } else if (!movie->hasBackground) {
          movie->hasBackground = true;
          movie->background = color;
        }
        break;
      }
      case kTagDefineShape:
      case kTagDefineShape2:
      case kTagDefineShape3: {
        int version = code == kTagDefineShape ? 1 : code == kTagDefineShape2 ? 2 : 3;
        uint16_t id = tag.u16();
        Shape shape;
        if (!tag.ok() || !readShape(tag, version, budget, &shape)) {
          // Memory spent on a shape that then failed stays spent.
          if (budget.exhausted) return refuse("the movie needs more memory than allowed");
          leaveOut("malformed shape", id);
          break;
        }
        movie->shapes.emplace(id, std::move(shape));  // the first definition of an id stays
        break;
      }
      case kTagDefineBitsLossless:
      case kTagDefineBitsLossless2:
      case kTagDefineBitsJpeg2: {
        uint16_t id = tag.u16();
        Bitmap bitmap;
        // The decoders get what is left of the budget so they refuse a picture too large before
        // allocating it; the pixels are then charged here.
        bool decoded = tag.ok() && (code == kTagDefineBitsJpeg2
                                        ? decodeJpeg(tag.here(), tag.remaining(), budget.left(), &bitmap)
                                        : decodeLossless(tag.here(), tag.remaining(), code == kTagDefineBitsLossless2,
                                                         budget.left(), &bitmap));
        if (!decoded || !budget.spend(bitmap.argb.size() * sizeof(uint32_t))) {
          leaveOut("undecodable or oversized bitmap", id);
          break;
        }
        describeBitmap(&bitmap);
        movie->bitmaps.emplace(id, std::move(bitmap));
        break;
      }
      case kTagPlaceObject2:
      case kTagRemoveObject2: {
        DisplayOp op;
        bool read = false;
        if (code == kTagRemoveObject2) {
          op.remove = true;
          op.depth = tag.u16();
          read = tag.ok();
        } else {
          read = readPlaceObject2(tag, &op);
        }
        if (!read) {
          leaveOut(code == kTagRemoveObject2 ? "a malformed removal" : "a malformed placement", 0);
          break;
        }
        // Only well-formed changes are counted toward the limit.
        if (++ops > kMaxDisplayOps) return refuse("the movie changes its display list too often");
        pending.push_back(op);
        break;
      }
      default:
        break;  // not in our subset: skipped by its length
    }
  }
}

}  // namespace

// The result applies m first and then this: a translation tx 10 after a scale of 2 maps (1, 0) to
// (2, 0) then (12, 0), and out.a is 2 with out.tx 10.
Matrix Matrix::operator*(const Matrix& m) const {
  Matrix out;
  out.a = a * m.a + c * m.b;
  out.b = b * m.a + d * m.b;
  out.c = a * m.c + c * m.d;
  out.d = b * m.c + d * m.d;
  out.tx = a * m.tx + c * m.ty + tx;
  out.ty = b * m.tx + d * m.ty + ty;
  return out;
}

bool Matrix::invert(Matrix* out) const {
  double det = a * d - b * c;
  // det != det is true only for NaN, which also has no usable inverse.
  if (det == 0.0 || det != det) return false;
  out->a = d / det;
  out->b = -b / det;
  out->c = -c / det;
  out->d = a / det;
  // The translation goes through the inverted linear part: scale 2 with tx 10 inverts to scale 0.5
  // with tx -5.
  out->tx = -(out->a * tx + out->c * ty);
  out->ty = -(out->b * tx + out->d * ty);
  return true;
}

void Matrix::apply(double x, double y, double* outX, double* outY) const {
  *outX = a * x + c * y + tx;
  *outY = b * x + d * y + ty;
}

Rgba ColorTransform::apply(Rgba color) const {
  auto channel = [this](int i, uint8_t value) {
    // Value times multiplier over 256 plus addend, clamped to 0..255: 200 with multiplier 128 and
    // addend 10 gives 100 + 10 = 110.
    int64_t v = static_cast<int64_t>(value) * mult[i] / 256 + add[i];
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  return Rgba{channel(0, color.r), channel(1, color.g), channel(2, color.b), channel(3, color.a)};
}

bool ColorTransform::isIdentity() const {
  for (int i = 0; i < 4; ++i)
    if (mult[i] != 256 || add[i] != 0) return false;
  return true;
}

void applyOp(const DisplayOp& op, DisplayList* list) {
  if (op.remove) {
    list->erase(op.depth);
    return;
  }
  auto found = list->find(op.depth);
  Placement* placed = nullptr;
  // A placement that is not a move, or a move to an empty depth, starts a new object when a
  // character is given.
  if (!op.move || found == list->end()) {
    // A new object needs a character; a change of a depth that holds nothing is ignored.
    if (!op.hasCharacter) return;
    // Reset so the matrix, transform and clip flag of what sat there before do not carry over.
    placed = &(*list)[op.depth];
    *placed = Placement();
  } else {
    placed = &found->second;
  }
  if (op.hasCharacter) placed->character = op.character;
  if (op.hasMatrix) placed->matrix = op.matrix;
  if (op.hasTransform) placed->transform = op.transform;
  // A move can set the clip flag but never clears it.
  if (op.isClipLayer) placed->isClipLayer = true;
}

std::unique_ptr<Movie> readMovie(const uint8_t* data, size_t size, ReadReport* report) {
  ReadReport ignored;
  if (!report) report = &ignored;
  auto refuse = [report](const char* reason) {
    report->refusal = reason;
    return nullptr;
  };
  if (!data || size < 8) return refuse("the file is too short for a movie");
  bool compressed = data[0] == 'C';
  if ((data[0] != 'F' && !compressed) || data[1] != 'W' || data[2] != 'S') return refuse("not a Flash movie we can read");
  // Bytes 4 to 7 hold the whole movie's length, little-endian, the eight-byte header included;
  // byte 3 is not read.
  uint32_t length = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
  // Checked first so length - 8 cannot wrap below zero.
  if (length < 8) return refuse("the movie's length is inside its header");
  if (length - 8 > kMaxMovieBytes) return refuse("the movie is larger than allowed");
  std::vector<uint8_t> inflated;
  const uint8_t* body = data + 8;
  size_t bodySize = length - 8;
  if (compressed) {
    // The compressed data must inflate to exactly length - 8 bytes, which the line above already
    // limits.
    if (!inflateExactly(data + 8, size - 8, bodySize, &inflated)) return refuse("the compressed movie is damaged");
    body = inflated.data();
  } else if (size < length) {
    return refuse("the movie is cut short");
  }

  auto movie = std::make_unique<Movie>();
  Reader r(body, bodySize);
  // The frame rectangle: a 5-bit width, then four signed fields; the frame rate is 8.8 fixed
  // point, so 0x1800 gives 24.0.
  int bits = static_cast<int>(r.ub(5));
  movie->xmin = r.sb(bits);
  movie->xmax = r.sb(bits);
  movie->ymin = r.sb(bits);
  movie->ymax = r.sb(bits);
  movie->frameRate = r.u16() / 256.0;
  movie->frameCount = r.u16();
  if (!r.ok()) return refuse("the movie's header is cut short");
  // The refusal reason is already in the report.
  if (!readTags(r, movie.get(), report)) return nullptr;
  return movie;
}

std::unique_ptr<Movie> readMovieFile(const std::string& path, ReadReport* report) {
  ReadReport ignored;
  if (!report) report = &ignored;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    report->refusal = "the file cannot be opened";
    return nullptr;
  }
  std::vector<uint8_t> data;
  uint8_t buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Checked before the chunk is added, so data never grows past the limit.
    if (data.size() + got > kMaxMovieFileBytes) {
      std::fclose(file);
      report->refusal = "the file is larger than allowed";
      return nullptr;
    }
    data.insert(data.end(), buffer, buffer + got);
  }
  // fread gives 0 both at the end and on an error; ferror tells them apart.
  bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) {
    report->refusal = "the file cannot be read";
    return nullptr;
  }
  return readMovie(data.data(), data.size(), report);
}

}  // namespace qpflash
