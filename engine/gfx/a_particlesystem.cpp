/*
 * Simulates and draws one particle emitter. The constructor reads a particle file line by line
 * into m_settings through parseLine, and setImage then fixes the texture rectangle. At run time,
 * start and moveTo place the emitter; update advances the clock, moves the live particles,
 * recycles expired ones onto a free list and emits new ones; render writes the live particles into
 * the shared vertex buffer and draws them. The vertex and index buffers are shared by every system
 * and counted through SharedBuffers, and they are filled so that particle q uses vertices 4q to
 * 4q+3 and indices 6q to 6q+5.
 */
#include "engine/gfx/a_particlesystem.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"
#include "engine/util/a_stringlist.h"
#include "platform/crt.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
const DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Each particle takes four vertices and six 16-bit indices; 1000 particles need vertex numbers up
// to 3999, which fit in 16 bits.
const uint32_t kVertexCount = aParticleSystem::kMaxParticles * 4;
const uint32_t kIndexCount = aParticleSystem::kMaxParticles * 6;
// Keys are read into a buffer of 100 bytes; a longer first word is no key.
const size_t kMaxKeyLength = 99;
// One 255th, which turns a colour byte into the range 0..1.
const float kByteToFloat = 0.003921569f;
const char* const kBlanks = " \t\r\n\v\f";

aGraphServer* graphServer() {
  aApplication* app = aApplication::lpSingleton;
  return app ? app->getGraphServer() : nullptr;
}

// A value between a and b.
float random(float a, float b) {
  // crtRand is scaled by CRT_RAND_MAX, so either end can come out; with a greater than b the
  // result still lies between them, and a equal to b gives a.
  return a + static_cast<float>(crtRand()) * (b - a) / static_cast<float>(CRT_RAND_MAX);
}

// The numbers after a key, read one after another as formatted input reads them. A number that is
// missing or does not fit its type fails the read.
class NumberReader {
 public:
  explicit NumberReader(const char* text) : m_at(text) {}

  // strtol skips leading whitespace, and m_at moves past the digits only on success, so a failed
  // read leaves the reader where it was; errno catches overflow of long, and the bounds catch
  // values too wide for int32_t.
  bool readInt(int32_t* out) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(m_at, &end, 10);
    if (end == m_at || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
    m_at = end;
    *out = static_cast<int32_t>(value);
    return true;
  }

  bool readHex(uint32_t* out) {
    char* end = nullptr;
    errno = 0;
    // No prefix is needed; strtoul base 16 also accepts an optional 0x.
    unsigned long value = std::strtoul(m_at, &end, 16);
    if (end == m_at || errno == ERANGE || value > UINT32_MAX) return false;
    m_at = end;
    *out = static_cast<uint32_t>(value);
    return true;
  }

  bool readFloat(float* out) {
    char* end = nullptr;
    // Fails only when no number starts here; the value's range is not checked.
    float value = std::strtof(m_at, &end);
    if (end == m_at) return false;
    m_at = end;
    *out = value;
    return true;
  }

 private:
  const char* m_at;
};

void argbToColor(uint32_t argb, float* color) {
  // Example: 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255, about 0.5; the array is
  // ordered red, green, blue, alpha, while the word is alpha, red, green, blue.
  color[0] = static_cast<float>((argb >> 16) & 0xFF) * kByteToFloat;
  color[1] = static_cast<float>((argb >> 8) & 0xFF) * kByteToFloat;
  color[2] = static_cast<float>(argb & 0xFF) * kByteToFloat;
  color[3] = static_cast<float>(argb >> 24) * kByteToFloat;
}

uint32_t channelToByte(float value) {
  // The value is clamped before scaling; 0.5 gives 127, because the cast truncates 127.5.
  if (value >= 1.0f) return 255;
  if (!(value > 0.0f)) return 0;  // NaN too
  return static_cast<uint32_t>(value * 255.0f);
}

