/*
 * Runs a three-phase bonus round, and Update picks the phase from m_opened and m_openingTimer.
 * First the player clicks plaques up and clicks them down into the places of a dial; m_hovered and
 * m_dragged point into m_pieces, each Piece points at its Place, and Place::occupied keeps two
 * plaques out of one place. Once every plaque sits in the place with its own id, the lid slides
 * open over a timed ease. Then the player picks up a lens and holds it over details of a letter
 * until kSpotsToFind are found. Draw, LoadResources and GetShownAreas follow the same phase flags.
 */
#include "game/bonus/open_puzzle_box.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_format.h"
#include "engine/util/a_log.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/level_names.h"
#include "game/core/names.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guiserver.h"
#include "gui/a_guiwidget.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The constant exists only so the factory registration runs during static initialisation, before
// any level asks for this class by name.
const bool s_registered =
    BonusRoundFactory::GetInstance().RegisterClass(names::kPuzzleBoxClass, &BonusRoundFactory::Create<OpenPuzzleBox>);

// A piece's rectangle is its plaque and this margin at the top and left, which hovering and
// dropping leave out; it lies in a place this far left of and above the place's corner.
constexpr int32_t kMargin = 7;
// Drop stores a placed piece at its place's corner minus these offsets, and MakePlaces adds them
// back, so the two must stay in step.
constexpr int32_t kPlacedLeft = 7;
constexpr int32_t kPlacedUp = 5;
// The plaque is drawn this far right of and below its shadow.
constexpr float kLift = 5.0f;
// The board the letter covers, and the large letter's size when its picture is missing.
constexpr int32_t kBoardWidth = 660;
constexpr int32_t kBoardHeight = 600;
// When the scene picture reports no size, UpdateLens takes it as the board times this scale, which
// gives 1320 x 1200.
constexpr int32_t kSceneScale = 2;
constexpr float kPi = 3.14159265f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Gives the overlap area of two axis-aligned rectangles, or zero when they only touch or lie
// apart. For example, a 10 x 10 rectangle at (0, 0) and a 10 x 10 place at (5, 5) give width
// min(10, 15) - max(0, 5) = 5 and height 5, so the area is 25.
int32_t overlap(int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight, const OpenPuzzleBox::Place& place) {
  const int32_t width = std::min(aX + aWidth, place.x + place.width) - std::max(aX, static_cast<int32_t>(place.x));
  const int32_t height = std::min(aY + aHeight, place.y + place.height) - std::max(aY, static_cast<int32_t>(place.y));
  return width > 0 && height > 0 ? width * height : 0;
}

// The picture drawn centred on the plaque lying at (x, y).
void drawCentred(const aImage* image, float x, float y, uint32_t color) {
  if (!image) return;
  const float inset = static_cast<float>(names::kPuzzleBoxTile);
  // The picture is centred in a tile-sized square whose corner is (x, y), so a picture 20 pixels
  // narrower than the tile starts 10 pixels in.
  image->drawAt(x + (inset - image->getWidth()) / 2.0f, y + (inset - image->getHeight()) / 2.0f, color);
}

}  // namespace

