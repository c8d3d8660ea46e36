/*
 * Tests the movie control made through CoCreateInstance. The control loads SWF files written by
 * swf::Writer, reports frames and playback state, and draws frames through IViewObject into DIB
 * sections. Dib owns a memory DC with a bottom-up DIB selected into it and reads pixels back as
 * 0xRRGGBB. Control wraps the control's IShockwaveFlash and IViewObject, while movie, rectangle,
 * save and firstFrame build, write and render movies. The FlashMovie fixture switches the control
 * to a manual clock, so frames advance only through qpTestAdvanceFlashClockMs. FlashDamage adds
 * expectRefused for files that must be rejected, and later tests cover control creation and the
 * DIB calls themselves.
 */
#include "platform/flash.h"
#include "platform/testing.h"
#include "tests/support/image_fixture.h"
#include "tests/support/test_support.h"
#include "tools/swf/swf_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The background colour of every test movie; probes expect it wherever nothing is drawn.
const uint32_t kBackground = 0x204060;

// A memory DC holding a bottom-up DIB section.
class Dib {
 public:
  // The positive biHeight makes the section bottom-up, which rgb relies on. The DC is made
  // compatible with the screen, whose DC is released at once. The bitmap displaced by the
  // selection is kept so the destructor can put it back.
  Dib(int width, int height, int bitsPerPixel = 32) : m_width(width), m_height(height), m_bpp(bitsPerPixel) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_previous = SelectObject(m_dc, m_bitmap);
  }
  ~Dib() {
    // The original bitmap is reselected first, because a DIB still selected into a DC cannot be
    // deleted, as ABitmapIsDeletedOnlyOnceNoDCHoldsIt shows.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  HDC dc() const { return m_dc; }
  // Rows are padded to whole 32-bit words: 3 pixels at 16 bits give (48 + 31) / 32 * 4 = 8 bytes.
  int stride() const { return (m_width * m_bpp + 31) / 32 * 4; }
  // 0xRRGGBB of the pixel at x, y counted from the top.
  uint32_t rgb(int x, int y) const {
    // Rows are stored bottom-up, so y counted from the top reads row m_height - 1 - y. In a
    // 100-row DIB, y 0 is the last row in memory.
    const uint8_t* row = static_cast<const uint8_t*>(m_bits) + static_cast<size_t>(m_height - 1 - y) * stride();
    if (m_bpp == 32) {
      const uint8_t* p = row + x * 4;
      // 32-bit pixels are stored as blue, green, red and an unused byte.
      return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    }
    // At 16 bits a pixel is a little-endian word of three 5-bit channels. widen copies the high
    // bits into the low ones, so 31 becomes 248 | 7 = 255 and 0 stays 0.
    unsigned v = row[x * 2] | row[x * 2 + 1] << 8;
    auto widen = [](unsigned five) { return five << 3 | five >> 2; };
    return widen(v >> 10 & 31) << 16 | widen(v >> 5 & 31) << 8 | widen(v & 31);
  }

 private:
  int m_width, m_height, m_bpp;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  void* m_bits = nullptr;
};

// Channels within the tolerance (16-bit DIBs and JPEG lose precision).
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance) {
  // Checks blue, green and red in turn (shifts 0, 8 and 16). It fails at the first channel off by
  // more than tolerance and prints both colours whole.
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = actual >> shift & 0xFF, e = expected >> shift & 0xFF;
    if (std::abs(a - e) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "%06X is not %06X", actual, expected);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// Holds one instance of the control and its IViewObject, and releases both on destruction.
class Control {
 public:
  Control() {
    // If creation fails, m_flash stays null and no view is asked for, so exists() is false. The
    // other members assume the control exists.
    CoCreateInstance(CLSID_ShockwaveFlash, nullptr, CLSCTX_INPROC_SERVER, IID_IShockwaveFlash,
                     reinterpret_cast<void**>(&m_flash));
    if (m_flash) m_flash->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&m_view));
  }
  ~Control() {
    if (m_view) m_view->Release();
    if (m_flash) m_flash->Release();
  }
  IShockwaveFlash* operator->() const { return m_flash; }
  bool exists() const { return m_flash && m_view; }

  HRESULT load(const std::string& path) {
    // The path is widened byte by byte, so only ASCII paths carry over unchanged. The BSTR is
    // freed once put_Movie returns.
    std::wstring wide(path.begin(), path.end());
    BSTR text = SysAllocString(wide.c_str());
    HRESULT result = m_flash->put_Movie(text);
    SysFreeString(text);
    return result;
  }
  HRESULT draw(const Dib& dib, RECTL bounds) {
    return m_view->Draw(DVASPECT_CONTENT, 1, nullptr, nullptr, nullptr, dib.dc(), &bounds, nullptr, nullptr, 0);
  }
  LONG frame() const {
    // Starting at -1 means a getter that fails without writing shows up as -1 rather than as a
    // real frame.
    LONG f = -1;
    m_flash->CurrentFrame(&f);
    return f;
  }
  LONG total() const {
    LONG n = -1;
    m_flash->get_TotalFrames(&n);
    return n;
  }
  bool playing() const {
    VARIANT_BOOL p = VARIANT_FALSE;
    m_flash->IsPlaying(&p);
    return p != VARIANT_FALSE;
  }
  // The error information the last call left, taken over; empty for none.
  static std::string errorText() {
    // GetErrorInfo hands over the thread's error object and clears it, so a second call returns ""
    // until another call sets new information. Any result but S_OK, including S_FALSE for none,
    // gives "". Each UTF-16 unit is cast to one char.
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK) return "";
    BSTR text = nullptr;
    info->GetDescription(&text);
    info->Release();
    std::string narrow;
    for (UINT i = 0; i < SysStringLen(text); ++i) narrow += static_cast<char>(text[i]);
    SysFreeString(text);
    return narrow;
  }

 private:
  IShockwaveFlash* m_flash = nullptr;
  IViewObject* m_view = nullptr;
};

// Writes data into a fresh temporary folder and returns the path. A failed write fails the current
// test, but the path is still returned.
std::string save(const std::vector<uint8_t>& data, const std::string& name = "movie.swf") {
  std::string path = qp2dtest::makeTempDir("swf") + name;
  EXPECT_TRUE(swf::writeFile(path, data));
  return path;
}

