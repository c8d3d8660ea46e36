/*
 * Loads cursors from script text and from direct property fills, then checks the frame rectangles
 * cut from the picture, the time per frame, the hot spot and what a later fill keeps. Before each
 * test the fixture adds an 8 x 6 all-white picture named sheet, and every cursor here cuts its
 * frames from it.
 */
#include "gui/a_guimousecursor.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

using guitest::GuiServerTest;
using guitest::Lines;

namespace {

// Turns each frame rectangle into "x,y WxH", in frame order, so a whole animation can be compared
// with one list.
Lines frameRects(const aAnim& anim) {
  Lines rects;
  for (int32_t i = 0; i < anim.getFrameCount(); ++i) {
    const aRect& r = anim.getFrameAt(i)->rect;
    rects.push_back(std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                    std::to_string(r.height));
  }
  return rects;
}

class MouseCursorTest : public GuiServerTest {
 protected:
  void SetUp() override {
    GuiServerTest::SetUp();
    addImage("sheet", 8, 6, std::vector<uint32_t>(48, 0xFFFFFFFF));
  }
};

}  // namespace

TEST_F(MouseCursorTest, FramesAreCutFromTheGridWithTheirRateAndHotSpot) {
  load("cursor busy\n{\nImage sheet\nNumFrames 3\nFrameSize 4 2.9\nFPS 10\nImageRect 0 2 8 4\nHotSpot 1.7 2.2\n}\n"
       "cursor plain\n{\nImage sheet\n}\n");
  const GUI::MouseCursor* busy = gui->GetMouseCursor("busy");
  // Frames of 4 x 2 fill the 8-wide image rectangle from left to right and then wrap to the next
  // row, giving 0,2 then 4,2 then 0,4; the 2.9 height and the 1.7, 2.2 hot spot are cut down to
  // whole numbers.
  EXPECT_EQ(frameRects(busy->GetAnimation()), (Lines{"0,2 4x2", "4,2 4x2", "0,4 4x2"}));
  // At 10 frames a second each frame lasts 1 / 10 = 0.1 s.
  EXPECT_FLOAT_EQ(busy->GetAnimation().m_frameTime, 0.1f);
  EXPECT_EQ(busy->GetHotSpotX(), 1);
  EXPECT_EQ(busy->GetHotSpotY(), 2);
  EXPECT_FALSE(busy->IsActive());

  // One frame of 1 x 1 from the whole picture at 20 frames a second, the hot spot at the corner.
  const GUI::MouseCursor* plain = gui->GetMouseCursor("plain");
  EXPECT_EQ(frameRects(plain->GetAnimation()), Lines{"0,0 1x1"});
  EXPECT_FLOAT_EQ(plain->GetAnimation().m_frameTime, 0.05f);
  EXPECT_EQ(plain->GetHotSpotX(), 0);
}

TEST_F(MouseCursorTest, AFrameRateOfZeroOrLessKeepsThePreviousTiming) {
  GUI::MouseCursor cursor;
  auto fill = [&cursor](const std::vector<std::pair<std::string, std::string>>& lines) {
    cursor.BeginFillProperties();
    for (const auto& line : lines) cursor.Set(line.first, line.second);
    cursor.EndFillProperties();
  };
  // A first fill at 4 frames a second sets 0.25 s a frame, which is the timing each bad rate below
  // must leave in place.
  fill({{"Image", "sheet"}, {"FPS", "4"}});
  for (const char* rate : {"0", "-5", "fast"}) {
    log->clear();
    fill({{"Image", "sheet"}, {"FPS", rate}});
    EXPECT_FLOAT_EQ(cursor.GetAnimation().m_frameTime, 0.25f) << rate;
    EXPECT_EQ(log->count("aAnim::setFrameTime"), 1) << rate;
  }
  // Without a new image the frames and their timing stay as they are.
  fill({{"HotSpot", "3 4"}, {"NumFrames", "2"}});
  EXPECT_EQ(cursor.GetAnimation().getFrameCount(), 1);
  EXPECT_EQ(cursor.GetHotSpotY(), 4);
  // An unknown picture leaves no frames.
  fill({{"Image", "none"}});
  EXPECT_EQ(cursor.GetAnimation().getFrameCount(), 0);
  EXPECT_TRUE(log->contains("GUI::Server::GetImage - image \"none\" not found!"));
}
