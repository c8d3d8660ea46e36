/*
 * Tests aFlashPlayer, which plays a movie in a Flash control, copies its picture from a DIB into a
 * Direct3D 8 texture and draws that texture as a sprite, plus aControlSite, the COM object hosting
 * the control. Movies are built on the spot with swf::Writer as horizontal colour bands, so each
 * pixel's colour is known. The fixture opens a graphics server and switches the Flash clock to
 * manual, so frames advance only through qpTestAdvanceFlashClockMs. texel and writeTexel read and
 * plant texture pixels, which shows whether an update copied a new picture.
 */
#include "engine/flash/a_controlsite.h"
#include "engine/flash/a_flashplayer.h"
#include "platform/testing.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/test_support.h"
#include "tools/swf/swf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using qp2dtest::nearColor;

namespace {

const uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Splits 0xRRGGBB into an opaque swf::Rgba.
swf::Rgba rgba(uint32_t rgb) {
  return swf::Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// Horizontal bands of colour filling a movie of width x height pixels, one band per colour, in one
// frame each.
struct Frame {
  std::vector<uint32_t> bands;
};

// Each frame defines a new shape per band and places band i at depth i + 1, so the next frame's
// bands replace the previous ones at the same depths. Shape ids keep rising across frames because
// each definition needs its own. Coordinates are in twips, 20 per pixel: two bands in a 10-pixel
// movie are 5 pixels, 100 twips, high each.
std::string writeMovie(const std::string& folder, const std::string& name, int width, int height,
                       const std::vector<Frame>& frames, double rate = 10.0, int frameCount = -1) {
  swf::Writer w(width, height, rate);
  uint16_t id = 1;
  for (const Frame& frame : frames) {
    // Integer division: 4 bands in 10 rows are 2 rows each, leaving the last 2 rows uncovered.
    int bandHeight = height / static_cast<int>(frame.bands.size());
    for (size_t i = 0; i < frame.bands.size(); ++i, ++id) {
      swf::Shape shape;
      shape.rectangle(0, static_cast<int32_t>(i) * bandHeight * 20, width * 20, bandHeight * 20,
                      shape.addSolidFill(rgba(frame.bands[i])));
      w.defineShape(id, shape, 1);
      w.placeObject2(static_cast<uint16_t>(i + 1), id);  // a new object replaces the one at its depth
    }
    w.showFrame();
  }
  std::string path = folder + name;
  EXPECT_TRUE(swf::writeFile(path, w.finish(true, frameCount)));
  return path;
}

// The texel at x, y as 0xRRGGBB (16-bit texels widened).
uint32_t texel(IDirect3DTexture8* texture, int x, int y) {
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  D3DLOCKED_RECT locked{};
  // 0xDEAD marks a failed lock; no test expects that value.
  if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return 0xDEAD;
  const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
  uint32_t value;
  // Five-bit channels are widened by repeating their top bits: 31 gives 255 and 16 gives 128 | 4 =
  // 132.
  if (desc.Format == D3DFMT_X1R5G5B5) {
    unsigned v = row[x * 2] | row[x * 2 + 1] << 8;
    auto widen = [](unsigned five) { return five << 3 | five >> 2; };
    value = widen(v >> 10 & 31) << 16 | widen(v >> 5 & 31) << 8 | widen(v & 31);
  } else {
    value = (row[x * 4 + 2] << 16 | row[x * 4 + 1] << 8 | row[x * 4]) & 0xFFFFFFu;
  }
  texture->UnlockRect(0);
  return value;
}

// Writes 4 bytes per texel, so it is used only on 32-bit textures, to plant a marker and see
// whether an update overwrites it.
void writeTexel(IDirect3DTexture8* texture, int x, int y, uint32_t value) {
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch + x * 4, &value, 4);
  texture->UnlockRect(0);
}

class FlashPlayer : public qp2dtest::ServerFixture {
 protected:
  // With the manual clock a frame advances only when the test moves it, which makes frame changes
  // repeatable.
  void SetUp() override {
    ServerFixture::SetUp();
    qpTestUseFlashManualClock(true);
    folder = qp2dtest::makeTempDir("scenes");
  }
  // Restores the clock and the Flash availability that tests may change, before the server is torn
  // down.
  void TearDown() override {
    qpTestUseFlashManualClock(false);
    qpTestSetFlashAvailable(true);
    ServerFixture::TearDown();
  }