// Splits 0xRRGGBB into swf::Rgba channels; the colour is opaque unless an alpha is given.
swf::Rgba rgba(uint32_t rgb, uint8_t alpha = 255) {
  return swf::Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), alpha};
}

swf::Writer movie(int width = 100, int height = 100, double rate = 12.0) {
  swf::Writer w(width, height, rate);
  // Every test movie shares kBackground, split into its three bytes.
  w.setBackground(kBackground >> 16, kBackground >> 8 & 0xFF, kBackground & 0xFF);
  return w;
}

// A rectangle in pixels from its top-left corner, solid colour.
swf::Shape rectangle(int x, int y, int w, int h, uint32_t rgb, uint8_t alpha = 255) {
  swf::Shape shape;
  int fill = shape.addSolidFill(rgba(rgb, alpha));
  // Coordinates are scaled by 20 movie units per pixel, so rectangle(10, 10, 30, 20, …) covers
  // pixels 10..39 across and 10..29 down.
  shape.rectangle(x * 20, y * 20, w * 20, h * 20, fill);
  return shape;
}

// These bounds equal the default 100x100 stage, so movies draw at one DIB pixel per movie pixel.
const RECTL kBounds100 = {0, 0, 100, 100};

// The movie's first frame drawn into a 100x100 DIB (null when it does not load or draw).
std::unique_ptr<Dib> firstFrame(const swf::Writer& w, bool compressed = false) {
  Control control;
  // The Control is released on return, while the DIB it drew into lives on with the caller.
  if (control.load(save(w.finish(compressed))) != S_OK) return nullptr;
  auto dib = std::make_unique<Dib>(100, 100);
  if (control.draw(*dib, kBounds100) != S_OK) return nullptr;
  return dib;
}

class FlashMovie : public ::testing::Test {
 protected:
  // Under the manual clock, playback moves only when a test advances it, so frame numbers after
  // each step are exact. TearDown restores the real clock for the tests that follow.
  void SetUp() override { qpTestUseFlashManualClock(true); }
  void TearDown() override { qpTestUseFlashManualClock(false); }
};

TEST_F(FlashMovie, HeaderGivesFrameCountAndRatePlainAndCompressed) {
  // Both the plain and the compressed form must report 7 frames. The first byte of the data shows
  // which form finish wrote.
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "CWS" : "FWS");
    swf::Writer w = movie(100, 100, 12.5);
    for (int i = 0; i < 7; ++i) w.showFrame();
    std::vector<uint8_t> data = w.finish(compressed);
    EXPECT_EQ(data[0], compressed ? 'C' : 'F');
    Control control;
    ASSERT_TRUE(control.exists());
    ASSERT_EQ(control.load(save(data)), S_OK);
    EXPECT_EQ(control.total(), 7);
    EXPECT_EQ(control.frame(), 0);
    EXPECT_FALSE(control.playing());  // loaded stopped
    control->Play();
    // 12.5 frames a second: a frame every 80 ms.
    qpTestAdvanceFlashClockMs(79);
    EXPECT_EQ(control.frame(), 0);
    // 79 ms stays on frame 0, and 81 ms passes the first 80 ms step. 160 ms more brings the total
    // to 241 ms, three whole steps, so the frame is 3.
    qpTestAdvanceFlashClockMs(2);
    EXPECT_EQ(control.frame(), 1);
    qpTestAdvanceFlashClockMs(160);
    EXPECT_EQ(control.frame(), 3);
  }
}

// Draws a rectangle, a circle and a line, then probes just inside and outside each edge at 32 and
// 16 bits. The probes take the ellipse as centred at 70,70 with radius 20. So 70,52 is inside and
// 70,48 outside; 83,83 (about 18.4 from the centre) is inside and 85,85 (about 21.2) outside.
TEST_F(FlashMovie, ShapesAreDrawnWithTheirColourWhereTheyAreAndNowhereElse) {
  swf::Writer w = movie();
  w.defineShape(1, rectangle(10, 10, 30, 20, 0xFF0000), 1);
  swf::Shape circle;
  circle.ellipse(70 * 20, 70 * 20, 20 * 20, 20 * 20, circle.addSolidFill(rgba(0x00FF00)));
  w.defineShape(2, circle, 2);
  swf::Shape line;
  line.moveTo(10 * 20, 90 * 20);
  // Width 40 is 2 pixels, so the line along y 90 covers rows 89 and 90 but not row 86.
  line.setStyles(0, 0, line.addLineStyle(40, rgba(0x0000FF)));
  line.lineTo(50 * 20, 90 * 20);
  w.defineShape(3, line, 3);
  for (uint16_t id = 1; id <= 3; ++id) w.placeObject2(id, id);
  w.showFrame();
  std::string path = save(w.finish(false));

  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  const Probe probes[] = {
      {10, 10, 0xFF0000}, {39, 29, 0xFF0000}, {9, 10, kBackground}, {40, 20, kBackground}, {20, 30, kBackground},
      {70, 70, 0x00FF00}, {70, 52, 0x00FF00}, {70, 48, kBackground}, {83, 83, 0x00FF00}, {85, 85, kBackground},
      {88, 52, kBackground},  // inside the circle's box, outside the circle
      {30, 89, 0x0000FF}, {30, 90, 0x0000FF}, {30, 86, kBackground}, {55, 90, kBackground},
  };
  for (int bpp : {32, 16}) {
    SCOPED_TRACE(bpp);
    Control control;
    ASSERT_EQ(control.load(path), S_OK);
    Dib dib(100, 100, bpp);
    ASSERT_EQ(control.draw(dib, kBounds100), S_OK);
    // A tolerance of 8 allows for the 16-bit DIB, whose 5-bit channels step in eights.
    for (const Probe& p : probes) EXPECT_TRUE(near(dib.rgb(p.x, p.y), p.rgb, 8)) << p.x << "," << p.y;
  }
}

