/*
 * Exercises aImage against the test graphics server. Pictures written by the fixture are loaded,
 * then read back texel by texel in each format code, drawn with colour, scale, rotation and glow,
 * and shared through one aImageData record between handles. Draw results are checked in two ways:
 * by reading the rendered frame, or by the device counters, which are reset just before the calls
 * being counted. Every test but one calls open() before making images; the one that does not
 * checks what gets logged instead.
 */
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagedata.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using qp2dtest::nearColor;

namespace {
// Fixture for aImage tests. quad() writes a 2x2 picture with four distinct alphas, and poke16
// stores a raw 16-bit pattern so each format's widening can be checked on exact bits. The lock is
// released before returning, since getPixel reads 0 from a texture it cannot lock itself.
class Image : public qp2dtest::ServerFixture {
 protected:
  // 2x2: opaque red, half-transparent green, clear blue, grey.
  std::string quad() { return writePicture("quad.png", 2, 2, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF808080}); }

  // Stores one 16-bit texel at (0, 0) of the image's texture.
  static void poke16(const aImage& image, uint16_t value) {
    IDirect3DTexture8* texture = image.getTexture()->texture;
    D3DLOCKED_RECT locked{};
    RECT one{0, 0, 1, 1};
    // Only the one-texel rectangle at mip level 0 is locked; a failed lock ends just this helper,
    // not the test.
    ASSERT_EQ(texture->LockRect(0, &locked, &one, 0), D3D_OK);
    std::memcpy(locked.pBits, &value, 2);
    texture->UnlockRect(0);
  }
};
}  // namespace

TEST_F(Image, GetPixelReadsTheTexelByTheDisplaysFormatCode) {
  open();
  std::string file = quad();
  struct Case {
    int32_t fmt32;
    uint32_t red, green, blue;
  } cases[] = {
      {kImageFormat8888, 0xFFFF0000, 0x8000FF00, 0x000000FF},
      {kImageFormat0565, 0xFFF80000, 0xFF00FC00, 0xFF0000F8},  // always opaque
      {kImageFormat1555, 0xFFF80000, 0xFF00F800, 0x000000F8},  // alpha 128 counts as set
      {kImageFormat4444, 0xF0F00000, 0x8000F000, 0x000000F0},
      {0, 0, 0, 0},  // the picture's own format: no reading
  };
  // Each case builds the image with fmt16 4444 and varies fmt32, which is the code read on this
  // display. Under 0565, red 0xFF keeps its top five bits, giving 0xF8, and green its top six,
  // giving 0xFC. Alpha 0x80 becomes 0xFF under 1555 but stays 0x80 under 4444.
  for (const Case& c : cases) {
    aImage image(file, kImageFormat4444, c.fmt32);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getPixel(0, 0), c.red) << c.fmt32;
    EXPECT_EQ(image.getPixel(1, 0), c.green) << c.fmt32;
    EXPECT_EQ(image.getPixel(0, 1), c.blue) << c.fmt32;
    // Read at once, a rectangle over the picture's left edge gives the same texels, 0 outside it.
    std::vector<uint32_t> block;
    // Three columns by two rows, x running fastest. The x = -1 column is outside the picture, so
    // it is 0 in both reads, and the six-entry block must equal the single reads.
    image.getPixels(-1, 0, 3, 2, block);
    std::vector<uint32_t> single;
    for (int y = 0; y < 2; ++y) {
      for (int x = -1; x < 2; ++x) single.push_back(image.getPixel(x, y));
    }
    EXPECT_EQ(block, single) << c.fmt32;
  }

  // The widening leaves the low bits zero.
  struct Texel {
    int32_t format;
    uint16_t value;
    uint32_t argb;
  } texels[] = {{kImageFormat0565, 0xFFFF, 0xFFF8FCF8},
                {kImageFormat1555, 0x7FFF, 0x00F8F8F8},
                {kImageFormat1555, 0xFFFF, 0xFFF8F8F8},
                {kImageFormat4444, 0x1234, 0x10203040}};
  // Under 4444, 0x1234 splits into nibbles 1, 2, 3, 4, each moved to the top of its byte:
  // 0x10203040. Under 1555, 0x7FFF has its top bit clear, so alpha is 0 and each five-bit channel
  // of 31 becomes 0xF8.
  for (const Texel& t : texels) {
    aImage image(file, 0, t.format);
    poke16(image, t.value);
    EXPECT_EQ(image.getPixel(0, 0), t.argb) << t.format;
  }
}