// If a manager is missing, its sound or image pointers stay null, and the drawing and sound code
// tests them before use.
OpenPuzzleBox::OpenPuzzleBox(aOptionsFile& level) : BonusRound(names::kPuzzleBoxName, level) {
  if (aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr) {
    getSounds(sounds, names::kBonusSoundGroup,
              {{names::kPuzzleBoxPickUpSound, &m_pickUpSound},
               {names::kPuzzleBoxSnapSound, &m_snapSound},
               {names::kPuzzleBoxReturnSound, &m_returnSound},
               {names::kPuzzleBoxOpeningSound, &m_openingSound},
               {names::kPuzzleBoxLensSound, &m_lensSound},
               {names::kPuzzleBoxSearchingSound, &m_searchingSound},
               {names::kPuzzleBoxFoundSound, &m_foundSound}});
  }
  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    getImages(images, ImageGroup(),
              {{names::kPuzzleBoxBoxImage, &m_box},
               {names::kPuzzleBoxLidImage, &m_lid},
               {names::kPuzzleBoxPlaquesImage, &m_plaques},
               {names::kPuzzleBoxShadowImage, &m_shadow},
               {names::kPuzzleBoxHighlightImage, &m_highlight},
               {names::kPuzzleBoxRestImage, &m_rest},
               {names::kPuzzleBoxSceneImage, &m_scene},
               {names::kPuzzleBoxLetterImage, &m_letter},
               {names::kPuzzleBoxLensImage, &m_lens},
               {names::kPuzzleBoxMarkImage, &m_mark}});
  }
  // A plaque sheet that is too narrow is only logged, and construction goes on with the plaques
  // cut at i times the tile width.
  if (m_plaques && m_plaques->getWidth() < kPieceCount * names::kPuzzleBoxTile) {
    writeLog("OpenPuzzleBox: picture '%s' of %d x %d is too narrow for %d plaques", names::kPuzzleBoxPlaquesImage,
             m_plaques->getWidth(), m_plaques->getHeight(), kPieceCount);
  }
  // The counter may be null when the widget is not found, and every later use tests it.
  m_counter = guiutil::findOrLog(guiutil::root(), names::kPuzzleBoxCounter, "OpenPuzzleBox::OpenPuzzleBox");

  m_lidPosition = names::kPuzzleBoxLidTop;
  m_lensX = names::kPuzzleBoxLensX;
  m_lensY = names::kPuzzleBoxLensY;
  // The pieces do not depend on the places, and MakePieces resets each piece to an unplaced state
  // at its home.
  MakePlaces();
  MakePieces();
}

// UpdateLens puts the lens at the cursor minus kLensHold, while the glass maths and DrawLens use
// kPuzzleBoxGlassCentre, so this check keeps the cursor on the glass centre.
static_assert(OpenPuzzleBox::kLensHoldX == names::kPuzzleBoxGlassCentre && OpenPuzzleBox::kLensHoldY == names::kPuzzleBoxGlassCentre,
              "the glass is held by its middle");

// The round can be destroyed in the middle of a search, so the hidden pointer and the looping
// searching sound are put right here.
OpenPuzzleBox::~OpenPuzzleBox() {
  ShowPointer(true);
  if (m_searchingSound) m_searchingSound->stop();
  if (m_counter) m_counter->SetVisible(false);
}

void OpenPuzzleBox::MakePlaces() {
  // Hour h of the dial at h x 30 degrees clockwise from the top.
  const int32_t half = names::kPuzzleBoxTile / 2;
  for (int32_t i = 0; i < kPieceCount; ++i) {
    // For i = 2 the angle is 90 degrees: sin is 1 and cos is 0, so the centre lies one radius
    // right of the dial centre at its height. Y subtracts cos because screen y grows downwards.
    const float angle = static_cast<float>(i + 1) * kPi / 6.0f;
    const int32_t centreX = names::kPuzzleBoxDialX + static_cast<int32_t>(std::lround(names::kPuzzleBoxDialRadius * std::sin(angle)));
    const int32_t centreY = names::kPuzzleBoxDialY - static_cast<int32_t>(std::lround(names::kPuzzleBoxDialRadius * std::cos(angle)));
    Place& place = m_places[i];
    // Place ids start at 1 to match the piece ids, and the win test compares the two.
    place.id = i + 1;
    place.occupied = false;
    // The plaque put in the place lies over the recess at (centre - half).
    place.x = static_cast<int16_t>(centreX - half + kPlacedLeft - static_cast<int32_t>(kLift));
    place.y = static_cast<int16_t>(centreY - half + kPlacedUp - static_cast<int32_t>(kLift));
    place.width = place.height = static_cast<int16_t>(names::kPuzzleBoxTile);
  }
}

