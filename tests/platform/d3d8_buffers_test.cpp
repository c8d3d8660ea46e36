/*
 * Tests the device's vertex and index buffers. Creation and locks are validated against the buffer
 * size. Indexed triangle lists are drawn, with texel times vertex colour and blending, in call
 * order among sprite draws. Base vertex and start index choose which vertices are used. Every draw
 * that reaches outside its bindings fails and leaves the target untouched. Degenerate coordinates
 * are handled as well. The Buffers fixture fills buffers through Lock/memcpy/Unlock and binds them
 * with one helper. It keeps every object it creates in owned, which TearDown releases.
 */
#include "platform/d3d8.h"
#include "platform/testing.h"
#include "tests/platform/device_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using qp2dtest::nearColor;

namespace {
using qp2dtest::kTlFormat;
using qp2dtest::TlVertex;

// The four corners of an axis-aligned quad: top-left, top-right, bottom-left, bottom-right.
void addQuad(std::vector<TlVertex>* vertices, float left, float top, float right, float bottom, uint32_t color) {
  // Each corner has z 0 and rhw 1; the last two values are texture coordinates spanning 0..1
  // across the quad.
  vertices->push_back({left, top, 0, 1, color, 0, 0});
  vertices->push_back({right, top, 0, 1, color, 1, 0});
  vertices->push_back({left, bottom, 0, 1, color, 0, 1});
  vertices->push_back({right, bottom, 0, 1, color, 1, 1});
}

// Emits two triangles per quad, corners 0,1,2 and 1,2,3, offset by 4 per quad. For example, quads
// = 2 gives 0,1,2,1,2,3,4,5,6,5,6,7, which is 12 indices.
std::vector<uint16_t> quadIndices(int quads) {
  std::vector<uint16_t> out;
  for (int q = 0; q < quads; ++q) {
    for (int corner : {0, 1, 2, 1, 2, 3}) out.push_back(static_cast<uint16_t>(4 * q + corner));
  }
  return out;
}

class Buffers : public qp2dtest::DeviceFixture {
 protected:
  // Every object added to owned is released once here, so a test that releases one itself must
  // first remove it from owned.
  void TearDown() override {
    for (IUnknown* object : owned) object->Release();
    qp2dtest::DeviceFixture::TearDown();
  }

  IDirect3DVertexBuffer8* vertexBuffer(const std::vector<TlVertex>& vertices) {
    IDirect3DVertexBuffer8* buffer = nullptr;
    // The length is in bytes: the vertex count times the vertex size.
    UINT length = static_cast<UINT>(vertices.size() * sizeof(TlVertex));
    EXPECT_EQ(device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, kTlFormat, D3DPOOL_MANAGED, &buffer), D3D_OK);
    BYTE* data = nullptr;
    EXPECT_EQ(buffer->Lock(0, length, &data, 0), D3D_OK);
    std::memcpy(data, vertices.data(), length);
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    owned.push_back(buffer);
    return buffer;
  }

  IDirect3DIndexBuffer8* indexBuffer(const std::vector<uint16_t>& indices) {
    IDirect3DIndexBuffer8* buffer = nullptr;
    // The indices are 16-bit, hence two bytes each.
    UINT length = static_cast<UINT>(indices.size() * 2);
    EXPECT_EQ(device->CreateIndexBuffer(length, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer), D3D_OK);
    BYTE* data = nullptr;
    // Size 0 locks from the offset to the end of the buffer, which here is the whole buffer.
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, indices.data(), length);
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    owned.push_back(buffer);
    return buffer;
  }

  IDirect3DTexture8* white() {
    // A 2 x 2 all-white texture, so a texel times the vertex colour gives just the vertex colour.
    IDirect3DTexture8* made = texture(2, 2, D3DFMT_A8R8G8B8, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    owned.push_back(made);
    return made;
  }

  void bind(IDirect3DVertexBuffer8* vertices, IDirect3DIndexBuffer8* indices, IDirect3DTexture8* texel,
            UINT baseVertex = 0) {
    ASSERT_EQ(device->SetVertexShader(kTlFormat), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, vertices, sizeof(TlVertex)), D3D_OK);
    // baseVertex is added to every index fetched, which lets the same index buffer point at a
    // later quad.
    ASSERT_EQ(device->SetIndices(indices, baseVertex), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, texel), D3D_OK);
  }

  // Clears only the colour target, to opaque black unless another colour is given.
  void clear(uint32_t color = 0xFF000000) { device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0); }

  std::vector<IUnknown*> owned;
};
}  // namespace

