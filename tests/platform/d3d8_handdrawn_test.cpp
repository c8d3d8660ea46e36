// On the software renderer the device draws turned textured quads and modulated or additive copies
// with its own pixel loops, and scales the frame into a window larger or smaller than it. A scene
// drawn that way must show the pixels SDL's renderer draws for it.
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/testing.h"
#include "tests/platform/device_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {
using qp2dtest::kTlFormat;
using qp2dtest::TlVertex;

class HandDrawn : public qp2dtest::DeviceFixture {
 protected:
  void TearDown() override {
    qpTestDrawWithSdlOnly(false);
    for (IUnknown* object : owned) object->Release();
    qp2dtest::DeviceFixture::TearDown();
  }

  // Random texels; alphas of 0 and 255 among them, as pictures with soft edges have.
  IDirect3DTexture8* noise(int width, int height, D3DFORMAT format, bool opaque) {
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (uint32_t& texel : texels) {
      uint32_t alpha = opaque ? 255 : random() % 4 == 0 ? 0 : random() % 4 == 0 ? 255 : random() % 256;
      texel = alpha << 24 | (random() & 0xFFFFFF);
      if (format == D3DFMT_A4R4G4B4) texel = (texel >> 16 & 0xF000) | (texel & 0x0FFF);
    }
    IDirect3DTexture8* made = texture(width, height, format, texels);
    owned.push_back(made);
    return made;
  }

  uint32_t random() { return static_cast<uint32_t>(m_random()); }
  float random(float low, float high) { return low + (high - low) * static_cast<float>(m_random() % 10001) / 10000.0f; }

  // The blend states the engine uses, blending off among them.
  void blend(int kind) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, kind != 0);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, kind == 2 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
  }

  // The scene drawn by hand and then by SDL alone, from the same random numbers; the two frames
  // must agree within a unit per channel (SDL versions round blends differently), and the hand
  // drawn one must really have been drawn by hand.
  void expectSameAsSdl(const std::function<void()>& scene) {
    std::vector<uint32_t> frames[2];
    int handDrawn[2] = {0, 0};
    for (int sdlOnly = 0; sdlOnly < 2; ++sdlOnly) {
      qpTestDrawWithSdlOnly(sdlOnly != 0);
      m_random.seed(29);
      qpTestResetDeviceCounts();
      D3DVIEWPORT8 whole{0, 0, kWidth, kHeight, 0.0f, 1.0f};
      device->SetViewport(&whole);
      blend(1);
      device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
      scene();
      frames[sdlOnly] = present();
      handDrawn[sdlOnly] = qpTestDeviceCounts().handDrawn;
    }
    EXPECT_GT(handDrawn[0], 0);
    EXPECT_EQ(handDrawn[1], 0);
    int differing = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) {
      if (!qp2dtest::nearColor(frames[0][i], frames[1][i], 1)) {
        if (++differing <= 5) {
          ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": by hand " << std::hex << frames[0][i]
                        << ", by SDL " << frames[1][i];
        }
      }
    }
    EXPECT_EQ(differing, 0);
  }

  std::vector<IUnknown*> owned;

 private:
  std::mt19937 m_random;
};

// Corners of a quad of the texture turned about its middle, as the particle system makes them:
// top-left, top-right, bottom-left, bottom-right.
void turnedQuad(std::vector<TlVertex>* out, float x, float y, float halfWidth, float halfHeight, float angle,
                uint32_t color) {
  const float c = std::cos(angle), s = std::sin(angle), a = halfWidth, b = halfHeight;
  const float corners[4][2] = {{-a * c + b * s, -a * s - b * c},
                               {a * c + b * s, a * s - b * c},
                               {-a * c - b * s, -a * s + b * c},
                               {a * c - b * s, a * s + b * c}};
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) out->push_back({x + corners[i][0], y + corners[i][1], 0, 1, color, uv[i][0], uv[i][1]});
}