uint32_t colorToArgb(const float* color) {
  return channelToByte(color[3]) << 24 | channelToByte(color[0]) << 16 | channelToByte(color[1]) << 8 |
         channelToByte(color[2]);
}

// memcpy writes the float at any byte offset, whatever its alignment.
void writeFloat(BYTE* at, float value) { std::memcpy(at, &value, sizeof value); }
}  // namespace

// ---- Shared buffers ----

aParticleSystem::SharedBuffers& aParticleSystem::sharedBuffers() {
  // Built on first use and shared by every system.
  static SharedBuffers buffers;
  return buffers;
}

void aParticleSystem::SharedBuffers::reset() {
  if (indexBuffer) indexBuffer->Release();
  if (vertexBuffer) vertexBuffer->Release();
  indexBuffer = nullptr;
  vertexBuffer = nullptr;
  users = 0;
}

void aParticleSystem::createBuffers() {
  SharedBuffers& shared = sharedBuffers();
  // The user is counted before anything is made, so a system whose buffers failed still leaves
  // through leaveBuffers and the count stays balanced.
  ++shared.users;
  // When both buffers exist, later systems only join.
  if (shared.vertexBuffer && shared.indexBuffer) return;

  aGraphServer* server = graphServer();
  IDirect3DDevice8* device = server ? server->getDevice() : nullptr;
  IDirect3DVertexBuffer8* vertices = nullptr;
  IDirect3DIndexBuffer8* indices = nullptr;
  // Whatever was made is let go again on a failure, so the next system can try anew.
  auto fail = [&](const char* step, HRESULT result) {
    writeLog("aParticleSystem. %s failed (%s)", step, DXGetErrorString8A(result));
    if (vertices) vertices->Release();
    if (indices) indices->Release();
  };

  // With no graphics server or device, the code takes the same failure path as a failed creation.
  HRESULT result = device ? device->CreateVertexBuffer(kVertexCount * kVertexSize, D3DUSAGE_WRITEONLY, kFvf,
                                                       D3DPOOL_MANAGED, &vertices)
                          : D3DERR_INVALIDCALL;
  if (FAILED(result)) return fail("Vertex buffer creation", result);
  BYTE* data = nullptr;
  result = vertices->Lock(0, kVertexCount * kVertexSize, &data, 0);
  if (FAILED(result)) return fail("Vertex buffer lock", result);
  // Rendering writes only position, colour and texture coordinates.
  for (uint32_t i = 0; i < kVertexCount; ++i) {
    // Offsets 8 and 12 hold z and rhw of the XYZRHW vertex. They are written once here, because
    // render rewrites only x and y at 0 and 4, the colour at 16, and u and v at 20 and 24 of each
    // 28-byte vertex.
    writeFloat(data + i * kVertexSize + 8, 0.0f);
    writeFloat(data + i * kVertexSize + 12, 1.0f);
  }
  result = vertices->Unlock();
  if (FAILED(result)) return fail("Vertex buffer unlock", result);

  result = device->CreateIndexBuffer(kIndexCount * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices);
  if (FAILED(result)) return fail("Index buffer creation", result);
  result = indices->Lock(0, kIndexCount * 2, &data, 0);
  if (FAILED(result)) return fail("Index buffer lock", result);
  // Quad q: top-left, top-right, bottom-left and top-right, bottom-left, bottom-right.
  static const uint16_t kCorners[6] = {0, 1, 2, 1, 2, 3};
  for (uint32_t q = 0; q < kMaxParticles; ++q) {
    for (int i = 0; i < 6; ++i) {
      // Particle 2 gets indices 8, 9, 10 and 9, 10, 11: two triangles over its four corners, in
      // the order render writes them.
      uint16_t index = static_cast<uint16_t>(4 * q + kCorners[i]);
      std::memcpy(data + (q * 6 + i) * 2, &index, 2);
    }
  }
  result = indices->Unlock();
  if (FAILED(result)) return fail("Index buffer unlock", result);

  // A buffer left over from a half-made earlier pair is released before the new pair is stored.
  if (shared.vertexBuffer) shared.vertexBuffer->Release();
  if (shared.indexBuffer) shared.indexBuffer->Release();
  shared.vertexBuffer = vertices;
  shared.indexBuffer = indices;
}

