// The bonus-round base and its factory: rounds made by class name, the round's picture list, the
// shared panel with the level's instructions, and the empty record.
#include "game/bonus/bonus_round.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/bonus/jigsaw_puzzle.h"
#include "game/bonus/memory_match.h"
#include "game/core/save_load_system.h"
#include "tests/game/bonus/bonus_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bonus round that adds nothing to the base and is named "probe", so the tests see only the
// base's own behaviour; its save name "b:probe" comes from that name.
class ProbeRound : public BonusRound {
 public:
  explicit ProbeRound(aOptionsFile& level) : BonusRound("probe", level) {}
};

// A creator in the shape RegisterClass takes, used only to try registering over a name that is
// already taken.
BonusRound* makeProbe(aOptionsFile& level) { return new ProbeRound(level); }

class BonusRoundBase : public gametest::BonusRoundTest {};

TEST_F(BonusRoundBase, TheFactoryMakesRoundsByClassInAnyCaseAndLogsAnUnknownClass) {
  bonusPicture("jigsaw", "photo.jpg", 40, 30);
  bonusPicture("memory", "cards.png", 500, 500);
  auto& file = level("Image = photo\nPuzzleDim = 2 2\n");
  BonusRoundFactory& factory = BonusRoundFactory::GetInstance();

  // The lower-case "jigsawpuzzle" and the upper-case "MEMORYMATCH" both find their class, so the
  // lookup ignores case.
  std::unique_ptr<BonusRound> jigsaw(factory.NewBonusRound("jigsawpuzzle", file));
  EXPECT_NE(dynamic_cast<JigsawPuzzle*>(jigsaw.get()), nullptr);
  // level() replaces the level's text, so the memory round is made from the fixture's levelFile
  // with the cards picture named.
  level("Image = cards\n");
  std::unique_ptr<BonusRound> memory(factory.NewBonusRound("MEMORYMATCH", levelFile));
  EXPECT_NE(dynamic_cast<MemoryMatch*>(memory.get()), nullptr);

  // An unregistered class gives no round, and the log names it.
  EXPECT_EQ(factory.NewBonusRound("Crossword", levelFile), nullptr);
  EXPECT_TRUE(log->contains("'Crossword' not registered"));
}

TEST_F(BonusRoundBase, ASecondRegistrationOfANameInAnyCaseIsRefusedAndTheFirstStays) {
  BonusRoundFactory& factory = BonusRoundFactory::GetInstance();
  // This name differs from a registered one only in case, so it counts as taken and is refused; a
  // null creator is refused as well.
  EXPECT_FALSE(factory.RegisterClass("jigsawPUZZLE", &makeProbe));
  EXPECT_FALSE(factory.RegisterClass("NoSuchRound", nullptr));

  bonusPicture("jigsaw", "photo.jpg", 40, 30);
  std::unique_ptr<BonusRound> round(factory.NewBonusRound(names::kJigsawClass, level("Image = photo\nPuzzleDim = 2 2\n")));
  // The jigsaw class still makes a JigsawPuzzle, so the refused probe creator did not replace it.
  EXPECT_NE(dynamic_cast<JigsawPuzzle*>(round.get()), nullptr);
}

TEST_F(BonusRoundBase, ARoundHoldsItsPicturesWhileItLivesAndShowsThePanelWithTheLevelsText) {
  // The probe round's picture list names "felt", which is loaded while the round lives and is gone
  // once the round's scope closes.
  bonusList("probe", {"felt"});
  qp2dtest::writeFile(folder + "levels.txt", "lev1.bonus_info \"Put the photograph together.\"\n"
                                             "lev2.bonus_info \"Match the slips.\"\n");
  aLocaleServer locale;
  locale.loadFile("data:levels.txt", "");
  GUI::Widget* panel = widget(names::kBonusPanel);
  {
    ProbeRound round(level(""));
    EXPECT_EQ(round.GetSaveName(), "b:probe");
    EXPECT_EQ(round.GetPanel(), panel);
    EXPECT_NE(images.getImage("felt", names::kBonusImageGroup), nullptr);

    round.Start();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetText(), L"Put the photograph together.");
    round.Stop();
    EXPECT_FALSE(panel->IsVisible());
    // The text follows the level at every start.
    g_player.level = 2;
    round.Start();
    EXPECT_EQ(panel->GetText(), L"Match the slips.");

    EXPECT_FALSE(round.IsFinished());
    round.Finish();
    EXPECT_TRUE(round.IsFinished());
  }
  log->clear();
  EXPECT_EQ(images.getImage("felt", names::kBonusImageGroup), nullptr);
}

TEST_F(BonusRoundBase, TheRecordIsEmptyAndAnyRecordLoads) {
  ProbeRound round(level(""));
  std::vector<uint8_t> bytes;
  SaveWriter out(bytes);
  SaveLoadSystem saves(1);
  // The base round writes nothing, and loading from that empty record still succeeds.
  round.Save(saves, out);
  EXPECT_TRUE(bytes.empty());
  SaveReader in(bytes.data(), bytes.size());
  EXPECT_TRUE(round.Load(saves, in));
}

TEST_F(BonusRoundBase, WithoutThePanelStartAndStopDoNothing) {
  // The panel is deleted before the round is made, so the constructor logs it as missing and Start
  // and Stop have to cope with a null panel.
  delete widget(names::kBonusPanel);
  ProbeRound round(level(""));
  EXPECT_TRUE(log->contains("widget 'bonus_info' not found"));
  EXPECT_EQ(round.GetPanel(), nullptr);
  round.Start();
  round.Stop();
}

}  // namespace
