// The 35 exports: each obtains the shell object and hands its call to it.
#include "adsdk/ZeqGameSDK.h"
#include "adsdk/zeq_shell.h"

namespace {
// Every export goes through here, so the first export call of any kind creates the shell object,
// and later calls reuse it until DestroyInstance runs.
CZeqShellDLL* shell() { return CZeqShellDLL::GetInstance(); }

int closeShell(zeq_arg a, zeq_arg b, zeq_arg c) {
  int result = shell()->Close(a, b, c);
  // Once the object is destroyed, the next export call builds a fresh one: it starts enabled, with
  // no library, no entries bound and update numbers 0.
  CZeqShellDLL::DestroyInstance();
  return result;
}

// Runs when the host unloads the library or ends: a shell object still there lets its library go.
__attribute__((destructor)) void onUnload() { CZeqShellDLL::DestroyInstance(); }
}  // namespace

// ---- Life cycle ----
int ZeqGameSDK_Init(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7) {
  CZeqShellDLL* zeq = shell();
  int32_t record[ZEQ_INIT_RECORD_WORDS];
  // Init is static and only fills the record: {40, 0x800F, a1, a2, a3, a4, 0, 0, a5, 0}, with each
  // argument cut to 32 bits. InitEx then reads a1 and a2 back from words 2 and 3 as the update
  // folder numbers.
  CZeqShellDLL::Init(record, a1, a2, a3, a4, a5);
  // The three leading arguments go to the library as 0. Only the record and a6, a7 carry the
  // caller's values.
  return zeq->InitEx(0, 0, 0, record, a6, a7);
}

int ZeqGameSDK_InitEx(zeq_arg a, zeq_arg b, zeq_arg c, const int32_t* record) {
  return shell()->InitEx(a, b, c, record, 0, 0);
}

int ZeqGameInit(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5) {
  // The result is inverted to 4 or 0. A 0 from ZeqGameSDK_Init, which is also what a disabled
  // shell returns, becomes 4. Any other value, such as -1 for an unbound library, becomes 0.
  return ZeqGameSDK_Init(a1, a2, a3, a4, a5, 0, 0) == 0 ? 4 : 0;
}

// b is passed twice, as both the second and the third argument of Close.
int ZeqGameSDK_Close(zeq_arg a, zeq_arg b) { return closeShell(a, b, b); }

int ZeqGameClose(void) { return closeShell(0, 0, 0); }

int ZeqGameEnable(int flag) {
  // While disabled, InitEx, Close and every guarded forwarder return 0 without reaching the
  // library, and MoveAdWindow does nothing.
  shell()->SetEnabled(flag != 0);
  return 0;
}

// ---- Local stubs ----
const char* ZeqGameGetErrorString(void) {
  // The stubs still create the shell object, just as the forwarding exports do, but they call
  // nothing on it.
  shell();
  return "";
}

int ZeqGameHasDirection(void) {
  shell();
  return 0;
}

void ZeqGameSetLogCallback(void*) { shell(); }

// ---- Queries ----
int ZeqGameSDK_QueryAdFileName(zeq_arg id, zeq_arg b, char* buffer, int* length) {
  return shell()->QueryAdFileName(id, b, buffer, length);
}

int ZeqGameSDK_QueryAd(zeq_arg a, zeq_arg b, zeq_arg c, zeq_arg d) { return shell()->QueryAd(a, b, c, d); }

int ZeqGameSDK_QueryAdEx(zeq_arg a, int* id, char* buffer, bool focus, zeq_arg e) {
  return shell()->QueryAdEx(a, id, buffer, focus, e);
}

int ZeqGameSDK_QueryAdInfo(zeq_arg a, zeq_arg b) { return shell()->QueryAdInfo(a, b); }

int ZeqGameSDK_QueryGameInfo(zeq_arg a, zeq_arg b) { return shell()->QueryGameInfo(a, b); }

int ZeqGameGetHotSpotFileName(zeq_arg id, char* buffer, int length) {
  // The length the library writes back stays in this copy.
  int copy = length;
  // Any positive result becomes 1. Zero, -1 for an unbound entry and a guard failure all become 0.
  return shell()->QueryAdFileName(id, 0, buffer, &copy) > 0 ? 1 : 0;
}

