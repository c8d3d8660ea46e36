// The DirectInput object and its keyboard and mouse devices, read from the input state the message
// pump keeps; the layer's DirectInput test seams. A device reads the presses and releases made since
// its last read in the order they came, as DirectInput's buffered data gives them: a key pressed and
// let go between two reads reads down once, then up, and keys typed quickly go down in their order.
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
  explicit Device(bool keyboard)
      : m_keyboard(keyboard), m_reported(keyboard ? kScancodes : kButtons), m_changed(m_reported.size()) {
    liveDevices().push_back(this);
  }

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
    m_focusGains = window->focusGains;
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
    // What is held now reads down; what came before does not, unless the window came to the front
    // since the last read: the click or key that brought it there is the device's to read.
    catchUp();
    followFocus();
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
    bool seen = !m_foreground || inFront();
    if (!seen) {
      catchUp();
    } else {
      followFocus();
      readChanges();
      if (m_keyboard) {
        readKeyboard(static_cast<BYTE*>(data));
      } else {
        readMouse(static_cast<DIMOUSESTATE*>(data), totals);
      }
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

  // Scancodes for the keyboard, buttons for the mouse.
  static constexpr int kScancodes = 512;
  static constexpr int kButtons = 3;

  bool isDown(int code) const { return m_keyboard ? qpScancodeDown(code) : qpMouseButtonDown(code); }

  bool inFront() const { return qpIsLocalWindow(m_window) && m_window->focused; }

  // A foreground device whose window came to the front since it last looked reads from that moment
  // on, as DirectInput's device acquired again there would: the presses made in front are kept,
  // those made in the background are not.
  void followFocus() {
    if (!m_foreground || !inFront() || m_window->focusGains == m_focusGains) return;
    m_focusGains = m_window->focusGains;
    rewindTo(m_window->changesAtFocus[m_keyboard ? 1 : 0]);
  }

  // The state as it was before change number `from`, with the changes from it on still to read; the
  // state as it is now when they are not all kept.
  void rewindTo(uint64_t from) {
    catchUp();
    const uint64_t count = m_next;
    if (from > count || count - from > kQpChangesKept) return;
    for (uint64_t number = count; number > from; --number) {
      QpPressChange change;
      if (!qpPressChangeAt(m_keyboard, number - 1, &change)) {
        catchUp();
        return;
      }
      if (change.code >= 0 && static_cast<size_t>(change.code) < m_reported.size()) m_reported[change.code] = !change.down;
    }
    m_next = from;
  }

  // Nothing waits any more: the state as it is now.
  void catchUp() {
    m_next = qpPressChangeCount(m_keyboard);
    for (size_t code = 0; code < m_reported.size(); ++code) m_reported[code] = isDown(static_cast<int>(code));
  }

  // The changes since the last read, in order, as far as one read can show them: each key or
  // button changes once, and a press ends the read, so the reader sees every press and release,
  // the order of the presses and what was held at each (Shift with its letter). The rest waits
  // for the next read.
  void readChanges() {
    const uint64_t count = qpPressChangeCount(m_keyboard);
    std::fill(m_changed.begin(), m_changed.end(), false);
    for (; m_next < count; ++m_next) {
      QpPressChange change;
      if (!qpPressChangeAt(m_keyboard, m_next, &change)) {
        // More came than are kept: the state as it is now.
        catchUp();
        return;
      }
      if (change.code < 0 || static_cast<size_t>(change.code) >= m_reported.size()) continue;
      if (m_changed[change.code]) return;
      m_changed[change.code] = true;
      m_reported[change.code] = change.down;
      if (change.down) {
        ++m_next;
        return;
      }
    }
  }

  void readKeyboard(BYTE* keys) const {
    for (int scancode = 1; scancode < kScancodes; ++scancode) {
      int dik = qpDikFromScancode(scancode);
      if (dik && m_reported[scancode]) keys[dik] = 0x80;
    }
  }

  void readMouse(DIMOUSESTATE* state, const QpMotionTotals& totals) const {
    state->lX = static_cast<LONG>(totals.x - m_mark.x);
    state->lY = static_cast<LONG>(totals.y - m_mark.y);
    state->lZ = static_cast<LONG>(totals.wheel - m_mark.wheel);
    for (int button = 0; button < kButtons; ++button) state->rgbButtons[button] = m_reported[button] ? 0x80 : 0;
  }

  bool m_keyboard;
  // Down as last read, by scancode or button; the number of the next change to read.
  std::vector<bool> m_reported;
  std::vector<bool> m_changed;
  uint64_t m_next = 0;
  LPCDIDATAFORMAT m_format = nullptr;
  HWND m_window = nullptr;
  bool m_exclusive = false;
  bool m_foreground = false;
  bool m_acquired = false;
  bool m_lost = false;
  QpMotionTotals m_mark;
  // The window's count of comings to the front as this device last looked.
  uint64_t m_focusGains = 0;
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
