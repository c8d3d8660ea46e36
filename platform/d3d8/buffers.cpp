// Vertex and index buffers of the managed pool and their binding as the sources of indexed draws.
#include "platform/d3d8/internal.h"

#include <new>

namespace qpd3d {
namespace {
// The largest buffer made: far beyond any batch, and small enough that every offset fits an int.
const UINT kMaxBufferLength = 64u << 20;
}  // namespace

// Makes a zero-filled buffer that holds a reference on its device, so the device outlives it. A
// length of 0 is refused, and any length over the limit is reported as out of memory before
// anything is allocated.
template <typename Interface>
HRESULT Buffer<Interface>::create(Device* device, UINT length, Buffer** buffer) {
  *buffer = nullptr;
  if (!device || length == 0) return D3DERR_INVALIDCALL;
  if (length > kMaxBufferLength) return E_OUTOFMEMORY;
  Buffer* created = new Buffer;
  try {
    // assign can throw std::bad_alloc. It is caught so the call reports E_OUTOFMEMORY instead of
    // throwing. m_device is still null at this point, so the destructor neither unbinds nor
    // releases anything.
    created->m_bytes.assign(length, 0);
  } catch (const std::bad_alloc&) {
    delete created;
    return E_OUTOFMEMORY;
  }
  created->m_device = device;
  // The device is set and referenced only after allocation has succeeded, which keeps the failure
  // path above free of any device reference.
  device->AddRef();
  *buffer = created;
  return D3D_OK;
}

template <typename Interface>
Buffer<Interface>::~Buffer() {
  if (m_device) {
    // Unbinds itself from the device before releasing it, so a later indexed draw cannot read a
    // freed buffer. Release comes last because it may destroy the device.
    m_device->forgetBuffer(this);
    m_device->Release();
  }
}

template <typename Interface>
HRESULT Buffer<Interface>::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
  if (!data) return D3DERR_INVALIDCALL;
  *data = nullptr;
  // An offset equal to the length is accepted. For example, a 100-byte buffer locked at offset 100
  // with size 0 yields a pointer to its end.
  if (m_locked || offset > m_bytes.size()) return D3DERR_INVALIDCALL;
  // The sum is taken in 64 bits. For example, offset 16 with size 0xFFFFFFF8 would wrap to 8 in 32
  // bits and pass the check.
  if (size != 0 && static_cast<uint64_t>(offset) + size > m_bytes.size()) return D3DERR_INVALIDCALL;
  m_locked = true;
  *data = m_bytes.data() + offset;
  return D3D_OK;
}

template <typename Interface>
HRESULT Buffer<Interface>::Unlock() {
  if (!m_locked) return D3DERR_INVALIDCALL;
  m_locked = false;
  return D3D_OK;
}

// The member definitions exist only in this file, so both buffer kinds are instantiated here.
template class Buffer<IDirect3DVertexBuffer8>;
template class Buffer<IDirect3DIndexBuffer8>;

HRESULT Device::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL pool, IDirect3DVertexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (pool != D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  VertexBuffer* created = nullptr;
  HRESULT result = VertexBuffer::create(this, length, &created);
  if (SUCCEEDED(result)) *buffer = created;
  return result;
}

HRESULT Device::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (pool != D3DPOOL_MANAGED || format != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
  IndexBuffer* created = nullptr;
  HRESULT result = IndexBuffer::create(this, length, &created);
  if (SUCCEEDED(result)) *buffer = created;
  return result;
}

HRESULT Device::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* data, UINT stride) {
  VertexBuffer* buffer = dynamic_cast<VertexBuffer*>(data);
  // dynamic_cast rejects a buffer from another implementation, and the device check rejects one
  // made by another device. Null unbinds the stream. The stride is stored without checks.
  if (stream != 0 || (data && (!buffer || buffer->device() != this))) return D3DERR_INVALIDCALL;
  m_stream = buffer;
  m_stride = stride;
  return D3D_OK;
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertexIndex) {
  IndexBuffer* buffer = dynamic_cast<IndexBuffer*>(indices);
  // Follows the same rules as SetStreamSource, and null unbinds the indices.
  if (indices && (!buffer || buffer->device() != this)) return D3DERR_INVALIDCALL;
  m_indices = buffer;
  m_baseVertex = baseVertexIndex;
  return D3D_OK;
}

// Takes a plain pointer so either buffer kind can be compared against both bindings.
void Device::forgetBuffer(const void* buffer) {
  if (buffer == m_stream) m_stream = nullptr;
  if (buffer == m_indices) m_indices = nullptr;
}

}  // namespace qpd3d