TEST_F(Buffers, CreationAndLocksStayInsideTheBuffer) {
  IDirect3DVertexBuffer8* vertices = nullptr;
  IDirect3DIndexBuffer8* indices = nullptr;
  // A default-pool buffer without write-only usage is refused, as is a zero length, and the output
  // pointer stays null.
  EXPECT_EQ(device->CreateVertexBuffer(280, 0, kTlFormat, D3DPOOL_DEFAULT, &vertices), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CreateVertexBuffer(0, 0, kTlFormat, D3DPOOL_MANAGED, &vertices), D3DERR_INVALIDCALL);
  EXPECT_EQ(vertices, nullptr);
  // An index buffer needs an index format; a colour format is rejected.
  EXPECT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &indices), D3DERR_INVALIDCALL);
  EXPECT_EQ(indices, nullptr);

  ASSERT_EQ(device->CreateVertexBuffer(280, D3DUSAGE_WRITEONLY, kTlFormat, D3DPOOL_MANAGED, &vertices), D3D_OK);
  owned.push_back(vertices);
  BYTE* data = nullptr;
  // 200 + 81 = 281 reaches one byte past the 280-byte buffer, and offset 281 starts past it, so
  // both locks are refused and data stays null.
  EXPECT_EQ(vertices->Lock(200, 81, &data, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(vertices->Lock(281, 0, &data, 0), D3DERR_INVALIDCALL);
  // Unlock with no lock held fails.
  EXPECT_EQ(vertices->Unlock(), D3DERR_INVALIDCALL);

  // Size 0 reaches the end; what is written stays for the next lock.
  ASSERT_EQ(vertices->Lock(200, 0, &data, 0), D3D_OK);
  BYTE* again = nullptr;
  // A buffer can be locked only once at a time.
  EXPECT_EQ(vertices->Lock(0, 4, &again, 0), D3DERR_INVALIDCALL);
  // 80 bytes starting at offset 200 fill exactly bytes 200..279.
  std::memset(data, 0xAB, 80);
  ASSERT_EQ(vertices->Unlock(), D3D_OK);
  ASSERT_EQ(vertices->Lock(0, 280, &data, 0), D3D_OK);
  // Byte 199 was never written and reads as zero.
  EXPECT_EQ(data[199], 0);
  EXPECT_EQ(data[200], 0xAB);
  EXPECT_EQ(data[279], 0xAB);
  EXPECT_EQ(vertices->Unlock(), D3D_OK);
}

TEST_F(Buffers, IndexedTrianglesAreTexturedColouredAndDrawnInCallOrder) {
  IDirect3DTexture8* texel = white();
  IDirect3DTexture8* green = texture(1, 1, D3DFMT_A8R8G8B8, {0xFF00FF00});
  IDirect3DTexture8* blue = texture(1, 1, D3DFMT_A8R8G8B8, {0xFF0000FF});
  owned.push_back(green);
  owned.push_back(blue);
  std::vector<TlVertex> quads;
  addQuad(&quads, 10, 10, 30, 30, 0xFFFF0000);  // opaque red
  addQuad(&quads, 50, 10, 70, 30, 0x80FFFFFF);  // half-transparent white
  bind(vertexBuffer(quads), indexBuffer(quadIndices(2)), texel);
  clear();

  // The 1 x 1 textures are scaled to squares: green covers 20..40 and blue covers 25..35, while
  // the red quad covers 10..30.
  D3DXVECTOR2 scale{20, 20}, under{20, 20}, over{25, 25}, small{10, 10};
  sprite->Draw(green, nullptr, &scale, nullptr, 0, &under, 0xFFFFFFFF);
  // The counts are reset after the first sprite, so exactly one draw is counted for the 8 vertices
  // and 4 triangles.
  qpTestResetDeviceCounts();
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 8, 0, 4), D3D_OK);
  EXPECT_EQ(qpTestDeviceCounts().draws, 1);
  sprite->Draw(blue, nullptr, &small, nullptr, 0, &over, 0xFFFFFFFF);

  std::vector<uint32_t> frame = present();
  EXPECT_TRUE(nearColor(at(frame, 12, 12), 0xFF0000));  // the white texels take the vertex colour
  EXPECT_TRUE(nearColor(at(frame, 22, 22), 0xFF0000));  // over the earlier sprite
  EXPECT_TRUE(nearColor(at(frame, 27, 27), 0x0000FF));  // under the later one
  EXPECT_TRUE(nearColor(at(frame, 37, 37), 0x00FF00));
  // Half-transparent white over black gives about half grey.
  EXPECT_TRUE(nearColor(at(frame, 60, 20), 0x808080));  // the vertex alpha blends
  EXPECT_TRUE(nearColor(at(frame, 40, 5), 0x000000));

  // Additive blending adds the red onto the green.
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  clear();
  sprite->Draw(green, nullptr, &scale, nullptr, 0, &under, 0xFFFFFFFF);
  // 4 vertices and 2 triangles draw only the first, red quad.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  frame = present();
  EXPECT_TRUE(nearColor(at(frame, 25, 25), 0xFFFF00));
  EXPECT_TRUE(nearColor(at(frame, 15, 15), 0xFF0000));
}

