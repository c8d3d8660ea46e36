#include "engine/gfx/a_curves.h"
#include "engine/input/a_inputserver.h"
#include "tests/engine/input/loop_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::Point;

namespace {

// The editor on a started application with its graphics and input servers; the mouse is driven
// through the layer's input seams and polled once per frame on a manual clock.
class Curves : public qp2dtest::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    open();
    editor = std::make_unique<aCurves>();
  }
  void TearDown() override {
    editor.reset();
    LoopFixture::TearDown();
  }

  // One frame with the cursor at (x, y) and the buttons in these states; the editor's result. As
  // with a real mouse, a button changes only where the cursor already was in the frame before.
  int32_t frame(int32_t x, int32_t y, int32_t left = 0, int32_t right = 0, bool doubleClick = false) {
    const bool down[2] = {left == 2 || left == 3, right == 2 || right == 3};
    bool changes = down[0] != m_down[0] || down[1] != m_down[1];
    if (changes && (x != m_x || y != m_y)) step(x, y, m_down[0] ? 3 : 0, m_down[1] ? 3 : 0, false);
    return step(x, y, left, right, doubleClick);
  }
  int32_t step(int32_t x, int32_t y, int32_t left, int32_t right, bool doubleClick) {
    qpTestInjectMouseMove(window(), x, y);
    pump();
    m_x = x;
    m_y = y;
    const int32_t states[2] = {left, right};
    for (int b = 0; b < 2; ++b) {
      bool down = states[b] == 2 || states[b] == 3;
      if (down != m_down[b]) qpTestInjectMouseButton(window(), b, down);
      m_down[b] = down;
    }
    qpTestAdvanceClockMs(16);
    input->update();
    EXPECT_EQ(input->getButtonState(0), left);
    EXPECT_EQ(input->getButtonState(1), right);
    EXPECT_EQ(input->isDoubleClick(0), doubleClick);
    return editor->update();
  }
  void click(int32_t x, int32_t y) {
    frame(x, y, 2);
    frame(x, y, 1);
  }
  void rightClick(int32_t x, int32_t y) {
    frame(x, y, 0, 2);
    frame(x, y, 0, 1);
  }
  // Presses at from, moves held to each place, releases at the last.
  void drag(Point from, const std::vector<Point>& through) {
    frame(from.X, from.Y, 2);
    for (const Point& p : through) frame(p.X, p.Y, 3);
    frame(through.back().X, through.back().Y, 1);
  }
  // Clicks the menu row of the id; returns the result of the release frame.
  int32_t choose(int32_t id) {
    const aCurvesMenu& menu = editor->getMenu();
    EXPECT_TRUE(editor->isMenuOpen());
    for (size_t i = 0; i < menu.items.size(); ++i) {
      if (menu.items[i] != id) continue;
      int32_t x = static_cast<int32_t>(menu.x + 30), y = static_cast<int32_t>(menu.rowTops[i] + 8);
      frame(x, y, 2);
      EXPECT_EQ(editor->getMenu().highlighted, i);
      return frame(x, y, 1);
    }
    ADD_FAILURE() << "no item " << id;
    return -1;
  }
  void menuAt(Point p, int32_t id) {
    rightClick(p.X, p.Y);
    choose(id);
  }

  std::vector<int32_t> items() const { return editor->getMenu().items; }
  std::vector<int32_t> ticked() const {
    std::vector<int32_t> out;
    const aCurvesMenu& menu = editor->getMenu();
    for (size_t i = 0; i < menu.items.size(); ++i) {
      if (menu.ticks[i]) out.push_back(menu.items[i]);
    }
    return out;
  }
  Point point(uint32_t i) const { return editor->getPoints().at(i); }

  // A Bezier path of anchors (100, 100), (300, 100), (300, 300): handles 2 and 4 of anchor 3 at
  // (267, 67) and (333, 133), handle 1 at (200, 100), handle 5 at (316, 216).
  void makeBezier() {
    editor->setType(aTrajectory::kTypeBezier);
    editor->addPoint(100, 100);
    editor->addPoint(300, 100);
    editor->addPoint(300, 300);
  }
  void makeCurve() {
    editor->addPoint(100, 400);
    editor->addPoint(300, 300);
    editor->addPoint(500, 450);
  }
  // A place on the flattened path at least 20 pixels from every control point.
  Point onPathAwayFromPoints() const {
    for (const Gdiplus::PointF& f : editor->getFlattened()) {
      bool clear = true;
      for (const Point& p : editor->getPoints()) clear = clear && std::hypot(f.X - p.X, f.Y - p.Y) > 20;
      if (clear) return {static_cast<int32_t>(std::lround(f.X)), static_cast<int32_t>(std::lround(f.Y))};
    }
    ADD_FAILURE() << "no free place on the path";
    return {0, 0};
  }

  std::vector<uint32_t> drawn() {
    graphics->beginFrame();
    editor->draw();
    graphics->endFrame();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(qpTestReadFrontBuffer(&pixels, &width, &height));
    EXPECT_EQ(width, 800);
    return pixels;
  }
  static uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * 800 + x];
  }

  std::unique_ptr<aCurves> editor;
  bool m_down[2] = {false, false};
  int32_t m_x = -1;
  int32_t m_y = -1;
};

}  // namespace