void aParticleSystem::leaveBuffers() {
  SharedBuffers& shared = sharedBuffers();
  if (shared.users == 0) return;  // reset while this system lived
  // The last user to leave releases both buffers through reset, which also sets the count to zero.
  if (--shared.users == 0) shared.reset();
}

// ---- Life cycle ----

aParticleSystem::aParticleSystem(const std::string& fileName) {
  // Defaults come first, so keys the file leaves out keep their default values; the buffers are
  // joined before loading, so the destructor's leaveBuffers always has a join to match.
  setDefaults();
  createBuffers();
  loadFile(fileName);
}

// The particle lists stay empty and the clock stays at 0; setImage copies the image and also works
// out the texture corners again.
aParticleSystem::aParticleSystem(const aParticleSystem& other) {
  createBuffers();
  m_settings = other.m_settings;
  setImage(other.m_image.get(), &other.m_imageRect);
}

aParticleSystem::~aParticleSystem() {
  // Both the live list and the free list own their records, so both are deleted.
  freeList(m_particles);
  freeList(m_free);
  m_image.reset();
  leaveBuffers();
}

void aParticleSystem::freeList(aParticle* head) {
  while (head) {
    aParticle* next = head->next;
    delete head;
    head = next;
  }
}

void aParticleSystem::setDefaults() { m_settings = aParticleSettings(); }

// ---- Particle files ----

void aParticleSystem::loadFile(const std::string& fileName) {
  aStringList lines(fileName);
  // Each line is applied on its own; an ignored line is logged, and the lines after it still
  // apply.
  for (lines.first(); !lines.isEnd(); lines.next()) {
    if (!parseLine(lines.getLine(), fileName)) {
      writeLog("aParticleSystem. Line ignored in %s: %s", fileName.c_str(), lines.getLine().c_str());
    }
  }
}

