// Our own implementation library for the advertising library: it exports the 22 entries, records
// every call with its arguments and answers with a result of its own, so a host (or a test) sees
// what reached it. Built in variants: several versions, entries left out, one whose entries throw
// or fault, and one that does not load. Pointers that the shell makes for one call are read during
// that call. Two switches in the environment act in every variant: ZEQ_TEST_CRASH_ON_LOAD ends the
// process as the library is loaded (a crash in the middle of an init), and ZEQ_TEST_REENTER makes
// the unzip entry call the host's advertising library back.
#include "adsdk/zeq_impl.h"
#include "platform/win32/version.h"

#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

#ifndef ZEQ_TEST_NO_VERSION
QP_DECLARE_VERSION(ZEQ_TEST_VERSION_A, ZEQ_TEST_VERSION_B, ZEQ_TEST_VERSION_C, ZEQ_TEST_VERSION_D,
                   ZEQ_TEST_VERSION_A, ZEQ_TEST_VERSION_B, ZEQ_TEST_VERSION_C, ZEQ_TEST_VERSION_D)
#endif

#define ZEQ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// An address nothing is mapped at, read at run time so the compiler cannot see the fault coming.
volatile std::uintptr_t g_nowhere = 16;
const int kTraceLines = 256;
const int kLineSize = 512;
char g_trace[kTraceLines][kLineSize];
int g_traceCount = 0;
int g_results[23];
bool g_resultSet[23];

// Every call goes to the in-memory trace and, when ZEQ_TEST_TRACE names a file, to that file too, so
// a host run in another process can be followed.
__attribute__((format(printf, 1, 2))) void trace(const char* format, ...) {
  char line[kLineSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (g_traceCount < kTraceLines) std::memcpy(g_trace[g_traceCount++], line, sizeof line);
  if (const char* file = std::getenv("ZEQ_TEST_TRACE")) {
    if (FILE* out = std::fopen(file, "a")) {
      std::fprintf(out, "%s\n", line);
      std::fclose(out);
    }
  }
}

int result(int order) { return g_resultSet[order] ? g_results[order] : 100 + order; }

// The misbehaving variant: ShowFlashAD throws, SetFocus and QueryAd write to an unmapped address,
// UpdateBKWindow runs an illegal instruction.
void misbehave(int order) {
#ifdef ZEQ_TEST_MISBEHAVE
  if (order == 5) throw std::runtime_error("the entry failed");
  if (order == 15 || order == 18) {
    volatile int* nowhere = reinterpret_cast<int*>(g_nowhere);
    *nowhere = 1;
  }
  if (order == 12) __builtin_trap();
#endif
  (void)order;
}

#ifdef ZEQ_TEST_UNLOADABLE
// Defined nowhere: the loader refuses the library.
extern "C" int ZeqTest_DefinedNowhere();
__attribute__((used)) int needsTheMissing() { return ZeqTest_DefinedNowhere(); }
#endif

__attribute__((constructor)) void crashOnLoad() {
  if (std::getenv("ZEQ_TEST_CRASH_ON_LOAD")) raise(SIGKILL);
}

long long value(zeq_arg a) { return static_cast<long long>(a); }

// Calls ZeqGameSDK_QueryAdInfo of the advertising library beside this one, which the host has
// loaded, as an implementation that answers through the host's interface may.
void reenter(zeq_arg a, zeq_arg b) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&reenter), &info) || !info.dli_fname) return;
  std::string path = info.dli_fname;
  path = path.substr(0, path.rfind('/') + 1) + "libZeqGameSDK.so";
  void* sdk = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!sdk) return;
  if (void* symbol = dlsym(sdk, "ZeqGameSDK_QueryAdInfo")) {
    int (*queryAdInfo)(zeq_arg, zeq_arg) = nullptr;
    std::memcpy(&queryAdInfo, &symbol, sizeof queryAdInfo);
    trace("reentered = %d", queryAdInfo(a, b));
  }
  dlclose(sdk);
}
unsigned long long address(zeq_arg a) { return static_cast<unsigned long long>(a); }
int deref(zeq_arg pointer) { return pointer ? *reinterpret_cast<const int*>(pointer) : -999; }

// "ad_<id>.swf" (or "adx_") into a buffer of *length bytes; *length becomes the text's length.
void fillName(const char* prefix, zeq_arg id, zeq_arg buffer, zeq_arg length) {
  if (!buffer || !length) return;
  int* size = reinterpret_cast<int*>(length);
  char name[64];
  int n = std::snprintf(name, sizeof name, "%s_%lld.swf", prefix, value(id));
  if (*size > n) {
    std::memcpy(reinterpret_cast<char*>(buffer), name, static_cast<size_t>(n) + 1);
    *size = n;
  }
}
}  // namespace

