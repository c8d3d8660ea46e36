// DirectDraw 7: only the capability query. SDL does not tell how much video memory there is, so the
// total is reported as 0.
#include "platform/d3d8/internal.h"
#include "platform/ddraw.h"

const GUID IID_IDirectDraw7 = {0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

namespace {
class DirectDraw final : public qpd3d::ComObject<IDirectDraw7> {
 public:
  HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) override {
    for (DDCAPS* caps : {driverCaps, emulationCaps}) {
      if (caps && caps->dwSize != sizeof(DDCAPS)) return DDERR_INVALIDPARAMS;
    }
    if (driverCaps) driverCaps->dwVidMemTotal = driverCaps->dwVidMemFree = 0;
    if (emulationCaps) emulationCaps->dwVidMemTotal = emulationCaps->dwVidMemFree = 0;
    return DD_OK;
  }

  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DD_OK; }
};
}  // namespace

HRESULT DirectDrawCreateEx(GUID* driverGuid, LPVOID* directDraw, REFIID iid, IUnknown* outer) {
  if (!directDraw) return DDERR_INVALIDPARAMS;
  *directDraw = nullptr;
  if (driverGuid || outer || !IsEqualGUID(iid, IID_IDirectDraw7)) return DDERR_INVALIDPARAMS;
  *directDraw = static_cast<IDirectDraw7*>(new DirectDraw);
  return DD_OK;
}
