// Registry reads from a per-user file store: $XDG_CONFIG_HOME/qp2d/registry (else
// ~/.config/qp2d/registry), an ini-style text whose sections are full key names
// ("[HKEY_CURRENT_USER\Software\Maker\Product]") and whose lines are name=value texts. Key and value
// names are compared without regard to case, as the registry does.
#pragma once

#include "platform/win32/types.h"

struct QpKey;
typedef QpKey* HKEY;
typedef HKEY* PHKEY;
typedef BYTE* LPBYTE;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))

#define REG_NONE 0
#define REG_SZ 1

// ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND when no such key is stored.
LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result);
// Every value is REG_SZ text; its size counts the terminating zero. A null data pointer asks for the
// size; a buffer that is too small gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegCloseKey(HKEY key);
