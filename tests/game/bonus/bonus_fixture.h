// Bonus rounds on a real GUI server: the bonus panel, the jigsaw's guide and the puzzle box's
// counter from a script, the level file's round section, the rounds' picture folders under
// "data:bonus/", and clicks given to a round through the input server as the room's update would
// see them.
#pragma once

#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/bonus/bonus_round.h"
#include "tests/game/support/game_gui_fixture.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace gametest {

class BonusRoundTest : public GameGuiTest {
 protected:
  void SetUp() override {
    GameGuiTest::SetUp();
    savedPlayer = g_player;
    g_player.level = 1;
    load(fontList() + "statictext " + names::kBonusPanel + "\n{\nAreaRect 150 6 640 40\nFont small\nVisible 0\n" +
         "staticimage " + names::kJigsawWidget + "\n{\nAreaRect 10 490 120 90\nVisible 0\n}\n" + "statictext " +
         names::kPuzzleBoxCounter + "\n{\nAreaRect 0 500 120 40\nFont small\nVisible 0\n}\n" + "statictext " +
         names::kPolishCounter + "\n{\nAreaRect 0 500 120 40\nFont small\nVisible 0\n}\n}\n");
    gui->InitializeWidgets();
  }
  void TearDown() override {
    g_player = savedPlayer;
    GameGuiTest::TearDown();
  }

  // The level file with the round's section, its cursor on that section.
  aOptionsFile& level(const std::string& keys) {
    qp2dtest::writeFile(folder + "level.ini", "[General]\nTime = 600\n[BonusRound]\n" + keys);
    levelFile.load(folder + "level.ini");
    levelFile.selectSection("BonusRound");
    return levelFile;
  }
  // A picture under data:bonus/<round>/ in the pixels' colours (PNG inside whatever the name says:
  // the loader goes by the content).
  void bonusPicture(const std::string& round, const std::string& file, uint32_t width, uint32_t height,
                    const std::vector<uint32_t>& argb) {
    writePicture("bonus/" + round + "/" + file, width, height, argb);
  }
  void bonusPicture(const std::string& round, const std::string& file, uint32_t width, uint32_t height) {
    bonusPicture(round, file, width, height, std::vector<uint32_t>(width * height, 0xFF808080u));
  }
  // The round's picture list with these lines (files written as 4 x 4 white pictures).
  void bonusList(const std::string& round, const std::vector<std::string>& pictures) {
    std::string lines;
    for (const std::string& name : pictures) {
      bonusPicture(round, name + ".png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
      lines += name + ".png 8888 8888\n";
    }
    qp2dtest::writeFile(folder + "bonus/" + round + "/ImageList.txt", lines);
  }

  // A sound of the rounds' group, a tenth of a second long. Without an audio device it plays until
  // the test pulls its frames.
  aSound* roundSound(const std::string& name) {
    qp2dtest::writeFile(folder + name + ".wav",
                        qp2dtest::encodeSound(qp2dtest::SoundFormat::Wav, std::vector<int16_t>(4410, 1000), 1, 44100));
    qp2dtest::writeFile(folder + name + ".sounds", name + ".wav 1.0\n");
    sounds.loadSoundList(folder + name + ".sounds", names::kBonusSoundGroup);
    return sounds.getSound(name, names::kBonusSoundGroup);
  }

  // One frame of the room: the input polled, then the round updated.
  void step(BonusRound& round, float seconds) {
    input()->update();
    round.Update(seconds);
  }
  // A left click as the round sees it: a frame with the button going down at the point, then one
  // with it going up.
  void clickAt(BonusRound& round, int x, int y, float seconds = 0.01f) {
    moveTo(x, y);
    button(0, true);
    step(round, seconds);
    button(0, false);
    step(round, seconds);
  }
  // The rounds played through widgets: one frame as the game runs it, the input polled, the GUI
  // and then the round updated; and a press of the button there, one frame each for the move, the
  // press and the release.
  void gameFrame(BonusRound& round, float seconds = 0.01f) {
    update(seconds);
    round.Update(seconds);
  }
  void press(BonusRound& round, int x, int y, int which = 0) {
    moveTo(x, y);
    gameFrame(round);
    button(which, true);
    gameFrame(round);
    button(which, false);
    gameFrame(round);
  }
  std::vector<uint32_t> drawn(BonusRound& round) {
    server->setClearColor(0xFF000000u);
    server->beginFrame();
    round.Draw();
    server->endFrame();
    return GameGuiTest::frame();
  }

  PlayerProfile savedPlayer;
  aOptionsFile levelFile;
};

}  // namespace gametest
