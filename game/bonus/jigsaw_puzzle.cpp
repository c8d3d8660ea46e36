/*
 * The jigsaw round cuts the picture named by the level into a grid read from the level, scrambles
 * the pieces so none starts at home, and lets the player swap two unlocked pieces by pressing one
 * and then the other. Cells never move: each keeps a fixed screen place and a source rectangle of
 * the picture, and a swap trades only the source rectangles once the slide animation has run.
 * m_selected and m_target point into m_cells, and Scramble clears both whenever it rebuilds the
 * grid. The round finishes when every cell is locked and every lock flash has faded.
 */
#include "game/bonus/jigsaw_puzzle.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guistaticimage.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Registration runs during static initialisation; the flag is kept only so that the call happens.
const bool s_registered =
    BonusRoundFactory::GetInstance().RegisterClass(names::kJigsawClass, &BonusRoundFactory::Create<JigsawPuzzle>);

// The picture is centred on this point of the screen.
constexpr int kCentreX = 470;
constexpr int kCentreY = 300;
// More pieces than this a side is a data error.
constexpr int32_t kMaxPiecesPerSide = 32;
// The mode handed to setBlendMode for the lock flash and the selection pulse; the previous mode is
// restored after each.
constexpr int32_t kAdditiveBlend = 1;
// Looks: the bevel of a loose piece, the selection frame and its pulse.
constexpr uint32_t kBevelLight = 0x90FFF4D6u;
constexpr uint32_t kBevelDark = 0xB0000000u;
constexpr int kBevelThickness = 2;
constexpr uint32_t kFrameColor = 0xFFE8CF8Au;
constexpr int kFrameThickness = 3;
constexpr float kPulseSpeed = 6.0f;

}  // namespace

JigsawPuzzle::JigsawPuzzle(aOptionsFile& level) : BonusRound(names::kJigsawName, level) {
  aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr;
  if (sounds) {
    getSounds(sounds, names::kBonusSoundGroup,
              {{names::kJigsawSelectSound, &m_selectSound},
               {names::kJigsawSwapSound, &m_swapSound},
               {names::kJigsawLockSound, &m_lockSound},
               {names::kJigsawWinSound, &m_winSound}});
  }
  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    m_edge = images->getImage(names::kJigsawEdgeImage, ImageGroup());
  }

  // The round owns the picture, and the guide widget gets a raw pointer to it; the destructor
  // hides the guide.
  const std::string file = names::kJigsawPicturePrefix + level.getString(names::kJigsawImageKey) + names::kJigsawPictureSuffix;
  m_picture = std::make_unique<aImage>(file, kImageFormat0565, kImageFormat8888);
  // Integer halving centres the picture: a 401-pixel-wide picture gives 470 - 200 = 270.
  m_originX = static_cast<float>(kCentreX - m_picture->getWidth() / 2);
  m_originY = static_cast<float>(kCentreY - m_picture->getHeight() / 2);
  // The grid must be read before the cell size, which divides by it; on bad data ReadGrid leaves
  // m_columns and m_rows unchanged.
  ReadGrid(level);
  // Leftover pixels are never drawn: 401 pixels in 4 columns gives cells 100 wide, and the last
  // column of pixels is dropped.
  m_cellWidth = m_picture->getWidth() / m_columns;
  m_cellHeight = m_picture->getHeight() / m_rows;

  m_guide = guiutil::inside(guiutil::root(), names::kJigsawWidget);
  if (auto* guide = dynamic_cast<GUI::StaticImage*>(m_guide)) {
    guide->SetImage(m_picture.get());
    // A picture with no width leaves the guide hidden.
    guide->SetVisible(m_picture->getWidth() > 0);
  } else {
    writeLog("JigsawPuzzle::JigsawPuzzle - image widget '%s' not found", names::kJigsawWidget);
  }

  Scramble();
}

JigsawPuzzle::~JigsawPuzzle() {
  if (m_guide) m_guide->SetVisible(false);
}

void JigsawPuzzle::ReadGrid(aOptionsFile& level) {
  if (m_picture->getWidth() == 0 || m_picture->getHeight() == 0) {
    // Nothing to cut: one piece, already in place, so the round does not hold the level up.
    writeLog("JigsawPuzzle::JigsawPuzzle - no picture, the puzzle is solved at once");
    return;
  }
  std::vector<int32_t> grid;
  level.getIntList(grid, level.getSectionName(), names::kJigsawGridKey);
  // The grid must be exactly two positive numbers, columns and then rows.
  if (grid.size() != 2 || grid[0] < 1 || grid[1] < 1) {
    writeLog("JigsawPuzzle::JigsawPuzzle - bad grid '%s', one piece used", level.getString(names::kJigsawGridKey).c_str());
    return;
  }
  // Every piece at least a pixel wide and high.
  const int32_t columns = std::min({grid[0], kMaxPiecesPerSide, static_cast<int32_t>(m_picture->getWidth())});
  const int32_t rows = std::min({grid[1], kMaxPiecesPerSide, static_cast<int32_t>(m_picture->getHeight())});
  if (columns != grid[0] || rows != grid[1]) {
    writeLog("JigsawPuzzle::JigsawPuzzle - grid %d x %d cut down to %d x %d", grid[0], grid[1], columns, rows);
  }
  m_columns = static_cast<uint32_t>(columns);
  m_rows = static_cast<uint32_t>(rows);
}

