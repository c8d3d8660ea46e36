/*
 * Builds and fills the textures of an image record. loadTexture reads the named file through D3DX
 * into the normal slot, in the format of the display depth, then calls makeBlurred or
 * makeGrayscale for each recorded effect id in the order added. Both effects lock textures with
 * TextureLock and hand the locked bits to setScratch, so readTexel and writeTexel can address
 * texels by index; the scratch is cleared before the lock ends. The blur is BlurTable's stack
 * blur, run along rows and then columns. imageTexelToArgb and writeTexel convert between the four
 * format codes and separate channels.
 */
#include "engine/gfx/a_imagedata.h"

#include "engine/file/a_filebuffer.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"
#include "platform/d3dx8.h"

#include <algorithm>
#include <cstring>

namespace {
aGraphServer* graphServer() {
  aApplication* app = aApplication::lpSingleton;
  return app ? app->getGraphServer() : nullptr;
}

// 0 marks an unknown code; readTexel, writeTexel and makeBlurred then do nothing.
int texelBytes(int32_t format) {
  switch (format) {
    case kImageFormat8888: return 4;
    case kImageFormat0565:
    case kImageFormat1555:
    case kImageFormat4444: return 2;
    default: return 0;
  }
}

// Row-major texel index: with width 10, index 23 is row 2, column 3, at 2 × pitch + 3 × texel size
// bytes. width must not be 0.
uint8_t* texelAddress(uint8_t* bits, int32_t pitch, int32_t width, int32_t format, int32_t index) {
  return bits + static_cast<size_t>(index / width) * pitch + static_cast<size_t>(index % width) * texelBytes(format);
}

// Only the Direct3D texture is released; the slot object and its sizes stay, so handles pointing
// at the slot remain valid.
void releaseSlot(aImageTexture* slot) {
  if (slot && slot->texture) {
    slot->texture->Release();
    slot->texture = nullptr;
  }
}

// The size Direct3D gave the texture's top level.
void readLevelSize(aImageTexture* slot) {
  D3DSURFACE_DESC desc{};
  // On failure the slot's texture sizes are left as they were.
  if (slot->texture && SUCCEEDED(slot->texture->GetLevelDesc(0, &desc))) {
    slot->textureWidth = static_cast<uint16_t>(desc.Width);
    slot->textureHeight = static_cast<uint16_t>(desc.Height);
  }
}

// A lock that lets go when it goes out of scope.
class TextureLock {
 public:
  TextureLock(IDirect3DTexture8* texture, const RECT* rect, DWORD flags) : m_texture(texture) {
    // held is set only when the lock succeeded, and the destructor unlocks only then. Copying is
    // deleted so a lock is undone exactly once.
    if (m_texture && SUCCEEDED(m_texture->LockRect(0, &m_locked, rect, flags))) m_held = true;
  }
  ~TextureLock() {
    if (m_held) m_texture->UnlockRect(0);
  }
  TextureLock(const TextureLock&) = delete;
  TextureLock& operator=(const TextureLock&) = delete;
  bool held() const { return m_held; }
  uint8_t* bits() const { return static_cast<uint8_t*>(m_locked.pBits); }
  int32_t pitch() const { return m_locked.Pitch; }

 private:
  IDirect3DTexture8* m_texture;
  D3DLOCKED_RECT m_locked{};
  bool m_held = false;
};

// Stack blur of radius r along one line at a time: each texel becomes the average of its neighbours
// within r, weighted r + 1 - distance; the ends repeat the outermost texel. Averages are looked up,
// not divided, in a table of 256 x (r + 1)^2 entries.
class BlurTable {
 public:
  // The weights r + 1 - |d| add up to (r + 1)^2, so a weighted sum of 8-bit values stays below 256
  // × (r + 1)^2 and always indexes the table, whose entry i is i / (r + 1)^2. With r = 1 the
  // weights are 1, 2, 1 and the table has 1024 entries. m_stack is a ring of the 2r + 1 texels in
  // the window, four channels each.
  explicit BlurTable(int32_t r)
      : m_r(r), m_divisor((r + 1) * (r + 1)), m_average(static_cast<size_t>(256) * m_divisor),
        m_stack(static_cast<size_t>(2 * r + 1) * 4) {
    for (size_t i = 0; i < m_average.size(); ++i) {
      m_average[i] = static_cast<int32_t>(i / static_cast<size_t>(m_divisor));
    }
  }

