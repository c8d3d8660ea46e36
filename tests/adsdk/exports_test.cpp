/*
 * Tests the ad SDK shell's exported functions, both inside this process and through the host
 * program. ShellTest places a fixture variant in a temporary folder and points the process's
 * module file name there, so the shell loads the library from that folder. It also opens its own
 * handle to the same library and uses the test-only entries to read or reset the trace and to set
 * canned results. The tests cover argument forwarding, the disabled, unbound and failed-init
 * cases, faulting libraries, the exact exported symbol set, and full host runs. TearDown destroys
 * the shell singleton so that each test starts unbound.
 */
#include "adsdk/ZeqGameSDK.h"
#include "adsdk/zeq_shell.h"
#include "platform/testing.h"
#include "tests/adsdk/adsdk_fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// A host folder for the shell in this process: the variant as its implementation library, the
// program's path pointed into the folder, and the library's own trace at hand.
class ShellTest : public ::testing::Test {
 protected:
  // Every call makes a new folder, so a second call in the same test switches the shell to a fresh
  // layout. An empty variant leaves the folder without a library.
  void useVariant(const std::string& variant) {
    m_folder = qp2dtest::makeTempDir("shell");
    if (!variant.empty()) {
      // ASSERT_TRUE inside a void helper only returns from the helper, not from the test.
      ASSERT_TRUE(CopyFileA(qp2dtest::zeqCommonFixture(variant).c_str(), library().c_str(), FALSE));
    }
    qpTestSetModuleFileName(m_folder + "host");
  }

  void TearDown() override {
    // restoreModuleFileName undoes the redirection made by useVariant, so later tests see the real
    // path again.
    CZeqShellDLL::DestroyInstance();
    if (m_control) FreeLibrary(m_control);
    qp2dtest::restoreModuleFileName();
  }

  std::string library() const { return m_folder + "libZeqCommon.so"; }

  // A reference of our own to the implementation library the shell loads (the same instance).
  HMODULE control() {
    // Loaded on first use and then cached. The trace entries read the same state that the shell's
    // calls write.
    if (!m_control) m_control = LoadLibraryA(library().c_str());
    return m_control;
  }
  template <typename Function>
  Function entry(const char* name) {
    FARPROC proc = GetProcAddress(control(), name);
    Function function = nullptr;
    // memcpy turns the FARPROC into the requested function type without a cast between function
    // pointer types. A missing entry gives null.
    std::memcpy(&function, &proc, sizeof function);
    return function;
  }
  std::vector<std::string> trace() {
    auto count = entry<int (*)()>("ZeqTest_TraceCount");
    auto line = entry<const char* (*)(int)>("ZeqTest_TraceLine");
    std::vector<std::string> lines;
    // If the trace count entry is absent, the result is an empty list rather than a call through
    // null.
    for (int i = 0; count && i < count(); ++i) lines.push_back(line(i));
    return lines;
  }
  void resetTrace() { entry<void (*)()>("ZeqTest_Reset")(); }
  void setResult(int order, int result) { entry<void (*)(int, int)>("ZeqTest_SetResult")(order, result); }
  std::string log(const char* name = "ZeqGameSDK.log") { return qp2dtest::readFile(m_folder + name); }

  std::string m_folder;
  HMODULE m_control = nullptr;
};

std::string hex(const void* pointer) {
  char text[32];
  // Formats the pointer the way the trace prints pointer arguments, so that expected lines can
  // embed buffer addresses.
  std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
  return text;
}

// One export call with its label, its expected trace lines and its expected return value.
struct ForwardCase {
  const char* label;
  std::function<long long()> call;
  std::vector<std::string> trace;
  long long result;
};
}  // namespace