void JigsawPuzzle::Scramble() {
  const uint32_t count = m_columns * m_rows;
  // Each place gives its piece to a strictly later one: the pieces form one cycle, none at home.
  std::vector<uint32_t> piece(count);
  std::iota(piece.begin(), piece.end(), 0u);
  // j lies in 0 to count-k-2, so piece k goes to a place after k; the divisor is never zero
  // because k + 1 < count. With count 2, j is 0 and the result is [1, 0]; with count 1 the loop
  // does not run.
  for (uint32_t k = 0; k + 1 < count; ++k) {
    const uint32_t j = static_cast<uint32_t>(crtRand()) % (count - k - 1);
    std::swap(piece[k], piece[k + 1 + j]);
  }
  // Cells are indexed [column][row]. The place at row*columns+column shows piece p, whose source
  // lies at column p % columns and row p / columns.
  m_cells.assign(m_columns, std::vector<Cell>(m_rows));
  for (uint32_t row = 0; row < m_rows; ++row) {
    for (uint32_t column = 0; column < m_columns; ++column) {
      const uint32_t p = piece[row * m_columns + column];
      Cell& cell = m_cells[column][row];
      cell.sourceX = static_cast<int16_t>((p % m_columns) * m_cellWidth);
      cell.sourceY = static_cast<int16_t>((p / m_columns) * m_cellHeight);
      cell.sourceWidth = static_cast<int16_t>(m_cellWidth);
      cell.sourceHeight = static_cast<int16_t>(m_cellHeight);
      // These screen positions are set only here; a swap changes the source rectangles alone.
      cell.x = m_originX + static_cast<float>(column * m_cellWidth);
      cell.y = m_originY + static_cast<float>(row * m_cellHeight);
      // Only a puzzle of one piece starts with a piece at home; it is solved from the start.
      cell.locked = IsHome(cell);
      // A piece at home from the start never flashes.
      cell.glowTimer = cell.locked ? names::kJigsawGlowTime : 0.0f;
    }
  }
  m_selected = m_target = nullptr;
  m_moving = false;
}

bool JigsawPuzzle::IsHome(const Cell& cell) const {
  // The exact float comparison holds because both sides are the origin plus a whole number of
  // pixels.
  return cell.x == m_originX + cell.sourceX && cell.y == m_originY + cell.sourceY;
}

JigsawPuzzle::Cell* JigsawPuzzle::CellAt(int x, int y) {
  // Zero cell sizes come from an empty picture and would otherwise divide by zero.
  if (m_cellWidth == 0 || m_cellHeight == 0) return nullptr;
  const int left = static_cast<int>(m_originX), top = static_cast<int>(m_originY);
  // The check comes before the unsigned cast, so a point left of or above the picture cannot wrap
  // into a large column.
  if (x < left || y < top) return nullptr;
  const uint32_t column = static_cast<uint32_t>(x - left) / m_cellWidth;
  const uint32_t row = static_cast<uint32_t>(y - top) / m_cellHeight;
  if (column >= m_columns || row >= m_rows) return nullptr;
  return &m_cells[column][row];
}

void JigsawPuzzle::Update(float seconds) {
  const aInputServer* input = appInputServer();
  // Presses are ignored while a swap slides, and locked cells cannot be picked. Pressing the
  // selected cell deselects it, pressing another starts the swap, and the first press selects.
  if (input && !m_moving) {
    int32_t x = 0, y = 0;
    input->getCursorPos(x, y);
    Cell* cell = CellAt(x, y);
    if (cell && !cell->locked && input->getButtonState(0) == aInputServer::kPressed) {
      if (cell == m_selected) {
        m_selected = nullptr;
      } else if (m_selected) {
        m_target = cell;
        m_dx = m_target->x - m_selected->x;
        m_dy = m_target->y - m_selected->y;
        m_moving = true;
        m_timer = 0.0f;
        Play(m_swapSound);
      } else {
        m_selected = cell;
        m_timer = 0.0f;
        Play(m_selectSound);
      }
    }
  }

  // One timer drives both the selection pulse and the swap slide, and it is reset whenever either
  // one starts.
  m_timer += seconds;
  // complete means no cell is unlocked; settled means every locked cell's glow timer has reached
  // the glow time.
  bool complete = true, settled = true;
  for (auto& column : m_cells) {
    for (Cell& cell : column) {
      if (cell.locked) {
        cell.glowTimer += seconds;
        settled = settled && cell.glowTimer >= names::kJigsawGlowTime;
      } else {
        complete = false;
      }
    }
  }
  // m_whole makes the win sound play only once.
  if (complete && !m_whole) {
    m_whole = true;
    Play(m_winSound);
  }
  // The photograph is seen whole, its last flash faded, before the round ends.
  if (complete && settled && !IsFinished()) Finish();

  if (m_moving && m_timer >= names::kJigsawSwapTime) {
    // Trading the source rectangles moves the pieces. Both cells are then tested, because either
    // one may have landed home.
    std::swap(m_selected->sourceX, m_target->sourceX);
    std::swap(m_selected->sourceY, m_target->sourceY);
    std::swap(m_selected->sourceWidth, m_target->sourceWidth);
    std::swap(m_selected->sourceHeight, m_target->sourceHeight);
    bool locked = false;
    for (Cell* cell : {m_selected, m_target}) {
      if (IsHome(*cell)) {
        cell->locked = true;
        cell->glowTimer = 0.0f;
        locked = true;
      }
    }
    if (locked) Play(m_lockSound);
    m_moving = false;
    m_selected = m_target = nullptr;
  }
}