TEST_F(FlashMovie, BitmapsArePlacedWithTranslationAndScaleInEveryEncoding) {
  // The 2x2 bitmap at 3x covers 20..25 by 10..15, with red then green across rows 10..12. The
  // 16x16 JPEG covers 50..65 and is red up to column 57; its probes allow 40 for JPEG loss. The
  // 4x4 at 2x covers 10..17 by 60..67. The 2x1 at 5x covers 80..89 by 10..14, yellow then cyan.
  swf::Writer w = movie();
  // Lossless 2x2 at 3x from (20, 10).
  w.defineBitsLossless(10, 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, false);
  w.defineImage(10, 1, 2, 2);
  swf::Matrix m1 = swf::Matrix::scaleAt(3.0, 3.0, 20 * 20, 10 * 20);
  w.placeObject2(1, 1, &m1);
  // JPEG, left half red and right half blue, at (50, 50).
  std::vector<uint32_t> halves(16 * 16);
  for (int i = 0; i < 256; ++i) halves[i] = i % 16 < 8 ? 0xFFFF0000 : 0xFF0000FF;
  w.defineBitsJpeg2(11, swf::encodeJpeg(halves, 16, 16));
  w.defineImage(11, 2, 16, 16);
  swf::Matrix m2 = swf::Matrix::translate(50 * 20, 50 * 20);
  w.placeObject2(2, 2, &m2);
  // Half-transparent white with alpha over the background, at (10, 60), 4x4 scaled 2x.
  w.defineBitsLossless(12, 4, 4, std::vector<uint32_t>(16, 0x80FFFFFF), true);
  w.defineImage(12, 3, 4, 4);
  swf::Matrix m3 = swf::Matrix::scaleAt(2.0, 2.0, 10 * 20, 60 * 20);
  w.placeObject2(3, 3, &m3);
  // Colour-mapped 2x1: yellow, cyan, at (80, 10) 5x.
  w.defineBitsLosslessMapped(13, 2, 1, {0xFFFFFF00, 0xFF00FFFF}, {0, 1}, false);
  w.defineImage(13, 4, 2, 1);
  swf::Matrix m4 = swf::Matrix::scaleAt(5.0, 5.0, 80 * 20, 10 * 20);
  w.placeObject2(4, 4, &m4);
  w.showFrame();

  // Rendering the compressed form means this test also covers reading compressed movies.
  std::unique_ptr<Dib> dib = firstFrame(w, true);
  ASSERT_TRUE(dib);
  struct Probe {
    int x, y;
    uint32_t rgb;
    int tolerance;
  };
  // The expected blend of white at half alpha over the background, channel by channel: red is
  // (0xFF + 0x20) / 2 = 0x8F, green 0x9F and blue 0xAF, checked within 2.
  uint32_t half = (0xFF + (kBackground >> 16)) / 2 << 16 | (0xFF + (kBackground >> 8 & 0xFF)) / 2 << 8 |
                  (0xFF + (kBackground & 0xFF)) / 2;
  const Probe probes[] = {
      {20, 10, 0xFF0000, 0}, {22, 12, 0xFF0000, 0}, {23, 10, 0x00FF00, 0}, {25, 12, 0x00FF00, 0},
      {20, 13, 0x0000FF, 0}, {25, 15, 0xFFFFFF, 0}, {19, 10, kBackground, 0}, {26, 10, kBackground, 0},
      {20, 16, kBackground, 0},
      {52, 58, 0xFF0000, 40}, {62, 58, 0x0000FF, 40}, {49, 58, kBackground, 0}, {66, 58, kBackground, 0},
      {10, 60, half, 2}, {17, 67, half, 2}, {18, 67, kBackground, 0},
      {80, 10, 0xFFFF00, 0}, {89, 14, 0x00FFFF, 0}, {90, 10, kBackground, 0},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(dib->rgb(p.x, p.y), p.rgb, p.tolerance)) << p.x << "," << p.y;
}

// Upright bitmaps take a shorter path than turned ones: both must sample the texels the matrix
// names, and a turned one under a colour transform too.
TEST_F(FlashMovie, TurnedBitmapsSampleTheirTexelsWhereTheMatrixPutsThem) {
  swf::Writer w = movie();
  // 2x2: red, green over blue, white.
  w.defineBitsLossless(10, 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, false);
  w.defineImage(10, 1, 2, 2);
  // A quarter turn at 10x, its corner at (60, 10): texel (u, v) lands at x 60 - 10 (v + 1), y 10 + 10 u.
  swf::Matrix turned;
  // With zero scale, rotate0 10 and rotate1 -10, the formula above puts red texel (0, 0) at x
  // 50..59 and y 10..19, green (1, 0) at y 20..29, and blue (0, 1) at x 40..49.
  turned.scaleX = turned.scaleY = 0.0;
  turned.rotate0 = 10.0;
  turned.rotate1 = -10.0;
  turned.translateX = 60 * 20;
  turned.translateY = 10 * 20;
  w.placeObject2(1, 1, &turned);
  // The same turned copy at (90, 10) with its red taken out.
  swf::ColorTransform noRed;
  // mult[0] 0 drops red, so in the second copy red turns black and white turns cyan.
  noRed.mult[0] = 0;
  turned.translateX = 90 * 20;
  w.placeObject2(2, 1, &turned, &noRed);
  w.showFrame();

  std::unique_ptr<Dib> dib = firstFrame(w);
  ASSERT_TRUE(dib);
  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  const Probe probes[] = {
      {55, 15, 0xFF0000}, {55, 25, 0x00FF00}, {45, 15, 0x0000FF}, {45, 25, 0xFFFFFF}, {61, 15, kBackground},
      {85, 15, 0x000000}, {85, 25, 0x00FF00}, {75, 15, 0x0000FF}, {75, 25, 0x00FFFF},
  };
  // A tolerance of 0 means the turned path must put every texel exactly where the matrix says.
  for (const Probe& p : probes) EXPECT_TRUE(near(dib->rgb(p.x, p.y), p.rgb, 0)) << p.x << "," << p.y;
}

