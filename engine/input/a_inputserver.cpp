#include "engine/input/a_inputserver.h"

#include "engine/gfx/a_anim.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"

#include <cstring>

namespace {
// Both devices follow the window: they read only while it is in front.
const DWORD kSharedLevel = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
const DWORD kExclusiveLevel = DISCL_EXCLUSIVE | DISCL_FOREGROUND;

int32_t nextState(int32_t state, bool down) {
  bool wasDown = state == aInputServer::kPressed || state == aInputServer::kHeld;
  if (down) return wasDown ? aInputServer::kHeld : aInputServer::kPressed;
  return wasDown ? aInputServer::kReleased : aInputServer::kUp;
}

// The animation last given to setCursorImage, to know it again.
const aAnim* g_lastCursorImage = nullptr;

HWND appWindow() { return aApplication::lpSingleton ? aApplication::lpSingleton->getWindow() : nullptr; }

bool appActive() { return aApplication::lpSingleton && aApplication::lpSingleton->isActive(); }
}  // namespace

aInputServer::aInputServer() {
  aApplication* app = aApplication::lpSingleton;
  if (!app) {
    writeLog("aInputServer. Error, aApplication object not created!");
    return;
  }
  app->setInputServer(this);

  if (FAILED(DirectInput8Create(app->getInstance(), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                reinterpret_cast<void**>(&m_directInput), nullptr))) {
    writeLog("aInputServer. Error create DirectInput");
    m_directInput = nullptr;
  }
  if (m_directInput) {
    if (FAILED(m_directInput->CreateDevice(GUID_SysKeyboard, &m_keyboard, nullptr))) {
      writeLog("aInputServer. Error create keyboard device");
      m_keyboard = nullptr;
    } else {
      if (FAILED(m_keyboard->SetDataFormat(&c_dfDIKeyboard))) writeLog("aInputServer. Error set keyboard data format");
      if (FAILED(m_keyboard->SetCooperativeLevel(app->getWindow(), kSharedLevel))) {
        writeLog("aInputServer. Error set keyboard cooperative level");
      }
      m_keyboard->Acquire();
    }
  }
  createMouse(true);

  // No custom cursor yet: the window shows the Windows cursor at once.
  dropCustomCursor();
  g_lastCursorImage = nullptr;
  SendMessageA(app->getWindow(), WM_SETCURSOR, 0, 0);
  m_hotSpotX = 0;
  m_hotSpotY = 0;
}

aInputServer::~aInputServer() {
  aApplication* app = aApplication::lpSingleton;
  if (app) {
    if (app->getInputServer() == this) app->setInputServer(nullptr);
    dropCustomCursor();
  }
  delete[] m_log;
  if (m_keyboard) {
    m_keyboard->Unacquire();
    m_keyboard->Release();
  }
  releaseMouse();
  if (m_directInput) m_directInput->Release();
}

void aInputServer::releaseMouse() {
  if (!m_mouse) return;
  m_mouse->Unacquire();
  m_mouse->Release();
  m_mouse = nullptr;
}

void aInputServer::createMouse(bool showCursor) {
  m_cursorShown = showCursor;
  releaseMouse();
  if (m_directInput) {
    if (FAILED(m_directInput->CreateDevice(GUID_SysMouse, &m_mouse, nullptr))) {
      writeLog("aInputServer. Error create mouse device");
      m_mouse = nullptr;
    } else {
      if (FAILED(m_mouse->SetDataFormat(&c_dfDIMouse))) writeLog("aInputServer. Error set mouse data format");
      if (FAILED(m_mouse->SetCooperativeLevel(appWindow(), showCursor ? kSharedLevel : kExclusiveLevel))) {
        writeLog("aInputServer. Error set mouse cooperative level");
      }
      m_mouse->Acquire();
    }
  }
  for (int button = 0; button < 3; ++button) {
    m_buttonStates[button] = kUp;
    m_clicks[button] = ClickTracker{};
  }
  m_mouseState = DIMOUSESTATE{};
  std::memset(m_recordedButtons, 0, sizeof m_recordedButtons);
}

void aInputServer::readDevice(IDirectInputDevice8A* device, DWORD size, void* data, const char* failure) {
  HRESULT result = device->GetDeviceState(size, data);
  if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) {
    device->Acquire();
    result = device->GetDeviceState(size, data);
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) return;
  }
  if (FAILED(result)) writeLogThunk(failure);
}

