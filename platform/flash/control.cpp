// Our Flash control: one COM object with the OLE, view and Flash interfaces, made by its class
// factory (registered with CoCreateInstance). It reads the whole movie when given one, keeps time
// lazily (every question about the frame first catches the clock up) and renders on Draw.
#include "platform/flash/internal.h"
#include "platform/testing.h"
#include "platform/win32/comobject.h"
#include "platform/win32/internal.h"

#include <cmath>
#include <memory>
#include <string>

const CLSID CLSID_ShockwaveFlash = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID IID_IShockwaveFlash = {0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID DIID__IShockwaveFlashEvents = {0xD27CDB6D, 0xAE6D, 0x11CF,
                                         {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleClientSite = {0x00000118, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceObject = {0x00000113, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleWindow = {0x00000114, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceSite = {0x00000119, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IViewObject = {0x0000010D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceSiteEx = {0x9C2CAD80, 0x3424, 0x11CF, {0xB6, 0x70, 0x00, 0xAA, 0x00, 0x4C, 0xD6, 0xD8}};
const IID IID_IOleInPlaceSiteWindowless = {0x922EADA0, 0x3424, 0x11CF,
                                           {0xB6, 0x70, 0x00, 0xAA, 0x00, 0x4C, 0xD6, 0xD8}};

#define CLASS_E_CLASSNOTAVAILABLE (static_cast<HRESULT>(0x80040111u))

namespace {

// When false, getClassObject answers REGDB_E_CLASSNOTREG, so creating the control fails as if it
// were not registered.
bool g_available = true;
// While the manual clock is on, flashNowNs answers g_manualNs, which moves only through
// qpTestAdvanceFlashClockMs.
bool g_manualClock = false;
int64_t g_manualNs = 0;

// Every time the control reads comes from here, so a test can freeze or step the movie's clock.
int64_t flashNowNs() { return g_manualClock ? g_manualNs : qpNowNs(); }

// One object serves all four interfaces; QueryInterface hands out a pointer cast to the matching
// base.
class FlashControl final : public qpcom::ComObject<IOleObject, IOleInPlaceObject, IViewObject, IShockwaveFlash> {
 public:
  // ---- IUnknown ----
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // IUnknown answers with the IOleObject pointer, so asking for IUnknown always yields the same
    // pointer.
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IOleObject)) {
      *object = static_cast<IOleObject*>(this);
    } else if (IsEqualGUID(iid, IID_IOleInPlaceObject)) {
      *object = static_cast<IOleInPlaceObject*>(this);
    } else if (IsEqualGUID(iid, IID_IViewObject)) {
      *object = static_cast<IViewObject*>(this);
    } else if (IsEqualGUID(iid, IID_IShockwaveFlash)) {
      *object = static_cast<IShockwaveFlash*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  // ---- IOleObject ----
  HRESULT SetClientSite(IOleClientSite* site) override {
    // AddRef before Release, so setting the same site again does not drop its last reference
    // before it is stored.
    if (site) site->AddRef();
    if (m_site) m_site->Release();
    m_site = site;
    return S_OK;
  }

  HRESULT DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND, const RECT* position) override {
    if (verb != OLEIVERB_INPLACEACTIVATE) return E_NOTIMPL;
    // A second activation leaves the site and the rectangle as they are.
    if (m_inPlaceSite) return S_OK;
    IOleClientSite* site = activeSite ? activeSite : m_site;
    if (!site) return E_INVALIDARG;
    IOleInPlaceSiteWindowless* inPlace = nullptr;
    // The reference this query adds is the one m_inPlaceSite keeps until deactivate releases it; a
    // refusal below releases it at once.
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSiteWindowless, reinterpret_cast<void**>(&inPlace))) ||
        !inPlace) {
      return E_FAIL;
    }
    if (inPlace->CanInPlaceActivate() != S_OK || inPlace->CanWindowlessActivate() != S_OK) {
      inPlace->Release();
      return E_FAIL;
    }
    BOOL noRedraw = FALSE;
    // The site's noRedraw answer is not used.
    inPlace->OnInPlaceActivateEx(&noRedraw, ACTIVATE_WINDOWLESS);
    m_inPlaceSite = inPlace;
    if (position) m_rect = *position;
    return S_OK;
  }

  HRESULT Close(DWORD) override {
    // Only the in-place site is let go; the client site stays until it is replaced or the control
    // is destroyed.
    deactivate();
    unload();
    return S_OK;
  }

  // ---- IOleInPlaceObject ----
  HRESULT SetObjectRects(const RECT* position, const RECT*) override {
    if (!position) return E_INVALIDARG;
    m_rect = *position;
    return S_OK;
  }

  // ---- IViewObject ----
  HRESULT Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC drawDC, const RECTL* bounds, const RECTL*,
               QpDrawContinue, ULONG_PTR) override {
    qpflash::Target target;
    if (aspect != DVASPECT_CONTENT || !m_movie || !qpflash::dibOfDC(drawDC, &target)) return E_INVALIDARG;
    // The clock is caught up first, so the frame drawn is the one time has reached, and the
    // display list then follows it.
    catchUp();
    showFrame(m_frame);
    if (bounds) {
      qpflash::renderFrame(*m_movie, m_list, target, bounds->left, bounds->top, bounds->right, bounds->bottom);
    } else {
      qpflash::renderFrame(*m_movie, m_list, target, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    }
    return S_OK;
  }

  // ---- IShockwaveFlash ----
  HRESULT put_WMode(BSTR mode) override {
    // The string is copied, so the caller may free its BSTR; null is kept as empty.
    m_windowMode = mode ? mode : L"";
    return S_OK;
  }

  HRESULT put_Movie(BSTR path) override {
    // The old movie goes first, so a refused file leaves no movie at all.
    unload();
    qpflash::ReadReport report;
    m_movie = qpflash::readMovieFile(qpWideToUtf8(path), &report);
    if (!m_movie) {
      qpflash::leaveErrorInfo("refused: " + report.refusal);
      return E_FAIL;
    }
    if (report.leftOut.empty()) {
      // A clean load clears any error information left by an earlier call.
      SetErrorInfo(0, nullptr);
      return S_OK;
    }
    // A damaged movie may have thousands of bad parts: the first few say enough.
    const size_t kNamed = 8;
    std::string text = "played without ";
    for (size_t i = 0; i < report.leftOut.size() && i < kNamed; ++i) text += (i ? ", " : "") + report.leftOut[i];
    // With 10 parts left out, the first 8 are named, followed by " and 2 more".
    if (report.leftOut.size() > kNamed) text += " and " + std::to_string(report.leftOut.size() - kNamed) + " more";
    qpflash::leaveErrorInfo(text);
    return S_FALSE;
  }

  HRESULT GotoFrame(LONG frame) override {
    if (!m_movie) return E_FAIL;
    if (frame < 0 || frame >= m_movie->frameCount) return E_INVALIDARG;
    // Catching up before the jump counts the time already spent on the old frame, and resetting
    // the start gives the new frame its full time.
    catchUp();
    m_frame = frame;
    m_frameStartNs = flashNowNs();
    // Jumping to the last frame of a non-looping movie while it plays stops it.
    stopAtLastFrame();
    return S_OK;
  }

  HRESULT get_TotalFrames(LONG* frames) override {
    if (!frames) return E_POINTER;
    *frames = m_movie ? m_movie->frameCount : 0;
    return S_OK;
  }

  HRESULT CurrentFrame(LONG* frame) override {
    if (!frame) return E_POINTER;
    catchUp();
    *frame = m_frame;
    return S_OK;
  }

  HRESULT Play() override {
    if (!m_movie) return S_OK;
    catchUp();
    // Calling Play while already playing keeps the frame's start time, so the frame is not held
    // back.
    if (!m_playing) {
      m_playing = true;
      m_frameStartNs = flashNowNs();
      // Playing from the last frame without looping stops at once, so IsPlaying then answers
      // false.
      stopAtLastFrame();
    }
    return S_OK;
  }

  HRESULT StopPlay() override {
    // Frames that passed before the stop are counted first.
    catchUp();
    m_playing = false;
    return S_OK;
  }

  HRESULT IsPlaying(VARIANT_BOOL* playing) override {
    if (!playing) return E_POINTER;
    catchUp();
    *playing = m_playing ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  HRESULT put_Loop(VARIANT_BOOL loop) override {
    // Time passed so far is counted under the old loop setting before the new one applies.
    catchUp();
    m_loop = loop != VARIANT_FALSE;
    return S_OK;
  }

  HRESULT put_Quality(int quality) override {
    m_quality = quality;
    return S_OK;
  }

 private:
  // The in-place site is released before the client site, which may own it.
  ~FlashControl() override {
    deactivate();
    if (m_site) m_site->Release();
  }

  void deactivate() {
    if (!m_inPlaceSite) return;
    // TRUE tells the site it need not redraw.
    m_inPlaceSite->OnInPlaceDeactivateEx(TRUE);
    m_inPlaceSite->Release();
    m_inPlaceSite = nullptr;
  }

  void unload() {
    m_movie.reset();
    m_list.clear();
    // -1 makes the next showFrame replay the new movie from its first frame.
    m_listFrame = -1;
    m_frame = 0;
    m_playing = false;
  }

  // Without looping, playing ends as the last frame is reached.
  void stopAtLastFrame() {
    // m_movie must be set; GotoFrame and Play check it before calling.
    if (m_playing && !m_loop && m_frame >= m_movie->frameCount - 1) m_playing = false;
  }

  // Moves the frame on by the whole frame times passed since the current frame began.
  void catchUp() {
    if (!m_playing || !m_movie || m_movie->frameRate <= 0.0 || m_movie->frameCount <= 0) return;
    double frameNs = 1e9 / m_movie->frameRate;
    int64_t now = flashNowNs();
    if (now <= m_frameStartNs) return;
    // At 25 frames a second a frame lasts 40 ms; after 130 ms, passed is 3.
    double passed = std::floor(static_cast<double>(now - m_frameStartNs) / frameNs);
    if (passed < 1.0) return;
    int64_t total = m_movie->frameCount;
    if (m_loop) {
      // Looping with 10 frames from frame 8, 3 frames reach (8 + 3) % 10 = 1, and the start moves
      // 120 ms, keeping the 10 ms left over toward the next frame; fmod keeps a huge count from
      // overflowing the conversion.
      m_frame = static_cast<int>((m_frame + static_cast<int64_t>(std::fmod(passed, static_cast<double>(total)))) % total);
      m_frameStartNs += static_cast<int64_t>(passed * frameNs);
    } else if (passed >= static_cast<double>(total - 1 - m_frame)) {
      m_frame = static_cast<int>(total - 1);
      m_playing = false;
    } else {
      m_frame += static_cast<int>(passed);
      m_frameStartNs += static_cast<int64_t>(passed * frameNs);
    }
  }

  // Brings the display list to the frame, replaying from the start when going back.
  void showFrame(int frame) {
    // Display-list changes cannot be undone, so going back rebuilds the list from frame 0.
    if (m_listFrame > frame) {
      m_list.clear();
      m_listFrame = -1;
    }
    while (m_listFrame < frame) {
      ++m_listFrame;
      // A movie may record fewer frames than its header counts.
      if (static_cast<size_t>(m_listFrame) >= m_movie->frames.size()) {
        m_listFrame = frame;  // frames past the last ShowFrame look like it
        break;
      }
      for (const qpflash::DisplayOp& op : m_movie->frames[m_listFrame]) qpflash::applyOp(op, &m_list);
    }
  }

  IOleClientSite* m_site = nullptr;
  IOleInPlaceSiteWindowless* m_inPlaceSite = nullptr;  // while in-place active
  std::wstring m_windowMode;
  RECT m_rect{};
  std::unique_ptr<qpflash::Movie> m_movie;
  qpflash::DisplayList m_list;
  // The frame m_list shows; -1 means the list is empty.
  int m_listFrame = -1;
  int m_frame = 0;
  int64_t m_frameStartNs = 0;  // when the current frame began, on the control's clock
  bool m_playing = false;
  bool m_loop = true;
  int m_quality = 1;
};

class FlashFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IClassFactory)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = this;
    return S_OK;
  }
  // One factory lives as long as the program.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  // QueryInterface adds the caller's reference, and the Release that follows drops the creating
  // one, so the caller ends with the only reference and a refused IID leaves no control behind.
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* control = new FlashControl;
    HRESULT result = control->QueryInterface(iid, object);
    control->Release();
    return result;
  }
};

FlashFactory g_factory;

HRESULT getClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Availability is checked before the CLSID, so a test that turns it off refuses every class.
  if (!g_available) return REGDB_E_CLASSNOTREG;
  if (!IsEqualGUID(clsid, CLSID_ShockwaveFlash)) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, object);
}

// The comma expression registers the class while statics are initialised, before any
// CoCreateInstance; the stored value is only true.
const bool g_registered = (qpRegisterClass(CLSID_ShockwaveFlash, getClassObject), true);

}  // namespace

void qpTestSetFlashAvailable(bool available) { g_available = available; }

void qpTestUseFlashManualClock(bool manual) {
  // The manual clock starts at the real time, so switching it on does not move the movie's time
  // back; switching on again keeps the time it has.
  if (manual && !g_manualClock) g_manualNs = qpNowNs();
  g_manualClock = manual;
}

// 16.5 ms adds 16,500,000 ns; fractions of a nanosecond are dropped.
void qpTestAdvanceFlashClockMs(double ms) { g_manualNs += static_cast<int64_t>(ms * 1e6); }
