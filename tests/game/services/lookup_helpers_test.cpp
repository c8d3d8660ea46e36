// Look-ups by name into the real managers, and the circle drawn on a real graphics server.
#include "game/services/lookup_helpers.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/sound/a_soundsystem.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/sound_fixture.h"

#include <gtest/gtest.h>

namespace {

const uint32_t kBackground = 0xFF000000u;

// Each pixel tells where it is: x in red, y in green.
uint32_t patternAt(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x80u; }

class Lookups : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // Switched on before open(); the sound test below loads a WAV through aSoundManager and relies
    // on this setting.
    qpTestAudioWithoutDevice(true);
    open();
    std::vector<uint32_t> pattern;
    // Rows are outer, so the vector is row-major: entry y * 50 + x holds patternAt(x, y), which is
    // the pixel the image shows at (x, y).
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) pattern.push_back(patternAt(x, y));
    }
    writePicture("scene.png", 50, 50, pattern);
    writePicture("leaf.png", 4, 4, std::vector<uint32_t>(16, 0xFF00FF00u));
    qp2dtest::writeFile(folder + "images.txt", "scene.png 8888 8888\nleaf.png 8888 8888\n");
    // The same list goes into the "room" group and the default "" group, so each name resolves to
    // two separate images; the first test checks that they differ.
    images.loadImageList(folder + "images.txt", "room");
    images.loadImageList(folder + "images.txt", "");
  }
  void TearDown() override {
    // Both groups are unloaded before the server fixture tears down, matching the two loads in
    // SetUp.
    images.unloadImageList(folder + "images.txt", "room");
    images.unloadImageList(folder + "images.txt", "");
    ServerFixture::TearDown();
  }

  // Clears the frame to kBackground, draws the default-group "scene" into the circle and returns
  // the frame's pixels. Any pixel the circle does not reach therefore reads as kBackground.
  std::vector<uint32_t> drawn(const aRect& area, const aRect* source, int x, int y, int radius,
                              const std::vector<CircleOverlay>* overlays = nullptr) {
    server->setClearColor(kBackground);
    server->beginFrame();
    drawImageInCircle(area, *images.getImage("scene", ""), source, x, y, radius, overlays);
    server->endFrame();
    return frame();
  }

  aImageManager images;
};

// Builds an aRect field by field; the tests pass screen and source rectangles through it.
aRect rect(int16_t x, int16_t y, uint16_t width, uint16_t height) {
  aRect r;
  r.x = x;
  r.y = y;
  r.width = width;
  r.height = height;
  return r;
}

