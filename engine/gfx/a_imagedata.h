// The shared record behind image handles: up to three textures made from one picture file (the
// picture, a blurred copy for glows, a grey copy), the file's name, its two format codes and the
// effects replayed after every load. Handles (aImage) count their references to it. Its textures
// live in the managed pool, so they outlast device resets.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Texture format codes of image lists and images.
const int32_t kImageFormat8888 = 21;
const int32_t kImageFormat0565 = 23;
const int32_t kImageFormat1555 = 25;
const int32_t kImageFormat4444 = 26;

// Effect ids: 1 and 2 build the blurred texture, 3 the grey one.
const int32_t kImageEffectBlur = 1;
const int32_t kImageEffectGlow = 2;
const int32_t kImageEffectGrayscale = 3;

// A texel of one of the four formats as ARGB: narrow channels fill the high bits of their byte,
// 0565 is opaque, 1555's alpha is 0 or 0xFF; 0 for any other code.
uint32_t imageTexelToArgb(int32_t format, const void* texel);

// One texture of a record and the sizes it was made with.
struct aImageTexture {
  IDirect3DTexture8* texture = nullptr;
  uint16_t imageWidth = 0;
  uint16_t imageHeight = 0;
  uint16_t textureWidth = 0;
  uint16_t textureHeight = 0;
};

// Parameters of the effects, owned by the record.
struct aImageEffectParams {
  virtual ~aImageEffectParams() = default;
};
struct aBlurParams : aImageEffectParams {
  int32_t radius = 0;          // the radius last built
  float glowStrength = 1.0f;   // multiplies the alpha of the glow layer
};
struct aGrayscaleParams : aImageEffectParams {
  bool inPlace = false;
};

class aImageData {
 public:
  // The largest blur radius; the blur's tables grow with its square.
  static constexpr int32_t kMaxBlurRadius = 254;

  // An empty record: no name, no codes, nothing loaded.
  aImageData();
  // A record of the file, loaded at once.
  aImageData(const std::string& name, int32_t fmt16, int32_t fmt32);
  ~aImageData();
  aImageData(const aImageData&) = delete;
  aImageData& operator=(const aImageData&) = delete;

  void initTextures();
  // Releases the textures; with destroy set also the slots and the parameter objects.
  void releaseTextures(bool destroy);
  // Reads the file into the normal texture in the format of the display depth, then replays the
  // effects.
  void loadTexture();
  // The blurred copy: the picture with radius texels of clear mid-grey around it, stack-blurred.
  void makeBlurred(int32_t radius);
  // The grey copy, or the picture itself turned grey when inPlace.
  void makeGrayscale(bool inPlace);
  int32_t getEffectCount() const { return static_cast<int32_t>(m_effects.size()); }
  void addEffect(int32_t id) { m_effects.push_back(id); }

  // ARGB of texel index of the locked scratch picture, and the packing back, in the scratch format.
  uint32_t readTexel(int32_t index) const;
  void writeTexel(int32_t index, int32_t a, int32_t r, int32_t g, int32_t b);

  aImageTexture* getNormal() const { return m_normal; }
  aImageTexture* getBlurred() const { return m_blurred; }
  aImageTexture* getGrayscale() const { return m_grayscale; }
  // The blur parameters (made on first use) and the grey flag's.
  aBlurParams& blurParams();
  aGrayscaleParams& grayscaleParams();
  int32_t getFormat16() const { return m_fmt16; }
  int32_t getFormat32() const { return m_fmt32; }
  // The code for the display depth of the graphics server; 0 without one.
  int32_t displayFormat() const;
  const std::string& getName() const { return m_name; }
  void setSource(const std::string& name, int32_t fmt16, int32_t fmt32);

  // Handles sharing the record: 1 at creation; the last handle to let go destroys it.
  void acquire() { ++m_refCount; }
  uint32_t dropReference() { return --m_refCount; }
  uint32_t getRefCount() const { return m_refCount; }

 private:
  // The scratch picture the texel reader and writer address: rows of width texels, pitch bytes apart.
  void setScratch(void* bits, int32_t pitch, int32_t width, int32_t format);

  std::vector<int32_t> m_effects;
  uint32_t m_refCount = 1;
  aImageTexture* m_normal = nullptr;
  aImageTexture* m_blurred = nullptr;
  aImageTexture* m_grayscale = nullptr;
  std::unique_ptr<aImageEffectParams> m_params[4];
  int32_t m_fmt16 = 0;
  int32_t m_fmt32 = 0;
  std::string m_name;
  uint8_t* m_scratch = nullptr;
  int32_t m_scratchFormat = 0;
  int32_t m_scratchPitch = 0;
  int32_t m_scratchWidth = 0;
};