TEST_F(ShellTest, EveryExportForwardsItsArgumentsInOrder) {
  useVariant("v1");
  ASSERT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), 101);
  // Init places its first four arguments after the two leading record fields, 40 and 0x800F
  // (32783). Its fifth argument goes to slot 8, and the last two follow the record.
  EXPECT_EQ(trace(), (std::vector<std::string>{"InitImpl(0,0,0,[40,32783,1,2,3,4,0,0,5,0],6,7)"}));
  EXPECT_NE(log().find("SDK Start: DONE!"), std::string::npos);

  char buffer[256] = {};
  int length = 64;
  int id = 0, p = 5, q = 6;
  int32_t record[10] = {40, 0x800F, 0, 0, 9, 8, 7, 6, 5, 4};
  // Some exports map onto another entry. QueryAdEx makes three Impl calls: QueryAdExA gives id
  // 120, focus true adds SetFocus(120,1,3), and the file name query uses the whole 256-byte
  // buffer. The rotator windows call the ExA and ExB entries with zeros, and Close(8,9) repeats
  // its second argument.
  ForwardCase cases[] = {
      {"InitEx", [&] { return ZeqGameSDK_InitEx(11, 12, 13, record); },
       {"InitImpl(11,12,13,[40,32783,0,0,9,8,7,6,5,4],0,0)"}, 101},
      {"ZeqGameInit", [] { return ZeqGameInit(1, 2, 3, 4, 5); }, {"InitImpl(0,0,0,[40,32783,1,2,3,4,0,0,5,0],0,0)"}, 0},
      {"ErrorString", [] { return static_cast<long long>(std::strlen(ZeqGameGetErrorString())); }, {}, 0},
      {"HasDirection", [] { return ZeqGameHasDirection(); }, {}, 0},
      {"SetLogCallback", [] { ZeqGameSetLogCallback(nullptr); return 0; }, {}, 0},
      {"QueryAdFileName", [&] { return ZeqGameSDK_QueryAdFileName(7, 8, buffer, &length); },
       {"QueryAdFileNameImpl(7,8," + hex(buffer) + ",{64})"}, 103},
      {"QueryAd", [] { return ZeqGameSDK_QueryAd(1, 2, 3, 4); }, {"QueryAdImpl(1,2,3,4)"}, 118},
      {"QueryAdEx", [&] { return ZeqGameSDK_QueryAdEx(2, &id, buffer, true, 5); },
       {"QueryAdExAImpl(2,5)", "SetFocusImpl(120,1,3)", "QueryAdFileNameImpl(120,0," + hex(buffer) + ",{256})"}, 103},
      {"QueryAdInfo", [] { return ZeqGameSDK_QueryAdInfo(1, 2); }, {"QueryAdInfoImpl(1,2)"}, 117},
      {"QueryGameInfo", [] { return ZeqGameSDK_QueryGameInfo(1, 2); }, {"QueryGameInfoImpl(1,2)"}, 119},
      {"GetHotSpotFileName", [&] { return ZeqGameGetHotSpotFileName(9, buffer, 64); },
       {"QueryAdFileNameImpl(9,0," + hex(buffer) + ",{64})"}, 1},
      {"GetHotSpotFileNameEx", [&] { length = 64; return ZeqGameGetHotSpotFileNameEx(9, buffer, length); },
       {"QueryAdFileNameExImpl(9," + hex(buffer) + ",{64})"}, 104},
      {"ShowFlashAD", [] { return ZeqGameSDK_ShowFlashAD(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13); },
       {"ShowFlashADImpl(1,2,3,4,5,6,7,8,9,10,11,12,13)"}, 105},
      {"ShowADWindow", [] { return ZeqGameSDK_ShowADWindow(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); },
       {"ShowADWindowImpl(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15)"}, 106},
      {"ShowADWindowEx", [] { return ZeqGameSDK_ShowADWindowEx(1, 2, 3, 4, 5, 6, 7, 8, 9, 10); },
       {"ShowADWindowExImpl(1,2,3,4,5,6,7,8,9,10)"}, 107},
      {"ShowAdWindowExA", [&] { return ZeqGameSDK_ShowAdWindowExA(1, 2, &p, &q); }, {"ShowADWindowExAImpl(1,2,{5},{6})"},
       108},
      {"ShowAdWindowExB", [&] { return ZeqGameSDK_ShowAdWindowExB(1, 2, &p, &q, 3); },
       {"ShowADWindowExBImpl(1,2,{5},{6},3)"}, 109},
      {"ShowRotatorWindow", [] { return ZeqGameSDK_ShowRotatorWindow(1, 2); }, {"ShowADWindowExAImpl(1,2,{0},{0})"}, 108},
      {"ShowRotatorWindowEx", [] { return ZeqGameSDK_ShowRotatorWindowEx(1, 2, 3); },
       {"ShowADWindowExBImpl(1,2,{0},{0},3)"}, 109},
      {"ShowBKWindow", [] { return ZeqGameSDK_ShowBKWindow(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); },
       {"ShowBKWindowImpl(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15)"}, 110},
      {"ShowBKWindowExA", [] { return ZeqGameSDK_ShowBKWindowExA(1, 2, 3); }, {"ShowBKWindowExImpl(1,2,3)"}, 111},
      {"ShowBKWindowEx", [] { return ZeqGameSDK_ShowBKWindowEx(1, 2); }, {"ShowBKWindowExImpl(1,2,0)"}, 111},
      {"UpdateBKWindow", [] { return ZeqGameSDK_UpdateBKWindow(1, 2); }, {"UpdateBKWindowImpl(1,2)"}, 112},
      {"ShowSmartWindow", [] { return ZeqGameSDK_ShowSmartWindow(1, 2, 3, 4, 5, 6, 7); },
       {"ShowSmartWindowImpl(1,2,3,4,5,6,7)"}, 113},
      {"CloseFlashAD", [] { return ZeqGameSDK_CloseFlashAD(1, 2); }, {"CloseFlashADImpl(1,2)"}, 114},
      {"MoveAdWindow", [] { ZeqGameSDK_MoveAdWindow(1, 2); return 0; }, {"MoveAdWindowImpl(1,2)"}, 0},
      {"SetFocus", [] { return ZeqGameSDK_SetFocus(1, 2, 3); }, {"SetFocusImpl(1,2,3)"}, 115},
      {"Unzip", [] { return ZeqGameSDK_Unzip(1, 2); }, {"UnzipImpl(1,2)"}, 116},
      {"SetHotSpotEvent", [] { return ZeqGameSetHotSpotEvent(7); }, {"SetFocusImpl(7,0,0)"}, 115},
      {"SetHotSpotStatus", [] { return ZeqGameSetHotSpotStatus(7, 3); }, {"SetFocusImpl(7,1,3)"}, 115},
      {"SetHotSpotStatusEx", [] { return ZeqGameSetHotSpotStatusEx(7, 3, 4); }, {"SetFocusImpl(7,4096,{3,4})"}, 115},
      {"Enable", [] { return ZeqGameEnable(1); }, {}, 0},
      {"Close", [] { return ZeqGameSDK_Close(8, 9); }, {"CloseImpl(8,9,9)"}, 102},
  };
  for (const ForwardCase& c : cases) {
    // Resetting before each call leaves only that call's lines in the trace.
    resetTrace();
    EXPECT_EQ(c.call(), c.result) << c.label;
    EXPECT_EQ(trace(), c.trace) << c.label;
  }
  // What the library wrote back reached the caller, except through the by-value length.
  EXPECT_EQ(std::string(buffer), "adx_9.swf");
  EXPECT_EQ(length, 9);
  // Written by the first step of the QueryAdEx case.
  EXPECT_EQ(id, 120);

  // ZeqGameClose after a fresh init: the close entry gets zeros.
  ASSERT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), 101);
  resetTrace();
  EXPECT_EQ(ZeqGameClose(), 102);
  EXPECT_EQ(trace(), (std::vector<std::string>{"CloseImpl(0,0,0)"}));
}

