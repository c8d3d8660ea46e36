/*
 * An interactive curve editor built on aTrajectory. Each update reads the mouse from the input
 * server and either drives a right-click menu or edits points: it places new points one click at a
 * time, drags the whole path, or drags an anchor with its handles or a handle with its partner.
 * draw renders the nodes, the path and the menu panel. m_menu keeps the item ids, row tops, ticks
 * and highlight. runItem applies the chosen item or leaves a save, load or exit result for the
 * caller. m_nodes is indexed like m_points, with its size checked before each use.
 */
#include "engine/gfx/a_curves.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_log.h"
#include "platform/d3dx8.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The font is created under this name in the constructor and deleted under it in the destructor.
const char kFontName[] = "CurvesFont";
const char kFontFace[] = "Arial";
const LONG kFontHeight = 16;

// Reach of the mouse around a control point and around a point of the polyline, in pixels.
const int64_t kPointReach = 5;
const float kPathReach = 8.0f;
// Handles within this many indices of the selected node show in the selected-nodes display.
const int32_t kHandleReach = 4;

// Panel measures.
const float kRowHeight = 16.0f;
const float kSeparatorHeight = 8.0f;
const float kMargin = 3.0f;
const float kCaptionRoom = 22.0f;  // tick column and right margin beside the widest caption
// The menu is kept on an 800x600 screen by moving it to the cursor's left or above it.
const float kScreenRight = 800.0f;
const float kScreenBottom = 600.0f;

const float kPanelInset = 2.0f;  // the inner outline's size against the panel's
const float kSeparatorLine = 3.0f;
const float kTickRadius = 3.0f;
const float kCaptionIndent = 16.0f;

const uint32_t kWhite = 0xFFFFFFFFu;
const uint32_t kBlack = 0xFF000000u;
const uint32_t kHandleBlue = 0xFF1010FFu;
const uint32_t kPanelGrey = 0xFFD4D0C8u;
const uint32_t kDarkGrey = 0xFF404040u;
const uint32_t kMidGrey = 0xFF808080u;

// A straight node keeps its handles on one line: the opposite handle points half a turn away.
const double kStraightOffset = 3.14159265358979323846;

// The length a straight node's opposite handle keeps during one handle drag.
float g_keptHandleLength = 0;

// Built once on first call and kept for the program's life; entry 0 is empty.
const std::vector<std::string>& captions() {
  static const std::vector<std::string> table = [] {
    const wchar_t* wide[aCurves::kItemCount] = {
        L"",
        L"Гладкий узел",
        L"Прямой узел",
        L"Угловой узел",
        L"Зафиксировать",
        L"Удалить узел",
        L"Добавить простую кривую",
        L"Добавить кривую Безье",
        L"Показать все узлы",
        L"Не показывать узлы",
        L"Показывать выделенные узлы",
        L"Показать путь",
        L"Замкнутая кривая",
        L"Очистить",
        L"Сохранить",
        L"Загрузить",
        L"Выйти",
    };
    std::vector<std::string> out;
    for (const wchar_t* text : wide) out.push_back(wideToCp1251(text));
    return out;
  }();
  return table;
}

}  // namespace

aCurves::aCurves() {
  aApplication* app = aApplication::lpSingleton;
  if (!app) {
    writeLog("aCurves. Error, aApplication object not created!");
  } else {
    m_graphics = app->getGraphServer();
    m_input = app->getInputServer();
    if (!m_graphics) writeLog("aCurves. Error, aGraphServer object not created!");
    if (!m_input) writeLog("aCurves. Error, aInputServer object not created!");
  }
  if (m_graphics) {
    LOGFONTA description{};
    description.lfHeight = kFontHeight;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(description.lfFaceName, kFontFace, LF_FACESIZE - 1);
    m_graphics->createFont(kFontName, &description, &m_font);
  }
  // 1 leaves the kShowPath item unticked; runItem toggles the mode between 0 and 1.
  m_pathDrawMode = 1;
  m_showControlPoints = 0;
}

