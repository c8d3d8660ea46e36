// D3DX 8 stand-in: the sprite through which images are drawn, fonts on installed TrueType faces
// (SDL2_ttf), saving a surface as BMP, and the projection matrix helper.
#pragma once

#include "platform/d3d8.h"

typedef struct D3DXVECTOR2 {
  float x;
  float y;
} D3DXVECTOR2;

typedef D3DMATRIX D3DXMATRIX;

// Left-handed orthographic projection of the box (left..right, bottom..top, zNear..zFar).
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top, float zNear,
                                       float zFar);

// Draws textured quads through the device in call order, with the device's blend state at each
// draw. Begin and End bracket the drawing of a frame and change no device state.
struct ID3DXSprite : IUnknown {
  virtual HRESULT Begin() = 0;
  // The source rectangle (null: the whole texture) is scaled about the origin, rotated by
  // rotation radians (clockwise on screen) about rotationCenter (in scaled pixels), then moved by
  // translation; color modulates the texels' colour and alpha.
  virtual HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
                       const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                       D3DCOLOR color) = 0;
  virtual HRESULT End() = 0;

 protected:
  ~ID3DXSprite() = default;
};

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);

// A font made from a LOGFONTA. The face name picks the closest installed family (DejaVu, Liberation);
// text is UTF-8 (the layer's ANSI code page), or Windows-1251 when it is not valid UTF-8.
struct ID3DXFont : IUnknown {
  virtual HRESULT Begin() = 0;
  // Draws text (count -1: up to its terminating zero) from the rectangle's top-left corner, clipped
  // to the rectangle unless DT_NOCLIP. With DT_CALCRECT nothing is drawn and the rectangle's right
  // and bottom are set to fit the text. Returns the text's height in pixels, 0 on failure.
  virtual INT DrawTextA(LPCSTR text, INT count, LPRECT rect, DWORD format, D3DCOLOR color) = 0;
  virtual HRESULT End() = 0;

 protected:
  ~ID3DXFont() = default;
};

HRESULT D3DXCreateFontIndirect(IDirect3DDevice8* device, const LOGFONTA* logFont, ID3DXFont** font);

typedef enum _D3DXIMAGE_FILEFORMAT {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
} D3DXIMAGE_FILEFORMAT;

typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY;

#define D3DX_DEFAULT (static_cast<UINT>(-1))
#define D3DX_FILTER_NONE 0x00000001
#define D3DXERR_INVALIDDATA (static_cast<HRESULT>(0x88760B59u))

typedef struct _D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;  // what the file holds: A8R8G8B8 with alpha, X8R8G8B8 without
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
} D3DXIMAGE_INFO;

// A texture of one level in the managed pool; D3DFMT_UNKNOWN gives A8R8G8B8.
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);
// A texture of a PNG, JPEG, BMP or TGA file image, at the picture's size (width and height
// D3DX_DEFAULT) with one level, converted to the format by dropping low bits (D3DFMT_UNKNOWN keeps
// the picture's own: A8R8G8B8 with alpha, X8R8G8B8 without). Pictures larger than 8192 in either
// dimension, truncated or damaged files give D3DXERR_INVALIDDATA. Colour keys are not supported.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, PALETTEENTRY* palette, IDirect3DTexture8** texture);

// Writes the rectangle (null: the whole surface) of an A8R8G8B8 surface as a 24-bit BMP file.
HRESULT D3DXSaveSurfaceToFileA(LPCSTR fileName, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* surface,
                               const PALETTEENTRY* palette, const RECT* sourceRect);
