// The input server: the engine's only source of mouse and keyboard input. It polls the DirectInput
// keyboard and mouse once per frame (the main loop calls update before the application's update),
// turns the snapshots into key and button states, keeps the cursor position in client
// coordinates and the double clicks, and decides which cursor is seen. The game's run step makes
// the one server after the window exists; it registers itself in the application, which deletes
// it at shutdown.
#pragma once

#include "engine/util/a_timer.h"
#include "platform/dinput8.h"

#include <cstdint>
#include <string>

class aAnim;

class aInputServer {
 public:
  // Key and button states.
  static constexpr int32_t kUp = 0;
  static constexpr int32_t kReleased = 1;  // up now, down at the previous poll
  static constexpr int32_t kPressed = 2;   // down now, up at the previous poll
  static constexpr int32_t kHeld = 3;      // down at this poll and the previous one
  // Modes.
  static constexpr int32_t kLive = 0;
  static constexpr int32_t kRecording = 1;
  static constexpr int32_t kPlayback = 2;

  aInputServer();
  ~aInputServer();
  aInputServer(const aInputServer&) = delete;
  aInputServer& operator=(const aInputServer&) = delete;

  // Once per frame: both polls, then the cursor position.
  void update();
  void pollKeyboard();
  void pollMouse();
  // Stores the cursor-shown flag and makes the mouse device again: shown, it shares the mouse;
  // hidden, it takes it exclusively and no cursor is seen.
  void createMouse(bool showCursor);

  bool isAnyKeyPressed() const;
  bool isAnyButtonPressed() const;
  void getCursorPos(int32_t& x, int32_t& y) const;
  // Moves the cursor (client coordinates); nothing without a mouse device.
  void setCursorPos(int32_t x, int32_t y);
  // Shows a copy of the animation as the cursor, its hot spot at the mouse position; null removes
  // it, and so does the animation given last time.
  void setCursorImage(const aAnim* animation, int16_t hotSpotX, int16_t hotSpotY);
  // The Windows cursor of that resource id (0x7F00 the arrow) in place of any custom cursor.
  void setSystemCursor(uint32_t cursorId);

  // ---- Input logs ----
  // A log is every frame's key and button changes, mouse motion and cursor position, as
  // little-endian 32-bit values (the changes' new bytes as single bytes), with no header.
  // Starts recording into an empty log; keys and buttons already down go into its first frame.
  void startRecording();
  // Plays a log file in place of the devices, one frame per update, then goes back to live input
  // and calls onEnd (may be null). False, with a log line, when the file cannot be read.
  bool startPlayback(const std::string& path, void (*onEnd)());
  // Adds bytes to the end of the log being recorded.
  void appendInputLog(const void* data, uint32_t length);
  // While recording: writes the log to the first free "<program folder><prefix>NNN.input" (at
  // least three digits) and ends the recording. Otherwise nothing.
  void saveInputLog(const char* prefix);

  // ---- What the loop, the GUI and the game read ----
  // By DirectInput key code; codes outside 0-255 read as up.
  int32_t getKeyState(int key) const { return key >= 0 && key < 256 ? m_keyStates[key] : kUp; }
  const int32_t* getKeyStates() const { return m_keyStates; }
  // 0 left, 1 right, 2 middle.
  int32_t getButtonState(int button) const { return button >= 0 && button < 3 ? m_buttonStates[button] : kUp; }
  // True in the frame of a double click's second press only.
  bool isDoubleClick(int button) const { return button >= 0 && button < 3 && m_clicks[button].doubleClick; }
  const DIMOUSESTATE& getMouseState() const { return m_mouseState; }
  // The wheel movement of the last poll, 120 a notch.
  int32_t getWheel() const { return m_mouseState.lZ; }
  bool isCursorShown() const { return m_cursorShown; }
  int16_t getHotSpotX() const { return m_hotSpotX; }
  int16_t getHotSpotY() const { return m_hotSpotY; }
  int32_t getMode() const { return m_mode; }

 protected:
  struct ClickTracker {
    bool doubleClick = false;
    int32_t sinceRelease = -1;  // milliseconds since the last release; -1 while none is pending
    int32_t x = 0;
    int32_t y = 0;
  };

  void releaseMouse();
  // Deletes the application's custom cursor.
  static void dropCustomCursor();
  // Reads a device; a lost one is acquired again once, and when it stays lost the old snapshot
  // stands until the next poll.
  static void readDevice(IDirectInputDevice8A* device, DWORD size, void* data, const char* failure);
  void trackDoubleClicks();
  void appendInt(int32_t value);
  void appendByte(uint8_t value);
  // Reads from the log being played; false when it has ended (before or at this read).
  bool readLog(void* data, uint32_t length);
  bool readInt(int32_t* value);
  // A frame's changes of keys or buttons (codes below count) up to the end code; false when the
  // log ended or was corrupt before the end code.
  bool playChanges(uint8_t* current, int32_t count, int32_t end, const char* corrupt);
  void playMouse();
  // The codes whose byte differs from the one last written, then the end code.
  void recordChanges(const uint8_t* current, uint8_t* recorded, int32_t count, int32_t end);
  void recordMouse();
  void stopPlayback(const char* reason);

  IDirectInput8A* m_directInput = nullptr;
  IDirectInputDevice8A* m_keyboard = nullptr;
  IDirectInputDevice8A* m_mouse = nullptr;
  int32_t m_keyStates[256] = {};
  int32_t m_buttonStates[3] = {};
  ClickTracker m_clicks[3];
  uint8_t m_keyboardState[256] = {};
  uint8_t m_recordedKeyboard[256] = {};
  DIMOUSESTATE m_mouseState{};
  uint8_t m_recordedButtons[3] = {};
  bool m_cursorShown = true;
  int16_t m_hotSpotX = 0;
  int16_t m_hotSpotY = 0;
  int32_t m_mode = kLive;
  int32_t m_cursorX = 0;
  int32_t m_cursorY = 0;
  void (*m_playbackEnd)() = nullptr;
  uint32_t m_logCapacity = 0;
  uint32_t m_logSize = 0;
  uint8_t* m_log = nullptr;
  aTimer m_frameTimer{false};
  // This update began in playback: its frame comes from the log to its end, even when the log
  // ends inside it. A stop is logged once.
  bool m_playbackFrame = false;
  bool m_stopReported = false;
};