TEST_F(ShellTest, ZeqGameInitMapsTheInitResult) {
  useVariant("v1");
  struct Case {
    int initResult;
    int expected;
  } cases[] = {{0, 4}, {-1, 0}, {7, 0}};
  for (const Case& c : cases) {
    // Makes the library return initResult from the entry chosen by order 1. ZeqGameInit turns 0
    // into 4, and both -1 and 7 into 0.
    setResult(1, c.initResult);
    EXPECT_EQ(ZeqGameInit(1, 2, 3, 4, 5), c.expected) << c.initResult;
  }
  ZeqGameEnable(0);
  EXPECT_EQ(ZeqGameInit(1, 2, 3, 4, 5), 4);  // the disabled init path gives 0
}

TEST_F(ShellTest, DisabledShellAnswersZeroWithoutCallingTheLibrary) {
  useVariant("v1");
  ASSERT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), 101);
  ZeqGameEnable(0);
  resetTrace();
  char buffer[256] = "untouched";
  int length = 256;
  int id = 0;
  // While disabled, these forwarders return 0 and leave the buffer and the trace untouched.
  EXPECT_EQ(ZeqGameSDK_QueryAdFileName(1, 0, buffer, &length), 0);
  EXPECT_EQ(ZeqGameSDK_ShowFlashAD(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13), 0);
  EXPECT_EQ(ZeqGameSetHotSpotStatusEx(7, 3, 4), 0);
  ZeqGameSDK_MoveAdWindow(1, 2);
  EXPECT_EQ(ZeqGameSDK_InitEx(0, 0, 0, nullptr), 0);
  EXPECT_TRUE(trace().empty());
  // The two calls without an enabled test still reach the library; the forwarders they use do not.
  EXPECT_EQ(ZeqGameSDK_QueryAd(1, 2, 3, 4), 118);
  // The return value is 0, yet id still gets 120 from QueryAdExA; only the steps that follow are
  // skipped.
  EXPECT_EQ(ZeqGameSDK_QueryAdEx(2, &id, buffer, true, 5), 0);
  EXPECT_EQ(trace(), (std::vector<std::string>{"QueryAdImpl(1,2,3,4)", "QueryAdExAImpl(2,5)"}));
  EXPECT_EQ(id, 120);

  // The close path does nothing while disabled, but the shell object still goes: the next one is
  // enabled and has nothing bound.
  resetTrace();
  // Returns 0 without calling CloseImpl. The next call meets a new, enabled shell object with
  // nothing bound and gets -1.
  EXPECT_EQ(ZeqGameClose(), 0);
  EXPECT_TRUE(trace().empty());
  EXPECT_EQ(ZeqGameSDK_QueryAdFileName(1, 0, buffer, &length), -1);
}

