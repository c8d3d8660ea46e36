// GDI memory DCs and DIB sections: plain memory the control draws into and the player copies from.
// Handles are checked against the live objects, so a stale or foreign handle fails instead of
// being used. Main thread only, like the player.
#include "platform/flash/internal.h"
#include "platform/win32/error.h"

#include <set>

namespace {

struct DibSection : QpGdiObject {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0, bitsPerPixel = 0, stride = 0;
  HDC selectedInto = nullptr;
};

// What a new memory DC holds until a DIB is selected; it can be selected back before deleting.
struct DefaultBitmap : QpGdiObject {};
DefaultBitmap g_defaultBitmap;

std::set<QpGdiObject*>& liveObjects() {
  static std::set<QpGdiObject*> objects;
  return objects;
}

DibSection* liveDib(HGDIOBJ object) {
  if (!object || !liveObjects().count(object)) return nullptr;
  return static_cast<DibSection*>(object);
}

}  // namespace

struct QpDC {
  bool memory = false;
  HGDIOBJ selected = &g_defaultBitmap;
};

namespace {

QpDC g_screenDC;

std::set<HDC>& liveMemoryDCs() {
  static std::set<HDC> dcs;
  return dcs;
}

bool isMemoryDC(HDC dc) { return dc && liveMemoryDCs().count(dc); }

}  // namespace

HDC GetDC(HWND window) {
  if (window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return &g_screenDC;
}

int ReleaseDC(HWND, HDC dc) { return dc == &g_screenDC ? 1 : 0; }

HDC CreateCompatibleDC(HDC dc) {
  if (dc && dc != &g_screenDC && !isMemoryDC(dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* memory = new QpDC;
  memory->memory = true;
  liveMemoryDCs().insert(memory);
  return memory;
}

BOOL DeleteDC(HDC dc) {
  if (!isMemoryDC(dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (DibSection* dib = liveDib(dc->selected)) dib->selectedInto = nullptr;
  liveMemoryDCs().erase(dc);
  delete dc;
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  const BITMAPINFOHEADER* h = info ? &info->bmiHeader : nullptr;
  if (!h || h->biSize < sizeof(BITMAPINFOHEADER) || h->biWidth < 1 || h->biWidth > qpflash::kMaxBitmapSide ||
      h->biHeight < 1 || h->biHeight > qpflash::kMaxBitmapSide || h->biPlanes != 1 ||
      (h->biBitCount != 16 && h->biBitCount != 32) || h->biCompression != BI_RGB || usage != DIB_RGB_COLORS ||
      section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* dib = new DibSection;
  dib->width = h->biWidth;
  dib->height = h->biHeight;
  dib->bitsPerPixel = h->biBitCount;
  dib->stride = (dib->width * dib->bitsPerPixel + 31) / 32 * 4;
  dib->pixels.assign(static_cast<size_t>(dib->stride) * dib->height, 0);
  liveObjects().insert(dib);
  if (bits) *bits = dib->pixels.data();
  return dib;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DibSection* dib = liveDib(object);
  // A bitmap sits in one DC at a time.
  if (!isMemoryDC(dc) || (object != &g_defaultBitmap && (!dib || (dib->selectedInto && dib->selectedInto != dc)))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ previous = dc->selected;
  if (DibSection* old = liveDib(previous)) old->selectedInto = nullptr;
  dc->selected = object;
  if (dib) dib->selectedInto = dc;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  DibSection* dib = liveDib(object);
  if (!dib || dib->selectedInto) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  liveObjects().erase(dib);
  delete dib;
  return TRUE;
}

namespace qpflash {

bool dibOfDC(HDC dc, Target* target) {
  if (!isMemoryDC(dc)) return false;
  DibSection* dib = liveDib(dc->selected);
  if (!dib) return false;
  target->bits = dib->pixels.data();
  target->width = dib->width;
  target->height = dib->height;
  target->stride = dib->stride;
  target->bitsPerPixel = dib->bitsPerPixel;
  return true;
}

}  // namespace qpflash