aCurves::~aCurves() {
  if (m_graphics) m_graphics->deleteFont(kFontName);
}

const std::string& aCurves::caption(int32_t id) {
  const std::vector<std::string>& table = captions();
  // Id 0 and any id out of range both give the empty caption.
  return id > 0 && id < kItemCount ? table[static_cast<size_t>(id)] : table[0];
}

int32_t aCurves::update() {
  // The result is cleared on every call, so a save, load or exit result lasts one update.
  m_result = kResultNone;
  if (!m_graphics || !m_input) return m_result;
  m_input->getCursorPos(m_mouseX, m_mouseY);
  Buttons input;
  // Button state 2 starts a drag or closes the menu. State 1 adds a point, ends a drag or runs a
  // menu item.
  input.left = m_input->getButtonState(0);
  input.right = m_input->getButtonState(1);
  input.doubleClick = m_input->isDoubleClick(0);
  // A right state of 1 opens the menu at the cursor, except while points are being added.
  if (input.right == 1 && !m_adding) openMenu(true);
  if (m_menuOpen) {
    handleMenu(input);
  } else {
    handleInput(input);
  }
  return m_result;
}

void aCurves::showCursor(uint32_t shape) { m_input->setSystemCursor(shape); }

void aCurves::moveCursor(int32_t x, int32_t y) { m_input->setCursorPos(x, y); }

bool aCurves::isHiddenHandle(int32_t index) const {
  if (m_nodeDisplay != kShowSelectedNodes) return false;
  // In this mode, with no node selected, every handle hides.
  return m_selectedNode < 0 || std::abs(int64_t(index) - m_selectedNode) > kHandleReach;
}

// ---- Editing ----

void aCurves::handleInput(const Buttons& input) {
  if (m_adding) {
    // While adding, the last point follows the mouse and its handles are placed again on every
    // frame.
    int64_t last = static_cast<int64_t>(m_points.size()) - 1;
    if (last >= 0) {
      m_points[last] = {m_mouseX, m_mouseY};
      placeHandles(static_cast<int32_t>(last));
      rebuildPath();
    }
    if (input.doubleClick) {
      // Drops what follows the mouse: the last point, or the last Bezier group.
      int64_t keep = m_type == kTypeBezier ? last - 2 : last;
      if (keep < 0) keep = 0;
      if (static_cast<size_t>(keep) < m_points.size()) {
        m_points.resize(static_cast<size_t>(keep));
        m_nodes.resize(static_cast<size_t>(keep));
      }
      rebuildPath();
      m_adding = 0;
    }
    if (input.left == 1) {
      // With no points yet a click adds twice: one point stays where clicked and the other follows
      // the mouse.
      if (last < 0) addPoint(m_mouseX, m_mouseY);
      addPoint(m_mouseX, m_mouseY);
    }
    return;
  }

  if (m_dragging) {
    if (m_overPath) {
      // A path drag moves every point by the mouse's change since the last frame; fixed points
      // stay put.
      int64_t dx = int64_t(m_mouseX) - m_dragOriginX;
      int64_t dy = int64_t(m_mouseY) - m_dragOriginY;
      m_dragOriginX = m_mouseX;
      m_dragOriginY = m_mouseY;
      for (size_t i = 0; i < m_points.size(); ++i) {
        if (i < m_nodes.size() && m_nodes[i].fixed) continue;
        m_points[i] = {addClamped(m_points[i].X, dx), addClamped(m_points[i].Y, dy)};
      }
      rebuildPath();
    } else if (hasPoint(m_hotPoint)) {
      dragPoint();
    }
  } else {
    hover(input);
  }
  // A left state of 1 ends any drag after this frame's move has been applied.
  if (input.left == 1 && m_dragging) m_dragging = 0;
}