TEST_F(Curves, TheContextMenuOffersWhatFitsTheCursor) {
  using C = aCurves;
  rightClick(400, 300);
  EXPECT_EQ(items(), (std::vector<int32_t>{C::kAddCurve, C::kAddBezier, 0, C::kLoad, 0, C::kExit}));
  EXPECT_TRUE(ticked().empty());
  frame(10, 10, 2);  // a press outside closes it
  EXPECT_FALSE(editor->isMenuOpen());
  frame(10, 10, 1);

  makeBezier();
  const std::vector<int32_t> anchorItems = {C::kSmoothNode, C::kStraightNode, C::kCornerNode, 0, C::kFix, 0,
                                            C::kDeleteNode};
  rightClick(301, 99);
  EXPECT_EQ(editor->getHotPoint(), 3);
  EXPECT_EQ(items(), anchorItems);
  EXPECT_EQ(ticked(), (std::vector<int32_t>{C::kSmoothNode}));
  choose(C::kCornerNode);
  menuAt({300, 100}, C::kFix);
  rightClick(300, 100);
  EXPECT_EQ(ticked(), (std::vector<int32_t>{C::kCornerNode, C::kFix}));
  click(10, 10);

  // A handle opens nothing (display 10 with the anchor selected, so the handle can be hot).
  click(300, 100);
  rightClick(333, 133);
  EXPECT_EQ(editor->getHotPoint(), 4);
  EXPECT_FALSE(editor->isMenuOpen());

  // Away from every point: the path's menu, with the display, closed flag and dots ticked.
  rightClick(700, 550);
  EXPECT_EQ(items(), (std::vector<int32_t>{C::kClosedCurve, 0, C::kShowPath, 0, C::kShowAllNodes, C::kShowNoNodes,
                                           C::kShowSelectedNodes, 0, C::kClear, 0, C::kLoad, C::kSave, 0, C::kExit}));
  EXPECT_EQ(ticked(), (std::vector<int32_t>{C::kShowSelectedNodes}));
  choose(C::kClosedCurve);
  menuAt({700, 550}, C::kShowPath);
  rightClick(700, 550);
  EXPECT_EQ(ticked(), (std::vector<int32_t>{C::kClosedCurve, C::kShowPath, C::kShowSelectedNodes}));
  click(10, 10);

  // A point of a simple curve offers only fixing and deleting.
  aTrajectory simple;
  simple.addPoint(100, 100);
  simple.addPoint(200, 200);
  editor->copyPath(simple);
  rightClick(200, 200);
  EXPECT_EQ(items(), (std::vector<int32_t>{C::kFix, 0, C::kDeleteNode}));
}

