/*
 * Builds and animates the title scene from the title image group. The constructor fetches the
 * pictures, cuts the bird sheet into a wing-beat animation, and reads the signature rectangles. It
 * then creates the smoke and runs it ahead, spawns the first flock, and calls Restart. Update
 * advances the scene clock, the three phase clocks, the cloud offset, the smoke and the birds, and
 * adds a new flock on a timer. Render draws the layers back to front. The fades, the pulses and
 * the signature all depend on those clocks.
 */
#include "game/screens/title_screen.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/gfx/a_particlesystem.h"
#include "engine/util/a_log.h"
#include "engine/util/a_stringlist.h"
#include "game/core/names.h"
#include "game/services/lookup_helpers.h"
#include "game/services/particles_manager.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Blend mode set only for the sun beam and the logo highlight.
const int32_t kAdditiveBlend = 1;
// Birds move this many pixels a second per unit of their speed.
const float kBirdPixelsPerSecond = 40.0f;
// The first flock has 3 to 6 birds.
const int kFirstFlockMin = 3;
// Added as crtRand() % 4, so the offsets run from 0 to 3.
const int kFirstFlockRange = 4;
// Phase clocks start somewhere in their first ten seconds.
const int kPhaseStartSteps = 1000;
// crtRand() % 1000 steps of 0.01 s give a start between 0.00 and 9.99 seconds.
const float kPhaseStartStep = 0.01f;

float clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// rand() scaled into min..max.
float randomBetween(float min, float max) {
  // crtRand() / CRT_RAND_MAX lies in 0..1, so either end can come out.
  return min + (max - min) * static_cast<float>(crtRand()) / static_cast<float>(CRT_RAND_MAX);
}

}  // namespace

TitleScreen::TitleScreen(aImageManager* images, ParticlesManager* particles, const std::string& signatureFile)
    : m_particles(particles) {
  getImages(images, names::kTitleGroup,
            {{names::kTitleSkyImage, &m_sky},
             {names::kTitleCloudsImage, &m_clouds},
             {names::kTitleShipImage, &m_ship},
             {names::kTitleSunbeamImage, &m_sunbeam},
             {names::kTitleTalvekImage, &m_talvek},
             {names::kTitleDolbrecImage, &m_dolbrec},
             {names::kTitleFrontImage, &m_front},
             {names::kTitleLogoImage, &m_logo},
             {names::kTitleLogoHighlightImage, &m_logoHighlight},
             {names::kTitleSignatureImage, &m_signatureImage},
             {names::kTitleBirdImage, &m_birdImage}});
  // The sheet needs at least one pixel per frame, or the frame width would be 0; otherwise no
  // animation is built.
  if (m_birdImage && m_birdImage->getWidth() >= names::kTitleBirdFrames) {
    // Frames lie side by side: a sheet 320 wide with 8 frames gives frames 40 wide, at full
    // height.
    m_birdAnim.createFromGrid(m_birdImage, nullptr, m_birdImage->getWidth() / names::kTitleBirdFrames,
                              m_birdImage->getHeight(), names::kTitleBirdFrames);
    m_birdAnim.setFrameTime(names::kTitleBirdFrameTime);
  }

  ReadSignature(signatureFile);

  // Created owner-drawn, so Render draws it itself between the ship and the sun beam; the
  // destructor hands it back.
  m_smoke = particles ? particles->Create(names::kSmokeParticles, names::kTitleSmokePos[0], names::kTitleSmokePos[1],
                                          ParticlesManager::kOwnerDrawn, false)
                      : nullptr;
  if (m_smoke) {
    const uint32_t rate = m_smoke->getEmissionRate();
    if (rate == 0) {
      writeLog("TitleScreen: the smoke emits nothing; it is not run ahead");
    } else {
      // Steps at the emission interval: a rate of 50 with a pre-run of 2 s gives 100 steps of 0.02
      // s.
      const float step = 1.0f / static_cast<float>(rate);
      const int steps = static_cast<int>(names::kTitleSmokePreRun * static_cast<float>(rate));
      for (int i = 0; i < steps; ++i) m_smoke->update(step);
    }
  }

  SpawnFlock(kFirstFlockMin + crtRand() % kFirstFlockRange);
  // Sets the clocks that the fades and the signature depend on, so the scene starts from its
  // beginning.
  Restart();
}