bool aParticleSystem::parseLine(const std::string& line, const std::string& fileName) {
  size_t start = line.find_first_not_of(kBlanks);
  // A blank line counts as read and is not logged.
  if (start == std::string::npos) return true;
  // The key is the first word; when no blank follows it, end falls at the end of the line.
  size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
  if (end - start > kMaxKeyLength) return false;
  const std::string key = line.substr(start, end - start);
  // Numbers are read from just after the key.
  NumberReader in(line.c_str() + end);
  aParticleSettings& s = m_settings;

  // Every number of a line must be read, or the line changes nothing.
  static const struct {
    const char* key;
    void (*set)(aParticleSettings&, int32_t);
  } kIntKeys[] = {
      {"max_particles", [](aParticleSettings& t, int32_t v) { t.maxParticles = static_cast<uint32_t>(v); }},
      {"fps", [](aParticleSettings& t, int32_t v) { t.fps = static_cast<uint32_t>(v); }},
      {"emitter_type", [](aParticleSettings& t, int32_t v) { t.emitterType = v; }},
      {"emit_per_sec", [](aParticleSettings& t, int32_t v) { t.emissionRate = static_cast<uint32_t>(v); }},
      {"blend_mode", [](aParticleSettings& t, int32_t v) { t.blendMode = v; }},
      {"spread_relative", [](aParticleSettings& t, int32_t v) { t.spreadRelative = v != 0; }},
      {"spin_by_dir", [](aParticleSettings& t, int32_t v) { t.spinByDirection = v != 0; }},
  };
  for (const auto& entry : kIntKeys) {
    if (key != entry.key) continue;
    int32_t value = 0;
    if (!in.readInt(&value)) return false;
    entry.set(s, value);
    // More particles than the system holds are never alive at once.
    if (s.maxParticles > kMaxParticles && key == "max_particles") {
      // Example: max_particles 5000 is logged and stored as 1000; a negative value turns into a
      // large unsigned number through the setter's cast and is held at 1000 the same way.
      writeLog("aParticleSystem. max_particles %d in %s held at %u", value, fileName.c_str(), kMaxParticles);
      s.maxParticles = kMaxParticles;
    }
    return true;
  }

  const struct {
    const char* key;
    float* targets[3];
  } floatKeys[] = {
      {"emitter_life", {&s.emitterLife}},
      {"emitter_size", {&s.emitterWidth, &s.emitterHeight}},
      {"emitter_angle", {&s.emitterAngle}},
      {"spread", {&s.spreadMin, &s.spreadMax}},
      {"particle_life", {&s.lifeMin, &s.lifeMax}},
      {"gravity", {&s.gravityMin, &s.gravityMax}},
      {"wind", {&s.windMin, &s.windMax}},
      {"radial_acc", {&s.radialMin, &s.radialMax}},
      {"tangential_acc", {&s.tangentialMin, &s.tangentialMax}},
      {"velocity", {&s.velocityMin, &s.velocityMax}},
      {"spin", {&s.spinStart, &s.spinEnd, &s.spinVariation}},
      {"size", {&s.sizeStart, &s.sizeEnd, &s.sizeVariation}},
  };
  for (const auto& entry : floatKeys) {
    if (key != entry.key) continue;
    float values[3] = {0, 0, 0};
    int count = 0;
    // Targets are read up to the first null pointer, so a key takes one, two or three numbers; all
    // of them are read before any is stored.
    for (; count < 3 && entry.targets[count]; ++count) {
      if (!in.readFloat(&values[count])) return false;
    }
    for (int i = 0; i < count; ++i) *entry.targets[i] = values[i];
    return true;
  }

  // The key takes the start and end colours as ARGB hex, then the colour and alpha variations:
  // "color FFFFFFFF 00FFFFFF 0 0" fades from white to transparent.
  if (key == "color") {
    uint32_t startArgb = 0, endArgb = 0;
    float colorVariation = 0, alphaVariation = 0;
    if (!in.readHex(&startArgb) || !in.readHex(&endArgb) || !in.readFloat(&colorVariation) ||
        !in.readFloat(&alphaVariation)) {
      return false;
    }
    argbToColor(startArgb, s.startColor);
    argbToColor(endArgb, s.endColor);
    s.colorVariation = colorVariation;
    s.alphaVariation = alphaVariation;
    return true;
  }
  return false;
}

// ---- Image ----

void aParticleSystem::setImage(const aImage* image, const aRect* rect) {
  // Copied before the old one goes, in case the caller handed in our own.
  std::unique_ptr<aImage> copy = image ? std::make_unique<aImage>(*image) : nullptr;
  m_image = std::move(copy);
  if (!m_image) return;
  m_imageRect = rect ? *rect : aRect{0, 0, m_image->getWidth(), m_image->getHeight()};
  const aImageTexture* slot = m_image->getTexture();
  float textureWidth = slot ? static_cast<float>(slot->textureWidth) : 0.0f;
  float textureHeight = slot ? static_cast<float>(slot->textureHeight) : 0.0f;
  float left = 0, top = 0, right = 0, bottom = 0;
  // Example: a 32 by 32 rectangle at 16,0 in a 64 by 64 texture gives u from 0.25 to 0.75 and v
  // from 0 to 0.5; with no texture, or a texture of size zero, every corner stays at 0,0.
  if (textureWidth > 0 && textureHeight > 0) {
    left = static_cast<float>(m_imageRect.x) / textureWidth;
    top = static_cast<float>(m_imageRect.y) / textureHeight;
    right = static_cast<float>(m_imageRect.x + m_imageRect.width) / textureWidth;
    bottom = static_cast<float>(m_imageRect.y + m_imageRect.height) / textureHeight;
  }
  // The corner order matches the vertex order that render writes and that the index buffer
  // expects.
  const float corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  std::memcpy(m_corners, corners, sizeof m_corners);
}

