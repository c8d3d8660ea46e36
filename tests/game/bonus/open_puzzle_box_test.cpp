// The puzzle-box round: the plaques and their places, dragging and snapping, the lid, the lens and
// its details, and what it draws.
#include "game/bonus/open_puzzle_box.h"

#include "platform/crt.h"
#include "tests/game/bonus/bonus_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

using Piece = OpenPuzzleBox::Piece;
using Place = OpenPuzzleBox::Place;

const uint32_t kRim = 0xFFC9A34Eu;
const uint32_t kLetterColour = 0xFFE9DCBCu;
uint32_t plaqueColour(int id) { return 0xFF000000u | static_cast<uint32_t>(id * 20) << 16 | 0x3040u; }
// The large letter: every pixel tells where it lies.
uint32_t scenePixel(uint32_t x, uint32_t y) { return 0xFF000000u | (x / 8 % 256) << 16 | (y / 8 % 256) << 8 | 0x80u; }

class PuzzleBox : public gametest::BonusRoundTest {
 protected:
  void SetUp() override {
    BonusRoundTest::SetUp();
    bonusList(names::kPuzzleBoxName,
              {names::kPuzzleBoxBoxImage, names::kPuzzleBoxLidImage, names::kPuzzleBoxPlaquesImage, names::kPuzzleBoxShadowImage,
               names::kPuzzleBoxHighlightImage, names::kPuzzleBoxRestImage, names::kPuzzleBoxSceneImage,
               names::kPuzzleBoxLetterImage, names::kPuzzleBoxLensImage, names::kPuzzleBoxMarkImage});
    // The plaques, each in its own colour; a lens whose glass is clear inside a rim, with a handle
    // in the lower half.
    const uint32_t tile = names::kPuzzleBoxTile, row = 12 * tile;
    std::vector<uint32_t> plaques(row * tile);
    for (uint32_t i = 0; i < plaques.size(); ++i) plaques[i] = plaqueColour(static_cast<int>(i % row / tile) + 1);
    bonusPicture(names::kPuzzleBoxName, std::string(names::kPuzzleBoxPlaquesImage) + ".png", row, tile, plaques);
    std::vector<uint32_t> lens(200 * 140, 0);
    for (int y = 0; y < 140; ++y) {
      for (int x = 0; x < 200; ++x) {
        const double r = std::hypot(x - 56, y - 56);
        if ((r >= 44 && r <= 50) || (x >= 100 && y >= 80 && y < 120)) lens[y * 200 + x] = kRim;
      }
    }
    bonusPicture(names::kPuzzleBoxName, std::string(names::kPuzzleBoxLensImage) + ".png", 200, 140, lens);
    qp2dtest::writeFile(folder + "levels.txt",
                        "lev1.bonus_info \"Put the hours in place.\"\nlev1.pbox_search \"Read the letter.\"\n"
                        "lev1.pbox_opened \"The lid slides back.\"\nbonus.pbox_counter \"Noted %d of 3\"\n");
    locale.loadFile("data:levels.txt", "");
  }

  std::unique_ptr<OpenPuzzleBox> make() { return std::make_unique<OpenPuzzleBox>(level("")); }
  // The large letter, twice the board's size; every pixel tells where it lies.
  void scene() {
    std::vector<uint32_t> pixels(1320 * 1200);
    for (uint32_t y = 0; y < 1200; ++y) {
      for (uint32_t x = 0; x < 1320; ++x) pixels[y * 1320 + x] = scenePixel(x, y);
    }
    bonusPicture(names::kPuzzleBoxName, std::string(names::kPuzzleBoxSceneImage) + ".png", 1320, 1200, pixels);
  }