  // Two frames: red over green, then blue over white, at 10 frames a second.
  std::string twoFrames(int width = 20, int height = 10) {
    return writeMovie(folder, "two.swf", width, height, {{{kRed, kGreen}}, {{kBlue, kWhite}}});
  }
  // update has to run between beginFrame and endFrame. Opaque white at 0, 0 draws the sprite
  // untinted in the corner.
  void drawFrame(aFlashPlayer& player, const aRect& source) {
    server->beginFrame();
    player.update(0.0f, 0.0f, source, 0xFFFFFFFF);
    server->endFrame();
  }

  std::string folder;
};

// Pauses are counted: pause(true) adds one, pause(false) removes one but never below zero, and
// playing resumes only at zero. play() clears the count.
TEST_F(FlashPlayer, PausesAreCountedAndPauseAllReachesEveryLivePlayer) {
  open();
  std::string movie = writeMovie(folder, "long.swf", 20, 10, std::vector<Frame>(50, Frame{{kRed}}));
  aFlashPlayer first, second;
  ASSERT_TRUE(first.loadMovie(movie, 20, 10));
  ASSERT_TRUE(second.loadMovie(movie, 20, 10));
  first.play();
  second.play();

  first.pause(true);
  first.pause(true);
  EXPECT_FALSE(first.isPlaying());
  first.pause(false);
  EXPECT_FALSE(first.isPlaying());  // one resume for two pauses
  first.pause(false);
  EXPECT_TRUE(first.isPlaying());
  first.pause(false);  // nothing left to resume
  EXPECT_EQ(first.getPauseCount(), 0);
  EXPECT_TRUE(first.isPlaying());

  first.pause(true);
  first.pause(true);
  first.play();  // plays at once and forgets the pauses
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(first.getPauseCount(), 0);
  first.pause(false);
  EXPECT_TRUE(first.isPlaying());

  // pauseAll and the application's setPaused add or remove one pause on every registered player,
  // so second, paused once on its own, is still paused after the global resume.
  second.pause(true);
  aFlashPlayer::pauseAll(true);
  EXPECT_EQ(first.getPauseCount(), 1);
  EXPECT_EQ(second.getPauseCount(), 2);
  EXPECT_FALSE(first.isPlaying());
  aFlashPlayer::pauseAll(false);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying());

  // The application hands its pause to every player.
  app->setPaused(true);
  EXPECT_EQ(first.getPauseCount(), 1);
  EXPECT_EQ(second.getPauseCount(), 2);
  app->setPaused(false);
  EXPECT_TRUE(first.isPlaying());

  {
    // A player registers when constructed and leaves the set when destroyed, so only first and
    // second remain.
    aFlashPlayer gone;
    EXPECT_EQ(aFlashPlayer::getPlayers().count(&gone), 1u);
  }
  EXPECT_EQ(aFlashPlayer::getPlayers().size(), 2u);
}