TEST_F(ShellTest, CallsBeforeInitAndAfterAFailedInitGiveMinusOne) {
  useVariant("");
  char buffer[256] = "untouched";
  int length = 256;
  int id = 0;
  EXPECT_EQ(ZeqGameSDK_QueryAdFileName(1, 0, buffer, &length), -1);
  EXPECT_EQ(ZeqGameSDK_QueryAd(1, 2, 3, 4), -1);
  EXPECT_EQ(ZeqGameSDK_QueryAdEx(2, &id, buffer, true, 5), -1);
  // Even with nothing bound, id is written as 59 while the buffer stays unchanged.
  EXPECT_EQ(id, 59);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(ZeqGameSDK_InitEx(0, 0, 0, nullptr), -1);  // no record

  // No library in the host's folder.
  EXPECT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), -1);
  EXPECT_NE(log().find("SDK Start: Failed for file " + library() + " is not existed!"), std::string::npos);

  // A library that is not a library.
  qp2dtest::writeFile(library(), "garbage");
  EXPECT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), -1);
  EXPECT_NE(log().find("SDK Start: Failed for LoadLibrary " + library() + " failure: 193!"), std::string::npos);

  // A library without a required entry: it is freed and no forwarder reaches it any more.
  ASSERT_TRUE(CopyFileA(qp2dtest::zeqCommonFixture("nomove").c_str(), library().c_str(), FALSE));
  EXPECT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), -1);
  std::string text = log();
  EXPECT_NE(text.find("SDK Start: Failed for functions exported of SDK changed!"), std::string::npos);
  EXPECT_NE(text.find("SDK Restore: Failed for no valid backups, m_pfnMoveAdWindow == NULL!"), std::string::npos);
  EXPECT_EQ(ZeqGameSDK_QueryAd(1, 2, 3, 4), -1);
  EXPECT_EQ(ZeqGameSDK_SetFocus(1, 2, 3), -1);
  EXPECT_EQ(ZeqGameSDK_ShowFlashAD(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13), -1);
  ZeqGameSDK_MoveAdWindow(1, 2);

  // Closing without a bound library: -1, and the run log holds the close line alone.
  EXPECT_EQ(ZeqGameClose(), -1);
  std::string runLog = log("host.Run.log");
  EXPECT_NE(runLog.find("]CZeqShellDLL::Close Starting...\n"), std::string::npos);
  // Exactly one newline shows that nothing besides the close line was logged.
  EXPECT_EQ(std::count(runLog.begin(), runLog.end(), '\n'), 1);
}