// ---- Control, for tests ----
ZEQ_EXPORT int ZeqTest_TraceCount() { return g_traceCount; }
ZEQ_EXPORT const char* ZeqTest_TraceLine(int index) {
  return index >= 0 && index < g_traceCount ? g_trace[index] : "";
}
ZEQ_EXPORT void ZeqTest_Reset() {
  g_traceCount = 0;
  std::memset(g_resultSet, 0, sizeof g_resultSet);
}
ZEQ_EXPORT void ZeqTest_SetResult(int order, int answer) {
  if (order < 1 || order > 22) return;
  g_results[order] = answer;
  g_resultSet[order] = true;
}

// ---- The entries ----
#define ZEQ_ENTRY(order, name) ZEQ_EXPORT int name

#ifndef ZEQ_TEST_OMIT_1
ZEQ_ENTRY(1, ZeqGameSDK_InitImpl)(zeq_arg a, zeq_arg b, zeq_arg c, zeq_arg record, zeq_arg d, zeq_arg e) {
  misbehave(1);
  const int32_t* w = reinterpret_cast<const int32_t*>(record);
  if (w) {
    trace("InitImpl(%lld,%lld,%lld,[%d,%d,%d,%d,%d,%d,%d,%d,%d,%d],%lld,%lld)", value(a), value(b), value(c), w[0],
          w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], value(d), value(e));
  } else {
    trace("InitImpl(%lld,%lld,%lld,null,%lld,%lld)", value(a), value(b), value(c), value(d), value(e));
  }
  return result(1);
}
#endif

#ifndef ZEQ_TEST_OMIT_2
ZEQ_ENTRY(2, ZeqGameSDK_CloseImpl)(zeq_arg a, zeq_arg b, zeq_arg c) {
  misbehave(2);
  trace("CloseImpl(%lld,%lld,%lld)", value(a), value(b), value(c));
  return result(2);
}
#endif

#ifndef ZEQ_TEST_OMIT_3
ZEQ_ENTRY(3, ZeqGameSDK_QueryAdFileNameImpl)(zeq_arg id, zeq_arg b, zeq_arg buffer, zeq_arg length) {
  misbehave(3);
  trace("QueryAdFileNameImpl(%lld,%lld,%#llx,{%d})", value(id), value(b), address(buffer), deref(length));
  fillName("ad", id, buffer, length);
  return result(3);
}
#endif

#ifndef ZEQ_TEST_OMIT_4
ZEQ_ENTRY(4, ZeqGameSDK_QueryAdFileNameExImpl)(zeq_arg id, zeq_arg buffer, zeq_arg length) {
  misbehave(4);
  trace("QueryAdFileNameExImpl(%lld,%#llx,{%d})", value(id), address(buffer), deref(length));
  fillName("adx", id, buffer, length);
  return result(4);
}
#endif

#define ZEQ_ARGS_13 zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7, zeq_arg a8, \
                    zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13
#define ZEQ_VALUES_13 value(a1), value(a2), value(a3), value(a4), value(a5), value(a6), value(a7), value(a8), \
                      value(a9), value(a10), value(a11), value(a12), value(a13)
#define ZEQ_FORMAT_13 "%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld"

#ifndef ZEQ_TEST_OMIT_5
ZEQ_ENTRY(5, ZeqGameSDK_ShowFlashADImpl)(ZEQ_ARGS_13) {
  misbehave(5);
  trace("ShowFlashADImpl(" ZEQ_FORMAT_13 ")", ZEQ_VALUES_13);
  return result(5);
}
#endif

#ifndef ZEQ_TEST_OMIT_6
ZEQ_ENTRY(6, ZeqGameSDK_ShowADWindowImpl)(ZEQ_ARGS_13, zeq_arg a14, zeq_arg a15) {
  misbehave(6);
  trace("ShowADWindowImpl(" ZEQ_FORMAT_13 ",%lld,%lld)", ZEQ_VALUES_13, value(a14), value(a15));
  return result(6);
}
#endif

#ifndef ZEQ_TEST_OMIT_7
ZEQ_ENTRY(7, ZeqGameSDK_ShowADWindowExImpl)(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6,
                                            zeq_arg a7, zeq_arg a8, zeq_arg a9, zeq_arg a10) {
  misbehave(7);
  trace("ShowADWindowExImpl(%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld)", value(a1), value(a2), value(a3),
        value(a4), value(a5), value(a6), value(a7), value(a8), value(a9), value(a10));
  return result(7);
}
#endif

#ifndef ZEQ_TEST_OMIT_8
ZEQ_ENTRY(8, ZeqGameSDK_ShowADWindowExAImpl)(zeq_arg a, zeq_arg b, zeq_arg p, zeq_arg q) {
  misbehave(8);
  trace("ShowADWindowExAImpl(%lld,%lld,{%d},{%d})", value(a), value(b), deref(p), deref(q));
  return result(8);
}
#endif

#ifndef ZEQ_TEST_OMIT_9
ZEQ_ENTRY(9, ZeqGameSDK_ShowADWindowExBImpl)(zeq_arg a, zeq_arg b, zeq_arg p, zeq_arg q, zeq_arg c) {
  misbehave(9);
  trace("ShowADWindowExBImpl(%lld,%lld,{%d},{%d},%lld)", value(a), value(b), deref(p), deref(q), value(c));
  return result(9);
}
#endif

