#include "engine/gfx/a_image.h"
#include "gui/a_guistaticanim.h"
#include "platform/crt.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using guitest::Lit;
using Lines = std::vector<std::pair<std::string, std::string>>;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A sheet of four 2 x 2 frames in a row, red, green, blue and white, and a grey picture for the
// disabled state.
class StaticAnimTest : public guitest::GuiDraw {
 protected:
  void SetUp() override {
    GuiDraw::SetUp();
    host.root = &root;
    root.SetArea(aRect{0, 0, 800, 600});
    stripes("frames", 2, 2, {kRed, kGreen, kBlue, kWhite}, true);
    image("grey", 2, 2, std::vector<uint32_t>(4, 0xFF808080));
  }  // The widgets' pictures go before the device.
  void TearDown() override {
    root.DeleteChildren();
    GuiDraw::TearDown();
  }


  // An animation of the four frames over a 20 x 20 area at (100, 100), at ten frames a second.
  GUI::StaticAnim* makeAnim(const Lines& extra) {
    auto* anim = new GUI::StaticAnim("anim");
    Lines lines = {{"AreaRect", "100 100 20 20"}, {"NormalImage", "frames"}, {"FrameSize", "2 2"},
                   {"NumFrames", "4"},            {"FPS", "10"},             {"StartFrame", "0"}};
    lines.insert(lines.end(), extra.begin(), extra.end());
    guitest::fill(*anim, lines);
    root.AddChild(anim);
    return anim;
  }
  std::vector<int> play(GUI::StaticAnim* anim, int steps) {
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) {
      anim->Update(0.1f);
      seen.push_back(anim->GetNormalAnim().getFrame());
    }
    return seen;
  }

  static bool blank(const std::vector<uint32_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel == 0xFF000000u; });
  }

  GUI::Widget root{"root"};
};

}  // namespace

