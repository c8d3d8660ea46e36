// Window classes, windows, the message API and message boxes. Windows are SDL windows (media half);
// the class table, the single-instance raise channel and message boxes in print mode are kernel.
#pragma once

#include "platform/win32/types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Window classes ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020

typedef struct tagWNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA;

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// ---- Windows ----
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_APPWINDOW 0x00040000L
#define CW_USEDEFAULT (static_cast<int>(0x80000000u))

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9

// The desktop: the parent of windowed top-level windows. Not a window of ours; calls on it fail.
HWND GetDesktopWindow();

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
// Finds a top-level window by class name: first this process's windows, then, through the raise
// channel, the window of another process of the same user.
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
// On another process's window both send it the raise request (restore and bring to the front).
BOOL ShowWindow(HWND window, int command);
BOOL SetForegroundWindow(HWND window);

// Window managers draw frames outside the client area, so the outer rectangle of a window is its
// client rectangle: AdjustWindowRect leaves the rectangle as it is.
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
BOOL GetClientRect(HWND window, LPRECT rect);
// The client area's origin is the window's position on the desktop.
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL UpdateWindow(HWND window);
// Bookkeeping only: our windows are all top-level SDL windows.
HWND SetParent(HWND window, HWND parent);

#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// WS_POPUP makes the window borderless, WS_CAPTION gives it its frame again; WS_EX_TOPMOST keeps it
// above others.
LONG SetWindowLongA(HWND window, int index, LONG value);
LONG GetWindowLongA(HWND window, int index);

#define HWND_TOP (reinterpret_cast<HWND>(static_cast<intptr_t>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<intptr_t>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-2)))
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// ---- Screen ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
// The primary display's desktop size.
int GetSystemMetrics(int index);

// ---- Resources ----
#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))))
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_HAND MAKEINTRESOURCEA(32649)
// There are no icon resources: LoadIconA answers null.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// System cursors by id (instance null); the handle names the cursor, SDL shows it later.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);

// ---- Cursor ----
// The cursor shown over this process's windows: null hides it. Returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
// The display counter: the cursor is seen while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);
// Desktop coordinates. Over our windows the position follows the mouse events the message pump
// has seen, so it agrees with the coordinates the window's content is drawn in.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
BOOL ScreenToClient(HWND window, LPPOINT point);
// Milliseconds between the clicks of a double click.
UINT GetDoubleClickTime();

// ---- Keyboard toggles ----
#define VK_CAPITAL 0x14
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// For the three lock keys: bit 0 set while the lock is on, bit 15 while the key is down. Other
// keys answer 0.
SHORT GetAsyncKeyState(int virtualKey);

// ---- Messages ----
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
#define WM_USER 0x0400

#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// The hit-test code WM_SETCURSOR carries in the low word of lParam for the client area.
#define HTCLIENT 1

// WM_SETCURSOR shows the window class's cursor; everything else is ignored. Always 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- The message queue ----
// One queue for the process, filled from SDL's events by the media half and by posts. SDL events
// become WM_CLOSE (window closed, or the process asked to quit), WM_ACTIVATE (focus gained or lost,
// with the high word set while minimised or hidden), WM_PAINT (exposed), and WM_SETCURSOR followed
// by WM_MOUSEMOVE (mouse motion over a window, coalesced). Keys, buttons and the wheel go to
// DirectInput only. A raise request from another process restores and raises its window.
typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Filters: a window (null: any, WM_QUIT always passes) and a message range (0, 0: any).
BOOL PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT remove);
// Waits until a message arrives, looking at SDL's queue at least every few milliseconds so requests
// from other threads and processes are seen. FALSE for WM_QUIT.
BOOL GetMessageA(LPMSG message, HWND window, UINT first, UINT last);
// There are no key messages to translate: FALSE.
BOOL TranslateMessage(const MSG* message);
// Calls the procedure of the message's window; 0 for messages without a window of ours.
LRESULT DispatchMessageA(const MSG* message);
// Queues for a window of this process (or for no window: the thread's own message).
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

typedef DWORD_PTR* PDWORD_PTR;
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002

// A window of this process, another process's window found by FindWindowA, or an observer window.
BOOL IsWindow(HWND window);
// Calls the procedure of a window of this process at once; 0 for any other window.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Observer windows: a monitoring program of the same user receives text lines from other processes
// through a window known only by its number (the handle as a decimal number, published for example
// in the registry). It binds a datagram socket named after that number in the private runtime
// folder. A message sent to it travels as one QpObserverRecord followed by the text: LOWORD(wParam)
// bytes at lParam (none when lParam is 0), since an address means nothing to another process.
struct QpObserverRecord {
  uint32_t message;
  uint32_t processId;  // the sender's full process id
  uint64_t wParam;
  uint64_t lParam;
  uint32_t textLength;
  uint32_t reserved;
};

// For this process's windows the procedure's result goes to *result. For an observer window the
// record is sent without waiting longer than timeout milliseconds; *result is 0. 0 when the window
// is gone or the record could not be sent.
LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            PDWORD_PTR result);

// ---- Message boxes ----
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNO 0x00000004L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x00000040L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TOPMOST 0x00040000L
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// A real dialog when a display exists and the media half is linked; otherwise, and always with
// QP2D_MSGBOX=print, the title and text go to standard error and the default button is returned.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
