#include "engine/gfx/a_particlesystem.h"

#include "engine/gfx/a_image.h"
#include "platform/crt.h"
#include "platform/testing.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

using qp2dtest::nearColor;

namespace {
class ParticleSystem : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    qp2dtest::ServerFixture::SetUp();
    crtSrand(7);
  }

  void TearDown() override {
    images.clear();
    EXPECT_EQ(aParticleSystem::sharedBuffers().users, 0u);
    aParticleSystem::sharedBuffers().reset();
    qp2dtest::ServerFixture::TearDown();
  }

  std::string particleFile(const std::string& text) {
    std::string path = folder + "effect" + std::to_string(++files) + ".psi";
    qp2dtest::writeFile(path, text);
    return path;
  }
  std::unique_ptr<aParticleSystem> make(const std::string& text) {
    return std::make_unique<aParticleSystem>(particleFile(text));
  }

  // An image of one colour, held by the fixture.
  const aImage* plainImage(uint32_t argb, uint32_t width = 8, uint32_t height = 8) {
    std::string path = writePicture("plain" + std::to_string(images.size()) + ".png", width, height,
                                    std::vector<uint32_t>(width * height, argb));
    images.push_back(std::make_unique<aImage>(path, kImageFormat4444, kImageFormat8888));
    return images.back().get();
  }

  // One frame: the background, then the systems in order, each leaving the blend mode as it was.
  std::vector<uint32_t> draw(std::initializer_list<aParticleSystem*> systems, uint32_t background = 0xFF000000,
                             int32_t blendMode = 0) {
    server->setClearColor(background);
    server->beginFrame();
    server->setBlendMode(blendMode);
    for (aParticleSystem* system : systems) {
      system->render();
      EXPECT_EQ(server->getBlendMode(), blendMode);
    }
    server->endFrame();
    return frame();
  }

  static std::vector<const aParticle*> particles(const aParticleSystem& system) {
    std::vector<const aParticle*> out;
    for (const aParticle* p = system.getParticles(); p; p = p->next) out.push_back(p);
    return out;
  }

  int files = 0;
  std::vector<std::unique_ptr<aImage>> images;
};

// A burst of still particles at the emitter point, drawn with their image at its own size.
const char* const kStill =
    "emitter_life 0\nemit_per_sec 1\nvelocity 0 0\nparticle_life 10 10\nsize 1 1 0\ncolor FFFFFFFF FFFFFFFF 0 0\n";
}  // namespace