void OpenPuzzleBox::MakePieces() {
  for (int32_t i = 0; i < kPieceCount; ++i) {
    Piece& piece = m_pieces[i];
    // Resetting to a default Piece clears any placed, hover and place state before the fields are
    // filled in.
    piece = Piece();
    piece.id = i + 1;
    piece.image = m_plaques;
    piece.sourceX = static_cast<int16_t>(i * names::kPuzzleBoxTile);
    piece.shadow = m_shadow;
    piece.highlight = m_highlight;
    piece.rest = m_rest;
  }
  // Fisher-Yates shuffle driven by crtRand modulo. Whole Piece values move, id and sourceX with
  // them, so each plaque keeps its own face and goal place.
  for (int32_t i = kPieceCount - 1; i > 0; --i) std::swap(m_pieces[i], m_pieces[crtRand() % (i + 1)]);
  // The homes are the table's in record order, so the shuffle decides which plaque lies where.
  for (int32_t i = 0; i < kPieceCount; ++i) {
    Piece& piece = m_pieces[i];
    // The home is both the starting position and where Drop sends a plaque that covers no free
    // place.
    piece.homeX = piece.x = names::kPuzzleBoxHomes[i][0];
    piece.homeY = piece.y = names::kPuzzleBoxHomes[i][1];
  }
}

void OpenPuzzleBox::ShowPointer(bool shown) const {
  // Does nothing when no GUI server exists.
  if (GUI::Server* server = GUI::Server::getSingleton()) server->ShowMouseCursor(shown);
}

void OpenPuzzleBox::Start() {
  BonusRound::Start();
  // The counter shows only during the search or after the glass is laid down, and the pointer is
  // hidden again when the round resumes in the middle of a search.
  if (m_counter) m_counter->SetVisible(m_searching || m_glassLaidDown);
  if (m_searching) ShowPointer(false);
}

void OpenPuzzleBox::Stop() {
  BonusRound::Stop();
  ShowPointer(true);
  if (m_counter) m_counter->SetVisible(false);
  if (m_searchingSound) m_searchingSound->stop();
}

// Before the box opens, the base class loads as usual. After it opens, this sets the search
// instructions and formats the found count. UpdateLens calls it again after each find to refresh
// the counter.
void OpenPuzzleBox::LoadResources() {
  if (!m_opened) {
    BonusRound::LoadResources();
    return;
  }
  const aLocaleServer* locale = aLocaleServer::lpSingleton;
  if (m_panel && locale) m_panel->SetText(locale->getString(makeLevelFileName(names::kPuzzleBoxSearchSuffix)));
  if (m_searching && m_counter) {
    m_counter->SetVisible(true);
    const std::wstring format = locale ? locale->getString(names::kPuzzleBoxCounterKey) : std::wstring();
    m_counter->SetText(formatText(format, {aFormatArg(m_foundCount)}));
  }
}

void OpenPuzzleBox::Update(float seconds) {
  // A modal box pauses the round, including the one UpdateOpening shows. Without input the cursor
  // stays at (-1, -1) and no press is seen.
  if (IsFinished() || (m_app && m_app->IsModalShown())) return;
  const aInputServer* input = appInputServer();
  int32_t x = -1, y = -1;
  if (input) input->getCursorPos(x, y);
  const bool pressed = input && input->getButtonState(0) == aInputServer::kPressed;

  // The three phases: plaques, lid slide, then lens search.
  if (!m_opened) {
    UpdatePieces(x, y, pressed, seconds);
  } else if (m_openingTimer < names::kPuzzleBoxOpeningTime) {
    UpdateOpening(seconds);
  } else {
    UpdateLens(x, y, pressed, seconds);
  }
}

