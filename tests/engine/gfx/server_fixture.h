// A graphics server on an application in a test: the log captured, frames read back through the
// layer's front-buffer seam, and small textures for drawing known pixels.
#pragma once

#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "platform/testing.h"
#include "tests/support/color_match.h"
#include "tests/support/image_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qp2dtest {

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    aGraphServer::resetFrameStatistics();
    log = std::make_unique<LogCapture>();
    app = makeApplication();
    folder = makeTempDir("files");
  }

  // The application the server is made on; a fixture may give one with folders of its own.
  virtual std::unique_ptr<aApplication> makeApplication() { return std::make_unique<aApplication>(); }

  void TearDown() override {
    textures.clear();
    close();
    aGraphServer::releaseDirectDraw();
    app.reset();
    qpTestUseRealAdapterModes();
    qpTestSetCooperativeLevel(D3D_OK);
    qpTestUseRealClock();
  }

  void open(bool fullscreen = false, bool vsync = true, bool colour32 = true) {
    server = std::make_unique<aGraphServer>(800, 600, fullscreen, colour32, nullptr, 101, vsync);
  }

  // The server gone and its window with it (the application owns the window), as before open.
  void close() {
    server.reset();
    if (HWND window = app->getWindow()) {
      DestroyWindow(window);
      app->setWindow(nullptr);
    }
    UnregisterClassA(app->getName().c_str(), nullptr);
  }

  // The last presented frame.
  std::vector<uint32_t> frame() {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(qpTestReadFrontBuffer(&pixels, &width, &height));
    EXPECT_EQ(width, 800);
    return pixels;
  }
  static uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * 800 + x];
  }

  // A 1x1 A8R8G8B8 texture of one colour, released by the fixture.
  IDirect3DTexture8* solid(uint32_t argb) {
    IDirect3DTexture8* texture = nullptr;
    EXPECT_EQ(server->getDevice()->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    *static_cast<uint32_t*>(locked.pBits) = argb;
    texture->UnlockRect(0);
    textures.emplace_back(texture, [](IDirect3DTexture8* t) { t->Release(); });
    return texture;
  }
  // The texture stretched over a rectangle through the server's sprite.
  void fill(IDirect3DTexture8* texture, float x, float y, float width, float height) {
    D3DXVECTOR2 scale{width, height}, position{x, y};
    server->getSprite()->Draw(texture, nullptr, &scale, nullptr, 0.0f, &position, 0xFFFFFFFF);
  }

  // A PNG of ARGB pixels (row by row) in the test's folder; its path.
  std::string writePicture(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = 4;
    for (uint32_t value : argb) {
      for (int shift : {16, 8, 0, 24}) picture.samples.push_back(static_cast<uint8_t>(value >> shift));
    }
    std::string path = folder + name;
    size_t cut = path.rfind('/');
    if (cut != std::string::npos) std::filesystem::create_directories(path.substr(0, cut));
    writeFile(path, encodePng(picture));
    return path;
  }

  // The test's own folder for the files it writes.
  std::string folder;
  std::unique_ptr<LogCapture> log;
  std::unique_ptr<aApplication> app;
  std::unique_ptr<aGraphServer> server;
  std::vector<std::unique_ptr<IDirect3DTexture8, void (*)(IDirect3DTexture8*)>> textures;
};

}  // namespace qp2dtest
