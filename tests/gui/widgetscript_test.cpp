#include "gui/a_guicheckbox.h"
#include "gui/a_guiradiobutton.h"
#include "gui/a_guislider.h"
#include "gui/a_guistylebutton.h"
#include "gui/a_guiwindow.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using guitest::GuiServerTest;

namespace {

constexpr uint32_t kBlue = 0xFF0000FF, kGrey = 0xFF808080, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                   kYellow = 0xFFFFFF00, kBlack = 0xFF000000;

// An options window made by a script the way the game's are: its tick and thumb declared apart at the
// top level, found and adopted when the tree is initialised.
class ScriptedWidgets : public GuiServerTest {
 protected:
  void SetUp() override {
    GuiServerTest::SetUp();
    server->setClearColor(kBlack);
    addImage("panel", 3, 3, std::vector<uint32_t>(9, kBlue));
    addImage("face", 3, 3, std::vector<uint32_t>(9, kGrey));
    // Glyphs of 10 x 10: normal, pushed, hover, disabled.
    std::vector<uint32_t> sheet;
    for (uint32_t colour : {kRed, kGreen, kYellow, kGrey}) sheet.insert(sheet.end(), 100, colour);
    addImage("boxes", 10, 40, sheet);
    load("style frame\n{\nImage panel\nAutoSlice all\nEdgeGlobal stretch\nFillType stretch\n}\n"
         "style face\n{\nImage face\nAutoSlice all\nEdgeGlobal stretch\nFillType stretch\n}\n"
         "window options\n{\nAreaRect 100 100 300 200\nDrag 1\nNormalStyle frame\n"
         "  checkbox music\n  {\n  AreaRect 10 10 10 10\n  Image boxes\n  Checked 1\n  }\n"
         "  slider volume\n  {\n  AreaRect 10 50 110 10\n  }\n"
         "  radiobutton low\n  {\n  AreaRect 10 80 10 10\n  GroupID 1\n  Checked 1\n"
         "    widget low_auto_check\n    {\n    Static 1\n    }\n  }\n"
         "  radiobutton high\n  {\n  AreaRect 30 80 10 10\n  GroupID 1\n"
         "    widget high_auto_check\n    {\n    Static 1\n    }\n  }\n"
         "  stylebutton ok\n  {\n  AreaRect 200 150 80 30\n  NormalStyle face\n  }\n"
         "}\n"
         "widget music_auto_check\n{\nAreaRect 2 2 5 5\nVisible 0\nStatic 1\n}\n"
         "widget volume_auto_thumb\n{\nAreaRect 0 0 10 10\n}\n");
    gui->InitializeWidgets();
  }

  template <class T>
  T* get(const std::string& name) const {
    return dynamic_cast<T*>(widget(name));
  }
  std::vector<uint32_t> drawn() {
    server->beginFrame();
    gui->Draw();
    server->endFrame();
    return frame();
  }
  // Drags with the left button from one point to another in a single move.
  void drag(int fromX, int fromY, int toX, int toY) {
    moveTo(fromX, fromY);
    update();
    button(0, true);
    update();
    moveTo(toX, toY);
    update();
    button(0, false);
    update();
  }
};

}  // namespace

TEST_F(ScriptedWidgets, CompanionsDeclaredApartAreAdopted) {
  auto* music = get<GUI::Checkbox>("music");
  auto* volume = get<GUI::Slider>("volume");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(widget("music_auto_check")->GetParent(), music);
  EXPECT_EQ(widget("volume_auto_thumb")->GetParent(), volume);
  // The Checked line came before the tick was found; Initialize showed it.
  EXPECT_TRUE(widget("music_auto_check")->IsVisible(true));
  EXPECT_EQ(volume->GetFreeRange(), 100);
  for (const std::string& line : log->lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(ScriptedWidgets, ClicksAndDragsThroughTheServer) {
  auto* music = get<GUI::Checkbox>("music");
  click(115, 115);
  EXPECT_FALSE(music->IsChecked());
  EXPECT_FALSE(widget("music_auto_check")->IsVisible(true));

  click(135, 185);
  EXPECT_TRUE(get<GUI::RadioButton>("high")->IsChecked());
  EXPECT_FALSE(get<GUI::RadioButton>("low")->IsChecked());
  EXPECT_FALSE(widget("low_auto_check")->IsVisible(true));
  EXPECT_TRUE(widget("high_auto_check")->IsVisible(true));

  // The thumb sits at (110, 150) on the screen; dragged 25 pixels right.
  drag(115, 155, 140, 155);
  EXPECT_FLOAT_EQ(get<GUI::Slider>("volume")->GetPosition(), 0.25f);
  EXPECT_EQ(widget("volume_auto_thumb")->GetAbsoluteX(), 135);

  // The window by an empty spot of it, and everything in it along.
  drag(250, 110, 300, 130);
  EXPECT_EQ(widget("options")->GetAbsoluteX(), 150);
  EXPECT_EQ(widget("options")->GetAbsoluteY(), 120);
  EXPECT_EQ(widget("volume_auto_thumb")->GetAbsoluteX(), 185);
  // Past the screen's right edge the cursor point stops at 799.
  drag(300, 130, 2000, 130);
  EXPECT_EQ(widget("options")->GetAbsoluteX(), 150 + 799 - 300);
}

TEST_F(ScriptedWidgets, StylesAndPicturesAreDrawnInTreeOrder) {
  std::vector<uint32_t> pixels = drawn();
  EXPECT_EQ(at(pixels, 101, 101), kBlue);
  EXPECT_EQ(at(pixels, 398, 298), kBlue);
  EXPECT_EQ(at(pixels, 99, 101), kBlack);
  // The style button over the window.
  EXPECT_EQ(at(pixels, 300, 250), kGrey);
  EXPECT_EQ(at(pixels, 279 + 100, 179 + 100), kGrey);
  // The check box's normal glyph, stretched over it.
  EXPECT_EQ(at(pixels, 110, 110), kRed);
  EXPECT_EQ(at(pixels, 119, 119), kRed);
  // With the mouse over it, the hover glyph once the server has updated it.
  moveTo(115, 115);
  update();
  pixels = drawn();
  EXPECT_EQ(at(pixels, 115, 119), kYellow);
}
