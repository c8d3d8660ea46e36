// The input server: DirectInput mouse and keyboard polled once per frame.
#pragma once

#include <cstdint>

class aInputServer {
 public:
  aInputServer();
  ~aInputServer();
  aInputServer(const aInputServer&) = delete;
  aInputServer& operator=(const aInputServer&) = delete;

  // What the graphics server reads to draw the software cursor.
  void getCursorPos(int32_t& x, int32_t& y) const {
    x = m_cursorX;
    y = m_cursorY;
  }
  bool isCursorShown() const { return m_cursorShown; }
  int16_t getHotSpotX() const { return m_hotSpotX; }
  int16_t getHotSpotY() const { return m_hotSpotY; }

 protected:
  bool m_cursorShown = true;
  int16_t m_hotSpotX = 0;
  int16_t m_hotSpotY = 0;
  int32_t m_cursorX = 0;
  int32_t m_cursorY = 0;
};
