// The title scene with small pictures and templates written by the test, on a real graphics server.
#include "game/screens/title_screen.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/gfx/a_particlesystem.h"
#include "game/core/names.h"
#include "game/services/particles_manager.h"
#include "platform/crt.h"
#include "tests/engine/gfx/server_fixture.h"

#include <gtest/gtest.h>

namespace {

// Neither black nor any colour the tests clear to, so a pixel of this value shows that a picture
// really landed there.
const uint32_t kInk = 0xFF102030u;

// Each test writes its pictures, particle templates and signature file into a fresh temporary
// folder, then builds a TitleScreen on a real graphics server.
class Title : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    open();
    // A fixed seed makes the flock sizes and bird speeds drawn from the runtime's random numbers
    // repeat from run to run.
    crtSrand(9);
    folder = qp2dtest::makeTempDir("title");
  }
  void TearDown() override {
    // The title goes first because it hands its smoke instance back to the particles manager. The
    // manager, the images and the shared particle buffers then go before the server they draw
    // with.
    title.reset();
    particles.Clear();
    images.reset();
    aParticleSystem::sharedBuffers().reset();
    ServerFixture::TearDown();
  }

  // Pictures of the title group: name -> (width, height, colour).
  void pictures(const std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t>>& list) {
    // Each picture is one flat colour, and its list line asks for the 8888 format. A fresh image
    // manager loads the whole list into the title group.
    std::string lines;
    for (const auto& [name, width, height, colour] : list) {
      writePicture(name + ".png", width, height, std::vector<uint32_t>(width * height, colour));
      lines += name + ".png 8888 8888\n";
    }
    qp2dtest::writeFile(folder + "title.txt", lines);
    images = std::make_unique<aImageManager>();
    images->loadImageList(folder + "title.txt", names::kTitleGroup);
  }
  // The template is registered under the name "smoke" with no image, which is the name the title
  // looks up.
  void smoke(const std::string& particleFile) {
    qp2dtest::writeFile(folder + "smoke.psi", particleFile);
    qp2dtest::writeFile(folder + "Config.ini", "[smoke]\nfile = smoke.psi\nimage = none\n");
    particles.LoadTemplates(folder, folder + "Config.ini", images.get());
  }
  // The signature file is always written, empty by default, so the constructor always finds a file
  // to read.
  TitleScreen& make(const std::string& signature = "") {
    qp2dtest::writeFile(folder + "signature.txt", signature);
    title = std::make_unique<TitleScreen>(images.get(), &particles, folder + "signature.txt");
    return *title;
  }
  // Clearing to black each frame means any other pixel was drawn by the title itself.
  std::vector<uint32_t> render() {
    server->setClearColor(0xFF000000);
    server->beginFrame();
    title->Render();
    server->endFrame();
    return frame();
  }

  // An empty manager by default, so make() works in the tests that write no pictures.
  std::unique_ptr<aImageManager> images = std::make_unique<aImageManager>();
  ParticlesManager particles;
  std::unique_ptr<TitleScreen> title;
};

TEST_F(Title, WithoutPicturesOrSmokeItRunsAndDrawsNothing) {
  TitleScreen& t = make("1 2 3 4\n");
  EXPECT_EQ(t.GetSmoke(), nullptr);
  EXPECT_TRUE(t.GetBirds().empty());
  EXPECT_TRUE(log->contains("partile system <smoke> not found"));
  // Twenty seconds is long enough for flocks to come due. With no bird picture there is nothing to
  // copy, so none appear.
  for (int i = 0; i < 20; ++i) t.Update(1.0f);  // flocks are due, but there is no bird to copy
  EXPECT_TRUE(t.GetBirds().empty());
  for (uint32_t pixel : render()) ASSERT_EQ(pixel, 0xFF000000u);
}

TEST_F(Title, TheSmokeIsRunAheadAndASmokeThatEmitsNothingIsNot) {
  smoke("emitter_life -1\nemit_per_sec 20\nparticle_life 5 5\nvelocity 0 0\n");
  TitleScreen& t = make();
  ASSERT_NE(t.GetSmoke(), nullptr);
  EXPECT_NEAR(t.GetSmoke()->getTime(), names::kTitleSmokePreRun, 0.01);
  // More than 50 live particles show the system was really stepped ahead, not merely given a later
  // clock.
  EXPECT_GT(t.GetSmoke()->getLiveCount(), 50u);
  ASSERT_EQ(particles.GetInstances().size(), 1u);
  // The instance is on the owner-drawn layer, so the title draws the smoke itself.
  EXPECT_EQ(particles.GetInstances().front().layer, ParticlesManager::kOwnerDrawn);
  title.reset();
  EXPECT_TRUE(particles.GetInstances().empty());  // handed back

  // With zero emission the title skips the run ahead, leaves the clock at 0 and writes a line to
  // the log.
  smoke("emitter_life -1\nemit_per_sec 0\n");
  EXPECT_EQ(make().GetSmoke()->getTime(), 0.0f);
  EXPECT_TRUE(log->contains("TitleScreen: the smoke emits nothing"));
}