  // The index of the place with the id.
  static const Place& placeOf(const OpenPuzzleBox& box, int32_t id) { return box.GetPlace(id - 1); }
  static int32_t indexOf(const OpenPuzzleBox& box, int32_t id) {
    for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) {
      if (box.GetPiece(i).id == id) return i;
    }
    return -1;
  }
  // Picks the plaque up by its middle and lets it go with its rectangle (less the margin) at the point.
  void dropAt(OpenPuzzleBox& box, int32_t index, int x, int y) {
    const Piece& piece = box.GetPiece(index);
    const int half = names::kPuzzleBoxTile / 2;
    clickAt(box, piece.x + 7 + half, piece.y + 7 + half);
    ASSERT_EQ(box.GetDragged(), &piece);
    clickAt(box, x + half, y + half);
  }
  void dropInto(OpenPuzzleBox& box, int32_t index, const Place& place) { dropAt(box, index, place.x, place.y); }
  // Every plaque to its own hour, then the slide and its box answered.
  void open(OpenPuzzleBox& box) {
    for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) dropInto(box, i, placeOf(box, box.GetPiece(i).id));
    ASSERT_TRUE(box.IsOpened());
    step(box, names::kPuzzleBoxOpeningTime);
  }
  // The pointer that puts the glass's centre over the point of the large letter.
  static std::pair<int, int> pointerOver(int u, int v) {
    return {u / 2 + 140 - names::kPuzzleBoxGlassCentre + OpenPuzzleBox::kLensHoldX,
            v / 2 - names::kPuzzleBoxGlassCentre + OpenPuzzleBox::kLensHoldY};
  }
  void takeLens(OpenPuzzleBox& box) {
    clickAt(box, static_cast<int>(box.GetLensX()) + 56, static_cast<int>(box.GetLensY()) + 8);
    ASSERT_TRUE(box.IsSearching());
  }
  void hold(OpenPuzzleBox& box, int spot, float seconds) {
    auto [x, y] = pointerOver(names::kPuzzleBoxSpots[spot][0], names::kPuzzleBoxSpots[spot][1]);
    moveTo(x, y);
    step(box, 0.01f);
    step(box, seconds);
  }

  aLocaleServer locale;
};

TEST_F(PuzzleBox, TwelvePlacesRoundTheDialAndTwelvePlaquesLyingShuffledAtTheirHomes) {
  auto box = make();
  std::set<int32_t> ids;
  for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) {
    const Place& place = box->GetPlace(i);
    EXPECT_EQ(place.id, i + 1);
    EXPECT_FALSE(place.occupied);
    EXPECT_EQ(place.width, names::kPuzzleBoxTile);
    // The plaque put in it lies centred on hour i + 1 of the dial.
    const double angle = (i + 1) * 3.14159265 / 6.0, half = names::kPuzzleBoxTile / 2.0;
    EXPECT_NEAR(place.x - 7 + 5 + half, names::kPuzzleBoxDialX + names::kPuzzleBoxDialRadius * std::sin(angle), 1.0);
    EXPECT_NEAR(place.y - 5 + 5 + half, names::kPuzzleBoxDialY - names::kPuzzleBoxDialRadius * std::cos(angle), 1.0);
    const Piece& piece = box->GetPiece(i);
    ids.insert(piece.id);
    EXPECT_EQ(piece.sourceX, (piece.id - 1) * names::kPuzzleBoxTile);
    EXPECT_EQ(piece.x, names::kPuzzleBoxHomes[i][0]);
    EXPECT_EQ(piece.y, names::kPuzzleBoxHomes[i][1]);
    EXPECT_FALSE(piece.placed || piece.hovered || piece.dragged);
    EXPECT_EQ(piece.place, nullptr);
  }
  EXPECT_EQ(ids.size(), 12u);
  // No two places and no two homes overlap.
  const int tile = names::kPuzzleBoxTile;
  for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) {
    for (int32_t j = i + 1; j < OpenPuzzleBox::kPieceCount; ++j) {
      const Place &a = box->GetPlace(i), &b = box->GetPlace(j);
      EXPECT_TRUE(std::abs(a.x - b.x) >= tile || std::abs(a.y - b.y) >= tile) << i << " " << j;
      const Piece &p = box->GetPiece(i), &q = box->GetPiece(j);
      EXPECT_TRUE(std::abs(p.x - q.x) >= tile + 7 || std::abs(p.y - q.y) >= tile + 7) << i << " " << j;
    }
  }

  crtSrand(3);
  auto first = make();
  crtSrand(4);
  auto second = make();
  int same = 0;
  for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) same += first->GetPiece(i).id == second->GetPiece(i).id;
  EXPECT_LT(same, 12);
}