  // A line of length texels: read(i, channels) gives texel i's four channels, write(i, channels)
  // takes its blurred ones.
  template <typename Read, typename Write>
  void blurLine(int32_t length, Read read, Write write) {
    // length must be at least 1, since the edge clamp uses length - 1 as its upper bound.
    const int32_t r = m_r, div = 2 * r + 1;
    // sum is the weighted window. out is the plain sum of the centre and the texels left of it,
    // and in is the sum of those right of it, so each step subtracts out and adds in.
    int32_t sum[4] = {}, in[4] = {}, out[4] = {};
    // Worked with r = 1 on one channel of 10, 20, 30: the fill reads 10, 10, 20, giving sum 50,
    // out 20 and in 20, so texel 0 becomes 50 / 4 = 12. The step drops 10 from out and reads 30,
    // and sum becomes 80, so texel 1 becomes 80 / 4 = 20, which is (10 + 2 × 20 + 30) / 4.
    for (int32_t i = -r; i <= r; ++i) {
      int32_t* entry = slot(i + r);
      read(std::clamp(i, 0, length - 1), entry);
      const int32_t weight = r + 1 - (i < 0 ? -i : i);
      for (int c = 0; c < 4; ++c) {
        sum[c] += entry[c] * weight;
        (i > 0 ? in : out)[c] += entry[c];
      }
    }
    int32_t pointer = r;
    for (int32_t x = 0; x < length; ++x) {
      int32_t value[4];
      for (int c = 0; c < 4; ++c) value[c] = m_average[static_cast<size_t>(sum[c])];
      write(x, value);
      // The slot leaving the window is the one r behind the centre; it is reused for the texel
      // entering r + 1 ahead, clamped to the last texel.
      int32_t* leaving = slot((pointer - r + div) % div);
      for (int c = 0; c < 4; ++c) {
        sum[c] -= out[c];
        out[c] -= leaving[c];
      }
      read(std::min(x + r + 1, length - 1), leaving);
      for (int c = 0; c < 4; ++c) {
        in[c] += leaving[c];
        sum[c] += in[c];
      }
      // The new centre moves from the right part of the window into the left one.
      pointer = (pointer + 1) % div;
      const int32_t* current = slot(pointer);
      for (int c = 0; c < 4; ++c) {
        out[c] += current[c];
        in[c] -= current[c];
      }
    }
  }

 private:
  int32_t* slot(int32_t index) { return &m_stack[static_cast<size_t>(index) * 4]; }

  int32_t m_r;
  int32_t m_divisor;
  std::vector<int32_t> m_average;
  std::vector<int32_t> m_stack;
};
}  // namespace

uint32_t imageTexelToArgb(int32_t format, const void* texel) {
  uint32_t d = 0;
  switch (format) {
    case kImageFormat8888:
      // 8888 texels are copied as they lie in memory, matching writeTexel's packing.
      std::memcpy(&d, texel, 4);
      return d;
    case kImageFormat0565: {
      uint16_t v;
      std::memcpy(&v, texel, 2);
      d = v;
      // Narrow channels are shifted into the top bits, leaving the low bits 0: 0565 white 0xFFFF
      // gives 0xFFF8FCF8.
      return 0xFF000000u | (d & 0xF800) << 8 | (d & 0x07E0) << 5 | (d & 0x001F) << 3;
    }
    case kImageFormat1555: {
      uint16_t v;
      std::memcpy(&v, texel, 2);
      d = v;
      return ((d & 0x8000) ? 0xFF000000u : 0u) | (d & 0x7C00) << 9 | (d & 0x03E0) << 6 | (d & 0x001F) << 3;
    }
    case kImageFormat4444: {
      uint16_t v;
      std::memcpy(&v, texel, 2);
      d = v;
      return (d & 0xF000) << 16 | (d & 0x0F00) << 12 | (d & 0x00F0) << 8 | (d & 0x000F) << 4;
    }
    default: return 0;
  }
}

aImageData::aImageData() { initTextures(); }

// Loads at once; loadTexture only logs and returns when there is no application or graphics
// server.
aImageData::aImageData(const std::string& name, int32_t fmt16, int32_t fmt32)
    : m_fmt16(fmt16), m_fmt32(fmt32), m_name(name) {
  initTextures();
  loadTexture();
}

aImageData::~aImageData() { releaseTextures(true); }

