// The GUI server fixture with the game around it: the fake game context hands out the fixture's
// image and sound managers, "data:" names the test's folder, and scripts may use the font "small"
// (every printable character a 6 x 10 block, one pixel apart: n characters are 7n - 1 wide).
#pragma once

#include "tests/game/support/fake_game_context.h"
#include "tests/gui/server_fixture.h"
#include "tests/support/test_support.h"

#include <cstdio>
#include <string>
#include <vector>

namespace gametest {

class GameGuiTest : public guitest::GuiServerTest {
 protected:
  void SetUp() override {
    GuiServerTest::SetUp();
    context.imageManager = &images;
    context.soundManager = &sounds;
    writePicture("small.png", 6 * 95, 10, std::vector<uint32_t>(6 * 95 * 10, 0xFFFFFFFFu));
    std::string glyphs;
    for (int c = 0x20; c < 0x7F; ++c) {
      char line[48];
      std::snprintf(line, sizeof(line), "%X = %d 0 6 10 0 0\n", c, 6 * (c - 0x20));
      glyphs += line;
    }
    qp2dtest::writeFile(folder + "small.fnt",
                        "[General]\nTexture = small.png\nFormat16 = 8888\nFormat32 = 8888\nCharSpacing = 1\n[Charlist]\n" +
                            glyphs);
    app->getFileServer().setAssign("data", folder);
  }

  // The script section that defines the font.
  std::string fontList() const { return "fontlist\n{\nsmall " + folder + "small.fnt\n}\n"; }

  FakeGameContext context;
};

}  // namespace gametest