TEST_F(FlashMovie, ColourTransformsTintFillsAndBitmaps) {
  swf::Writer w = movie();
  w.defineShape(1, rectangle(0, 0, 10, 10, 0xFF0000), 1);
  w.defineShape(2, rectangle(0, 0, 10, 10, 0xFFFFFF), 1);
  w.defineBitsLossless(10, 1, 1, {0xFF808080}, false);
  w.defineImage(10, 3, 1, 1);
  // redToBlue drops red and adds full blue, turning the red square blue. halfAlpha halves the
  // white square's alpha. doubled multiplies grey 0x80 by 512 / 256 = 2, giving 0x100, which is
  // clamped to 0xFF.
  swf::ColorTransform redToBlue;
  redToBlue.mult[0] = 0;
  redToBlue.add[2] = 255;
  swf::ColorTransform halfAlpha;
  halfAlpha.mult[3] = 128;
  swf::ColorTransform doubled;
  for (int i = 0; i < 3; ++i) doubled.mult[i] = 512;
  // at40 scales the 1x1 bitmap to 10x10 starting at x 40, so pixel 45,5 lies inside it.
  swf::Matrix at20 = swf::Matrix::translate(20 * 20, 0), at40 = swf::Matrix::scaleAt(10, 10, 40 * 20, 0);
  w.placeObject2(1, 1, nullptr, &redToBlue);
  w.placeObject2(2, 2, &at20, &halfAlpha);
  w.placeObject2(3, 3, &at40, &doubled);
  w.showFrame();

  std::unique_ptr<Dib> dib = firstFrame(w);
  ASSERT_TRUE(dib);
  EXPECT_TRUE(near(dib->rgb(5, 5), 0x0000FF, 0));
  EXPECT_TRUE(near(dib->rgb(25, 5), 0x90A0B0, 1));  // white at half alpha over the background
  EXPECT_TRUE(near(dib->rgb(45, 5), 0xFFFFFF, 0));  // 0x80 doubled, clamped
}

