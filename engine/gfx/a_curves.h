// The in-game path editor: a trajectory the user shapes with the mouse over the running game.
// Points and handles are dragged, the whole path moved, node kinds set and points fixed or deleted
// through a right-click menu, which also adds a new curve point by point and hands Load, Save and
// Exit back to the owner as update's result (the owner picks the file and calls load or save).
// Driven once per frame: update with the input server's state, draw inside the graphics server's
// frame. Main thread only.
#pragma once

#include "engine/gfx/a_trajectory.h"

#include <cstdint>
#include <string>
#include <vector>

class aGraphServer;
class aInputServer;
struct ID3DXFont;

struct aCurvesMenu {
  static constexpr uint8_t kNone = 0xFF;

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  uint8_t highlighted = kNone;
  std::vector<int32_t> items;  // caption ids; 0 is a separator
  std::vector<bool> ticks;
  std::vector<float> rowTops;
};

class aCurves : public aTrajectory {
 public:
  // Results of update.
  static constexpr int32_t kResultNone = 0;
  static constexpr int32_t kResultExit = 1;
  static constexpr int32_t kResultLoad = 2;
  static constexpr int32_t kResultSave = 3;

  // Menu item ids, also the captions' indices.
  enum Item : int32_t {
    kSeparator = 0,
    kSmoothNode = 1,
    kStraightNode = 2,
    kCornerNode = 3,
    kFix = 4,
    kDeleteNode = 5,
    kAddCurve = 6,
    kAddBezier = 7,
    kShowAllNodes = 8,
    kShowNoNodes = 9,
    kShowSelectedNodes = 10,
    kShowPath = 11,
    kClosedCurve = 12,
    kClear = 13,
    kSave = 14,
    kLoad = 15,
    kExit = 16,
    kItemCount = 17,
  };

  // Windows cursor shapes the editor shows.
  static constexpr uint32_t kCursorArrow = 0x7F00;
  static constexpr uint32_t kCursorHand = 0x7F89;
  static constexpr uint32_t kCursorCross = 0x7F03;

  // Takes the servers from the application (a missing one is logged; the editor then does nothing)
  // and creates the font "CurvesFont".
  aCurves();
  ~aCurves() override;
  aCurves(const aCurves&) = delete;
  aCurves& operator=(const aCurves&) = delete;

  // One frame of the input server's state; returns kResult*, reported for the one frame of the
  // click.
  int32_t update();

  // One frame of drawing, inside the graphics server's frame: nodes, path, menu.
  void draw();

  // The caption of an item id, Windows-1251; empty for a separator or an unknown id.
  static const std::string& caption(int32_t id);

  bool isAdding() const { return m_adding != 0; }
  bool isMenuOpen() const { return m_menuOpen != 0; }
  bool isDragging() const { return m_dragging != 0; }
  bool isOverPath() const { return m_overPath != 0; }
  int32_t getHotPoint() const { return m_hotPoint; }
  int32_t getSelectedNode() const { return m_selectedNode; }
  // 8 all nodes, 9 none, 10 anchors and the handles near the selected node.
  int32_t getNodeDisplay() const { return m_nodeDisplay; }
  const aCurvesMenu& getMenu() const { return m_menu; }

 protected:
  // What the editor reads of one frame: the left and right button states (0 up, 1 released this
  // frame, 2 pressed this frame, 3 held) and the left double click.
  struct Buttons {
    int32_t left = 0;
    int32_t right = 0;
    bool doubleClick = false;
  };

  void handleInput(const Buttons& input);
  // Builds the menu for what is under the cursor; atCursor moves the panel to the cursor first.
  void openMenu(bool atCursor);
  void buildMenu(const std::vector<int32_t>& ids);
  void handleMenu(const Buttons& input);
  // Ticks the last item of the id.
  void checkMenuItem(int32_t id);
  void drawNodes();
  void drawPanel();

 private:
  void runItem(int32_t id);
  void dragPoint();
  void hover(const Buttons& input);
  void showCursor(uint32_t shape);
  void moveCursor(int32_t x, int32_t y);
  bool hasPoint(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < m_points.size(); }
  // A handle outside the reach of the selected node while only those are shown.
  bool isHiddenHandle(int32_t index) const;
  float measure(const std::string& text) const;

  aInputServer* m_input = nullptr;
  aGraphServer* m_graphics = nullptr;
  ID3DXFont* m_font = nullptr;
  uint8_t m_overPath = 0;
  uint8_t m_adding = 0;
  uint8_t m_menuOpen = 0;
  uint8_t m_dragging = 0;
  uint8_t m_firstDragFrame = 0;
  int32_t m_selectedNode = -1;
  int32_t m_hotPoint = -1;
  int32_t m_coupledAnchor = -1;
  int32_t m_hotKind = 0;
  int32_t m_nodeDisplay = kShowSelectedNodes;
  int32_t m_result = kResultNone;
  int32_t m_mouseX = 0;
  int32_t m_mouseY = 0;
  int32_t m_dragOriginX = 0;
  int32_t m_dragOriginY = 0;
  aCurvesMenu m_menu;
};
