/*
 * Exercises the platform's Win32 layer: registering window classes by name, finding windows by
 * class, a raise request sent from a second process, and message boxes that print instead of
 * waiting in print mode. The raise test reruns this test binary as a child that executes only
 * RaiseChild.FindAndRaise, and the child's exit code tells the parent what it found.
 */
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {
// Answers 1 to WM_CLOSE and 0 to every other message.
LRESULT CALLBACK recordingProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_CLOSE ? 1 : 0; }

// Only size, style, procedure and name are set; instance, icon, cursor and brush stay zero.
WNDCLASSEXA makeClass(const char* name) {
  WNDCLASSEXA record{};
  record.cbSize = sizeof record;
  record.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_OWNDC;
  record.lpfnWndProc = recordingProc;
  record.lpszClassName = name;
  return record;
}
}  // namespace

TEST(WindowClasses, RegisterOnceAndUnregister) {
  WNDCLASSEXA record = makeClass("QpClass");
  EXPECT_NE(RegisterClassExA(&record), 0);
  // Registering the same name a second time fails with 0.
  EXPECT_EQ(RegisterClassExA(&record), 0);
  EXPECT_TRUE(UnregisterClassA("qpclass", nullptr));  // class names ignore case
  EXPECT_FALSE(UnregisterClassA("QpClass", nullptr));
  // Once the class is unregistered, no window of it can be created.
  EXPECT_EQ(CreateWindowExA(0, "QpClass", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST(Windows, FoundByClassInTheSameProcess) {
  WNDCLASSEXA record = makeClass("QpLocal");
  ASSERT_NE(RegisterClassExA(&record), 0);
  HWND window = CreateWindowExA(0, "QpLocal", "Local", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 200,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindWindowA("QpLocal", nullptr), window);
  EXPECT_EQ(FindWindowA("QpNone", nullptr), nullptr);
  EXPECT_TRUE(DestroyWindow(window));
  // The handle is invalid after the first destroy, so a second one fails.
  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_EQ(FindWindowA("QpLocal", nullptr), nullptr);
}

// The child half of the raise test: finds the parent's window and asks it to come to the front.
TEST(RaiseChild, FindAndRaise) {
  // Skipped in a normal run so it only does its work when spawned by the raise test.
  if (!qp2dtest::isTestChild()) GTEST_SKIP() << "child half of a cross-process test";
  HWND window = FindWindowA("QpRaise", nullptr);
  // Exit code 3 means no window was found and 4 that SetForegroundWindow failed; _exit ends the
  // child at once, without gtest's own exit.
  if (!window) _exit(3);
  ShowWindow(window, SW_SHOWNORMAL);
  _exit(SetForegroundWindow(window) ? 0 : 4);
}

TEST(Windows, AnotherProcessRaisesTheWindowThroughTheChannel) {
  WNDCLASSEXA record = makeClass("QpRaise");
  ASSERT_NE(RegisterClassExA(&record), 0);
  HWND window = CreateWindowExA(0, "QpRaise", "Raise", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 200,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(qp2dtest::runSelfAsChild("RaiseChild.FindAndRaise"), 0);
  // Waits until the window has recorded at least two raise requests from the child.
  EXPECT_TRUE(qp2dtest::waitUntil([&] { return qpTestRaiseRequests(window) >= 2; }));
  DestroyWindow(window);
  // With the window gone nobody answers.
  EXPECT_EQ(qp2dtest::runSelfAsChild("RaiseChild.FindAndRaise"), 3);
}

TEST(MessageBoxes, PrintModeReturnsTheDefaultButton) {
  // Resets the count and the last box so the checks below start from zero.
  qpTestResetMessageBoxes();
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "Game error. Please reinstall.", "Error!", MB_ICONHAND | MB_SYSTEMMODAL), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "Really?", "Question", MB_YESNO), IDYES);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Error!: Game error. Please reinstall."), std::string::npos);
  EXPECT_EQ(qpTestMessageBoxCount(), 2);
  EXPECT_EQ(qpTestLastMessageBox().caption, "Question");
}