void OpenPuzzleBox::UpdatePieces(int32_t x, int32_t y, bool pressed, float seconds) {
  if (!m_dragged) {
    Piece* hovered = nullptr;
    // Hit testing leaves out the top-left margin, and the first piece in array order wins where
    // tiles overlap.
    for (Piece& piece : m_pieces) {
      if (x >= piece.x + kMargin && x < piece.x + kMargin + names::kPuzzleBoxTile && y >= piece.y + kMargin &&
          y < piece.y + kMargin + names::kPuzzleBoxTile) {
        hovered = &piece;
        break;
      }
    }
    if (hovered != m_hovered) {
      if (m_hovered) m_hovered->hovered = false;
      if (hovered) {
        hovered->hovered = true;
        // Restarting the timer makes the highlight pulse start at the same point each time a new
        // piece is hovered.
        hovered->hoverTimer = 0.0f;
      }
      m_hovered = hovered;
    }
    if (m_hovered && pressed) {
      Piece& piece = *m_hovered;
      piece.placed = false;
      // The place is freed at pick-up, so the plaque can be dropped back into it.
      if (piece.place) piece.place->occupied = false;
      piece.place = nullptr;
      piece.dragged = true;
      piece.hovered = false;
      m_hovered = nullptr;
      m_dragged = &piece;
      // The grab offset keeps the plaque from jumping so its corner sits under the cursor.
      m_dragX = x - piece.x;
      m_dragY = y - piece.y;
      Play(m_pickUpSound);
    }
  } else {
    m_dragged->x = x - m_dragX;
    m_dragged->y = y - m_dragY;
    // Pick-up and drop are separate clicks. They cannot happen in the same update, because the two
    // branches exclude each other.
    if (pressed) Drop(*m_dragged);
  }

  for (Piece& piece : m_pieces) {
    if (piece.hovered) piece.hoverTimer += seconds;
  }
  // While a plaque is in hand it is unplaced, so the check can only pass after a drop. It needs
  // every piece placed in the place whose id equals its own.
  const bool home = std::all_of(m_pieces.begin(), m_pieces.end(),
                                [](const Piece& piece) { return piece.placed && piece.place && piece.place->id == piece.id; });
  if (home) {
    m_opened = true;
    m_openingTimer = 0.0f;
    // Clearing the hover stops the highlight from being drawn on a lid that is now sliding.
    if (m_hovered) m_hovered->hovered = false;
    m_hovered = nullptr;
    Play(m_openingSound);
  }
}

void OpenPuzzleBox::Drop(Piece& piece) {
  // The free place the plaque covers most; none when it covers no free place at all.
  Place* best = nullptr;
  int32_t bestArea = 0;
  // Occupied places are skipped. The strict greater-than keeps the first place in array order when
  // two overlaps are equal.
  for (Place& place : m_places) {
    if (place.occupied) continue;
    const int32_t area = overlap(piece.x + kMargin, piece.y + kMargin, names::kPuzzleBoxTile, names::kPuzzleBoxTile, place);
    if (area > bestArea) {
      best = &place;
      bestArea = area;
    }
  }
  if (best) {
    best->occupied = true;
    piece.place = best;
    // The plaque snaps back to the stored offset from its place, so it ends up exactly over the
    // recess.
    piece.x = best->x - kPlacedLeft;
    piece.y = best->y - kPlacedUp;
    piece.placed = true;
    Play(m_snapSound);
  } else {
    piece.x = piece.homeX;
    piece.y = piece.homeY;
    Play(m_returnSound);
  }
  piece.dragged = false;
  m_dragged = nullptr;
}

void OpenPuzzleBox::UpdateOpening(float seconds) {
  m_openingTimer += seconds;
  if (m_openingTimer < names::kPuzzleBoxOpeningTime) {
    // Eases out: sin(pi/2 * t/T) runs from 0 to 1, fast at first and slow at the end. Halfway
    // through, sin(pi/4) is about 0.71, so the lid has covered about 71% of its travel.
    const float part = std::sin(kPi / 2.0f * m_openingTimer / names::kPuzzleBoxOpeningTime);
    m_lidPosition = names::kPuzzleBoxLidTop + (kLidOpen - names::kPuzzleBoxLidTop) * part;
    return;
  }
  // This branch runs once, because Update stops calling UpdateOpening once the timer reaches the
  // opening time. The lid is snapped fully open, the lens moves beside the letter and the texts
  // switch to the search.
  m_lidPosition = kLidOpen;
  // The letter is out: the glass lies beside it, clear of its lines.
  m_lensX = names::kPuzzleBoxLetterLensX;
  m_lensY = names::kPuzzleBoxLetterLensY;
  LoadResources();
  if (!m_messageShown) {
    m_messageShown = true;
    if (m_app) m_app->ShowMessageBox(names::kMsgText, 0, makeLevelFileName(names::kPuzzleBoxOpenedSuffix), nullptr, nullptr);
  }
}