void aCurves::dragPoint() {
  const int32_t hot = m_hotPoint;
  if (m_hotKind == aPathNode::kHandle) {
    const int32_t anchor = m_coupledAnchor;
    // The partner is the handle mirrored about the anchor's index. Example: handle 4 with anchor 5
    // pairs with 6.
    const int64_t opposite = 2 * int64_t(anchor) - hot;
    if (hasPoint(anchor) && static_cast<size_t>(anchor) < m_nodes.size() && opposite >= 0 &&
        static_cast<size_t>(opposite) < m_points.size()) {
      const Gdiplus::Point a = m_points[anchor];
      Gdiplus::Point& other = m_points[opposite];
      switch (m_nodes[anchor].kind) {
        case aPathNode::kSmooth:
          // Smooth nodes mirror the mouse through the anchor, giving the partner the same length
          // in the opposite direction.
          other = {addClamped(a.X, int64_t(a.X) - m_mouseX), addClamped(a.Y, int64_t(a.Y) - m_mouseY)};
          break;
        case aPathNode::kStraight: {
          // Straight nodes measure the partner's length once per drag; after that, only its
          // direction follows the mouse.
          if (m_firstDragFrame) {
            g_keptHandleLength = static_cast<float>(std::hypot(double(other.X) - a.X, double(other.Y) - a.Y));
            m_firstDragFrame = 0;
          }
          double angle = std::atan2(double(m_mouseY) - a.Y, double(m_mouseX) - a.X) + kStraightOffset;
          other = {addClamped(a.X, clampToInt(std::cos(angle) * g_keptHandleLength)),
                   addClamped(a.Y, clampToInt(std::sin(angle) * g_keptHandleLength))};
          break;
        }
        // Corner nodes and any other kinds leave the partner where it is.
        default:
          break;
      }
    }
  } else if (m_type == kTypeBezier) {
    // An anchor carries its handles.
    int64_t dx = int64_t(m_mouseX) - m_points[hot].X;
    int64_t dy = int64_t(m_mouseY) - m_points[hot].Y;
    for (int32_t neighbour : {hot - 1, hot + 1}) {
      if (!hasPoint(neighbour)) continue;
      m_points[neighbour] = {addClamped(m_points[neighbour].X, dx), addClamped(m_points[neighbour].Y, dy)};
    }
  }
  // The dragged point lands exactly on the mouse in every case.
  m_points[hot] = {m_mouseX, m_mouseY};
  rebuildPath();
}

void aCurves::hover(const Buttons& input) {
  m_hotPoint = -1;
  // The lowest index in reach wins when points overlap.
  for (size_t i = 0; i < m_points.size(); ++i) {
    if (std::abs(int64_t(m_points[i].X) - m_mouseX) < kPointReach &&
        std::abs(int64_t(m_points[i].Y) - m_mouseY) < kPointReach) {
      m_hotPoint = static_cast<int32_t>(i);
      break;
    }
  }
  m_coupledAnchor = -1;
  if (m_hotPoint >= 0) {
    // A point without a node entry counts as smooth.
    m_hotKind = static_cast<size_t>(m_hotPoint) < m_nodes.size() ? m_nodes[m_hotPoint].kind : aPathNode::kSmooth;
    // Nothing can be grabbed in no-node mode, and hidden handles cannot be grabbed in
    // selected-node mode.
    if (m_nodeDisplay == kShowNoNodes || (m_hotKind == aPathNode::kHandle && isHiddenHandle(m_hotPoint))) {
      m_hotPoint = -1;
    }
  }
  if (m_hotPoint >= 0 && m_hotKind == aPathNode::kHandle) {
    // The outer handles of the first and last anchors have no partner.
    const int32_t count = static_cast<int32_t>(m_nodes.size());
    const int32_t next = m_hotPoint + 1;
    // Example: for handle 3, the anchor is 2 if point 4 is also a handle, and 4 otherwise. Handles
    // 1 and count-2 stay unpaired.
    if (m_hotPoint != 1 && m_hotPoint != count - 2 && next < count) {
      m_coupledAnchor = m_nodes[next].kind == aPathNode::kHandle ? m_hotPoint - 1 : next;
    }
  }

  m_overPath = 0;
  // The path is only tested when no point is hot, so points win over the path.
  if (m_hotPoint < 0) {
    showCursor(kCursorArrow);
    for (const Gdiplus::PointF& p : m_flattened) {
      if (std::fabs(p.X - float(m_mouseX)) < kPathReach && std::fabs(p.Y - float(m_mouseY)) < kPathReach) {
        m_overPath = 1;
        showCursor(kCursorHand);
        break;
      }
    }
  } else {
    showCursor(kCursorCross);
  }

  if (input.left == 2) {
    if (m_overPath) {
      m_dragging = 1;
      m_dragOriginX = m_mouseX;
      m_dragOriginY = m_mouseY;
    } else if (m_hotPoint >= 0) {
      // The cursor is moved onto the point, so the first drag frame does not jump the point by the
      // grab offset.
      moveCursor(m_points[m_hotPoint].X, m_points[m_hotPoint].Y);
      // Only anchors become the selected node; grabbing a handle keeps the selection.
      if (m_hotKind != aPathNode::kHandle) m_selectedNode = m_hotPoint;
      m_dragging = 1;
      m_firstDragFrame = 1;
    } else {
      // A press on empty space clears the selection.
      m_selectedNode = -1;
    }
  }
}