TEST_F(HandDrawn, TurnedTexturedQuadsShowWhatSdlDraws) {
  expectSameAsSdl([this] {
    IDirect3DTexture8* puff = noise(16, 12, D3DFMT_A8R8G8B8, false);
    device->SetVertexShader(kTlFormat);
    device->SetTexture(0, puff);
    // Quads one draw each, as triangle lists: any blend, colour and size, some reaching past the
    // edges and a viewport smaller than the frame.
    for (int i = 0; i < 40; ++i) {
      if (i == 20) {
        D3DVIEWPORT8 inner{7, 5, 70, 50, 0.0f, 1.0f};
        device->SetViewport(&inner);
      }
      blend(static_cast<int>(random() % 3));
      std::vector<TlVertex> quad;
      const uint32_t color = random() % 4 == 0 ? 0xFFFFFFFF : random();
      turnedQuad(&quad, random(-10.0f, 106.0f), random(-10.0f, 74.0f), random(2.0f, 24.0f), random(2.0f, 18.0f),
                 random(-3.2f, 3.2f), color);
      const TlVertex list[6] = {quad[0], quad[1], quad[2], quad[1], quad[2], quad[3]};
      EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, list, sizeof(TlVertex)), D3D_OK);
    }
    // Many quads in one indexed draw from buffers, as the particle system draws its particles.
    std::vector<TlVertex> quads;
    std::vector<uint16_t> indices;
    for (int q = 0; q < 30; ++q) {
      turnedQuad(&quads, random(0.0f, 96.0f), random(0.0f, 64.0f), random(3.0f, 20.0f), random(3.0f, 20.0f),
                 random(-3.2f, 3.2f), random() | 0x10000000u);
      for (int corner : {0, 1, 2, 1, 2, 3}) indices.push_back(static_cast<uint16_t>(4 * q + corner));
    }
    IDirect3DVertexBuffer8* vertexBuffer = nullptr;
    IDirect3DIndexBuffer8* indexBuffer = nullptr;
    const UINT vertexBytes = static_cast<UINT>(quads.size() * sizeof(TlVertex));
    const UINT indexBytes = static_cast<UINT>(indices.size() * 2);
    ASSERT_EQ(device->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY, kTlFormat, D3DPOOL_MANAGED, &vertexBuffer),
              D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indexBuffer),
              D3D_OK);
    owned.push_back(vertexBuffer);
    owned.push_back(indexBuffer);
    BYTE* data = nullptr;
    vertexBuffer->Lock(0, vertexBytes, &data, 0);
    std::memcpy(data, quads.data(), vertexBytes);
    vertexBuffer->Unlock();
    indexBuffer->Lock(0, indexBytes, &data, 0);
    std::memcpy(data, indices.data(), indexBytes);
    indexBuffer->Unlock();
    blend(1);
    device->SetStreamSource(0, vertexBuffer, sizeof(TlVertex));
    device->SetIndices(indexBuffer, 0);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 120, 0, 60), D3D_OK);
    device->SetTexture(0, nullptr);
  });
}

