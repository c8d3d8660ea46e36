/* The advertising library's interface for host programs: 35 functions. A host loads
   libZeqGameSDK.so, calls one of the init functions first and one of the close functions last,
   all from one thread. Every function but the local stubs returns 0 while the library is disabled,
   -1 on a failure or a missing entry of the service's implementation library, and otherwise that
   library's own result. Arguments the library passes through are zeq_arg values. */
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

typedef intptr_t zeq_arg;

#define ZEQ_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Life cycle ---- */
/* Builds the init record {40, 0x800F, a1, a2, a3, a4, 0, 0, a5, 0}; a1 and a2 name the update folder. */
ZEQ_API int ZeqGameSDK_Init(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7);
/* record: ten 32-bit words, word 0 = 40. */
ZEQ_API int ZeqGameSDK_InitEx(zeq_arg a, zeq_arg b, zeq_arg c, const int32_t* record);
/* 4 when the init succeeded with 0, else 0. */
ZEQ_API int ZeqGameInit(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5);
ZEQ_API int ZeqGameSDK_Close(zeq_arg a, zeq_arg b);
ZEQ_API int ZeqGameClose(void);
ZEQ_API int ZeqGameEnable(int flag);

/* ---- Local stubs ---- */
ZEQ_API const char* ZeqGameGetErrorString(void);
ZEQ_API int ZeqGameHasDirection(void);
ZEQ_API void ZeqGameSetLogCallback(void* ignored);

/* ---- Queries ---- */
ZEQ_API int ZeqGameSDK_QueryAdFileName(zeq_arg id, zeq_arg b, char* buffer, int* length);
ZEQ_API int ZeqGameSDK_QueryAd(zeq_arg a, zeq_arg b, zeq_arg c, zeq_arg d);
/* buffer: 256 bytes. */
ZEQ_API int ZeqGameSDK_QueryAdEx(zeq_arg a, int* id, char* buffer, bool focus, zeq_arg e);
ZEQ_API int ZeqGameSDK_QueryAdInfo(zeq_arg a, zeq_arg b);
ZEQ_API int ZeqGameSDK_QueryGameInfo(zeq_arg a, zeq_arg b);
/* 1 when a file name was given, else 0. */
ZEQ_API int ZeqGameGetHotSpotFileName(zeq_arg id, char* buffer, int length);

/* ---- Windows ---- */
ZEQ_API int ZeqGameSDK_ShowFlashAD(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                                   zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13);
ZEQ_API int ZeqGameSDK_ShowADWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                                    zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13,
                                    zeq_arg a14, zeq_arg a15);
ZEQ_API int ZeqGameSDK_ShowADWindowEx(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6,
                                      zeq_arg a7, zeq_arg a8, zeq_arg a9, zeq_arg a10);
ZEQ_API int ZeqGameSDK_ShowAdWindowExA(zeq_arg a, zeq_arg b, int* p, int* q);
ZEQ_API int ZeqGameSDK_ShowAdWindowExB(zeq_arg a, zeq_arg b, int* p, int* q, zeq_arg c);
ZEQ_API int ZeqGameSDK_ShowRotatorWindow(zeq_arg a, zeq_arg b);
ZEQ_API int ZeqGameSDK_ShowRotatorWindowEx(zeq_arg a, zeq_arg b, zeq_arg c);
ZEQ_API int ZeqGameSDK_ShowBKWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                                    zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13,
                                    zeq_arg a14, zeq_arg a15);
ZEQ_API int ZeqGameSDK_ShowBKWindowExA(zeq_arg a, zeq_arg b, zeq_arg c);
ZEQ_API int ZeqGameSDK_ShowBKWindowEx(zeq_arg a, zeq_arg b);
ZEQ_API int ZeqGameSDK_UpdateBKWindow(zeq_arg a, zeq_arg b);
ZEQ_API int ZeqGameSDK_ShowSmartWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6,
                                       zeq_arg a7);
ZEQ_API int ZeqGameSDK_CloseFlashAD(zeq_arg a, zeq_arg b);
ZEQ_API void ZeqGameSDK_MoveAdWindow(zeq_arg a, zeq_arg b);

/* ---- Focus and hot spots ---- */
ZEQ_API int ZeqGameSDK_SetFocus(zeq_arg a, zeq_arg b, zeq_arg c);
ZEQ_API int ZeqGameSDK_Unzip(zeq_arg a, zeq_arg b);
ZEQ_API int ZeqGameSetHotSpotEvent(zeq_arg e);
ZEQ_API int ZeqGameSetHotSpotStatus(zeq_arg a, zeq_arg status);
ZEQ_API int ZeqGameSetHotSpotStatusEx(zeq_arg a, int x, int y);

#ifdef __cplusplus
}

/* C++ linkage: exported under the decorated name of int (unsigned int, char*, int&), which a C host
   finds with dlsym("_Z27ZeqGameGetHotSpotFileNameExjPcRi"). */
ZEQ_API int ZeqGameGetHotSpotFileNameEx(unsigned int id, char* buffer, int& length);
#endif
