// DirectInput devices on injected events, and the scancode table.
#include "platform/dinput8.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
LRESULT CALLBACK quietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Each test gets a registered class, a visible window and an IDirectInput8A. Devices opened into
// `keyboard` or `mouse` are released by TearDown, and qpTestResetInput clears injected input so
// that keys held in one test do not carry into the next.
class DirectInput : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA record{};
    record.cbSize = sizeof record;
    record.lpfnWndProc = quietProc;
    record.lpszClassName = "QpInput";
    ASSERT_NE(RegisterClassExA(&record), 0);
    window = CreateWindowExA(0, "QpInput", "input", WS_CAPTION | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Empties the queue of the window's creation messages before any device is made or input
    // injected.
    pump();
    // DIRECTINPUT_VERSION is required: the first test shows that 0x0700 is refused.
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, reinterpret_cast<void**>(&input),
                                 nullptr),
              DI_OK);
  }
  // Devices are released before the IDirectInput8A that made them, and the window is destroyed
  // before its class is unregistered.
  void TearDown() override {
    if (keyboard) keyboard->Release();
    if (mouse) mouse->Release();
    input->Release();
    DestroyWindow(window);
    UnregisterClassA("QpInput", nullptr);
    qpTestResetInput();
  }

  // Removes every queued message without dispatching it, and returns once the queue is empty.
  static void pump() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // The steps are in the order the device demands: format, then cooperative level, then Acquire,
  // which fails before a format is set. EXPECT rather than ASSERT lets a failing step still hand
  // back the pointer.
  IDirectInputDevice8A* open(REFGUID guid, LPCDIDATAFORMAT format, DWORD level) {
    IDirectInputDevice8A* device = nullptr;
    EXPECT_EQ(input->CreateDevice(guid, &device, nullptr), DI_OK);
    EXPECT_EQ(device->SetDataFormat(format), DI_OK);
    EXPECT_EQ(device->SetCooperativeLevel(window, level), DI_OK);
    EXPECT_EQ(device->Acquire(), DI_OK);
    return device;
  }

  // Every call is a full read, and a read uses up buffered changes, so two calls in a row may
  // return different bytes: 0x80 for down, 0 for up.
  BYTE key(int dik) {
    BYTE keys[256] = {};
    EXPECT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
    return keys[dik];
  }

  // Each read also zeroes the motion and wheel it reports, as the mouse test's second read shows.
  DIMOUSESTATE mouseState() {
    DIMOUSESTATE state{};
    EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
    return state;
  }

  HWND window = nullptr;
  IDirectInput8A* input = nullptr;
  IDirectInputDevice8A* keyboard = nullptr;
  IDirectInputDevice8A* mouse = nullptr;
};
}  // namespace

TEST(DirectInputCreate, ChecksVersionInterfaceAndDevice) {
  // Starts non-null so the test can see that a refused version writes null back.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &object, nullptr), DIERR_INVALIDPARAM);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IUnknown, &object, nullptr), E_NOINTERFACE);
  ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr), DI_OK);
  auto* input = static_cast<IDirectInput8A*>(object);
  IDirectInputDevice8A* device = nullptr;
  EXPECT_EQ(input->CreateDevice(IID_IUnknown, &device, nullptr), DIERR_DEVICENOTREG);
  ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &device, nullptr), DI_OK);
  // Only the format of its own kind; no Acquire before a format.
  EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);
  EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
  EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse), DI_OK);
  // A null window is refused with E_HANDLE, not DIERR_INVALIDPARAM.
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), E_HANDLE);
  DIMOUSESTATE state{};
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
  // Any size other than that of DIMOUSESTATE is refused, even before the device is acquired.
  EXPECT_EQ(device->GetDeviceState(4, &state), DIERR_INVALIDPARAM);
  device->Release();
  input->Release();
}