TEST_F(Title, SignatureLinesNeedFourNumbers) {
  // "5 6 7" and "nothing" are dropped. The fifth number on the last line is ignored, and negative
  // values are kept.
  TitleScreen& t = make("1 2 3 4\n5 6 7\nnothing\n-8 9 10 11 12\n");
  ASSERT_EQ(t.GetSignature().size(), 2u);
  EXPECT_EQ(t.GetSignature()[1].x, -8);
  EXPECT_EQ(t.GetSignature()[1].height, 11);
}

TEST_F(Title, TheSignatureIsWrittenRectangleByRectangle) {
  pictures({{names::kTitleSignatureImage, 40, 10, kInk}});
  TitleScreen& t = make("0 0 10 10\n20 0 10 10\n");
  const int x = static_cast<int>(names::kTitleSignaturePos[0]), y = static_cast<int>(names::kTitleSignaturePos[1]);
  // Just short of the start time nothing is drawn. The next 0.02 s crosses it and reveals only the
  // first rectangle.
  t.Update(names::kTitleSignatureStart - 0.01f);
  std::vector<uint32_t> pixels = render();
  EXPECT_EQ(at(pixels, x + 5, y + 5), 0xFF000000u);
  t.Update(0.02f);
  pixels = render();
  EXPECT_EQ(at(pixels, x + 5, y + 5), kInk);
  EXPECT_EQ(at(pixels, x + 25, y + 5), 0xFF000000u);
  // The picture has ink in columns 10 to 19 too, but no rectangle covers them.
  EXPECT_EQ(at(pixels, x + 15, y + 5), 0xFF000000u);  // between the rectangles: never
  // Each further step of this length reveals one more rectangle.
  t.Update(names::kTitleSignatureStep);
  pixels = render();
  EXPECT_EQ(at(pixels, x + 25, y + 5), kInk);
  // Restart hides the whole signature again.
  t.Restart();
  EXPECT_EQ(render()[static_cast<size_t>(y + 5) * 800 + x + 5], 0xFF000000u);
}

TEST_F(Title, FlocksFlyLeftAndLeaveAndANewFlockComesEveryInterval) {
  pictures({{names::kTitleBirdImage, 16 * names::kTitleBirdFrames, 8, kInk},
            {names::kTitleCloudsImage, 100, 20, 0xFFFFFFFFu}});
  TitleScreen& t = make();
  // The constructor already spawns a first flock of between 3 and 6 birds.
  const size_t first = t.GetBirds().size();
  EXPECT_GE(first, 3u);
  EXPECT_LE(first, 6u);
  t.SpawnFlock(7);
  ASSERT_EQ(t.GetBirds().size(), first + 7);
  for (const TitleScreen::Bird& bird : t.GetBirds()) {
    EXPECT_GE(bird.x, names::kTitleBirdStartX);
    EXPECT_GE(bird.speed, names::kTitleBirdSpeedMin);
    EXPECT_LE(bird.speed, names::kTitleBirdSpeedMax);
  }
  const TitleScreen::Bird before = t.GetBirds().front();
  t.Update(0.5f);
  // Birds move left by their speed times 40 for every second of update.
  EXPECT_FLOAT_EQ(t.GetBirds().front().x, before.x - before.speed * 0.5f * 40.0f);
  EXPECT_FLOAT_EQ(t.GetCloudOffset(), 0.5f * names::kTitleCloudSpeed);

  // Every bird crosses the screen and leaves; the flock that is due comes in from the right.
  t.Update(25.0f);
  EXPECT_GE(t.GetBirds().size(), 3u);
  EXPECT_LE(t.GetBirds().size(), 6u);
  for (const TitleScreen::Bird& bird : t.GetBirds()) EXPECT_GE(bird.x, names::kTitleBirdStartX);
  // The offset grows by the cloud speed each second and is wrapped by the clouds' width of 100.
  EXPECT_LT(t.GetCloudOffset(), 100.0f);  // wrapped by the clouds' width
}

}  // namespace