TEST_F(StaticAnimTest, AnimationTypes) {
  const struct {
    const char* type;
    const char* start;
    std::vector<int> frames;
  } cases[] = {
      {nullptr, "0", {1, 2, 3, 0, 1, 2, 3, 0}},
      {"noloop", "0", {1, 2, 3, 3, 3, 3, 3, 3}},
      // Forward and back once, then it stops.
      {"pingpong noloop", "0", {1, 2, 3, 3, 2, 1, 0, 0, 0, 0}},
      {"NoLoop PINGPONG", "0", {1, 2, 3, 3, 2, 1, 0, 0, 0, 0}},
      {"pingpong", "0", {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
      {"back", "3", {2, 1, 0, 3, 2, 1, 0, 3}},
      {"back noloop", "2", {1, 0, 0, 0}},
      // Other words are ignored.
      {"sideways back", "3", {2, 1, 0, 3}},
  };
  for (const auto& c : cases) {
    Lines lines = {{"StartFrame", c.start}};
    if (c.type) lines.push_back({"AnimType", c.type});
    GUI::StaticAnim* anim = makeAnim(lines);
    EXPECT_EQ(anim->GetNormalAnim().getFrame(), std::stoi(c.start)) << (c.type ? c.type : "loop");
    EXPECT_EQ(play(anim, static_cast<int>(c.frames.size())), c.frames) << (c.type ? c.type : "loop");
    delete anim;
  }
}

TEST_F(StaticAnimTest, RestartPausingAndLaterFills) {
  GUI::StaticAnim* back = makeAnim({{"AnimType", "back noloop"}, {"StartFrame", "1"}});
  play(back, 3);
  EXPECT_EQ(back->GetNormalAnim().getFrame(), 0);
  back->Restart();
  EXPECT_EQ(back->GetNormalAnim().getFrame(), 3);
  EXPECT_EQ(play(back, 2), (std::vector<int>{2, 1}));

  GUI::StaticAnim* forward = makeAnim({{"AnimType", "noloop"}, {"StartFrame", "2"}});
  play(forward, 3);
  forward->Restart();
  EXPECT_EQ(forward->GetNormalAnim().getFrame(), 0);
  forward->SetPaused(true);
  EXPECT_EQ(play(forward, 3), (std::vector<int>{0, 0, 0}));
  forward->SetPaused(false);
  EXPECT_EQ(play(forward, 1), (std::vector<int>{1}));

  // Only a new picture rebuilds the animation.
  guitest::fill(*forward, {{"NumFrames", "2"}, {"AnimType", "back"}, {"FPS", "1"}});
  EXPECT_EQ(forward->GetNormalAnim().getFrameCount(), 4);
  EXPECT_EQ(play(forward, 1), (std::vector<int>{2}));
  guitest::fill(*forward, {{"NormalImage", "frames"}, {"NumFrames", "2"}, {"FrameSize", "2 2"}, {"StartFrame", "1"}});
  EXPECT_EQ(forward->GetNormalAnim().getFrameCount(), 2);
  // The defaults of a fill that does not give them: looping at the built-in rate.
  EXPECT_FLOAT_EQ(forward->GetNormalAnim().m_frameTime, 1.0f / 20.0f);
  EXPECT_EQ(forward->GetNormalAnim().m_startFlags, aAnim::kLoop);

  // An animation without frames stays without.
  GUI::StaticAnim empty("empty");
  empty.Restart();
  empty.Update(1.0f);
  EXPECT_EQ(empty.GetNormalAnim().getFrameCount(), 0);
}

TEST_F(StaticAnimTest, StartFramesAreDrawnAtRandomUnlessGiven) {
  crtSrand(7);
  std::vector<int> expected;
  for (int i = 0; i < 3; ++i) expected.push_back(crtRand() % 4);
  crtSrand(7);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    GUI::StaticAnim anim("a");
    guitest::fill(anim, {{"NormalImage", "frames"}, {"FrameSize", "2 2"}, {"NumFrames", "4"}});
    seen.push_back(anim.GetNormalAnim().getFrame());
  }
  EXPECT_EQ(seen, expected);
  // No frames: nothing to pick from, and nothing divides by the count.
  GUI::StaticAnim none("none");
  guitest::fill(none, {{"NormalImage", "frames"}, {"FrameSize", "2 2"}, {"NumFrames", "0"}});
  EXPECT_EQ(none.GetNormalAnim().getFrameCount(), 0);
}

TEST_F(StaticAnimTest, TheFrameFillsTheAreaInItsTint) {
  GUI::StaticAnim* anim = makeAnim({{"StartFrame", "3"}, {"Color", "00FFFF00"}});
  // The colour's alpha byte is not used: yellow at the widget's alpha.
  std::vector<uint32_t> pixels = drawn(root);
  EXPECT_EQ(lit(pixels, 0xFFFFFF00u), (Lit{100, 100, 119, 119}));
  EXPECT_EQ(at(pixels, 110, 110), 0xFFFFFF00u);
  anim->SetAlpha(0.5f);
  pixels = drawn(root);
  EXPECT_TRUE(qp2dtest::nearColor(at(pixels, 110, 110), 0xFF808000u));
  anim->SetAlpha(0.0f);
  EXPECT_TRUE(blank(drawn(root)));
}

TEST_F(StaticAnimTest, DisabledWidgetsShowTheDisabledAnimationOrTheTintedNormalOne) {
  GUI::StaticAnim* anim = makeAnim({{"StartFrame", "1"}, {"Color", "FFFF00FF"}});
  anim->SetEnabled(false);
  // No disabled picture: the normal frame in the tint (green times magenta is black).
  EXPECT_TRUE(blank(drawn(root)));
  guitest::fill(*anim, {{"StartFrame", "0"}, {"NormalImage", "frames"}, {"FrameSize", "2 2"}, {"NumFrames", "4"}});
  EXPECT_EQ(at(drawn(root), 110, 110), 0xFFFF0000u);
  guitest::fill(*anim, {{"DisabledImage", "grey"}, {"FrameSize", "2 2"}, {"NumFrames", "1"}});
  // The disabled animation in white, whatever the tint.
  EXPECT_EQ(at(drawn(root), 110, 110), 0xFF808080u);
  anim->SetEnabled(true);
  EXPECT_EQ(at(drawn(root), 110, 110), 0xFFFF0000u);

  // Without a picture nothing is drawn.
  GUI::StaticAnim bare("bare");
  bare.SetArea(aRect{300, 300, 20, 20});
  EXPECT_TRUE(blank(drawn(bare)));
}

TEST_F(StaticAnimTest, RotationTurnsTheStretchedFrameAboutItsTopLeftCorner) {
  makeAnim({{"StartFrame", "2"}, {"AreaRect", "200 200 40 20"}, {"RotAngle", "90"}});
  std::vector<uint32_t> pixels = drawn(root);
  // A quarter turn swings the 40 x 20 area down and to the left of its corner.
  EXPECT_EQ(lit(pixels, kBlue), (Lit{180, 200, 199, 239}));
  EXPECT_EQ(at(pixels, 190, 220), kBlue);
}