TEST_F(Lookups, EveryEntryGetsItsImageOrNullAndTheLastIsReturned) {
  // missing starts non-null, so finding it null afterwards proves that getImages wrote nullptr for
  // a name it could not find.
  aImage *scene = nullptr, *missing = reinterpret_cast<aImage*>(1), *leaf = nullptr;
  // The return value is the image of the last entry in the list, here "leaf".
  aImage* last = getImages(&images, "room", {{"scene", &scene}, {"nothing", &missing}, {"leaf", &leaf}});
  EXPECT_EQ(scene, images.getImage("scene", "room"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(leaf, last);
  EXPECT_NE(leaf, nullptr);
  EXPECT_TRUE(log->contains("nothing"));

  // Without a common group each entry names its own.
  aImage *inRoom = nullptr, *plain = nullptr;
  // With a null common group, an entry's third field gives its group. An entry without one
  // resolves in the default "" group, which is why plain matches getImage("scene", "").
  getImages(&images, nullptr, {{"scene", &inRoom, "room"}, {"scene", &plain}});
  EXPECT_EQ(inRoom, images.getImage("scene", "room"));
  EXPECT_EQ(plain, images.getImage("scene", ""));
  EXPECT_NE(inRoom, plain);
}

TEST_F(Lookups, SoundsAreLookedUpTheSameWay) {
  qp2dtest::writeFile(folder + "click.wav",
                      qp2dtest::encodeSound(qp2dtest::SoundFormat::Wav, qp2dtest::toneFrames(100, 1, 44100, 440, 1000), 1, 44100));
  qp2dtest::writeFile(folder + "sounds.txt", "click.wav 1.0\n");
  {
    aSoundManager sounds;
    sounds.loadSoundList(folder + "sounds.txt", "ui");
    aSound *click = nullptr, *missing = nullptr;
    // The last entry, "missing", has no sound, so the returned pointer is null even though "click"
    // was found.
    EXPECT_EQ(getSounds(&sounds, "ui", {{"click", &click}, {"missing", &missing}}), nullptr);
    EXPECT_EQ(click, sounds.getSound("click", "ui"));
    EXPECT_NE(click, nullptr);
    // A null manager yields null and also resets each entry's pointer, so click goes back to null.
    EXPECT_EQ(getSounds(nullptr, "ui", {{"click", &click}}), nullptr);
    EXPECT_EQ(click, nullptr);
  }
  // Runs after the inner block, so aSoundManager has been destroyed before the shared sound users
  // are reset.
  sound_resetFmodUsers();
}

TEST_F(Lookups, TheCircleShowsTheSceneInsideItAndStopsAtTheAreasLeftEdge) {
  // Centre 10 pixels right of the area's edge, radius 15.
  std::vector<uint32_t> pixels = drawn(rect(100, 100, 50, 50), nullptr, 110, 125, 15);
  // The row through the centre spans 95 to 125, but the area starts at x 100. Column 99 stays
  // blank, and screen (x, y) shows scene pixel (x - 100, y - 100).
  EXPECT_EQ(at(pixels, 99, 125), kBackground);
  EXPECT_EQ(at(pixels, 100, 125), patternAt(0, 25));
  EXPECT_EQ(at(pixels, 124, 125), patternAt(24, 25));
  EXPECT_EQ(at(pixels, 126, 125), kBackground);
  // Row 14 above the centre: half-width 5.
  EXPECT_EQ(at(pixels, 105, 111), patternAt(5, 11));
  EXPECT_EQ(at(pixels, 114, 111), patternAt(14, 11));
  EXPECT_EQ(at(pixels, 104, 111), kBackground);
  EXPECT_EQ(at(pixels, 116, 111), kBackground);
  // At row 110 the distance from the centre equals the radius, so sqrt(0) gives no pixels.
  EXPECT_EQ(at(pixels, 110, 110), kBackground);  // the top row has no width
}

TEST_F(Lookups, ARadiusOfZeroDrawsNothing) {
  std::vector<uint32_t> pixels = drawn(rect(100, 100, 50, 50), nullptr, 125, 125, 0);
  // ASSERT stops at the first drawn pixel instead of reporting every pixel of the frame.
  for (uint32_t pixel : pixels) ASSERT_EQ(pixel, kBackground);
}

TEST_F(Lookups, TheCentreMapsIntoTheSourceRectangleAndOverlaysAreDrawnOverTheirRows) {
  // Source (10,10) 25x25 over a 50x50 area: the relative centre (20,20) maps to 20 / 2 + 10 = 20.
  const aRect source = rect(10, 10, 25, 25);
  // Overlay rectangles are in source coordinates. The second leaf at (40, 40) lies far outside the
  // radius-6 circle around source (20, 20), so pixel (140, 140) stays blank.
  std::vector<CircleOverlay> overlays = {{images.getImage("leaf", ""), rect(22, 18, 4, 4)},
                                         {images.getImage("leaf", ""), rect(40, 40, 4, 4)}};
  std::vector<uint32_t> pixels = drawn(rect(100, 100, 50, 50), &source, 120, 120, 6, &overlays);
  EXPECT_EQ(at(pixels, 120, 120), patternAt(20, 20));
  // Around the mapped centre, screen pixels copy the source one to one. Three pixels left of
  // screen x 120 reads source x 20 - 3 = 17.
  EXPECT_EQ(at(pixels, 117, 120), patternAt(17, 20));
  // The leaf covers source (22..25, 18..21): screen (122..125, 118..121), inside the circle only.
  EXPECT_EQ(at(pixels, 122, 118), 0xFF00FF00u);
  EXPECT_EQ(at(pixels, 124, 121), 0xFF00FF00u);
  EXPECT_EQ(at(pixels, 125, 121), kBackground);  // beyond the circle
  // One column left of the leaf the scene shows through, so the overlay covers only its own
  // rectangle.
  EXPECT_EQ(at(pixels, 121, 118), patternAt(21, 18));
  EXPECT_EQ(at(pixels, 124, 117), patternAt(24, 17));
  EXPECT_EQ(at(pixels, 126, 120), kBackground);
  EXPECT_EQ(at(pixels, 140, 140), kBackground);
}

}  // namespace