// A layer over a red frame: only one that paints every pixel opaque hides what lies under it;
// a layer a transform makes clear draws nothing unless the transform adds alpha; a picture of one
// colour fills as that colour under its transform.
TEST_F(FlashMovie, ALayerHidesWhatIsUnderItOnlyWherePaintedOpaque) {
  // Each case lays a blue layer over a red 100x100 rectangle, either a 4x4 bitmap at 25x or a
  // solid shape, and probes the result.
  const uint32_t blue = 0xFF0000FF;
  std::vector<uint32_t> oneClear(16, blue);
  oneClear[1 * 4 + 3] = 0x800000FF;  // covers pixels 75..99 x 25..49 at 25x
  swf::ColorTransform halfAlpha;
  halfAlpha.mult[3] = 128;
  swf::ColorTransform clear;
  clear.mult[3] = 0;
  swf::ColorTransform clearPlusOpaque;
  clearPlusOpaque.mult[3] = 0;
  clearPlusOpaque.add[3] = 255;
  swf::ColorTransform greenOnly;
  greenOnly.mult[0] = greenOnly.mult[2] = 0;
  greenOnly.add[1] = 255;
  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  struct Case {
    const char* name;
    std::vector<uint32_t> texels;  // 4x4; empty for a solid blue rectangle of the frame's size
    double scaleX;
    const swf::ColorTransform* transform;
    std::vector<Probe> probes;
  } cases[] = {
      {"opaque picture over all", std::vector<uint32_t>(16, blue), 25.0, nullptr, {{0, 0, 0x0000FF}, {99, 99, 0x0000FF}}},
      {"a pixel short", std::vector<uint32_t>(16, blue), 24.75, nullptr, {{98, 50, 0x0000FF}, {99, 50, 0xFF0000}}},
      {"a translucent texel", oneClear, 25.0, nullptr, {{50, 50, 0x0000FF}, {80, 30, 0x7F0080}}},
      {"at half alpha", std::vector<uint32_t>(16, blue), 25.0, &halfAlpha, {{50, 50, 0x7F0080}}},
      {"made clear", std::vector<uint32_t>(16, blue), 25.0, &clear, {{50, 50, 0xFF0000}}},
      // Clear texels keep no colour (the file holds them premultiplied): black, not the red under it.
      {"a clear picture made opaque", std::vector<uint32_t>(16, 0x000000FF), 25.0, &clearPlusOpaque,
       {{50, 50, 0x000000}}},
      {"one colour under a transform", std::vector<uint32_t>(16, 0x80FF00FF), 25.0, &greenOnly, {{50, 50, 0x7F8000}}},
      {"a pixel short, varied", oneClear, 24.75, nullptr, {{99, 50, 0xFF0000}, {80, 30, 0x7F0080}}},
      {"solid over all", {}, 1.0, nullptr, {{0, 0, 0x0000FF}, {99, 99, 0x0000FF}}},
      {"solid made clear", {}, 1.0, &clear, {{50, 50, 0xFF0000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    swf::Writer w = movie();
    w.defineShape(1, rectangle(0, 0, 100, 100, 0xFF0000), 1);
    w.placeObject2(1, 1);
    // An empty texel list selects a blue shape as object 2. Otherwise the bitmap is stretched by
    // scaleX across and 25 down.
    if (c.texels.empty()) {
      w.defineShape(2, rectangle(0, 0, 100, 100, 0x0000FF), 3);
      w.placeObject2(2, 2, nullptr, c.transform);
    } else {
      w.defineBitsLossless(10, 4, 4, c.texels, true);
      w.defineImage(10, 2, 4, 4);
      // At scaleX 24.75 the four texel columns span 99 pixels, leaving column 99 red; at 25 they
      // span all 100.
      swf::Matrix scaled = swf::Matrix::scaleAt(c.scaleX, 25.0, 0, 0);
      w.placeObject2(2, 2, &scaled, c.transform);
    }
    w.showFrame();
    std::unique_ptr<Dib> dib = firstFrame(w);
    ASSERT_TRUE(dib);
    // Tolerance 1 covers rounding, for example 0x80-alpha blue over red landing on 0x7F0080.
    for (const Probe& p : c.probes) EXPECT_TRUE(near(dib->rgb(p.x, p.y), p.rgb, 1)) << p.x << "," << p.y;
  }
}

// Frame 0 shows the square at 0,0, frame 1 removes it, frame 2 places it again at 50,50, and frame
// 3 only moves it to 80,0. Going back to frames 0 and 2 must show those frames' own display lists,
// not the latest state.
TEST_F(FlashMovie, RemovedObjectsLeaveTheNextFrameAndComeBackWhenReplayed) {
  swf::Writer w = movie();
  w.defineShape(1, rectangle(0, 0, 10, 10, 0xFF0000), 1);
  w.placeObject2(1, 1);
  w.showFrame();
  w.removeObject2(1);
  w.showFrame();
  swf::Matrix moved = swf::Matrix::translate(50 * 20, 50 * 20);
  w.placeObject2(1, 1, &moved);
  w.showFrame();
  swf::Matrix further = swf::Matrix::translate(80 * 20, 0);
  w.placeObject2(1, 0, &further, nullptr, true);  // move only
  w.showFrame();

  Control control;
  ASSERT_EQ(control.load(save(w.finish(false))), S_OK);
  struct Step {
    LONG frame;
    uint32_t at0, at50, at80;
  };
  const Step steps[] = {
      {0, 0xFF0000, kBackground, kBackground}, {1, kBackground, kBackground, kBackground},
      {2, kBackground, 0xFF0000, kBackground}, {3, kBackground, kBackground, 0xFF0000},
      {0, 0xFF0000, kBackground, kBackground}, {2, kBackground, 0xFF0000, kBackground},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frame);
    ASSERT_EQ(control->GotoFrame(s.frame), S_OK);
    Dib dib(100, 100);
    ASSERT_EQ(control.draw(dib, kBounds100), S_OK);
    EXPECT_TRUE(near(dib.rgb(5, 5), s.at0, 0));
    EXPECT_TRUE(near(dib.rgb(55, 55), s.at50, 0));
    EXPECT_TRUE(near(dib.rgb(85, 5), s.at80, 0));
  }
  // With four frames, 4 and -1 are both out of range.
  EXPECT_EQ(control->GotoFrame(4), E_INVALIDARG);
  EXPECT_EQ(control->GotoFrame(-1), E_INVALIDARG);
}

// At 10 frames a second each frame lasts 100 ms. Without loop, 250 ms reaches frame 2 and 310 ms
// the last frame, 3, where playback stops; Play there does nothing. With loop, 450 ms is step 4,
// which wraps to 0, and 4550 ms is step 45, which wraps to 1; StopPlay then holds that frame.
TEST_F(FlashMovie, WithoutLoopItStopsOnTheLastFrameWithLoopItWraps) {
  swf::Writer w = movie(100, 100, 10.0);
  for (int i = 0; i < 4; ++i) w.showFrame();
  std::string path = save(w.finish(false));

  Control once;
  ASSERT_EQ(once.load(path), S_OK);
  once->put_Loop(VARIANT_FALSE);
  once->Play();
  qpTestAdvanceFlashClockMs(250);
  EXPECT_EQ(once.frame(), 2);
  EXPECT_TRUE(once.playing());
  qpTestAdvanceFlashClockMs(60);
  EXPECT_EQ(once.frame(), 3);
  EXPECT_FALSE(once.playing());
  qpTestAdvanceFlashClockMs(1000);
  EXPECT_EQ(once.frame(), 3);
  once->Play();  // on the last frame already: nothing more to play
  EXPECT_FALSE(once.playing());

  Control looping;
  ASSERT_EQ(looping.load(path), S_OK);
  looping->put_Loop(VARIANT_TRUE);
  looping->Play();
  qpTestAdvanceFlashClockMs(450);
  EXPECT_EQ(looping.frame(), 0);
  EXPECT_TRUE(looping.playing());
  qpTestAdvanceFlashClockMs(4000 + 100);
  EXPECT_EQ(looping.frame(), 1);
  looping->StopPlay();
  qpTestAdvanceFlashClockMs(1000);
  EXPECT_EQ(looping.frame(), 1);
  EXPECT_FALSE(looping.playing());
}

// The 100x50 stage drawn into 200x200 scales by 2, the smaller of 200/100 and 200/50, to 200x100.
// It is centred with 50 rows above and below, so the 10x10 red square becomes 20x20 at 0..19 by
// 50..69.
TEST_F(FlashMovie, FrameIsScaledEvenlyIntoTheBoundsAndCentred) {
  swf::Writer w = movie(100, 50);
  w.defineShape(1, rectangle(0, 0, 100, 50, 0xFFFFFF), 1);
  w.defineShape(2, rectangle(0, 0, 10, 10, 0xFF0000), 1);
  w.placeObject2(1, 1);
  w.placeObject2(2, 2);
  w.showFrame();
  Control control;
  ASSERT_EQ(control.load(save(w.finish(false))), S_OK);

  Dib dib(200, 200);
  ASSERT_EQ(control.draw(dib, RECTL{0, 0, 200, 200}), S_OK);
  EXPECT_TRUE(near(dib.rgb(100, 49), kBackground, 0));
  EXPECT_TRUE(near(dib.rgb(100, 50), 0xFFFFFF, 0));
  EXPECT_TRUE(near(dib.rgb(19, 69), 0xFF0000, 0));
  EXPECT_TRUE(near(dib.rgb(20, 70), 0xFFFFFF, 0));
  EXPECT_TRUE(near(dib.rgb(100, 149), 0xFFFFFF, 0));
  EXPECT_TRUE(near(dib.rgb(100, 150), kBackground, 0));

  // Without bounds the object's rectangle counts.
  IOleInPlaceObject* inPlace = nullptr;
  ASSERT_EQ(control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)), S_OK);
  RECT rect = {0, 0, 100, 50};
  // SetObjectRects gives a 100x50 rectangle, and Draw with null bounds then uses it. The stage
  // therefore draws at 1x from the top left, and the rest of the DIB reads as 0x000000.
  inPlace->SetObjectRects(&rect, &rect);
  inPlace->Release();
  IViewObject* view = nullptr;
  control->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view));
  Dib small(100, 100);
  ASSERT_EQ(view->Draw(DVASPECT_CONTENT, 1, nullptr, nullptr, nullptr, small.dc(), nullptr, nullptr, nullptr, 0), S_OK);
  view->Release();
  EXPECT_TRUE(near(small.rgb(9, 9), 0xFF0000, 0));
  EXPECT_TRUE(near(small.rgb(10, 10), 0xFFFFFF, 0));
  EXPECT_TRUE(near(small.rgb(50, 50), 0x000000, 0));  // outside the rectangle nothing is drawn
}

