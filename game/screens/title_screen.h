// The animated scene behind the main menu: sky and drifting clouds, flocks of birds, the ship
// swaying with smoke from its funnel, sun beams, the two figures and the logo fading in, and the
// signature written rectangle by rectangle. Lives from resource loading to shutdown; drawn in the
// title state while no credits or cut scene are shown.
#pragma once

#include "engine/gfx/a_anim.h"
#include "engine/gfx/a_rect.h"

#include <list>
#include <string>
#include <vector>

class aImage;
class aImageManager;
class aParticleSystem;
class ParticlesManager;

class TitleScreen {
 public:
  struct Bird {
    aAnim anim;
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;  // times 40 pixels a second
  };

  // Fetches the title pictures, reads the signature's rectangles, starts the smoke (run ahead so it
  // is already up) and the first flock. Missing pictures or templates leave their part out.
  TitleScreen(aImageManager* images, ParticlesManager* particles, const std::string& signatureFile);
  // Hands the smoke back to the particle manager.
  ~TitleScreen();
  TitleScreen(const TitleScreen&) = delete;
  TitleScreen& operator=(const TitleScreen&) = delete;

  void Update(float dt);
  void Render();
  // A fresh start when the game comes back to the title: new phases, the scene clock at 0.
  void Restart();
  // Flocks of birds, count birds in all, entering from the right.
  void SpawnFlock(int count);

  const std::list<Bird>& GetBirds() const { return m_birds; }
  const std::vector<aRect>& GetSignature() const { return m_signature; }
  const aParticleSystem* GetSmoke() const { return m_smoke; }
  float GetSceneClock() const { return m_sceneClock; }
  float GetCloudOffset() const { return m_cloudOffset; }

 private:
  void ReadSignature(const std::string& file);
  void DrawLayer(const aImage* image, const float* position, float alpha) const;

  ParticlesManager* m_particles = nullptr;
  aImage* m_sky = nullptr;
  aImage* m_clouds = nullptr;
  aImage* m_ship = nullptr;
  aImage* m_sunbeam = nullptr;
  aImage* m_talvek = nullptr;
  aImage* m_dolbrec = nullptr;
  aImage* m_front = nullptr;
  aImage* m_logo = nullptr;
  aImage* m_logoHighlight = nullptr;
  aImage* m_signatureImage = nullptr;
  aImage* m_birdImage = nullptr;
  // The wing beat every bird copies.
  aAnim m_birdAnim;
  std::list<Bird> m_birds;
  std::vector<aRect> m_signature;
  aParticleSystem* m_smoke = nullptr;
  float m_sceneClock = 0.0f;
  float m_cloudOffset = 0.0f;
  float m_phase[3] = {0.0f, 0.0f, 0.0f};
  float m_flockTimer = 0.0f;
};