TEST_F(Curves, MenuItemsActOnceAndTheDisplayItemsKeepTheMenuOpen) {
  using C = aCurves;
  makeCurve();
  struct Case {
    int32_t item;
    int32_t result;
  } results[] = {{C::kSave, C::kResultSave}, {C::kLoad, C::kResultLoad}, {C::kExit, C::kResultExit}};
  for (const Case& c : results) {
    rightClick(700, 100);
    EXPECT_EQ(choose(c.item), c.result);
    EXPECT_FALSE(editor->isMenuOpen());
    EXPECT_EQ(frame(700, 100), C::kResultNone);
  }

  rightClick(700, 100);
  for (int32_t display : {C::kShowAllNodes, C::kShowNoNodes, C::kShowSelectedNodes, C::kShowNoNodes}) {
    SCOPED_TRACE(display);
    choose(display);
    EXPECT_TRUE(editor->isMenuOpen());
    EXPECT_EQ(editor->getNodeDisplay(), display);
    EXPECT_EQ(ticked(), (std::vector<int32_t>{display}));
  }
  // A right release while open builds the menu again at the cursor.
  rightClick(300, 120);
  EXPECT_EQ(editor->getMenu().x, 300);
  EXPECT_EQ(editor->getMenu().y, 120);
  choose(C::kShowSelectedNodes);

  rightClick(700, 100);
  choose(C::kShowPath);
  EXPECT_EQ(editor->getPathDrawMode(), 0);
  menuAt({700, 100}, C::kShowPath);
  EXPECT_EQ(editor->getPathDrawMode(), 1);
  menuAt({700, 100}, C::kClosedCurve);
  EXPECT_EQ(editor->isClosed(), 1);
  EXPECT_EQ(editor->getFlattened().back().X, 100);

  // Node items act on the point under the cursor.
  menuAt({300, 300}, C::kFix);
  EXPECT_EQ(editor->getNodes()[1].fixed, 1);
  menuAt({300, 300}, C::kFix);
  EXPECT_EQ(editor->getNodes()[1].fixed, 0);
  menuAt({300, 300}, C::kDeleteNode);
  EXPECT_EQ(editor->getHotPoint(), -1);
  ASSERT_EQ(editor->pointCount(), 2u);
  EXPECT_EQ(point(1).X, 500);

  menuAt({700, 100}, C::kClear);
  EXPECT_EQ(editor->pointCount(), 0u);
  EXPECT_EQ(editor->isClosed(), 0);
}

TEST_F(Curves, TheMenuOpensLeftAndAboveNearTheEdges) {
  rightClick(100, 100);
  const aCurvesMenu& menu = editor->getMenu();
  EXPECT_EQ(menu.x, 100);
  EXPECT_EQ(menu.y, 100);
  // As wide as the widest caption ("Добавить простую кривую") plus room for the tick.
  EXPECT_GT(menu.width, 22 + 100);
  ASSERT_EQ(menu.rowTops.size(), 6u);
  EXPECT_EQ(menu.rowTops[0], 103);
  EXPECT_EQ(menu.rowTops[3], 103 + 16 + 16 + 8);
  EXPECT_EQ(menu.height, 3 + 16 * 4 + 8 * 2 + 3);
  float width = menu.width, height = menu.height;
  click(5, 5);

  rightClick(790, 590);
  EXPECT_EQ(menu.x, 790 - width);
  EXPECT_EQ(menu.y, 590 - height);
  EXPECT_EQ(menu.rowTops[0], 590 - height + 3);
  // Still usable where it went.
  EXPECT_EQ(aCurves::kResultExit, [&] { return choose(aCurves::kExit); }());
}

