// The Flash control's site: a windowless in-place site without a window, a DC or the focus, made by
// the movie player and given to its control as the client site. Invalidations are ignored, since
// the player redraws whenever the movie's frame changes. Reference counted: deleted by the Release
// that takes its count to 0.
#pragma once

#include "platform/flash.h"

#include <cstdint>

class aControlSite : public IOleInPlaceSiteWindowless, public IOleClientSite {
 public:
  // Count 0: the creator takes the first reference.
  aControlSite() = default;
  aControlSite(const aControlSite&) = delete;
  aControlSite& operator=(const aControlSite&) = delete;

  // ---- IUnknown, for both interfaces ----
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // ---- IOleWindow ----
  HRESULT GetWindow(HWND* window) override;
  HRESULT ContextSensitiveHelp(BOOL enterMode) override;

  // ---- IOleInPlaceSite ----
  HRESULT CanInPlaceActivate() override;
  HRESULT OnInPlaceActivate() override;
  HRESULT OnUIActivate() override;
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position, LPRECT clip,
                           OLEINPLACEFRAMEINFO* frameInfo) override;
  HRESULT Scroll(SIZE extent) override;
  HRESULT OnUIDeactivate(BOOL undoable) override;
  HRESULT OnInPlaceDeactivate() override;
  HRESULT DiscardUndoState() override;
  HRESULT DeactivateAndUndo() override;
  HRESULT OnPosRectChange(const RECT* position) override;

  // ---- IOleInPlaceSiteEx ----
  HRESULT OnInPlaceActivateEx(BOOL* noRedraw, DWORD flags) override;
  HRESULT OnInPlaceDeactivateEx(BOOL noRedraw) override;
  HRESULT RequestUIActivate() override;

  // ---- IOleInPlaceSiteWindowless ----
  HRESULT CanWindowlessActivate() override;
  HRESULT GetCapture() override;
  HRESULT SetCapture(BOOL capture) override;
  HRESULT GetFocus() override;
  HRESULT SetFocus(BOOL focus) override;
  HRESULT GetDC(const RECT* rect, DWORD flags, HDC* dc) override;
  HRESULT ReleaseDC(HDC dc) override;
  HRESULT InvalidateRect(const RECT* rect, BOOL erase) override;
  HRESULT InvalidateRgn(HRGN region, BOOL erase) override;
  HRESULT ScrollRect(INT dx, INT dy, const RECT* scroll, const RECT* clip) override;
  HRESULT AdjustRect(LPRECT rect) override;
  HRESULT OnDefWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // ---- IOleClientSite ----
  HRESULT SaveObject() override;
  HRESULT GetMoniker(DWORD assign, DWORD whichMoniker, IMoniker** moniker) override;
  HRESULT GetContainer(IOleContainer** container) override;
  HRESULT ShowObject() override;
  HRESULT OnShowWindow(BOOL show) override;
  HRESULT RequestNewObjectLayout() override;

 private:
  ~aControlSite() override = default;

  int32_t m_references = 0;
};
