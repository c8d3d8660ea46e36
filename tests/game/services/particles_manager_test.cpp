// The particles manager on a real graphics server: templates from a configuration written by the
// test, instances made, updated, deleted and drawn by layer.
#include "game/services/particles_manager.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/gfx/a_particlesystem.h"
#include "platform/crt.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

namespace {

// One still particle, alive for half a second, drawn at the image's size.
const char kBurst[] =
    "emitter_life 0\nemit_per_sec 1\nvelocity 0 0\nparticle_life 0.5 0.5\nsize 1 1 0\ncolor FFFFFFFF FFFFFFFF 0 0\n";
// A steady emitter.
const char kSteady[] = "emitter_life -1\nemit_per_sec 10\nvelocity 0 0\nparticle_life 1 1\n";

class Particles : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    open();
    // A fixed seed makes any random particle values repeat from run to run.
    crtSrand(5);
    writePicture("red.png", 8, 8, std::vector<uint32_t>(64, 0xFFFF0000));
    writePicture("green.png", 8, 8, std::vector<uint32_t>(64, 0xFF00FF00));
    qp2dtest::writeFile(folder + "images.txt", "red.png 8888 8888\ngreen.png 8888 8888\n");
    // Held through a pointer so TearDown can destroy it at a chosen point: after the manager's
    // instances and before the shared-buffer check.
    images = std::make_unique<aImageManager>();
    images->loadImageList(folder + "images.txt", "");
    qp2dtest::writeFile(folder + "burst.psi", kBurst);
    qp2dtest::writeFile(folder + "steady.psi", kSteady);
  }
  void TearDown() override {
    // The order matters. The instances go first, then the images, and only then must the shared
    // particle buffers have no users left. Resetting them keeps that state from reaching the next
    // test.
    manager.Clear();
    images.reset();
    EXPECT_EQ(aParticleSystem::sharedBuffers().users, 0u);
    aParticleSystem::sharedBuffers().reset();
    ServerFixture::TearDown();
  }

  // Writes the configuration and reloads the templates from it. Each section's .psi file is looked
  // up under folder.
  void configure(const std::string& ini) {
    qp2dtest::writeFile(folder + "Config.ini", ini);
    manager.LoadTemplates(folder, folder + "Config.ini", images.get());
  }

  std::unique_ptr<aImageManager> images;
  ParticlesManager manager;
};

// "green" appears twice. The later section, a burst on green.png restricted to rect 2 2 4 4, is
// the one Create uses.
const char kTemplates[] =
    "[red]\nfile = burst.psi\nimage = red\n"
    "[green]\nfile = steady.psi\nimage = red\n"
    "[green]\nfile = burst.psi\nimage = green\nrect = 2 2 4 4\n";

TEST_F(Particles, TemplatesComeFromTheirSectionsAndALaterSectionReplaces) {
  configure(kTemplates);
  EXPECT_TRUE(manager.HasTemplate("red"));
  // The final argument asks for the instance to be removed once it finishes. Here it is false, so
  // it stays.
  aParticleSystem* green = manager.Create("green", 10, 20, 0, false);
  ASSERT_NE(green, nullptr);
  // 0 comes from burst.psi; steady.psi, named by the first "green", would give -1.
  EXPECT_EQ(green->getSettings().emitterLife, 0.0f);  // the second "green"
  // Create starts the system, so the one-per-second burst already has its particle out before any
  // Update.
  EXPECT_EQ(green->getLiveCount(), 1u);               // started: the burst is out
  EXPECT_EQ(green->getParticles()->x, 10.0f);
  ASSERT_NE(green->getImage(), nullptr);
  // green.png is green all over, so pixel (3, 3) holds green, which distinguishes it from the
  // first section's red image.
  EXPECT_EQ(green->getImage()->getPixel(3, 3), 0xFF00FF00u);

  // Loading again empties everything.
  configure("[red]\nfile = burst.psi\nimage = red\n");
  EXPECT_TRUE(manager.GetInstances().empty());
  EXPECT_FALSE(manager.HasTemplate("green"));
}

