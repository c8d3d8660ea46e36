#include "gui/a_guistaticimage.h"
#include "tests/gui/gui_draw_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using guitest::Lit;
using Lines = std::vector<std::pair<std::string, std::string>>;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080;

// "halves": red on the left, green on the right, 2 x 2 each; "grey" and "white": 2 x 2.
class StaticImageTest : public guitest::GuiDraw {
 protected:
  void SetUp() override {
    GuiDraw::SetUp();
    stripes("halves", 2, 2, {kRed, kGreen}, true);
    image("grey", 2, 2, std::vector<uint32_t>(4, kGrey));
    image("white", 2, 2, std::vector<uint32_t>(4, kWhite));
  }
  // The widget's pictures go before the device.
  void TearDown() override {
    image_.reset();
    GuiDraw::TearDown();
  }

  // A 20 x 10 image at (100, 100).
  GUI::StaticImage* makeImage(const Lines& extra) {
    image_ = std::make_unique<GUI::StaticImage>("picture");
    Lines lines = {{"AreaRect", "100 100 20 10"}};
    lines.insert(lines.end(), extra.begin(), extra.end());
    guitest::fill(*image_, lines);
    return image_.get();
  }

  std::unique_ptr<GUI::StaticImage> image_;
};

}  // namespace

TEST_F(StaticImageTest, ThePictureOrItsRectangleFillsTheArea) {
  GUI::StaticImage* picture = makeImage({{"NormalImage", "halves"}});
  std::vector<uint32_t> pixels = drawn(*picture);
  EXPECT_EQ(lit(pixels, kRed), (Lit{100, 100, 109, 109}));
  EXPECT_EQ(lit(pixels, kGreen), (Lit{110, 100, 119, 109}));

  guitest::fill(*picture, {{"NormalImage", "halves"}, {"NormalRect", "2 0 2 2"}});
  pixels = drawn(*picture);
  EXPECT_EQ(lit(pixels, kGreen), (Lit{100, 100, 119, 109}));
  EXPECT_EQ(lit(pixels, kRed), Lit{});

  // A rectangle without its picture in the same fill changes nothing; neither does an unknown
  // picture.
  guitest::fill(*picture, {{"NormalRect", "0 0 2 2"}});
  guitest::fill(*picture, {{"NormalImage", "nowhere"}});
  EXPECT_EQ(picture->GetNormalRect().x, 2);
  EXPECT_EQ(lit(drawn(*picture), kGreen), (Lit{100, 100, 119, 109}));

  // Code replaces the picture, with or without a rectangle.
  picture->SetImage(host.images["grey"]);
  EXPECT_EQ(lit(drawn(*picture), kGrey), (Lit{100, 100, 119, 109}));
  const aRect left{0, 0, 2, 2};
  picture->SetImage(host.images["halves"], &left);
  EXPECT_EQ(lit(drawn(*picture), kRed), (Lit{100, 100, 119, 109}));
  picture->SetImage(nullptr);
  EXPECT_EQ(lit(drawn(*picture), kRed), (Lit{100, 100, 119, 109}));
}

TEST_F(StaticImageTest, TheTintTakesTheWidgetsAlphaNotItsOwn) {
  GUI::StaticImage* picture = makeImage({{"NormalImage", "white"}, {"Color", "80FF0000"}});
  EXPECT_EQ(at(drawn(*picture), 110, 105), kRed);
  picture->SetAlpha(0.5f);
  EXPECT_TRUE(qp2dtest::nearColor(at(drawn(*picture), 110, 105), 0xFF800000u));
}

TEST_F(StaticImageTest, DisabledPicturesFallBackToTheTintedNormalOne) {
  GUI::StaticImage* picture = makeImage({{"NormalImage", "white"}, {"Color", "FF00FF00"}});
  picture->SetEnabled(false);
  EXPECT_EQ(at(drawn(*picture), 110, 105), kGreen);
  // With a disabled picture: that picture, untinted.
  guitest::fill(*picture, {{"DisabledImage", "halves"}, {"DisabledRect", "0 0 2 2"}});
  EXPECT_EQ(at(drawn(*picture), 110, 105), kRed);
  // Disabled through a parent too.
  GUI::Widget parent("parent");
  parent.SetArea(aRect{0, 0, 800, 600});
  parent.AddChild(image_.release());
  picture->SetEnabled(true);
  parent.SetEnabled(false);
  EXPECT_EQ(at(drawn(parent), 110, 105), kRed);
  parent.SetEnabled(true);
  EXPECT_EQ(at(drawn(parent), 110, 105), kGreen);
}

TEST_F(StaticImageTest, RotationTurnsThePictureAboutTheTopLeftCorner) {
  const struct {
    const char* degrees;
    Lit red;
  } cases[] = {
      {"0", Lit{200, 200, 219, 209}},
      // Clockwise on the screen: the area swings down and to the left of its corner.
      {"90", Lit{190, 200, 199, 219}},
      {"180", Lit{180, 190, 199, 199}},
  };
  for (const auto& c : cases) {
    GUI::StaticImage* picture =
        makeImage({{"AreaRect", "200 200 20 10"}, {"NormalImage", "white"}, {"Color", "FFFF0000"}, {"RotAngle", c.degrees}});
    EXPECT_EQ(lit(drawn(*picture), kRed), c.red) << c.degrees;
  }
}