TEST_F(FlashMovie, TagsOutsideTheSubsetAreSkippedByTheirLength) {
  // An unknown code 777, a sprite body and an action tag are all passed over by their lengths, and
  // the rectangle after them still draws.
  swf::Writer w = movie();
  w.tag(777, {1, 2, 3});
  w.tag(39, std::vector<uint8_t>(100, 0xFF), true);  // a sprite full of noise
  w.tag(12, {0, 0}, true);                           // actions, long form
  w.defineShape(1, rectangle(0, 0, 10, 10, 0xFF0000), 1);
  w.placeObject2(1, 1);
  w.showFrame();
  std::unique_ptr<Dib> dib = firstFrame(w);
  ASSERT_TRUE(dib);
  EXPECT_TRUE(near(dib->rgb(5, 5), 0xFF0000, 0));
}

// The movie of the damage tests: every tag kind the control reads.
swf::Writer richMovie() {
  // Three frames carry a curved shape with fill and line styles and lossless, JPEG and
  // colour-mapped bitmaps. Objects are placed under a rotated matrix, with odd ids also under a
  // colour transform whose alpha add is negative. Later frames add a removal, a move-only change
  // and a re-placement.
  swf::Writer w = movie(60, 40, 24.0);
  swf::Shape shape;
  int fill = shape.addSolidFill(rgba(0xFF0000, 200));
  int line = shape.addLineStyle(30, rgba(0x00FF00));
  shape.moveTo(100, 100);
  shape.setStyles(0, fill, line);
  shape.curveTo(400, 0, 600, 300);
  shape.lineTo(100, 500);
  shape.lineTo(100, 100);
  w.defineShape(1, shape, 3);
  w.defineShape(2, rectangle(1, 1, 8, 8, 0x0000FF), 1);
  w.defineBitsLossless(10, 3, 2, {0xFF010203, 0x80FFFFFF, 0, 0xFFABCDEF, 0xFF000000, 0xFF123456}, true);
  w.defineImage(10, 3, 3, 2);
  w.defineBitsJpeg2(11, swf::encodeJpeg(std::vector<uint32_t>(64, 0xFF336699), 8, 8));
  w.defineImage(11, 4, 8, 8);
  w.defineBitsLosslessMapped(12, 3, 3, {0xFF000000, 0xFFFFFFFF}, {0, 1, 0, 1, 0, 1, 0, 1, 0}, false);
  swf::ColorTransform cx;
  cx.mult[1] = 100;
  cx.add[3] = -20;
  swf::Matrix m = swf::Matrix::scaleAt(1.5, 0.5, 200, 300);
  m.rotate0 = 0.25;
  for (uint16_t id = 1; id <= 4; ++id) w.placeObject2(id, id, &m, id % 2 ? &cx : nullptr);
  w.showFrame();
  w.removeObject2(2);
  w.placeObject2(1, 0, &m, &cx, true);
  w.showFrame();
  w.placeObject2(2, 2);
  w.showFrame();
  return w;
}

class FlashDamage : public FlashMovie {
 protected:
  // A refused file makes load return E_FAIL and leaves error text starting "refused: " that
  // contains reason. It also leaves no movie: zero frames, and E_INVALIDARG from Draw. rfind with
  // position 0 matches only a prefix, and an empty reason is found in any text.
  void expectRefused(const std::vector<uint8_t>& data, const std::string& name, const std::string& reason = "") {
    SCOPED_TRACE(name);
    Control control;
    EXPECT_EQ(control.load(save(data, "damaged.swf")), E_FAIL);
    std::string text = Control::errorText();
    EXPECT_EQ(text.rfind("refused: ", 0), 0u) << text;
    EXPECT_NE(text.find(reason), std::string::npos) << text;
    EXPECT_EQ(control.total(), 0);
    Dib dib(10, 10);
    EXPECT_EQ(control.draw(dib, RECTL{0, 0, 10, 10}), E_INVALIDARG);
  }
};

// Writes value little-endian at offset at. The tests use offset 4, the header's length field,
// which the "length past the file" case shows is checked against the file size.
void putU32(std::vector<uint8_t>* data, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*data)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST_F(FlashDamage, MalformedFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    const char* reason;
  };
  std::vector<Case> cases;
  std::vector<uint8_t> good = richMovie().finish(false);
  {
    // The unchanged movie loads with S_OK and leaves no error text, so each refusal below comes
    // from its change alone.
    Control control;
    ASSERT_EQ(control.load(save(good)), S_OK);
    EXPECT_EQ(Control::errorText(), "");
  }
  // Each changed case starts from a copy of the good plain movie and alters it through change.
  auto changed = [&](const char* name, const char* reason, auto change) {
    std::vector<uint8_t> data = good;
    change(&data);
    cases.push_back({name, data, reason});
  };
  changed("not a movie", "not a Flash movie", [](std::vector<uint8_t>* d) { (*d)[0] = 'X'; });
  changed("LZMA", "not a Flash movie", [](std::vector<uint8_t>* d) { (*d)[0] = 'Z'; });
  changed("length past the file", "cut short",
          [](std::vector<uint8_t>* d) { putU32(d, 4, static_cast<uint32_t>(d->size() + 1)); });
  changed("length inside the header", "inside its header", [](std::vector<uint8_t>* d) { putU32(d, 4, 4); });
  changed("no End tag", "without an End tag", [](std::vector<uint8_t>* d) {
    // Dropping the last two bytes and fixing the length keeps the header consistent, so only the
    // missing End tag is wrong.
    d->resize(d->size() - 2);
    putU32(d, 4, static_cast<uint32_t>(d->size()));
  });
  cases.push_back({"empty file", {}, "too short"});
  cases.push_back({"header only", {'F', 'W', 'S', 8, 8, 0, 0, 0}, "header is cut short"});
  {
    std::vector<uint8_t> data = richMovie().finish(true);
    data.resize(data.size() - 10);
    cases.push_back({"compressed stream cut short", data, "compressed movie is damaged"});
  }
  {
    swf::Writer w = movie();
    w.showFrame();
    std::vector<uint8_t> data = w.finish(false);
    // The bytes go in just ahead of the final two bytes, and the header length is updated to
    // match.
    data.insert(data.end() - 2, {0x7F, 0xC2, 0xFF, 0xFF, 0xFF, 0x7F});  // a long tag running past the end
    putU32(&data, 4, static_cast<uint32_t>(data.size()));
    cases.push_back({"tag length past the end", data, "runs past the end"});
  }
  for (const Case& c : cases) expectRefused(c.data, c.name, c.reason);

  // Cut anywhere, the movie is refused.
  for (size_t size = 0; size < good.size(); size += 7) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
    if (cut.size() >= 8) putU32(&cut, 4, static_cast<uint32_t>(size));
    expectRefused(cut, "cut at " + std::to_string(size));
  }
}