void OpenPuzzleBox::UpdateLens(int32_t x, int32_t y, bool pressed, float seconds) {
  if (!m_searching) {
    // The lens is taken by its glass or rim: the opaque upper half of its picture.
    if (!pressed || !m_lens) return;
    // The top byte of the pixel is tested for zero, so only non-transparent pixels in the upper
    // half start the search.
    const int32_t u = x - static_cast<int32_t>(m_lensX), v = y - static_cast<int32_t>(m_lensY);
    if (u < 0 || v < 0 || u >= m_lens->getWidth() || v >= m_lens->getHeight() / 2 || (m_lens->getPixel(u, v) >> 24) == 0) return;
    // The search stays on until enough details are found, so this reset happens on the first click
    // on the glass.
    m_searching = true;
    ShowPointer(false);
    m_foundCount = 0;
    m_foundMask = 0;
    m_searchedSpot = -1;
    LoadResources();
    Play(m_lensSound);
    return;
  }

  // The glass follows the cursor with its centre under it.
  m_lensX = static_cast<float>(x - kLensHoldX);
  m_lensY = static_cast<float>(y - kLensHoldY);
  // The glass's centre in the large letter's pixels.
  const int32_t sceneWidth = m_scene && m_scene->getWidth() > 0 ? m_scene->getWidth() : kBoardWidth * kSceneScale;
  const int32_t sceneHeight = m_scene && m_scene->getHeight() > 0 ? m_scene->getHeight() : kBoardHeight * kSceneScale;
  // Only x is shifted, by the board's left edge, because the board starts at y = 0.
  const int32_t glassX = static_cast<int32_t>(m_lensX) + names::kPuzzleBoxGlassCentre - static_cast<int32_t>(names::kRoomPictureLeft);
  const int32_t glassY = static_cast<int32_t>(m_lensY) + names::kPuzzleBoxGlassCentre;
  // Board pixels are scaled to scene pixels. With the fallback 1320-wide scene, glassX 100 gives u
  // = 100 * 1320 / 660 = 200.
  const int32_t u = glassX * sceneWidth / kBoardWidth;
  const int32_t v = glassY * sceneHeight / kBoardHeight;
  auto under = [&](int32_t spot) {
    const int32_t dx = names::kPuzzleBoxSpots[spot][0] - u, dy = names::kPuzzleBoxSpots[spot][1] - v;
    // A detail counts as under the glass if it is not yet found and lies within 40 scene pixels.
    // Squared distances are compared: dx 24 and dy 32 give 1600, which is under; dx 30 and dy 30
    // give 1800, which is not.
    return (m_foundMask & (1u << spot)) == 0 && dx * dx + dy * dy <= 40 * 40;
  };

  // A detail the lens has left is searched no longer; another one under the lens is taken up only
  // once none is being searched, so that two close details cannot take the search from each other.
  if (m_searchedSpot >= 0 && !under(m_searchedSpot)) EndSearch();
  for (int32_t spot = 0; spot < kSpotCount; ++spot) {
    if (!under(spot)) continue;
    if (spot != m_searchedSpot) {
      if (m_searchedSpot < 0) {
        m_searchedSpot = spot;
        m_dwell = 0.0f;
      }
      continue;
    }
    // The searching sound starts once, in the update where the dwell time crosses the threshold,
    // and play(true) loops it.
    const float before = m_dwell;
    m_dwell += seconds;
    if (before <= names::kPuzzleBoxSearchingAfter && m_dwell > names::kPuzzleBoxSearchingAfter && m_searchingSound) {
      m_searchingSound->play(true);
    }
    if (m_dwell >= names::kPuzzleBoxFindTime) {
      ++m_foundCount;
      // Setting the bit stops the detail from being searched or counted again, and ends its
      // current search.
      m_foundMask |= 1u << spot;
      m_searchedSpot = -1;
      LoadResources();
      if (m_searchingSound) m_searchingSound->stop();
      Play(m_foundSound);
      // Laying the glass down hides the lens in DrawLens and makes GetShownAreas report the
      // letter's writing.
      if (m_foundCount >= kSpotsToFind && !IsFinished()) {
        // Read: the glass is laid down, so the letter and its rings are seen whole.
        m_searching = false;
        m_glassLaidDown = true;
        ShowPointer(true);
        Finish();
        return;
      }
    }
  }
}