TEST_F(PuzzleBox, APlaqueUnderThePointerIsHighlightedPickedUpAndFollowsThePointer) {
  auto box = make();
  const Piece& piece = box->GetPiece(4);
  // The top-left margin is no part of it.
  moveTo(piece.x + 3, piece.y + 3);
  step(*box, 0.01f);
  EXPECT_EQ(box->GetHovered(), nullptr);
  moveTo(piece.x + 10, piece.y + 10);
  step(*box, 0.1f);
  EXPECT_EQ(box->GetHovered(), &piece);
  EXPECT_TRUE(piece.hovered);
  EXPECT_NEAR(piece.hoverTimer, 0.1f, 1e-5f);
  step(*box, 0.1f);
  EXPECT_NEAR(piece.hoverTimer, 0.2f, 1e-5f);

  clickAt(*box, piece.x + 20, piece.y + 30);
  EXPECT_EQ(box->GetDragged(), &piece);
  EXPECT_TRUE(piece.dragged);
  EXPECT_FALSE(piece.hovered);
  const int x = piece.x, y = piece.y;
  moveTo(400, 60);
  step(*box, 0.01f);
  EXPECT_EQ(piece.x, x + 400 - (x + 20));
  EXPECT_EQ(piece.y, y + 60 - (y + 30));
  // Let go over the bare desk, it goes back home.
  clickAt(*box, 400, 60);
  EXPECT_EQ(box->GetDragged(), nullptr);
  EXPECT_EQ(piece.x, piece.homeX);
  EXPECT_EQ(piece.y, piece.homeY);
  EXPECT_FALSE(piece.placed);
}

TEST_F(PuzzleBox, ADroppedPlaqueSnapsIntoTheFreePlaceItCoversMost) {
  // Between twelve and one o'clock, over both: nearer twelve, then nearer one.
  for (double share : {0.42, 0.58}) {
    SCOPED_TRACE(share);
    auto box = make();
    const Place& twelve = box->GetPlace(11);
    const Place& one = box->GetPlace(0);
    const int x = static_cast<int>(std::lround(twelve.x + share * (one.x - twelve.x)));
    const int y = static_cast<int>(std::lround(twelve.y + share * (one.y - twelve.y)));
    const int tile = names::kPuzzleBoxTile;
    for (const Place* place : {&twelve, &one}) ASSERT_TRUE(std::abs(x - place->x) < tile && std::abs(y - place->y) < tile);
    dropAt(*box, 2, x, y);
    const Place& chosen = share < 0.5 ? twelve : one;
    const Piece& piece = box->GetPiece(2);
    EXPECT_EQ(piece.place, &chosen);
    EXPECT_TRUE(piece.placed);
    EXPECT_TRUE(chosen.occupied);
    EXPECT_FALSE((share < 0.5 ? one : twelve).occupied);
    EXPECT_EQ(piece.x, chosen.x - 7);
    EXPECT_EQ(piece.y, chosen.y - 5);
  }
}

TEST_F(PuzzleBox, APlaqueOverTakenPlacesOnlyGoesHomeAndAWrongPlaceKeepsTheBoxShutUntilItIsFreed) {
  auto box = make();
  const int32_t one = indexOf(*box, 1), two = indexOf(*box, 2);
  // Every plaque at its hour but one and two, which are swapped.
  for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) {
    const int32_t id = box->GetPiece(i).id;
    dropInto(*box, i, placeOf(*box, id == 1 ? 2 : id == 2 ? 1 : id));
  }
  for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) EXPECT_TRUE(box->GetPiece(i).placed);
  step(*box, 0.1f);
  EXPECT_FALSE(box->IsOpened());

  // Picked up, one frees place two; let go over place one (taken), it goes home.
  const Piece& plaqueOne = box->GetPiece(one);
  clickAt(*box, plaqueOne.x + 30, plaqueOne.y + 30);
  EXPECT_FALSE(placeOf(*box, 2).occupied);
  EXPECT_EQ(plaqueOne.place, nullptr);
  EXPECT_FALSE(plaqueOne.placed);
  clickAt(*box, placeOf(*box, 1).x + 20, placeOf(*box, 1).y + 20);
  EXPECT_EQ(plaqueOne.x, plaqueOne.homeX);
  EXPECT_EQ(plaqueOne.y, plaqueOne.homeY);
  EXPECT_TRUE(placeOf(*box, 1).occupied);
  EXPECT_FALSE(box->IsOpened());

  dropInto(*box, two, placeOf(*box, 2));
  EXPECT_FALSE(placeOf(*box, 1).occupied);
  EXPECT_FALSE(box->IsOpened());
  dropInto(*box, one, placeOf(*box, 1));
  EXPECT_TRUE(box->IsOpened());
}