// The last frame number is shared by all players. An update copies the control's picture only when
// the current frame differs from it, so the second player, on the same frame, skips its copy and
// its fresh texture stays black.
TEST_F(FlashPlayer, TheTextureIsRefreshedOnlyWhenTheSharedLastFrameChanges) {
  open();
  std::string movie = twoFrames();
  aFlashPlayer first, second;
  ASSERT_TRUE(first.loadMovie(movie, 20, 10));
  ASSERT_TRUE(second.loadMovie(movie, 20, 10));
  EXPECT_EQ(aFlashPlayer::getLastFrame(), -1);
  first.play();
  aRect all{0, 0, 20, 10};

  drawFrame(first, all);  // the first update after a load always refreshes
  EXPECT_EQ(aFlashPlayer::getLastFrame(), 0);
  EXPECT_EQ(texel(first.getTexture(), 3, 2), kRed);
  EXPECT_EQ(texel(first.getTexture(), 3, 7), kGreen);

  // Same frame: the texture is drawn as it is, the control does not draw again.
  writeTexel(first.getTexture(), 0, 0, 0x123456);
  drawFrame(first, all);
  EXPECT_EQ(texel(first.getTexture(), 0, 0), 0x123456u);
  // The second player is on the same frame number: it skips its refresh too.
  drawFrame(second, all);
  EXPECT_EQ(texel(second.getTexture(), 3, 2), 0u);

  // At 10 frames a second, 100 ms moves to frame 1, so the next update copies again and the
  // planted texel becomes blue.
  qpTestAdvanceFlashClockMs(100);
  drawFrame(first, all);
  EXPECT_EQ(aFlashPlayer::getLastFrame(), 1);
  EXPECT_EQ(texel(first.getTexture(), 0, 0), kBlue);
  EXPECT_EQ(texel(first.getTexture(), 3, 7), kWhite);

  // A new texture is filled by the next update even on an unchanged frame.
  ASSERT_TRUE(first.resize(30, 10));
  EXPECT_EQ(aFlashPlayer::getLastFrame(), -1);
  drawFrame(first, aRect{0, 0, 30, 10});
  EXPECT_EQ(texel(first.getTexture(), 15, 2), kBlue);
}

// The parameter is the depth passed to open: false for 16-bit, true for 32-bit.
class FlashPlayerRows : public FlashPlayer, public ::testing::WithParamInterface<bool> {};