void OpenPuzzleBox::EndSearch() {
  // The sound is stopped only if the dwell time has passed the point where it started.
  if (m_dwell > names::kPuzzleBoxSearchingAfter && m_searchingSound) m_searchingSound->stop();
  m_searchedSpot = -1;
}

// dy lets placed plaques ride down with the lid. The shadow sits at the piece position and the
// plaque kLift further on.
void OpenPuzzleBox::DrawPiece(const Piece& piece, float dy) const {
  const float x = static_cast<float>(piece.x), y = static_cast<float>(piece.y) + dy;
  if (piece.shadow) piece.shadow->drawAt(x, y, kWhite);
  if (piece.image) {
    const aRect source{piece.sourceX, 0, static_cast<uint16_t>(names::kPuzzleBoxTile), static_cast<uint16_t>(names::kPuzzleBoxTile)};
    const float position[2] = {x + kLift, y + kLift};
    piece.image->draw(position, &source, kWhite);
  }
  if (piece.hovered) {
    // The pulse alpha is 0.6 plus 0.4 times sin, so it swings between 0.2 and 1.0.
    drawCentred(piece.highlight, x + kLift, y + kLift, whiteWithAlpha(0.6f + 0.4f * std::sin(piece.hoverTimer * names::kPuzzleBoxPulseSpeed)));
  } else if (!piece.placed && !piece.dragged) {
    drawCentred(piece.rest, x + kLift, y + kLift, kWhite);
  }
}

void OpenPuzzleBox::DrawLetter(float alpha) const {
  if (!m_letter) return;
  m_letter->drawAt(names::kRoomPictureLeft, 0.0f, whiteWithAlpha(alpha));
  if (!m_mark) return;
  // The rings are drawn in the large letter's pixels: half size on the board.
  const float half[2] = {0.5f, 0.5f};
  for (int32_t spot = 0; spot < kSpotCount; ++spot) {
    if ((m_foundMask & (1u << spot)) == 0) continue;
    // Spot coordinates are in large-letter pixels. The ring is centred on the spot there and its
    // corner is then halved for the board.
    m_mark->drawAt(names::kRoomPictureLeft + static_cast<float>(names::kPuzzleBoxSpots[spot][0] - m_mark->getWidth() / 2) / 2.0f,
                   static_cast<float>(names::kPuzzleBoxSpots[spot][1] - m_mark->getHeight() / 2) / 2.0f, whiteWithAlpha(alpha), half);
  }
}

