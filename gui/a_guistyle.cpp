/*
 * Builds a nine-slice frame from script properties and draws it into rectangles. EndFillProperties
 * calls MakeFromScript, which looks up the image on the GUI server, sets the edge and interior
 * fill types, and cuts the nine source rectangles either with SliceAutomatically's 3 x 3 grid or
 * from each piece's rectangle property. Draw asks Layout where each piece goes, then tiles, copies
 * or scales that piece from the image. Layout and Draw only read what MakeFromScript wrote.
 */
#include "gui/a_guistyle.h"

#include "engine/gfx/a_image.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiscriptwords.h"
#include "gui/a_guiserver.h"
#include "platform/crt.h"

#include <algorithm>

namespace GUI {

namespace {

// A rectangle from a script, a negative size read as none.
aRect scriptRect(const std::string& text) {
  aShortRect rect;
  // strToRect fills signed 16-bit fields; a negative size becomes 0 so hasSize rejects the piece.
  strToRect(rect, text);
  return aRect{rect.x, rect.y, static_cast<uint16_t>(std::max<int16_t>(rect.width, 0)),
               static_cast<uint16_t>(std::max<int16_t>(rect.height, 0))};
}

aRect makeRect(int x, int y, int width, int height) {
  return aRect{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
}

// A piece with zero width or height is never placed.
bool hasSize(const aRect& rect) { return rect.width > 0 && rect.height > 0; }

}  // namespace

// Words compare without regard to case, and any other text gives kInvalidType.
int Style::ParseFillType(const std::string& word) {
  if (stricmp(word.c_str(), "none") == 0) return kNone;
  if (stricmp(word.c_str(), "stretch") == 0) return kStretch;
  if (stricmp(word.c_str(), "tile") == 0) return kTile;
  return kInvalidType;
}

Style::Style() { AddStyleProperties(); }

Style::~Style() = default;

void Style::AddStyleProperties() {
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kImage, Words::Image},
      {kAutoSlice, "AutoSlice"},
      {kEdgeGlobal, "EdgeGlobal"},
      {kFillTypeProp, "FillType"},
      {kTopLeftRect, "TopLeft"},
      {kTopRightRect, "TopRight"},
      {kBottomLeftRect, "BottomLeft"},
      {kBottomRightRect, "BottomRight"},
      {kLeftRect, "Left"},
      {kTopRect, "Top"},
      {kRightRect, "Right"},
      {kBottomRect, "Bottom"},
      {kInteriorRect, "Interior"},
      {kEdgeLeftProp, "EdgeLeft"},
      {kEdgeRightProp, "EdgeRight"},
      {kEdgeTopProp, "EdgeTop"},
      {kEdgeBottomProp, "EdgeBottom"},
  };
  // Adding a property id without a name here fails to compile.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every style property has a name");
  // Each property is stored at its id's index in m_props, which the lookups in MakeFromScript rely
  // on.
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
}

void Style::EndFillProperties() {
  PropertySet::EndFillProperties();
  // Runs after the base has taken in the changed properties.
  MakeFromScript();
}

void Style::MakeFromScript() {
  Server* server = Server::getSingleton();
  // The image is looked up again on every rebuild and is null without a server.
  m_image = server ? server->GetImage(m_props[kImage].text) : nullptr;

  // When EdgeGlobal is set it gives all four edges one type, and the separate edge properties are
  // not read.
  if (m_props[kEdgeGlobal].changed) {
    const int type = ParseFillType(m_props[kEdgeGlobal].text);
    // An invalid word is logged and leaves the edge types as they were.
    if (type == kInvalidType) {
      writeLog("Style::MakeFromScript - invalid EdgeType = '%s'", m_props[kEdgeGlobal].text.c_str());
    } else {
      std::fill(std::begin(m_edgeTypes), std::end(m_edgeTypes), type);
    }
  } else {
    const struct {
      PropertyId id;
      Edge edge;
    } kEdges[] = {{kEdgeLeftProp, kEdgeLeft}, {kEdgeRightProp, kEdgeRight}, {kEdgeTopProp, kEdgeTop}, {kEdgeBottomProp, kEdgeBottom}};
    for (const auto& entry : kEdges) {
      // Each edge property is parsed whether or not it was set; text other than the three words is
      // logged and leaves that edge's type unchanged.
      const int type = ParseFillType(m_props[entry.id].text);
      if (type == kInvalidType) {
        // The log names no edge, as the original line did.
        writeLog("Style::MakeFromScript - invalid %s = '%s'", "NAME", m_props[entry.id].text.c_str());
      } else {
        m_edgeTypes[entry.edge] = type;
      }
    }
  }

  // An invalid word leaves the interior's fill type as it was.
  const int fill = ParseFillType(m_props[kFillTypeProp].text);
  if (fill == kInvalidType) {
    writeLog("Style::MakeFromScript - invalid FillType = '%s'", m_props[kFillTypeProp].text.c_str());
  } else {
    m_fillType = fill;
  }

  // AutoSlice replaces every piece rectangle and returns before the separate rectangle properties
  // are read.
  if (m_props[kAutoSlice].changed) {
    SliceAutomatically(m_props[kAutoSlice].text);
    return;
  }
  for (Piece piece : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
    // kTopLeftRect + piece works because the Piece order and the rectangle property order match,
    // from the top-left corner through to the interior.
    m_pieces[piece] = scriptRect(m_props[kTopLeftRect + piece].text);
  }
  const struct {
    Piece piece;
    Edge edge;
  } kEdgePieces[] = {{kLeft, kEdgeLeft}, {kTop, kEdgeTop}, {kRight, kEdgeRight}, {kBottom, kEdgeBottom}};
  for (const auto& entry : kEdgePieces) {
    // An edge of type none keeps its old rectangle, which Layout never places.
    if (m_edgeTypes[entry.edge] != kNone) m_pieces[entry.piece] = scriptRect(m_props[kTopLeftRect + entry.piece].text);
  }
  if (m_fillType != kNone) m_pieces[kInterior] = scriptRect(m_props[kInteriorRect].text);
}

