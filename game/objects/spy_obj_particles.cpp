/*
 * Holds one particle system from the app's particles manager at the object's place. It is created
 * in LoadProperties and handed back to the manager before each reload, on ReleaseResources and on
 * destruction. HandBack nulls the pointer, so a second call does nothing. Draw renders the system
 * while the object is in the picture.
 */
#include "game/objects/spy_obj_particles.h"

#include "engine/gfx/a_particlesystem.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"
#include "game/services/particles_manager.h"

namespace {
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjParticlesClass, &SpyObjectFactory::Create<SpyObjParticles>);
}  // namespace

SpyObjParticles::SpyObjParticles(SpyObjectHost* room, const std::string& name) : SpyObject(room, name) {}

SpyObjParticles::~SpyObjParticles() { HandBack(); }

void SpyObjParticles::HandBack() {
  if (!m_system) return;
  ParticlesManager* particles = m_app ? m_app->GetParticlesManager() : nullptr;
  if (particles) particles->Remove(m_system);
  m_system = nullptr;
}

void SpyObjParticles::LoadProperties(aOptionsFile& file) {
  SpyObject::LoadProperties(file);
  // The keys are read again for every level: one effect at a time.
  HandBack();
  ParticlesManager* particles = m_app ? m_app->GetParticlesManager() : nullptr;
  if (particles) {
    // Placed at m_x and m_y as SpyObject::LoadProperties set them above, so the base call must
    // come first.
    m_system = particles->Create(objectkeys::String(file, names::kParticlesSystemKey), m_x, m_y,
                                 ParticlesManager::kOwnerDrawn, false);
  }
}

void SpyObjParticles::ReleaseResources() {
  HandBack();
  SpyObject::ReleaseResources();
}

bool SpyObjParticles::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjParticlesClass || SpyObject::IsKindOf(key);
}

void SpyObjParticles::Draw(uint32_t /*colour*/) {
  if (m_state == kInPicture && m_system) m_system->render();
}