void OpenPuzzleBox::DrawLens() const {
  if (m_searching && m_scene) {
    // The letter at twice its size inside the glass, the found details' rings on it.
    std::vector<CircleOverlay> rings;
    for (int32_t spot = 0; spot < kSpotCount && m_mark; ++spot) {
      if ((m_foundMask & (1u << spot)) == 0) continue;
      CircleOverlay ring;
      ring.image = m_mark;
      ring.rect = aRect{static_cast<int16_t>(names::kPuzzleBoxSpots[spot][0] - m_mark->getWidth() / 2),
                        static_cast<int16_t>(names::kPuzzleBoxSpots[spot][1] - m_mark->getHeight() / 2), m_mark->getWidth(),
                        m_mark->getHeight()};
      rings.push_back(ring);
    }
    const aRect board{static_cast<int16_t>(names::kRoomPictureLeft), 0, kBoardWidth, kBoardHeight};
    drawImageInCircle(board, *m_scene, nullptr, static_cast<int>(m_lensX) + names::kPuzzleBoxGlassCentre,
                      static_cast<int>(m_lensY) + names::kPuzzleBoxGlassCentre, names::kPuzzleBoxGlassRadius, &rings);
  }
  // Once the glass is laid down only the letter is drawn, without the lens over it.
  if (m_lens && !m_glassLaidDown) m_lens->drawAt(m_lensX, m_lensY, kWhite);
}

void OpenPuzzleBox::Draw() {
  if (!appGraphServer()) return;
  // After the slide only the letter and the lens remain. Before it, the drawing is layered: the
  // box, the lens in its compartment, the lid, then the plaques.
  if (m_opened && m_openingTimer >= names::kPuzzleBoxOpeningTime) {
    DrawLetter(1.0f);
    DrawLens();
    return;
  }
  if (m_box) m_box->drawAt(names::kPuzzleBoxBoxX, names::kPuzzleBoxBoxY, kWhite);
  // The lens lies in the compartment the lid uncovers.
  if (m_opened && m_lens) m_lens->drawAt(m_lensX, m_lensY, kWhite);
  if (m_lid) m_lid->drawAt(names::kPuzzleBoxLidX, m_lidPosition, kWhite);
  // Placed plaques ride on the lid; the one in hand is drawn over the rest.
  const float lidMoved = m_lidPosition - names::kPuzzleBoxLidTop;
  for (const Piece& piece : m_pieces) {
    // Placed plaques are drawn before loose ones, and the plaque in hand is drawn last, so it
    // stays on top.
    if (piece.placed) DrawPiece(piece, lidMoved);
  }
  for (const Piece& piece : m_pieces) {
    if (!piece.placed && !piece.dragged) DrawPiece(piece, 0.0f);
  }
  if (m_dragged) DrawPiece(*m_dragged, 0.0f);
  if (m_opened) {
    // The letter, taken out and unfolded, comes up over the box at the end of the slide.
    const float alpha = (m_openingTimer - (names::kPuzzleBoxOpeningTime - names::kPuzzleBoxLetterFade)) / names::kPuzzleBoxLetterFade;
    if (alpha > 0.0f) {
      DrawLetter(alpha);
      if (m_lens) m_lens->drawAt(names::kPuzzleBoxLetterLensX, names::kPuzzleBoxLetterLensY, whiteWithAlpha(alpha));
    }
  }
}

std::vector<aRect> OpenPuzzleBox::GetShownAreas() const {
  std::vector<aRect> shown;
  // The letter read: its every line.
  if (m_glassLaidDown) {
    const int* writing = names::kPuzzleBoxLetterWriting;
    shown.push_back(aRect{static_cast<int16_t>(names::kRoomPictureLeft + writing[0]), static_cast<int16_t>(writing[1]),
                          static_cast<uint16_t>(writing[2]), static_cast<uint16_t>(writing[3])});
  }
  // A ring is drawn at half its picture's size.
  const int width = m_mark ? m_mark->getWidth() / 2 : 40, height = m_mark ? m_mark->getHeight() / 2 : 40;
  for (int32_t spot = 0; spot < kSpotCount; ++spot) {
    if ((m_foundMask & (1u << spot)) == 0) continue;
    // Found rings are reported even before the glass is laid down, centred where DrawLetter puts
    // them.
    shown.push_back(aRect{static_cast<int16_t>(names::kRoomPictureLeft + names::kPuzzleBoxSpots[spot][0] / 2 - width / 2),
                          static_cast<int16_t>(names::kPuzzleBoxSpots[spot][1] / 2 - height / 2), static_cast<uint16_t>(width),
                          static_cast<uint16_t>(height)});
  }
  return shown;
}