// Each case draws 2 triangles. The first reads the first quad directly, the second shifts indices
// 0..3 by a base of 4, and the third starts at index 6 with minIndex 4 so indices 4..7 are used.
TEST_F(Buffers, BaseVertexAndStartIndexPickTheQuadDrawn) {
  std::vector<TlVertex> quads;
  addQuad(&quads, 10, 10, 20, 20, 0xFFFF0000);
  addQuad(&quads, 40, 10, 50, 20, 0xFF00FF00);
  IDirect3DVertexBuffer8* vertices = vertexBuffer(quads);
  std::vector<uint16_t> indices = quadIndices(2);
  IDirect3DIndexBuffer8* indexed = indexBuffer(indices);
  IDirect3DTexture8* texel = white();

  struct Case {
    UINT baseVertex, minIndex, startIndex;
    bool left, right;
  } cases[] = {
      {0, 0, 0, true, false},
      {4, 0, 0, false, true},   // indices 0..3 of the first quad, moved by the base
      {0, 4, 6, false, true},   // the second quad's own indices
  };
  for (const Case& c : cases) {
    // The base vertex is part of the index binding, so each case rebinds before drawing.
    bind(vertices, indexed, texel, c.baseVertex);
    clear();
    // NumVertices is 4 in every case: only the four vertices from minIndex onward may be used.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, c.minIndex, 4, c.startIndex, 2), D3D_OK);
    std::vector<uint32_t> frame = present();
    EXPECT_EQ(nearColor(at(frame, 15, 15), 0xFF0000), c.left) << c.baseVertex << " " << c.startIndex;
    EXPECT_EQ(nearColor(at(frame, 45, 15), 0x00FF00), c.right) << c.baseVertex << " " << c.startIndex;
  }
}