TEST_F(Image, ASixteenBitDisplayUsesTheSixteenBitCode) {
  // This open() configuration makes the fmt16 code 4444 apply, so green 0x8000FF00 reads
  // 0x8000F000 although fmt32 is 8888.
  open(false, true, false);
  aImage image(quad(), kImageFormat4444, kImageFormat8888);
  EXPECT_EQ(image.getPixel(1, 0), 0x8000F000u);
}

TEST_F(Image, GetPixelOutsideThePictureOrWithoutATextureIsZero) {
  open();
  aImage image(quad(), kImageFormat8888, kImageFormat8888);
  // Any coordinate outside 0..1 on either axis reads 0, including one far past the width.
  for (auto point : {std::pair<int, int>{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100000, 5}}) {
    EXPECT_EQ(image.getPixel(point.first, point.second), 0u) << point.first << "," << point.second;
  }
  // A texture another caller holds locked.
  D3DLOCKED_RECT locked{};
  // While the test holds the lock, getPixel gets 0; the real texel comes back after UnlockRect.
  ASSERT_EQ(image.getTexture()->texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(image.getPixel(0, 0), 0u);
  image.getTexture()->texture->UnlockRect(0);
  EXPECT_EQ(image.getPixel(0, 0), 0xFFFF0000u);

  // A default-constructed handle has no texture, so both width and pixel are 0.
  aImage empty;
  EXPECT_EQ(empty.getPixel(0, 0), 0u);
  EXPECT_EQ(empty.getWidth(), 0);
}

TEST_F(Image, AFileThatCannotBeLoadedIsLoggedAndDrawsNothing) {
  open();
  std::string missing = qp2dtest::makeTempDir("none") + "missing.png";
  aImage image(missing, kImageFormat8888, kImageFormat8888);
  // Both a missing file and a file that is not a valid picture are logged with this same text and
  // error name.
  EXPECT_TRUE(log->contains("Texture \"" + missing + "\" load failed (D3DXERR_INVALIDDATA)"));
  quad();
  std::string broken = folder + "broken.png";
  qp2dtest::writeFile(broken, "\x89PNG\r\n\x1a\n not really");
  aImage damaged(broken, kImageFormat8888, kImageFormat8888);
  EXPECT_TRUE(log->contains("Texture \"" + broken + "\" load failed (D3DXERR_INVALIDDATA)"));
  // Counters are reset here so only the two draws of failed images count; neither reaches the
  // device.
  qpTestResetDeviceCounts();
  server->beginFrame();
  image.drawAt(0, 0, 0xFFFFFFFF);
  damaged.drawAt(0, 0, 0xFFFFFFFF);
  server->endFrame();
  EXPECT_EQ(qpTestDeviceCounts().draws, 0);
  EXPECT_EQ(image.getPixel(0, 0), 0u);
}

TEST_F(Image, WithoutApplicationOrServerALoadIsLogged) {
  // No open() in this test, so no graphics server exists and the load is logged rather than made.
  aImage noServer(quad(), kImageFormat8888, kImageFormat8888);
  EXPECT_TRUE(log->contains("aImage. Error, aGraphServer object not created!"));
  // With the application gone as well, the message names it instead; the handle then reads 0 and
  // draws nothing.
  app.reset();
  aImage noApplication(quad(), kImageFormat8888, kImageFormat8888);
  EXPECT_TRUE(log->contains("aImage. Error, aApplication object not created!"));
  EXPECT_EQ(noApplication.getPixel(0, 0), 0u);
  noApplication.drawAt(0, 0, 0xFFFFFFFF);  // nothing to draw with
  // Puts a fresh application back in place of the one reset above.
  app = std::make_unique<aApplication>();
}

TEST_F(Image, DrawsAreModulatedByTheColourAndTheServersMultipliers) {
  open();
  aImage white(writePicture("white.png", 1, 1, {0xFFFFFFFF}), kImageFormat8888, kImageFormat8888);
  // Scaled by 10, the 1x1 white picture becomes a 10x10 square, so pixel (5, 5) past each x offset
  // lies well inside its own draw.
  float big[2] = {10, 10};
  server->beginFrame();
  white.drawAt(0, 0, 0xFF808040, big);
  // The expected colours take the multipliers as alpha, red, green, blue: 255, 128, 255, 0 turns
  // white into 0xFF80FF00. Later, alpha 128 blends white at half over black, about 0x80 per
  // channel, hence tolerance 2.
  server->setColorMultipliers(255, 128, 255, 0);
  white.drawAt(20, 0, 0xFFFFFFFF, big);
  server->setColorMultipliers(128, 255, 255, 255);
  white.drawAt(40, 0, 0xFFFFFFFF, big);  // half alpha over black
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  EXPECT_TRUE(nearColor(at(pixels, 5, 5), 0xFF808040, 1));
  EXPECT_TRUE(nearColor(at(pixels, 25, 5), 0xFF80FF00, 1));
  EXPECT_TRUE(nearColor(at(pixels, 45, 5), 0xFF808080, 2));
}

TEST_F(Image, ScaleAndRotationTurnAboutTheMiddleOrTheGivenCentre) {
  open();
  // 4x2 with a red left column.
  aImage picture(writePicture("bar.png", 4, 2, {0xFFFF0000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF,
                                                0xFFFFFFFF, 0xFFFFFFFF}),
                 kImageFormat8888, kImageFormat8888);
  // Scaled by 2, the 4x2 bar covers 8x4 pixels: x 10..17 and y 10..13 when drawn at (10, 10), with
  // red at x 10..11.
  float twice[2] = {2, 2};
  float corner[2] = {0, 0};
  server->beginFrame();
  picture.drawAt(10, 10, 0xFFFFFFFF, twice);
  // A quarter turn about the middle of the scaled picture keeps its middle at (104, 102).
  picture.drawAt(100, 100, 0xFFFFFFFF, twice, 1.5707964f);
  // About the picture's own corner: it swings down-left of (200, 100).
  picture.drawAt(200, 100, 0xFFFFFFFF, twice, 1.5707964f, corner);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  EXPECT_EQ(at(pixels, 10, 10), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 17, 13), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 18, 10), 0xFF000000u);
  EXPECT_EQ(at(pixels, 10, 14), 0xFF000000u);

  // Turned about (104, 102), the 8x4 bar becomes 4x8, filling x 102..105 and y 98..105, with red
  // in rows 98..99.
  EXPECT_EQ(at(pixels, 102, 98), 0xFFFF0000u);   // the red column is now on top
  EXPECT_EQ(at(pixels, 105, 99), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 102, 105), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 101, 102), 0xFF000000u);
  EXPECT_EQ(at(pixels, 106, 102), 0xFF000000u);
  EXPECT_EQ(at(pixels, 104, 106), 0xFF000000u);

  // About the corner, a point (x, y) of the scaled bar goes to (200 - y, 100 + x). The bar
  // therefore fills x 196..199 and y 100..107, with red in rows 100..101.
  EXPECT_EQ(at(pixels, 196, 100), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 199, 107), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 200, 100), 0xFF000000u);
  EXPECT_EQ(at(pixels, 195, 100), 0xFF000000u);
}