TEST_F(ParticleSystem, AFileSetsItsKeysAndLeavesTheDefaultsForTheRest) {
  open();
  aParticleSettings defaults;
  auto missing = std::make_unique<aParticleSystem>(qp2dtest::makeTempDir("none") + "missing.psi");
  const aParticleSettings& none = missing->getSettings();
  EXPECT_EQ(none.maxParticles, 100u);
  EXPECT_EQ(none.emissionRate, 30u);
  EXPECT_EQ(none.fps, 0u);
  EXPECT_EQ(none.blendMode, 0);
  EXPECT_EQ(none.emitterType, 0);
  EXPECT_EQ(none.emitterLife, -1.0f);
  EXPECT_FLOAT_EQ(none.spreadMax, 6.2831855f);
  EXPECT_EQ(none.endColor[3], 0.0f);
  EXPECT_EQ(none.sizeStart, 1.0f);
  EXPECT_EQ(none.velocityMin, 0.5f);
  EXPECT_EQ(none.lifeMin, 2.0f);
  EXPECT_EQ(none.lifeMax, 3.0f);
  EXPECT_FALSE(missing->isEmitting());
  EXPECT_TRUE(log->contains("Error open file"));

  auto system = make(
      "max_particles 150\n"
      "fps 25\n"
      "emitter_type 2\n"
      "emitter_life 1.5\n"
      "emitter_size 3 4\n"
      "emitter_angle 0.25\n"
      "\t emit_per_sec 40\n"
      "blend_mode 1\n"
      "spread 0.5 1.5\n"
      "spread_relative 7\n"
      "spin_by_dir 1\n"
      "particle_life 0.8 1.6\n"
      "gravity 20 40\n"
      "wind -1 1\n"
      "radial_acc 5 6\n"
      "tangential_acc 7 8\n"
      "velocity 30 80\n"
      "spin 0 4 1\n"
      "size 1 0.2 0.5\n"
      "color FF804020 00FFFFFF 0.3 1\n");
  const aParticleSettings& s = system->getSettings();
  EXPECT_EQ(s.maxParticles, 150u);
  EXPECT_EQ(s.fps, 25u);
  EXPECT_EQ(s.emitterType, 2);
  EXPECT_EQ(s.emitterLife, 1.5f);
  EXPECT_EQ(s.emitterWidth, 3.0f);
  EXPECT_EQ(s.emitterHeight, 4.0f);
  EXPECT_EQ(s.emitterAngle, 0.25f);
  EXPECT_EQ(system->getEmissionRate(), 40u);
  EXPECT_EQ(s.blendMode, 1);
  EXPECT_EQ(s.spreadMin, 0.5f);
  EXPECT_EQ(s.spreadMax, 1.5f);
  EXPECT_TRUE(s.spreadRelative);
  EXPECT_TRUE(s.spinByDirection);
  EXPECT_EQ(s.lifeMin, 0.8f);
  EXPECT_EQ(s.lifeMax, 1.6f);
  EXPECT_EQ(s.gravityMax, 40.0f);
  EXPECT_EQ(s.windMin, -1.0f);
  EXPECT_EQ(s.radialMin, 5.0f);
  EXPECT_EQ(s.tangentialMax, 8.0f);
  EXPECT_EQ(s.velocityMax, 80.0f);
  EXPECT_EQ(s.spinEnd, 4.0f);
  EXPECT_EQ(s.spinVariation, 1.0f);
  EXPECT_EQ(s.sizeEnd, 0.2f);
  EXPECT_EQ(s.sizeVariation, 0.5f);
  // Bytes become fractions of 255.
  EXPECT_FLOAT_EQ(s.startColor[0], 128 / 255.0f);
  EXPECT_FLOAT_EQ(s.startColor[1], 64 / 255.0f);
  EXPECT_FLOAT_EQ(s.startColor[2], 32 / 255.0f);
  EXPECT_FLOAT_EQ(s.startColor[3], 1.0f);
  EXPECT_FLOAT_EQ(s.endColor[0], 1.0f);
  EXPECT_EQ(s.endColor[3], 0.0f);
  EXPECT_EQ(s.colorVariation, 0.3f);
  EXPECT_EQ(s.alphaVariation, 1.0f);

  // Lines that do not parse change nothing; the last good line of a key wins; keys are whole words
  // of their exact case, and a first word too long for a key is none.
  const std::string longWord(150, 'x');
  auto odd = make(
      "size 2 x 3\n"
      "max_particles lots\n"
      "max_particles 99999999999\n"
      "color FFFFFFFF\n"
      "color 1FFFFFFFF 0 0 0\n"
      "blend_mode\n"
      "fps 12\n"
      "fps 20\n"
      "fps twenty\n"
      "Emit_per_sec 5\n"
      "emit_per_sec5\n"
      "gravity 3\n" +
      longWord + " 9\n" + longWord + "max_particles 9\n");
  const aParticleSettings& o = odd->getSettings();
  EXPECT_EQ(o.sizeStart, defaults.sizeStart);
  EXPECT_EQ(o.sizeEnd, defaults.sizeEnd);
  EXPECT_EQ(o.sizeVariation, defaults.sizeVariation);
  EXPECT_EQ(o.maxParticles, 100u);
  EXPECT_EQ(o.startColor[0], 1.0f);
  EXPECT_EQ(o.endColor[3], 0.0f);
  EXPECT_EQ(o.blendMode, 0);
  EXPECT_EQ(o.fps, 20u);
  EXPECT_EQ(o.emissionRate, 30u);
  EXPECT_EQ(o.gravityMin, 0.0f);
  EXPECT_EQ(o.gravityMax, 0.0f);
  // Each line that changed nothing is logged with its file; the lines that were taken are not.
  auto ignored = [this](const std::string& line) {
    for (const std::string& logged : log->lines()) {
      const std::string tail = ".psi: " + line;
      if (logged.rfind("aParticleSystem. Line ignored in ", 0) == 0 && logged.size() > tail.size() &&
          logged.compare(logged.size() - tail.size(), tail.size(), tail) == 0) {
        return true;
      }
    }
    return false;
  };
  for (const std::string& line : {std::string("size 2 x 3"), std::string("max_particles lots"), std::string("blend_mode"),
                                   std::string("fps twenty"), std::string("Emit_per_sec 5"), std::string("emit_per_sec5"),
                                   std::string("gravity 3"), longWord + " 9"}) {
    EXPECT_TRUE(ignored(line)) << line;
  }
  EXPECT_FALSE(ignored("fps 12"));
  EXPECT_FALSE(ignored("fps 20"));
}

