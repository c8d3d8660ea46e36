// Drawing tests of widgets: a graphics server on an application, a fake GUI server for images, fonts
// and companions, and frames read back after the widgets drew into them on black.
#pragma once

#include "gui/a_guiwidget.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/gui/gui_test_support.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace guitest {

// The lit area of a frame: left, top, right, bottom (inclusive); all -1 when nothing is lit.
struct Extent {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool operator==(const Extent& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
inline std::ostream& operator<<(std::ostream& out, const Extent& e) {
  return out << "(" << e.left << "," << e.top << ")-(" << e.right << "," << e.bottom << ")";
}

class DrawTest : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    open();
    server->setClearColor(0xFF000000);
    host.root = &root;
    root.SetArea(aRect{0, 0, 800, 600});
  }

  std::vector<uint32_t> drawn(const std::function<void()>& draw) {
    server->beginFrame();
    draw();
    server->endFrame();
    return frame();
  }
  std::vector<uint32_t> drawn(GUI::Widget& widget) {
    return drawn([&] { widget.Draw(); });
  }

  // Where any pixel is not black.
  static Extent litExtent(const std::vector<uint32_t>& pixels) {
    Extent e;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if ((at(pixels, x, y) & 0xFFFFFF) == 0) continue;
        if (e.left < 0 || x < e.left) e.left = x;
        if (e.top < 0) e.top = y;
        e.right = std::max(e.right, x);
        e.bottom = y;
      }
    }
    return e;
  }

  FakeHost host;
  GUI::Widget root{"root"};
};

}  // namespace guitest