TEST_F(PuzzleBox, TheLidSlidesOpenThenTheLetterIsAnnouncedOnceAndTheLensIsTakenByItsGlass) {
  auto box = make();
  box->Start();
  EXPECT_EQ(box->GetPanel()->GetText(), L"Put the hours in place.");
  for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) dropInto(*box, i, placeOf(*box, box->GetPiece(i).id));
  ASSERT_TRUE(box->IsOpened());
  step(*box, names::kPuzzleBoxOpeningTime / 3.0f);
  // A sine: half way down at a third of the time.
  EXPECT_NEAR(box->GetLidPosition(), names::kPuzzleBoxLidTop + (340.0f - names::kPuzzleBoxLidTop) * 0.5f, 2.0f);
  EXPECT_TRUE(context.boxes.empty());
  step(*box, names::kPuzzleBoxOpeningTime);
  EXPECT_FLOAT_EQ(box->GetLidPosition(), 340.0f);
  ASSERT_EQ(context.boxes.size(), 1u);
  EXPECT_EQ(context.boxes[0].box, names::kMsgText);
  EXPECT_EQ(context.boxes[0].textKey, "lev1.pbox_opened");
  EXPECT_EQ(box->GetPanel()->GetText(), L"Read the letter.");

  // While the box is up nothing happens.
  context.modal = true;
  clickAt(*box, static_cast<int>(box->GetLensX()) + 56, static_cast<int>(box->GetLensY()) + 8);
  EXPECT_FALSE(box->IsSearching());
  context.modal = false;

  // Clear glass and the handle in the lower half do not take it; the rim does.
  clickAt(*box, static_cast<int>(box->GetLensX()) + 56, static_cast<int>(box->GetLensY()) + 56);
  clickAt(*box, static_cast<int>(box->GetLensX()) + 150, static_cast<int>(box->GetLensY()) + 100);
  clickAt(*box, static_cast<int>(box->GetLensX()) + 190, static_cast<int>(box->GetLensY()) + 20);
  EXPECT_FALSE(box->IsSearching());
  GUI::Widget* counter = widget(names::kPuzzleBoxCounter);
  EXPECT_FALSE(counter->IsVisible());
  takeLens(*box);
  EXPECT_EQ(context.boxes.size(), 1u);
  EXPECT_TRUE(counter->IsVisible());
  EXPECT_EQ(counter->GetText(), L"Noted 0 of 3");
  // The lens follows the pointer, its glass's middle where the pointer is; the pointer itself is
  // not seen while the glass is in hand, nor over the letter.
  moveTo(500, 400);
  step(*box, 0.01f);
  EXPECT_EQ(box->GetLensX() + names::kPuzzleBoxGlassCentre, 500.0f);
  EXPECT_EQ(box->GetLensY() + names::kPuzzleBoxGlassCentre, 400.0f);
  EXPECT_FALSE(gui->IsMouseCursorShown());

  // The counter shows only while the round is on and the lens in hand; leaving brings the pointer back.
  box->Stop();
  EXPECT_FALSE(counter->IsVisible());
  EXPECT_TRUE(gui->IsMouseCursorShown());
  box->Start();
  EXPECT_TRUE(counter->IsVisible());
  EXPECT_FALSE(gui->IsMouseCursorShown());
  EXPECT_EQ(box->GetPanel()->GetText(), L"Read the letter.");
}

