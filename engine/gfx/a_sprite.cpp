/*
 * Keeps sprite frames in an aFrameList that copies of a sprite share through its manual refCount,
 * while each sprite keeps its own m_index and m_hold into it. Copying and assignment share the
 * list and copy the position, and dropList releases the list, deleting it at the last holder.
 * Stepping counts m_hold down per call, and drawing and pixel reads go through current(), which is
 * null whenever the index is outside the list.
 */
#include "engine/gfx/a_sprite.h"

// Each frame holds its own aImage object copy-constructed from the argument; a null image leaves
// the frame without one, which draw and getPixel treat as nothing to show.
aSpriteFrame::aSpriteFrame(int16_t frameHold, const aImage* frameImage, const aRect& frameRect)
    : hold(frameHold), rect(frameRect), image(frameImage ? std::make_unique<aImage>(*frameImage) : nullptr) {}

aSpriteFrame::aSpriteFrame(const aSpriteFrame& other)
    : hold(other.hold), rect(other.rect), hidden(other.hidden),
      image(other.image ? std::make_unique<aImage>(*other.image) : nullptr) {}

aSpriteFrame& aSpriteFrame::operator=(const aSpriteFrame& other) {
  if (this == &other) return *this;
  hold = other.hold;
  rect = other.rect;
  hidden = other.hidden;
  image = other.image ? std::make_unique<aImage>(*other.image) : nullptr;
  return *this;
}

// Starts with its own empty list at refCount 1; the frame accessors dereference m_list without a
// check.
aSprite::aSprite() : m_list(new aFrameList) {}

// Shares the list instead of copying frames, so a later addFrame through either sprite is seen by
// both.
aSprite::aSprite(const aSprite& other) : m_list(other.m_list), m_index(other.m_index), m_hold(other.m_hold) {
  ++m_list->refCount;
}

aSprite& aSprite::operator=(const aSprite& other) {
  if (this != &other) assignFrames(other);
  return *this;
}

aSprite::~aSprite() { dropList(); }

void aSprite::dropList() {
  if (m_list && --m_list->refCount == 0) delete m_list;
  m_list = nullptr;
}

// Same list: only the position is copied and the count stays as it is. Otherwise this sprite's
// list is released before the other's is taken and counted.
void aSprite::assignFrames(const aSprite& other) {
  if (m_list == other.m_list) {
    m_index = other.m_index;
    m_hold = other.m_hold;
    return;
  }
  dropList();
  m_list = other.m_list;
  ++m_list->refCount;
  m_index = other.m_index;
  m_hold = other.m_hold;
}

// Sole holder: emptied in place. Shared: this sprite detaches to a new empty list and the other
// holders keep the frames.
void aSprite::clearFrames() {
  if (m_list->refCount == 1) {
    m_list->frames.clear();
    return;
  }
  dropList();
  m_list = new aFrameList;
}

// Rewinds after every append, so the position is frame 0 afterwards.
void aSprite::addFrame(int16_t hold, const aImage* image, const aRect* source) {
  m_list->frames.emplace_back(hold, image, source ? *source : aRect{});
  firstFrame();
}

void aSprite::createFromGrid(const aImage* image, const aRect* origin, int32_t frameWidth, int32_t frameHeight,
                             int32_t count) {
  clearFrames();
  if (!image) return;
  aRect area = origin ? *origin : aRect{0, 0, image->getWidth(), 0};
  // A frame width of 0 or less fits no column.
  int32_t columns = frameWidth > 0 ? area.width / frameWidth : 0;
  if (columns == 0) return;
  for (int32_t i = 0; i < count; ++i) {
    // Frames fill rows left to right: an area width of 100 and frameWidth 32 give 3 columns, so
    // frame 4 of 32 x 16 starts at (area.x + 32, area.y + 16).
    aRect frame{static_cast<int16_t>(area.x + (i % columns) * frameWidth),
                static_cast<int16_t>(area.y + (i / columns) * frameHeight), static_cast<uint16_t>(frameWidth),
                static_cast<uint16_t>(frameHeight)};
    addFrame(1, image, &frame);
  }
}

void aSprite::firstFrame() {
  if (m_list->frames.empty()) return;
  m_index = 0;
  m_hold = m_list->frames[0].hold;
}

void aSprite::lastFrame() {
  if (m_list->frames.empty()) return;
  m_index = static_cast<int16_t>(m_list->frames.size() - 1);
  m_hold = m_list->frames.back().hold;
}

int16_t aSprite::setFrame(uint16_t index, int16_t hold) {
  if (m_list->frames.empty()) return 0;
  int32_t last = getFrameCount() - 1;
  if (index > last) return static_cast<int16_t>(last);
  m_index = static_cast<int16_t>(index);
  m_hold = hold != 0 ? hold : m_list->frames[index].hold;
  return m_hold;
}

bool aSprite::nextFrame() {
  if (m_list->frames.empty()) return false;
  // Counts the hold down first: a hold of 3 changes frame on the third call, a hold of 0 on every
  // call.
  if (m_hold != 0 && --m_hold != 0) return false;
  m_index = static_cast<int16_t>(m_index + 1 >= getFrameCount() ? 0 : m_index + 1);
  m_hold = m_list->frames[static_cast<size_t>(m_index)].hold;
  return true;
}

bool aSprite::prevFrame() {
  if (m_list->frames.empty()) return false;
  if (m_hold != 0 && --m_hold != 0) return false;
  // Wraps from frame 0 to the last, as nextFrame wraps forward.
  m_index = static_cast<int16_t>(m_index <= 0 ? getFrameCount() - 1 : m_index - 1);
  m_hold = m_list->frames[static_cast<size_t>(m_index)].hold;
  return true;
}

const aSpriteFrame* aSprite::getFrameAt(int32_t index) const {
  if (index < 0 || index >= getFrameCount()) return nullptr;
  return &m_list->frames[static_cast<size_t>(index)];
}

const aSpriteFrame* aSprite::current() const { return getFrameAt(m_index); }

int16_t aSprite::getFrameHold() const {
  const aSpriteFrame* frame = current();
  return frame ? frame->hold : 0;
}

uint16_t aSprite::getFrameWidth() const {
  const aSpriteFrame* frame = current();
  return frame ? frame->rect.width : 0;
}

uint16_t aSprite::getFrameHeight() const {
  const aSpriteFrame* frame = current();
  return frame ? frame->rect.height : 0;
}

uint32_t aSprite::getPixel(int32_t x, int32_t y) const {
  const aSpriteFrame* frame = current();
  if (!frame || !frame->image) return 0;
  // Frame-local coordinates are shifted by the frame rectangle's origin before the image is read.
  return frame->image->getPixel(x + frame->rect.x, y + frame->rect.y);
}

void aSprite::draw(const float* position, uint32_t color, const float* scale, float angle, const float* centre) const {
  const aSpriteFrame* frame = current();
  if (!frame || frame->hidden || !frame->image) return;
  frame->image->draw(position, &frame->rect, color, scale, angle, centre, true);
}

void aSprite::drawAt(float x, float y, uint32_t color, const float* scale, float angle, const float* centre) const {
  const float position[2] = {x, y};
  draw(position, color, scale, angle, centre);
}

void aSprite::drawAt(int16_t x, int16_t y, uint32_t color, const float* scale, float angle,
                     const float* centre) const {
  drawAt(static_cast<float>(x), static_cast<float>(y), color, scale, angle, centre);
}