// ---- Simulation ----

void aParticleSystem::clear() {
  // Records move to the free list instead of being deleted, so later emits reuse them.
  while (aParticle* particle = m_particles) {
    m_particles = particle->next;
    particle->next = m_free;
    m_free = particle;
  }
  m_liveCount = 0;
  m_emitting = false;
  m_time = 0;
  m_accumulator = 0;
}

void aParticleSystem::start(float x, float y) {
  // The previous position equals the new one, so a relative spread right after start sees no
  // movement; atan2 then gives 0 and the heading offset is just kRelativeSpreadOffset.
  m_prevX = m_x = x;
  m_prevY = m_y = y;
  // An emitter life of exactly 0 means one burst of emissionRate particles per start; any other
  // life starts emission, and update measures its length from m_emissionStart.
  if (m_settings.emitterLife == 0.0f) {
    emit(m_settings.emissionRate);
  } else if (!m_emitting) {
    m_emitting = true;
    m_lastEmission = m_time;
    m_emissionStart = m_time;
  }
}

void aParticleSystem::moveTo(float x, float y) {
  m_prevX = m_x;
  m_prevY = m_y;
  m_x = x;
  m_y = y;
}

void aParticleSystem::fireEndCallback() {
  // Only stops emission; particles already alive live out their lives.
  if (m_emitting) m_emitting = false;
}

void aParticleSystem::emit(uint32_t count) {
  const aParticleSettings& s = m_settings;
  // Example: max_particles 100 with 95 alive lets a burst of 30 add only 5.
  uint32_t cap = std::min(s.maxParticles, kMaxParticles);
  float headingOffset = 0;
  // The heading follows the emitter's movement since the last update, turned by
  // kRelativeSpreadOffset.
  if (s.spreadRelative) headingOffset = std::atan2(m_y - m_prevY, m_x - m_prevX) + kRelativeSpreadOffset;
  float c = std::cos(s.emitterAngle);
  float sn = std::sin(s.emitterAngle);

  for (; count > 0 && m_liveCount < cap; --count) {
    aParticle* p = m_free;
    if (p) {
      m_free = p->next;
      *p = aParticle();
    } else {
      p = new aParticle;
    }
    // New particles go at the head, so the list runs from newest to oldest.
    p->next = m_particles;
    m_particles = p;

    p->birth = m_time;
    p->life = random(s.lifeMin, s.lifeMax);
    p->radial = random(s.radialMin, s.radialMax);
    p->tangential = random(s.tangentialMin, s.tangentialMax);
    p->wind = random(s.windMin, s.windMax);
    p->gravity = random(s.gravityMin, s.gravityMax);

    // Example: size 1 to 0 with variation 0 and a life of 2 starts at 1 and shrinks by 0.5 per
    // second, reaching 0 as the particle dies; the colour and rotation deltas are worked out the
    // same way.
    p->size = s.sizeStart + (s.sizeEnd - s.sizeStart) * random(0, s.sizeVariation);
    p->sizeDelta = (s.sizeEnd - p->size) / p->life;

    float t = random(0, s.colorVariation);
    for (int i = 0; i < 3; ++i) p->color[i] = s.startColor[i] + (s.endColor[i] - s.startColor[i]) * t;
    p->color[3] = s.startColor[3] + (s.endColor[3] - s.startColor[3]) * random(0, s.alphaVariation);
    for (int i = 0; i < 4; ++i) p->colorDelta[i] = (s.endColor[i] - p->color[i]) / p->life;

    float heading = random(s.spreadMin, s.spreadMax) + headingOffset;
    p->dirX = std::cos(heading);
    p->dirY = std::sin(heading);
    float speed = random(s.velocityMin, s.velocityMax);
    p->velX = p->dirX * speed;
    p->velY = p->dirY * speed;

    p->spinByDirection = s.spinByDirection;
    // With spin by direction the particle starts facing its heading; otherwise it starts between
    // spinStart and spinEnd.
    p->rotation = p->spinByDirection ? std::atan2(p->dirY, p->dirX)
                                     : s.spinStart + (s.spinEnd - s.spinStart) * random(0, s.spinVariation);
    p->rotationDelta = (s.spinEnd - p->rotation) / p->life;

    float w = s.emitterWidth, h = s.emitterHeight;
    // Rectangle: offsets up to the width and the height are turned by emitterAngle around the
    // emitter.
    if (s.emitterType == aParticleSettings::kEmitterRectangle) {
      float a = random(-w, w);
      float b = random(-h, h);
      p->x = m_x + (-a * c + b * sn);
      p->y = m_y + (-a * sn - b * c);
      p->originX = p->x;
      p->originY = p->y;
    } else if (s.emitterType == aParticleSettings::kEmitterLine) {
      float r = random(-w, h);
      p->x = m_x + r * c;
      p->y = m_y + r * sn;
      p->originX = p->x;
      p->originY = p->y;
    } else {
      // Ring: the particle starts at a distance between width and height along its own heading,
      // and its origin stays at the emitter, so its direction keeps pointing away from the centre.
      float r = random(w, h);
      p->x = m_x + r * p->dirX;
      p->y = m_y + r * p->dirY;
      p->originX = m_x;
      p->originY = m_y;
    }
    ++m_liveCount;
  }
}

