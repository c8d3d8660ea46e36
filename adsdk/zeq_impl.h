/* The binary interface between the advertising library and the service's implementation library,
   shared by both: the library's file name, the argument type and the 22 entries the shell resolves
   by name. Every argument is one zeq_arg (an integer, a flag or a pointer); every entry but
   ZeqGameSDK_MoveAdWindowImpl returns an int. */
#pragma once

#include <stdint.h>

typedef intptr_t zeq_arg;

/* Loaded from the host program's folder. */
#define ZEQ_COMMON_LIBRARY "libZeqCommon.so"

/* The init record: ten 32-bit words; word 0 is its size in bytes. */
#define ZEQ_INIT_RECORD_WORDS 10

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*ZeqInitImplFn)(zeq_arg a, zeq_arg b, zeq_arg c, zeq_arg record, zeq_arg d, zeq_arg e);
typedef int (*ZeqArgs2Fn)(zeq_arg, zeq_arg);
typedef int (*ZeqArgs3Fn)(zeq_arg, zeq_arg, zeq_arg);
typedef int (*ZeqArgs4Fn)(zeq_arg, zeq_arg, zeq_arg, zeq_arg);
typedef int (*ZeqArgs5Fn)(zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg);
typedef int (*ZeqArgs7Fn)(zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg);
typedef int (*ZeqArgs10Fn)(zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg);
typedef int (*ZeqArgs13Fn)(zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg,
                           zeq_arg, zeq_arg, zeq_arg);
typedef int (*ZeqArgs15Fn)(zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg,
                           zeq_arg, zeq_arg, zeq_arg, zeq_arg, zeq_arg);
typedef void (*ZeqMoveFn)(zeq_arg, zeq_arg);

#ifdef __cplusplus
}
#endif

/* The 22 entries, the one list of them, in the order the shell resolves them:
   X(entry name, the shell's pointer to it, its type, required, place in the missing-entry report).
   The report names the entries with a place (1 first), in that order; 0 leaves one out. */
#define ZEQ_IMPL_ENTRIES(X)                                                         \
  X(ZeqGameSDK_InitImpl, m_pfnInit, ZeqInitImplFn, 1, 1)                            \
  X(ZeqGameSDK_CloseImpl, m_pfnClose, ZeqArgs3Fn, 1, 2)                             \
  X(ZeqGameSDK_QueryAdFileNameImpl, m_pfnQueryAdFileName, ZeqArgs4Fn, 1, 3)         \
  X(ZeqGameSDK_QueryAdFileNameExImpl, m_pfnQueryAdFileNameEx, ZeqArgs3Fn, 1, 4)     \
  X(ZeqGameSDK_ShowFlashADImpl, m_pfnShowFlashAD, ZeqArgs13Fn, 1, 5)                \
  X(ZeqGameSDK_ShowADWindowImpl, m_pfnShowADWindow, ZeqArgs15Fn, 1, 6)              \
  X(ZeqGameSDK_ShowADWindowExImpl, m_pfnShowADWindowEx, ZeqArgs10Fn, 0, 0)          \
  X(ZeqGameSDK_ShowADWindowExAImpl, m_pfnShowAdWindowExA, ZeqArgs4Fn, 0, 17)        \
  X(ZeqGameSDK_ShowADWindowExBImpl, m_pfnShowAdWindowExB, ZeqArgs5Fn, 0, 0)         \
  X(ZeqGameSDK_ShowBKWindowImpl, m_pfnShowBKWindow, ZeqArgs15Fn, 1, 7)              \
  X(ZeqGameSDK_ShowBKWindowExImpl, m_pfnShowBkWindowEx, ZeqArgs3Fn, 1, 8)           \
  X(ZeqGameSDK_UpdateBKWindowImpl, m_pfnUpdateBKWindow, ZeqArgs2Fn, 1, 9)           \
  X(ZeqGameSDK_ShowSmartWindowImpl, m_pfnShowSmartWindow, ZeqArgs7Fn, 1, 10)        \
  X(ZeqGameSDK_CloseFlashADImpl, m_pfnCloseFlashAD, ZeqArgs2Fn, 1, 11)              \
  X(ZeqGameSDK_SetFocusImpl, m_pfnSetFocus, ZeqArgs3Fn, 1, 12)                      \
  X(ZeqGameSDK_UnzipImpl, m_pfnUnzip, ZeqArgs2Fn, 1, 13)                            \
  X(ZeqGameSDK_QueryAdInfoImpl, m_pfnQueryAdInfo, ZeqArgs2Fn, 1, 14)                \
  X(ZeqGameSDK_QueryAdImpl, m_pfnQueryAd, ZeqArgs4Fn, 1, 15)                        \
  X(ZeqGameSDK_QueryGameInfoImpl, m_pfnQueryGame, ZeqArgs2Fn, 1, 16)                \
  X(ZeqGameSDK_QueryAdExAImpl, m_pfnQueryAdExA, ZeqArgs2Fn, 0, 0)                   \
  X(ZeqGameSDK_QueryAdExImpl, m_pfnQueryAdEx, ZeqArgs2Fn, 0, 0)                     \
  X(ZeqGameSDK_MoveAdWindowImpl, m_pfnMoveAdWindow, ZeqMoveFn, 1, 18)
