// Win32 stand-in: the subset of Windows types and calls the engine, the game and the advertising
// library use, on POSIX and SDL2. Each area has its own header under platform/win32/.
#pragma once

#include "platform/win32/types.h"
#include "platform/win32/error.h"
#include "platform/win32/kernel.h"
#include "platform/win32/system.h"
#include "platform/win32/shell.h"
#include "platform/win32/window.h"
#include "platform/win32/files.h"
#include "platform/win32/modules.h"
#include "platform/win32/version.h"
#include "platform/win32/registry.h"
#include "platform/win32/com.h"
#include "platform/win32/gdi.h"
#include "platform/win32/processes.h"
