// The few COM objects the layer offers: memory streams on global memory blocks and shell links.
// Interfaces carry only the methods used; reference counting and QueryInterface keep their COM
// meaning. COM needs no initialisation here.
#pragma once

#include "platform/win32/types.h"

typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID, IID, CLSID;
typedef const GUID& REFIID;
typedef const GUID& REFCLSID;
bool IsEqualGUID(REFIID a, REFIID b);

#define CLSCTX_INPROC_SERVER 0x1
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#define STG_E_INVALIDPOINTER (static_cast<HRESULT>(0x80030009u))

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

extern const IID IID_IUnknown;

#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))

// Makes objects of one class; what DllGetClassObject hands out.
struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
};
extern const IID IID_IClassFactory;
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID clsid, REFIID iid, LPVOID* object);

// Memory for item lists and other results the callee allocates. Null is ignored.
void CoTaskMemFree(LPVOID memory);

// ---- Global memory blocks ----
struct QpGlobal;
typedef QpGlobal* HGLOBAL;
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's memory; it stays where it is until the block grows or is freed.
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);
// Null when freed.
HGLOBAL GlobalFree(HGLOBAL memory);

// ---- Streams ----
struct IStream : IUnknown {
  virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;
};
typedef IStream* LPSTREAM;
extern const IID IID_IStream;

// A stream over a global memory block (a new one when memory is null); writing past its end grows
// the block. The block is freed with the stream when deleteOnRelease is set.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream);
// Fails (E_INVALIDARG) for a stream that is not one of CreateStreamOnHGlobal.
HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* memory);

// ---- Shell links ----
// A shell link is saved as a symbolic link to its target: opening it opens the target.
typedef wchar_t OLECHAR;
typedef const OLECHAR* LPCOLESTR;

struct IShellLinkA : IUnknown {
  virtual HRESULT SetPath(LPCSTR file) = 0;
};
struct IPersistFile : IUnknown {
  virtual HRESULT Save(LPCOLESTR fileName, BOOL remember) = 0;
};
extern const CLSID CLSID_ShellLink;
extern const IID IID_IShellLinkA;
extern const IID IID_IPersistFile;

// Knows CLSID_ShellLink and the classes other parts of the layer register (the Flash control);
// anything else gives REGDB_E_CLASSNOTREG.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);

// ---- Text ----
// The ANSI code page is UTF-8 here. count -1 converts through the terminating zero; a wide buffer
// that is too small gives 0 with ERROR_INSUFFICIENT_BUFFER; bad sequences become U+FFFD.
#define CP_ACP 0
#define CP_UTF8 65001
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, wchar_t* wide, int wideCount);
// The way back: count -1 converts through the terminating zero; a byte buffer that is too small
// gives 0 with ERROR_INSUFFICIENT_BUFFER; unpaired surrogates become U+FFFD. The default character
// is never needed, so usedDefault (when given) is set to FALSE.
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* wide, int count, LPSTR text, int textCount,
                        LPCSTR defaultChar, BOOL* usedDefault);