TEST_F(Buffers, DrawsReachingOutsideTheirBuffersFailAndDrawNothing) {
  std::vector<TlVertex> quads;
  addQuad(&quads, 10, 10, 30, 30, 0xFFFF0000);
  addQuad(&quads, 10, 10, 30, 30, 0xFFFF0000);
  IDirect3DVertexBuffer8* vertices = vertexBuffer(quads);
  IDirect3DIndexBuffer8* indices = indexBuffer(quadIndices(2));
  IDirect3DTexture8* texel = white();
  BYTE* data = nullptr;

  struct Case {
    const char* name;
    std::function<HRESULT()> draw;
  } cases[] = {
      {"an index past the vertex range", [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 2); }},
      {"an index below the vertex range", [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 7, 0, 2); }},
      {"indices past the index buffer", [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 8, 6, 3); }},
      {"vertices past the vertex buffer",
       [&] {
         // A base of 5 moves indices 0..3 to vertices 5..8, and the buffer holds only 8 vertices
         // (0..7).
         device->SetIndices(indices, 5);
         return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
       }},
      {"a locked vertex buffer",
       [&] {
         vertices->Lock(0, 0, &data, 0);
         HRESULT result = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
         vertices->Unlock();
         return result;
       }},
      {"a locked index buffer",
       [&] {
         indices->Lock(0, 0, &data, 0);
         HRESULT result = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
         indices->Unlock();
         return result;
       }},
      {"a stride shorter than the vertex",
       [&] {
         // A 20-byte stride is shorter than one vertex.
         device->SetStreamSource(0, vertices, 20);
         return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
       }},
      {"no index buffer",
       [&] {
         device->SetIndices(nullptr, 0);
         return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
       }},
      {"another primitive type",
       [&] { return device->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(5), 0, 4, 0, 2); }},
  };
  for (const Case& c : cases) {
    // Several cases change bindings, so everything is rebound and cleared before each one. The
    // check at 20,20 confirms the red quad did not appear.
    bind(vertices, indices, texel);
    clear();
    EXPECT_EQ(c.draw(), D3DERR_INVALIDCALL) << c.name;
    EXPECT_TRUE(nearColor(at(present(), 20, 20), 0x000000)) << c.name;
  }

  // A released buffer is no longer bound.
  bind(vertices, indices, texel);
  // vertices is owned's first entry, so it is removed first to keep TearDown from releasing it a
  // second time.
  owned.erase(owned.begin());
  vertices->Release();
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);

  // Bindings belong to this device only.
  EXPECT_EQ(device->SetStreamSource(1, nullptr, 28), D3DERR_INVALIDCALL);
  // Only stream 0 and texture stage 0 are accepted, for both stream sources and textures.
  EXPECT_EQ(device->SetTexture(1, texel), D3DERR_INVALIDCALL);
}

TEST_F(Buffers, VerticesWithoutTextureOrOutOfReachAreHandledSafely) {
  // With no texture bound the vertex colour is drawn.
  std::vector<TlVertex> quads;
  addQuad(&quads, 40, 10, 60, 30, 0xFF0000FF);
  // A null texture is bound on purpose, so the vertex colour alone is drawn.
  bind(vertexBuffer(quads), indexBuffer(quadIndices(1)), nullptr);
  clear();
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  EXPECT_TRUE(nearColor(at(present(), 50, 20), 0x0000FF));

  // Coordinates outside the texture are held at its edge; a triangle with a corner at no finite
  // place is left out while its neighbour is drawn; one reaching far off the screen is cut.
  quads.clear();
  addQuad(&quads, 40, 10, 60, 30, 0xFFFF0000);
  addQuad(&quads, 10, 40, 30, 60, 0xFFFF0000);
  // Both u values fall outside 0..1 on a white texture, so clamping to the edge still gives the
  // red vertex colour.
  quads[0].u = std::numeric_limits<float>::quiet_NaN();
  quads[1].u = 7.0f;
  // Vertex 7 is the second quad's bottom-right corner, so its triangle 5,6,7 is dropped while
  // triangle 4,5,6 still draws.
  quads[7].x = std::numeric_limits<float>::infinity();
  // The first quad's top-right corner is moved far off the screen, and the visible part of its
  // triangles must still cover 50,20.
  quads[1].x = 1e9f;
  bind(vertexBuffer(quads), indexBuffer(quadIndices(2)), white());
  clear();
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 8, 0, 4), D3D_OK);
  std::vector<uint32_t> frame = present();
  EXPECT_TRUE(nearColor(at(frame, 50, 20), 0xFF0000));
  // 13,43 lies in the kept triangle. 27,57 lies in the dropped one, so it stays black.
  EXPECT_TRUE(nearColor(at(frame, 13, 43), 0xFF0000));
  EXPECT_TRUE(nearColor(at(frame, 27, 57), 0x000000));
}
