// The jigsaw round: a picture cut into a grid of equal pieces that start scrambled so that none is
// in its place. The player swaps two pieces by clicking one and then the other; a piece that lands
// in its place locks there. The round is won when every piece is locked.
#pragma once

#include "game/bonus/bonus_round.h"

#include <cstdint>
#include <memory>
#include <vector>

class aImage;
class aSound;

class JigsawPuzzle : public BonusRound {
 public:
  // One place of the grid and the piece it shows now.
  struct Cell {
    float x = 0.0f;  // screen position of the place, fixed
    float y = 0.0f;
    int16_t sourceX = 0;  // the piece: its rectangle in the picture
    int16_t sourceY = 0;
    int16_t sourceWidth = 0;
    int16_t sourceHeight = 0;
    bool locked = false;
    float glowTimer = 0.0f;  // seconds since it locked
  };

  explicit JigsawPuzzle(aOptionsFile& level);
  ~JigsawPuzzle() override;

  void Update(float seconds) override;
  void Draw() override;
  // The photograph.
  std::vector<aRect> GetShownAreas() const override;

  uint32_t GetColumns() const { return m_columns; }
  uint32_t GetRows() const { return m_rows; }
  const Cell& GetCell(uint32_t column, uint32_t row) const { return m_cells[column][row]; }
  const Cell* GetSelected() const { return m_selected; }
  bool IsSwapping() const { return m_moving; }
  float GetOriginX() const { return m_originX; }
  float GetOriginY() const { return m_originY; }
  uint32_t GetCellWidth() const { return m_cellWidth; }
  uint32_t GetCellHeight() const { return m_cellHeight; }

 private:
  void ReadGrid(aOptionsFile& level);
  void Scramble();
  // The cell under the screen point, or null outside the picture.
  Cell* CellAt(int x, int y);
  bool IsHome(const Cell& cell) const;
  void DrawPiece(const Cell& cell, float x, float y, uint32_t color) const;
  void DrawEdges(float x, float y, const Cell& cell, uint32_t light, uint32_t dark, int thickness) const;

  std::vector<std::vector<Cell>> m_cells;  // [column][row]
  Cell* m_selected = nullptr;
  Cell* m_target = nullptr;
  bool m_moving = false;
  // Every piece is home: the win sound has played.
  bool m_whole = false;
  float m_dx = 0.0f;
  float m_dy = 0.0f;
  float m_timer = 0.0f;
  uint32_t m_columns = 1;
  uint32_t m_rows = 1;
  uint32_t m_cellWidth = 0;
  uint32_t m_cellHeight = 0;
  std::unique_ptr<aImage> m_picture;
  aSound* m_selectSound = nullptr;
  aSound* m_swapSound = nullptr;
  aSound* m_lockSound = nullptr;
  aSound* m_winSound = nullptr;
  GUI::Widget* m_guide = nullptr;
  aImage* m_edge = nullptr;
  float m_originX = 0.0f;
  float m_originY = 0.0f;
};
