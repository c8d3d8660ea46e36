#include "gui/a_guiscrollbar.h"
#include "gui/a_guistaticanim.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guistatictext.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

using guitest::GuiServerTest;

// Scripts name the widgets' pictures and companions; the server resolves them. The companions lie
// before and after their owners and outside them, as scripts may place them.
TEST_F(GuiServerTest, ScriptedWidgetsFindTheirPicturesAndCompanionsThroughTheServer) {
  addImage("dot", 2, 2, std::vector<uint32_t>(4, 0xFF00FF00));
  load("widget panel\n{\nAreaRect 0 0 200 200\n"
       "widget text_auto_vscroll_auto_thumb\n{\nAreaRect 0 0 16 20\n}\n}\n"
       "scrollbar text_auto_vscroll\n{\nAreaRect 100 0 16 100\nVertical 1\n}\n"
       "statictext text\n{\nAreaRect 0 0 100 50\n}\n"
       "staticimage pic\n{\nNormalImage DOT\nAreaRect 0 0 10 10\n}\n"
       "staticanim anim\n{\nNormalImage dot\nFrameSize 1 1\nNumFrames 4\n}\n");
  gui->InitializeWidgets();

  auto* text = dynamic_cast<GUI::StaticText*>(widget("text"));
  auto* bar = dynamic_cast<GUI::Scrollbar*>(widget("text_auto_vscroll"));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetParent(), text);
  ASSERT_NE(bar->GetThumb(), nullptr);
  EXPECT_EQ(bar->GetThumb()->GetParent(), bar);
  EXPECT_EQ(bar->GetPageSize(), 50.0f);

  auto* picture = dynamic_cast<GUI::StaticImage*>(widget("pic"));
  ASSERT_NE(picture->GetNormalImage(), nullptr);
  EXPECT_EQ(picture->GetNormalRect().width, 2);
  auto* anim = dynamic_cast<GUI::StaticAnim*>(widget("anim"));
  EXPECT_EQ(anim->GetNormalAnim().getFrameCount(), 4);

  // Each widget is initialised once, so one drag step moves the thumb once.
  bar->SetDocumentSize(100);
  GUI::Widget* thumb = bar->GetThumb();
  GUI::MouseEventArgs press = guitest::mouse(thumb, 0, 3, 5);
  thumb->OnMouseDown(press);
  GUI::MouseEventArgs move = guitest::mouse(thumb, 3, 3, 15);
  move.dy = 10;
  thumb->OnMouseMove(move);
  EXPECT_EQ(thumb->GetArea().y, 10);
  EXPECT_FLOAT_EQ(bar->GetScrollPosition(), 50.0f * 10 / 80);
}