TEST_F(ParticleSystem, TheLiveCountNeverPassesTheCapOrAThousand) {
  open();
  struct Case {
    const char* file;
    uint32_t emitted;
  } cases[] = {
      {"max_particles 5000\n", 1000},
      {"max_particles 0\n", 0},
      {"max_particles 10\n", 10},
      {"max_particles -1\n", 1000},
  };
  for (const Case& c : cases) {
    log->clear();
    auto system = make(c.file);
    // A value past the thousand is held there, and says so.
    EXPECT_EQ(log->contains(" held at 1000"), std::string(c.file).find("000") != std::string::npos ||
                                                  std::string(c.file).find("-1") != std::string::npos)
        << c.file;
    system->emit(5000);
    EXPECT_EQ(system->getLiveCount(), c.emitted) << c.file;
    EXPECT_EQ(particles(*system).size(), c.emitted) << c.file;
    // A running emitter stops quietly at the cap.
    system->start(100, 100);
    for (int i = 0; i < 10; ++i) system->update(0.1f);
    EXPECT_EQ(system->getLiveCount(), c.emitted) << c.file;
  }
}

TEST_F(ParticleSystem, TheEmitterLifeChoosesBurstEndlessOrTimedEmission) {
  open();
  // A burst per start, and the system ends when its particles have died.
  auto burst = make("emitter_life 0\nemit_per_sec 7\nparticle_life 1 1\n");
  burst->start(50, 50);
  EXPECT_EQ(burst->getLiveCount(), 7u);
  EXPECT_FALSE(burst->isEmitting());
  std::vector<const aParticle*> first = particles(*burst);
  for (int i = 0; i < 4; ++i) burst->update(0.25f);
  EXPECT_EQ(burst->getLiveCount(), 0u);
  burst->start(60, 60);
  EXPECT_EQ(burst->getLiveCount(), 7u);
  // The dead particles' records are used again.
  std::set<const aParticle*> reused(first.begin(), first.end());
  for (const aParticle* p : particles(*burst)) EXPECT_EQ(reused.count(p), 1u);

  // Below 0: emits until cleared.
  auto endless = make("emitter_life -1\nemit_per_sec 8\nparticle_life 0.5 0.5\n");
  endless->start(50, 50);
  EXPECT_EQ(endless->getLiveCount(), 0u);
  for (int i = 0; i < 400; ++i) endless->update(0.125f);
  EXPECT_TRUE(endless->isEmitting());
  EXPECT_GT(endless->getLiveCount(), 0u);
  endless->clear();
  EXPECT_FALSE(endless->isEmitting());
  EXPECT_EQ(endless->getLiveCount(), 0u);
  EXPECT_EQ(endless->getTime(), 0.0f);

  // Above 0: that many seconds of emission, one particle per eighth of a second here.
  auto timed = make("emitter_life 0.5\nemit_per_sec 8\nparticle_life 10 10\n");
  timed->start(50, 50);
  std::vector<uint32_t> counts;
  for (int i = 0; i < 6; ++i) {
    timed->update(0.125f);
    counts.push_back(timed->getLiveCount());
  }
  EXPECT_EQ(counts, (std::vector<uint32_t>{1, 2, 3, 4, 4, 4}));
  EXPECT_FALSE(timed->isEmitting());

  // A fraction of a particle carries over to the next update.
  auto slow = make("emitter_life -1\nemit_per_sec 2\nparticle_life 10 10\n");
  slow->start(50, 50);
  counts.clear();
  for (int i = 0; i < 4; ++i) {
    slow->update(0.375f);
    counts.push_back(slow->getLiveCount());
  }
  EXPECT_EQ(counts, (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST_F(ParticleSystem, AFixedFrameRateTakesOneStepPerUpdateAndKeepsTheRest) {
  open();
  // 30 frames a second with updates of a tenth: a thirtieth per call.
  auto thirty = make("fps 30\n");
  for (int i = 1; i <= 3; ++i) {
    thirty->update(0.1f);
    EXPECT_NEAR(thirty->getTime(), i / 30.0f, 1e-6f);
  }

  // Four frames a second with updates of 0.375 s: the rest grows by an eighth per call and is
  // worked off by later calls, one step each.
  auto four = make("fps 4\n");
  four->update(0.125f);
  EXPECT_EQ(four->getTime(), 0.0f);  // less than one step: nothing happens
  four->update(0.25f);
  EXPECT_EQ(four->getTime(), 0.25f);
  for (int i = 0; i < 3; ++i) four->update(0.375f);
  EXPECT_EQ(four->getTime(), 1.0f);
  four->update(0.0f);
  four->update(0.0f);
  EXPECT_EQ(four->getTime(), 1.5f);
  four->update(0.0f);
  EXPECT_EQ(four->getTime(), 1.5f);

  // Clearing drops the rest.
  four->update(0.2f);
  four->clear();
  four->update(0.1f);
  EXPECT_EQ(four->getTime(), 0.0f);

  // Without a frame rate each update is one step of its own length.
  auto unpaced = make("fps 0\n");
  unpaced->update(0.3f);
  unpaced->update(0.05f);
  EXPECT_FLOAT_EQ(unpaced->getTime(), 0.35f);
}

TEST_F(ParticleSystem, AParticleDiesInTheUpdateThatBringsItsAgeToItsLife) {
  open();
  auto system = make("emitter_life 0\nemit_per_sec 1\nparticle_life 0.5 0.5\n");
  system->start(10, 10);
  system->update(0.25f);
  EXPECT_EQ(system->getLiveCount(), 1u);
  system->update(0.25f);
  EXPECT_EQ(system->getLiveCount(), 0u);
  EXPECT_EQ(system->getParticles(), nullptr);
}

TEST_F(ParticleSystem, EachEmitterTypePlacesItsParticlesInItsShape) {
  open();
  const float ex = 400, ey = 300;
  struct Case {
    const char* file;
    // Checks one particle, relative to the emitter point.
    std::function<void(const aParticle&, float dx, float dy)> check;
  } cases[] = {
      {"emitter_type 0\nemitter_size 0 0\n",
       [](const aParticle& p, float dx, float dy) {
         EXPECT_EQ(dx, 0.0f);
         EXPECT_EQ(dy, 0.0f);
         EXPECT_EQ(p.originX, 400.0f);
       }},
      {"emitter_type 5\nemitter_size 10 20\n",
       [](const aParticle& p, float dx, float dy) {
         float r = std::hypot(dx, dy);
         EXPECT_GE(r, 10.0f - 1e-3f);
         EXPECT_LE(r, 20.0f + 1e-3f);
         // Out along its own heading, from the emitter as its origin.
         EXPECT_NEAR(dx, r * p.dirX, 1e-3f);
         EXPECT_NEAR(dy, r * p.dirY, 1e-3f);
         EXPECT_EQ(p.originY, 300.0f);
       }},
      {"emitter_type 2\nemitter_size 10 30\nemitter_angle 0.5\n",
       [](const aParticle& p, float dx, float dy) {
         // On the line through the emitter at the emitter angle, from 10 before to 30 after it.
         float along = dx * std::cos(0.5f) + dy * std::sin(0.5f);
         float across = dx * std::sin(0.5f) - dy * std::cos(0.5f);
         EXPECT_NEAR(across, 0.0f, 1e-3f);
         EXPECT_GE(along, -10.0f - 1e-3f);
         EXPECT_LE(along, 30.0f + 1e-3f);
         EXPECT_EQ(p.originX, p.x);
       }},
      {"emitter_type 1\nemitter_size 20 5\nemitter_angle 0.3\n",
       [](const aParticle& p, float dx, float dy) {
         // Inside the rectangle of half-sizes 20 and 5 turned by the emitter angle.
         float along = dx * std::cos(0.3f) + dy * std::sin(0.3f);
         float across = dx * std::sin(0.3f) - dy * std::cos(0.3f);
         EXPECT_LE(std::fabs(along), 20.0f + 1e-3f);
         EXPECT_LE(std::fabs(across), 5.0f + 1e-3f);
         EXPECT_EQ(p.originY, p.y);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto system = make(std::string(c.file) + "max_particles 200\n");
    system->start(ex, ey);
    system->emit(200);
    float farthest = 0;
    for (const aParticle* p : particles(*system)) {
      c.check(*p, p->x - ex, p->y - ey);
      farthest = std::max(farthest, std::hypot(p->x - ex, p->y - ey));
    }
    // The particles fill the shape rather than sit at one place in it.
    if (system->getSettings().emitterHeight > 0) {
      EXPECT_GT(farthest, system->getSettings().emitterHeight * 0.75f);
    }
  }
}

TEST_F(ParticleSystem, ParticlesMoveGrowSpinAndFadeOverTheirLife) {
  open();
  auto system = make(
      "emitter_life 0\nemit_per_sec 1\nparticle_life 1 1\nspread 0 0\nvelocity 10 10\n"
      "gravity 4 4\nwind 2 2\nsize 1 3 0\nspin 0 2 0\ncolor FF000000 00FF8000 0 0\n");
  system->start(100, 100);
  const aParticle* p = system->getParticles();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->velX, 10.0f);
  EXPECT_EQ(p->size, 1.0f);
  system->update(0.5f);
  // Velocity first takes the accelerations, then moves the particle.
  EXPECT_FLOAT_EQ(p->velX, 11.0f);
  EXPECT_FLOAT_EQ(p->velY, 2.0f);
  EXPECT_FLOAT_EQ(p->x, 105.5f);
  EXPECT_FLOAT_EQ(p->y, 101.0f);
  EXPECT_FLOAT_EQ(p->size, 2.0f);
  EXPECT_FLOAT_EQ(p->rotation, 1.0f);
  EXPECT_FLOAT_EQ(p->color[0], 0.5f);
  EXPECT_FLOAT_EQ(p->color[1], 0.5f * 128 / 255.0f);
  EXPECT_FLOAT_EQ(p->color[3], 0.5f);
  // The heading follows the particle's path from its origin.
  EXPECT_FLOAT_EQ(std::atan2(p->dirY, p->dirX), std::atan2(1.0f, 5.5f));

  // Turned by direction, a particle faces where it goes.
  auto facing = make("emitter_life 0\nemit_per_sec 1\nspin_by_dir 1\nspread 1 1\nvelocity 10 10\ngravity 50 50\n");
  facing->start(100, 100);
  const aParticle* q = facing->getParticles();
  EXPECT_FLOAT_EQ(q->rotation, 1.0f);
  facing->update(0.5f);
  EXPECT_FLOAT_EQ(q->rotation, std::atan2(q->velY, q->velX));
}

TEST_F(ParticleSystem, MovingTheEmitterLeavesParticlesAndTurnsRelativeSpread) {
  open();
  auto system = make("emitter_life -1\nemit_per_sec 4\nspread_relative 1\nspread 0 0\nvelocity 1 1\nparticle_life 9 9\n");
  system->start(100, 100);
  system->emit(1);
  const aParticle* first = system->getParticles();
  // A still emitter: the fixed turn alone.
  EXPECT_NEAR(first->dirX, -1.0f, 1e-5f);

  system->moveTo(100, 200);
  EXPECT_EQ(first->y, 100.0f);
  // Emitted at the new point, heading back along the emitter's way.
  system->update(0.25f);
  const aParticle* second = system->getParticles();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->y, 200.0f);
  EXPECT_NEAR(second->dirX, 0.0f, 1e-5f);
  EXPECT_NEAR(second->dirY, -1.0f, 1e-5f);

  // The update ends with the emitter at rest.
  system->emit(1);
  EXPECT_NEAR(system->getParticles()->dirX, -1.0f, 1e-5f);
}

TEST_F(ParticleSystem, LiveParticlesAreDrawnWhereTheyAreWithTheirImageAndColour) {
  open();
  auto system = make(std::string(kStill) + "velocity 100 100\nspread 0 0\nemit_per_sec 2\n");
  system->setImage(plainImage(0xFFFFFFFF, 8, 4), nullptr);
  system->start(200, 200);
  std::vector<uint32_t> pixels = draw({system.get()});
  EXPECT_TRUE(nearColor(at(pixels, 200, 200), 0xFFFFFF));
  EXPECT_TRUE(nearColor(at(pixels, 197, 201), 0xFFFFFF));  // the image's own size about the point
  EXPECT_TRUE(nearColor(at(pixels, 200, 204), 0x000000));
  EXPECT_TRUE(nearColor(at(pixels, 206, 200), 0x000000));

  // Moved on by the update; nothing is left at the emitter.
  system->update(0.5f);
  pixels = draw({system.get()});
  EXPECT_TRUE(nearColor(at(pixels, 250, 200), 0xFFFFFF));
  EXPECT_TRUE(nearColor(at(pixels, 200, 200), 0x000000));

  // A quarter turn stands the wide picture up; the size scales it.
  auto turned = make(std::string(kStill) + "spin 1.5707964 1.5707964 0\nsize 2 2 0\n");
  turned->setImage(plainImage(0xFFFFFFFF, 8, 4), nullptr);
  turned->start(300, 300);
  pixels = draw({turned.get()});
  EXPECT_TRUE(nearColor(at(pixels, 300, 306), 0xFFFFFF));
  EXPECT_TRUE(nearColor(at(pixels, 300, 294), 0xFFFFFF));
  EXPECT_TRUE(nearColor(at(pixels, 306, 300), 0x000000));

  // Only the source rectangle of the image is drawn.
  std::vector<uint32_t> halves;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) halves.push_back(x < 8 ? 0xFFFF0000 : 0xFF00FF00);
  }
  images.push_back(std::make_unique<aImage>(writePicture("halves.png", 16, 16, halves), 0, kImageFormat8888));
  auto part = make(kStill);
  aRect right{8, 0, 8, 16};
  part->setImage(images.back().get(), &right);
  part->start(100, 100);
  pixels = draw({part.get()});
  EXPECT_TRUE(nearColor(at(pixels, 101, 100), 0x00FF00));
  EXPECT_TRUE(nearColor(at(pixels, 101, 106), 0x00FF00));
  EXPECT_TRUE(nearColor(at(pixels, 109, 100), 0x000000));

  // Without an image nothing is drawn, though the system lives on.
  auto bare = make(kStill);
  bare->start(400, 400);
  pixels = draw({bare.get()});
  EXPECT_TRUE(nearColor(at(pixels, 400, 400), 0x000000));
  bare->update(0.5f);
  EXPECT_EQ(bare->getLiveCount(), 1u);
}

TEST_F(ParticleSystem, AdditiveBlendingBrightensOverlapsAndTheBlendModeIsRestored) {
  open();
  struct Case {
    int blendMode;
    int particles;
    uint32_t expected;
  } cases[] = {
      {0, 3, 0x404040},  // opaque particles cover one another
      {1, 1, 0x404040},
      {1, 2, 0x808080},
      {1, 3, 0xC0C0C0},
  };
  for (const Case& c : cases) {
    auto system = make("emitter_life 0\nvelocity 0 0\nparticle_life 9 9\ncolor FF404040 FF404040 0 0\nemit_per_sec " +
                       std::to_string(c.particles) + "\nblend_mode " + std::to_string(c.blendMode) + "\n");
    system->setImage(plainImage(0xFFFFFFFF), nullptr);
    system->start(300, 200);
    for (int before : {0, 1}) {
      std::vector<uint32_t> pixels = draw({system.get()}, 0xFF000000, before);
      EXPECT_TRUE(nearColor(at(pixels, 300, 200), c.expected)) << c.blendMode << " x" << c.particles;
      EXPECT_TRUE(nearColor(at(pixels, 320, 200), 0x000000));
    }
  }

  // A failed draw is logged and still puts the mode back.
  auto system = make(std::string(kStill) + "blend_mode 1\n");
  system->setImage(plainImage(0xFFFFFFFF), nullptr);
  system->start(300, 200);
  server->setBlendMode(0);
  qpTestFailNextIndexedDraw();
  server->beginFrame();
  system->render();
  EXPECT_EQ(server->getBlendMode(), 0);
  server->endFrame();
  EXPECT_TRUE(log->contains("aParticleSystem. Render error (D3DERR_INVALIDCALL)"));
}

TEST_F(ParticleSystem, ColourChannelsAndSizesOutOfRangeAreHeldAtTheirLimits) {
  open();
  const uint32_t grey = 0xFF808080;
  struct Case {
    const char* lines;
    std::function<bool(const aParticle&)> outOfRange;
    uint32_t expected;
  } cases[] = {
      {"color 00000000 FFFFFFFF 1000 1000\n",
       [](const aParticle& p) { return p.color[0] > 1 && p.color[3] > 1; }, 0xFFFFFF},
      {"color FFFFFFFF FF000000 1000 0\n", [](const aParticle& p) { return p.color[2] < 0; }, 0x000000},
      {"color FFFFFFFF 00FFFFFF 0 1000\n", [](const aParticle& p) { return p.color[3] < 0; }, 0x808080},
      {"size 1 -1 1000\n", [](const aParticle& p) { return p.size < 0; }, 0x808080},
  };
  for (const Case& c : cases) {
    auto system = make(std::string(kStill) + c.lines);
    system->setImage(plainImage(0xFFFFFFFF), nullptr);
    system->start(300, 300);
    ASSERT_TRUE(c.outOfRange(*system->getParticles())) << c.lines;
    EXPECT_TRUE(nearColor(at(draw({system.get()}, grey), 300, 300), c.expected)) << c.lines;
  }
}

TEST_F(ParticleSystem, CopiesShareTheImageAndPlayOnTheirOwn) {
  open();
  auto tmpl = make("emitter_life -1\nemit_per_sec 10\nmax_particles 12\nvelocity 0 0\ncolor FF00FF00 FF00FF00 0 0\n");
  const aImage* picture = plainImage(0xFFFFFFFF);
  tmpl->setImage(picture, nullptr);
  tmpl->emit(3);
  EXPECT_EQ(aParticleSystem::sharedBuffers().users, 1u);

  auto copy = std::make_unique<aParticleSystem>(*tmpl);
  EXPECT_EQ(aParticleSystem::sharedBuffers().users, 2u);
  EXPECT_EQ(copy->getSettings().maxParticles, 12u);
  EXPECT_EQ(copy->getEmissionRate(), 10u);
  EXPECT_EQ(copy->getLiveCount(), 0u);
  EXPECT_FALSE(copy->isEmitting());
  ASSERT_NE(copy->getImage(), nullptr);
  EXPECT_NE(copy->getImage(), picture);
  EXPECT_EQ(copy->getImage()->getData(), picture->getData());

  copy->clear();
  copy->start(500, 100);
  copy->update(1.0f);
  EXPECT_EQ(copy->getLiveCount(), 10u);
  EXPECT_EQ(tmpl->getLiveCount(), 3u);
  tmpl.reset();
  // The copy holds its own handle on the picture.
  EXPECT_TRUE(nearColor(at(draw({copy.get()}), 500, 100), 0x00FF00));

  copy->setImage(nullptr, nullptr);
  EXPECT_EQ(copy->getImage(), nullptr);
  copy.reset();
  EXPECT_EQ(aParticleSystem::sharedBuffers().users, 0u);
  EXPECT_EQ(aParticleSystem::sharedBuffers().vertexBuffer, nullptr);
}

TEST_F(ParticleSystem, WithoutBuffersSystemsSimulateAndDrawNothing) {
  // No graphics server yet: the buffers cannot be made.
  auto early = make(kStill);
  EXPECT_TRUE(log->contains("aParticleSystem. Vertex buffer creation failed (D3DERR_INVALIDCALL)"));
  EXPECT_EQ(aParticleSystem::sharedBuffers().vertexBuffer, nullptr);
  early->start(100, 100);
  early->update(0.5f);
  EXPECT_EQ(early->getLiveCount(), 1u);

  open();
  early->setImage(plainImage(0xFFFFFFFF), nullptr);
  EXPECT_TRUE(nearColor(at(draw({early.get()}), 100, 100), 0x000000));
  // The next system to join makes them.
  auto later = make(kStill);
  EXPECT_NE(aParticleSystem::sharedBuffers().vertexBuffer, nullptr);
  EXPECT_EQ(aParticleSystem::sharedBuffers().users, 2u);
  EXPECT_TRUE(nearColor(at(draw({early.get()}), 100, 100), 0xFFFFFF));

  // A render that cannot lock the buffer draws nothing and leaves the blend mode alone.
  BYTE* held = nullptr;
  ASSERT_EQ(aParticleSystem::sharedBuffers().vertexBuffer->Lock(0, 0, &held, 0), D3D_OK);
  later->setImage(plainImage(0xFFFFFFFF), nullptr);
  later->start(200, 200);
  EXPECT_TRUE(nearColor(at(draw({later.get()}), 200, 200), 0x000000));
  EXPECT_TRUE(log->contains("aParticleSystem. Vertex buffer lock failed on render (D3DERR_INVALIDCALL)"));
  aParticleSystem::sharedBuffers().vertexBuffer->Unlock();
}