void aInputServer::update() {
  pollKeyboard();
  pollMouse();
  POINT cursor{0, 0};
  if (m_mouse) {
    GetCursorPos(&cursor);
    ScreenToClient(appWindow(), &cursor);
  }
  m_cursorX = cursor.x;
  m_cursorY = cursor.y;
  m_frameTimer.reset();
}

void aInputServer::pollKeyboard() {
  if (m_keyboard && appActive()) {
    readDevice(m_keyboard, sizeof m_keyboardState, m_keyboardState, "aInputServer. Error get keyboard device state");
  }
  for (int key = 0; key < 256; ++key) m_keyStates[key] = nextState(m_keyStates[key], (m_keyboardState[key] & 0x80) != 0);
}

void aInputServer::pollMouse() {
  if (m_mouse && appActive()) {
    readDevice(m_mouse, sizeof m_mouseState, &m_mouseState, "aInputServer. Error get mouse device state");
  }
  for (int button = 0; button < 3; ++button) {
    m_buttonStates[button] = nextState(m_buttonStates[button], (m_mouseState.rgbButtons[button] & 0x80) != 0);
  }
  trackDoubleClicks();
}

void aInputServer::trackDoubleClicks() {
  int32_t elapsed = m_frameTimer.getTimeMs();
  int32_t limit = static_cast<int32_t>(GetDoubleClickTime());
  // The position is still the one the previous update took.
  for (int button = 0; button < 3; ++button) {
    ClickTracker& click = m_clicks[button];
    click.doubleClick = false;
    if (click.sinceRelease >= 0) {
      click.sinceRelease += elapsed;
      if (click.sinceRelease >= limit || click.x != m_cursorX || click.y != m_cursorY) {
        click.sinceRelease = -1;
      } else if (m_buttonStates[button] == kPressed) {
        click.doubleClick = true;
        click.sinceRelease = -1;
      }
    }
    if (click.sinceRelease < 0 && m_buttonStates[button] == kReleased) {
      click.sinceRelease = 0;
      click.x = m_cursorX;
      click.y = m_cursorY;
    }
  }
}

bool aInputServer::isAnyKeyPressed() const {
  for (int32_t state : m_keyStates) {
    if (state == kPressed) return true;
  }
  return false;
}

bool aInputServer::isAnyButtonPressed() const {
  for (int32_t state : m_buttonStates) {
    if (state == kPressed) return true;
  }
  return false;
}

void aInputServer::getCursorPos(int32_t& x, int32_t& y) const {
  x = m_cursorX;
  y = m_cursorY;
}

void aInputServer::setCursorPos(int32_t x, int32_t y) {
  if (!m_mouse) return;
  m_cursorX = x;
  m_cursorY = y;
  POINT screen{x, y};
  ClientToScreen(appWindow(), &screen);
  SetCursorPos(screen.x, screen.y);
}

void aInputServer::dropCustomCursor() {
  aApplication* app = aApplication::lpSingleton;
  if (!app) return;
  delete app->getCustomCursor();
  app->setCustomCursor(nullptr);
}

void aInputServer::setCursorImage(const aAnim* animation, int16_t hotSpotX, int16_t hotSpotY) {
  aApplication* app = aApplication::lpSingleton;
  if (!app) return;
  if (animation && animation != g_lastCursorImage) {
    if (aAnim* cursor = app->getCustomCursor()) {
      *cursor = *animation;
    } else {
      app->setCustomCursor(new aAnim(*animation));
    }
    app->getCustomCursor()->reset();
  } else {
    dropCustomCursor();
  }
  g_lastCursorImage = animation;
  SendMessageA(app->getWindow(), WM_SETCURSOR, 0, 0);
  m_hotSpotX = hotSpotX;
  m_hotSpotY = hotSpotY;
}

void aInputServer::setSystemCursor(uint32_t cursorId) {
  aApplication* app = aApplication::lpSingleton;
  if (!app) return;
  dropCustomCursor();
  g_lastCursorImage = nullptr;
  app->setCursorId(cursorId);
  SendMessageA(app->getWindow(), WM_SETCURSOR, 0, 0);
}
