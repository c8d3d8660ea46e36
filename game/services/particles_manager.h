// Every running particle effect of the game. Loads named templates from the particle
// configuration at start-up, plays copies of them on request (hidden objects, the title scene),
// updates them each frame, deletes finished ones that asked for it, and draws by layer: the
// application draws layer 0 before the GUI and layer 1 after it; owners draw their own
// (kOwnerDrawn) instances themselves.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <string>

class aImageManager;
class aParticleSystem;

class ParticlesManager {
 public:
  // The layer of instances that their owner draws; DrawByIds never draws it.
  static constexpr int16_t kOwnerDrawn = -1;

  struct Instance {
    std::unique_ptr<aParticleSystem> system;
    bool autoDelete = false;
    // The system follows an anchor point plus an offset.
    bool attached = false;
    int16_t layer = 0;
    const float* anchorX = nullptr;
    const float* anchorY = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
  };

  ParticlesManager();
  ~ParticlesManager();
  ParticlesManager(const ParticlesManager&) = delete;
  ParticlesManager& operator=(const ParticlesManager&) = delete;

  // Empties everything, then makes one template per section of the configuration: the particle
  // file is looked for in the folder, the image in the image manager (no group), cut to the
  // section's rectangle when it gives one. A later section of the same name replaces the earlier.
  void LoadTemplates(const std::string& folder, const std::string& path, aImageManager* images);
  // A cleared copy of the template started at (x, y); null, after a log line, for an unknown name.
  aParticleSystem* Create(const std::string& name, float x, float y, int16_t layer, bool autoDelete);
  // Deletes the instance of the system; a system not in the list is ignored.
  void Remove(aParticleSystem* system);
  // Finished instances are deleted when they asked for it and otherwise left as they are.
  void Update(float dt);
  // For each layer in order, its instances in creation order. kOwnerDrawn ends the list.
  void DrawByIds(std::initializer_list<int16_t> layers);
  // Every instance and every template (shutdown).
  void Clear();

  bool HasTemplate(const std::string& name) const { return m_templates.count(name) != 0; }
  const std::list<Instance>& GetInstances() const { return m_instances; }

 private:
  std::list<Instance> m_instances;
  std::map<std::string, std::unique_ptr<aParticleSystem>> m_templates;
  // Copied into every new instance: its attach fields.
  Instance m_recordTemplate;
};
