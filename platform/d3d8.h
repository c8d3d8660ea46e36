// Direct3D 8 stand-in: the object, the device, textures and surfaces the engine uses, on an
// SDL_Renderer. The device draws 2D only: pre-transformed geometry and sprites in call order into a
// back buffer, with the blend state in force at each draw and the viewport as the clip rectangle.
// Textures keep a CPU copy in their declared format (the managed pool); unlocking uploads it.
// Vertex and index buffers are CPU memory too, read by the device at each indexed draw.
#pragma once

#include "platform/win32.h"

#define D3D_SDK_VERSION 220
#define D3DADAPTER_DEFAULT 0
#define D3DENUM_NO_WHQL_LEVEL 0x00000002L

typedef DWORD D3DCOLOR;
#define D3DCOLOR_ARGB(a, r, g, b)                                                                          \
  (static_cast<D3DCOLOR>(((static_cast<DWORD>(a) & 0xff) << 24) | ((static_cast<DWORD>(r) & 0xff) << 16) | \
                         ((static_cast<DWORD>(g) & 0xff) << 8) | (static_cast<DWORD>(b) & 0xff)))

// ---- Result codes ----
#define D3D_OK S_OK
#define D3DERR_DRIVERINTERNALERROR (static_cast<HRESULT>(0x88760827u))
#define D3DERR_DEVICELOST (static_cast<HRESULT>(0x88760868u))
#define D3DERR_DEVICENOTRESET (static_cast<HRESULT>(0x88760869u))
#define D3DERR_NOTAVAILABLE (static_cast<HRESULT>(0x8876086Au))
#define D3DERR_INVALIDCALL (static_cast<HRESULT>(0x8876086Cu))

// The name of a DirectX result code ("D3DERR_DEVICELOST"), "Unknown" for codes it does not know.
const char* DXGetErrorString8A(HRESULT result);

// ---- Enumerations ----
typedef enum _D3DFORMAT {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_X1R5G5B5 = 24,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_A4R4G4B4 = 26,
  D3DFMT_INDEX16 = 101,
} D3DFORMAT;

typedef enum _D3DDEVTYPE { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 } D3DDEVTYPE;

typedef enum _D3DPOOL { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1 } D3DPOOL;

typedef enum _D3DSWAPEFFECT {
  D3DSWAPEFFECT_DISCARD = 1,
  D3DSWAPEFFECT_FLIP = 2,
  D3DSWAPEFFECT_COPY = 3,
  D3DSWAPEFFECT_COPY_VSYNC = 4,
} D3DSWAPEFFECT;

typedef enum _D3DMULTISAMPLE_TYPE { D3DMULTISAMPLE_NONE = 0 } D3DMULTISAMPLE_TYPE;

typedef enum _D3DRENDERSTATETYPE {
  D3DRS_ZENABLE = 7,
  D3DRS_SRCBLEND = 19,
  D3DRS_DESTBLEND = 20,
  D3DRS_ALPHABLENDENABLE = 27,
  D3DRS_LIGHTING = 137,
} D3DRENDERSTATETYPE;

typedef enum _D3DBLEND {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
} D3DBLEND;

typedef enum _D3DTRANSFORMSTATETYPE { D3DTS_PROJECTION = 3 } D3DTRANSFORMSTATETYPE;

typedef enum _D3DPRIMITIVETYPE {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
  D3DPT_TRIANGLEFAN = 6,
} D3DPRIMITIVETYPE;

// Flexible vertex format bits. The device draws one format: XYZRHW | DIFFUSE | TEX1, a vertex of
// x, y, z, rhw (floats, x and y in back-buffer pixels), the ARGB colour and u, v (floats): 28 bytes.
#define D3DFVF_XYZRHW 0x004
#define D3DFVF_DIFFUSE 0x040
#define D3DFVF_TEX1 0x100

#define D3DUSAGE_WRITEONLY 0x00000008L

#define D3DPRESENT_INTERVAL_DEFAULT 0x00000000L
#define D3DPRESENT_INTERVAL_ONE 0x00000001L
#define D3DPRESENT_INTERVAL_TWO 0x00000002L
#define D3DPRESENT_INTERVAL_THREE 0x00000004L
#define D3DPRESENT_INTERVAL_FOUR 0x00000008L
#define D3DPRESENT_INTERVAL_IMMEDIATE 0x80000000L
#define D3DPRESENTFLAG_LOCKABLE_BACKBUFFER 0x00000001