TEST_F(DirectInput, KeyboardReadsKeysByKeyCodeWhileFocused) {
  keyboard = open(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  // qpTestInjectKey takes USB usage ids (4 is A), while qpTestInjectDik injects a key code
  // directly.
  qpTestInjectKey(4, true);  // A
  qpTestInjectDik(DIK_RMENU, true);
  EXPECT_EQ(key(DIK_A), 0x80);
  EXPECT_EQ(key(DIK_RMENU), 0x80);
  // Right Alt sets only DIK_RMENU, never its left twin.
  EXPECT_EQ(key(DIK_LMENU), 0);
  // In the background a foreground keyboard reads zeros; the keys held then are let go.
  qpTestInjectWindowEvent(window, QpTestWindowEvent::FocusLost);
  EXPECT_EQ(key(DIK_A), 0);
  qpTestInjectWindowEvent(window, QpTestWindowEvent::FocusGained);
  // Keys released on focus loss stay up after focus returns until they are pressed again.
  EXPECT_EQ(key(DIK_A), 0);
}

// Between two reads a player may press and let go, or let go and press again, or type several keys:
// a read shows each key's first change up to the first press, the rest waits for the next, so
// every press reads down once, in its order and with what was held with it (Shift with its letter),
// on the keyboard as on the mouse.
TEST_F(DirectInput, EveryPressBetweenTwoReadsReadsDownOnce) {
  keyboard = open(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  mouse = open(GUID_SysMouse, &c_dfDIMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  struct Case {
    const char* name;
    bool heldBefore;
    std::vector<bool> between;  // the changes between two reads, in order
    // One entry per consecutive read. For "let go and pressed again" the reads are: the first
    // shows the release, the second the new press, and the third the key still held.
    std::vector<bool> reads;    // down at each read from then on
  } cases[] = {
      {"a tap", false, {true, false}, {true, false, false}},
      {"a press held", false, {true}, {true, true}},
      {"let go and pressed again", true, {false, true}, {false, true, true}},
      {"two taps", false, {true, false, true, false}, {true, false, true, false, false}},
      {"let go", true, {false}, {false, false}},
  };
  for (const Case& c : cases) {
    // The held key is read once here so its press is used up before the case's own changes.
    if (c.heldBefore) {
      qpTestInjectKey(5, true);  // B
      qpTestInjectMouseButton(window, 0, true);
      ASSERT_EQ(key(DIK_B), 0x80) << c.name;
      ASSERT_EQ(mouseState().rgbButtons[0], 0x80) << c.name;
    }
    for (bool down : c.between) {
      qpTestInjectKey(5, down);
      qpTestInjectMouseButton(window, 0, down);
    }
    for (size_t read = 0; read < c.reads.size(); ++read) {
      const BYTE expected = c.reads[read] ? 0x80 : 0;
      EXPECT_EQ(key(DIK_B), expected) << c.name << ", read " << read;
      EXPECT_EQ(mouseState().rgbButtons[0], expected) << c.name << ", read " << read;
    }
    // Releasing and reading both devices uses up the release, so the next case starts with nothing
    // pending.
    qpTestInjectKey(5, false);
    qpTestInjectMouseButton(window, 0, false);
    key(DIK_B);
    mouseState();
  }
  // Keys typed between two reads go down in the order they were typed, each once: "ba".
  for (int scancode : {5, 4}) {
    qpTestInjectKey(scancode, true);
    qpTestInjectKey(scancode, false);
  }
  const std::vector<std::pair<BYTE, BYTE>> typed = {{0x80, 0}, {0, 0x80}, {0, 0}};
  for (const auto& read : typed) {
    BYTE keys[256] = {};
    ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
    EXPECT_EQ(std::make_pair(keys[DIK_B], keys[DIK_A]), read);
  }
  // A capital as a typing tool sends it: Shift, the letter, Shift let go, the letter let go.
  const std::vector<std::pair<int, bool>> capital = {{225, true}, {5, true}, {225, false}, {5, false}};
  for (const auto& change : capital) qpTestInjectKey(change.first, change.second);
  const std::vector<std::pair<BYTE, BYTE>> shifted = {{0x80, 0}, {0x80, 0x80}, {0, 0}};
  for (const auto& read : shifted) {
    BYTE keys[256] = {};
    ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
    EXPECT_EQ(std::make_pair(keys[DIK_LSHIFT], keys[DIK_B]), read);
  }
  // A key's repeats while held are no presses; a press made in the background is never read.
  qpTestInjectKey(5, true);
  // A second press with no release between is a repeat: it leaves no extra press pending, so the
  // read after the release shows up.
  qpTestInjectKey(5, true);
  EXPECT_EQ(key(DIK_B), 0x80);
  qpTestInjectKey(5, false);
  EXPECT_EQ(key(DIK_B), 0);
  qpTestInjectWindowEvent(window, QpTestWindowEvent::FocusLost);
  qpTestInjectKey(5, true);
  qpTestInjectKey(5, false);
  // A press and release made without focus are dropped, not held back for the next foreground
  // read.
  EXPECT_EQ(key(DIK_B), 0);
  qpTestInjectWindowEvent(window, QpTestWindowEvent::FocusGained);
  EXPECT_EQ(key(DIK_B), 0);
}

TEST_F(DirectInput, BackgroundKeyboardReadsWithoutFocus) {
  // DISCL_BACKGROUND keeps reads live after FocusLost, unlike the foreground keyboard above.
  keyboard = open(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
  qpTestInjectWindowEvent(window, QpTestWindowEvent::FocusLost);
  qpTestInjectKey(41, true);  // Escape
  EXPECT_EQ(key(DIK_ESCAPE), 0x80);
}

TEST_F(DirectInput, MouseGivesMotionAndWheelSinceTheLastRead) {
  mouse = open(GUID_SysMouse, &c_dfDIMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  // A nonexclusive mouse leaves relative mode off.
  EXPECT_FALSE(qpTestRelativeMouse());
  qpTestInjectMouseMove(window, 10, 5);
  qpTestInjectMouseMove(window, 13, 1);
  qpTestInjectWheel(window, -2);
  qpTestInjectMouseButton(window, 1, true);  // right
  DIMOUSESTATE state = mouseState();
  EXPECT_EQ(state.lX, 13);
  EXPECT_EQ(state.lY, 1);
  // Two wheel notches down read as -240, that is 120 per notch as WHEEL_DELTA has it.
  EXPECT_EQ(state.lZ, -240);
  EXPECT_EQ(state.rgbButtons[0], 0);
  // Button index 1 injected is the right button and lands in rgbButtons[1]; the left and middle
  // stay 0.
  EXPECT_EQ(state.rgbButtons[1], 0x80);
  EXPECT_EQ(state.rgbButtons[2], 0);
  state = mouseState();
  // Motion and wheel count only since the previous read, while a held button stays 0x80.
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lZ, 0);
  EXPECT_EQ(state.rgbButtons[1], 0x80);
  // Moving the cursor from the program is no motion of the mouse.
  POINT target{50, 60};
  ClientToScreen(window, &target);
  SetCursorPos(target.x, target.y);
  pump();
  // A warp by SetCursorPos does not count as motion.
  EXPECT_EQ(mouseState().lX, 0);
}

TEST_F(DirectInput, ExclusiveMouseHoldsRelativeModeWhileAcquired) {
  mouse = open(GUID_SysMouse, &c_dfDIMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  // Relative mode is on only while an exclusive mouse is acquired; Unacquire and Release both turn
  // it off.
  EXPECT_TRUE(qpTestRelativeMouse());
  EXPECT_EQ(mouse->Unacquire(), DI_OK);
  EXPECT_FALSE(qpTestRelativeMouse());
  EXPECT_EQ(mouse->Acquire(), DI_OK);
  mouse->Release();
  // Cleared so that TearDown does not release the device a second time.
  mouse = nullptr;
  EXPECT_FALSE(qpTestRelativeMouse());
}

TEST_F(DirectInput, LostInputComesBackWithAcquire) {
  keyboard = open(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  BYTE keys[256];
  qpTestLoseInput(true);
  EXPECT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DIERR_INPUTLOST);
  // The counter shows the failed Acquire still made one attempt, and the device stays lost
  // afterwards.
  int before = qpTestAcquireCalls();
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
  EXPECT_EQ(qpTestAcquireCalls(), before + 1);
  EXPECT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DIERR_INPUTLOST);
  qpTestLoseInput(false);
  EXPECT_EQ(keyboard->Acquire(), DI_OK);
  EXPECT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
}

TEST_F(DirectInput, FailuresFromTheSeam) {
  QpTestInputFailures failures;
  // keyboardLevel fails the keyboard's SetCooperativeLevel and mouseRead fails the mouse's
  // GetDeviceState, each with DIERR_GENERIC, until an empty QpTestInputFailures clears them.
  failures.keyboardLevel = true;
  failures.mouseRead = true;
  qpTestFailDirectInput(failures);
  IDirectInputDevice8A* device = nullptr;
  ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
  EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  EXPECT_EQ(device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DIERR_GENERIC);
  // Released here because this device is not kept in `keyboard`.
  device->Release();
  mouse = open(GUID_SysMouse, &c_dfDIMouse, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  DIMOUSESTATE state{};
  EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DIERR_GENERIC);
  qpTestFailDirectInput(QpTestInputFailures{});
  EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
}

TEST_F(DirectInput, ScancodesMapToKeyCodesByPhysicalKey) {
  // A background device keeps the focus out of play for the table.
  keyboard = open(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
  // USB usage ids (SDL scancodes) and the key codes of the same physical keys.
  struct Case {
    int scancode;
    int dik;
  } cases[] = {
      {4, DIK_A},           {29, DIK_Z},           {30, DIK_1},        {39, DIK_0},        {40, DIK_RETURN},
      {41, DIK_ESCAPE},     {42, DIK_BACK},        {44, DIK_SPACE},    {50, DIK_BACKSLASH}, {53, DIK_GRAVE},
      {57, DIK_CAPITAL},    {58, DIK_F1},          {69, DIK_F12},      {70, DIK_SYSRQ},    {72, DIK_PAUSE},
      {73, DIK_INSERT},     {74, DIK_HOME},        {75, DIK_PRIOR},    {78, DIK_NEXT},     {79, DIK_RIGHT},
      {80, DIK_LEFT},       {81, DIK_DOWN},        {82, DIK_UP},       {83, DIK_NUMLOCK},  {84, DIK_DIVIDE},
      {85, DIK_MULTIPLY},   {88, DIK_NUMPADENTER}, {98, DIK_NUMPAD0},  {100, DIK_OEM_102}, {104, DIK_F13},
      {224, DIK_LCONTROL},  {225, DIK_LSHIFT},     {226, DIK_LMENU},   {227, DIK_LWIN},    {228, DIK_RCONTROL},
      {229, DIK_RSHIFT},    {230, DIK_RMENU},      {231, DIK_RWIN},
  };
  for (const Case& c : cases) {
    BYTE keys[256] = {};
    qpTestInjectKey(c.scancode, true);
    ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
    EXPECT_EQ(keys[c.dik], 0x80) << c.scancode;
    // Exactly one byte is down. The previous key's pending release and this press both show in
    // this read, so nothing is left over from the case before.
    EXPECT_EQ(std::count(keys, keys + 256, 0x80), 1) << c.scancode;
    qpTestInjectKey(c.scancode, false);
  }
  // A key without a key code reads nothing.
  qpTestInjectKey(116, true);  // Execute
  // 116 has no key code; index 0 reads 0 as well.
  EXPECT_EQ(key(0), 0);
  BYTE keys[256] = {};
  ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
  EXPECT_EQ(std::count(keys, keys + 256, 0x80), 0);
}
