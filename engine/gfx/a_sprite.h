// A sequence of frames, each a rectangle of an image shown for a number of steps, with a current
// frame. Copies share one reference-counted frame list; aAnim adds stepping by time. Game objects,
// widgets and the software cursor hold them by value.
#pragma once

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_rect.h"
#include "engine/gfx/a_root.h"

#include <cstdint>
#include <memory>
#include <vector>

// One frame: its hold (steps it stays), its rectangle of the image, and its own copy of the image
// handle (sharing the picture).
struct aSpriteFrame {
  aSpriteFrame() = default;
  aSpriteFrame(int16_t frameHold, const aImage* frameImage, const aRect& frameRect);
  aSpriteFrame(const aSpriteFrame& other);
  aSpriteFrame& operator=(const aSpriteFrame& other);

  int16_t hold = 0;
  aRect rect;
  bool hidden = false;
  std::unique_ptr<aImage> image;
};

// Frames shared by sprites that were copied from one another.
struct aFrameList {
  std::vector<aSpriteFrame> frames;
  uint32_t refCount = 1;
};

class aSprite : public aRoot {
 public:
  aSprite();
  aSprite(const aSprite& other);
  aSprite& operator=(const aSprite& other);
  ~aSprite() override;

  // Shares the other's frames and takes its position in them.
  void assignFrames(const aSprite& other);
  // Empties this sprite's frames; shared frames stay with the other sprites.
  void clearFrames();
  // Appends to the list in use, shared or not, and rewinds to the first frame.
  void addFrame(int16_t hold, const aImage* image, const aRect* source);
  // count frames of frameWidth x frameHeight cut row by row from the image, inside origin (or the
  // picture's width from (0, 0)), each held one step.
  void createFromGrid(const aImage* image, const aRect* origin, int32_t frameWidth, int32_t frameHeight, int32_t count);

  void firstFrame();
  void lastFrame();
  // Past the last frame nothing changes and the last index is returned; otherwise the hold
  // counter becomes hold (0: the frame's own) and is returned.
  int16_t setFrame(uint16_t index, int16_t hold);
  // A step: true when the frame changed.
  bool nextFrame();
  bool prevFrame();
  bool isFirstFrame() const { return m_index == 0; }
  bool isLastFrame() const { return getFrameCount() > 0 && m_index == getFrameCount() - 1; }

  int16_t getFrame() const { return m_index; }
  int16_t getHold() const { return m_hold; }
  int32_t getFrameCount() const { return static_cast<int32_t>(m_list->frames.size()); }
  int16_t getFrameHold() const;
  uint16_t getFrameWidth() const;
  uint16_t getFrameHeight() const;
  const aSpriteFrame* getFrameAt(int32_t index) const;
  // ARGB at (x, y) inside the current frame; 0 without frames or image.
  uint32_t getPixel(int32_t x, int32_t y) const;

  void draw(const float* position, uint32_t color, const float* scale = nullptr, float angle = 0.0f,
            const float* centre = nullptr) const;
  void drawAt(float x, float y, uint32_t color, const float* scale = nullptr, float angle = 0.0f,
              const float* centre = nullptr) const;
  void drawAt(int16_t x, int16_t y, uint32_t color, const float* scale = nullptr, float angle = 0.0f,
              const float* centre = nullptr) const;

 private:
  void dropList();
  const aSpriteFrame* current() const;

  aFrameList* m_list = nullptr;
  int16_t m_index = 0;
  int16_t m_hold = 0;
};