TitleScreen::~TitleScreen() {
  if (m_particles && m_smoke) m_particles->Remove(m_smoke);
}

void TitleScreen::ReadSignature(const std::string& file) {
  aStringList lines(file);
  for (lines.first(); !lines.isEnd(); lines.next()) {
    short x = 0, y = 0, width = 0, height = 0;
    // Lines without four whole numbers are skipped; width and height are read signed and stored
    // unsigned.
    if (std::sscanf(lines.getLine().c_str(), "%hd %hd %hd %hd", &x, &y, &width, &height) != 4) continue;
    aRect rect;
    rect.x = x;
    rect.y = y;
    rect.width = static_cast<uint16_t>(width);
    rect.height = static_cast<uint16_t>(height);
    m_signature.push_back(rect);
  }
}

void TitleScreen::Restart() {
  // Random starts keep the sway, the highlight pulse and the sun beam pulse out of step with each
  // other.
  for (float& phase : m_phase) phase = static_cast<float>(crtRand() % kPhaseStartSteps) * kPhaseStartStep;
  m_sceneClock = 0.0f;
}

void TitleScreen::SpawnFlock(int count) {
  // Without a wing beat there is no bird to copy.
  const int frames = m_birdAnim.getFrameCount();
  if (frames == 0) return;
  while (count > 0) {
    // A flock takes 1 to count/2 + 1 birds, which is never more than count, so exactly count birds
    // come out: from 5, first a flock of 1 to 3, then the rest.
    const int flock = crtRand() % (count / 2 + 1) + 1;
    count -= flock;
    // Each flock gets a random spot right of the start line and a random height; its birds scatter
    // around that spot.
    const float baseX = names::kTitleBirdStartX + randomBetween(0.0f, names::kTitleFlockSpread[0]);
    const float baseY = randomBetween(names::kTitleBirdTopMin, names::kTitleBirdTopMax);
    for (int i = 0; i < flock; ++i) {
      Bird bird;
      bird.anim = m_birdAnim;
      // A random start frame keeps the birds of one flock from beating their wings in step.
      bird.anim.setFrame(static_cast<uint16_t>(crtRand() % frames), 0);
      bird.anim.reset();
      bird.x = baseX + randomBetween(0.0f, names::kTitleFlockSpread[0]);
      bird.y = baseY + randomBetween(-names::kTitleFlockSpread[1], names::kTitleFlockSpread[1]);
      bird.speed = randomBetween(names::kTitleBirdSpeedMin, names::kTitleBirdSpeedMax);
      m_birds.push_back(bird);
    }
  }
}

void TitleScreen::Update(float dt) {
  m_sceneClock += dt;
  for (float& phase : m_phase) phase += dt;
  if (m_clouds && m_clouds->getWidth() > 0) {
    // fmod keeps the offset in 0..width, so tiling from -offset always covers the left edge.
    m_cloudOffset = std::fmod(m_cloudOffset + names::kTitleCloudSpeed * dt, static_cast<float>(m_clouds->getWidth()));
  }
  if (m_smoke) m_smoke->update(dt);
  for (auto it = m_birds.begin(); it != m_birds.end();) {
    it->anim.update(dt);
    it->x -= it->speed * dt * kBirdPixelsPerSecond;
    // A bird is dropped only once its whole frame has passed the left edge.
    if (it->x <= -static_cast<float>(it->anim.getFrameWidth())) {
      it = m_birds.erase(it);
    } else {
      ++it;
    }
  }
  m_flockTimer += dt;
  // The timer restarts at zero rather than keeping the overshoot, so flocks come at least one
  // interval apart.
  if (m_flockTimer >= names::kTitleFlockInterval) {
    m_flockTimer = 0.0f;
    SpawnFlock(kFirstFlockMin + crtRand() % kFirstFlockRange);
  }
}