TEST_F(ShellTest, OptionalEntriesMayBeMissing) {
  useVariant("nooptional");
  ASSERT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), 101);
  // A missing optional entry does not stop Init. Only its own export gives -1, while
  // ShowRotatorWindow goes through ExA and still answers 108.
  EXPECT_EQ(ZeqGameSDK_ShowADWindowEx(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), -1);
  EXPECT_EQ(ZeqGameSDK_ShowRotatorWindow(1, 2), 108);
  ZeqGameClose();

  // No TearDown runs between the two variants. ZeqGameClose above has already released the first
  // one.
  useVariant("noexa");
  ASSERT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), 101);
  char buffer[256] = "untouched";
  int id = 0;
  resetTrace();
  // Without the QueryAdExA entry the call stops at once: id becomes 59, the buffer is left alone
  // and nothing is traced.
  EXPECT_EQ(ZeqGameSDK_QueryAdEx(2, &id, buffer, true, 5), -1);
  EXPECT_EQ(id, 59);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_TRUE(trace().empty());
}

TEST_F(ShellTest, NoAdIdClearsTheBufferAndStillSetsTheFocus) {
  useVariant("v1");
  ASSERT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), 101);
  resetTrace();
  // Order 20 makes QueryAdExA return -1. The shell then zeroes the whole buffer, sets id to 79 and
  // still sends the focus call for that id.
  setResult(20, -1);
  char buffer[256];
  std::memset(buffer, 'x', sizeof buffer);
  int id = 0;
  EXPECT_EQ(ZeqGameSDK_QueryAdEx(3, &id, buffer, true, 5), -1);
  EXPECT_EQ(id, 79);
  EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '\0'));
  EXPECT_EQ(trace(), (std::vector<std::string>{"QueryAdExAImpl(3,5)", "SetFocusImpl(79,1,3)"}));
  int traced = static_cast<int>(trace().size());
  EXPECT_EQ(ZeqGameSDK_QueryAdEx(3, &id, buffer, false, 5), -1);
  // With focus false, only QueryAdExA is added to the trace.
  EXPECT_EQ(trace().size(), static_cast<size_t>(traced + 1));  // no focus asked: the entry alone
}

TEST_F(ShellTest, MissingEntryReportNamesEveryRequiredEntryAndIsCut) {
  useVariant("noinitclose");
  EXPECT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), -1);
  EXPECT_NE(log().find("SDK Restore: Failed for no valid backups, m_pfnInit == NULL; m_pfnClose == NULL!"),
            std::string::npos);

  // A default-constructed shell has no entries bound, so its report lists every required entry.
  CZeqShellDLL empty;
  char whole[1024];
  empty.GetMissingFunctions(whole, sizeof whole);
  std::string report = whole;
  EXPECT_EQ(report.rfind("m_pfnInit == NULL; m_pfnClose == NULL; ", 0), 0u);
  EXPECT_NE(report.find("; m_pfnShowAdWindowExA == NULL; m_pfnMoveAdWindow == NULL"), std::string::npos);
  EXPECT_EQ(report.find("m_pfnShowADWindowEx =="), std::string::npos);  // optional
  char small[20];
  // "m_pfnInit == NULL; " is 19 characters, so it fills the 20-byte buffer exactly with the
  // terminator.
  empty.GetMissingFunctions(small, sizeof small);
  EXPECT_STREQ(small, "m_pfnInit == NULL; ");
  EXPECT_EQ(empty.CheckFunctions(), 0);
}

TEST_F(ShellTest, FaultsAndExceptionsInTheLibraryBecomeMinusOne) {
  useVariant("misbehave");
  ASSERT_EQ(ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7), 101);
  // Saved so the check below can show that the shell restores the host's SIGSEGV handler after
  // catching faults.
  struct sigaction before {};
  sigaction(SIGSEGV, nullptr, &before);

  EXPECT_EQ(ZeqGameSDK_ShowFlashAD(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13), -1);  // throws
  EXPECT_EQ(ZeqGameSDK_SetFocus(1, 2, 3), -1);                                        // writes to no memory
  EXPECT_EQ(ZeqGameSetHotSpotEvent(7), -1);
  EXPECT_EQ(ZeqGameSDK_UpdateBKWindow(1, 2), -1);  // illegal instruction
  // The host goes on: other calls work and the signal handlers are the host's again.
  EXPECT_EQ(ZeqGameSDK_CloseFlashAD(1, 2), 114);
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
  EXPECT_EQ(after.sa_flags, before.sa_flags);
  EXPECT_EQ(ZeqGameClose(), 102);
}