// ---- Menu ----

void aCurves::openMenu(bool atCursor) {
  // With atCursor false the panel reopens where it was, as runItem does after a display change.
  if (atCursor) {
    m_menu.x = static_cast<float>(m_mouseX);
    m_menu.y = static_cast<float>(m_mouseY);
  }
  showCursor(kCursorArrow);
  if (hasPoint(m_hotPoint)) {
    const aPathNode node = static_cast<size_t>(m_hotPoint) < m_nodes.size() ? m_nodes[m_hotPoint] : aPathNode{};
    // A handle gets no menu; the function returns before setting m_menuOpen.
    if (m_hotKind == aPathNode::kHandle || node.kind == aPathNode::kHandle) return;
    if (m_type == kTypeBezier) {
      buildMenu({kSmoothNode, kStraightNode, kCornerNode, kSeparator, kFix, kSeparator, kDeleteNode});
      if (node.kind == aPathNode::kSmooth) checkMenuItem(kSmoothNode);
      if (node.kind == aPathNode::kStraight) checkMenuItem(kStraightNode);
      if (node.kind == aPathNode::kCorner) checkMenuItem(kCornerNode);
    } else {
      buildMenu({kFix, kSeparator, kDeleteNode});
    }
    if (node.fixed) checkMenuItem(kFix);
  } else if (m_points.empty()) {
    buildMenu({kAddCurve, kAddBezier, kSeparator, kLoad, kSeparator, kExit});
  } else {
    buildMenu({kClosedCurve, kSeparator, kShowPath, kSeparator, kShowAllNodes, kShowNoNodes, kShowSelectedNodes,
               kSeparator, kClear, kSeparator, kLoad, kSave, kSeparator, kExit});
    // m_nodeDisplay holds a menu item id, so it can be ticked directly.
    checkMenuItem(m_nodeDisplay);
    if (m_closed) checkMenuItem(kClosedCurve);
    if (m_pathDrawMode == 0) checkMenuItem(kShowPath);
  }
  m_menuOpen = 1;
}

float aCurves::measure(const std::string& text) const {
  if (!m_font) return 0;
  RECT box{0, 0, 0, 0};
  // DT_CALCRECT only measures; nothing is drawn.
  m_font->DrawTextA(text.c_str(), -1, &box, DT_CALCRECT, 0xFF000000);
  return static_cast<float>(box.right - box.left);
}