void aParticleSystem::update(float dt) {
  float step = dt;
  // Without fps the step is dt itself, and no time accumulates.
  if (m_settings.fps == 0) {
    m_accumulator = 0;
  } else {
    // Example: fps 50 gives steps of 0.02; an update with dt 0.05 runs one step and carries 0.03,
    // and at most one step runs per update.
    step = 1.0f / static_cast<float>(m_settings.fps);
    m_accumulator += dt;
    if (m_accumulator < step) return;
    m_accumulator -= step;
  }
  m_time += step;

  aParticle** link = &m_particles;
  while (aParticle* p = *link) {
    // link points at the pointer that holds the current record, so an expired record is unlinked
    // without a separate previous pointer.
    if (m_time - p->birth >= p->life) {
      *link = p->next;
      p->next = m_free;
      m_free = p;
      --m_liveCount;
      continue;
    }
    // Radial acceleration pushes along the direction, tangential at right angles to it (-dirY,
    // dirX), wind along x and gravity along y.
    p->velX += p->radial * step * p->dirX;
    p->velY += p->radial * step * p->dirY;
    p->velX += p->tangential * step * -p->dirY;
    p->velY += p->tangential * step * p->dirX;
    p->velX += p->wind * step;
    p->velY += p->gravity * step;
    for (int i = 0; i < 4; ++i) p->color[i] += p->colorDelta[i] * step;
    p->size += p->sizeDelta * step;
    p->x += p->velX * step;
    p->y += p->velY * step;
    // The direction is worked out again from the origin to the new position; at the origin itself
    // the old direction is kept.
    float dx = p->x - p->originX, dy = p->y - p->originY;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length != 0.0f) {
      p->dirX = dx / length;
      p->dirY = dy / length;
    }
    if (p->spinByDirection) {
      p->rotation = std::atan2(p->velY, p->velX);
    } else {
      p->rotation += p->rotationDelta * step;
    }
    link = &p->next;
  }

  // Emission runs after the motion, so new particles have not moved this step; a life of 0 is
  // handled by start alone.
  if (m_emitting && m_settings.emitterLife != 0.0f) {
    float rate = static_cast<float>(m_settings.emissionRate);
    // With a rate of 0 nothing is emitted, and no backlog builds up.
    if (m_settings.emissionRate == 0) {
      m_lastEmission = m_time;
    } else {
      // Example: a rate of 30 with 0.11 seconds since the last emission gives 3 particles and
      // moves m_lastEmission forward by 0.1, keeping the remaining 0.01 for later steps.
      float due = std::floor(rate * (m_time - m_lastEmission));
      // No more than the cap can be alive; the bound keeps the count an integer.
      uint32_t count = due > 0.0f ? static_cast<uint32_t>(std::min(due, 1.0e9f)) : 0;
      m_lastEmission += static_cast<float>(count) / rate;
      emit(count);
    }
    // A negative life never ends emission here; only clear does.
    if (m_settings.emitterLife > 0.0f && m_time - m_emissionStart >= m_settings.emitterLife) fireEndCallback();
  }
  // The previous position catches up, so the next relative spread uses only the next update's
  // movement.
  m_prevX = m_x;
  m_prevY = m_y;
}

