// DirectDraw 7 stand-in: only the object, its cooperative level and the capability query the
// graphics server uses to read the amount of video memory.
#pragma once

#include "platform/win32.h"

#define DD_OK S_OK
#define DDERR_INVALIDPARAMS E_INVALIDARG

#define DDSCL_NORMAL 0x00000008L
#define DDSCL_FPUSETUP 0x00000800L

extern const GUID IID_IDirectDraw7;

// 380 bytes, as the callers fill it: dwSize must hold sizeof(DDCAPS).
typedef struct _DDCAPS {
  DWORD dwSize;
  DWORD dwVidMemTotal;  // bytes; 0 when the driver does not say
  DWORD dwVidMemFree;
  BYTE reserved[368];
} DDCAPS;
static_assert(sizeof(DDCAPS) == 380, "DDCAPS is 380 bytes");

struct IDirectDraw7 : IUnknown {
  virtual HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;

 protected:
  ~IDirectDraw7() = default;
};

// driverGuid and outer must be null; iid must be IID_IDirectDraw7.
HRESULT DirectDrawCreateEx(GUID* driverGuid, LPVOID* directDraw, REFIID iid, IUnknown* outer);