TEST_F(PuzzleBox, ADetailIsNotedAfterTheLensRestsOnItAndTheThirdOfFiveEndsTheRound) {
  scene();
  auto box = make();
  open(*box);
  takeLens(*box);

  // Resting a moment, then moving off: the search starts again from nothing.
  hold(*box, 1, 0.5f);
  EXPECT_EQ(box->GetSearchedSpot(), 1);
  EXPECT_NEAR(box->GetDwell(), 0.5f, 1e-4f);
  moveTo(150, 590);
  step(*box, 0.01f);
  EXPECT_EQ(box->GetSearchedSpot(), -1);
  hold(*box, 1, names::kPuzzleBoxFindTime - 0.05f);
  EXPECT_EQ(box->GetFoundCount(), 0);
  step(*box, 0.1f);
  EXPECT_EQ(box->GetFoundCount(), 1);
  EXPECT_EQ(box->GetFoundMask(), 1u << 1);
  EXPECT_EQ(box->GetSearchedSpot(), -1);
  EXPECT_EQ(widget(names::kPuzzleBoxCounter)->GetText(), L"Noted 1 of 3");
  // A noted detail is not searched again.
  step(*box, 2.0f);
  EXPECT_EQ(box->GetSearchedSpot(), -1);
  EXPECT_EQ(box->GetFoundCount(), 1);

  hold(*box, 3, names::kPuzzleBoxFindTime);
  EXPECT_EQ(box->GetFoundCount(), 2);
  EXPECT_FALSE(box->IsFinished());
  hold(*box, 0, names::kPuzzleBoxFindTime);
  EXPECT_EQ(box->GetFoundCount(), 3);
  EXPECT_EQ(box->GetFoundMask(), (1u << 0) | (1u << 1) | (1u << 3));
  EXPECT_TRUE(box->IsFinished());
  // Read, the glass is laid down and the pointer is back: the letter and its rings are seen whole.
  EXPECT_FALSE(box->IsSearching());
  EXPECT_TRUE(gui->IsMouseCursorShown());
  // What the boxes after it leave in view: the letter's written part, then the three rings.
  const std::vector<aRect> shown = box->GetShownAreas();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].x, names::kRoomPictureLeft + names::kPuzzleBoxLetterWriting[0]);
  EXPECT_EQ(shown[0].y, names::kPuzzleBoxLetterWriting[1]);
  // Finished, the round stands still.
  const float lensX = box->GetLensX();
  hold(*box, 4, names::kPuzzleBoxFindTime);
  EXPECT_EQ(box->GetLensX(), lensX);
  EXPECT_EQ(box->GetFoundCount(), 3);
}

TEST_F(PuzzleBox, EveryDetailCanBeReachedWithThePointerOnTheScreen) {
  scene();
  for (int spot = 0; spot < OpenPuzzleBox::kSpotCount; ++spot) {
    SCOPED_TRACE(spot);
    auto [x, y] = pointerOver(names::kPuzzleBoxSpots[spot][0], names::kPuzzleBoxSpots[spot][1]);
    EXPECT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << x << ", " << y;
    auto box = make();
    open(*box);
    takeLens(*box);
    hold(*box, spot, names::kPuzzleBoxFindTime);
    EXPECT_EQ(box->GetFoundMask(), 1u << spot);
  }
}

TEST_F(PuzzleBox, PlaquesLieOnTheDeskAndRideTheLidAndTheGlassShowsTheLetterTwiceItsSize) {
  scene();
  bonusPicture(names::kPuzzleBoxName, std::string(names::kPuzzleBoxLetterImage) + ".png", 660, 600,
               std::vector<uint32_t>(660 * 600, kLetterColour));
  auto box = make();
  const Piece& piece = box->GetPiece(0);
  auto loose = drawn(*box);
  EXPECT_EQ(at(loose, piece.x + 5 + 10, piece.y + 5 + 10), plaqueColour(piece.id));

  for (int32_t i = 0; i < OpenPuzzleBox::kPieceCount; ++i) dropInto(*box, i, placeOf(*box, box->GetPiece(i).id));
  step(*box, names::kPuzzleBoxOpeningTime / 3.0f);
  const float moved = box->GetLidPosition() - names::kPuzzleBoxLidTop;
  auto sliding = drawn(*box);
  EXPECT_EQ(at(sliding, piece.x + 5 + 10, static_cast<int>(piece.y + moved) + 5 + 10), plaqueColour(piece.id));

  step(*box, names::kPuzzleBoxOpeningTime);
  takeLens(*box);
  moveTo(480, 300);
  step(*box, 0.01f);
  const int glassX = 480 - OpenPuzzleBox::kLensHoldX + 56, glassY = 300 - OpenPuzzleBox::kLensHoldY + 56;
  auto reading = drawn(*box);
  EXPECT_EQ(at(reading, glassX, glassY), scenePixel(2 * (glassX - 140), 2 * glassY));
  EXPECT_EQ(at(reading, glassX + 30, glassY + 10), scenePixel(2 * (glassX - 140) + 30, 2 * glassY + 10));
  EXPECT_EQ(at(reading, glassX - 80, glassY), kLetterColour);
}

}  // namespace