// A bad bitmap, shape or display-list change costs only itself: the movie plays without it, and
// the control tells what it left out.
TEST_F(FlashDamage, BadPartsAreLeftOutAndTheRestPlays) {
  struct Case {
    const char* name;
    uint16_t code;
    std::vector<uint8_t> body;
    const char* leftOut;
  };
  // Every body starts with id 9 and empty bounds, so each message names shape 9.
  auto shapeBody = [](std::initializer_list<uint8_t> rest) {
    std::vector<uint8_t> body = {9, 0, 0x00};  // id 9, empty bounds
    body.insert(body.end(), rest);
    return body;
  };
  std::vector<Case> cases = {
      {"fill count past the tag", swf::kTagDefineShape, shapeBody({200, 0x00, 1, 2, 3}), "malformed shape 9"},
      {"extended line count past the tag", swf::kTagDefineShape2, shapeBody({0, 0xFF, 0xFF, 0xFF, 0, 0}),
       "malformed shape 9"},
      {"unknown fill type", swf::kTagDefineShape, shapeBody({1, 0x33, 0, 0, 0, 0x10}), "malformed shape 9"},
      // One fill; fill bits 2; a style change setting fill1 to 3.
      {"style number past the styles", swf::kTagDefineShape, shapeBody({1, 0x00, 9, 9, 9, 0, 0x20, 0x13, 0x00}),
       "malformed shape 9"},
      {"shape without its end", swf::kTagDefineShape, shapeBody({0, 0, 0x00, 0xFF}), "malformed shape 9"},
      {"place object cut short", swf::kTagPlaceObject2, {0x06, 1, 0, 1}, "a malformed placement"},
      {"name without its end", swf::kTagPlaceObject2, {0x20, 1, 0, 'a', 'b'}, "a malformed placement"},
      {"remove object cut short", swf::kTagRemoveObject2, {1}, "a malformed removal"},
      {"background cut short", swf::kTagSetBackgroundColor, {1, 2}, "a malformed background colour"},
      {"lossless format unknown", swf::kTagDefineBitsLossless, {9, 0, 7, 1, 0, 1, 0, 0x78, 0x9C},
       "undecodable or oversized bitmap 9"},
      {"lossless data short", swf::kTagDefineBitsLossless, {9, 0, 5, 4, 0, 4, 0, 0x78, 0x9C, 0x63, 0, 0},
       "undecodable or oversized bitmap 9"},
      {"lossless too large", swf::kTagDefineBitsLossless, {9, 0, 5, 0x01, 0x24, 1, 0, 0x78, 0x9C},
       "undecodable or oversized bitmap 9"},
      {"lossless2 in 15 bits", swf::kTagDefineBitsLossless2, {9, 0, 4, 1, 0, 1, 0, 0x78, 0x9C},
       "undecodable or oversized bitmap 9"},
      {"jpeg noise", swf::kTagDefineBitsJpeg2, {9, 0, 0xFF, 0xD8, 0x12, 0x34, 0x56}, "undecodable or oversized bitmap 9"},
  };
  std::vector<uint8_t> jpeg = swf::encodeJpeg(std::vector<uint32_t>(64 * 64, 0xFF808080), 64, 64);
  jpeg.resize(jpeg.size() / 2);
  jpeg.insert(jpeg.begin(), {9, 0});
  cases.push_back({"jpeg cut short", swf::kTagDefineBitsJpeg2, jpeg, "undecodable or oversized bitmap 9"});
  // A valid progressive picture of 1135 scans: each scan is a pass over the whole picture.
  std::vector<uint8_t> scans = qp2dtest::encodeProgressiveJpeg(qp2dtest::patternPicture(16, 16, 3), 5);
  scans.insert(scans.begin(), {9, 0});
  cases.push_back({"jpeg of too many scans", swf::kTagDefineBitsJpeg2, scans, "undecodable or oversized bitmap 9"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bad tag comes first; a good red rectangle after it is still drawn on the first frame.
    swf::Writer w = movie();
    w.tag(c.code, c.body, true);
    w.defineShape(1, rectangle(10, 10, 30, 20, 0xFF0000), 1);
    w.placeObject2(1, 1);
    w.showFrame();
    w.showFrame();
    Control control;
    // S_FALSE marks a movie that loaded without some parts. The error text names what was left
    // out, and both frames remain.
    ASSERT_EQ(control.load(save(w.finish(false), "damaged.swf")), S_FALSE);
    EXPECT_EQ(Control::errorText(), std::string("played without ") + c.leftOut);
    EXPECT_EQ(control.total(), 2);
    Dib dib(100, 100);
    ASSERT_EQ(control.draw(dib, kBounds100), S_OK);
    EXPECT_TRUE(near(dib.rgb(20, 20), 0xFF0000, 8));
  }
  // Many bad parts are named up to a few.
  swf::Writer w = movie();
  // Twelve bad removals are reported as a few named ones plus a count of the rest, not all twelve
  // by name.
  for (int i = 0; i < 12; ++i) w.tag(swf::kTagRemoveObject2, {1}, true);
  w.showFrame();
  Control control;
  ASSERT_EQ(control.load(save(w.finish(false), "damaged.swf")), S_FALSE);
  EXPECT_NE(Control::errorText().find("a malformed removal and 4 more"), std::string::npos);
}

// Over 1500 rounds, one to eight bytes past the 8-byte header are changed, each to a random byte
// or by flipping one bit. Rounds that fail to load are skipped. A movie that loads is drawn on up
// to four frames, into a 37x23 DIB that alternates between 16 and 32 bits. The bounds, -5,-5 to
// 41,27, overrun the DIB on every side and so exercise clipping. The test passes if every load and
// draw returns and more than 100 rounds load.
TEST_F(FlashDamage, RandomlyDamagedMoviesNeverFault) {
  std::vector<uint8_t> good = richMovie().finish(false);
  std::mt19937 random(20240611);
  std::string path = qp2dtest::makeTempDir("damage") + "movie.swf";
  int loaded = 0;
  for (int round = 0; round < 1500; ++round) {
    std::vector<uint8_t> data = good;
    int changes = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < changes; ++i) {
      size_t at = 8 + random() % (data.size() - 8);  // the header's length stays right
      data[at] = static_cast<uint8_t>(random() & 1 ? random() : data[at] ^ (1u << (random() % 8)));
    }
    ASSERT_TRUE(swf::writeFile(path, data));
    Control control;
    // Played whole or without its bad parts.
    if (FAILED(control.load(path))) continue;
    ++loaded;
    Dib dib(37, 23, round % 2 ? 16 : 32);
    for (LONG f = 0; f < control.total() && f < 4; ++f) {
      control->GotoFrame(f);
      control.draw(dib, RECTL{-5, -5, 41, 27});
    }
  }
  // Most single-bit changes land in pixel or colour data and still give a movie.
  EXPECT_GT(loaded, 100);
}

