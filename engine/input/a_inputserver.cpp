/*
 * Turns the DirectInput keyboard and mouse into per-frame key and button states, a client-space
 * cursor position and double clicks, and can record those frames to a byte log or replay them from
 * one. update runs pollKeyboard, then pollMouse, then the cursor step. Each poll fills a raw
 * snapshot from its device or, in playback, from the log; while recording it appends the changes,
 * then steps each state through nextState. A log frame is therefore key changes, end code 256,
 * button changes, end code 3, three motion values, then cursor x and y, and playback reads them in
 * exactly that order. m_mode picks the source, and the cursor-image calls share the application's
 * custom cursor and the last-animation pointer below.
 */
#include "engine/input/a_inputserver.h"

#include "engine/file/a_file.h"
#include "engine/file/a_fileserver.h"
#include "engine/gfx/a_anim.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// Both devices follow the window: they read only while it is in front.
const DWORD kSharedLevel = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
// Used when the cursor is hidden: the mouse is taken exclusively.
const DWORD kExclusiveLevel = DISCL_EXCLUSIVE | DISCL_FOREGROUND;

// Combines the previous state with the new down flag: kUp then down gives kPressed, down again
// gives kHeld, up gives kReleased, up again gives kUp; kReleased followed by down gives kPressed.
int32_t nextState(int32_t state, bool down) {
  bool wasDown = state == aInputServer::kPressed || state == aInputServer::kHeld;
  if (down) return wasDown ? aInputServer::kHeld : aInputServer::kPressed;
  return wasDown ? aInputServer::kReleased : aInputServer::kUp;
}

// The ends of a frame's key changes and button changes in a log.
const int32_t kKeysEnd = 256;
const int32_t kButtonsEnd = 3;
// startRecording starts its buffer at this size, and appendInputLog doubles from there.
const uint32_t kLogStartCapacity = 4096;
// Whom the destructor saves a recording for that nobody saved.
const char kUnsavedPrefix[] = "input";

// The animation last given to setCursorImage, to know it again.
const aAnim* g_lastCursorImage = nullptr;

// Null when no application exists.
HWND appWindow() { return aApplication::lpSingleton ? aApplication::lpSingleton->getWindow() : nullptr; }

bool appActive() { return aApplication::lpSingleton && aApplication::lpSingleton->isActive(); }
}  // namespace

// Without an application it returns before any device is made, so the polls have nothing to read.
aInputServer::aInputServer() {
  aApplication* app = aApplication::lpSingleton;
  if (!app) {
    writeLog("aInputServer. Error, aApplication object not created!");
    return;
  }
  app->setInputServer(this);

  // On failure m_directInput stays null, so neither device is created and createMouse only resets
  // the mouse states.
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
      // The result is not checked; readDevice acquires again when a read reports the device lost
      // or not acquired.
      m_keyboard->Acquire();
    }
  }
  createMouse(true);

  // No custom cursor yet: the window shows the Windows cursor at once.
  dropCustomCursor();
  g_lastCursorImage = nullptr;
  // Makes the application's applyCursor choose the cursor now rather than at the next mouse move.
  SendMessageA(app->getWindow(), WM_SETCURSOR, 0, 0);
  m_hotSpotX = 0;
  m_hotSpotY = 0;
}