int ZeqGameGetHotSpotFileNameEx(unsigned int id, char* buffer, int& length) {
  // The address of the caller's own length is passed, so whatever the library writes back reaches
  // the caller, unlike the copy above.
  return shell()->QueryAdFileNameEx(static_cast<zeq_arg>(id), buffer, &length);
}

// ---- Windows ----
int ZeqGameSDK_ShowFlashAD(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                           zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13) {
  return shell()->ShowFlashAD(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13);
}

int ZeqGameSDK_ShowADWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                            zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13, zeq_arg a14,
                            zeq_arg a15) {
  return shell()->ShowADWindow(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15);
}

int ZeqGameSDK_ShowADWindowEx(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                              zeq_arg a8, zeq_arg a9, zeq_arg a10) {
  return shell()->ShowADWindowEx(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

int ZeqGameSDK_ShowAdWindowExA(zeq_arg a, zeq_arg b, int* p, int* q) { return shell()->ShowADWindowExA(a, b, p, q); }

int ZeqGameSDK_ShowAdWindowExB(zeq_arg a, zeq_arg b, int* p, int* q, zeq_arg c) {
  return shell()->ShowADWindowExB(a, b, p, q, c);
}

int ZeqGameSDK_ShowRotatorWindow(zeq_arg a, zeq_arg b) {
  // The rotator calls reuse ExA with two zeroed locals. Anything the library writes into them is
  // dropped on return.
  int first = 0, second = 0;
  return shell()->ShowADWindowExA(a, b, &first, &second);
}

int ZeqGameSDK_ShowRotatorWindowEx(zeq_arg a, zeq_arg b, zeq_arg c) {
  int first = 0, second = 0;
  // Same as above, with c passed on as the fifth argument of ExB.
  return shell()->ShowADWindowExB(a, b, &first, &second, c);
}

int ZeqGameSDK_ShowBKWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7,
                            zeq_arg a8, zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13, zeq_arg a14,
                            zeq_arg a15) {
  return shell()->ShowBKWindow(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15);
}

int ZeqGameSDK_ShowBKWindowExA(zeq_arg a, zeq_arg b, zeq_arg c) { return shell()->ShowBKWindowEx(a, b, c); }

// The short form is ExA with 0 as the third argument.
int ZeqGameSDK_ShowBKWindowEx(zeq_arg a, zeq_arg b) { return shell()->ShowBKWindowEx(a, b, 0); }

int ZeqGameSDK_UpdateBKWindow(zeq_arg a, zeq_arg b) { return shell()->UpdateBKWindow(a, b); }

int ZeqGameSDK_ShowSmartWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7) {
  return shell()->ShowSmartWindow(a1, a2, a3, a4, a5, a6, a7);
}

int ZeqGameSDK_CloseFlashAD(zeq_arg a, zeq_arg b) { return shell()->CloseFlashAD(a, b); }

void ZeqGameSDK_MoveAdWindow(zeq_arg a, zeq_arg b) { shell()->MoveAdWindow(a, b); }

// ---- Focus and hot spots ----
int ZeqGameSDK_SetFocus(zeq_arg a, zeq_arg b, zeq_arg c) { return shell()->SetFocus(a, b, c); }

int ZeqGameSDK_Unzip(zeq_arg a, zeq_arg b) { return shell()->Unzip(a, b); }

// All three hot-spot setters go through SetFocus and differ only in the second argument: 0 here, 1
// for a status, and 0x1000 for a coordinate pair.
int ZeqGameSetHotSpotEvent(zeq_arg e) { return shell()->SetFocus(e, 0, 0); }

int ZeqGameSetHotSpotStatus(zeq_arg a, zeq_arg status) { return shell()->SetFocus(a, 1, status); }

int ZeqGameSetHotSpotStatusEx(zeq_arg a, int x, int y) {
  int pair[2] = {x, y};
  // The pair lives on this stack frame, so its address is only valid for the duration of this
  // call.
  return shell()->SetFocus(a, 0x1000, reinterpret_cast<zeq_arg>(pair));
}
