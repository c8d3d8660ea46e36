/*
 * Implements the site's COM methods. QueryInterface hands out one of the two base-class pointers
 * and takes a reference, and AddRef and Release keep the count. Every in-place, windowless and
 * client-site method answers with a fixed result, so the control activates with no window, DC,
 * capture or container behind it.
 */
#include "engine/flash/a_controlsite.h"

HRESULT aControlSite::QueryInterface(REFIID iid, void** object) {
  // A null out-pointer is refused before anything is written.
  if (!object) return E_POINTER;
  // The in-place interfaces are all served through the IOleInPlaceSiteWindowless base, whose
  // interface derives from IOleInPlaceSiteEx, IOleInPlaceSite and IOleWindow. IOleClientSite is a
  // separate base at another offset in the object, so it needs its own cast.
  if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IOleWindow) || IsEqualGUID(iid, IID_IOleInPlaceSite) ||
      IsEqualGUID(iid, IID_IOleInPlaceSiteEx) || IsEqualGUID(iid, IID_IOleInPlaceSiteWindowless) ||
      IsEqualGUID(iid, DIID__IShockwaveFlashEvents)) {
    *object = static_cast<IOleInPlaceSiteWindowless*>(this);
  } else if (IsEqualGUID(iid, IID_IOleClientSite)) {
    *object = static_cast<IOleClientSite*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The returned pointer carries its own reference, which the caller gives back with Release.
  AddRef();
  return S_OK;
}

ULONG aControlSite::AddRef() { return static_cast<ULONG>(++m_references); }

ULONG aControlSite::Release() {
  // The decremented count is kept in a local, so the return value is never read from an object
  // already deleted.
  int32_t left = --m_references;
  // Deleting is sound only because instances come from new; the private destructor rules out stack
  // or static ones.
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// There is no window.
HRESULT aControlSite::GetWindow(HWND*) { return E_FAIL; }
HRESULT aControlSite::ContextSensitiveHelp(BOOL) { return S_OK; }

HRESULT aControlSite::CanInPlaceActivate() { return S_OK; }
HRESULT aControlSite::OnInPlaceActivate() { return S_OK; }
HRESULT aControlSite::OnUIActivate() { return S_OK; }
HRESULT aControlSite::GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, LPRECT, LPRECT,
                                       OLEINPLACEFRAMEINFO*) {
  return S_OK;
}
HRESULT aControlSite::Scroll(SIZE) { return S_OK; }
HRESULT aControlSite::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT aControlSite::OnInPlaceDeactivate() { return S_OK; }
HRESULT aControlSite::DiscardUndoState() { return S_OK; }
HRESULT aControlSite::DeactivateAndUndo() { return S_OK; }
HRESULT aControlSite::OnPosRectChange(const RECT*) { return S_OK; }

HRESULT aControlSite::OnInPlaceActivateEx(BOOL*, DWORD) { return S_OK; }
HRESULT aControlSite::OnInPlaceDeactivateEx(BOOL) { return S_OK; }
// S_FALSE declines UI activation while in-place activation still succeeds.
HRESULT aControlSite::RequestUIActivate() { return S_FALSE; }

HRESULT aControlSite::CanWindowlessActivate() { return S_OK; }
// S_FALSE here says the site holds no mouse capture, and from SetCapture that none was taken.
HRESULT aControlSite::GetCapture() { return S_FALSE; }
HRESULT aControlSite::SetCapture(BOOL) { return S_FALSE; }
HRESULT aControlSite::GetFocus() { return S_OK; }
HRESULT aControlSite::SetFocus(BOOL) { return S_OK; }
// The control never draws on its own: it gets no DC.
HRESULT aControlSite::GetDC(const RECT*, DWORD, HDC*) { return E_INVALIDARG; }
HRESULT aControlSite::ReleaseDC(HDC) { return E_INVALIDARG; }
HRESULT aControlSite::InvalidateRect(const RECT*, BOOL) { return S_OK; }
HRESULT aControlSite::InvalidateRgn(HRGN, BOOL) { return S_OK; }
HRESULT aControlSite::ScrollRect(INT, INT, const RECT*, const RECT*) { return S_OK; }
// The rectangle is left as given; only a null one is refused.
HRESULT aControlSite::AdjustRect(LPRECT rect) { return rect ? S_OK : E_INVALIDARG; }
HRESULT aControlSite::OnDefWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) { return S_FALSE; }

HRESULT aControlSite::SaveObject() { return S_OK; }
HRESULT aControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  // The out-pointer is cleared so the caller never reads garbage alongside E_NOTIMPL.
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}
HRESULT aControlSite::GetContainer(IOleContainer**) { return E_NOINTERFACE; }
HRESULT aControlSite::ShowObject() { return E_NOTIMPL; }
HRESULT aControlSite::OnShowWindow(BOOL) { return E_NOTIMPL; }
HRESULT aControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }
