// The DirectInput object and its keyboard and mouse devices, read from the input state the message
// pump keeps; the layer's DirectInput test seams.
#include "platform/dinput8.h"
#include "platform/win32/comobject.h"
#include "platform/testing.h"
#include "platform/win32/internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

const DIDATAFORMAT c_dfDIKeyboard = {24, 16, 0x2, 256, 256, nullptr};
const DIDATAFORMAT c_dfDIMouse = {24, 16, 0x2, sizeof(DIMOUSESTATE), 7, nullptr};

const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};

namespace {
struct Seams {
  QpTestInputFailures failures;
  bool acquireFails = false;
  int acquires = 0;
};
Seams& seams() {
  static Seams state;
  return state;
}

using qpcom::ComObject;

class Device;
std::vector<Device*>& liveDevices() {
  static std::vector<Device*> devices;
  return devices;
}

class Device final : public ComObject<IDirectInputDevice8A> {
 public:
  explicit Device(bool keyboard) : m_keyboard(keyboard) { liveDevices().push_back(this); }

  HRESULT SetDataFormat(LPCDIDATAFORMAT format) override {
    if (m_acquired) return DIERR_ACQUIRED;
    if (format != (m_keyboard ? &c_dfDIKeyboard : &c_dfDIMouse)) return DIERR_INVALIDPARAM;
    if (m_keyboard ? seams().failures.keyboardFormat : seams().failures.mouseFormat) return DIERR_GENERIC;
    m_format = format;
    return DI_OK;
  }

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    bool exclusive = (flags & DISCL_EXCLUSIVE) != 0;
    bool foreground = (flags & DISCL_FOREGROUND) != 0;
    if (exclusive == ((flags & DISCL_NONEXCLUSIVE) != 0) || foreground == ((flags & DISCL_BACKGROUND) != 0)) {
      return DIERR_INVALIDPARAM;
    }
    if (!qpIsLocalWindow(window)) return E_HANDLE;
    if (m_keyboard ? seams().failures.keyboardLevel : seams().failures.mouseLevel) return DIERR_GENERIC;
    if (m_acquired) return DIERR_ACQUIRED;
    m_window = window;
    m_exclusive = exclusive;
    m_foreground = foreground;
    return DI_OK;
  }

  HRESULT Acquire() override {
    ++seams().acquires;
    if (!m_format) return DIERR_INVALIDPARAM;
    if (seams().acquireFails) return DIERR_OTHERAPPHASPRIO;
    if (m_acquired && !m_lost) return DI_NOEFFECT;
    m_acquired = true;
    m_lost = false;
    m_mark = qpMotionTotals();
    if (!m_keyboard && m_exclusive) qpSetRelativeMouse(true);
    return DI_OK;
  }

  HRESULT Unacquire() override {
    if (!m_acquired) return DI_NOEFFECT;
    m_acquired = false;
    m_lost = false;
    if (!m_keyboard && m_exclusive) qpSetRelativeMouse(false);
    return DI_OK;
  }

  HRESULT GetDeviceState(DWORD size, LPVOID data) override {
    if (!data || !m_format || size != m_format->dwDataSize) return DIERR_INVALIDPARAM;
    qpPumpEvents();
    if (m_lost) return DIERR_INPUTLOST;
    if (!m_acquired) return DIERR_NOTACQUIRED;
    if (m_keyboard ? seams().failures.keyboardRead : seams().failures.mouseRead) return DIERR_GENERIC;
    std::memset(data, 0, size);
    QpMotionTotals totals = qpMotionTotals();
    // In the background a foreground device sees nothing; motion made meanwhile is not kept.
    bool seen = !m_foreground || (qpIsLocalWindow(m_window) && m_window->focused);
    if (m_keyboard) {
      if (seen) readKeyboard(static_cast<BYTE*>(data));
    } else if (seen) {
      readMouse(static_cast<DIMOUSESTATE*>(data), totals);
    }
    m_mark = totals;
    return DI_OK;
  }

  void loseInput() {
    if (!m_acquired) return;
    m_lost = true;
    if (!m_keyboard && m_exclusive) qpSetRelativeMouse(false);
  }

 private:
  ~Device() override {
    Unacquire();
    std::vector<Device*>& devices = liveDevices();
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
  }

  static void readKeyboard(BYTE* keys) {
    for (int scancode = 1; scancode < 512; ++scancode) {
      int dik = qpDikFromScancode(scancode);
      if (dik && qpScancodeDown(scancode)) keys[dik] = 0x80;
    }
  }

  void readMouse(DIMOUSESTATE* state, const QpMotionTotals& totals) const {
    state->lX = static_cast<LONG>(totals.x - m_mark.x);
    state->lY = static_cast<LONG>(totals.y - m_mark.y);
    state->lZ = static_cast<LONG>(totals.wheel - m_mark.wheel);
    for (int button = 0; button < 3; ++button) state->rgbButtons[button] = qpMouseButtonDown(button) ? 0x80 : 0;
  }

  bool m_keyboard;
  LPCDIDATAFORMAT m_format = nullptr;
  HWND m_window = nullptr;
  bool m_exclusive = false;
  bool m_foreground = false;
  bool m_acquired = false;
  bool m_lost = false;
  QpMotionTotals m_mark;
};

class DirectInput final : public ComObject<IDirectInput8A> {
 public:
  HRESULT CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* created, LPUNKNOWN outer) override {
    if (!created) return DIERR_INVALIDPARAM;
    *created = nullptr;
    if (outer) return E_NOINTERFACE;
    bool keyboard = IsEqualGUID(guid, GUID_SysKeyboard);
    if (!keyboard && !IsEqualGUID(guid, GUID_SysMouse)) return DIERR_DEVICENOTREG;
    if (keyboard ? seams().failures.keyboard : seams().failures.mouse) return DIERR_DEVICENOTREG;
    *created = new Device(keyboard);
    return DI_OK;
  }
};
}  // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID iid, LPVOID* created, LPUNKNOWN outer) {
  if (!created) return DIERR_INVALIDPARAM;
  *created = nullptr;
  if (version != DIRECTINPUT_VERSION) return DIERR_INVALIDPARAM;
  if (!IsEqualGUID(iid, IID_IDirectInput8A) || outer) return E_NOINTERFACE;
  if (seams().failures.directInput) return DIERR_GENERIC;
  IDirectInput8A* object = new DirectInput;
  *created = object;
  return DI_OK;
}

// ---- Test seams ----
void qpTestFailDirectInput(const QpTestInputFailures& failures) { seams().failures = failures; }

void qpTestLoseInput(bool acquireFails) {
  seams().acquireFails = acquireFails;
  for (Device* device : liveDevices()) device->loseInput();
}

int qpTestAcquireCalls() { return seams().acquires; }

void qpTestInjectDik(int dik, bool down) {
  int scancode = qpScancodeFromDik(dik);
  if (scancode) qpTestInjectKey(scancode, down);
}
