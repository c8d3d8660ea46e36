// OLE Automation strings: the characters follow their length, and the pointer handed out points at
// the characters, so a BSTR reads as a zero-terminated wide string.
#include "platform/flash.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {
const size_t kPrefix = sizeof(OLECHAR) > sizeof(UINT) ? sizeof(OLECHAR) : sizeof(UINT);
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  size_t length = std::wcslen(text);
  auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + (length + 1) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  UINT stored = static_cast<UINT>(length);
  std::memcpy(block, &stored, sizeof stored);
  auto* characters = reinterpret_cast<OLECHAR*>(block + kPrefix);
  std::memcpy(characters, text, (length + 1) * sizeof(OLECHAR));
  return characters;
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<unsigned char*>(text) - kPrefix);
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  UINT length;
  std::memcpy(&length, reinterpret_cast<unsigned char*>(text) - kPrefix, sizeof length);
  return length;
}