#define D3DCREATE_MULTITHREADED 0x00000004L
#define D3DCREATE_PUREDEVICE 0x00000010L
#define D3DCREATE_SOFTWARE_VERTEXPROCESSING 0x00000020L
#define D3DCREATE_HARDWARE_VERTEXPROCESSING 0x00000040L

#define D3DCLEAR_TARGET 0x00000001L
#define D3DLOCK_READONLY 0x00000010L

// ---- Capabilities ----
#define D3DCAPS2_NO2DDURING3DSCENE 0x00000002L
#define D3DCAPS2_CANRENDERWINDOWED 0x00080000L
#define D3DCAPS2_CANMANAGERESOURCE 0x10000000L
#define D3DCAPS2_DYNAMICTEXTURES 0x20000000L

#define D3DDEVCAPS_TEXTURESYSTEMMEMORY 0x00000100L
#define D3DDEVCAPS_TEXTUREVIDEOMEMORY 0x00000200L
#define D3DDEVCAPS_TEXTURENONLOCALVIDMEM 0x00001000L
#define D3DDEVCAPS_SEPARATETEXTUREMEMORIES 0x00004000L
#define D3DDEVCAPS_HWTRANSFORMANDLIGHT 0x00010000L
#define D3DDEVCAPS_PUREDEVICE 0x00100000L

#define D3DPBLENDCAPS_ZERO 0x00000001L
#define D3DPBLENDCAPS_ONE 0x00000002L
#define D3DPBLENDCAPS_SRCALPHA 0x00000010L
#define D3DPBLENDCAPS_INVSRCALPHA 0x00000020L

#define D3DPTEXTURECAPS_POW2 0x00000002L
#define D3DPTEXTURECAPS_ALPHA 0x00000004L
#define D3DPTEXTURECAPS_SQUAREONLY 0x00000020L

// ---- Structures ----
typedef struct _D3DDISPLAYMODE {
  UINT Width;
  UINT Height;
  UINT RefreshRate;
  D3DFORMAT Format;
} D3DDISPLAYMODE;

typedef struct _D3DADAPTER_IDENTIFIER8 {
  char Driver[512];
  char Description[512];
  LARGE_INTEGER DriverVersion;
} D3DADAPTER_IDENTIFIER8;

typedef struct _D3DCAPS8 {
  D3DDEVTYPE DeviceType;
  UINT AdapterOrdinal;
  DWORD Caps2;
  DWORD PresentationIntervals;
  DWORD DevCaps;
  DWORD SrcBlendCaps;
  DWORD DestBlendCaps;
  DWORD TextureCaps;
  DWORD MaxTextureWidth;
  DWORD MaxTextureHeight;
  DWORD MaxTextureAspectRatio;
  DWORD MaxPrimitiveCount;
} D3DCAPS8;

typedef struct _D3DPRESENT_PARAMETERS_ {
  UINT BackBufferWidth;  // windowed: 0 takes the client area's size
  UINT BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  D3DSWAPEFFECT SwapEffect;
  HWND hDeviceWindow;  // null: the focus window
  BOOL Windowed;       // FALSE: desktop full screen, the back buffer scaled to it
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  UINT FullScreen_RefreshRateInHz;
  UINT FullScreen_PresentationInterval;
} D3DPRESENT_PARAMETERS;

typedef struct _D3DVIEWPORT8 {
  DWORD X;
  DWORD Y;
  DWORD Width;
  DWORD Height;
  float MinZ;
  float MaxZ;
} D3DVIEWPORT8;

typedef struct _D3DMATRIX {
  float m[4][4];
} D3DMATRIX;

typedef struct _D3DLOCKED_RECT {
  INT Pitch;
  void* pBits;
} D3DLOCKED_RECT;

typedef struct _D3DSURFACE_DESC {
  D3DFORMAT Format;
  D3DPOOL Pool;
  UINT Width;
  UINT Height;
} D3DSURFACE_DESC;

// ---- Interfaces ----
struct IDirect3DDevice8;

