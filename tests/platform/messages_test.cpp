// The message queue and pump, the cursor calls and the lock-key toggles.
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
// One call of the window procedure, as recorded in g_received.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Global because the procedure is a plain function with no context pointer; SetUp clears it before
// each test.
std::vector<Received> g_received;

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_received.push_back({message, wParam, lParam});
  // A procedure that sends to its own window while it handles a message.
  if (message == WM_USER) return SendMessageA(window, WM_USER + 1, wParam + 1, 0) * 10;
  if (message == WM_USER + 1) return static_cast<LRESULT>(wParam);
  return 0;
}

// A visible window of a class with the arrow as its cursor.
class Messages : public ::testing::Test {
 protected:
  // Registers the class, creates a 320 by 200 window at (100, 50), then empties the queue of
  // whatever creation posted, so each test starts with nothing waiting.
  void SetUp() override {
    g_received.clear();
    WNDCLASSEXA record{};
    record.cbSize = sizeof record;
    record.lpfnWndProc = recordingProc;
    record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    record.lpszClassName = "QpMessages";
    ASSERT_NE(RegisterClassExA(&record), 0);
    window = CreateWindowExA(0, "QpMessages", "messages", WS_CAPTION | WS_VISIBLE, 100, 50, 320, 200, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    drain();
  }
  // Brings the display back before the window is destroyed, then resets the injected input state
  // so that one test's keys, toggles and cursor do not reach the next.
  void TearDown() override {
    qpTestLoseDisplay(false);
    DestroyWindow(window);
    UnregisterClassA("QpMessages", nullptr);
    qpTestResetInput();
  }

  // Every message waiting now, in order.
  std::vector<MSG> drain() {
    std::vector<MSG> taken;
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) taken.push_back(msg);
    return taken;
  }

  HWND window = nullptr;
};
}  // namespace

TEST_F(Messages, PostedMessagesComeInOrderAndQuitComesLast) {
  // The quit request is made first, yet it is delivered only when no posted message that matches
  // the filter remains.
  PostQuitMessage(7);
  ASSERT_TRUE(PostMessageA(window, WM_USER, 1, 2));
  ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 5, 3, 4));
  MSG msg{};
  // PM_NOREMOVE only looks: the next removal still returns this same WM_USER message.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  // A window filter passes only that window's messages, and the quit request.
  ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, window);
  // The window filter skips WM_USER+5, which was posted to no window, so WM_QUIT with code 7 comes
  // next.
  ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  // The filtered-out thread message is still waiting and is the last one; after it the queue is
  // empty.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

  // An address that is not a window handle is refused with ERROR_INVALID_WINDOW_HANDLE.
  EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(&msg), WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Messages, DispatchAndSendCallTheProcedureReentrantly) {
  PostMessageA(window, WM_USER, 4, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  // WM_USER is not a key message, so there is nothing to translate.
  EXPECT_FALSE(TranslateMessage(&msg));
  // Dispatch runs the procedure for WM_USER and, from inside it, again for WM_USER+1, hence two
  // records.
  EXPECT_EQ(DispatchMessageA(&msg), 50);
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[1].message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 10);

  MSG orphan{};
  orphan.message = WM_USER;
  // A message with no window gives 0.
  EXPECT_EQ(DispatchMessageA(&orphan), 0);
}

TEST_F(Messages, GetMessageWaitsForAPostFromAnotherThread) {
  // The post comes from another thread, so GetMessageA must block until it arrives rather than
  // return empty.
  std::thread poster([this] { PostMessageA(window, WM_USER + 2, 9, 0); });
  MSG msg{};
  EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  poster.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  EXPECT_EQ(msg.wParam, 9u);
  PostQuitMessage(3);
  // GetMessageA returns FALSE on WM_QUIT and leaves the exit code in wParam.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Messages, WindowEventsBecomeMessages) {
  struct Case {
    QpTestWindowEvent event;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {QpTestWindowEvent::FocusLost, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0)},
      {QpTestWindowEvent::FocusGained, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0)},
      // Minimised with the focus kept: the high word says so.
      {QpTestWindowEvent::Minimized, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1)},
      {QpTestWindowEvent::Restored, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0)},
      {QpTestWindowEvent::Exposed, WM_PAINT, 0},
      {QpTestWindowEvent::Close, WM_CLOSE, 0},
  };
  for (const Case& c : cases) {
    qpTestInjectWindowEvent(window, c.event);
    std::vector<MSG> taken = drain();
    // Each event must yield exactly one message, addressed to this window.
    ASSERT_EQ(taken.size(), 1u) << static_cast<int>(c.event);
    EXPECT_EQ(taken[0].hwnd, window);
    EXPECT_EQ(taken[0].message, c.message);
    EXPECT_EQ(taken[0].wParam, c.wParam) << static_cast<int>(c.event);
  }
  // A state the window is already in says nothing; paints wait one at a time.
  qpTestInjectWindowEvent(window, QpTestWindowEvent::FocusGained);
  qpTestInjectWindowEvent(window, QpTestWindowEvent::Exposed);
  qpTestInjectWindowEvent(window, QpTestWindowEvent::Exposed);
  // FocusGained while focus is already held adds nothing, and the second Exposed merges with the
  // first, so one WM_PAINT is waiting.
  EXPECT_EQ(drain().size(), 1u);
}

TEST_F(Messages, MouseMovesAskForTheCursorAndCollapse) {
  // Two moves leave one WM_SETCURSOR hit-tested as client area and one WM_MOUSEMOVE carrying only
  // the later position, (11, 22).
  qpTestInjectMouseMove(window, 10, 20);
  qpTestInjectMouseMove(window, 11, 22);
  std::vector<MSG> taken = drain();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_SETCURSOR));
  EXPECT_EQ(LOWORD(taken[0].lParam), HTCLIENT);
  EXPECT_EQ(taken[1].message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(taken[1].lParam, MAKELPARAM(11, 22));
}