void TitleScreen::DrawLayer(const aImage* image, const float* position, float alpha) const {
  // A missing image or an alpha of 0 or less draws nothing; position is an x, y pair.
  if (image && alpha > 0.0f) image->drawAt(position[0], position[1], whiteWithAlpha(alpha));
}

void TitleScreen::Render() {
  aGraphServer* server = appGraphServer();
  if (!server) return;
  const float full[2] = {0.0f, 0.0f};
  DrawLayer(m_sky, full, 1.0f);

  if (m_clouds && m_clouds->getWidth() > 0) {
    // Copies of the cloud strip are laid side by side from -offset until they reach the sky's
    // right edge.
    for (float x = -m_cloudOffset; x < names::kTitleSkyRight; x += m_clouds->getWidth()) {
      m_clouds->drawAt(x, names::kTitleCloudsY, whiteWithAlpha(1.0f));
    }
  }
  for (const Bird& bird : m_birds) bird.anim.drawAt(bird.x, bird.y, whiteWithAlpha(1.0f));

  if (m_ship) {
    // The ship rocks about its pivot by the sine of its phase clock times the sway factor.
    const float angle = std::sin(m_phase[0] * names::kTitleSwaySpeed) * names::kTitleSwayFactor;
    const aRect whole{0, 0, m_ship->getWidth(), m_ship->getHeight()};
    m_ship->draw(names::kTitleShipPos, &whole, whiteWithAlpha(1.0f), nullptr, angle, names::kTitleShipPivot);
  }
  if (m_smoke) m_smoke->render();

  // The current mode is saved and put back after each additive pass, so the later layers draw as
  // before.
  const int32_t blend = server->getBlendMode();
  server->setBlendMode(kAdditiveBlend);
  DrawLayer(m_sunbeam, names::kTitleSunbeamPos,
            names::kTitleSunbeamBase + names::kTitleSunbeamAmplitude * std::sin(m_phase[2] * names::kTitleSunbeamSpeed));
  server->setBlendMode(blend);

  // Rises from 0 at the fade start to 1 one fade duration later; before the start it is negative
  // and DrawLayer skips it.
  const float figures = (m_sceneClock - names::kTitleFiguresFadeStart) / names::kTitleFadeDuration;
  DrawLayer(m_talvek, names::kTitleTalvekPos, figures);
  DrawLayer(m_dolbrec, names::kTitleDolbrecPos, figures);
  DrawLayer(m_front, names::kTitleFrontPos, 1.0f);

  const float logo = clamp01((m_sceneClock - names::kTitleLogoFadeStart) / names::kTitleFadeDuration);
  DrawLayer(m_logo, names::kTitleLogoPos, logo);
  server->setBlendMode(kAdditiveBlend);
  // Scaled by the logo's alpha, so the pulse grows in only as the logo fades in.
  DrawLayer(m_logoHighlight, names::kTitleLogoPos,
            logo * (names::kTitleHighlightBase +
                    names::kTitleHighlightAmplitude * std::sin(m_phase[1] * names::kTitleHighlightSpeed)));
  server->setBlendMode(blend);

  if (m_signatureImage) {
    // One more rectangle of the handwriting every step once the signature starts.
    const float written = (m_sceneClock - names::kTitleSignatureStart) / names::kTitleSignatureStep;
    // A rectangle shows once the clock passes the start: written 2.5 shows 3 rectangles, and the
    // count stops at the list's size.
    const size_t shown = written <= 0.0f ? 0 : std::min(m_signature.size(), static_cast<size_t>(written) + 1);
    for (size_t i = 0; i < shown; ++i) {
      const aRect& part = m_signature[i];
      // Each rectangle is cut from the picture and placed at the signature position plus its own
      // offset.
      const float at[2] = {names::kTitleSignaturePos[0] + part.x, names::kTitleSignaturePos[1] + part.y};
      m_signatureImage->draw(at, &part, whiteWithAlpha(1.0f));
    }
  }
}