TEST_P(FlashPlayerRows, AreCopiedBottomUpFromFourByteAlignedDibRows) {
  open(false, true, GetParam());
  // At 16 bits 33 pixels make 66-byte rows, laid 68 bytes apart in the DIB.
  std::string movie = writeMovie(folder, "rows.swf", 33, 4, {{{kRed, kGreen, kBlue, kWhite}}});
  aFlashPlayer player;
  ASSERT_TRUE(player.loadMovie(movie, 33, 4));
  drawFrame(player, aRect{0, 0, 33, 4});
  const uint32_t expected[] = {kRed, kGreen, kBlue, kWhite};
  // Row 0 of the texture must hold the top band although DIB rows are stored bottom-up. Column 32,
  // the last pixel of a row, shows whether the copy kept to the DIB's 4-byte row alignment.
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(texel(player.getTexture(), 0, row), expected[row]) << row;
    EXPECT_EQ(texel(player.getTexture(), 32, row), expected[row]) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(ColourDepths, FlashPlayerRows, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Bits32" : "Bits16"; });

// The texture is kept only when both new sides are strictly smaller than its own; otherwise a
// texture of exactly the requested size replaces it.
TEST_F(FlashPlayer, TheTextureIsKeptOnlyWhenItIsStrictlyLargerBothWays) {
  open();
  std::string movie = twoFrames(100, 80);
  aFlashPlayer player;
  ASSERT_TRUE(player.loadMovie(movie, 100, 80));
  EXPECT_EQ(player.getTextureWidth(), 100);
  EXPECT_EQ(player.getTextureHeight(), 80);
  struct Step {
    int width, height;
    bool kept;
  };
  // Traced from 100x80: 99x79 and 10x10 keep it; 100x79 replaces it since 100 is not below 100;
  // 50x80 then replaces 100x79 since 80 is not below 79; 100x80 and 120x90 each replace again.
  const Step steps[] = {{99, 79, true}, {10, 10, true}, {100, 79, false}, {50, 80, false}, {100, 80, false},
                        {120, 90, false}};
  int textureWidth = 100, textureHeight = 80;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    IDirect3DTexture8* before = player.getTexture();
    before->AddRef();  // kept alive, so a new texture cannot take its address
    ASSERT_TRUE(player.resize(s.width, s.height));
    EXPECT_EQ(player.getTexture() == before, s.kept);
    before->Release();
    if (!s.kept) {
      textureWidth = s.width;
      textureHeight = s.height;
    }
    EXPECT_EQ(player.getTextureWidth(), textureWidth);
    EXPECT_EQ(player.getTextureHeight(), textureHeight);
    EXPECT_EQ(player.getWidth(), s.width);
    EXPECT_NE(player.getDibBits(), nullptr);
  }
}

// A movie that declares no frames and a missing file both fail to load and leave no texture.
TEST_F(FlashPlayer, LoadingFailsWithoutFramesFileOrControl) {
  open();
  std::string empty = writeMovie(folder, "empty.swf", 20, 10, {}, 10.0, 0);
  aFlashPlayer player;
  EXPECT_FALSE(player.loadMovie(empty, 20, 10));
  EXPECT_FALSE(player.loadMovie(folder + "missing.swf", 20, 10));
  EXPECT_EQ(player.getTexture(), nullptr);
  // The control's reason is logged; a movie it plays without a bad part is loaded, and logged too.
  EXPECT_TRUE(log->contains("aFlashPlayer. Movie " + folder + "missing.swf: refused: the file cannot be opened"));
  // A RemoveObject2 tag whose body is a single byte is malformed; the control plays the movie
  // without it and the load succeeds with a log line.
  swf::Writer damaged(20, 10, 10.0);
  damaged.tag(swf::kTagRemoveObject2, {1}, true);
  damaged.showFrame();
  ASSERT_TRUE(swf::writeFile(folder + "damaged.swf", damaged.finish(false)));
  EXPECT_TRUE(player.loadMovie(folder + "damaged.swf", 20, 10));
  EXPECT_TRUE(log->contains("aFlashPlayer. Movie " + folder + "damaged.swf: played without a malformed removal"));

  // Assign paths are resolved by the file server.
  twoFrames();
  app->getFileServer().setAssign("scenes", folder);
  EXPECT_TRUE(player.loadMovie("scenes:two.swf", 20, 10));

  // With the control unavailable the player is still constructed; loading fails and every other
  // call does nothing.
  qpTestSetFlashAvailable(false);
  aFlashPlayer none;
  EXPECT_TRUE(log->contains("aFlashPlayer. Error, Flash control not created!"));
  EXPECT_FALSE(none.hasControl());
  EXPECT_FALSE(none.loadMovie(twoFrames(), 20, 10));
  none.play();
  none.pause(true);
  none.setLoop(true);
  none.setQuality(3);
  none.stop();
  EXPECT_FALSE(none.isPlaying());
  EXPECT_EQ(none.getPauseCount(), 0);
  drawFrame(none, aRect{0, 0, 20, 10});  // no texture: nothing happens
  // pauseAll also reaches the player without a control, which must take it without a control to
  // pass it to.
  aFlashPlayer::pauseAll(true);
}

// A real shared library that is not a Flash control, copied under the name flash.ocx, loads from
// the program folder, yet the player still ends up with a working control.
TEST_F(FlashPlayer, AFileNamedLikeTheControlThatMakesNoneLeavesTheRegisteredOne) {
  open();
  std::string programFolder = qp2dtest::makeTempDir("program");
  bool copied = false;
  for (const char* from : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6", "/lib64/libm.so.6"}) {
    // || stops copying once one path has worked; the three paths cover common Linux layouts of
    // libm.
    copied = copied || CopyFileA(from, (programFolder + "flash.ocx").c_str(), FALSE);
  }
  ASSERT_TRUE(copied);
  // The module file name is moved into the new folder only while the player is constructed, then
  // restored.
  qpTestSetModuleFileName(programFolder + "game");
  HMODULE library = LoadLibraryA("flash.ocx");
  ASSERT_NE(library, nullptr);  // the file is found where the player will look
  FreeLibrary(library);
  aFlashPlayer player;
  qp2dtest::restoreModuleFileName();
  EXPECT_TRUE(player.hasControl());
  EXPECT_TRUE(player.loadMovie(twoFrames(), 20, 10));
}

// Each sprite is drawn at y 50 with its x offset. The movie is 20x10, its left half red and right
// half blue, so at x 100 red spans 100 to 109, blue 110 to 119 and 120 is past the edge. Doubled,
// the sprite covers 200 to 239 across and 50 to 69 down.
TEST_F(FlashPlayer, TheFrameIsDrawnWithTheSpriteTintedByTheMultipliers) {
  open();
  // Left half red, right half blue.
  swf::Writer w(20, 10, 10.0);
  swf::Shape left, right;
  left.rectangle(0, 0, 200, 200, left.addSolidFill(rgba(kRed)));
  right.rectangle(200, 0, 200, 200, right.addSolidFill(rgba(kBlue)));
  w.defineShape(1, left);
  w.defineShape(2, right);
  w.placeObject2(1, 1);
  w.placeObject2(2, 2);
  w.showFrame();
  ASSERT_TRUE(swf::writeFile(folder + "halves.swf", w.finish(false)));
  aFlashPlayer player;
  ASSERT_TRUE(player.loadMovie(folder + "halves.swf", 20, 10));
  aRect all{0, 0, 20, 10};

  server->beginFrame();
  player.update(100.0f, 50.0f, all, 0xFFFFFFFF);
  float doubled[2] = {2.0f, 2.0f};
  player.update(200.0f, 50.0f, all, 0xFFFFFFFF, doubled);
  player.update(300.0f, 50.0f, all, 0xFFFFFFFF, nullptr, static_cast<float>(M_PI));  // about its middle
  server->setColorMultipliers(128, 255, 255, 255);
  player.update(400.0f, 50.0f, all, 0xFFFFFFFF);
  server->setColorMultipliers(255, 255, 255, 255);
  player.update(500.0f, 50.0f, all, 0xFF00FFFF);  // no red
  server->endFrame();

  // Pixels are checked a few texels inside each half and just past the right or bottom edge.
  std::vector<uint32_t> pixels = frame();
  auto at = [&](int x, int y) { return ServerFixture::at(pixels, x, y) & 0xFFFFFF; };
  EXPECT_TRUE(nearColor(at(102, 55), kRed));
  EXPECT_TRUE(nearColor(at(117, 55), kBlue));
  EXPECT_TRUE(nearColor(at(120, 55), 0x000000));
  EXPECT_TRUE(nearColor(at(235, 65), kBlue));  // twice the size
  EXPECT_TRUE(nearColor(at(241, 71), 0x000000));
  EXPECT_TRUE(nearColor(at(302, 55), kBlue));  // turned half round in place
  EXPECT_TRUE(nearColor(at(317, 55), kRed));
  EXPECT_TRUE(nearColor(at(402, 55), 0x800000));  // alpha 255 x 128 / 255 over black
  EXPECT_TRUE(nearColor(at(502, 55), 0x000000));
  EXPECT_TRUE(nearColor(at(517, 55), kBlue));
}

// While the test holds the texture locked, the player's own lock fails and the copy is skipped, so
// the texture stays black. After the clock moves, the new frame is copied.
TEST_F(FlashPlayer, FailedBuffersAndLocksLeaveNothingToDrawFrom) {
  open();
  std::string movie = twoFrames();
  aFlashPlayer player;
  ASSERT_TRUE(player.loadMovie(movie, 20, 10));
  player.play();

  // A failed lock skips the copy; the next new frame is copied again.
  IDirect3DTexture8* texture = player.getTexture();
  D3DLOCKED_RECT held{};
  ASSERT_EQ(texture->LockRect(0, &held, nullptr, 0), D3D_OK);
  drawFrame(player, aRect{0, 0, 20, 10});
  texture->UnlockRect(0);
  EXPECT_EQ(texel(texture, 3, 2), 0u);
  qpTestAdvanceFlashClockMs(100);
  drawFrame(player, aRect{0, 0, 20, 10});
  EXPECT_EQ(texel(texture, 3, 2), kBlue);

  // A width of 0 fails to create the DIB, whose size the log gives as width by height. Both DIB
  // and texture are dropped, drawing does nothing, and a valid resize recovers.
  EXPECT_FALSE(player.resize(0, 10));
  EXPECT_TRUE(log->contains("Flashplayer:Failed create bitmap buffer 0x10"));
  EXPECT_EQ(player.getTexture(), nullptr);
  EXPECT_EQ(player.getDibBits(), nullptr);
  drawFrame(player, aRect{0, 0, 20, 10});
  EXPECT_TRUE(player.resize(20, 10));
}

// Without open() there is no graphics server: the movie loads and plays, but no texture or DIB is
// made and update draws nothing.
TEST_F(FlashPlayer, WithoutAGraphicsServerThereIsNoTextureToDraw) {
  aFlashPlayer player;
  EXPECT_TRUE(log->contains("aFlashPlayer. Error, aGraphServer object not created!"));
  EXPECT_TRUE(player.loadMovie(twoFrames(), 20, 10));  // loaded, though it cannot be shown
  EXPECT_TRUE(log->contains("Flashplayer:Failed create empty texture 20x10"));
  EXPECT_EQ(player.getTexture(), nullptr);
  EXPECT_EQ(player.getDibBits(), nullptr);
  player.play();
  EXPECT_TRUE(player.isPlaying());
  player.update(0.0f, 0.0f, aRect{0, 0, 20, 10}, 0xFFFFFFFF);
}

// aControlSite implements several COM interfaces with one reference count. Every interface but
// IOleClientSite, the Flash events interface included, is answered with the
// IOleInPlaceSiteWindowless pointer. Each successful query adds a reference, which the loop
// releases at once so the count goes back to 1.
TEST(ControlSite, AnswersForBothInterfacesAndGoesWithItsLastReference) {
  auto* site = new aControlSite;
  EXPECT_EQ(site->AddRef(), 1u);
  struct Case {
    const IID* iid;
    bool client;
  };
  const Case cases[] = {{&IID_IUnknown, false},          {&IID_IOleWindow, false},
                        {&IID_IOleInPlaceSite, false},   {&IID_IOleInPlaceSiteEx, false},
                        {&IID_IOleInPlaceSiteWindowless, false}, {&DIID__IShockwaveFlashEvents, false},
                        {&IID_IOleClientSite, true}};
  for (const Case& c : cases) {
    void* object = nullptr;
    ASSERT_EQ(site->QueryInterface(*c.iid, &object), S_OK);
    void* expected = c.client ? static_cast<void*>(static_cast<IOleClientSite*>(site))
                              : static_cast<void*>(static_cast<IOleInPlaceSiteWindowless*>(site));
    EXPECT_EQ(object, expected);
    EXPECT_EQ(static_cast<IUnknown*>(static_cast<IOleInPlaceSiteWindowless*>(site))->Release(), 1u);
  }
  // none starts non-null to show that a refused query clears the out pointer, as COM requires.
  void* none = site;
  EXPECT_EQ(site->QueryInterface(IID_IShockwaveFlash, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);

  IOleClientSite* client = site;
  // A non-null dummy shows that GetMoniker clears its out pointer even though it is not
  // implemented.
  IMoniker* moniker = reinterpret_cast<IMoniker*>(1);
  EXPECT_EQ(client->GetMoniker(0, 0, &moniker), E_NOTIMPL);
  EXPECT_EQ(moniker, nullptr);
  EXPECT_EQ(site->AdjustRect(nullptr), E_INVALIDARG);
  HDC dc = nullptr;
  EXPECT_EQ(site->GetDC(nullptr, 0, &dc), E_INVALIDARG);
  EXPECT_EQ(client->AddRef(), 2u);  // one count for both interfaces
  EXPECT_EQ(client->Release(), 1u);
  EXPECT_EQ(static_cast<IOleInPlaceSiteWindowless*>(site)->Release(), 0u);  // deleted
}

}  // namespace
