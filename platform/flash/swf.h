// Our SWF reader and renderer behind the Flash control: a movie read whole into characters and
// per-frame display-list changes, the display list of one frame, and its rendering into a DIB.
// Rendered subset: background colour; shapes (versions 1 to 3) with solid fills, solid lines,
// straight and quadratic edges, clipped bitmap fills; lossless and JPEG bitmaps; PlaceObject2 with
// depth, character, matrix and colour transform; RemoveObject2. Other tags are skipped by length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qpflash {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

  // This transform after inner.
  Matrix operator*(const Matrix& inner) const;
  // False when it has no inverse.
  bool invert(Matrix* out) const;
  void apply(double x, double y, double* outX, double* outY) const;
};

// Multipliers in 8.8 fixed point, per red, green, blue, alpha.
struct ColorTransform {
  int32_t mult[4] = {256, 256, 256, 256};
  int32_t add[4] = {0, 0, 0, 0};

  Rgba apply(Rgba color) const;
  bool isIdentity() const;
};

struct FillStyle {
  enum Kind { kNone, kSolid, kClippedBitmap } kind = kNone;
  Rgba color;
  uint16_t bitmapId = 0;
  Matrix matrix;  // bitmap pixels to shape twips
};

struct LineStyle {
  uint16_t width = 0;  // twips
  Rgba color;
};

// One edge in shape twips; the control point belongs to curved edges. Style numbers index the
// shape's style lists from 1; 0 is none.
struct Edge {
  int32_t x0, y0, cx, cy, x1, y1;
  bool curved;
  uint32_t fill0, fill1, line;
};

struct Shape {
  std::vector<FillStyle> fills;
  std::vector<LineStyle> lines;
  std::vector<Edge> edges;
};

// Straight (not premultiplied) ARGB, rows top down.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  // Every pixel has alpha 255; every pixel is the same (a picture of one colour).
  bool opaque = false;
  bool uniform = false;
};

// Sets the bitmap's opaque and uniform flags from its pixels.
void describeBitmap(Bitmap* bitmap);

// A PlaceObject2 or RemoveObject2 of one frame.
struct DisplayOp {
  bool remove = false;
  bool move = false;
  bool hasCharacter = false, hasMatrix = false, hasTransform = false, isClipLayer = false;
  uint16_t depth = 0;
  uint16_t character = 0;
  Matrix matrix;
  ColorTransform transform;
};

struct Movie {
  // Frame rectangle in twips.
  int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  double frameRate = 0.0;
  int frameCount = 0;
  bool hasBackground = false;
  Rgba background;
  std::map<uint16_t, Shape> shapes;
  std::map<uint16_t, Bitmap> bitmaps;
  // The display-list changes before each ShowFrame, for at most frameCount frames.
  std::vector<std::vector<DisplayOp>> frames;
};

// Limits on what a movie may make us hold: bigger movies are refused.
const size_t kMaxMovieFileBytes = size_t(64) << 20;
const size_t kMaxMovieBytes = size_t(64) << 20;    // the tag stream after decompression
const size_t kMaxMovieMemory = size_t(256) << 20;  // everything read from it, pictures included
const int kMaxBitmapSide = 8192;

// What reading a movie found: why it was refused, or the parts it left out.
struct ReadReport {
  std::string refusal;
  std::vector<std::string> leftOut;
};

// Reads a whole movie, plain ("FWS") or zlib-compressed ("CWS"). Null when its header or tag list
// is malformed or truncated, or it goes beyond the limits. A bitmap, shape or display-list change
// that is bad in itself is left out and the rest plays.
std::unique_ptr<Movie> readMovie(const uint8_t* data, size_t size, ReadReport* report);
std::unique_ptr<Movie> readMovieFile(const std::string& path, ReadReport* report);

// Inflates zlib data that must give exactly `expected` bytes; out's memory is touched only as data
// arrive.
bool inflateExactly(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>* out);

// Pictures from bitmap tags. Each checks its sizes against its data; false leaves out untouched.
// lossless: the body after the character id; alpha for DefineBitsLossless2.
bool decodeLossless(const uint8_t* data, size_t size, bool alpha, size_t memoryLeft, Bitmap* out);
// JPEG data of DefineBitsJPEG2 (a leading EOI/SOI pair is skipped; tables may come as their own
// stream before the picture).
bool decodeJpeg(const uint8_t* data, size_t size, size_t memoryLeft, Bitmap* out);

// The display list of the frame shown: what sits at each depth.
struct Placement {
  uint16_t character = 0;
  Matrix matrix;
  ColorTransform transform;
  bool isClipLayer = false;
};
typedef std::map<uint16_t, Placement> DisplayList;

void applyOp(const DisplayOp& op, DisplayList* list);

// A DIB's pixels: 32 (X8R8G8B8) or 16 (X1R5G5B5) bits per pixel, rows `stride` bytes apart, the
// first row in memory the bottom one.
struct Target {
  uint8_t* bits = nullptr;
  int width = 0, height = 0, stride = 0, bitsPerPixel = 32;
};

// Draws the frame laid out to bounds (left, top, right, bottom in target pixels, top-down): the
// movie's frame is scaled evenly to fit and centred. The background colour, when the movie has
// one, fills bounds; elsewhere pixels nothing covers keep their values.
void renderFrame(const Movie& movie, const DisplayList& list, const Target& target, int left, int top, int right,
                 int bottom);

}  // namespace qpflash