// ---- Drawing ----

void aParticleSystem::render() {
  // There is nothing to draw without an image or particles; the buffers, device and texture are
  // checked too, and when any is missing, drawing is skipped without a log.
  if (!m_image || m_liveCount == 0) return;
  SharedBuffers& shared = sharedBuffers();
  aGraphServer* server = graphServer();
  IDirect3DDevice8* device = server ? server->getDevice() : nullptr;
  const aImageTexture* slot = m_image->getTexture();
  if (!shared.vertexBuffer || !shared.indexBuffer || !device || !slot || !slot->texture) return;

  // Only the bytes for count particles are locked: count times 4 vertices of 28 bytes.
  uint32_t count = std::min(m_liveCount, kMaxParticles);
  BYTE* data = nullptr;
  HRESULT result = shared.vertexBuffer->Lock(0, count * kVertexSize * 4, &data, 0);
  if (FAILED(result)) {
    writeLog("aParticleSystem. Vertex buffer lock failed on render (%s)", DXGetErrorString8A(result));
    return;
  }
  float halfWidth = 0.5f * static_cast<float>(m_imageRect.width);
  float halfHeight = 0.5f * static_cast<float>(m_imageRect.height);
  BYTE* vertex = data;
  uint32_t drawn = 0;
  for (const aParticle* p = m_particles; p && drawn < count; p = p->next, ++drawn) {
    float c = std::cos(p->rotation);
    float s = std::sin(p->rotation);
    // A size below 0 would turn the picture over; it draws as nothing.
    float size = std::max(p->size, 0.0f);
    // Half the size of the image rectangle, scaled by size and turned by rotation, gives the
    // corners in the order top-left, top-right, bottom-left, bottom-right, matching m_corners.
    float a = halfWidth * size, b = halfHeight * size;
    const float corners[4][2] = {{-a * c + b * s, -a * s - b * c},
                                 {a * c + b * s, a * s - b * c},
                                 {-a * c - b * s, -a * s + b * c},
                                 {a * c - b * s, a * s + b * c}};
    uint32_t argb = colorToArgb(p->color);
    for (int i = 0; i < 4; ++i, vertex += kVertexSize) {
      writeFloat(vertex, p->x + corners[i][0]);
      writeFloat(vertex + 4, p->y + corners[i][1]);
      std::memcpy(vertex + 16, &argb, 4);
      writeFloat(vertex + 20, m_corners[i][0]);
      writeFloat(vertex + 24, m_corners[i][1]);
    }
  }
  shared.vertexBuffer->Unlock();

  // The server's blend mode is saved here and restored after the draw, so other drawing keeps its
  // own mode.
  int32_t previousBlend = server->getBlendMode();
  server->setBlendMode(m_settings.blendMode);
  device->SetVertexShader(kFvf);
  device->SetStreamSource(0, shared.vertexBuffer, kVertexSize);
  device->SetIndices(shared.indexBuffer, 0);
  device->SetTexture(0, slot->texture);
  // Draws drawn*4 vertices from index 0, as two triangles per particle.
  result = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, drawn * 4, 0, drawn * 2);
  if (FAILED(result)) writeLog("aParticleSystem. Render error (%s)", DXGetErrorString8A(result));
  server->setBlendMode(previousBlend);
}
