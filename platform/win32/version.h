// Version information of a file. ELF has no version resource: our libraries and programs carry a
// fixed-file-info record in a section of their own (QP_DECLARE_VERSION), and the reader finds it by
// parsing the file, without loading it.
#pragma once

#include "platform/win32/types.h"

typedef UINT* PUINT;

typedef struct tagVS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;

#define VS_FFI_SIGNATURE 0xFEEF04BDu
#define VS_FFI_STRUCVERSION 0x00010000u
#define VS_FFI_FILEFLAGSMASK 0x0000003Fu
#define VFT_UNKNOWN 0
#define VFT_APP 1
#define VFT_DLL 2

// The section that holds the record.
#define QP_VERSION_SECTION ".qp_version"

// Gives the binary that expands it (once) the file version a.b.c.d and the product version
// e.f.g.h. The first two parts form the high 32 bits, the last two the low 32 bits.
#define QP_DECLARE_VERSION(a, b, c, d, e, f, g, h)                                                   \
  namespace {                                                                                        \
  __attribute__((section(QP_VERSION_SECTION), used)) const VS_FIXEDFILEINFO qpVersionRecord = {      \
      VS_FFI_SIGNATURE,   VS_FFI_STRUCVERSION, ((a) << 16) | (b), ((c) << 16) | (d), ((e) << 16) | (f), \
      ((g) << 16) | (h), VS_FFI_FILEFLAGSMASK, 0, 0, VFT_DLL, 0, 0, 0};                                \
  }

// The size of the version block of the file, 0 when it has none (ERROR_RESOURCE_TYPE_NOT_FOUND) or
// cannot be read. handle is set to 0.
DWORD GetFileVersionInfoSizeA(LPCSTR file, LPDWORD handle);
BOOL GetFileVersionInfoA(LPCSTR file, DWORD handle, DWORD length, LPVOID data);
// Only the root block "\" is known: it gives the VS_FIXEDFILEINFO inside the block.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length);
