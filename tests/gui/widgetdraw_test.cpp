/*
 * Checks that Draw points the graphics viewport at each widget's clip before calling its Render,
 * and puts the viewport back afterwards. ClipProbe records that viewport in a shared journal and
 * then runs an optional paint callback. The WidgetDraw fixture builds trees of probes whose
 * ClipByParent property is on or off. One test compares the journal line by line, and the other
 * reads real pixels after painting under those clips.
 */
#include "gui/a_guiwidget.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Notes the clip rectangle it is drawn under, then draws what it is given.
class ClipProbe : public GUI::Widget {
 public:
  ClipProbe(const std::string& name, std::vector<std::string>* journal, aGraphServer* graphics)
      : GUI::Widget(name), m_journal(journal), m_graphics(graphics) {}

  // Reads the viewport during Render, so each journal entry is the clip Draw set for this widget,
  // written as name, x, y, width, height.
  void Render() override {
    const aRect& clip = m_graphics->getViewport();
    m_journal->push_back(GetName() + " " + std::to_string(clip.x) + " " + std::to_string(clip.y) + " " +
                         std::to_string(clip.width) + " " + std::to_string(clip.height));
    // paint is optional; when it is unset, only the clip is recorded.
    if (paint) paint();
  }

  std::function<void()> paint;

 private:
  std::vector<std::string>* m_journal;
  aGraphServer* m_graphics;
};

class WidgetDraw : public qp2dtest::ServerFixture {
 protected:
  // ClipByParent goes through the Begin/EndFillProperties pair, the same route scripted properties
  // take.
  ClipProbe* add(GUI::Widget* parent, const std::string& name, aRect area, bool clipByParent = true) {
    auto* widget = new ClipProbe(name, &journal, server.get());
    widget->SetArea(area);
    widget->BeginFillProperties();
    widget->Set("ClipByParent", clipByParent ? "1" : "0");
    widget->EndFillProperties();
    parent->AddChild(widget);
    return widget;
  }

  std::vector<std::string> journal;
};

}  // namespace

TEST_F(WidgetDraw, EachChildIsClippedToItsParentUnlessItOptsOut) {
  open();
  ClipProbe root("root", &journal, server.get());
  root.SetArea(aRect{0, 0, 700, 500});
  // Reaches past the root's right edge.
  ClipProbe* window = add(&root, "window", aRect{600, 50, 200, 100});
  ClipProbe* a = add(window, "a", aRect{10, 10, 50, 50});
  add(a, "a.inner", aRect{-20, 0, 100, 10});
  add(window, "free", aRect{0, 0, 10, 10}, false);
  add(window, "c", aRect{0, 0, 10, 10});
  add(window, "free2", aRect{0, 0, 10, 10}, false);

  // The root is drawn under whatever viewport is current, so its entry reads 800 x 600 even though
  // its area is 700 x 500.
  server->setViewport(aRect{0, 0, 800, 600});
  root.Draw();
  // The window spans x 600..800 but the root ends at 700, so a's clip is 600..700, 100 wide.
  // a.inner sits at 610,60 (600 + 10, 50 + 10), and its 100-wide area is cut to a's 50. free2
  // shows that free's opt-out does not carry over to later siblings.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "root 0 0 800 600",
                         // A widget's own drawing is clipped by its parent only.
                         "window 0 0 700 500",
                         "a 600 50 100 100",
                         "a.inner 610 60 50 50",
                         "free 0 0 700 500",
                         "c 600 50 100 100",
                         "free2 0 0 700 500",
                     }));
  // Once Draw returns, the viewport is the 800 x 600 set before it.
  EXPECT_EQ(server->getViewport().x, 0);
  EXPECT_EQ(server->getViewport().width, 800);
  EXPECT_EQ(server->getViewport().height, 600);
}

TEST_F(WidgetDraw, ClippedChildrenPaintOnlyInsideTheirParent) {
  open();
  server->setClearColor(0xFF000000);
  IDirect3DTexture8* white = solid(0xFFFFFFFF);
  IDirect3DTexture8* red = solid(0xFFFF0000);
  ClipProbe root("root", &journal, server.get());
  root.SetArea(aRect{0, 0, 800, 600});
  ClipProbe* panel = add(&root, "panel", aRect{100, 100, 50, 40});
  ClipProbe* clipped = add(panel, "clipped", aRect{0, 0, 10, 10});
  // The fill covers the whole screen, so only the panel's pixels, x 100..149 and y 100..139,
  // should turn white.
  clipped->paint = [&] { fill(white, 0, 0, 800, 600); };
  ClipProbe* spill = add(panel, "spill", aRect{0, 0, 10, 10}, false);
  spill->paint = [&] { fill(red, 0, 0, 20, 20); };

  server->beginFrame();
  root.Draw();
  server->endFrame();
  std::vector<uint32_t> pixels = frame();
  // 100,100 and 149,139 are the panel's first and last pixels. 150 and 140 lie one past its right
  // and bottom edges, and 99 lies one before its left edge.
  EXPECT_EQ(at(pixels, 100, 100), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 149, 139), 0xFFFFFFFFu);
  EXPECT_EQ(at(pixels, 150, 120), 0xFF000000u);
  EXPECT_EQ(at(pixels, 120, 140), 0xFF000000u);
  EXPECT_EQ(at(pixels, 99, 120), 0xFF000000u);
  // The child that opts out draws under the parent's own clip: the whole screen.
  EXPECT_EQ(at(pixels, 5, 5), 0xFFFF0000u);
}
