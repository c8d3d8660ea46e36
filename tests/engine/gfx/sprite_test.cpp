/*
 * Tests rectangle intersection and union, how aAnim steps under its start flags, aSprite's frame
 * list and holds, and drawing through the graphics server fixture. Two helpers build a three-frame
 * animation and record the frame after each fixed step of 0.1. The drawing tests write small PNGs,
 * cut them into frames with createFromGrid, draw between beginFrame and endFrame, and read the
 * front buffer back. The cursor test drives the test clock and places the cursor through
 * TestInput, which writes the input server's cursor fields directly.
 */
#include "engine/gfx/a_anim.h"
#include "engine/gfx/a_rect.h"
#include "engine/gfx/a_sprite.h"
#include "engine/input/a_inputserver.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Three frames of hold 1 without an image.
aAnim threeFrames(int32_t flags) {
  aAnim anim;
  aRect rect{0, 0, 1, 1};
  for (int i = 0; i < 3; ++i) anim.addFrame(1, nullptr, &rect);
  // The flags are set before reset. The frame time of 0.1 matches the step used by frames, so each
  // update moves by exactly one hold of 1.
  anim.m_startFlags = flags;
  anim.setFrameTime(0.1f);
  // Without reset an animation stands still (see TimeIsStepped), so every animation built here
  // starts out playing.
  anim.reset();
  return anim;
}

// Each entry is the frame after a step, not the starting frame, so a loop of three reads 1, 2, 0,
// and so on.
std::vector<int> frames(aAnim& anim, int steps) {
  std::vector<int> seen;
  for (int i = 0; i < steps; ++i) {
    anim.update(0.1f);
    seen.push_back(anim.getFrame());
  }
  return seen;
}
}  // namespace

TEST(Rect, Intersection) {
  // Overlap keeps 5 to 10 on each axis, giving (5, 5, 5, 5). A one-pixel gap gives all zeros. A
  // negative origin is cut at 0. The last case has a right edge of 35000, above 32767, and expects
  // the exact result.
  struct Case {
    aRect a, b, expected;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},  // touching: a line of width 0
      {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},
      {{-5, -5, 10, 10}, {0, 0, 100, 100}, {0, 0, 5, 5}},
      {{2, 3, 4, 5}, {0, 0, 800, 600}, {2, 3, 4, 5}},
      {{30000, 0, 5000, 10}, {31000, 0, 100, 10}, {31000, 0, 100, 10}},
  };
  for (const Case& c : cases) {
    aRect both = c.a.intersect(c.b);
    EXPECT_EQ(both.x, c.expected.x);
    EXPECT_EQ(both.y, c.expected.y);
    EXPECT_EQ(both.width, c.expected.width);
    EXPECT_EQ(both.height, c.expected.height);
  }
}

