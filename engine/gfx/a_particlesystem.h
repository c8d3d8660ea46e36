// A particle effect: one emitter with the parameters of its particle file and the particles it has
// emitted, which move, spin, grow and fade and are drawn as turned, textured, coloured quads in one
// indexed draw. The game's particle manager loads one system per template and plays copies of them
// (cleared, then started at a point); every system draws through one shared vertex buffer and one
// shared index buffer on the graphics server's device. Random draws come from crtRand. Main thread
// only.
#pragma once

#include "engine/gfx/a_rect.h"
#include "platform/d3d8.h"

#include <cstdint>
#include <memory>
#include <string>

class aImage;

// One particle: a record of the live list or the free list.
struct aParticle {
  aParticle* next = nullptr;
  float birth = 0;  // the system's clock at emission
  float life = 0;
  // The reference point of its direction: where it was born, or the ring emitter's centre.
  float originX = 0;
  float originY = 0;
  float dirX = 1;  // cosine and sine of the current heading
  float dirY = 0;
  float wind = 0;
  float gravity = 0;
  float tangential = 0;
  float radial = 0;
  bool spinByDirection = false;
  float colorDelta[4] = {0, 0, 0, 0};  // per second, red green blue alpha
  float rotationDelta = 0;
  float sizeDelta = 0;
  float velX = 0;
  float velY = 0;
  float x = 0;
  float y = 0;
  float color[4] = {1, 1, 1, 1};  // red, green, blue, alpha; 0..1 on screen
  float rotation = 0;             // radians
  float size = 1;                 // times the image's size
};

// The parameters of a particle file, with the values of a file that does not set them.
struct aParticleSettings {
  static constexpr int32_t kEmitterRectangle = 1;
  static constexpr int32_t kEmitterLine = 2;  // any other type is a ring

  uint32_t maxParticles = 100;
  uint32_t emissionRate = 30;  // per second, and the size of a burst
  uint32_t fps = 0;            // 0: every update is one step of its own length
  int32_t blendMode = 0;       // 1 additive, otherwise alpha blending
  int32_t emitterType = 0;
  float emitterWidth = 0;
  float emitterHeight = 0;
  float emitterAngle = 0;
  // Seconds of emission after start; 0 emits one burst per start, below 0 until cleared.
  float emitterLife = -1;
  bool spinByDirection = false;
  float startColor[4] = {1, 1, 1, 1};
  float endColor[4] = {1, 1, 1, 0};
  float colorVariation = 0;
  float alphaVariation = 0;
  float spinStart = 0;
  float spinEnd = 0;
  float spinVariation = 0;
  float sizeStart = 1;
  float sizeEnd = 0;
  float sizeVariation = 0;
  float lifeMin = 2;
  float lifeMax = 3;
  float gravityMin = 0;
  float gravityMax = 0;
  float windMin = 0;
  float windMax = 0;
  float radialMin = 0;
  float radialMax = 0;
  float tangentialMin = 0;
  float tangentialMax = 0;
  float velocityMin = 0.5f;
  float velocityMax = 1;
  float spreadMin = 0;
  float spreadMax = 6.2831855f;
  bool spreadRelative = false;
};

class aParticleSystem {
 public:
  // The most particles one system keeps alive: the size of the shared buffers.
  static constexpr uint32_t kMaxParticles = 1000;
  static constexpr uint32_t kVertexSize = 28;
  // Emission relative to the emitter's movement turns by this much more, so that a spread of 0 0
  // trails straight behind a moving emitter.
  static constexpr float kRelativeSpreadOffset = 3.14159265f;

  // The buffers every system draws through: made by the first system that joins, released by the
  // last that leaves. When they cannot be made (logged) systems still simulate but draw nothing,
  // and the next system that joins tries again.
  struct SharedBuffers {
    IDirect3DVertexBuffer8* vertexBuffer = nullptr;
    IDirect3DIndexBuffer8* indexBuffer = nullptr;
    uint32_t users = 0;

    // Back to no buffers and no users, as at program start. For tests, with no system alive.
    void reset();
  };
  static SharedBuffers& sharedBuffers();

  // The defaults, then the file's lines; a file that cannot be read leaves the defaults. No image
  // until setImage.
  explicit aParticleSystem(const std::string& fileName);
  // The other's parameters and image; no particles, not emitting, clock at 0. Callers clear and
  // start it.
  aParticleSystem(const aParticleSystem& other);
  aParticleSystem& operator=(const aParticleSystem&) = delete;
  ~aParticleSystem();

  void setDefaults();
  // Holds a copy of the image (null drops it) and draws the rectangle of it (null: the whole image).
  void setImage(const aImage* image, const aRect* rect);
  // Every particle to the free list; emission off, clock and frame accumulator at 0.
  void clear();
  // Places the emitter; an emitter life of 0 emits one burst at once, any other starts emitting
  // unless it already does.
  void start(float x, float y);
  // The emitter moves; particles already emitted stay where they are.
  void moveTo(float x, float y);
  // Up to count new particles at the emitter, never more alive than the cap.
  void emit(uint32_t count);
  // One step of the simulation: dt seconds, or one fixed frame once the accumulated time reaches it.
  void update(float dt);
  void fireEndCallback();
  // The live particles in one draw, with the system's blend mode, which is undone afterwards.
  void render();

  bool isEmitting() const { return m_emitting; }
  uint32_t getLiveCount() const { return m_liveCount; }
  uint32_t getEmissionRate() const { return m_settings.emissionRate; }
  const aParticleSettings& getSettings() const { return m_settings; }
  // The newest live particle; the list follows next.
  const aParticle* getParticles() const { return m_particles; }
  float getTime() const { return m_time; }
  const aImage* getImage() const { return m_image.get(); }

 private:
  void loadFile(const std::string& fileName);
  // False for a line that changed nothing: an unknown or overlong key, or values that do not read.
  bool parseLine(const std::string& line, const std::string& fileName);
  // Joins the shared buffers, making them when they are missing.
  void createBuffers();
  void leaveBuffers();
  static void freeList(aParticle* head);

  aParticle* m_particles = nullptr;
  aParticle* m_free = nullptr;
  float m_time = 0;
  float m_lastEmission = 0;
  float m_emissionStart = 0;
  float m_accumulator = 0;
  uint32_t m_liveCount = 0;
  bool m_emitting = false;
  float m_prevX = 0;
  float m_prevY = 0;
  float m_x = 0;
  float m_y = 0;
  // u, v of the quad's corners: top-left, top-right, bottom-left, bottom-right.
  float m_corners[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  std::unique_ptr<aImage> m_image;
  aRect m_imageRect;
  aParticleSettings m_settings;
};