TEST_F(ShellTest, QueryAdHasNoGuard) {
  // QueryAd on the misbehaving library is expected to kill the process. EXPECT_DEATH runs it in a
  // child, and the empty pattern accepts any error output.
  EXPECT_DEATH(
      {
        useVariant("misbehave");
        if (ZeqGameSDK_Init(1, 2, 3, 4, 5, 6, 7) == 101) ZeqGameSDK_QueryAd(1, 2, 3, 4);
      },
      "");
}

TEST(ExportSurface, ExactlyTheThirtyFiveExportsAreVisible) {
  // With --defined-only every line has an address, a kind and a name. pclose returning 0 means nm
  // succeeded.
  std::string command = "nm -D --defined-only " + qp2dtest::zeqGameSdkLibrary();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream fields(line);
    std::string address, kind, name;
    if (fields >> address >> kind >> name) names.insert(name);
  }
  EXPECT_EQ(pclose(pipe), 0);
  std::set<std::string> expected = {
      "ZeqGameSDK_Init", "ZeqGameSDK_InitEx", "ZeqGameInit", "ZeqGameSDK_Close", "ZeqGameClose", "ZeqGameEnable",
      "ZeqGameGetErrorString", "ZeqGameHasDirection", "ZeqGameSetLogCallback", "ZeqGameSDK_QueryAdFileName",
      "ZeqGameSDK_QueryAd", "ZeqGameSDK_QueryAdEx", "ZeqGameSDK_QueryAdInfo", "ZeqGameSDK_QueryGameInfo",
      "ZeqGameGetHotSpotFileName", "_Z27ZeqGameGetHotSpotFileNameExjPcRi", "ZeqGameSDK_ShowFlashAD",
      "ZeqGameSDK_ShowADWindow", "ZeqGameSDK_ShowADWindowEx", "ZeqGameSDK_ShowAdWindowExA",
      "ZeqGameSDK_ShowAdWindowExB", "ZeqGameSDK_ShowRotatorWindow", "ZeqGameSDK_ShowRotatorWindowEx",
      "ZeqGameSDK_ShowBKWindow", "ZeqGameSDK_ShowBKWindowExA", "ZeqGameSDK_ShowBKWindowEx",
      "ZeqGameSDK_UpdateBKWindow", "ZeqGameSDK_ShowSmartWindow", "ZeqGameSDK_CloseFlashAD", "ZeqGameSDK_MoveAdWindow",
      "ZeqGameSDK_SetFocus", "ZeqGameSDK_Unzip", "ZeqGameSetHotSpotEvent", "ZeqGameSetHotSpotStatus",
      "ZeqGameSetHotSpotStatusEx"};
  EXPECT_EQ(expected.size(), 35u);
  EXPECT_EQ(names, expected);
}

TEST(Host, LoadsTheLibraryFromItsFolderAndCallsEveryExport) {
  std::string folder = qp2dtest::makeHostFolder("v1");
  // "every" makes the host call 30 exports, each printed on its own line as "name = result".
  qp2dtest::HostResult run = qp2dtest::runHost(folder, {"init", "1", "2", "3", "4", "5", "6", "7", "every", "zclose"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_EQ(line.find("= -1"), std::string::npos) << line;
  }
  EXPECT_EQ(count, 32);  // init, 30 calls, close
  EXPECT_NE(run.out.find("init = 101\n"), std::string::npos);
  EXPECT_NE(run.out.find("ZeqGameSetHotSpotStatusEx = 115\n"), std::string::npos);
  EXPECT_NE(run.out.find("zclose = 102\n"), std::string::npos);
  std::vector<std::string> trace = qp2dtest::hostTrace(folder);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "InitImpl(0,0,0,[40,32783,1,2,3,4,0,0,5,0],6,7)");
  EXPECT_EQ(trace.back(), "CloseImpl(0,0,0)");

  // A host whose folder has no implementation library runs on with -1 everywhere.
  std::string bare = qp2dtest::makeHostFolder("");
  // With no library every call prints -1, yet the host still exits with 0.
  run = qp2dtest::runHost(bare, {"init", "1", "2", "3", "4", "5", "6", "7", "focus", "1", "2", "3", "zclose"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "init = -1\nfocus = -1\nzclose = -1\n");
}