TEST_F(Particles, AnUnknownNameIsLoggedAndAddsNothing) {
  configure(kTemplates);
  EXPECT_EQ(manager.Create("smoke", 0, 0, 0, true), nullptr);
  // Matched letter for letter with the manager's log text, spelling included.
  EXPECT_TRUE(log->contains("Particles Manager: partile system <smoke> not found!"));
  EXPECT_TRUE(manager.GetInstances().empty());
}

TEST_F(Particles, AFinishedInstanceGoesInItsFrameOnlyWhenItAskedTo) {
  configure(kTemplates);
  aParticleSystem* kept = manager.Create("red", 0, 0, 0, false);
  manager.Create("red", 0, 0, 0, true);
  // Particles live 0.5 s. After 0.3 s both instances are still alive; after 0.6 s both are done.
  manager.Update(0.3f);
  EXPECT_EQ(manager.GetInstances().size(), 2u);
  manager.Update(0.3f);  // both finish in this step
  ASSERT_EQ(manager.GetInstances().size(), 1u);
  EXPECT_EQ(manager.GetInstances().front().system.get(), kept);
  // A finished instance stays as it is: no longer updated.
  const float time = kept->getTime();
  manager.Update(1.0f);
  EXPECT_EQ(kept->getTime(), time);
  EXPECT_EQ(manager.GetInstances().size(), 1u);
}

TEST_F(Particles, RemovingTwiceOrSomethingUnknownIsHarmless) {
  configure(kTemplates);
  aParticleSystem* first = manager.Create("red", 0, 0, 0, false);
  aParticleSystem* second = manager.Create("red", 0, 0, 0, false);
  manager.Remove(first);
  // A pointer already removed, and a null one, leave the list as it was.
  manager.Remove(first);
  manager.Remove(nullptr);
  ASSERT_EQ(manager.GetInstances().size(), 1u);
  EXPECT_EQ(manager.GetInstances().front().system.get(), second);
}

TEST_F(Particles, DrawByIdsDrawsOnlyTheLayersAskedFor) {
  configure("[red]\nfile = burst.psi\nimage = red\n[green]\nfile = burst.psi\nimage = green\n");
  manager.Create("red", 100, 100, 0, false);
  manager.Create("green", 200, 100, 1, false);
  // This layer is never drawn by DrawByIds, which the pixel at x 300 confirms in every case.
  manager.Create("red", 300, 100, ParticlesManager::kOwnerDrawn, false);

  // Each case draws through a different id list and records whether the red instance at (100, 100)
  // and the green one at (200, 100) should appear.
  struct Case {
    void (*draw)(ParticlesManager&);
    bool red;
    bool green;
  };
  const Case cases[] = {
      {[](ParticlesManager& m) { m.DrawByIds({0}); }, true, false},
      {[](ParticlesManager& m) { m.DrawByIds({1, 0}); }, true, true},
      // The owners' layer ends the list.
      {[](ParticlesManager& m) { m.DrawByIds({0, ParticlesManager::kOwnerDrawn, 1}); }, true, false},
      {[](ParticlesManager& m) { m.DrawByIds({}); }, false, false},
  };
  for (const Case& c : cases) {
    server->setClearColor(0xFF000000);
    server->beginFrame();
    c.draw(manager);
    server->endFrame();
    std::vector<uint32_t> pixels = frame();
    // A burst particle drawn at its 8x8 image's size covers the pixel at its own position.
    EXPECT_EQ(at(pixels, 100, 100) == 0xFFFF0000u, c.red);
    EXPECT_EQ(at(pixels, 200, 100) == 0xFF00FF00u, c.green);
    EXPECT_EQ(at(pixels, 300, 100), 0xFF000000u);  // owners draw their own
  }
}

}  // namespace