// A 3 x 3 grid of equal cells over the area; what the division leaves over on the right and at the
// bottom is not used.
void Style::SliceAutomatically(const std::string& text) {
  aRect area;
  if (stricmp(text.c_str(), "all") == 0) {
    // The word "all", in any case, takes the whole image; without an image the area is 0 x 0 and
    // every cell is empty.
    area = aRect{0, 0, m_image ? m_image->getWidth() : uint16_t{0}, m_image ? m_image->getHeight() : uint16_t{0}};
  } else {
    area = scriptRect(text);
  }
  // For example, an area 100 x 61 gives cells 33 x 20, so one column and one row of pixels are
  // left over.
  const int cellWidth = area.width / 3;
  const int cellHeight = area.height / 3;
  const struct {
    Piece piece;
    int column, row;
  } kCells[] = {{kTopLeft, 0, 0}, {kTopRight, 2, 0}, {kBottomLeft, 0, 2}, {kBottomRight, 2, 2}, {kLeft, 0, 1},
                {kTop, 1, 0},     {kRight, 2, 1},    {kBottom, 1, 2},     {kInterior, 1, 1}};
  for (const auto& cell : kCells) {
    // Each cell is offset from the area's origin by its column and row times the cell size.
    m_pieces[cell.piece] =
        makeRect(area.x + cell.column * cellWidth, area.y + cell.row * cellHeight, cellWidth, cellHeight);
  }
}

std::vector<Style::Placement> Style::Layout(const aRect& r) const {
  std::vector<Placement> placements;
  // Stretched pieces and tiled areas alike need a source with size and room to fill.
  auto add = [&](Piece piece, int type, int x, int y, int width, int height) {
    // Corners pass kStretch, so only the size checks apply to them; an edge or interior gets no
    // room when the destination is smaller than the pieces around it.
    if (type == kNone || type == kInvalidType || !hasSize(m_pieces[piece]) || width <= 0 || height <= 0) return;
    placements.push_back(Placement{piece, makeRect(x, y, width, height), type == kTile});
  };
  const aRect& tl = m_pieces[kTopLeft];
  const aRect& tr = m_pieces[kTopRight];
  const aRect& bl = m_pieces[kBottomLeft];
  const aRect& br = m_pieces[kBottomRight];
  const aRect& left = m_pieces[kLeft];
  const aRect& top = m_pieces[kTop];
  const aRect& right = m_pieces[kRight];
  const aRect& bottom = m_pieces[kBottom];

  // The interior is placed by the edge pieces' sizes, not the corners'.
  add(kInterior, m_fillType, r.x + left.width, r.y + top.height, r.width - right.width - left.width,
      r.height - bottom.height - top.height);
  // The top edge spans the gap between the corners: for a width of 200 with 16-wide corners it
  // starts 16 in and is 168 wide.
  add(kTop, m_edgeTypes[kEdgeTop], r.x + tl.width, r.y, r.width - tl.width - tr.width, top.height);
  add(kBottom, m_edgeTypes[kEdgeBottom], r.x + bl.width, r.y + r.height - bottom.height, r.width - bl.width - br.width,
      bottom.height);
  add(kLeft, m_edgeTypes[kEdgeLeft], r.x, r.y + tl.height, left.width, r.height - tl.height - bl.height);
  add(kRight, m_edgeTypes[kEdgeRight], r.x + r.width - right.width, r.y + tr.height, right.width,
      r.height - tr.height - br.height);
  // Corners keep their source size, so Draw copies them without scaling.
  add(kTopLeft, kStretch, r.x, r.y, tl.width, tl.height);
  add(kTopRight, kStretch, r.x + r.width - tr.width, r.y, tr.width, tr.height);
  add(kBottomLeft, kStretch, r.x, r.y + r.height - bl.height, bl.width, bl.height);
  add(kBottomRight, kStretch, r.x + r.width - br.width, r.y + r.height - br.height, br.width, br.height);
  return placements;
}

void Style::Draw(const aRect& destination, uint32_t color) const {
  // The top byte of the ARGB colour is alpha; when it is 0 nothing is drawn.
  if (!m_image || (color >> 24) == 0) return;
  for (const Placement& placement : Layout(destination)) {
    const aRect& source = m_pieces[placement.piece];
    const aRect& target = placement.destination;
    if (placement.tiled) {
      DrawImageTiled(m_image, source, target, color);
    } else if (target.width == source.width && target.height == source.height) {
      m_image->drawRectAt(target.x, target.y, &source, color);
    } else {
      // Layout admits only sources with size, so neither divisor is 0; a source 16 wide stretched
      // to 168 scales by 10.5.
      const float scale[2] = {static_cast<float>(target.width) / source.width,
                              static_cast<float>(target.height) / source.height};
      m_image->drawRectAt(target.x, target.y, &source, color, scale);
    }
  }
}

}  // namespace GUI
