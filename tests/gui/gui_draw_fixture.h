// Drawing tests of widgets: a graphics server with frames read back, the fake host handing out
// images and a block font by name, and the lit area of a colour in a frame.
#pragma once

#include "engine/gfx/a_font.h"
#include "engine/gfx/a_image.h"
#include "gui/a_guiwidget.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace guitest {

// The bounding box of the pixels of one colour: left, top, right, bottom (inclusive); -1 without any.
struct Lit {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool operator==(const Lit& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};
inline std::ostream& operator<<(std::ostream& out, const Lit& a) {
  return out << "(" << a.left << "," << a.top << ")-(" << a.right << "," << a.bottom << ")";
}

class GuiDraw : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    open();
    server->setClearColor(0xFF000000);
  }
  // Textures go before the device.
  void TearDown() override {
    images.clear();
    font.reset();
    ServerFixture::TearDown();
  }

  // A picture of ARGB pixels (row by row) that the host hands out under the name.
  aImage* image(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
    auto& slot = images[name];
    slot = std::make_unique<aImage>();
    slot->load(writePicture(name + ".png", width, height, argb), kImageFormat8888, kImageFormat8888);
    host.images[name] = slot.get();
    return slot.get();
  }
  // A picture of stripes of one colour each, stacked downwards (or side by side), each stripe
  // width x height.
  aImage* stripes(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& colours,
                  bool sideBySide = false) {
    const uint32_t n = static_cast<uint32_t>(colours.size());
    const uint32_t w = sideBySide ? width * n : width, h = sideBySide ? height : height * n;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t y = 0; y < h; ++y) {
      for (uint32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = colours[sideBySide ? x / width : y / height];
    }
    return image(name, w, h, pixels);
  }

  // A font whose glyphs are solid white blocks 10 pixels high: "A" 4 wide, "B" 6 wide, "C" 2 wide,
  // no spacing. The host hands it out as "blocks".
  aFont* blockFont() {
    std::vector<uint32_t> sheet(16 * 10, 0xFFFFFFFFu);
    writePicture("blocks.png", 16, 10, sheet);
    qp2dtest::writeFile(folder + "blocks.fnt",
                        "[General]\nTexture = blocks.png\nFormat16 = 8888\nFormat32 = 8888\nCharSpacing = 0\n"
                        "[Charlist]\n41 = 0 0 4 10 0 0\n42 = 4 0 6 10 0 0\n43 = 10 0 2 10 0 0\n");
    font = std::make_unique<aFont>(folder + "blocks.fnt");
    host.fonts["blocks"] = font.get();
    return font.get();
  }

  std::vector<uint32_t> drawn(GUI::Widget& widget) {
    server->beginFrame();
    widget.Draw();
    server->endFrame();
    return frame();
  }

  // Where the colour lies in the frame.
  static Lit lit(const std::vector<uint32_t>& pixels, uint32_t colour) {
    Lit a;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (at(pixels, x, y) != colour) continue;
        a.left = a.left < 0 ? x : std::min(a.left, x);
        if (a.top < 0) a.top = y;
        a.right = std::max(a.right, x);
        a.bottom = y;
      }
    }
    return a;
  }

  FakeHost host;
  std::map<std::string, std::unique_ptr<aImage>> images;
  std::unique_ptr<aFont> font;
};

}  // namespace guitest
