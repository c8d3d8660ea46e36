// Basic Win32 types and handles. Handles are opaque pointers to layer objects; NULL and
// INVALID_HANDLE_VALUE keep their Windows meaning.
#pragma once

#include <cstddef>
#include <cstdint>

// Maps the Win32 scalar names onto fixed-width integers and gives each handle kind its own
// incomplete struct, so an HWND cannot be passed where an HDC is expected. Null still means no
// handle, and INVALID_HANDLE_VALUE is the pointer with every bit set. The LARGE_INTEGER unions
// overlay two 32-bit halves on one 64-bit value. MAKELONG puts its first word low and its second
// high, so MAKELONG(1, 2) is 0x00020001, and LOWORD and HIWORD take those halves back. An HRESULT
// fails when negative: the E_ codes all have the top bit set, and S_FALSE, which is 1, still
// passes SUCCEEDED.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef int16_t SHORT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t UINT;
typedef int INT;
typedef char CHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int32_t HRESULT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef DWORD* LPDWORD;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef uint16_t ATOM;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY

// Every handle kind is a pointer to an object owned by the layer.
struct QpHandle;
typedef QpHandle* HANDLE;
struct QpWindow;
typedef QpWindow* HWND;
struct QpInstance;
typedef QpInstance* HINSTANCE;
typedef HINSTANCE HMODULE;
struct QpIcon;
typedef QpIcon* HICON;
struct QpCursor;
typedef QpCursor* HCURSOR;
struct QpBrush;
typedef QpBrush* HBRUSH;
struct QpGdiObject;
typedef QpGdiObject* HGDIOBJ;
struct QpMenu;
typedef QpMenu* HMENU;
struct QpDC;
typedef QpDC* HDC;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER;

typedef union _ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
} ULARGE_INTEGER;

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *LPRECT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE;

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define MAKEWPARAM(low, high) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high))))
#define MAKELPARAM(low, high) (static_cast<LPARAM>(MAKELONG(low, high)))
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b))) << 16))

#define SUCCEEDED(hr) ((static_cast<HRESULT>(hr)) >= 0)
#define FAILED(hr) ((static_cast<HRESULT>(hr)) < 0)
#define S_OK (static_cast<HRESULT>(0))
#define S_FALSE (static_cast<HRESULT>(1))
#define E_ABORT (static_cast<HRESULT>(0x80004004u))
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define E_POINTER (static_cast<HRESULT>(0x80004003u))
#define E_HANDLE (static_cast<HRESULT>(0x80070006u))