TEST_F(HandDrawn, TintedAndAddedCopiesShowWhatSdlDraws) {
  expectSameAsSdl([this] {
    // Translucent pictures, whole and in parts, tinted or not, blended, added or copied, at
    // positions between pixels and past the viewport's edges; a 16-bit one among them.
    IDirect3DTexture8* pictures[2] = {noise(24, 20, D3DFMT_A8R8G8B8, false), noise(24, 20, D3DFMT_A4R4G4B4, false)};
    for (int i = 0; i < 60; ++i) {
      if (i == 30) {
        D3DVIEWPORT8 inner{9, 6, 60, 45, 0.0f, 1.0f};
        device->SetViewport(&inner);
      }
      blend(static_cast<int>(random() % 3));
      const int left = static_cast<int>(random() % 20), top = static_cast<int>(random() % 16);
      const RECT part{left, top, left + 1 + static_cast<int>(random() % (24 - left)),
                      top + 1 + static_cast<int>(random() % (20 - top))};
      D3DXVECTOR2 position{random(-15.0f, 100.0f), random(-15.0f, 70.0f)};
      const uint32_t tint = random() % 3 == 0 ? 0xFFFFFFFF : random() % 3 == 0 ? (random() | 0x00FFFFFF) : random();
      sprite->Draw(pictures[i % 7 == 0], random() % 2 ? &part : nullptr, nullptr, nullptr, 0.0f, &position, tint);
    }
    D3DVIEWPORT8 whole{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    device->SetViewport(&whole);
    blend(1);
    // An opaque picture over it all; then, after one of its texels turns translucent, again.
    IDirect3DTexture8* sky = noise(20, 14, D3DFMT_A8R8G8B8, true);
    D3DXVECTOR2 at{random(-3.0f, 5.0f), random(-3.0f, 5.0f)};
    sprite->Draw(sky, nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(sky->LockRect(0, &locked, nullptr, 0), D3D_OK);
    static_cast<uint32_t*>(locked.pBits)[0] = 0x40123456;
    sky->UnlockRect(0);
    D3DXVECTOR2 later{70.0f, 44.0f};
    sprite->Draw(sky, nullptr, nullptr, nullptr, 0.0f, &later, 0xFFFFFFFF);
  });
}

}  // namespace

// A window of another size than the back buffer shows the frame scaled to fit, proportions kept,
// centred, the rest black: scaled by hand, only the rows that changed, it must show exactly what
// SDL's scaled copy shows, frame after frame, and keep the frame for the front buffer.
TEST_F(HandDrawn, ScaledPresentsShowWhatSdlShows) {
  const struct {
    int width, height;
  } sizes[] = {{192, 128}, {200, 100}, {100, 200}, {50, 40}, {97, 64}, {1920, 1080}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER));
    constexpr int kFrames = 5;
    std::vector<uint32_t> windows[2][kFrames], fronts[2][kFrames];
    int handDrawn[2] = {0, 0};
    for (int sdlOnly = 0; sdlOnly < 2; ++sdlOnly) {
      qpTestDrawWithSdlOnly(sdlOnly != 0);
      qpTestResetDeviceCounts();
      std::mt19937 colours(7);
      // A frame of coloured rectangles, then a few of them changed, then the same frame again; then
      // single pixels at a row's two ends, then one in its middle.
      for (int frame = 0; frame < kFrames; ++frame) {
        const int count = frame == 0 ? 40 : frame == 1 ? 3 : 0;
        if (frame == 0) device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        for (int i = 0; i < count; ++i) {
          const LONG x = static_cast<LONG>(colours() % kWidth), y = static_cast<LONG>(colours() % kHeight);
          const RECT rect{x, y, x + 1 + static_cast<LONG>(colours() % 30), y + 1 + static_cast<LONG>(colours() % 20)};
          device->Clear(1, &rect, D3DCLEAR_TARGET, 0xFF000000u | static_cast<uint32_t>(colours()), 1.0f, 0);
        }
        const LONG row = kHeight / 3;
        if (frame == 3) {
          const RECT ends[2] = {{0, row, 1, row + 1}, {kWidth - 1, row, kWidth, row + 1}};
          device->Clear(2, ends, D3DCLEAR_TARGET, 0xFFFFEE00, 1.0f, 0);
        } else if (frame == 4) {
          const RECT middle{kWidth / 2, row, kWidth / 2 + 1, row + 1};
          device->Clear(1, &middle, D3DCLEAR_TARGET, 0xFF00EEFF, 1.0f, 0);
        }
        fronts[sdlOnly][frame] = present();
        windows[sdlOnly][frame] = shownInWindow(size.width, size.height);
      }
      handDrawn[sdlOnly] = qpTestDeviceCounts().handDrawn;
    }
    EXPECT_GT(handDrawn[0], 0);
    EXPECT_EQ(handDrawn[1], 0);
    for (int frame = 0; frame < kFrames; ++frame) {
      EXPECT_TRUE(windows[0][frame] == windows[1][frame]) << "frame " << frame;
      EXPECT_TRUE(fronts[0][frame] == fronts[1][frame]) << "frame " << frame;
    }
    // The picture in the middle, black beside it.
    const std::vector<uint32_t>& shown = windows[0][2];
    EXPECT_EQ(shown[static_cast<size_t>(size.height / 2) * size.width + size.width / 2],
              at(fronts[0][2], kWidth / 2, kHeight / 2));
    if (size.width * kHeight > size.height * kWidth) {
      EXPECT_EQ(shown[static_cast<size_t>(size.height / 2 + 1) * size.width - 1], 0xFF000000u);
    } else if (size.width * kHeight < size.height * kWidth) {
      EXPECT_EQ(shown[shown.size() - static_cast<size_t>(size.width / 2)], 0xFF000000u);
    }
  }
}