TEST_F(Curves, HandlesFollowTheirAnchorsNodeKind) {
  makeBezier();
  click(300, 100);  // selects anchor 3, so its handles can be taken
  EXPECT_EQ(editor->getSelectedNode(), 3);

  // Smooth: the other handle mirrors through the anchor.
  drag({333, 133}, {{340, 140}, {350, 160}});
  EXPECT_EQ(point(4).X, 350);
  EXPECT_EQ(point(4).Y, 160);
  EXPECT_EQ(point(2).X, 250);
  EXPECT_EQ(point(2).Y, 40);

  // Straight: the other handle keeps its length, on the line through the anchor.
  menuAt({300, 100}, aCurves::kStraightNode);
  double kept = std::hypot(point(2).X - 300.0, point(2).Y - 100.0);
  drag({350, 160}, {{360, 100}, {380, 90}});
  double length = std::hypot(point(2).X - 300.0, point(2).Y - 100.0);
  EXPECT_NEAR(length, kept, 1.5);
  double along = std::atan2(90 - 100.0, 380 - 300.0);
  EXPECT_NEAR(point(2).X, 300 - std::cos(along) * kept, 1.0);
  EXPECT_NEAR(point(2).Y, 100 - std::sin(along) * kept, 1.0);

  // Corner: the other handle stays.
  menuAt({300, 100}, aCurves::kCornerNode);
  Point before = point(2);
  drag({380, 90}, {{330, 200}});
  EXPECT_EQ(point(4).X, 330);
  EXPECT_EQ(point(2).X, before.X);
  EXPECT_EQ(point(2).Y, before.Y);

  // An anchor carries both its handles.
  Point h2 = point(2), h4 = point(4);
  drag({300, 100}, {{310, 130}});
  EXPECT_EQ(point(3).X, 310);
  EXPECT_EQ(point(2).X, h2.X + 10);
  EXPECT_EQ(point(2).Y, h2.Y + 30);
  EXPECT_EQ(point(4).X, h4.X + 10);
  EXPECT_EQ(point(4).Y, h4.Y + 30);
  EXPECT_FALSE(editor->isDragging());
}

TEST_F(Curves, AFixedPointStaysWhenThePathMovesButNotWhenItIsDragged) {
  makeCurve();
  menuAt({300, 300}, aCurves::kFix);
  Point grip = onPathAwayFromPoints();
  frame(grip.X, grip.Y);
  EXPECT_TRUE(editor->isOverPath());
  EXPECT_EQ(app->getCursorId(), aCurves::kCursorHand);
  drag(grip, {{grip.X + 5, grip.Y - 5}, {grip.X + 20, grip.Y + 10}});
  EXPECT_EQ(point(0).X, 120);
  EXPECT_EQ(point(0).Y, 410);
  EXPECT_EQ(point(1).X, 300);
  EXPECT_EQ(point(1).Y, 300);
  EXPECT_EQ(point(2).X, 520);

  frame(300, 302);
  EXPECT_EQ(app->getCursorId(), aCurves::kCursorCross);
  // A press on a point puts the cursor exactly on it.
  frame(300, 302, 2);
  int32_t x = 0, y = 0;
  input->getCursorPos(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 300);
  frame(260, 250, 3);
  frame(260, 250, 1);
  EXPECT_EQ(point(1).X, 260);
  EXPECT_EQ(point(1).Y, 250);
  EXPECT_EQ(point(0).X, 120);
  frame(700, 20);
  EXPECT_EQ(app->getCursorId(), aCurves::kCursorArrow);
}