void aCurves::buildMenu(const std::vector<int32_t>& ids) {
  m_menu.items.clear();
  m_menu.ticks.clear();
  m_menu.rowTops.clear();
  float offset = kMargin;
  // The search starts from the empty caption, so longest is never null.
  const std::string* longest = &caption(kSeparator);
  for (int32_t id : ids) {
    if (id < 0 || id >= kItemCount) continue;
    // The longest caption is chosen by byte count, and only that one is measured in pixels.
    if (caption(id).size() > longest->size()) longest = &caption(id);
    m_menu.items.push_back(id);
    m_menu.ticks.push_back(false);
    m_menu.rowTops.push_back(m_menu.y + offset);
    // Example: Fix, separator, Delete give row tops y+3, y+19 and y+27 and a height of 46.
    offset += id == kSeparator ? kSeparatorHeight : kRowHeight;
  }
  m_menu.height = offset + kMargin;
  m_menu.width = measure(*longest) + kCaptionRoom;
  if (m_menu.x + m_menu.width > kScreenRight) m_menu.x -= m_menu.width;
  if (m_menu.y + m_menu.height > kScreenBottom) {
    m_menu.y -= m_menu.height;
    // Row tops were computed from the old y, so they move with the panel; x is read only when
    // drawing.
    for (float& top : m_menu.rowTops) top -= m_menu.height;
  }
}

void aCurves::checkMenuItem(int32_t id) {
  // Only the last matching entry is ticked.
  for (size_t i = m_menu.items.size(); i-- > 0;) {
    if (m_menu.items[i] == id) {
      m_menu.ticks[i] = true;
      return;
    }
  }
}

void aCurves::handleMenu(const Buttons& input) {
  m_menu.highlighted = aCurvesMenu::kNone;
  const float mx = static_cast<float>(m_mouseX), my = static_cast<float>(m_mouseY);
  // The top and bottom margins do not count as inside.
  bool inside = m_menu.x < mx && mx < m_menu.x + m_menu.width && m_menu.y + kMargin < my &&
                my < m_menu.y + m_menu.height - kMargin;
  if (inside) {
    for (size_t i = m_menu.items.size(); i-- > 0;) {
      // Separator rows cannot be highlighted.
      if (m_menu.items[i] != kSeparator && m_menu.rowTops[i] < my && my < m_menu.rowTops[i] + kRowHeight) {
        m_menu.highlighted = static_cast<uint8_t>(i);
        break;
      }
    }
  } else if (input.left == 2) {
    m_menuOpen = 0;
  }
  if (input.left == 1 && m_menu.highlighted != aCurvesMenu::kNone) runItem(m_menu.items[m_menu.highlighted]);
}

void aCurves::runItem(int32_t id) {
  m_menuOpen = 0;
  aPathNode* node = hasPoint(m_hotPoint) && static_cast<size_t>(m_hotPoint) < m_nodes.size() ? &m_nodes[m_hotPoint]
                                                                                               : nullptr;
  switch (id) {
    case kSmoothNode:
    case kStraightNode:
    case kCornerNode:
      // The three node item ids must follow kSmoothNode in the same order as the node kinds,
      // starting at kind 0.
      if (node) node->kind = id - kSmoothNode;
      break;
    case kFix:
      if (node) node->fixed = node->fixed ? 0 : 1;
      break;
    case kDeleteNode:
      // removePoint gets any non-negative hot point, including one without a node entry.
      if (m_hotPoint >= 0) removePoint(static_cast<uint32_t>(m_hotPoint));
      m_hotPoint = -1;
      break;
    case kAddCurve:
    case kAddBezier:
      setType(id == kAddCurve ? kTypeCurve : kTypeBezier);
      m_adding = 1;
      break;
    case kShowAllNodes:
    case kShowNoNodes:
    case kShowSelectedNodes:
      m_nodeDisplay = id;
      // Reopening at the same place shows the new tick at once.
      openMenu(false);
      break;
    case kShowPath:
      m_pathDrawMode = m_pathDrawMode == 0 ? 1 : 0;
      break;
    case kClosedCurve:
      setClosed(m_closed ? 0 : 1);
      break;
    case kClear:
      clear();
      break;
    case kSave:
      m_result = kResultSave;
      break;
    case kLoad:
      m_result = kResultLoad;
      break;
    case kExit:
      m_result = kResultExit;
      break;
    default:
      break;
  }
}

