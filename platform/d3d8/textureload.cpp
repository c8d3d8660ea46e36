// D3DX texture creation: empty textures and textures of picture files in memory, converted to the
// requested format by dropping low bits.
#include "platform/d3d8/internal.h"

#include <cstring>
#include <new>

namespace qpd3d {
namespace {
// Chooses a decoder by the file's first bytes; anything unrecognised goes to the TGA decoder, and
// readHeader then accepts or rejects it.
std::unique_ptr<PictureDecoder> decoderFor(const uint8_t* data, size_t size) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return makePngDecoder(data, size);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return makeJpegDecoder(data, size);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return makeBmpDecoder(data, size);
  return makeTgaDecoder(data, size);
}
}  // namespace
}  // namespace qpd3d

// A mip level count of D3DX_DEFAULT becomes 1; every other argument passes to the device
// unchanged.
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (!device) return D3DERR_INVALIDCALL;
  return device->CreateTexture(width, height, mipLevels == D3DX_DEFAULT ? 1 : mipLevels, usage,
                               format == D3DFMT_UNKNOWN ? D3DFMT_A8R8G8B8 : format, pool, texture);
}

// Only the managed pool, no colour key and at most one mip level (0, 1 or D3DX_DEFAULT) are
// accepted. An empty buffer gives invalid data before a null pointer is checked.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD, D3DFORMAT format, D3DPOOL pool, DWORD,
                                            DWORD, D3DCOLOR colorKey, D3DXIMAGE_INFO* info, PALETTEENTRY*,
                                            IDirect3DTexture8** texture) {
  using namespace qpd3d;
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  Device* owner = dynamic_cast<Device*>(device);
  if (!owner || pool != D3DPOOL_MANAGED || colorKey != 0) return D3DERR_INVALIDCALL;
  if (size == 0) return D3DXERR_INVALIDDATA;
  if (!data) return D3DERR_INVALIDCALL;
  if (mipLevels != D3DX_DEFAULT && mipLevels > 1) return D3DERR_INVALIDCALL;
  if (format != D3DFMT_UNKNOWN && bytesPerTexel(format) == 0) return D3DERR_INVALIDCALL;

  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  std::unique_ptr<PictureDecoder> decoder = decoderFor(bytes, size);
  if (!decoder->readHeader()) return D3DXERR_INVALIDDATA;
  // Pictures keep their own size: there is no scaling.
  if ((width != D3DX_DEFAULT && width != 0 && width != static_cast<UINT>(decoder->width)) ||
      (height != D3DX_DEFAULT && height != 0 && height != static_cast<UINT>(decoder->height))) {
    return D3DERR_INVALIDCALL;
  }
  // What the file holds, reported in info whatever format the texture gets.
  D3DFORMAT own = decoder->alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  D3DFORMAT target = format == D3DFMT_UNKNOWN ? own : format;

  Texture* made = nullptr;
  // The decoder writes every texel, straight into the texture's memory where the format allows.
  HRESULT result = Texture::create(owner, static_cast<UINT>(decoder->width), static_cast<UINT>(decoder->height), target,
                                   &made, false);
  if (FAILED(result)) return result;
  D3DLOCKED_RECT locked{};
  if (FAILED(made->LockRect(0, &locked, nullptr, 0))) {
    made->Release();
    return D3DERR_INVALIDCALL;
  }
  auto* bits = static_cast<uint8_t*>(locked.pBits);
  bool decoded = false;
  // Four-byte targets are decoded straight into the locked texels; an X8R8G8B8 target from a
  // picture with alpha is then converted in place, source and destination the same.
  if (bytesPerTexel(target) == 4) {
    decoded = decoder->decode(bits, locked.Pitch);
    if (decoded && target == D3DFMT_X8R8G8B8 && decoder->alpha) {
      argbToTexels(target, bits, locked.Pitch, decoder->width, decoder->height, bits, locked.Pitch);
    }
  } else {
    // Narrower formats decode into a temporary ARGB buffer first: a 64 by 32 picture takes 8192
    // bytes, then converted into the texture's pitch.
    std::unique_ptr<uint8_t[]> argb(new (std::nothrow) uint8_t[static_cast<size_t>(decoder->width) * decoder->height * 4]);
    if (!argb) {
      made->UnlockRect(0);
      made->Release();
      return E_OUTOFMEMORY;
    }
    decoded = decoder->decode(argb.get(), decoder->width * 4);
    if (decoded) {
      argbToTexels(target, argb.get(), decoder->width * 4, decoder->width, decoder->height, bits, locked.Pitch);
    }
  }
  // Unlocked before the decode result is checked, so the failure path releases an unlocked
  // texture.
  made->UnlockRect(0);
  if (!decoded) {
    made->Release();
    return D3DXERR_INVALIDDATA;
  }
  // A picture without alpha is marked opaque without a scan; otherwise its texels are scanned now.
  made->settleOpacity(!decoder->alpha);
  if (info) {
    *info = D3DXIMAGE_INFO{static_cast<UINT>(decoder->width), static_cast<UINT>(decoder->height), 1, 1, own,
                           decoder->fileFormat};
  }
  *texture = made;
  return D3D_OK;
}
