// A nine-slice frame: four corners, four edges and an interior cut from one image and drawn into
// any rectangle, each edge and the interior left out, stretched or tiled. Made by "style" sections
// of GUI scripts and owned by the GUI server by name; style buttons and windows draw their frames
// with it.
#pragma once

#include "engine/gfx/a_rect.h"
#include "gui/a_guiproperty.h"
#include "gui/a_guipropertyset.h"

#include <cstdint>
#include <string>
#include <vector>

class aImage;

namespace GUI {

class Style : public PropertySet {
 public:
  enum Piece { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kLeft, kTop, kRight, kBottom, kInterior, kPieceCount };
  enum Edge { kEdgeLeft, kEdgeTop, kEdgeRight, kEdgeBottom, kEdgeCount };
  // How an edge or the interior is drawn; 0 is what the word parser gives for any other word.
  enum FillType { kInvalidType = 0, kNone = 1, kStretch = 2, kTile = 3 };

  // One piece as Draw puts it on the screen: stretched from its source to the destination (a corner's
  // destination is its own size), or tiled over it.
  struct Placement {
    Piece piece;
    aRect destination;
    bool tiled;
  };

  // "none", "stretch", "tile" in any case; 0 otherwise.
  static int ParseFillType(const std::string& word);

  Style();
  ~Style() override;

  void EndFillProperties() override;
  // Builds the style from its properties: image, edge and fill types, and the pieces, cut
  // automatically or read from their rectangles.
  void MakeFromScript();
  // Draws the frame into the destination (screen pixels), every piece modulated by the ARGB colour.
  // Nothing without an image or with a colour of alpha 0.
  virtual void Draw(const aRect& destination, uint32_t color) const;

  // What Draw draws into the destination, in drawing order: interior, top, bottom, left and right
  // edges, then the corners. Pieces without width or height, and edges and interiors without room,
  // are left out.
  std::vector<Placement> Layout(const aRect& destination) const;

  const aImage* GetImage() const { return m_image; }
  const aRect& GetPiece(Piece piece) const { return m_pieces[piece]; }
  int GetFillType() const { return m_fillType; }
  int GetEdgeType(Edge edge) const { return m_edgeTypes[edge]; }

 private:
  enum PropertyId {
    kImage,
    kAutoSlice,
    kEdgeGlobal,
    kFillTypeProp,
    kTopLeftRect,
    kTopRightRect,
    kBottomLeftRect,
    kBottomRightRect,
    kLeftRect,
    kTopRect,
    kRightRect,
    kBottomRect,
    kInteriorRect,
    kEdgeLeftProp,
    kEdgeRightProp,
    kEdgeTopProp,
    kEdgeBottomProp,
    kPropertyCount
  };

  void AddStyleProperties();
  void SliceAutomatically(const std::string& text);

  const aImage* m_image = nullptr;
  aRect m_pieces[kPieceCount];
  int m_fillType = kNone;
  int m_edgeTypes[kEdgeCount] = {kNone, kNone, kNone, kNone};
  Property m_props[kPropertyCount];
};

}  // namespace GUI
