// Where the rounds lay their tools and buttons. The desk they are played on keeps its own things
// (a pencil, a reading glass) inside its felt's stitching and clear of the board the rounds use, so
// that no line of the felt's frame runs under them; each round, reached as the game reaches it and
// played to its win, keeps everything it draws and every button it shows on the board (right of the
// game panel, inside the 800x600 frame) and off the desk's things; and every window the game is
// shown in shows that frame whole, scaled alike both ways.
#include "game/core/gui_helpers.h"
#include "platform/win32/internal.h"
#include "tests/game/support/round_play_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDeskPicture = QP2D_SOURCE_DIR "/content/rooms/dolbrec/images/desk.jpg.svg";
// The things that lie on the desk, by their pictures (any other picture it draws is held as they are).
const char* const kDeskThings[] = {"desk_pencil.png.svg", "desk_magnifier.png.svg"};
const aRect kBoard{static_cast<int16_t>(names::kRoomPictureLeft), 0, static_cast<uint16_t>(names::kScreenWidth - names::kRoomPictureLeft),
                   static_cast<uint16_t>(names::kScreenHeight)};

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool liesIn(const aRect& inner, const aRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

bool overlap(const aRect& a, const aRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string where(const aRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

// The desk's picture as the rounds' board shows it (at the board's left): its named rectangles (the
// felt's rule and stitching, the rounds' board, the index card), a rectangle's stroke taken in
// wholly, and the pictures it draws, by their file names.
struct Desk {
  std::map<std::string, aRect> parts;
  std::map<std::string, aRect> things;
};

Desk ReadDesk() {
  Desk desk;
  const std::string picture = readText(kDeskPicture);
  const int left = static_cast<int>(names::kRoomPictureLeft);
  auto number = [](const std::string& element, const char* name) {
    std::smatch match;
    return std::regex_search(element, match, std::regex(std::string(" ") + name + "=\"([-\\d.]+)\"")) ? std::stod(match[1]) : 0.0;
  };
  const std::regex element(R"re(<(rect|image)\s[^>]*>)re");
  for (auto it = std::sregex_iterator(picture.begin(), picture.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string tag = (*it)[0];
    std::smatch name;
    const bool named = std::regex_search(tag, name, std::regex((*it)[1] == "rect" ? R"re( id="([a-z_]+)")re" : R"re( href="([^"]+)")re"));
    if (!named) continue;
    const double half = number(tag, "stroke-width") / 2.0;
    const double x = number(tag, "x") - half, y = number(tag, "y") - half;
    const aRect at{static_cast<int16_t>(std::floor(x) + left), static_cast<int16_t>(std::floor(y)),
                   static_cast<uint16_t>(std::ceil(number(tag, "width") + 2 * half + x - std::floor(x))),
                   static_cast<uint16_t>(std::ceil(number(tag, "height") + 2 * half + y - std::floor(y)))};
    ((*it)[1] == "rect" ? desk.parts : desk.things)[name[1]] = at;
  }
  return desk;
}

TEST(DeskThings, LieInsideTheFeltsStitchingClearOfTheBoard) {
  const Desk desk = ReadDesk();
  for (const char* part : {"felt_stitching", "round_board", "index_card"}) ASSERT_TRUE(desk.parts.count(part)) << part;
  const aRect stitching = desk.parts.at("felt_stitching");
  // Inside the stitching's line, not on it.
  const aRect within{static_cast<int16_t>(stitching.x + 1), static_cast<int16_t>(stitching.y + 1), static_cast<uint16_t>(stitching.width - 2),
                     static_cast<uint16_t>(stitching.height - 2)};
  for (const char* thing : kDeskThings) ASSERT_TRUE(desk.things.count(thing)) << "the desk draws no " << thing;
  for (const auto& [thing, at] : desk.things) {
    EXPECT_TRUE(liesIn(at, within)) << thing << " at " << where(at) << " crosses the felt's stitching, inside " << where(within);
    for (const char* part : {"round_board", "index_card"}) {
      EXPECT_FALSE(overlap(at, desk.parts.at(part))) << thing << " at " << where(at) << " lies on the " << part << " at "
                                                        << where(desk.parts.at(part));
    }
  }
}

// The full-screen and windowed sizes the game is seen at: the 800x600 frame is scaled to fit, its
// proportions kept, and shown whole.
TEST(ShownFrame, IsWholeAndEvenlyScaledInEveryWindow) {
  const struct {
    int width, height;
  } windows[] = {{800, 600}, {1280, 1024}, {1920, 1080}, {1024, 768}, {1366, 768}, {1280, 800}, {1600, 900}, {2560, 1440}, {3840, 2160}, {1080, 1920}};
  for (const auto& window : windows) {
    const QpRect shown = qpLetterbox(window.width, window.height, names::kScreenWidth, names::kScreenHeight);
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    EXPECT_TRUE(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= window.width && shown.y + shown.height <= window.height)
        << "shown at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
    // One scale both ways, to the pixel.
    EXPECT_LE(std::abs(shown.width * names::kScreenHeight - shown.height * names::kScreenWidth), names::kScreenWidth);
    EXPECT_TRUE(shown.width == window.width || shown.height == window.height) << "the frame does not fill the window either way";
  }
}

struct ChapterRound {
  int level;
  // The round covers the desk with a board of its own, which hides the desk's things.
  bool ownBoard;
};

void PrintTo(const ChapterRound& chapter, std::ostream* out) { *out << "level " << chapter.level; }

class RoundTools : public gametest::RoundPlayTest, public ::testing::WithParamInterface<ChapterRound> {
 protected:
  void SetUp() override {
    RoundPlayTest::SetUp();
    frameMs = 100.0;
    desk = ReadDesk();
  }
  void onSolved() override { Check("solved"); }
  void onMoment(const std::string& what) override { Check(what); }

  // What the round draws itself, by its own account of where.
  std::vector<std::pair<std::string, aRect>> Drawn() const {
    std::vector<std::pair<std::string, aRect>> drawn;
    auto add = [&](const std::string& what, float x, float y, int width, int height) {
      drawn.emplace_back(what, aRect{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height)});
    };
    auto image = [&](const char* name) { return app->GetImageManager()->getImage(name, names::kBonusImageGroup); };
    const std::string& name = round->GetName();
    if (name == names::kJigsawName) {
      const auto& jigsaw = static_cast<const JigsawPuzzle&>(*round);
      for (uint32_t row = 0; row < jigsaw.GetRows(); ++row) {
        for (uint32_t column = 0; column < jigsaw.GetColumns(); ++column) {
          const JigsawPuzzle::Cell& cell = jigsaw.GetCell(column, row);
          add("piece", cell.x, cell.y, static_cast<int>(jigsaw.GetCellWidth()), static_cast<int>(jigsaw.GetCellHeight()));
        }
      }
    } else if (name == names::kMemoryName) {
      for (const MemoryMatch::Card& card : static_cast<const MemoryMatch&>(*round).GetCards()) {
        add("card", card.x, card.y, names::kMemoryCardSide, names::kMemoryCardSide);
      }
    } else if (name == names::kRosaryName) {
      const aImage* bead = image(names::kRosaryBeadImage);
      for (int32_t i = 0; bead && i < OpenRosary::kBeadCount; ++i) {
        const OpenRosary::Bead& at = static_cast<const OpenRosary&>(*round).GetBead(i);
        add("bead " + std::to_string(i + 1), at.x, at.y, bead->getWidth(), bead->getHeight());
      }
    } else if (name == names::kPuzzleBoxName) {
      const auto& box = static_cast<const OpenPuzzleBox&>(*round);
      // Once the box is open the letter lies over the whole board with the glass on it (the moments
      // checked come after its slide).
      for (int32_t i = 0; !box.IsOpened() && i < OpenPuzzleBox::kPieceCount; ++i) {
        const OpenPuzzleBox::Piece& piece = box.GetPiece(i);
        if (piece.shadow) add("plaque " + std::to_string(piece.id), static_cast<float>(piece.x), static_cast<float>(piece.y), piece.shadow->getWidth(), piece.shadow->getHeight());
        const OpenPuzzleBox::Place& place = box.GetPlace(i);
        add("hour " + std::to_string(place.id), place.x, place.y, place.width, place.height);
      }
      if (const aImage* lens = image(names::kPuzzleBoxLensImage)) add("glass", box.GetLensX(), box.GetLensY(), lens->getWidth(), lens->getHeight());
      const aImage* picture = image(names::kPuzzleBoxBoxImage);
      if (picture && !box.IsOpened()) add("box", names::kPuzzleBoxBoxX, names::kPuzzleBoxBoxY, picture->getWidth(), picture->getHeight());
      const aImage* lid = image(names::kPuzzleBoxLidImage);
      if (lid && !box.IsOpened()) add("lid", names::kPuzzleBoxLidX, box.GetLidPosition(), lid->getWidth(), lid->getHeight());
    }
    return drawn;
  }

  // Every widget on show but the game panel's, and the root's windows that cover the whole screen.
  void Shown(GUI::Widget* widget, std::vector<std::pair<std::string, aRect>>& shown) const {
    for (GUI::Widget* child : widget->GetChildren()) {
      if (!child->IsVisible(false) || child->GetName() == names::kGamePanel) continue;
      shown.emplace_back(child->GetName(), guiutil::screenRect(*child));
      Shown(child, shown);
    }
  }

  void Check(const std::string& when) {
    std::vector<std::pair<std::string, aRect>> things = Drawn();
    Shown(app->GetGui()->GetRootWidget(), things);
    for (const auto& thing : things) {
      const aRect& at = thing.second;
      EXPECT_TRUE(liesIn(at, kBoard)) << when << ": " << thing.first << " at " << where(at) << " leaves the board";
      // A board of the round's own covers the desk: its things are not seen.
      if (GetParam().ownBoard || (at.x == kBoard.x && at.y == kBoard.y && at.width == kBoard.width && at.height == kBoard.height)) continue;
      for (const auto& deskThing : desk.things) {
        EXPECT_FALSE(overlap(at, deskThing.second)) << when << ": " << thing.first << " at " << where(at) << " lies over the desk's "
                                                     << deskThing.first << " at " << where(deskThing.second);
      }
    }
  }

  gametest::PrivateHome home;
  Desk desk;
  BonusRound* round = nullptr;
};

TEST_P(RoundTools, LieOnTheBoardClearOfTheDesksThings) {
  ASSERT_NO_FATAL_FAILURE(reachRound(GetParam().level, round));
  Check("at the start");
  // The desk's tools lie where they start; the lens it is searched with is drawn inside the board.
  if (round->GetName() == names::kDeskSearchName) return;
  ASSERT_NO_FATAL_FAILURE(playToWin(*round));
  Check("at the end");
}

INSTANTIATE_TEST_SUITE_P(Shipped, RoundTools,
                         ::testing::Values(ChapterRound{1, false}, ChapterRound{2, true}, ChapterRound{3, true}, ChapterRound{4, true},
                                           ChapterRound{5, false}, ChapterRound{6, false}),
                         [](const ::testing::TestParamInfo<ChapterRound>& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
