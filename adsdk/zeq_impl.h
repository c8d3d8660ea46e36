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

/* The entries in the order the shell resolves them: X(order, entry name, argument count, required). */
#define ZEQ_IMPL_ENTRIES(X)                          \
  X(1, ZeqGameSDK_InitImpl, 6, 1)                    \
  X(2, ZeqGameSDK_CloseImpl, 3, 1)                   \
  X(3, ZeqGameSDK_QueryAdFileNameImpl, 4, 1)         \
  X(4, ZeqGameSDK_QueryAdFileNameExImpl, 3, 1)       \
  X(5, ZeqGameSDK_ShowFlashADImpl, 13, 1)            \
  X(6, ZeqGameSDK_ShowADWindowImpl, 15, 1)           \
  X(7, ZeqGameSDK_ShowADWindowExImpl, 10, 0)         \
  X(8, ZeqGameSDK_ShowADWindowExAImpl, 4, 0)         \
  X(9, ZeqGameSDK_ShowADWindowExBImpl, 5, 0)         \
  X(10, ZeqGameSDK_ShowBKWindowImpl, 15, 1)          \
  X(11, ZeqGameSDK_ShowBKWindowExImpl, 3, 1)         \
  X(12, ZeqGameSDK_UpdateBKWindowImpl, 2, 1)         \
  X(13, ZeqGameSDK_ShowSmartWindowImpl, 7, 1)        \
  X(14, ZeqGameSDK_CloseFlashADImpl, 2, 1)           \
  X(15, ZeqGameSDK_SetFocusImpl, 3, 1)               \
  X(16, ZeqGameSDK_UnzipImpl, 2, 1)                  \
  X(17, ZeqGameSDK_QueryAdInfoImpl, 2, 1)            \
  X(18, ZeqGameSDK_QueryAdImpl, 4, 1)                \
  X(19, ZeqGameSDK_QueryGameInfoImpl, 2, 1)          \
  X(20, ZeqGameSDK_QueryAdExAImpl, 2, 0)             \
  X(21, ZeqGameSDK_QueryAdExImpl, 2, 0)              \
  X(22, ZeqGameSDK_MoveAdWindowImpl, 2, 1)
