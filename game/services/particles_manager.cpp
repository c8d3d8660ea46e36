/*
 * Keeps particle templates by name and the running copies made from them in a list. LoadTemplates
 * must come first: it clears everything and builds one system per configuration section, with its
 * image cut to the section's rectangle when one is given. Create copies a template and gives the
 * copy the attach fields of m_recordTemplate. Update moves attached copies to their anchors and
 * advances unfinished ones. Finished copies that asked for it are erased. DrawByIds renders by
 * layer, and Clear, run by the destructor too, drops copies and templates alike.
 */
#include "game/services/particles_manager.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/gfx/a_particlesystem.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"

namespace {
bool isFinished(const aParticleSystem& system) { return !system.isEmitting() && system.getLiveCount() == 0; }
}  // namespace

ParticlesManager::ParticlesManager() = default;

ParticlesManager::~ParticlesManager() { Clear(); }

void ParticlesManager::LoadTemplates(const std::string& folder, const std::string& path, aImageManager* images) {
  Clear();
  // Only the attach flag is reset; the record's anchors and offsets stay as they were.
  m_recordTemplate.attached = false;
  aOptionsFile file(path);
  for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
    // The folder and the configured file name are joined as plain text.
    auto system = std::make_unique<aParticleSystem>(folder + file.getString(names::kParticleFileKey));
    aRect rect;
    const aRect* cut = nullptr;
    if (file.hasKey(names::kParticleRectKey)) {
      aShortRect read;
      strToRect(read, file.getString(names::kParticleRectKey));
      rect.x = read.x;
      rect.y = read.y;
      rect.width = static_cast<uint16_t>(read.width);
      rect.height = static_cast<uint16_t>(read.height);
      cut = &rect;
    }
    aImage* image = images ? images->getImage(file.getString(names::kParticleImageKey), "") : nullptr;
    system->setImage(image, cut);
    m_templates[file.getSectionName()] = std::move(system);
  }
}

aParticleSystem* ParticlesManager::Create(const std::string& name, float x, float y, int16_t layer, bool autoDelete) {
  auto found = m_templates.find(name);
  if (found == m_templates.end()) {
    writeLogThunk(("Particles Manager: partile system <" + name + "> not found!").c_str());
    return nullptr;
  }
  Instance instance;
  instance.attached = m_recordTemplate.attached;
  instance.anchorX = m_recordTemplate.anchorX;
  instance.anchorY = m_recordTemplate.anchorY;
  instance.offsetX = m_recordTemplate.offsetX;
  instance.offsetY = m_recordTemplate.offsetY;
  // The copy is cleared of whatever the template held, then started at (x, y).
  instance.system = std::make_unique<aParticleSystem>(*found->second);
  instance.system->clear();
  instance.system->start(x, y);
  instance.layer = layer;
  instance.autoDelete = autoDelete;
  m_instances.push_back(std::move(instance));
  // The returned pointer stays valid until Remove, an automatic delete in Update, or Clear.
  return m_instances.back().system.get();
}

void ParticlesManager::Remove(aParticleSystem* system) {
  for (auto it = m_instances.begin(); it != m_instances.end(); ++it) {
    if (it->system.get() == system) {
      // Only the first matching instance is erased.
      m_instances.erase(it);
      return;
    }
  }
}

void ParticlesManager::Update(float dt) {
  for (auto it = m_instances.begin(); it != m_instances.end();) {
    aParticleSystem& system = *it->system;
    // A finished system is neither moved nor updated. Without autoDelete it stays in the list.
    if (!isFinished(system)) {
      // Following an anchor needs both coordinates; with either one null the system stays where it
      // is.
      if (it->attached && it->anchorX && it->anchorY) {
        system.moveTo(*it->anchorX + it->offsetX, *it->anchorY + it->offsetY);
      }
      system.update(dt);
    }
    // An instance that finishes in this step goes in this frame, not the next.
    it = it->autoDelete && isFinished(system) ? m_instances.erase(it) : std::next(it);
  }
}

void ParticlesManager::DrawByIds(std::initializer_list<int16_t> layers) {
  for (int16_t layer : layers) {
    // return, not continue, so later layers are skipped as well: {0, -1, 1} draws only layer 0.
    if (layer == kOwnerDrawn) return;
    for (Instance& instance : m_instances) {
      if (instance.layer == layer) instance.system->render();
    }
  }
}

void ParticlesManager::Clear() {
  m_instances.clear();
  m_templates.clear();
}