TEST_F(Messages, AQuitRequestClosesEveryWindow) {
  // The quit request becomes WM_CLOSE for the window rather than WM_QUIT.
  qpTestInjectQuit();
  std::vector<MSG> taken = drain();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_CLOSE));
  EXPECT_EQ(taken[0].hwnd, window);
}

TEST_F(Messages, ALostDisplayClosesEveryWindowOnceAndLeavesItsWindowsAlone) {
  qpTestLoseDisplay(true);
  std::vector<MSG> taken = drain();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_CLOSE));
  EXPECT_EQ(taken[0].hwnd, window);
  // The close is asked once; what the program does meanwhile reaches no display.
  qpTestInjectKey(41, true);
  EXPECT_TRUE(drain().empty());
  ShowWindow(window, SW_HIDE);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  // The window keeps the client width it was created with, even after being hidden without a
  // display.
  EXPECT_EQ(client.right, 320);
}

TEST_F(Messages, CursorPositionFollowsTheMouseInClientCoordinates) {
  qpTestInjectMouseMove(window, 30, 40);
  drain();
  POINT screen{};
  ASSERT_TRUE(GetCursorPos(&screen));
  POINT client = screen;
  ASSERT_TRUE(ScreenToClient(window, &client));
  // The injected mouse position comes back unchanged after a round trip from client to screen
  // coordinates and back.
  EXPECT_EQ(client.x, 30);
  EXPECT_EQ(client.y, 40);
  // Client coordinates outside the window are kept as they are.
  POINT outside{-5, 400};
  // (-5, 400) lies outside the 320 by 200 window, yet it is converted and set unchanged.
  ASSERT_TRUE(ClientToScreen(window, &outside));
  ASSERT_TRUE(SetCursorPos(outside.x, outside.y));
  drain();
  ASSERT_TRUE(GetCursorPos(&screen));
  EXPECT_EQ(screen.x, outside.x);
  EXPECT_EQ(screen.y, outside.y);
  // Conversion needs a window; a null handle fails.
  EXPECT_FALSE(ScreenToClient(nullptr, &client));
  EXPECT_EQ(GetDoubleClickTime(), 500u);
  // The window is at (100, 50): coordinates at the ends of their range stay there.
  POINT far{INT32_MAX, INT32_MIN};
  // Client to screen adds the origin (100, 50): x is held at INT32_MAX instead of wrapping, and y
  // becomes INT32_MIN + 50.
  ASSERT_TRUE(ClientToScreen(window, &far));
  EXPECT_EQ(far.x, INT32_MAX);
  EXPECT_EQ(far.y, INT32_MIN + 50);
  far = {INT32_MIN, INT32_MAX};
  // Screen to client subtracts the origin: INT32_MIN - 100 is held at INT32_MIN, and INT32_MAX -
  // 50 fits exactly.
  ASSERT_TRUE(ScreenToClient(window, &far));
  EXPECT_EQ(far.x, INT32_MIN);
  EXPECT_EQ(far.y, INT32_MAX - 50);
}

TEST_F(Messages, CursorChoiceAndDisplayCounter) {
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
  ASSERT_NE(hand, nullptr);
  SetCursor(hand);
  EXPECT_TRUE(qpTestCursor().visible);
  EXPECT_EQ(qpTestCursor().id, reinterpret_cast<uintptr_t>(IDC_HAND));
  // SetCursor returns the previous cursor, and a null cursor hides it.
  EXPECT_EQ(SetCursor(nullptr), hand);
  EXPECT_FALSE(qpTestCursor().visible);
  // The default handling puts the class's cursor back.
  EXPECT_EQ(DefWindowProcA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, 0)), 0);
  // IDC_ARROW here is the class cursor set through hCursor in SetUp.
  EXPECT_EQ(qpTestCursor().id, reinterpret_cast<uintptr_t>(IDC_ARROW));
  // ShowCursor keeps a display counter that starts at 0: hiding takes it to -1 with the cursor
  // hidden, and showing brings it back to 0 with the cursor visible.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(qpTestCursor().visible);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(qpTestCursor().visible);
}

TEST_F(Messages, LockKeysToggleOnEachPress) {
  struct Case {
    int virtualKey;
    int scancode;  // USB usage id
  } cases[] = {{VK_CAPITAL, 57}, {VK_NUMLOCK, 83}, {VK_SCROLL, 71}};
  for (const Case& c : cases) {
    // Every lock starts off, because TearDown resets input between tests.
    EXPECT_EQ(GetAsyncKeyState(c.virtualKey), 0);
    qpTestInjectKey(c.scancode, true);
    drain();
    // Bit 15 says the key is down and bit 0 that its lock is on: 0x8000 | 0x0001 = 0x8001.
    EXPECT_EQ(GetAsyncKeyState(c.virtualKey) & 0xFFFF, 0x8001) << c.virtualKey;
    qpTestInjectKey(c.scancode, false);
    drain();
    // Once released, only the toggle bit is left: 1.
    EXPECT_EQ(GetAsyncKeyState(c.virtualKey), 1) << c.virtualKey;
    qpTestInjectKey(c.scancode, true);
    qpTestInjectKey(c.scancode, false);
    drain();
    // A second press and release turns the lock back off, giving 0.
    EXPECT_EQ(GetAsyncKeyState(c.virtualKey), 0) << c.virtualKey;
  }
  // Toggling lock keys leaves an ordinary key untouched.
  EXPECT_EQ(GetAsyncKeyState('A'), 0);
}
