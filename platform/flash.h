// The Flash control as the movie player hosts it: the control's COM interfaces with the methods the
// player calls, the site interfaces the player implements for it, OLE Automation strings, and the GDI
// memory DCs and DIB sections the control draws into. Our control (platform/flash/) plays SWF movies
// from a native path, plain or zlib-compressed, and renders a subset of them (platform/flash/swf.h).
// It is made with CoCreateInstance or through its class factory; time runs at the movie's frame rate
// on the layer's clock, or on a manual clock for tests (platform/testing.h).
#pragma once

#include "platform/win32/com.h"
#include "platform/win32/types.h"

// ---- OLE Automation strings and booleans ----
// A BSTR points at its characters; the length is kept in front of them.
typedef OLECHAR* BSTR;
BSTR SysAllocString(const OLECHAR* text);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

typedef short VARIANT_BOOL;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

// ---- Error information ----
// What a COM object tells its caller beyond a result: our control leaves the reason why put_Movie
// refused a movie, or what it left out of one it loaded anyway.
struct IErrorInfo : IUnknown {
  // A new string the caller frees.
  virtual HRESULT GetDescription(BSTR* description) = 0;
};
extern const IID IID_IErrorInfo;
// Hands the calling thread's error information over to the caller, who releases it, and clears
// it: S_FALSE and null when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);
// Sets the calling thread's error information, taking a reference; null clears it.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);

// ---- GDI memory DCs and DIB sections ----
typedef HGDIOBJ HBITMAP;

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // > 0: bottom-up rows
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO;

typedef struct _RECTL {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECTL;

#define BI_RGB 0
#define DIB_RGB_COLORS 0

// The screen's DC for a null window (the only one there is); released with ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// A memory DC; a DIB section selected into it is what the control draws into.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Bottom-up DIBs (positive height) of 16 (X1R5G5B5) or 32 (X8R8G8B8) bits, BI_RGB, in memory
// (no section), at most 8192 pixels either way. Rows lie a multiple of 4 bytes apart; the pixels
// start zeroed. Null with ERROR_INVALID_PARAMETER for anything else.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// The object selected before; null when dc is not a memory DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails, as on Windows, while the bitmap is still selected into a DC.
BOOL DeleteObject(HGDIOBJ object);

// ---- Interfaces the host implements for the control ----
struct IOleInPlaceFrame;
struct IOleInPlaceUIWindow;
struct OLEINPLACEFRAMEINFO;
struct IMoniker;
struct IOleContainer;
struct QpRegion;
typedef QpRegion* HRGN;

struct IOleWindow : IUnknown {
  virtual HRESULT GetWindow(HWND* window) = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL enterMode) = 0;
};

struct IOleInPlaceSite : IOleWindow {
  virtual HRESULT CanInPlaceActivate() = 0;
  virtual HRESULT OnInPlaceActivate() = 0;
  virtual HRESULT OnUIActivate() = 0;
  virtual HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                   LPRECT clip, OLEINPLACEFRAMEINFO* frameInfo) = 0;
  virtual HRESULT Scroll(SIZE extent) = 0;
  virtual HRESULT OnUIDeactivate(BOOL undoable) = 0;
  virtual HRESULT OnInPlaceDeactivate() = 0;
  virtual HRESULT DiscardUndoState() = 0;
  virtual HRESULT DeactivateAndUndo() = 0;
  virtual HRESULT OnPosRectChange(const RECT* position) = 0;
};

#define ACTIVATE_WINDOWLESS 1

struct IOleInPlaceSiteEx : IOleInPlaceSite {
  virtual HRESULT OnInPlaceActivateEx(BOOL* noRedraw, DWORD flags) = 0;
  virtual HRESULT OnInPlaceDeactivateEx(BOOL noRedraw) = 0;
  virtual HRESULT RequestUIActivate() = 0;
};

struct IOleInPlaceSiteWindowless : IOleInPlaceSiteEx {
  virtual HRESULT CanWindowlessActivate() = 0;
  virtual HRESULT GetCapture() = 0;
  virtual HRESULT SetCapture(BOOL capture) = 0;
  virtual HRESULT GetFocus() = 0;
  virtual HRESULT SetFocus(BOOL focus) = 0;
  virtual HRESULT GetDC(const RECT* rect, DWORD flags, HDC* dc) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;
  virtual HRESULT InvalidateRect(const RECT* rect, BOOL erase) = 0;
  virtual HRESULT InvalidateRgn(HRGN region, BOOL erase) = 0;
  virtual HRESULT ScrollRect(INT dx, INT dy, const RECT* scroll, const RECT* clip) = 0;
  virtual HRESULT AdjustRect(LPRECT rect) = 0;
  virtual HRESULT OnDefWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
};

