// A window with a Direct3D device on it (windowed, back buffer of the client size), alpha blending
// on, and helpers to present and read back frames and to make small textures; the vertex the
// primitive tests draw with.
#pragma once

#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/color_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace qp2dtest {

// A pre-transformed, coloured, textured vertex: the one vertex format the device takes.
struct TlVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(TlVertex) == 28, "pre-transformed vertex");
const DWORD kTlFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class DeviceFixture : public ::testing::Test {
 protected:
  static LRESULT CALLBACK quietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

  void SetUp() override {
    WNDCLASSEXA record{};
    record.cbSize = sizeof record;
    record.lpfnWndProc = quietProc;
    record.lpszClassName = "QpD3D";
    RegisterClassExA(&record);
    window = CreateWindowExA(0, "QpD3D", "d3d", WS_CAPTION, 40, 30, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS params{};
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_COPY;
    ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params,
                                &device),
              D3D_OK);
    ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }

  void TearDown() override {
    qpTestLoseDisplay(false);
    if (sprite) sprite->Release();
    if (device) device->Release();
    if (d3d) d3d->Release();
    if (window) DestroyWindow(window);
    UnregisterClassA("QpD3D", nullptr);
  }

  std::vector<uint32_t> present() {
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(qpTestReadFrontBuffer(&pixels, &width, &height));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    return pixels;
  }

  // What the window shows now, which must be of the given size.
  static std::vector<uint32_t> shownInWindow(int width, int height) {
    std::vector<uint32_t> pixels;
    int shownWidth = 0, shownHeight = 0;
    EXPECT_TRUE(qpTestReadWindow(&pixels, &shownWidth, &shownHeight));
    EXPECT_EQ(shownWidth, width);
    EXPECT_EQ(shownHeight, height);
    pixels.resize(static_cast<size_t>(width) * height);
    return pixels;
  }

  // A full-screen device's parameters: a back buffer of the size in 32 bits.
  static D3DPRESENT_PARAMETERS fullScreen(UINT width, UINT height) {
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_FLIP;
    params.Windowed = FALSE;
    return params;
  }

  static uint32_t at(const std::vector<uint32_t>& frame, int x, int y) { return frame[static_cast<size_t>(y) * kWidth + x]; }

  // A texture with the texels given row by row (the low bytes of each value for 16-bit formats).
  IDirect3DTexture8* texture(int width, int height, D3DFORMAT format, const std::vector<uint32_t>& texels) {
    IDirect3DTexture8* made = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &made), D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(made->LockRect(0, &locked, nullptr, 0), D3D_OK);
    int size = format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? 4 : 2;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t value = texels[static_cast<size_t>(y) * width + x];
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * size, &value, size);
      }
    }
    EXPECT_EQ(made->UnlockRect(0), D3D_OK);
    return made;
  }

  static constexpr int kWidth = 96;
  static constexpr int kHeight = 64;
  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  ID3DXSprite* sprite = nullptr;
};

}  // namespace qp2dtest