// ---- Drawing ----

void aCurves::draw() {
  // Nodes are drawn first, the path over them and the panel on top.
  if (m_nodeDisplay != kShowNoNodes) drawNodes();
  aTrajectory::draw();
  if (m_menuOpen) drawPanel();
}

void aCurves::drawNodes() {
  const int32_t count = static_cast<int32_t>(m_points.size());
  // Points are boxed from last to first, then the hot point is boxed again with the highlight
  // flag, so it ends on top.
  for (int32_t i = count - 1; i >= 0; --i) {
    const bool handle = static_cast<size_t>(i) < m_nodes.size() && m_nodes[i].kind == aPathNode::kHandle;
    if (m_type == kTypeBezier && handle) {
      if (isHiddenHandle(i)) continue;
      // Its anchor is the previous point when the next one is a handle too; a handle at the very
      // end (a foreign file) has none.
      int32_t next = i + 1;
      int32_t anchor = -1;
      if (next < count) {
        anchor = static_cast<size_t>(next) < m_nodes.size() && m_nodes[next].kind == aPathNode::kHandle ? i - 1 : next;
      }
      if (hasPoint(anchor)) {
        m_gdi.setColor(kHandleBlue);
        m_gdi.drawLine(float(m_points[i].X), float(m_points[i].Y), float(m_points[anchor].X), float(m_points[anchor].Y));
      }
    }
    m_gdi.setColor(kWhite);
    drawPointBox(m_points[i], false);
  }
  if (hasPoint(m_hotPoint)) {
    m_gdi.setColor(kWhite);
    drawPointBox(m_points[m_hotPoint], true);
  }
}

void aCurves::drawPanel() {
  const aCurvesMenu& menu = m_menu;
  m_gdi.setColor(kPanelGrey);
  m_gdi.drawRect(menu.x, menu.y, menu.width, menu.height, true);
  m_gdi.setColor(kDarkGrey);
  m_gdi.drawRect(menu.x, menu.y, menu.width, menu.height, false);
  m_gdi.setColor(kMidGrey);
  m_gdi.drawRect(menu.x + 1, menu.y + 1, menu.width - kPanelInset, menu.height - kPanelInset, false);
  // kNone fails this bounds test, so nothing is highlighted when no row is under the mouse.
  if (menu.highlighted < menu.items.size()) {
    m_gdi.drawRect(menu.x + kMargin, menu.rowTops[menu.highlighted], menu.width - float(kHandleDivisor), kRowHeight,
                   true);
  }
  // Begin and End bracket every caption drawn in the loop.
  if (m_font) m_font->Begin();
  for (size_t i = menu.items.size(); i-- > 0;) {
    const float top = menu.rowTops[i];
    if (menu.items[i] == kSeparator) {
      const float left = menu.x + kMargin + 1, right = menu.x + menu.width - kMargin - 1;
      m_gdi.setColor(kMidGrey);
      m_gdi.drawLine(left, top + kSeparatorLine, right, top + kSeparatorLine);
      m_gdi.setColor(kWhite);
      m_gdi.drawLine(left, top + kSeparatorLine + 1, right, top + kSeparatorLine + 1);
      continue;
    }
    if (m_font) {
      RECT box;
      box.left = static_cast<LONG>(menu.x) + static_cast<LONG>(kCaptionIndent);
      box.top = static_cast<LONG>(top);
      box.right = static_cast<LONG>(box.left + menu.width - kCaptionIndent - kMargin);
      box.bottom = box.top + static_cast<LONG>(kRowHeight);
      m_font->DrawTextA(caption(menu.items[i]).c_str(), -1, &box, DT_LEFT | DT_TOP, kBlack);
    }
    if (menu.ticks[i]) {
      m_gdi.setColor(kDarkGrey);
      // The tick sits 8 pixels in from the panel's left edge and 8 below the row top.
      m_gdi.drawEllipse(menu.x + 8, top + 8, kTickRadius, kTickRadius, true);
    }
  }
  if (m_font) m_font->End();
}