struct IOleClientSite : IUnknown {
  virtual HRESULT SaveObject() = 0;
  virtual HRESULT GetMoniker(DWORD assign, DWORD whichMoniker, IMoniker** moniker) = 0;
  virtual HRESULT GetContainer(IOleContainer** container) = 0;
  virtual HRESULT ShowObject() = 0;
  virtual HRESULT OnShowWindow(BOOL show) = 0;
  virtual HRESULT RequestNewObjectLayout() = 0;
};

extern const IID IID_IOleWindow;
extern const IID IID_IOleInPlaceSite;
extern const IID IID_IOleInPlaceSiteEx;
extern const IID IID_IOleInPlaceSiteWindowless;
extern const IID IID_IOleClientSite;

// ---- The control's interfaces ----
struct tagMSG;
typedef tagMSG* LPMSG;
struct DVTARGETDEVICE;
typedef BOOL(CALLBACK* QpDrawContinue)(ULONG_PTR continueArgument);

#define OLEIVERB_INPLACEACTIVATE (-5)
#define OLECLOSE_NOSAVE 1
#define DVASPECT_CONTENT 1

struct IOleObject : IUnknown {
  // The control keeps a reference to the site until it is replaced or the control is destroyed.
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  // OLEIVERB_INPLACEACTIVATE activates the control windowless: the site must allow in-place and
  // windowless activation. Other verbs give E_NOTIMPL.
  virtual HRESULT DoVerb(LONG verb, LPMSG message, IOleClientSite* activeSite, LONG index, HWND parent,
                         const RECT* position) = 0;
  // Deactivates the control and unloads its movie.
  virtual HRESULT Close(DWORD saveOption) = 0;
};

struct IOleInPlaceObject : IUnknown {
  // The rectangle the movie is laid out to when a draw gives no bounds.
  virtual HRESULT SetObjectRects(const RECT* position, const RECT* clip) = 0;
};

struct IViewObject : IUnknown {
  // Draws the current frame of DVASPECT_CONTENT into the DIB selected into drawDC, laid out to
  // bounds (or the object's rectangle when bounds is null): the movie's frame is scaled evenly to
  // fit and centred. E_INVALIDARG without a DIB or a movie.
  virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectData, DVTARGETDEVICE* targetDevice, HDC targetDC,
                       HDC drawDC, const RECTL* bounds, const RECTL* metafileBounds, QpDrawContinue keepGoing,
                       ULONG_PTR continueArgument) = 0;
};

struct IShockwaveFlash : IUnknown {
  // The window mode ("Window", "Opaque", "Transparent") is kept; the control always draws windowless.
  virtual HRESULT put_WMode(BSTR mode) = 0;
  // Loads the movie at a native path, synchronously, stopped at frame 0. A file that cannot be read
  // or is malformed leaves no movie (0 frames) and gives E_FAIL; a movie some of whose bitmaps,
  // shapes or display-list changes are bad plays without them and gives S_FALSE. Either way the
  // error information (GetErrorInfo) tells why.
  virtual HRESULT put_Movie(BSTR path) = 0;
  // Frames count from 0; a frame outside the movie gives E_INVALIDARG. The play state is kept.
  virtual HRESULT GotoFrame(LONG frame) = 0;
  // The frame count of the movie's header; 0 without a movie.
  virtual HRESULT get_TotalFrames(LONG* frames) = 0;
  virtual HRESULT CurrentFrame(LONG* frame) = 0;
  // While playing, frames advance at the movie's frame rate; without looping the movie stops on its
  // last frame (IsPlaying then answers false), with looping it goes on at frame 0.
  virtual HRESULT Play() = 0;
  virtual HRESULT StopPlay() = 0;
  virtual HRESULT IsPlaying(VARIANT_BOOL* playing) = 0;
  virtual HRESULT put_Loop(VARIANT_BOOL loop) = 0;
  // Kept; every quality draws the same (without smoothing).
  virtual HRESULT put_Quality(int quality) = 0;
};

extern const CLSID CLSID_ShockwaveFlash;
extern const IID IID_IShockwaveFlash;
extern const IID DIID__IShockwaveFlashEvents;
extern const IID IID_IOleObject;
extern const IID IID_IOleInPlaceObject;
extern const IID IID_IViewObject;