// Both constructors call this. The slot objects last as long as the record, so handles can keep
// pointers to them.
void aImageData::initTextures() {
  m_normal = new aImageTexture;
  m_blurred = new aImageTexture;
  m_grayscale = new aImageTexture;
  for (auto& params : m_params) params.reset();
}

// Without destroy, the slot objects and effect parameters stay, so handles still pointing at the
// slots keep working.
void aImageData::releaseTextures(bool destroy) {
  for (aImageTexture* slot : {m_normal, m_blurred, m_grayscale}) releaseSlot(slot);
  if (!destroy) return;
  delete m_normal;
  delete m_blurred;
  delete m_grayscale;
  m_normal = m_blurred = m_grayscale = nullptr;
  for (auto& params : m_params) params.reset();
}

// Only stores the source; nothing is read until loadTexture.
void aImageData::setSource(const std::string& name, int32_t fmt16, int32_t fmt32) {
  m_name = name;
  m_fmt16 = fmt16;
  m_fmt32 = fmt32;
}

int32_t aImageData::displayFormat() const {
  aGraphServer* server = graphServer();
  if (!server) return 0;
  return server->is32Bit() ? m_fmt32 : m_fmt16;
}

aBlurParams& aImageData::blurParams() {
  // Slot 2 holds the blur parameters and slot 3 the grey ones. The static_cast relies on nothing
  // else being put in those slots.
  if (!m_params[2]) m_params[2] = std::make_unique<aBlurParams>();
  return static_cast<aBlurParams&>(*m_params[2]);
}

aGrayscaleParams& aImageData::grayscaleParams() {
  if (!m_params[3]) m_params[3] = std::make_unique<aGrayscaleParams>();
  return static_cast<aGrayscaleParams&>(*m_params[3]);
}

void aImageData::loadTexture() {
  aApplication* app = aApplication::lpSingleton;
  if (!app) {
    writeLog("aImage. Error, aApplication object not created!");
    return;
  }
  aGraphServer* server = app->getGraphServer();
  if (!server) {
    writeLog("aImage. Error, aGraphServer object not created!");
    return;
  }
  // The old picture is released and its sizes zeroed in place, keeping the slot object that
  // handles point at.
  releaseSlot(m_normal);
  *m_normal = aImageTexture{};
  aFileBuffer file(m_name);
  D3DXIMAGE_INFO info{};
  HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
      server->getDevice(), file.getData(), static_cast<UINT>(file.getSize()), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
      static_cast<D3DFORMAT>(displayFormat()), D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info, nullptr,
      &m_normal->texture);
  if (FAILED(result)) {
    writeLog("Texture \"%s\" load failed (%s)", m_name.c_str(), DXGetErrorString8A(result));
    // On failure no effects are replayed and the slot stays empty.
    m_normal->texture = nullptr;
    return;
  }
  D3DSURFACE_DESC desc{};
  result = m_normal->texture->GetLevelDesc(0, &desc);
  if (FAILED(result)) writeLog("Get texture \"%s\" surface failed (%s)", m_name.c_str(), DXGetErrorString8A(result));
  // imageWidth is the file's picture size from the load info, while textureWidth is the level size
  // Direct3D chose, which may differ. Drawing and pixel reads use imageWidth.
  m_normal->imageWidth = static_cast<uint16_t>(info.Width);
  m_normal->imageHeight = static_cast<uint16_t>(info.Height);
  if (SUCCEEDED(result)) {
    m_normal->textureWidth = static_cast<uint16_t>(desc.Width);
    m_normal->textureHeight = static_cast<uint16_t>(desc.Height);
  }
  for (int32_t id : m_effects) {
    // Effects run in the order added. Blur and glow both pass makeBlurred the radius stored in the
    // blur parameters, and grey passes the stored inPlace flag.
    if (id == kImageEffectBlur || id == kImageEffectGlow) makeBlurred(blurParams().radius);
    if (id == kImageEffectGrayscale) makeGrayscale(grayscaleParams().inPlace);
  }
  // Uploaded while loading, not in the first frame that draws it.
  if (m_normal->texture) m_normal->texture->PreLoad();
}

// The pointer is only valid while its texture stays locked; makeBlurred and makeGrayscale set it
// after locking and clear it before unlocking.
void aImageData::setScratch(void* bits, int32_t pitch, int32_t width, int32_t format) {
  m_scratch = static_cast<uint8_t*>(bits);
  m_scratchPitch = pitch;
  m_scratchWidth = width;
  m_scratchFormat = format;
}