// A picture in CPU memory: image surfaces for reading the front buffer.
struct IDirect3DSurface8 : IUnknown {
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect() = 0;

 protected:
  ~IDirect3DSurface8() = default;
};

// One mip level only.
struct IDirect3DTexture8 : IUnknown {
  virtual DWORD GetLevelCount() = 0;
  virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect(UINT level) = 0;
  // Makes the texture ready to draw now instead of at its first draw, so that a big picture's
  // upload falls in its load rather than in a frame. Does nothing off the thread that draws.
  virtual void PreLoad() = 0;

 protected:
  ~IDirect3DTexture8() = default;
};

// Bytes of vertices in the managed pool. One lock at a time; a size of 0 locks from the offset to
// the end. The flags are ignored.
struct IDirect3DVertexBuffer8 : IUnknown {
  virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;

 protected:
  ~IDirect3DVertexBuffer8() = default;
};

// 16-bit indices in the managed pool; locks as vertex buffers do.
struct IDirect3DIndexBuffer8 : IUnknown {
  virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;

 protected:
  ~IDirect3DIndexBuffer8() = default;
};

struct IDirect3DDevice8 : IUnknown {
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
  // Shows the back buffer; rectangles, override window and dirty region must be null.
  virtual HRESULT Present(const RECT* source, const RECT* dest, HWND overrideWindow, const void* dirtyRegion) = 0;
  // The last presented frame, into an A8R8G8B8 image surface: of the desktop's size in a window
  // (the frame at the client area's place), of the back buffer's size in full screen.
  virtual HRESULT GetFrontBuffer(IDirect3DSurface8* destination) = 0;
  virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                IDirect3DTexture8** texture) = 0;
  virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  // Clears the viewport (or the given rectangles inside it); only D3DCLEAR_TARGET has an effect.
  virtual HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  // The clip rectangle of every later draw and clear, kept inside the back buffer.
  virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;
  // Blending: disabled, SRCALPHA/INVSRCALPHA (alpha blend) or SRCALPHA/ONE (additive); other pairs
  // blend as alpha blending.
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  // The vertex format of later draws: only XYZRHW | DIFFUSE | TEX1 (anything else is refused).
  virtual HRESULT SetVertexShader(DWORD handle) = 0;
  // Texture stage 0 only; null draws untextured. The device holds no reference: a texture released
  // while set is unset.
  virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) = 0;
  // Draws from the caller's vertices at once, in call order with every other draw, with the blend
  // state in force and clipped by the viewport. Triangles are filled with their vertex colours
  // interpolated (textured by stage 0 when set), never culled. Points light the pixel nearest
  // them; lines light the pixels from their first end up to, not including, their last (a line of
  // no length lights its one pixel), the colour graded between the ends; a point or line draw
  // lights each pixel once. Points and lines are never textured.
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                                  UINT vertexStride) = 0;

  // Managed pool only; index buffers hold D3DFMT_INDEX16.
  virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer8** buffer) = 0;
  virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer8** buffer) = 0;
  // Stream 0 only. The device holds no reference: a buffer released while set is unset.
  virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* data, UINT stride) = 0;
  // baseVertexIndex is added to every index. Unset like stream sources.
  virtual HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertexIndex) = 0;
  // Triangle lists of primitiveCount triangles from the indices at startIndex, each index (plus the
  // base) naming a vertex of stream 0 within minIndex .. minIndex + numVertices - 1, drawn as
  // DrawPrimitiveUP draws triangles. A call reaching outside its buffers, or made while one is
  // locked, draws nothing and fails.
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                       UINT primitiveCount) = 0;

 protected:
  ~IDirect3DDevice8() = default;
};

// The adapter is the primary display. Modes: the desktop size and 800x600, each in R5G6B5 and
// X8R8G8B8, at the desktop's refresh rate (60 when unknown).
struct IDirect3D8 : IUnknown {
  virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) = 0;
  virtual UINT GetAdapterModeCount(UINT adapter) = 0;
  virtual HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* displayMode) = 0;
  virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) = 0;
  // HAL only; the reference rasteriser is not available.
  virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) = 0;
  virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                               D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) = 0;

 protected:
  ~IDirect3D8() = default;
};

IDirect3D8* Direct3DCreate8(UINT sdkVersion);