TEST_F(Image, DrawsThatDoNothing) {
  open();
  aImage picture(quad(), kImageFormat8888, kImageFormat8888);
  aImage empty;
  const float at0[2] = {0, 0};
  // flat has zero height and thin zero width. These two, a null rectangle and an empty handle
  // together make the first four calls draw nothing.
  aRect flat{0, 0, 2, 0}, thin{0, 0, 0, 2};
  server->beginFrame();
  qpTestResetDeviceCounts();
  picture.draw(at0, &flat, 0xFFFFFFFF);
  picture.draw(at0, &thin, 0xFFFFFFFF);
  picture.draw(at0, nullptr, 0xFFFFFFFF);
  empty.drawAt(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(qpTestDeviceCounts().draws, 0);
  // Between them, these two calls make exactly one draw.
  picture.drawRectAt(0, 0, &thin, 0xFFFFFFFF);
  picture.drawAtInt(3, 4, 0xFFFFFFFF);
  EXPECT_EQ(qpTestDeviceCounts().draws, 1);
  server->endFrame();

  // While the device is lost the frame is skipped and images draw nothing.
  qpTestSetCooperativeLevel(D3DERR_DEVICELOST);
  // beginFrame sees the lost cooperative level, so the drawAt below reaches the device zero times.
  server->beginFrame();
  qpTestResetDeviceCounts();
  picture.drawAt(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(qpTestDeviceCounts().draws, 0);
}

TEST_F(Image, CopiesShareTheRecordAndALoadLeavesOtherHandlesTheOldPicture) {
  open();
  std::string red = writePicture("red.png", 1, 1, {0xFFFF0000});
  std::string blue = writePicture("blue.png", 1, 1, {0xFF0000FF});
  auto first = std::make_unique<aImage>(red, kImageFormat8888, kImageFormat8888);
  aImage copy(*first);
  aImage assigned;
  assigned = copy;
  // Self-assignment must leave the count unchanged; the 3 below is first, copy and assigned.
  assigned = assigned;
  EXPECT_EQ(copy.getData(), first->getData());
  EXPECT_EQ(first->getData()->getRefCount(), 3u);
  // Dropping the first handle leaves the record alive for the other two.
  first.reset();
  EXPECT_EQ(copy.getPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(copy.getData()->getRefCount(), 2u);

  // The loading handle gets a record of its own; the other keeps the red picture.
  copy.load(blue, kImageFormat8888, kImageFormat8888);
  // Because the record was shared, load gives copy a new one instead of replacing the picture
  // under assigned, whose count falls to 1.
  EXPECT_NE(copy.getData(), assigned.getData());
  EXPECT_EQ(copy.getPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(assigned.getPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(assigned.getData()->getRefCount(), 1u);

  // A released handle is empty and safe to use.
  assigned.release();
  EXPECT_EQ(assigned.getData(), nullptr);
  EXPECT_EQ(assigned.getPixel(0, 0), 0u);
  assigned.drawAt(0, 0, 0xFFFFFFFF);
  // A released handle loads like a fresh one.
  assigned.load(red, kImageFormat8888, kImageFormat8888);
  EXPECT_EQ(assigned.getPixel(0, 0), 0xFFFF0000u);
}

TEST_F(Image, AHandleSharingAnEmptyRecordShowsThePictureLoadedIntoIt) {
  open();
  aImage empty;
  // Unlike the shared loaded record above, a shared empty record is filled in place by load, so
  // both handles see the new picture and can draw it.
  aImage sharer(empty);
  empty.load(writePicture("late.png", 1, 1, {0xFF00FF00}), kImageFormat8888, kImageFormat8888);
  EXPECT_EQ(sharer.getData(), empty.getData());
  EXPECT_EQ(sharer.getWidth(), 1);
  EXPECT_EQ(sharer.getPixel(0, 0), 0xFF00FF00u);
  server->beginFrame();
  sharer.drawAt(5, 5, 0xFFFFFFFF);
  server->endFrame();
  EXPECT_EQ(at(frame(), 5, 5), 0xFF00FF00u);
}

TEST_F(Image, BlurSurroundsThePictureWithASymmetricFade) {
  open();
  aImage dot(writePicture("dot.png", 1, 1, {0xFFFFFFFF}), kImageFormat8888, kImageFormat8888);
  aImageData* data = dot.getData();
  data->makeBlurred(0);
  EXPECT_EQ(data->getBlurred()->texture, nullptr);  // radius 0 builds nothing
  data->makeBlurred(2);
  ASSERT_NE(data->getBlurred()->texture, nullptr);
  // A 1x1 picture blurred with radius 2 grows by the radius on each side: 1 + 2 * 2 = 5.
  EXPECT_EQ(data->getBlurred()->imageWidth, 5);
  EXPECT_EQ(data->getBlurred()->imageHeight, 5);
  aImage blurred(dot);
  // blurred shares the record but draws from the blurred texture, so its getPixel reads the 5x5
  // result.
  blurred.setTexture(data->getBlurred());
  uint32_t centre = blurred.getPixel(2, 2);
  EXPECT_GT(centre >> 24, blurred.getPixel(1, 2) >> 24);
  EXPECT_GT(blurred.getPixel(1, 2) >> 24, 0u);
  // Each sample must match its mirror across both middle lines and across the diagonal, so the
  // fade is the same in every quarter.
  for (auto p : {std::pair<int, int>{1, 2}, {0, 0}, {0, 2}, {1, 1}}) {
    uint32_t v = blurred.getPixel(p.first, p.second);
    EXPECT_EQ(blurred.getPixel(4 - p.first, p.second), v);
    EXPECT_EQ(blurred.getPixel(p.first, 4 - p.second), v);
    EXPECT_EQ(blurred.getPixel(p.second, p.first), v);
  }
  // The same radius again leaves the texture as it is.
  IDirect3DTexture8* built = data->getBlurred()->texture;
  data->makeBlurred(2);
  EXPECT_EQ(data->getBlurred()->texture, built);
  // An out-of-range radius is logged and keeps the texture already built.
  data->makeBlurred(300);
  EXPECT_TRUE(log->contains("aImage: Blur radius 300 out of range"));
  EXPECT_EQ(data->getBlurred()->texture, built);
}

TEST_F(Image, GrayscaleAveragesTheChannelsAndKeepsAlpha) {
  open();
  aImage picture(writePicture("colour.png", 2, 1, {0x80FF3000, 0xFF102030}), kImageFormat8888, kImageFormat8888);
  aImageData* data = picture.getData();
  data->makeGrayscale(false);
  ASSERT_NE(data->getGrayscale()->texture, nullptr);
  aImage grey(picture);
  grey.setTexture(data->getGrayscale());
  EXPECT_EQ(grey.getPixel(0, 0), 0x80656565u);  // (255 + 48 + 0) / 3 = 101
  // (0x10 + 0x20 + 0x30) / 3 = 0x20, and alpha 0xFF is kept.
  EXPECT_EQ(grey.getPixel(1, 0), 0xFF202020u);
  // makeGrayscale(false) builds the grey texture without changing what the picture's own handle
  // reads; after makeGrayscale(true) that handle reads grey.
  EXPECT_EQ(picture.getPixel(0, 0), 0x80FF3000u);
  data->makeGrayscale(true);
  EXPECT_EQ(picture.getPixel(1, 0), 0xFF202020u);

  // Effects are replayed after a load.
  aImage replayed;
  // The effect is registered on the empty record before any picture exists, and the load then
  // builds the grey texture from it.
  replayed.getData()->addEffect(kImageEffectGrayscale);
  replayed.load(folder + "colour.png", kImageFormat8888, kImageFormat8888);
  EXPECT_NE(replayed.getData()->getGrayscale()->texture, nullptr);
}

TEST_F(Image, GlowDrawsTheBlurUnderThePictureAndAddsItOver) {
  open();
  aImage picture(writePicture("glow.png", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF)), kImageFormat8888,
                 kImageFormat8888);
  // Radius 3 gives the glow room around the 2x2 picture. The strength is set on the record's blur
  // parameters, which every handle on the record shares.
  picture.getData()->makeBlurred(3);
  picture.getData()->blurParams().glowStrength = 0.5f;
  picture.setDrawMode(aImage::kDrawGlow);
  server->setClearColor(0xFF000000);
  server->beginFrame();
  qpTestResetDeviceCounts();
  picture.drawAt(50, 50, 0xFFFFFFFF);
  // One glow drawAt makes three device draws.
  EXPECT_EQ(qpTestDeviceCounts().draws, 3);
  EXPECT_EQ(qpTestDeviceCounts().renderStates, 4);  // additive for the last layer, then back
  EXPECT_EQ(server->getBlendMode(), 0);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  EXPECT_EQ(at(pixels, 50, 50), 0xFFFFFFFFu);
  // Around the picture the glow shows; it fades with distance.
  EXPECT_GT(qp2dtest::channelOf(at(pixels, 49, 50), 0), qp2dtest::channelOf(at(pixels, 47, 50), 0));
  // Diagonal neighbours outside the picture receive some glow too.
  EXPECT_GT(qp2dtest::channelOf(at(pixels, 48, 51), 0), 0);
}