uint32_t aImageData::readTexel(int32_t index) const {
  // 0 with no scratch set or an unknown scratch format.
  if (!m_scratch || texelBytes(m_scratchFormat) == 0) return 0;
  return imageTexelToArgb(m_scratchFormat, texelAddress(m_scratch, m_scratchPitch, m_scratchWidth, m_scratchFormat, index));
}

// Channels are taken as 0..255, and narrow formats keep their top bits, so 0565 white 255, 255,
// 255 packs to 0xFFFF. 1555 sets alpha for a of 128 or more.
void aImageData::writeTexel(int32_t index, int32_t a, int32_t r, int32_t g, int32_t b) {
  if (!m_scratch || texelBytes(m_scratchFormat) == 0) return;
  uint8_t* out = texelAddress(m_scratch, m_scratchPitch, m_scratchWidth, m_scratchFormat, index);
  uint32_t value = 0;
  switch (m_scratchFormat) {
    case kImageFormat8888:
      value = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
              static_cast<uint32_t>(b);
      std::memcpy(out, &value, 4);
      return;
    case kImageFormat0565: value = (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3; break;
    case kImageFormat1555: value = (a >= 128 ? 0x8000 : 0) | (r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3; break;
    case kImageFormat4444: value = (a & 0xF0) << 8 | (r & 0xF0) << 4 | (g & 0xF0) | b >> 4; break;
    default: return;
  }
  uint16_t texel = static_cast<uint16_t>(value);
  std::memcpy(out, &texel, 2);
}

void aImageData::makeBlurred(int32_t radius) {
  aBlurParams& params = blurParams();
  // Without a blurred texture the stored radius counts as 0, so any nonzero radius builds it;
  // asking for the radius already built does nothing.
  if (!m_blurred->texture) params.radius = 0;
  if (radius == params.radius) return;
  // At 254 the lookup table alone holds 256 × 255^2 entries.
  if (radius < 0 || radius > kMaxBlurRadius) {
    writeLog("aImage: Blur radius %d out of range", static_cast<int>(radius));
    return;
  }
  aGraphServer* server = graphServer();
  // Nothing to blur without the picture.
  if (!server || !m_normal->texture) return;
  // The radius is stored before building, so it stays set even if creating or locking the texture
  // then fails.
  params.radius = radius;
  const int32_t r = radius;
  releaseSlot(m_blurred);
  const int32_t w = m_normal->imageWidth, h = m_normal->imageHeight;
  // The copy is padded by r on each side: a 100 × 50 picture with r = 8 gives 116 × 66.
  const uint16_t W = static_cast<uint16_t>(w + 2 * r), H = static_cast<uint16_t>(h + 2 * r);
  m_blurred->imageWidth = W;
  m_blurred->imageHeight = H;
  const int32_t format = displayFormat();
  if (FAILED(D3DXCreateTexture(server->getDevice(), W, H, 1, 0, static_cast<D3DFORMAT>(format), D3DPOOL_MANAGED,
                               &m_blurred->texture))) {
    writeLog("aImage: Failed create empty texture for blur");
    m_blurred->texture = nullptr;
    return;
  }
  readLevelSize(m_blurred);
  const int size = texelBytes(format);
  // With an unknown format the texture is left as created, unfilled.
  if (size == 0 || W == 0 || H == 0) return;

  TextureLock target(m_blurred->texture, nullptr, 0);
  if (!target.held()) return;
  // Clear mid-grey around the picture, so the blur fades it out rather than into black.
  const uint32_t grey32 = 0x00808080u;
  const uint16_t grey16 = 0x0888;
  const void* grey = size == 4 ? static_cast<const void*>(&grey32) : &grey16;
  for (int32_t y = 0; y < H; ++y) {
    uint8_t* row = target.bits() + static_cast<size_t>(y) * target.pitch();
    for (int32_t x = 0; x < W; ++x) std::memcpy(row + x * size, grey, static_cast<size_t>(size));
  }
  {
    RECT picture{0, 0, w, h};
    // Only the picture rectangle is locked, read-only, and it is unlocked at the end of this
    // block, before the blur starts.
    TextureLock source(m_normal->texture, &picture, D3DLOCK_READONLY);
    if (!source.held()) return;
    for (int32_t y = 0; y < h; ++y) {
      // Each picture row goes r rows down and r texels in.
      std::memcpy(target.bits() + static_cast<size_t>(y + r) * target.pitch() + static_cast<size_t>(r) * size,
                  source.bits() + static_cast<size_t>(y) * source.pitch(), static_cast<size_t>(w) * size);
    }
  }
  // The blurred texture stays locked until target goes out of scope at the end of the function.
  setScratch(target.bits(), target.pitch(), W, format);

  // Along rows into the planes, then along columns back into the texture.
  BlurTable table(r);
  // The row pass reads the texture into four int planes and the column pass writes back, so every
  // texel is read before any is overwritten. The planes cost 16 bytes per texel of the padded
  // size.
  const size_t count = static_cast<size_t>(W) * H;
  std::vector<int32_t> planes[4] = {std::vector<int32_t>(count), std::vector<int32_t>(count),
                                    std::vector<int32_t>(count), std::vector<int32_t>(count)};
  for (int32_t y = 0; y < H; ++y) {
    const int32_t rowStart = y * W;
    table.blurLine(
        W,
        [&](int32_t x, int32_t* out) {
          const uint32_t argb = readTexel(rowStart + x);
          out[0] = static_cast<int32_t>(argb >> 24);
          out[1] = static_cast<int32_t>((argb >> 16) & 0xFF);
          out[2] = static_cast<int32_t>((argb >> 8) & 0xFF);
          out[3] = static_cast<int32_t>(argb & 0xFF);
        },
        [&](int32_t x, const int32_t* value) {
          for (int c = 0; c < 4; ++c) planes[c][static_cast<size_t>(rowStart + x)] = value[c];
        });
  }
  for (int32_t x = 0; x < W; ++x) {
    table.blurLine(
        H,
        [&](int32_t y, int32_t* out) {
          for (int c = 0; c < 4; ++c) out[c] = planes[c][static_cast<size_t>(y) * W + x];
        },
        [&](int32_t y, const int32_t* value) { writeTexel(y * W + x, value[0], value[1], value[2], value[3]); });
  }
  setScratch(nullptr, 0, 0, 0);
}

void aImageData::makeGrayscale(bool inPlace) {
  // An existing grey copy is kept unless inPlace is set; inPlace always turns the picture itself
  // grey again.
  if (m_grayscale->texture && !inPlace) return;
  grayscaleParams().inPlace = inPlace;
  aGraphServer* server = graphServer();
  if (!server || !m_normal->texture) return;
  const int32_t w = m_normal->imageWidth, h = m_normal->imageHeight;
  const int32_t format = displayFormat();
  RECT picture{0, 0, w, h};
  // For inPlace the picture is locked writable and serves as both source and target.
  TextureLock source(m_normal->texture, &picture, inPlace ? 0 : D3DLOCK_READONLY);
  if (!source.held()) return;
  uint8_t* targetBits = source.bits();
  int32_t targetPitch = source.pitch();
  std::unique_ptr<TextureLock> target;
  if (!inPlace) {
    releaseSlot(m_grayscale);
    m_grayscale->imageWidth = static_cast<uint16_t>(w);
    m_grayscale->imageHeight = static_cast<uint16_t>(h);
    if (FAILED(D3DXCreateTexture(server->getDevice(), static_cast<UINT>(w), static_cast<UINT>(h), 1, 0,
                                 static_cast<D3DFORMAT>(format), D3DPOOL_MANAGED, &m_grayscale->texture))) {
      writeLog("aImage: Failed create empty texture for grayscale");
      m_grayscale->texture = nullptr;
      return;
    }
    readLevelSize(m_grayscale);
    // The new texture is locked whole, since it has the picture's size.
    target = std::make_unique<TextureLock>(m_grayscale->texture, nullptr, 0);
    if (!target->held()) return;
    targetBits = target->bits();
    targetPitch = target->pitch();
  }
  // Reads go straight through the source lock; only the writes use the scratch.
  setScratch(targetBits, targetPitch, w, format);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t index = y * w + x;
      const uint32_t argb = imageTexelToArgb(format, texelAddress(source.bits(), source.pitch(), w, format, index));
      // Grey is the truncated mean of red, green and blue, with alpha kept: pure red 255, 0, 0
      // gives 85.
      const int32_t grey = (static_cast<int32_t>((argb >> 16) & 0xFF) + static_cast<int32_t>((argb >> 8) & 0xFF) +
                            static_cast<int32_t>(argb & 0xFF)) / 3;
      writeTexel(index, static_cast<int32_t>(argb >> 24), grey, grey, grey);
    }
  }
  setScratch(nullptr, 0, 0, 0);
}
