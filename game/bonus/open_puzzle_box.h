// The puzzle-box round, in two parts. First the twelve hour plaques lying beside Sir Aubrey's puzzle
// box are dragged into the twelve places of the dial on its lid; a plaque let go snaps into the free
// place it covers most, and the lid slides open once every plaque is at its own hour. Then the
// letter that lay inside comes up with the jeweller's glass beside it, clear of its lines; the
// player takes the glass and reads the letter: resting the glass on a detail for a moment notes it,
// and three noted details win the round.
#pragma once

#include "game/bonus/bonus_round.h"

#include <array>
#include <cstdint>

class aImage;
class aSound;

class OpenPuzzleBox : public BonusRound {
 public:
  static constexpr int32_t kPieceCount = 12;
  static constexpr int32_t kSpotCount = 5;
  static constexpr int32_t kSpotsToFind = 3;
  // The lid's top once it is open.
  static constexpr float kLidOpen = 340.0f;
  // The lens follows the pointer, held at this point of its picture: the glass's middle, where the
  // pointer is, hidden while the glass is in hand.
  static constexpr int32_t kLensHoldX = 56;
  static constexpr int32_t kLensHoldY = 56;

  struct Place {
    int32_t id = 0;
    bool occupied = false;
    int16_t x = 0;  // on the closed lid
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
  };

  struct Piece {
    int32_t id = 0;
    bool placed = false;
    const aImage* image = nullptr;  // the plaques' row; this plaque's square of it
    int16_t sourceX = 0;
    const aImage* shadow = nullptr;
    const aImage* highlight = nullptr;
    const aImage* rest = nullptr;
    float hoverTimer = 0.0f;
    bool hovered = false;
    bool dragged = false;
    int32_t homeX = 0;  // where it lies loose
    int32_t homeY = 0;
    int32_t x = 0;  // its rectangle's corner: the shadow's; the plaque lies 5 pixels right and below
    int32_t y = 0;
    Place* place = nullptr;
  };

  explicit OpenPuzzleBox(aOptionsFile& level);
  ~OpenPuzzleBox() override;

  void Update(float seconds) override;
  void Draw() override;
  // The letter's written part once it is read, and the rings round the details noted in it.
  std::vector<aRect> GetShownAreas() const override;
  void Start() override;
  void Stop() override;
  void LoadResources() override;

  const Piece& GetPiece(int32_t index) const { return m_pieces[index]; }
  const Place& GetPlace(int32_t index) const { return m_places[index]; }
  const Piece* GetDragged() const { return m_dragged; }
  const Piece* GetHovered() const { return m_hovered; }
  bool IsOpened() const { return m_opened; }
  float GetLidPosition() const { return m_lidPosition; }
  bool IsSearching() const { return m_searching; }
  float GetLensX() const { return m_lensX; }
  float GetLensY() const { return m_lensY; }
  int32_t GetSearchedSpot() const { return m_searchedSpot; }
  int32_t GetFoundCount() const { return m_foundCount; }
  uint32_t GetFoundMask() const { return m_foundMask; }
  float GetDwell() const { return m_dwell; }

 private:
  void MakePlaces();
  void MakePieces();
  void UpdatePieces(int32_t x, int32_t y, bool pressed, float seconds);
  // The pointer is hidden while the glass is in hand: the glass is what the player holds.
  void ShowPointer(bool shown) const;
  void Drop(Piece& piece);
  void UpdateOpening(float seconds);
  void UpdateLens(int32_t x, int32_t y, bool pressed, float seconds);
  void EndSearch();
  void DrawPiece(const Piece& piece, float dy) const;
  void DrawLetter(float alpha) const;
  void DrawLens() const;

  GUI::Widget* m_counter = nullptr;
  aImage* m_lens = nullptr;
  aImage* m_scene = nullptr;
  std::array<Place, kPieceCount> m_places;
  std::array<Piece, kPieceCount> m_pieces;
  Piece* m_dragged = nullptr;
  Piece* m_hovered = nullptr;
  int32_t m_dragX = 0;  // the pointer less the piece's corner when it was picked up
  int32_t m_dragY = 0;
  float m_lensX = 0.0f;
  float m_lensY = 0.0f;
  bool m_opened = false;
  float m_openingTimer = 0.0f;
  bool m_messageShown = false;
  bool m_searching = false;
  // The letter is read: the glass is laid down out of the way, and the pointer is back.
  bool m_glassLaidDown = false;
  int32_t m_searchedSpot = -1;
  int32_t m_foundCount = 0;
  float m_dwell = 0.0f;
  uint32_t m_foundMask = 0;
  float m_lidPosition = 0.0f;
  aImage* m_box = nullptr;
  aImage* m_lid = nullptr;
  aImage* m_plaques = nullptr;
  aImage* m_shadow = nullptr;
  aImage* m_highlight = nullptr;
  aImage* m_rest = nullptr;
  aImage* m_letter = nullptr;
  aImage* m_mark = nullptr;
  aSound* m_pickUpSound = nullptr;
  aSound* m_snapSound = nullptr;
  aSound* m_returnSound = nullptr;
  aSound* m_openingSound = nullptr;
  aSound* m_lensSound = nullptr;
  aSound* m_searchingSound = nullptr;
  aSound* m_foundSound = nullptr;
};