aInputServer::~aInputServer() {
  aApplication* app = aApplication::lpSingleton;
  if (app) {
    // Only clears the registration if it still points here, so a newer server stays registered.
    if (app->getInputServer() == this) app->setInputServer(nullptr);
    dropCustomCursor();
  }
  if (m_mode == kRecording) {
    writeLog("~aInputServer. Input log not saved. A error occurs???");
    // Runs before m_log is freed because it writes straight from m_log; it also puts the mode back
    // to live.
    saveInputLog(kUnsavedPrefix);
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

// Resets the button states, click trackers, snapshot and recorded buttons together, so a button
// held across the call reads kPressed at the next poll and, while recording, is written again as a
// change.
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

// A second lost or not-acquired result returns without a log line; any other failure is logged on
// every poll that fails.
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
  // Latched at the start, so a log that ends mid-frame still feeds the rest of this frame, and its
  // stop is reported only once.
  m_playbackFrame = m_mode == kPlayback;
  m_stopReported = false;
  pollKeyboard();
  pollMouse();
  if (m_playbackFrame) {
    int32_t x = 0, y = 0;
    if (readInt(&x) && readInt(&y)) {
      // A log holds whatever its writer put there: the cursor stays on the screen.
      if (aGraphServer* graphics = aApplication::lpSingleton ? aApplication::lpSingleton->getGraphServer() : nullptr) {
        // A recorded x of 900 on an 800-wide screen becomes 799, and a negative x becomes 0.
        x = std::clamp<int32_t>(x, 0, graphics->getScreenWidth() - 1);
        y = std::clamp<int32_t>(y, 0, graphics->getScreenHeight() - 1);
      }
      setCursorPos(x, y);
    }
    // The mode left playback during this frame, either because the log ran out or because it was
    // corrupt, so onEnd runs once.
    if (m_mode != kPlayback && m_playbackEnd) m_playbackEnd();
  } else {
    // Without a mouse device the position reads 0,0.
    POINT cursor{0, 0};
    if (m_mouse) {
      GetCursorPos(&cursor);
      ScreenToClient(appWindow(), &cursor);
    }
    m_cursorX = cursor.x;
    m_cursorY = cursor.y;
    if (m_mode == kRecording) {
      // Written after both polls, which is the order playback reads them.
      appendInt(m_cursorX);
      appendInt(m_cursorY);
    }
  }
  // Cleared so a poll called outside update follows m_mode alone.
  m_playbackFrame = false;
  // trackDoubleClicks in the next update measures the time from this point.
  m_frameTimer.reset();
}

void aInputServer::pollKeyboard() {
  if (m_playbackFrame || m_mode == kPlayback) {
    // The result is ignored; codes the frame did not change keep their earlier bytes.
    playChanges(m_keyboardState, 256, kKeysEnd, "aInputServer. Input log corrupt (key code), playback stopped");
  } else if (m_keyboard && appActive()) {
    readDevice(m_keyboard, sizeof m_keyboardState, m_keyboardState, "aInputServer. Error get keyboard device state");
  }
  if (m_mode == kRecording) recordChanges(m_keyboardState, m_recordedKeyboard, 256, kKeysEnd);
  // The high bit 0x80 is DirectInput's down flag.
  for (int key = 0; key < 256; ++key) m_keyStates[key] = nextState(m_keyStates[key], (m_keyboardState[key] & 0x80) != 0);
}

void aInputServer::pollMouse() {
  if (m_playbackFrame || m_mode == kPlayback) {
    playMouse();
  } else if (m_mouse && appActive()) {
    readDevice(m_mouse, sizeof m_mouseState, &m_mouseState, "aInputServer. Error get mouse device state");
  }
  if (m_mode == kRecording) recordMouse();
  for (int button = 0; button < 3; ++button) {
    m_buttonStates[button] = nextState(m_buttonStates[button], (m_mouseState.rgbButtons[button] & 0x80) != 0);
  }
  trackDoubleClicks();
}

// After a release at (100,50), each poll adds the elapsed milliseconds; a press before the sum
// reaches GetDoubleClickTime, with the cursor still at (100,50), marks a double click for that
// frame only.
void aInputServer::trackDoubleClicks() {
  int32_t elapsed = m_frameTimer.getTimeMs();
  int32_t limit = static_cast<int32_t>(GetDoubleClickTime());
  // The position is still the one the previous update took.
  for (int button = 0; button < 3; ++button) {
    ClickTracker& click = m_clicks[button];
    click.doubleClick = false;
    if (click.sinceRelease >= 0) {
      click.sinceRelease += elapsed;
      // The cursor being compared is still the position from the previous update.
      if (click.sinceRelease >= limit || click.x != m_cursorX || click.y != m_cursorY) {
        click.sinceRelease = -1;
      } else if (m_buttonStates[button] == kPressed) {
        click.doubleClick = true;
        click.sinceRelease = -1;
      }
    }
    // Checked after the cancel step, so a release in the same frame starts a new pending click; a
    // third quick click therefore counts as another double click.
    if (click.sinceRelease < 0 && m_buttonStates[button] == kReleased) {
      click.sinceRelease = 0;
      click.x = m_cursorX;
      click.y = m_cursorY;
    }
  }
}

// Only a fresh press counts, not a held key.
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
  // Stored in client coordinates before conversion; in playback this becomes the log's position.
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

// A pointer equal to the last one given removes the cursor, and because the pointer stays
// remembered, the same animation only shows again after a call with another pointer or null.
void aInputServer::setCursorImage(const aAnim* animation, int16_t hotSpotX, int16_t hotSpotY) {
  aApplication* app = aApplication::lpSingleton;
  if (!app) return;
  if (animation && animation != g_lastCursorImage) {
    if (aAnim* cursor = app->getCustomCursor()) {
      *cursor = *animation;
    } else {
      app->setCustomCursor(new aAnim(*animation));
    }
    // Restarts the copied animation.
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
  // Clears the remembered pointer so that the next setCursorImage call shows any animation it is
  // given.
  g_lastCursorImage = nullptr;
  app->setCursorId(cursorId);
  SendMessageA(app->getWindow(), WM_SETCURSOR, 0, 0);
}

// ---- Input logs ----
void aInputServer::startRecording() {
  // Discards any previous log, including one that is being played.
  delete[] m_log;
  m_log = new uint8_t[kLogStartCapacity];
  m_logCapacity = kLogStartCapacity;
  m_logSize = 0;
  // A log of its own: everything down now is a change in its first frame.
  std::memset(m_recordedKeyboard, 0, sizeof m_recordedKeyboard);
  std::memset(m_recordedButtons, 0, sizeof m_recordedButtons);
  m_mode = kRecording;
}

bool aInputServer::startPlayback(const std::string& path, void (*onEnd)()) {
  int32_t size = 0;
  char* data = file_readFullAndMalloc(path, &size);
  if (!data) {
    writeLog("aInputServer. Cannot read input log %s", path.c_str());
    return false;
  }
  delete[] m_log;
  // Copied into new[] memory because m_log is released with delete[], while the file data is
  // released with free.
  m_log = new uint8_t[static_cast<uint32_t>(size)];
  std::memcpy(m_log, data, static_cast<size_t>(size));
  std::free(data);
  // While playing, the capacity holds the valid bytes and the size is the read position.
  m_logCapacity = static_cast<uint32_t>(size);
  m_logSize = 0;
  m_playbackEnd = onEnd;
  // The log starts from nothing pressed, as its recording did.
  std::memset(m_keyboardState, 0, sizeof m_keyboardState);
  m_mouseState = DIMOUSESTATE{};
  m_mode = kPlayback;
  return true;
}

// Growth example: with capacity 4096 and size 4094, appending 4 bytes needs 4098, so the capacity
// doubles to 8192.
void aInputServer::appendInputLog(const void* data, uint32_t length) {
  // During playback the buffer is the log being read.
  if (!data || length == 0 || m_mode == kPlayback) return;
  uint64_t needed = static_cast<uint64_t>(m_logSize) + length;
  if (needed > m_logCapacity) {
    // A minimum of 4 is used because a capacity of 0 would never grow by doubling.
    uint64_t capacity = m_logCapacity < 4 ? 4 : m_logCapacity;
    while (capacity < needed) capacity *= 2;
    if (capacity > UINT32_MAX) {
      writeLog("aInputServer. Input log full");
      return;
    }
    auto* grown = new uint8_t[capacity];
    if (m_logSize) std::memcpy(grown, m_log, m_logSize);
    delete[] m_log;
    m_log = grown;
    m_logCapacity = static_cast<uint32_t>(capacity);
  }
  std::memcpy(m_log + m_logSize, data, length);
  m_logSize += length;
}

// The bytes are written low first whatever the host is; 258 becomes 02 01 00 00, and readInt
// reverses this.
void aInputServer::appendInt(int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
                      static_cast<uint8_t>(bits >> 24)};
  appendInputLog(bytes, sizeof bytes);
}

void aInputServer::appendByte(uint8_t value) { appendInputLog(&value, 1); }

// If key 30 goes down, this writes 30, then 0x80, then 256; updating the recorded copy means the
// next frame writes only new changes.
void aInputServer::recordChanges(const uint8_t* current, uint8_t* recorded, int32_t count, int32_t end) {
  for (int32_t code = 0; code < count; ++code) {
    if (current[code] == recorded[code]) continue;
    appendInt(code);
    appendByte(current[code]);
    recorded[code] = current[code];
  }
  appendInt(end);
}

void aInputServer::recordMouse() {
  recordChanges(m_mouseState.rgbButtons, m_recordedButtons, 3, kButtonsEnd);
  appendInt(m_mouseState.lX);
  appendInt(m_mouseState.lY);
  appendInt(m_mouseState.lZ);
}

// Stops playback without freeing m_log; the buffer stays until the next start or the destructor.
void aInputServer::stopPlayback(const char* reason) {
  writeLogThunk(reason);
  m_stopReported = true;
  m_mode = kLive;
}

bool aInputServer::readLog(void* data, uint32_t length) {
  // No read goes past the valid bytes: the rest of a cut frame keeps the values it had.
  if (m_mode != kPlayback || m_logCapacity - m_logSize < length) {
    if (m_playbackFrame && !m_stopReported) stopPlayback("aInputServer. Input log ends inside a frame, playback stopped");
    return false;
  }
  std::memcpy(data, m_log + m_logSize, length);
  m_logSize += length;
  // Reading the last valid byte switches to live, so the next update no longer starts a playback
  // frame.
  if (m_logSize == m_logCapacity) m_mode = kLive;
  return true;
}

bool aInputServer::readInt(int32_t* value) {
  uint8_t bytes[4];
  if (!readLog(bytes, sizeof bytes)) return false;
  *value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

bool aInputServer::playChanges(uint8_t* current, int32_t count, int32_t end, const char* corrupt) {
  int32_t code = 0;
  // If a read fails, code keeps a value that is not the end code, so the function returns false.
  while (readInt(&code) && code != end) {
    // A code from the file indexes the snapshot: one out of range means the log is corrupt.
    if (code < 0 || code >= count) {
      stopPlayback(corrupt);
      return false;
    }
    uint8_t value = 0;
    if (!readLog(&value, 1)) return false;
    current[code] = value;
  }
  return code == end;
}

// The motion is applied only when the buttons and all three values were read; otherwise the
// previous motion stays.
void aInputServer::playMouse() {
  int32_t motion[3] = {};
  if (playChanges(m_mouseState.rgbButtons, 3, kButtonsEnd, "aInputServer. Input log corrupt (button), playback stopped") &&
      readInt(&motion[0]) && readInt(&motion[1]) && readInt(&motion[2])) {
    m_mouseState.lX = motion[0];
    m_mouseState.lY = motion[1];
    m_mouseState.lZ = motion[2];
  }
}

void aInputServer::saveInputLog(const char* prefix) {
  if (m_mode != kRecording) return;
  aApplication* app = aApplication::lpSingleton;
  // A null prefix gives an empty word.
  const std::string word = prefix ? prefix : "";
  std::string name = file_firstFreeName((app ? app->getAppFolder() : getAppDirectory()) + word, ".input");
  bool saved = file_writeFull(name, m_log, m_logSize);
  if (!saved && app) {
    // An installed game's folder is not the player's to write: the user-data folder takes the log.
    std::string beside = file_firstFreeName(app->getFileServer().manglePath(app->getUserDataFolder()) + word, ".input");
    if (file_writeFull(beside, m_log, m_logSize)) {
      name = beside;
      saved = true;
    }
  }
  writeLog(saved ? "Input log saved: %s" : "Input log not saved: %s", name.c_str());
  // The recording ends whether or not a file was written.
  m_mode = kLive;
}