TEST_F(Curves, AddingModePlacesPointsPerClickAndEndsWithADoubleClick) {
  struct Case {
    int32_t item;
    std::vector<Point> anchors;
    std::vector<int32_t> kinds;
  } cases[] = {
      {aCurves::kAddCurve, {{100, 100}, {200, 150}, {300, 100}}, {0, 0, 0}},
      {aCurves::kAddBezier, {{100, 100}, {300, 100}, {300, 300}}, {0, 3, 3, 0, 3, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    editor->clear();
    menuAt({400, 500}, c.item);
    EXPECT_TRUE(editor->isAdding());
    for (size_t i = 0; i < c.anchors.size(); ++i) {
      const Point& p = c.anchors[i];
      frame(p.X - 40, p.Y + 30);
      frame(p.X, p.Y);
      click(p.X, p.Y);
      if (i + 1 < c.anchors.size()) {
        rightClick(p.X, p.Y);
        EXPECT_FALSE(editor->isMenuOpen());  // right clicks are ignored while adding
      } else {
        frame(p.X, p.Y, 2, 0, true);  // the second press of a double click
        frame(p.X, p.Y, 1);
      }
    }
    EXPECT_FALSE(editor->isAdding());
    std::vector<int32_t> kinds;
    for (const aPathNode& n : editor->getNodes()) kinds.push_back(n.kind);
    EXPECT_EQ(kinds, c.kinds);
    size_t step = c.item == aCurves::kAddBezier ? 3 : 1;
    for (size_t i = 0; i < c.anchors.size(); ++i) {
      EXPECT_EQ(point(uint32_t(i * step)).X, c.anchors[i].X);
      EXPECT_EQ(point(uint32_t(i * step)).Y, c.anchors[i].Y);
    }
    click(10, 10);
  }
  // Handles of the first Bezier segment are straight between its anchors.
  EXPECT_EQ(point(1).X, 200);
  EXPECT_EQ(point(1).Y, 100);
}

TEST_F(Curves, DisplayModesDecideWhichNodesCanBeTaken) {
  makeBezier();
  editor->addPoint(100, 300);  // a fourth anchor: handles 7 and 8, anchor 9
  Point far = point(8);        // 5 indices from anchor 3
  Point near = point(4);
  Point first = point(1);
  struct Case {
    int32_t display;
    Point select;  // pressed first; (0, 0) selects nothing
    Point hover;
    int32_t hot;
  } cases[] = {
      {aCurves::kShowSelectedNodes, {0, 0}, near, -1},  {aCurves::kShowSelectedNodes, {300, 100}, near, 4},
      {aCurves::kShowSelectedNodes, {300, 100}, far, -1}, {aCurves::kShowSelectedNodes, {300, 100}, first, 1},
      {aCurves::kShowSelectedNodes, {300, 100}, {300, 300}, 6}, {aCurves::kShowAllNodes, {0, 0}, far, 8},
      {aCurves::kShowNoNodes, {0, 0}, {300, 100}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    menuAt({700, 550}, c.display);
    click(10, 10);
    click(c.select.X == 0 ? 750 : c.select.X, c.select.X == 0 ? 20 : c.select.Y);
    frame(c.hover.X + 1, c.hover.Y - 2);
    EXPECT_EQ(editor->getHotPoint(), c.hot) << c.hover.X << "," << c.hover.Y;
  }
}

TEST_F(Curves, MalformedPathsAreEditedWithoutLeavingTheirPoints) {
  // Files from elsewhere: a Bezier path off the 3k+1 grid, handles first and last.
  struct Case {
    const char* name;
    std::vector<Point> points;
    std::vector<int32_t> kinds;
  } cases[] = {
      {"five points", {{100, 100}, {150, 100}, {200, 100}, {250, 100}, {300, 100}}, {3, 0, 3, 3, 3}},
      {"two handles", {{100, 100}, {200, 200}}, {3, 3}},
      {"handle pair at the end", {{100, 100}, {150, 150}, {200, 200}, {250, 250}, {300, 300}, {350, 350}},
       {0, 3, 3, 0, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes.push_back(char(v >> (8 * i)));
    };
    put(3);
    put(8);
    put(uint32_t(8 * c.points.size()));
    put(uint32_t(8 * c.kinds.size()));
    put(aTrajectory::kTypeBezier);
    put(0);
    for (const Point& p : c.points) {
      put(uint32_t(p.X));
      put(uint32_t(p.Y));
    }
    for (int32_t k : c.kinds) {
      put(uint32_t(k));
      put(0);
    }
    std::string path = qp2dtest::makeTempDir("foreign") + "path.trj";
    qp2dtest::writeFile(path, bytes);
    ASSERT_TRUE(editor->load(path));
    editor->rebuildPath();
    menuAt({700, 550}, aCurves::kShowAllNodes);
    click(10, 10);
    for (size_t i = editor->pointCount(); i-- > 0;) {
      if (i >= editor->pointCount()) continue;
      Point p = point(uint32_t(i));
      drag(p, {{p.X + 7, p.Y + 3}, {p.X + 20, p.Y - 10}});
      rightClick(p.X + 20, p.Y - 10);
      if (editor->isMenuOpen()) choose(aCurves::kStraightNode);
      if (editor->isMenuOpen()) click(10, 10);
      frame(600, 20);  // away first: a press where the last click ended is a double click
      drag(point(uint32_t(std::min<size_t>(i, editor->pointCount() - 1))), {{5, 5}});
      rightClick(5, 5);
      if (editor->isMenuOpen() && editor->getHotPoint() >= 0) choose(aCurves::kDeleteNode);
      if (editor->isMenuOpen()) click(10, 10);
      if (editor->pointCount() == 0) break;
    }
    EXPECT_EQ(editor->getNodes().size(), editor->pointCount());
  }
}

TEST_F(Curves, DrawsNodesHandleLinesThePathAndTheMenuPanel) {
  const uint32_t white = 0xFFFFFFFF, blue = 0xFF1010FF, darkGrey = 0xFF404040, midGrey = 0xFF808080;
  makeBezier();
  click(300, 100);
  std::vector<uint32_t> pixels = drawn();
  EXPECT_EQ(at(pixels, 97, 97), white);     // outline square of anchor 0
  EXPECT_EQ(at(pixels, 98, 98), 0xFF000000u);
  EXPECT_EQ(at(pixels, 299, 99), white);    // the hot anchor filled
  EXPECT_EQ(at(pixels, 150, 100), blue);    // handle 1 to anchor 0
  EXPECT_EQ(at(pixels, 316, 116), blue);    // handle 4 to anchor 3
  EXPECT_EQ(at(pixels, 283, 83), blue);     // handle 2 to anchor 3
  EXPECT_EQ(at(pixels, 264, 64), white);    // handle 2's square

  // No selection: the handles go, the anchors stay.
  click(700, 20);
  pixels = drawn();
  EXPECT_NE(at(pixels, 316, 116), blue);
  EXPECT_NE(at(pixels, 264, 64), white);
  EXPECT_EQ(at(pixels, 297, 97), white);

  rightClick(100, 300);
  choose(aCurves::kShowNoNodes);
  pixels = drawn();
  EXPECT_NE(at(pixels, 97, 97), white);
  click(10, 10);

  rightClick(100, 300);
  const aCurvesMenu& menu = editor->getMenu();
  size_t clearRow = 0, tickRow = 0, separatorRow = 0;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (menu.items[i] == aCurves::kClear) clearRow = i;
    if (menu.items[i] == aCurves::kShowNoNodes) tickRow = i;
    if (menu.items[i] == 0) separatorRow = i;
  }
  frame(200, int32_t(menu.rowTops[clearRow] + 8));
  EXPECT_EQ(menu.highlighted, clearRow);
  pixels = drawn();
  int x = int(menu.x), y = int(menu.y);
  EXPECT_EQ(at(pixels, x, y), darkGrey);
  EXPECT_EQ(at(pixels, x + 1, y + 1), midGrey);
  EXPECT_EQ(at(pixels, x + 2, y + 2), 0xFFD4D0C8u);
  EXPECT_EQ(at(pixels, x + 10, int(menu.rowTops[clearRow]) + 8), midGrey);
  EXPECT_EQ(at(pixels, x + 8, int(menu.rowTops[tickRow]) + 8), darkGrey);
  EXPECT_EQ(at(pixels, x + 20, int(menu.rowTops[separatorRow]) + 3), midGrey);
  EXPECT_EQ(at(pixels, x + 20, int(menu.rowTops[separatorRow]) + 4), white);
  int ink = 0;
  for (int py = int(menu.rowTops[0]); py < int(menu.rowTops[0]) + 16; ++py) {
    for (int px = x + 16; px < x + int(menu.width) - 3; ++px) ink += at(pixels, px, py) == 0xFF000000u;
  }
  EXPECT_GT(ink, 20);  // the caption
}

TEST(CurvesWithoutServers, ConstructionLogsWhatIsMissingAndTheEditorStaysStill) {
  qp2dtest::LogCapture log;
  {
    aCurves editor;
    EXPECT_TRUE(log.contains("aCurves. Error, aApplication object not created!"));
  }
  aApplication app;
  aCurves editor;
  EXPECT_TRUE(log.contains("aCurves. Error, aGraphServer object not created!"));
  EXPECT_TRUE(log.contains("aCurves. Error, aInputServer object not created!"));
  EXPECT_EQ(editor.update(), aCurves::kResultNone);
  EXPECT_FALSE(editor.isMenuOpen());
  // Still a trajectory.
  editor.addPoint(1, 1);
  editor.addPoint(50, 1);
  EXPECT_FALSE(editor.getFlattened().empty());
}