#ifndef ZEQ_TEST_OMIT_10
ZEQ_ENTRY(10, ZeqGameSDK_ShowBKWindowImpl)(ZEQ_ARGS_13, zeq_arg a14, zeq_arg a15) {
  misbehave(10);
  trace("ShowBKWindowImpl(" ZEQ_FORMAT_13 ",%lld,%lld)", ZEQ_VALUES_13, value(a14), value(a15));
  return result(10);
}
#endif

#ifndef ZEQ_TEST_OMIT_11
ZEQ_ENTRY(11, ZeqGameSDK_ShowBKWindowExImpl)(zeq_arg a, zeq_arg b, zeq_arg c) {
  misbehave(11);
  trace("ShowBKWindowExImpl(%lld,%lld,%lld)", value(a), value(b), value(c));
  return result(11);
}
#endif

#ifndef ZEQ_TEST_OMIT_12
ZEQ_ENTRY(12, ZeqGameSDK_UpdateBKWindowImpl)(zeq_arg a, zeq_arg b) {
  misbehave(12);
  trace("UpdateBKWindowImpl(%lld,%lld)", value(a), value(b));
  return result(12);
}
#endif

#ifndef ZEQ_TEST_OMIT_13
ZEQ_ENTRY(13, ZeqGameSDK_ShowSmartWindowImpl)(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6,
                                              zeq_arg a7) {
  misbehave(13);
  trace("ShowSmartWindowImpl(%lld,%lld,%lld,%lld,%lld,%lld,%lld)", value(a1), value(a2), value(a3), value(a4),
        value(a5), value(a6), value(a7));
  return result(13);
}
#endif

#ifndef ZEQ_TEST_OMIT_14
ZEQ_ENTRY(14, ZeqGameSDK_CloseFlashADImpl)(zeq_arg a, zeq_arg b) {
  misbehave(14);
  trace("CloseFlashADImpl(%lld,%lld)", value(a), value(b));
  return result(14);
}
#endif

#ifndef ZEQ_TEST_OMIT_15
ZEQ_ENTRY(15, ZeqGameSDK_SetFocusImpl)(zeq_arg a, zeq_arg b, zeq_arg c) {
  misbehave(15);
  if (b == 0x1000 && c) {
    const int* pair = reinterpret_cast<const int*>(c);
    trace("SetFocusImpl(%lld,%lld,{%d,%d})", value(a), value(b), pair[0], pair[1]);
  } else {
    trace("SetFocusImpl(%lld,%lld,%lld)", value(a), value(b), value(c));
  }
  return result(15);
}
#endif

#ifndef ZEQ_TEST_OMIT_16
ZEQ_ENTRY(16, ZeqGameSDK_UnzipImpl)(zeq_arg a, zeq_arg b) {
  misbehave(16);
  trace("UnzipImpl(%lld,%lld)", value(a), value(b));
  if (std::getenv("ZEQ_TEST_REENTER")) reenter(a, b);
  return result(16);
}
#endif

#ifndef ZEQ_TEST_OMIT_17
ZEQ_ENTRY(17, ZeqGameSDK_QueryAdInfoImpl)(zeq_arg a, zeq_arg b) {
  misbehave(17);
  trace("QueryAdInfoImpl(%lld,%lld)", value(a), value(b));
  return result(17);
}
#endif

#ifndef ZEQ_TEST_OMIT_18
ZEQ_ENTRY(18, ZeqGameSDK_QueryAdImpl)(zeq_arg a, zeq_arg b, zeq_arg c, zeq_arg d) {
  misbehave(18);
  trace("QueryAdImpl(%lld,%lld,%lld,%lld)", value(a), value(b), value(c), value(d));
  return result(18);
}
#endif

#ifndef ZEQ_TEST_OMIT_19
ZEQ_ENTRY(19, ZeqGameSDK_QueryGameInfoImpl)(zeq_arg a, zeq_arg b) {
  misbehave(19);
  trace("QueryGameInfoImpl(%lld,%lld)", value(a), value(b));
  return result(19);
}
#endif

#ifndef ZEQ_TEST_OMIT_20
ZEQ_ENTRY(20, ZeqGameSDK_QueryAdExAImpl)(zeq_arg a, zeq_arg e) {
  misbehave(20);
  trace("QueryAdExAImpl(%lld,%lld)", value(a), value(e));
  return result(20);
}
#endif

#ifndef ZEQ_TEST_OMIT_21
ZEQ_ENTRY(21, ZeqGameSDK_QueryAdExImpl)(zeq_arg a, zeq_arg b) {
  misbehave(21);
  trace("QueryAdExImpl(%lld,%lld)", value(a), value(b));
  return result(21);
}
#endif

#ifndef ZEQ_TEST_OMIT_22
ZEQ_EXPORT void ZeqGameSDK_MoveAdWindowImpl(zeq_arg a, zeq_arg b) {
  misbehave(22);
  trace("MoveAdWindowImpl(%lld,%lld)", value(a), value(b));
}
#endif