// The smallest rectangle holding both, where an empty one (a widget hidden, a cell with nothing
// drawn) adds nothing, even where it lies.
TEST(Rect, Union) {
  // Worked case: (20, 30, 5, 5) and (-10, 0, 4, 4) give a left edge of -10 and a right edge of 25,
  // so a width of 35; the top is 0 and the bottom 35. A rectangle with width or height 0, such as
  // (0, 0, 100, 0), counts as empty.
  struct Case {
    aRect a, b, expected;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {{20, 30, 5, 5}, {-10, 0, 4, 4}, {-10, 0, 35, 35}},
      {{20, 30, 5, 5}, {0, 0, 0, 0}, {20, 30, 5, 5}},
      {{0, 0, 0, 0}, {20, 30, 5, 5}, {20, 30, 5, 5}},
      {{20, 30, 5, 5}, {0, 0, 100, 0}, {20, 30, 5, 5}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const aRect both = c.a.unite(c.b);
    EXPECT_EQ(both.x, c.expected.x);
    EXPECT_EQ(both.y, c.expected.y);
    EXPECT_EQ(both.width, c.expected.width);
    EXPECT_EQ(both.height, c.expected.height);
  }
}

TEST(Anim, PlayModesStepAndStopAsFlagged) {
  struct Case {
    const char* what;
    int32_t flags;
    int steps;
    std::vector<int> seen;
    bool stopped;
  } cases[] = {
      {"loop", aAnim::kLoop, 4, {1, 2, 0, 1}, false},
      {"once", 0, 5, {1, 2, 2, 2, 2}, true},
      {"backwards once", aAnim::kBackward, 3, {1, 0, 0}, true},
      {"ping-pong for ever", aAnim::kLoop | aAnim::kPingPong, 7, {1, 2, 2, 1, 0, 0, 1}, false},
      {"ping-pong once", aAnim::kPingPong, 7, {1, 2, 2, 1, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    aAnim anim = threeFrames(c.flags);
    // Reset keeps the current frame, which is 0 here, so a backward run is moved to frame 2 first
    // and then reads 1, 0. Ping-pong shows its end frame twice as it turns: 2, 2, then later 0, 0.
    if (c.flags & aAnim::kBackward) anim.lastFrame();
    EXPECT_EQ(frames(anim, c.steps), c.seen) << c.what;
    EXPECT_EQ(anim.m_stopped != 0, c.stopped) << c.what;
  }
}

TEST(Anim, TimeIsStepped) {
  aAnim anim = threeFrames(aAnim::kLoop);
  // 0.25 is two steps of 0.1, from frame 0 to 2, and leaves 0.05. Adding 0.04 makes 0.09, still
  // under 0.1, so no step follows.
  anim.update(0.25f);
  EXPECT_EQ(anim.getFrame(), 2);
  EXPECT_NEAR(anim.m_elapsed, 0.05f, 1e-5f);
  anim.update(0.04f);
  EXPECT_EQ(anim.getFrame(), 2);

  // A new animation stands still until reset; a reset keeps the frame.
  aAnim still;
  // A default animation has a frame time of 0.025 and loops.
  EXPECT_NEAR(still.m_frameTime, 0.025f, 1e-7f);
  EXPECT_EQ(still.m_startFlags, aAnim::kLoop);
  aRect rect{0, 0, 1, 1};
  still.addFrame(1, nullptr, &rect);
  still.addFrame(1, nullptr, &rect);
  // Not yet reset: even a whole second moves nothing.
  still.update(1.0f);
  EXPECT_EQ(still.getFrame(), 0);
  // setFrame with a hold of 0, then reset: the animation stays on frame 1.
  still.setFrame(1, 0);
  still.reset();
  EXPECT_EQ(still.getFrame(), 1);

  // Frames held longer stay that many steps; an end frame turns only on its last one.
  aAnim held;
  held.addFrame(1, nullptr, &rect);
  held.addFrame(3, nullptr, &rect);
  held.m_startFlags = 0;
  held.setFrameTime(0.1f);
  held.reset();
  // The first step reaches frame 1. Its hold of 3 keeps it there, and as the last frame of a
  // non-looping run it then stops, so every entry reads 1.
  EXPECT_EQ(frames(held, 5), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_TRUE(held.m_stopped);
}

TEST(Anim, AFrameTimeOfZeroIsLoggedAndMakesNoSteps) {
  qp2dtest::LogCapture log;
  aAnim anim = threeFrames(aAnim::kLoop);
  // A zero frame time trips a logged assertion that names the file and line, and update(1.0) then
  // moves no frame even though the animation loops.
  anim.setFrameTime(0.0f);
  EXPECT_TRUE(log.contains("aAnim::setFrameTime: assertion failed"));
  EXPECT_TRUE(log.contains("(a_anim, line 34)"));
  anim.update(1.0f);
  EXPECT_EQ(anim.getFrame(), 0);
}

TEST(Anim, CopiesShareFramesAndStartTheirFrameWithAFullHold) {
  aAnim anim;
  aRect rect{0, 0, 1, 1};
  anim.addFrame(2, nullptr, &rect);
  anim.addFrame(4, nullptr, &rect);
  // The hold left on frame 1 is 1, but a copy starts that frame with its full hold of 4. The frame
  // time of 0.5 is kept.
  anim.setFrame(1, 1);
  anim.m_frameTime = 0.5f;
  aAnim copy(anim);
  EXPECT_EQ(copy.getFrame(), 1);
  EXPECT_EQ(copy.getHold(), 4);
  EXPECT_EQ(copy.m_frameTime, 0.5f);
  aAnim assigned;
  assigned = anim;
  EXPECT_EQ(assigned.getFrameCount(), 2);
  EXPECT_EQ(assigned.getHold(), 4);
}

TEST(Sprite, StepsAndSetFrame) {
  aSprite sprite;
  // A sprite with no frames counts as on its first frame but not its last, has width 0, and
  // setFrame returns 0.
  EXPECT_EQ(sprite.setFrame(0, 0), 0);  // no frames: nothing changes
  EXPECT_TRUE(sprite.isFirstFrame());
  EXPECT_FALSE(sprite.isLastFrame());
  EXPECT_EQ(sprite.getFrameWidth(), 0);
  aRect small{0, 0, 4, 5}, big{4, 0, 8, 9};
  sprite.addFrame(2, nullptr, &small);
  sprite.addFrame(0, nullptr, &big);
  sprite.addFrame(1, nullptr, &small);
  // Index 5 is out of range for three frames: the frame stays 0 and the result is 2, the current
  // frame's hold.
  EXPECT_EQ(sprite.setFrame(5, 0), 2);
  EXPECT_EQ(sprite.getFrame(), 0);
  // A hold of 7 replaces the frame's own hold. The width is now the big rectangle's 8.
  EXPECT_EQ(sprite.setFrame(1, 7), 7);
  EXPECT_EQ(sprite.getFrameWidth(), 8);
  EXPECT_EQ(sprite.setFrame(0, 0), 2);  // the frame's own hold
  // Frame 0 has a hold of 2, so the first nextFrame only counts it down and returns false. The
  // second moves to frame 1 and returns true.
  EXPECT_FALSE(sprite.nextFrame());
  EXPECT_TRUE(sprite.nextFrame());
  EXPECT_EQ(sprite.getFrame(), 1);
  EXPECT_TRUE(sprite.nextFrame());  // hold 0 advances at once
  sprite.nextFrame();
  EXPECT_EQ(sprite.getFrame(), 0);  // after the last comes the first
  sprite.prevFrame();
  sprite.prevFrame();
  EXPECT_EQ(sprite.getFrame(), 2);
  EXPECT_TRUE(sprite.isLastFrame());
  sprite.firstFrame();
  EXPECT_EQ(sprite.getHold(), 2);
  sprite.lastFrame();
  EXPECT_EQ(sprite.getFrame(), 2);
}

TEST(Sprite, SharedFrameListsSeeAddedFramesButClearApart) {
  aSprite first;
  aRect rect{0, 0, 1, 1};
  first.addFrame(1, nullptr, &rect);
  // The copy shares the frame list, so a frame added through second is counted by first as well.
  // clearFrames, though, empties only the sprite it is called on.
  aSprite second(first);
  second.addFrame(1, nullptr, &rect);
  EXPECT_EQ(first.getFrameCount(), 2);
  first.clearFrames();
  EXPECT_EQ(first.getFrameCount(), 0);
  EXPECT_EQ(second.getFrameCount(), 2);
  second.clearFrames();
  EXPECT_EQ(second.getFrameCount(), 0);
  // Self-assignment must go through on a sprite whose frames were cleared.
  second = second;
}

class SpriteDrawing : public qp2dtest::ServerFixture {};

TEST_F(SpriteDrawing, GridFramesAreCutRowByRowAndReadRelativeToTheFrame) {
  open();
  std::vector<uint32_t> strip(100 * 1, 0xFF000000);
  strip[35] = 0xFFFFFFFF;
  aImage image(writePicture("strip.png", 100, 1, strip), kImageFormat8888, kImageFormat8888);
  aSprite sprite;
  // Only three 32-pixel columns fit the 100-pixel width, at x 0, 32 and 64. The ten frames run row
  // by row, so frame 3 is at (0, 32) and frame 9 at (0, 96), even though the image is one pixel
  // tall. Each frame holds 1.
  sprite.createFromGrid(&image, nullptr, 32, 32, 10);
  ASSERT_EQ(sprite.getFrameCount(), 10);
  EXPECT_EQ(sprite.getFrameAt(3)->rect.x, 0);
  EXPECT_EQ(sprite.getFrameAt(3)->rect.y, 32);
  EXPECT_EQ(sprite.getFrameAt(9)->rect.x, 0);
  EXPECT_EQ(sprite.getFrameAt(9)->rect.y, 96);
  EXPECT_EQ(sprite.getFrameAt(2)->rect.x, 64);
  EXPECT_EQ(sprite.getFrame(), 0);
  EXPECT_EQ(sprite.getFrameHold(), 1);
  sprite.setFrame(1, 0);
  // Frame 1 starts at x 32, so its pixel 3 is image pixel 35, the white one.
  EXPECT_EQ(sprite.getPixel(3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(sprite.getPixel(2, 0), 0xFF000000u);

  aRect origin{10, 20, 40, 0};
  // The origin's width of 40 fits two 16-pixel columns: frame 1 is at 10 + 16 = 26, and frame 2
  // wraps to x 10 and y 20 + 8 = 28. A height of 0 does not limit the rows.
  sprite.createFromGrid(&image, &origin, 16, 8, 3);
  EXPECT_EQ(sprite.getFrameAt(1)->rect.x, 26);
  EXPECT_EQ(sprite.getFrameAt(2)->rect.x, 10);
  EXPECT_EQ(sprite.getFrameAt(2)->rect.y, 28);
  sprite.createFromGrid(&image, nullptr, 0, 8, 3);  // no column fits
  EXPECT_EQ(sprite.getFrameCount(), 0);
  sprite.createFromGrid(nullptr, nullptr, 16, 8, 3);
  EXPECT_EQ(sprite.getFrameCount(), 0);
}

TEST_F(SpriteDrawing, FramesDrawTheirRectangleAndHiddenFramesNothing) {
  open();
  aImage image(writePicture("pair.png", 2, 1, {0xFFFF0000, 0xFF0000FF}), kImageFormat8888, kImageFormat8888);
  aSprite sprite;
  sprite.createFromGrid(&image, nullptr, 1, 1, 2);
  sprite.setFrame(1, 0);
  server->beginFrame();
  sprite.drawAt(static_cast<int16_t>(5), static_cast<int16_t>(6), 0xFFFFFFFF);
  sprite.drawAt(10.0f, 6.0f, 0xFFFFFFFF);
  sprite.setFrame(0, 0);
  const float position[2] = {20, 6};
  sprite.draw(position, 0xFFFFFFFF);
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  // Frame 1 is the blue pixel, drawn at both the integer and float positions. Frame 0, red, is
  // drawn at (20, 6). Pixel (6, 6) stays black because a 1x1 frame draws only its own rectangle.
  EXPECT_EQ(at(pixels, 5, 6), 0xFF0000FFu);
  EXPECT_EQ(at(pixels, 10, 6), 0xFF0000FFu);
  EXPECT_EQ(at(pixels, 20, 6), 0xFFFF0000u);
  EXPECT_EQ(at(pixels, 6, 6), 0xFF000000u);
}

namespace {
// Sets the cursor position, hot spot and shown flag directly, so the test can move, show and hide
// the cursor without real input.
class TestInput : public aInputServer {
 public:
  void place(int32_t x, int32_t y, int16_t hotX, int16_t hotY, bool shown) {
    m_cursorX = x;
    m_cursorY = y;
    m_hotSpotX = hotX;
    m_hotSpotY = hotY;
    m_cursorShown = shown;
  }
};
}  // namespace

TEST_F(SpriteDrawing, TheSoftwareCursorIsDrawnLastAndSteppedEachFrame) {
  // The clock is fixed before the server opens, so the 100 ms advances below each amount to
  // exactly one frame time of 0.1.
  qpTestSetClockNs(0);
  open();
  aImage image(writePicture("cursor.png", 2, 1, {0xFFFF0000, 0xFF00FF00}), kImageFormat8888, kImageFormat8888);
  aAnim cursor;
  cursor.createFromGrid(&image, nullptr, 1, 1, 2);
  cursor.setFrameTime(0.1f);
  cursor.reset();
  TestInput input;
  input.place(100, 50, 3, 2, true);
  app->setCustomCursor(&cursor);
  IDirect3DTexture8* white = solid(0xFFFFFFFF);

  server->beginFrame();
  fill(white, 90, 40, 20, 20);  // the cursor lies above what the frame drew
  server->endFrame();
  // The cursor at (100, 50) with hot spot (3, 2) has its top-left at (97, 48). It covers the white
  // fill there, while (98, 48) beside it still shows the fill.
  EXPECT_EQ(at(frame(), 97, 48), 0xFFFF0000u);
  EXPECT_EQ(at(frame(), 98, 48), 0xFFFFFFFFu);

  // Stepped after it is drawn: the next frame shows the next picture.
  qpTestAdvanceClockMs(100);
  server->beginFrame();
  server->endFrame();
  // The cursor is stepped after it is drawn: this frame still shows red, and only the next one
  // shows green.
  EXPECT_EQ(cursor.getFrame(), 1);
  EXPECT_EQ(at(frame(), 97, 48), 0xFFFF0000u);
  server->beginFrame();
  server->endFrame();
  EXPECT_EQ(at(frame(), 97, 48), 0xFF00FF00u);

  // Hidden, it is neither drawn nor stepped; nor while the device is lost.
  input.place(100, 50, 3, 2, false);
  qpTestAdvanceClockMs(100);
  server->beginFrame();
  server->endFrame();
  EXPECT_EQ(cursor.getFrame(), 1);
  // Hidden for 100 ms, the cursor is neither drawn (the pixel is black, since nothing else was
  // drawn) nor stepped.
  EXPECT_EQ(at(frame(), 97, 48), 0xFF000000u);
  input.place(100, 50, 3, 2, true);
  qpTestSetCooperativeLevel(D3DERR_DEVICELOST);
  qpTestAdvanceClockMs(100);
  server->beginFrame();
  server->endFrame();
  EXPECT_EQ(cursor.getFrame(), 1);
  // The application holds a pointer to this local animation, so it is cleared before the animation
  // goes out of scope.
  app->setCustomCursor(nullptr);
}
