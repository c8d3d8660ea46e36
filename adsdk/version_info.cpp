/*
 * Reads a file's version resource into a buffer, pulls out its fixed record, and passes the file
 * and product version numbers back as raw halves or as dotted text.
 */
#include "adsdk/version_info.h"

#include "platform/win32.h"

#include <cstdio>
#include <vector>

namespace {
// The fixed record of the file's version block; false when it has none.
bool readFixedInfo(const char* file, VS_FIXEDFILEINFO* out) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(file, &handle);
  if (size == 0) return false;
  std::vector<unsigned char> block(size);
  // The handle from the size call is handed back, as this API expects.
  if (!GetFileVersionInfoA(file, handle, size, block.data())) return false;
  void* fixed = nullptr;
  UINT length = 0;
  // The root query "\\" yields the fixed record; a shorter block is rejected before it is copied.
  if (!VerQueryValueA(block.data(), "\\", &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO)) return false;
  *out = *static_cast<VS_FIXEDFILEINFO*>(fixed);
  return true;
}
}  // namespace

uint32_t GetFileVersionLS(const char* file, uint32_t* fileLS, uint32_t* fileMS, uint32_t* productLS,
                          uint32_t* productMS) {
  VS_FIXEDFILEINFO info;
  if (!readFixedInfo(file, &info)) return 0;
  if (fileLS) *fileLS = info.dwFileVersionLS;
  if (fileMS) *fileMS = info.dwFileVersionMS;
  if (productLS) *productLS = info.dwProductVersionLS;
  if (productMS) *productMS = info.dwProductVersionMS;
  return info.dwFileVersionLS;
}

uint32_t GetProductVersionLS(const char* file, char* text, const uint32_t* size) {
  VS_FIXEDFILEINFO info;
  if (!readFixedInfo(file, &info)) return 0;
  if (text && size && *size > 0) {
    std::snprintf(text, *size, "%d.%d.%d.%d", LOWORD(info.dwProductVersionLS), HIWORD(info.dwProductVersionLS),
                  LOWORD(info.dwProductVersionMS), HIWORD(info.dwProductVersionMS));
  }
  return info.dwProductVersionLS;
}