void JigsawPuzzle::DrawPiece(const Cell& cell, float x, float y, uint32_t color) const {
  const aRect source{cell.sourceX, cell.sourceY, static_cast<uint16_t>(cell.sourceWidth),
                     static_cast<uint16_t>(cell.sourceHeight)};
  const float position[2] = {x, y};
  m_picture->draw(position, &source, color);
}

void JigsawPuzzle::DrawEdges(float x, float y, const Cell& cell, uint32_t light, uint32_t dark, int thickness) const {
  // The four bars come from stretching the edge image. With w = 100 and t = 2 they are: top 100x2
  // at (0,0), left 2x98 at (0,2), bottom 98x2 at (2,98), right 2x96 at (98,2). Pieces smaller than
  // two thicknesses get no bevel.
  const float w = cell.sourceWidth, h = cell.sourceHeight, t = static_cast<float>(thickness);
  if (!m_edge || m_edge->getWidth() == 0 || m_edge->getHeight() == 0 || w < 2 * t || h < 2 * t) return;
  const float edgeW = m_edge->getWidth(), edgeH = m_edge->getHeight();
  auto bar = [&](float left, float top, float width, float height, uint32_t color) {
    const float scale[2] = {width / edgeW, height / edgeH};
    m_edge->drawAt(left, top, color, scale);
  };
  bar(x, y, w, t, light);          // top
  bar(x, y + t, t, h - t, light);  // left
  bar(x + t, y + h - t, w - t, t, dark);      // bottom
  bar(x + w - t, y + t, t, h - 2 * t, dark);  // right
}

void JigsawPuzzle::Draw() {
  aGraphServer* graphics = appGraphServer();
  if (!graphics || m_picture->getWidth() == 0) return;
  const int32_t blend = graphics->getBlendMode();

  for (auto& column : m_cells) {
    for (Cell& cell : column) {
      // The swapping pair is skipped here and drawn sliding after the grid, so it appears on top.
      if (m_moving && (&cell == m_selected || &cell == m_target)) continue;
      DrawPiece(cell, cell.x, cell.y, 0xFFFFFFFFu);
      if (cell.locked) {
        // A flash that fades as the piece settles.
        const float glow = 1.0f - cell.glowTimer / names::kJigsawGlowTime;
        if (glow > 0.0f) {
          graphics->setBlendMode(kAdditiveBlend);
          DrawPiece(cell, cell.x, cell.y, withAlpha(0xFFFFFF, glow * 0.8f));
          graphics->setBlendMode(blend);
        }
      } else if (&cell != m_selected) {
        DrawEdges(cell.x, cell.y, cell, kBevelLight, kBevelDark, kBevelThickness);
      }
    }
  }

  if (m_moving) {
    // The two pieces slide toward each other's places: with m_dx = 100 at the halfway point, the
    // selected piece is drawn 50 to the right and the target 50 to the left.
    const float part = std::min(m_timer / names::kJigsawSwapTime, 1.0f);
    const float toX = part * m_dx, toY = part * m_dy;
    DrawPiece(*m_target, m_target->x - toX, m_target->y - toY, 0xFFFFFFFFu);
    DrawEdges(m_target->x - toX, m_target->y - toY, *m_target, kFrameColor, kFrameColor, kFrameThickness);
    DrawPiece(*m_selected, m_selected->x + toX, m_selected->y + toY, 0xFFFFFFFFu);
    DrawEdges(m_selected->x + toX, m_selected->y + toY, *m_selected, kFrameColor, kFrameColor, kFrameThickness);
  } else if (m_selected) {
    // The pulse alpha swings between 0.10 and 0.40.
    const float pulse = 0.25f + 0.15f * std::sin(m_timer * kPulseSpeed);
    graphics->setBlendMode(kAdditiveBlend);
    DrawPiece(*m_selected, m_selected->x, m_selected->y, withAlpha(0xFFE8B0, pulse));
    graphics->setBlendMode(blend);
    DrawEdges(m_selected->x, m_selected->y, *m_selected, kFrameColor, kFrameColor, kFrameThickness);
  }
}

std::vector<aRect> JigsawPuzzle::GetShownAreas() const {
  // The area covers only the cut cells, without the leftover pixels.
  return {aRect{static_cast<int16_t>(m_originX), static_cast<int16_t>(m_originY), static_cast<uint16_t>(m_columns * m_cellWidth),
                static_cast<uint16_t>(m_rows * m_cellHeight)}};
}