// The control answers for IUnknown, IShockwaveFlash, IOleInPlaceObject and IViewObject, and
// refuses IOleClientSite. A failed query must set its out pointer to null, which is why none
// starts non-null. Release returning 0 shows the creation held exactly one reference.
TEST(FlashControl, IsMadeThroughItsClassUnlessTheSystemHasNone) {
  IOleObject* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ShockwaveFlash, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  for (const IID* iid : {&IID_IUnknown, &IID_IShockwaveFlash, &IID_IOleInPlaceObject, &IID_IViewObject}) {
    IUnknown* other = nullptr;
    EXPECT_EQ(object->QueryInterface(*iid, reinterpret_cast<void**>(&other)), S_OK);
    if (other) other->Release();
  }
  IUnknown* none = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(object->QueryInterface(IID_IOleClientSite, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(object->Release(), 0u);

  IUnknown* outer = reinterpret_cast<IUnknown*>(&object);  // never used: aggregation is refused
  EXPECT_EQ(CoCreateInstance(CLSID_ShockwaveFlash, outer, CLSCTX_INPROC_SERVER, IID_IOleObject,
                             reinterpret_cast<void**>(&object)),
            CLASS_E_NOAGGREGATION);
  // After qpTestSetFlashAvailable(false), creation fails as an unregistered class and nulls the
  // out pointer, which is again preset to non-null. Availability is restored for later tests.
  qpTestSetFlashAvailable(false);
  object = reinterpret_cast<IOleObject*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_ShockwaveFlash, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                             reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  qpTestSetFlashAvailable(true);
}

TEST(FlashControl, MissingOrUnreadableMoviesLeaveNoMovie) {
  Control control;
  // Loading a missing file, a folder or a null name fails and leaves no movie: zero frames,
  // GotoFrame failing, and Play not starting playback.
  EXPECT_EQ(control.load(qp2dtest::testRoot() + "/none.swf"), E_FAIL);
  EXPECT_EQ(control.load(qp2dtest::makeTempDir("folder")), E_FAIL);
  EXPECT_EQ(control->put_Movie(nullptr), E_FAIL);
  EXPECT_EQ(control.total(), 0);
  EXPECT_EQ(control.frame(), 0);
  EXPECT_EQ(control->GotoFrame(0), E_FAIL);
  control->Play();
  EXPECT_FALSE(control.playing());
}

TEST(FlashDib, SectionsAreBottomUpWithRowsOnFourBytes) {
  // Width 3 at 16 bits gives the 8-byte stride worked out in Dib::stride.
  Dib dib(3, 2, 16);
  EXPECT_EQ(dib.stride(), 8);
  struct Bad {
    const char* name;
    LONG width, height;
    WORD bits;
    DWORD compression;
    UINT usage;
  };
  const Bad bad[] = {
      {"no width", 0, 2, 32, BI_RGB, DIB_RGB_COLORS},      {"top-down", 2, -2, 32, BI_RGB, DIB_RGB_COLORS},
      {"24 bits", 2, 2, 24, BI_RGB, DIB_RGB_COLORS},       {"compressed", 2, 2, 32, 3, DIB_RGB_COLORS},
      {"palette", 2, 2, 32, BI_RGB, 1},                    {"too wide", 8193, 2, 32, BI_RGB, DIB_RGB_COLORS},
  };
  // Each bad header must make CreateDIBSection return null and set bits to null; bits is preset
  // non-null so a skipped write is caught. The cases cover zero width, negative (top-down) height,
  // 24 bits, a compression other than BI_RGB, a usage other than DIB_RGB_COLORS and width 8193.
  for (const Bad& b : bad) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), b.width, b.height, 1, b.bits, b.compression, 0, 0, 0, 0, 0};
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, b.usage, &bits, nullptr, 0), nullptr) << b.name;
    EXPECT_EQ(bits, nullptr) << b.name;
  }
}

// A bitmap can be selected into one DC at a time, and DeleteObject refuses it while it is
// selected. Putting the original back into first frees the bitmap, so second can take it and
// return its own original. Once second is deleted, the bitmap can be deleted exactly once, and
// first can be deleted exactly once.
TEST(FlashDib, ABitmapIsDeletedOnlyOnceNoDCHoldsIt) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC first = CreateCompatibleDC(nullptr), second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(first, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ original = SelectObject(first, bitmap);
  EXPECT_NE(original, nullptr);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);  // one DC at a time
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(SelectObject(first, original), bitmap);
  EXPECT_EQ(SelectObject(second, bitmap), original);
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(first));
  EXPECT_FALSE(DeleteDC(first));
}

}  // namespace
